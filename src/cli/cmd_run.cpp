// terravel-cli run IN.inp [--stepwise] [--no-balance]: a whole run without a window.
// terravel-cli run A.inp B.inp ... [-j N]: runs of several data sets, N at a time.
//
// Without --stepwise all months are computed in one month loop, whatever the
// input file says; with --stepwise the stepwise calculation goes month after
// month, continuing every time and reading the same input file back each
// month. The output files are written beside the input file, with the water
// and salt balance (NAME.bal, NAME_balance.csv) unless --no-balance is given;
// the last line names the balance files. "error.lst", "accuracy.err" and
// "Storage.dat" go to the current folder, the working folder of the run.
// Progress, messages and warnings go to stderr.
//
// Several input files run each in a private working folder of its own; the
// error list and accuracy file of a run that failed are kept beside its input
// file (NAME_error.lst, NAME_accuracy.err). Each run prints one line on
// stdout, in the order of the input files: the name as given, the status
// and the seconds it took, separated by tabs. What each run says goes to
// stderr, every line led by the name, a run's lines together. The exit code
// is the worst of the runs.
//
// Exit codes: 0 the run completed, 1 input errors, 2 a runtime error stopped
// the run, 3 accuracy failure, 4 a usage or file error.
#include <unistd.h>

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "engine/balance_files.h"
#include "engine/batch_runs.h"
#include "engine/run.h"
#include "model/run_interface.h"

namespace terravel::cli {

namespace {

// The run interface of the command line: everything goes to stderr, with a
// progress bar when stderr is a terminal and plain progress lines otherwise.
class CommandLineRunInterface : public TextRunInterface {
public:
    CommandLineRunInterface(std::ostream& err, bool terminal) : TextRunInterface(&err, true), terminal_(terminal) {}

