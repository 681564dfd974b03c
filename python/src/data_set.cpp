#include "data_set.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "errors.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "texts.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace terravel::python {

DataSet::DataSet() : folder_("terravel-data-set-"), workFiles_(folder_.path(), data_, ui_) {
    if (!folder_.ok()) throw FileFailure("no temporary folder could be created for the work files of a data set");
}

void DataSet::load(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw FileFailure(file.string() + ": the file does not exist or is not a file");
    data_.files.InputFileOpened = file;
    const InputFileResult read = readInputFile(file, workFiles_);
    if (!read.ok) throw FileFailure(read.message, ui_.messages);
    // General data refused by the check leave no Name0, so nothing could be saved.
    if (!prepareForEditing(workFiles_) || !workFiles_.writeGeneralData())
        throw Refusal(file.string() + ": the general data (lines 1 to 7) are not valid", ui_.messages);
}

std::unique_ptr<DataSet> DataSet::read(const fs::path& file) {
    std::unique_ptr<DataSet> dataSet(new DataSet());
    dataSet->load(file);
    dataSet->name_ = file.stem().string();
    dataSet->source_ = file;
    return dataSet;
}

std::unique_ptr<DataSet> DataSet::fromText(const std::string& text, const std::string& name) {
    std::unique_ptr<DataSet> dataSet(new DataSet());
    const fs::path file = dataSet->folder_.path() / "source.inp";
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out.flush()) throw FileFailure(file.string() + ": the data set could not be written");
    }
    dataSet->load(file);
    std::error_code ignored;
    fs::remove(file, ignored);
    dataSet->name_ = name;
    return dataSet;
}

void DataSet::write(const fs::path& file) {
    const InputFileResult written = writeInputFile(file, workFiles_);
    if (!written.ok) throw FileFailure(written.message);
    data_.files.CurrentInputFile = file;
    const InputFileResult record = writeInputRecord(file, workFiles_);
    if (!record.ok) throw FileFailure(record.message);
}

std::string DataSet::text() {
    const fs::path file = folder_.path() / "text.inp";
    const InputFileResult written = writeInputFile(file, workFiles_);
    if (!written.ok) throw FileFailure(written.message);
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ignored;
    fs::remove(file, ignored);
    return text;
}

std::vector<int> DataSet::internalNodes() const {
    const auto& nodes = data_.geometry.Node;
    const auto count = std::min<std::size_t>(nodes.size(), static_cast<std::size_t>(std::max(0, data_.general.NrOfIntPoly)));
    return {nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(count)};
}

void bindDataSet(py::module_& module) {
    py::class_<DataSet>(module, "DataSet")
        .def_static("read", &DataSet::read, py::arg("path"))
        .def_static("from_text", &DataSet::fromText, py::arg("text"), py::arg("name"))
        .def("write", &DataSet::write, py::arg("path"))
        .def("text", [](DataSet& d) { return py::bytes(d.text()); })
        .def_property_readonly("name", [](const DataSet& d) { return pythonText(d.name()); })
        .def_property_readonly("source", [](const DataSet& d) -> py::object {
            if (d.source().empty()) return py::none();
            return py::cast(d.source());
        })
        .def_property_readonly("title1", [](const DataSet& d) { return pythonText(d.general().Title1); })
        .def_property_readonly("title2", [](const DataSet& d) { return pythonText(d.general().Title2); })
        .def_property_readonly("nr_of_months", [](const DataSet& d) { return d.general().NrOfMonths; })
        .def_property_readonly("polygons", &DataSet::internalNodes);
}

}  // namespace terravel::python
