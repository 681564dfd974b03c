// The full input check and the run, called from Python. The run interface
// keeps what the run says (messages and error lines in the order said,
// warnings) for the Python side; nothing is printed. The interpreter lock is
// released while the engine works, so runs in threads use every core.
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "checks/input_check.h"
#include "collecting_ui.h"
#include "engine/balance_files.h"
#include "engine/output_files.h"
#include "engine/run.h"
#include "errors.h"
#include "model/run_interface.h"
#include "model/scratch_folder.h"
#include "texts.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace terravel::python {

namespace {

fs::path existingInput(const fs::path& input) {
    std::error_code error;
    fs::path full = fs::absolute(input, error);
    if (error) full = input;
    full = full.lexically_normal();
    if (!fs::is_regular_file(full, error))
        throw FileFailure("the input file \"" + input.string() + "\" cannot be opened");
    return full;
}

fs::path usableFolder(const fs::path& folder) {
    std::error_code error;
    fs::path full = fs::absolute(folder, error);
    if (error || !fs::is_directory(full, error))
        throw FileFailure("the working folder \"" + folder.string() + "\" does not exist");
    return full.lexically_normal();
}

// A path as the text os.fsdecode gives (bytes that are not UTF-8 kept as
// surrogates). The Python side makes it a pathlib path, at a fraction of the
// cost of pybind11's conversion of a C++ path.
py::str pathText(const fs::path& path) {
    const std::string& bytes = path.native();
    PyObject* text = PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
    if (text == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(text);
}

struct RunReport {
    RunOutcome outcome = RunOutcome::Completed;
    std::string fileError;
    bool balanceWritten = false;
    int balanceMonths = 0;
    double networkArea = 0;
    BalanceRecord network;  // the run totals of the network
    double seconds = 0;  // the run itself, from the input check to the closing messages
    CollectingRunInterface ui;
};

void runInFolder(const fs::path& input, const fs::path& workingFolder, bool stepwise, bool balance, bool files,
                 RunReport& report) {
    const auto started = std::chrono::steady_clock::now();
    RunSession session(report.ui);
    RunRequest request;
    request.inputFile = input;
    request.stepInputFile = input;
    request.workingFolder = workingFolder;
    request.mode = stepwise ? RunMode::Stepwise : RunMode::AllMonths;
    request.balance = balance;
    request.outputFiles = files;
    report.outcome = session.runToEnd(request);
    report.fileError = session.fileError();
    report.balanceWritten = session.balanceWritten();
    const BalanceSeries& series = session.balance();
    report.balanceMonths = series.started() ? series.monthCount() : 0;
    report.networkArea = series.started() ? series.networkArea() : 0;
    if (report.balanceMonths > 0) report.network = series.network();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The run totals of the network, at full precision, in the order of the
// balance CSV's columns from "area_m2" on (networkBalanceColumns).
py::list networkBalance(const RunReport& report) {
    std::vector<double> values = {report.networkArea};
    const auto addSums = [&values](const BalanceSums& sums) {
        values.insert(values.end(), {sums.in, sums.out, sums.storage, sums.adjustments, sums.closure, sums.percent});
    };
    values.insert(values.end(), report.network.water.begin(), report.network.water.end());
    addSums(report.network.waterSums());
    values.insert(values.end(), report.network.salt.begin(), report.network.salt.end());
    addSums(report.network.saltSums());
    py::list list(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) list[i] = values[i];
    return list;
}

// The names of those totals: the balance CSV's columns after "month" and "polygon".
py::tuple networkBalanceColumns() {
    const std::vector<std::string> columns = balanceCsvColumns();
    py::tuple names(columns.size() - 2);
    for (std::size_t i = 2; i < columns.size(); ++i) names[i - 2] = py::str(columns[i]);
    return names;
}

// One whole run of `input` with "error.lst", "accuracy.err" and "Storage.dat"
// in `workingFolder`; the output files beside the input file, or none.
py::dict run(const fs::path& inputName, const fs::path& folderName, bool stepwise, bool balance, bool files) {
    const fs::path input = existingInput(inputName);
    const fs::path workingFolder = usableFolder(folderName);
    RunReport report;
    {
        py::gil_scoped_release released;
        runInFolder(input, workingFolder, stepwise, balance, files, report);
    }
    if (report.outcome == RunOutcome::FileError)
        throw FileFailure(report.fileError.empty() ? input.string() + ": the run could not read or write its files"
                                                   : report.fileError,
                          report.ui.said);
    const OutputFileNames names = OutputFileNames::besideInput(input);
    py::dict result;
    result["status"] = runStatusText(report.outcome);
    result["exit_code"] = runExitCode(report.outcome);
    result["messages"] = pythonTexts(report.ui.said);
    result["errors"] = pythonTexts(report.ui.errorLines);
    // The warnings list starts with its heading; it is shown only when a warning was added.
    result["warnings"] = pythonTexts(report.ui.warningsShown > 0 ? report.ui.warnings : std::vector<std::string>{});
    result["seconds"] = report.seconds;
    result["input_file"] = pathText(input);
    const auto written = [files](const fs::path& path) { return files ? py::object(pathText(path)) : py::none(); };
    result["output_file"] = written(names.out);
    result["frq_file"] = written(names.frq);
    result["gwt_file"] = written(names.gwt);
    const BalanceFileNames balanceNames = BalanceFileNames::beside(input);
    result["balance_file"] = report.balanceWritten ? py::object(pathText(balanceNames.bal)) : py::none();
    result["balance_csv"] = report.balanceWritten ? py::object(pathText(balanceNames.csv)) : py::none();
    result["network_balance"] = report.balanceMonths > 0 ? py::object(networkBalance(report)) : py::none();
    return result;
}

// The full input check with its error list in a private folder: the message
// lines, empty when the data set passes.
py::list check(const fs::path& inputName) {
    const fs::path input = existingInput(inputName);
    const ScratchFolder folder("terravel-check-");
    if (!folder.ok()) throw FileFailure("no temporary folder could be created for the error list");
    InputCheckSettings settings;
    settings.inputFile = input;
    settings.headerFile = input;
    settings.workingFolder = folder.path();
    InputCheckResult result;
    {
        py::gil_scoped_release released;
        RunInput runInput;
        result = runFullInputCheck(settings, runInput);
    }
    switch (result.outcome) {
        case InputCheckOutcome::Completed:
        case InputCheckOutcome::LimitBroken:
            return pythonTexts(result.messageLines());
        case InputCheckOutcome::FileNotOpened:
        case InputCheckOutcome::ReadFailure:
        case InputCheckOutcome::ListNotWritten:
            break;
    }
    throw FileFailure(result.failure, result.messageLines());
}

}  // namespace

void bindRun(py::module_& module) {
    module.def("run", &run, py::arg("input"), py::arg("workdir"), py::arg("stepwise") = false,
               py::arg("balance") = true, py::arg("files") = true);
    module.def("check", &check, py::arg("input"));
    module.attr("network_balance_columns") = networkBalanceColumns();
}

}  // namespace terravel::python
