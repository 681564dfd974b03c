// An output file read back from Python: its tables as terravel-cli table
// --csv gives them, and any quantity of the output blocks as an array of
// months by internal polygons.
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "errors.h"
#include "model/run_interface.h"
#include "output/output_blocks.h"
#include "output/output_layout.h"
#include "output/output_retrieval.h"
#include "texts.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace terravel::python {

namespace {

// Serves two separate ways of reading one file. Tables go through `retrieval_`, which keeps its
// selection between calls, so tableCsv() selects anew each time; months() and series() use the
// blocks, which are read on first use and then kept. Both add what was noted on the way to
// `notes_`.
class OutputFile {
public:
    // `ui_` is declared before `retrieval_` because the retrieval is constructed with it. The
    // polygons can be taken only after the opening has succeeded, since they come from the network
    // it provides.
    explicit OutputFile(const fs::path& file) : file_(file), retrieval_(ui_) {
        if (!retrieval_.openOutputFile(file, false)) throw FileFailure(saidSince(0), ui_.messages);
        polygons_ = retrieval_.network().internalNodes();
    }

    const fs::path& file() const { return file_; }
    const std::vector<int>& polygons() const { return polygons_; }

    std::vector<int> months() {
        std::vector<int> months;
        for (const OutputMonth& month : blocks().months) months.push_back(month.month);
        return months;
    }

    // The table of a category as CSV, for the month or the polygon given.
    py::str tableCsv(const std::string& name, const std::optional<std::string>& month,
                         const std::optional<std::string>& polygon) {
        const auto category = categoryByName(name);
        if (!category)
            throw py::value_error("unknown category \"" + name +
                                  "\"; the categories are CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A, "
                                  "poly, frq and gwt");
        const bool whole = isWholeTableCategory(*category);
        if (whole && (month || polygon)) throw py::value_error("the category " + name + " takes no month or polygon");
        // Equal has_value() results mean that both or neither were given; exactly one is required.
        if (!whole && month.has_value() == polygon.has_value())
            throw py::value_error("the category " + name + " needs either a month or a polygon");

        // Messages of earlier calls stay in `ui_`, so this mark separates them from those of this
        // table.
        const std::size_t before = ui_.messages.size();
        if (whole) {
            // A whole table is built by the selection itself, so false is a failure here.
            if (!retrieval_.selectCategory(*category)) throw FileFailure(saidSince(before), newMessages(before));
        } else {
            // The result is not tested: for these categories the table still needs a type and a
            // month or polygon.
            retrieval_.selectCategory(*category);
            if (!retrieval_.selectType(month ? TableType::PerMonth : TableType::PerPolygon))
                throw FileFailure(saidSince(before), newMessages(before));
            const bool built = month ? retrieval_.giveMonth(*month) : retrieval_.givePolygon(*polygon);
            // A month or polygon that gives no table counts as a refusal of what the user asked
            // for, unlike the file failures above.
            if (!built) throw Refusal(saidSince(before), newMessages(before));
        }
        // What was said although the table was built would otherwise go unnoticed, so it is kept
        // for `notes`.
        const std::vector<std::string> noted = newMessages(before);
        notes_.insert(notes_.end(), noted.begin(), noted.end());
        return pythonText(retrieval_.tableAsCsv());
    }

    // values[month][polygon] of one quantity of the blocks; NaN where it does not apply.
    py::array_t<double> series(const std::string& symbol) {
        const auto index = blockQuantityIndex(symbol);
        if (!index) {
            std::string known;
            for (std::string_view s : blockQuantitySymbols()) known += (known.empty() ? "" : ", ") + std::string(s);
            throw py::value_error("\"" + symbol + "\" is not a quantity of the output blocks; they are " + known);
        }
        // The reference stays valid through the loops, as blocks_ is not replaced once filled.
        const BlockReadResult& read = blocks();
        const auto rows = static_cast<py::ssize_t>(read.months.size());
        const auto columns = static_cast<py::ssize_t>(polygons_.size());
        // The array starts uninitialised, so the loops have to write each cell. 24 months and 6
        // polygons give the shape (24, 6).
        py::array_t<double> values({rows, columns});
        // This access does no bounds checks; the loops rely on the same `rows` and `columns` that
        // shaped the array.
        auto cells = values.mutable_unchecked<2>();
        for (py::ssize_t m = 0; m < rows; ++m) {
            const OutputMonth& month = read.months[static_cast<std::size_t>(m)];
            for (py::ssize_t p = 0; p < columns; ++p) {
                const auto at = static_cast<std::size_t>(p);
                // A month may hold fewer values than there are polygons: with 4 values and 6
                // polygons, columns 4 and 5 become NaN.
                cells(m, p) = at < month.values.size() ? month.values[at][*index] : std::nan("");
            }
        }
        return values;
    }

    py::list notes() const { return pythonTexts(notes_); }

private:
    // The result is stored only after both checks, so a failed read leaves `blocks_` empty and the
    // next call tries again. The notes are added once, with the successful read.
    const BlockReadResult& blocks() {
        if (!blocks_) {
            BlockReadRequest request;
            request.internalNodes = polygons_;
            BlockReadResult read = readOutputBlocks(file_, request);
            if (!read.opened) throw FileFailure(file_.string() + ": the file could not be opened");
            if (!read.error.empty()) throw FileFailure(read.error, read.notes);
            notes_.insert(notes_.end(), read.notes.begin(), read.notes.end());
            blocks_ = std::move(read);
        }
        return *blocks_;
    }

    // `before` must be a count taken earlier from the same list; if nothing was added since, the
    // result is empty.
    std::vector<std::string> newMessages(std::size_t before) const {
        return {ui_.messages.begin() + static_cast<std::ptrdiff_t>(before), ui_.messages.end()};
    }
    // Exceptions need a text even when the retrieval said nothing, hence the general sentence
    // after the file name.
    std::string saidSince(std::size_t before) const {
        const std::string said = joinedLines(newMessages(before));
        return file_.string() + ": " + (said.empty() ? "the table could not be built" : said);
    }

    fs::path file_;
    TextRunInterface ui_;
    OutputRetrieval retrieval_;
    std::vector<int> polygons_;
    std::optional<BlockReadResult> blocks_;
    std::vector<std::string> notes_;
};

}  // namespace

// Month and polygon default to None, which arrives as an empty optional, so tableCsv() can tell a
// missing argument from an empty text.
void bindOutput(py::module_& module) {
    py::class_<OutputFile>(module, "OutputFile")
        .def(py::init<const fs::path&>(), py::arg("path"))
        .def_property_readonly("path", &OutputFile::file)
        .def_property_readonly("polygons", &OutputFile::polygons)
        .def_property_readonly("months", &OutputFile::months)
        .def_property_readonly("notes", &OutputFile::notes)
        .def("table_csv", &OutputFile::tableCsv, py::arg("category"), py::arg("month") = py::none(),
             py::arg("polygon") = py::none())
        .def("series", &OutputFile::series, py::arg("symbol"));
}

}  // namespace terravel::python