    void addProgressLine(const std::string& text) override {
        TextRunInterface::addProgressLine(text);
        endBar();
        *echo_ << text << '\n';
    }
    void setProgress(int percent) override {
        TextRunInterface::setProgress(percent);
        if (terminal_) {
            const int filled = percent / 5;
            *echo_ << "\r[" << std::string(filled, '#') << std::string(20 - filled, ' ') << "] " << percent << "%"
                   << std::flush;
            barShown_ = true;
        } else {
            *echo_ << " Progress: " << percent << "%\n";
        }
    }
    void showMessage(const std::string& text) override {
        endBar();
        TextRunInterface::showMessage(text);
    }
    bool confirm(const std::string& question) override {
        endBar();
        return TextRunInterface::confirm(question);
    }
    void showWarnings() override {
        endBar();
        TextRunInterface::showWarnings();
    }
    void showErrors(const std::vector<std::string>& lines) override {
        endBar();
        TextRunInterface::showErrors(lines);
    }
    void endBar() {
        if (barShown_) *echo_ << '\n';
        barShown_ = false;
    }

private:
    bool terminal_;
    bool barShown_ = false;
};

// The processors this program may use.
int coreCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) return CPU_COUNT(&cores);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string balanceLine(const std::filesystem::path& inputFile) {
    const BalanceFileNames names = BalanceFileNames::beside(inputFile);
    return "The water and salt balance is in " + names.bal.string() + " and " + names.csv.string();
}

// The input file as the run names it: absolute and without "." or "..";
// nothing when it is not a regular file.
std::optional<std::filesystem::path> existingInput(const std::string& name) {
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(name, ec);
    if (ec) file = name;
    file = file.lexically_normal();
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

int runOne(const std::string& inputName, RunMode mode, bool balance, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path workingFolder = std::filesystem::current_path(ec);
    if (ec) {
        err << "terravel-cli: the current folder cannot be used: " << ec.message() << "\n";
        return UsageOrFileError;
    }
    const std::optional<std::filesystem::path> inputFile = existingInput(inputName);
    if (!inputFile) {
        err << "terravel-cli: the input file \"" << inputName << "\" cannot be opened\n";
        return UsageOrFileError;
    }

    CommandLineRunInterface ui(err, isatty(STDERR_FILENO) == 1);
    RunSession session(ui);
    RunRequest request;
    request.inputFile = *inputFile;
    request.stepInputFile = *inputFile;
    request.workingFolder = workingFolder;
    request.mode = mode;
    request.balance = balance;

    const RunOutcome outcome = session.runToEnd(request);
    ui.endBar();
    if (session.balanceWritten()) err << balanceLine(*inputFile) << "\n";
    return runExitCode(outcome);
}

int runBatch(const std::vector<std::string>& inputNames, int jobs, RunMode mode, bool balance, std::ostream& out,
             std::ostream& err) {
    // Every input file is there before the first run starts.
    std::vector<std::filesystem::path> inputFiles;
    for (const std::string& name : inputNames) {
        const std::optional<std::filesystem::path> inputFile = existingInput(name);
        if (!inputFile) {
            err << "terravel-cli: the input file \"" << name << "\" cannot be opened\n";
            return UsageOrFileError;
        }
        inputFiles.push_back(*inputFile);
    }
    const ScratchFolder scratch("terravel-run-");
    if (!scratch.ok()) {
        err << "terravel-cli run: no working folder could be made in the temporary folder\n";
        return UsageOrFileError;
    }
    BatchRuns batch({inputFiles, scratch.path(), jobs, mode, balance});
    if (!batch.refusals().empty()) {
        for (const std::string& line : batch.refusals()) err << "terravel-cli run: " << line << '\n';
        return UsageOrFileError;
    }
    int worst = Success;
    batch.run([&](const BatchRunResult& result) {
        const std::string& name = inputNames[result.index];
        for (const std::string& line : result.said) err << name << ": " << line << '\n';
        if (result.balanceWritten) err << name << ": " << balanceLine(inputFiles[result.index]) << '\n';
        err.flush();
        std::ostringstream line;
        line << name << '\t' << runStatusText(result.outcome) << '\t' << std::fixed << std::setprecision(2)
             << result.seconds << '\n';
        out << line.str() << std::flush;
        worst = std::max(worst, runExitCode(result.outcome));
    });
    return worst;
}

}  // namespace

int commandRun(const Arguments& args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("run",
                     "Runs the model on an input file, all months at once or month by month. The output files\n"
                     "(.out, .frq, .gwt) and the water and salt balance (.bal, _balance.csv) are written beside\n"
                     "the input file; error.lst, accuracy.err and Storage.dat in the current folder, the working\n"
                     "folder of the run.\n"
                     "Several input files are run N at a time, each in a private working folder; a failed run\n"
                     "keeps its error list and accuracy file beside its input file (NAME_error.lst,\n"
                     "NAME_accuracy.err). One line per run on stdout, in the order given: name, status\n"
                     "(completed, input errors, stopped, accuracy failure, file error) and seconds, separated\n"
                     "by tabs; the exit code is the worst of the runs.",
                     "usage: terravel-cli run IN.inp [IN2.inp ...] [-j N] [--stepwise] [--no-balance]\n");
    std::vector<std::string> inputNames;
    int jobs = 0;
    bool stepwise = false;
    bool noBalance = false;
    commandLine.app().add_option("IN.inp", inputNames, "The input file, or several");
    commandLine.app().add_option("-j,--jobs", jobs,
                                 "Runs at a time when several input files are given (default: the number of cores)");
    commandLine.app().add_flag("--stepwise", stepwise,
                        "The stepwise calculation: month after month, the same input file read back each month");
    commandLine.app().add_flag("--no-balance", noBalance, "Write no water and salt balance files");
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(inputNames.empty() ? std::string() : inputNames.front(),
                                              "the input file IN.inp", err))
        return *code;
    if (commandLine.app().count("--jobs") > 0 && jobs < 1)
        return commandLine.usageError(err, "-j needs a number of runs at a time of 1 or more");
    const RunMode mode = stepwise ? RunMode::Stepwise : RunMode::AllMonths;
    const bool balance = !noBalance;

    if (inputNames.size() == 1) return runOne(inputNames.front(), mode, balance, err);
    return runBatch(inputNames, jobs > 0 ? jobs : coreCount(), mode, balance, out, err);
}

}  // namespace terravel::cli
