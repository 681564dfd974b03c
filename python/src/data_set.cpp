/*
 * Holds an input file opened for Python in a State: a temporary folder, the interface that
 * collects messages and the opened data set built on both. Reading from a file and reading from
 * text both end in open(), which throws before a refused State can reach a DataSet. Showing and
 * saving groups then work on that State. Since a failed save can leave it half changed, setGroup()
 * takes the text first and builds a new State from it on failure.
 */
#include "data_set.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "editing/group_columns.h"
#include "errors.h"
#include "model/input_file.h"
#include "texts.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace terravel::python {

// Members are built in the order of their declaration, so `folder` and `ui` exist before `opened`
// takes them, and `opened` is destroyed first. Keep that order in the header.
DataSet::State::State() : folder("terravel-data-set-"), opened(folder.path(), ui) {
    if (!folder.ok()) throw FileFailure("no temporary folder could be created for the work files of a data set");
}

std::unique_ptr<DataSet::State> DataSet::open(const fs::path& file, const std::string& shownAs) {
    auto state = std::make_unique<State>();
    // Set before the opening, so that messages shown during it already carry the name the user
    // knows.
    state->ui.nameCopyAs((state->folder.path() / file.filename()).string(), shownAs);
    std::string problem;
    if (!state->opened.open(file, problem)) {
        std::string text = problem;
        // The returned problem does not pass through the interface, so its leading path is
        // exchanged here: with `shownAs` "a", "/tmp/x/a.inp: bad" becomes "a: bad". A path further
        // inside the text stays.
        if (!shownAs.empty() && text.rfind(file.string(), 0) == 0) text = shownAs + text.substr(file.string().size());
        throw FileFailure(text, state->ui.said);
    }
    // General data refused by the check leave no general data file, so nothing could be saved.
    if (!state->opened.generalDataValid())
        throw Refusal(shownAs + ": the general data (lines 1 to 7) are not valid", state->ui.said);
    return state;
}

std::unique_ptr<DataSet::State> DataSet::openText(const std::string& text, const std::string& name) {
    const ScratchFolder source("terravel-data-set-text-");
    if (!source.ok()) throw FileFailure("no temporary folder could be created for the text of a data set");
    // Only the last part of the name is used, which keeps the file inside the scratch folder:
    // "runs/a" gives "a.inp", an empty name "data_set.inp".
    const fs::path file = source.path() / ((name.empty() ? std::string("data_set") : fs::path(name).filename().string()) + ".inp");
    {
        // The inner block closes the stream before open() reads the file; the flush brings a
        // failed write to light while it can still be reported.
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out.flush()) throw FileFailure(file.string() + ": the data set could not be written");
    }
    return open(file, name);
}

std::unique_ptr<DataSet> DataSet::read(const fs::path& file) {
    std::unique_ptr<DataSet> dataSet(new DataSet());
    dataSet->state_ = open(file, file.string());
    dataSet->name_ = file.stem().string();
    dataSet->source_ = file;
    return dataSet;
}

// `source_` stays empty here, which Python sees as None.
std::unique_ptr<DataSet> DataSet::fromText(const std::string& text, const std::string& name) {
    std::unique_ptr<DataSet> dataSet(new DataSet());
    dataSet->state_ = openText(text, name);
    dataSet->name_ = name;
    return dataSet;
}

void DataSet::write(const fs::path& file) {
    const InputFileResult written = state_->opened.write(file, true);
    if (!written.ok) throw FileFailure(written.message);
}

std::string DataSet::text() {
    // The text is produced by writing a real file into the private folder and reading it back, so
    // it follows the same writer as write().
    const fs::path file = state_->folder.path() / "text~.inp";
    const InputFileResult written = state_->opened.write(file, false);
    if (!written.ok) throw FileFailure(written.message);
    // Binary mode keeps the line ends as they were written.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the removal, because some systems do not remove an open file.
    in.close();
    std::error_code ignored;
    fs::remove(file, ignored);
    return text;
}

GroupCode DataSet::groupCode(const std::string& groupName) const {
    const std::optional<GroupCode> code = editing::groupByName(groupName);
    if (!code)
        throw py::value_error("unknown data group \"" + groupName +
                              "\"; the groups are Overall, Network, Internal, Conduct, Resist, Totpor, Effpor, "
                              "Leaching, Agricult, Drainage, Saltroot, Saltdeep, Extsal, Critdepth, Hydhead, "
                              "Qinflow, Areas, Climate, Surfdrain, Irrigation, Storeff, Welldis, Reuse, Exthead");
    return *code;
}

