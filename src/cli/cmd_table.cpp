// terravel-cli table: a table of an output file, as the output tab shows it,
// as CSV, or saved as an output group file.
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "model/run_interface.h"
#include "output/output_layout.h"
#include "output/output_retrieval.h"

namespace terravel::cli {

namespace {

// Prints one table from an output file, or saves it. The options are checked first, so a usage
// error ends the command before the output file is opened. Then the retrieval goes in a fixed
// order: open the file, select the category, and for a category that is not a whole table select
// the type and give the month or polygon. Its messages gather in the run interface and are printed
// at the end or on failure.
constexpr const char* tableUsage =
    "usage: terravel-cli table OUT.out --category KEY (--month M | --polygon P) [--csv] [--save FILE.prn]\n"
    "  KEY: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A (with --month or --polygon),\n"
    "       poly, frq, gwt (the whole table, without --month or --polygon)\n"
    "       bal (the water and salt balance of a month, or of a polygon, 0 for the network)\n";

// Messages of the retrieval go to the error stream, the report of a saved
// group file to the output stream.
void printMessages(const TextRunInterface& ui, std::ostream& out, std::ostream& err, bool saved) {
    // The last message counts as the report of the save. With three messages and saved true, the
    // first two go to err and the third to out; with saved false all three go to err.
    for (std::size_t i = 0; i < ui.messages.size(); ++i) {
        const bool last = i + 1 == ui.messages.size();
        (saved && last ? out : err) << ui.messages[i] << '\n';
    }
}

}  // namespace

int commandTable(const Arguments& args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("table",
                            "A table of an output file as the output tab shows it, as CSV, or saved as an output\n"
                            "group file.",
                            tableUsage);
    CLI::App& app = commandLine.app();
    std::string outputFile, categoryName, month, polygon, saveFile;
    bool csv = false;
    app.add_option("OUT.out", outputFile, "The output file of a run");
    app.add_option("--category", categoryName, "The output category (KEY below)");
    CLI::Option* monthOption = app.add_option("--month", month, "All polygons in month M");
    CLI::Option* polygonOption = app.add_option("--polygon", polygon, "All months of polygon P");
    CLI::Option* csvOption = app.add_flag("--csv", csv, "The table as CSV");
    CLI::Option* saveOption = app.add_option("--save", saveFile, "Save the table as an output group file");
    // Giving both is a parse error, which CommandLine::parse turns into a usage error with exit
    // code 4.
    csvOption->excludes(saveOption);
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(outputFile, "the output file", err)) return *code;
    if (const auto code = commandLine.require(categoryName, "--category", err)) return *code;
    // Counts tell whether an option was given, even with an empty value, and are filled only by
    // the parse above.
    const bool byMonth = monthOption->count() > 0;
    const bool byPolygon = polygonOption->count() > 0;

    const auto category = categoryByName(categoryName);
    if (!category) return commandLine.usageError(err, "unknown category \"" + categoryName + "\"");
    const bool whole = isWholeTableCategory(*category);
    if (whole && (byMonth || byPolygon))
        return commandLine.usageError(err, "the category " + categoryName + " takes no --month or --polygon");
    // Equal flags mean neither option or both: false with false and true with true are refused
    // alike.
    if (!whole && byMonth == byPolygon) return commandLine.usageError(err, "give either --month or --polygon");

    TextRunInterface ui;  // answers yes: --save replaces an existing file
    OutputRetrieval retrieval(ui);
    // Shared end of the failing steps: messages gathered so far, then the file name, all on err,
    // so stdout stays empty.
    auto failed = [&]() {
        printMessages(ui, out, err, false);
        err << "terravel-cli table: " << outputFile << '\n';
        return UsageOrFileError;
    };
    if (!retrieval.openOutputFile(outputFile, false)) return failed();
    // For a whole table the category is the last choice to make; otherwise the type and then the
    // month or polygon, passed on as typed, must follow.
    if (whole) {
        if (!retrieval.selectCategory(*category)) return failed();
    } else {
        retrieval.selectCategory(*category);
        if (!retrieval.selectType(byMonth ? TableType::PerMonth : TableType::PerPolygon)) return failed();
        const bool built = byMonth ? retrieval.giveMonth(month) : retrieval.givePolygon(polygon);
        if (!built) return failed();
    }

    // Saving returns before the table is printed, so stdout carries just the report.
    if (saveOption->count() > 0) {
        if (!retrieval.saveGroup(saveFile)) return failed();
        printMessages(ui, out, err, true);
        return Success;
    }
    // Problems that did not stop the table (months or polygons missing from
    // the file) are reported beside it.
    printMessages(ui, out, err, false);
    // The CSV text is written as it comes, while the plain lines each get their line end here.
    if (csv) out << retrieval.tableAsCsv();
    else
        for (const std::string& line : retrieval.table().lines) out << line << '\n';
    return Success;
}

}  // namespace terravel::cli
