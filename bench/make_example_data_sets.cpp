// Writes the example data sets of examples/ (or any regular grid) as input files.
//
//   make_example_data_sets FOLDER
//       writes FOLDER/guided_example.inp and FOLDER/grid_190.inp
//   make_example_data_sets --grid COLUMNS ROWS MONTHS OUT.inp
//       writes a regular grid of COLUMNS x ROWS internal polygons
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/scratch_folder.h"
#include "grid_data_set.h"
#include "model/run_interface.h"

namespace {

namespace fs = std::filesystem;
using namespace terravel;

// Returns the exit code for main: 0 when the file is written, 4 when the scratch folder or the
// data set fails. The scratch object lives until the end of the function, so its folder outlasts
// the work files.
int write(const datasets::DataSet& set, const fs::path& target) {
    const cli::ScratchFolder scratch("terravel-example-");
    if (!scratch.ok()) {
        std::cerr << "cannot create a temporary folder for the work files\n";
        return 4;
    }
    TextRunInterface ui(&std::cerr);
    const std::string error = datasets::writeDataSet(set, fs::absolute(target), scratch.path(), ui);
    if (!error.empty()) {
        std::cerr << target.string() << ": " << error << "\n";
        return 4;
    }
    std::cout << "written " << target.string() << " (" << set.NrOfIntPoly() << " internal, " << set.NrOfExtPoly()
              << " external polygons, " << set.NrOfMonths << " months)\n";
    return 0;
}

// Returns 0 for whatever is not a whole number from 1 to 99999, so the caller needs a single test.
// "12x" gives 0 because the parse stops before the end of the text, and an overflowing number is
// held at the limit of long and fails the range test.
int positive(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end && *end == '\0' && value > 0 && value < 100000) ? static_cast<int>(value) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        const fs::path folder = argv[1];
        datasets::GridOptions grid;  // 10 x 19 internal polygons, 99 months
        // The counts in this title, like the 190 in the file name, are fixed text that rests on
        // the GridOptions defaults: 10 x 19 = 190 internal and 2 x (10 + 19) = 58 external
        // polygons.
        grid.Title1 = "Large example: regular grid of 190 internal and 58 external polygons";
        grid.Title2 = "Drains in most columns, undrained columns with wells, a semi-confined block; 99 months";
        int rc = write(datasets::guidedExampleDataSet(), folder / "guided_example.inp");
        // Skipped when the first file failed, so the exit code reports that failure.
        if (rc == 0) rc = write(datasets::regularGridDataSet(grid), folder / "grid_190.inp");
        return rc;
    }
    if (argc == 6 && std::string(argv[1]) == "--grid") {
        datasets::GridOptions grid;
        grid.nrOfColumns = positive(argv[2]);
        grid.nrOfRows = positive(argv[3]);
        grid.NrOfMonths = positive(argv[4]);
        // A rejected value falls through to the usage text, for example 120 months, which
        // positive() accepts but the limit of 99 does not.
        if (grid.nrOfColumns > 0 && grid.nrOfRows > 0 && grid.NrOfMonths > 0 && grid.NrOfMonths <= 99)
            return write(datasets::regularGridDataSet(grid), argv[5]);
    }
    std::cerr << "usage: make_example_data_sets FOLDER\n"
                 "       make_example_data_sets --grid COLUMNS ROWS MONTHS OUT.inp\n";
    return 4;
}