editing::TableRows DataSet::group(const std::string& groupName) {
    const GroupCode code = groupCode(groupName);
    // The collected messages are not cleared between calls, so this count marks where those of the
    // present call begin.
    const std::size_t before = state_->ui.said.size();
    if (!state_->opened.showGroup(code)) {
        const std::vector<std::string> said = state_->ui.saidSince(before);
        throw Refusal("the group " + std::string(terravel::groupName(code)) + " of " + name_ + " cannot be shown" +
                          (said.empty() ? "" : ": " + joinedLines(said)),
                      said);
    }
    return state_->opened.table();
}

// The group name is looked up before anything else, so an unknown one fails without touching the
// State.
std::vector<std::string> DataSet::setGroup(const std::string& groupName, const editing::TableRows& table) {
    const GroupCode code = groupCode(groupName);
    // A refused save may leave the grid and the data module half changed:
    // the data set is then opened again from its text as it was.
    const std::string before = text();
    // Counted after text(), so that anything said while writing the text is not returned as part
    // of the save.
    const std::size_t saidBefore = state_->ui.said.size();
    // The messages must be copied first: the assignment destroys the old State together with the
    // interface that holds them. If openText() itself throws, the old State stays in place.
    auto failed = [&] {
        std::vector<std::string> said = state_->ui.saidSince(saidBefore);
        state_ = openText(before, name_);
        return said;
    };
    // saveTable() is given no group, so the group has to be shown before the table is applied.
    if (!state_->opened.showGroup(code)) {
        const std::vector<std::string> said = failed();
        throw Refusal("the group " + std::string(terravel::groupName(code)) + " of " + name_ + " cannot be shown" +
                          (said.empty() ? "" : ": " + joinedLines(said)),
                      said);
    }
    const editing::OpenedDataSet::TableSaved saved = state_->opened.saveTable(table);
    if (saved.mismatch) {
        failed();
        // Row 0 of the table is the header, and the rows below it are reported counting from 0, as
        // Python does: a mismatch in table row 3 reads "row 2: ". A negative row means that no
        // place is named.
        const std::string where =
            saved.mismatch->row < 0 ? "" : (saved.mismatch->row == 0 ? "the columns: " : "row " + std::to_string(saved.mismatch->row - 1) + ": ");
        throw std::invalid_argument(where + saved.mismatch->text);
    }
    if (saved.save != editing::SaveResult::Saved) {
        const std::vector<std::string> said = failed();
        throw Refusal(said.empty() ? "the group " + std::string(terravel::groupName(code)) + " was not saved"
                                   : joinedLines(said),
                      said);
    }
    return state_->ui.saidSince(saidBefore);
}

std::vector<int> DataSet::internalNodes() const {
    const TDataMod& data = state_->opened.data();
    const auto& nodes = data.geometry.Node;
    // The count is kept between 0 and the length of the node list: with 5 nodes, a count of 3
    // gives the first three, 8 gives all five and -1 gives none.
    const auto count = std::min<std::size_t>(nodes.size(), static_cast<std::size_t>(std::max(0, data.general.NrOfIntPoly)));
    return {nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(count)};
}

namespace {

py::list pythonRows(const editing::TableRows& table) {
    py::list rows;
    for (const auto& row : table) rows.append(pythonTexts(row));
    return rows;
}

}  // namespace

void bindDataSet(py::module_& module) {
    py::class_<DataSet>(module, "DataSet")
        .def_static("read", &DataSet::read, py::arg("path"))
        .def_static("from_text", &DataSet::fromText, py::arg("text"), py::arg("name"))
        .def("write", &DataSet::write, py::arg("path"))
        .def("text", [](DataSet& d) { return py::bytes(d.text()); })
        .def("group", [](DataSet& d, const std::string& code) { return pythonRows(d.group(code)); }, py::arg("code"))
        .def("set_group", [](DataSet& d, const std::string& code, const editing::TableRows& table) {
                 return pythonTexts(d.setGroup(code, table));
             }, py::arg("code"), py::arg("rows"))
        .def_property_readonly("name", [](const DataSet& d) { return pythonText(d.name()); })
        .def_property_readonly("source", [](const DataSet& d) -> py::object {
            // An empty path would arrive in Python as Path("."), which looks like a real folder,
            // hence None.
            if (d.source().empty()) return py::none();
            return py::cast(d.source());
        })
        .def_property_readonly("title1", [](const DataSet& d) { return pythonText(d.general().Title1); })
        .def_property_readonly("title2", [](const DataSet& d) { return pythonText(d.general().Title2); })
        .def_property_readonly("nr_of_months", [](const DataSet& d) { return d.general().NrOfMonths; })
        .def_property_readonly("polygons", &DataSet::internalNodes);
}

}  // namespace terravel::python
