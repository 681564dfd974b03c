// terravel-cli table: a table of an output file, as the output tab shows it,
// as CSV, or saved as an output group file.
#include <optional>
#include <string>

#include "cli/commands.h"
#include "model/run_interface.h"
#include "output/output_layout.h"
#include "output/output_retrieval.h"

namespace terravel::cli {

namespace {

constexpr const char* tableUsage =
    "usage: terravel-cli table OUT.out --category KEY (--month M | --polygon P) [--csv] [--save FILE.prn]\n"
    "  KEY: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A (with --month or --polygon),\n"
    "       poly, frq, gwt (the whole table, without --month or --polygon)\n"
    "       bal (the water and salt balance of a month, or of a polygon, 0 for the network)\n";

struct TableOptions {
    std::string outputFile;
    std::string category;
    std::optional<std::string> month;
    std::optional<std::string> polygon;
    bool csv = false;
    std::optional<std::string> saveFile;
};

// Fills `options`; an empty result means success, otherwise it is the problem.
std::string parseOptions(const Arguments& args, TableOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::optional<std::string>& into) -> std::string {
            if (i + 1 >= args.size()) return arg + " needs a value";
            if (into) return arg + " is given twice";
            into = args[++i];
            return {};
        };
        if (arg == "--category") {
            std::optional<std::string> category;
            if (!options.category.empty()) return "--category is given twice";
            if (auto problem = value(category); !problem.empty()) return problem;
            options.category = *category;
        } else if (arg == "--month") {
            if (auto problem = value(options.month); !problem.empty()) return problem;
        } else if (arg == "--polygon") {
            if (auto problem = value(options.polygon); !problem.empty()) return problem;
        } else if (arg == "--save") {
            if (auto problem = value(options.saveFile); !problem.empty()) return problem;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg.rfind("--", 0) == 0) {
            return "unknown option \"" + arg + "\"";
        } else if (options.outputFile.empty()) {
            options.outputFile = arg;
        } else {
            return "unexpected argument \"" + arg + "\"";
        }
    }
    if (options.outputFile.empty()) return "the output file is missing";
    if (options.category.empty()) return "--category is missing";
    if (options.csv && options.saveFile) return "--csv and --save cannot be used together";
    return {};
}

int usageError(std::ostream& err, const std::string& problem) {
    err << "terravel-cli table: " << problem << '\n' << tableUsage;
    return UsageOrFileError;
}

// Messages of the retrieval go to the error stream, the report of a saved
// group file to the output stream.
void printMessages(const TextRunInterface& ui, std::ostream& out, std::ostream& err, bool saved) {
    for (std::size_t i = 0; i < ui.messages.size(); ++i) {
        const bool last = i + 1 == ui.messages.size();
        (saved && last ? out : err) << ui.messages[i] << '\n';
    }
}

}  // namespace

int commandTable(const Arguments& args, std::ostream& out, std::ostream& err) {
    TableOptions options;
    if (const std::string problem = parseOptions(args, options); !problem.empty()) return usageError(err, problem);
    const auto category = categoryByName(options.category);
    if (!category) return usageError(err, "unknown category \"" + options.category + "\"");
    const bool whole = isWholeTableCategory(*category);
    if (whole && (options.month || options.polygon))
        return usageError(err, "the category " + options.category + " takes no --month or --polygon");
    if (!whole && options.month.has_value() == options.polygon.has_value())
        return usageError(err, "give either --month or --polygon");

    TextRunInterface ui;  // answers yes: --save replaces an existing file
    OutputRetrieval retrieval(ui);
    auto failed = [&]() {
        printMessages(ui, out, err, false);
        err << "terravel-cli table: " << options.outputFile << '\n';
        return UsageOrFileError;
    };
    if (!retrieval.openOutputFile(options.outputFile, false)) return failed();
    if (whole) {
        if (!retrieval.selectCategory(*category)) return failed();
    } else {
        retrieval.selectCategory(*category);
        if (!retrieval.selectType(options.month ? TableType::PerMonth : TableType::PerPolygon)) return failed();
        const bool built = options.month ? retrieval.giveMonth(*options.month) : retrieval.givePolygon(*options.polygon);
        if (!built) return failed();
    }

    if (options.saveFile) {
        if (!retrieval.saveGroup(*options.saveFile)) return failed();
        printMessages(ui, out, err, true);
        return Success;
    }
    // Problems that did not stop the table (months or polygons missing from
    // the file) are reported beside it.
    printMessages(ui, out, err, false);
    if (options.csv) out << retrieval.tableAsCsv();
    else
        for (const std::string& line : retrieval.table().lines) out << line << '\n';
    return Success;
}

}  // namespace terravel::cli
