// terravel-cli graph: the graph the graphics tab draws for a table of an
// output file, written as SVG, PNG or BMP.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "maps/graph.h"
#include "maps/maps_messages.h"
#include "maps/picture_files.h"
#include "maps/polygon_selection.h"
#include "model/number_forms.h"
#include "model/run_interface.h"
#include "output/output_layout.h"
#include "output/output_messages.h"
#include "output/output_retrieval.h"

namespace terravel::cli {

namespace {

constexpr const char* graphUsage =
    "usage: terravel-cli graph OUT.out --category KEY (--polygon P | --month M [--select N1,N2,...])\n"
    "                          (--svg FILE | --png FILE | --bmp FILE)\n"
    "  KEY: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A\n"
    "  --select: 3 to 20 node numbers of internal polygons, in the order the graph shows them\n"
    "            (needed for a per-month graph of a network of more than 20 internal polygons)\n";

struct GraphOptions {
    std::string outputFile;
    std::string category;
    std::optional<std::string> month;
    std::optional<std::string> polygon;
    std::optional<std::string> select;
    std::vector<std::pair<maps::PictureFormat, std::string>> pictures;
};

// Fills `options`; an empty result means success, otherwise it is the problem.
std::string parseOptions(const Arguments& args, GraphOptions& options) {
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
        } else if (arg == "--select") {
            if (auto problem = value(options.select); !problem.empty()) return problem;
        } else if (arg == "--svg" || arg == "--png" || arg == "--bmp") {
            std::optional<std::string> file;
            if (auto problem = value(file); !problem.empty()) return problem;
            if (file->empty()) return arg + " needs a file name";
            const auto format = arg == "--svg" ? maps::PictureFormat::Svg
                                               : (arg == "--png" ? maps::PictureFormat::Png : maps::PictureFormat::Bmp);
            options.pictures.emplace_back(format, *file);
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
    if (options.month.has_value() == options.polygon.has_value()) return "give either --month or --polygon";
    if (options.select && !options.month) return "--select goes with --month";
    if (options.pictures.empty()) return "give --svg, --png or --bmp";
    return {};
}

int usageError(std::ostream& err, const std::string& problem) {
    err << "terravel-cli graph: " << problem << '\n' << graphUsage;
    return UsageOrFileError;
}

// "12,7,30" as node numbers; nothing when an item is no integer.
std::optional<std::vector<int>> parseNodeList(const std::string& text) {
    std::vector<int> nodes;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const auto node = parseInteger(item);
        if (!node || *node < -2147483647 || *node > 2147483647) return std::nullopt;
        nodes.push_back(static_cast<int>(*node));
    }
    return nodes;
}

void printMessages(const TextRunInterface& ui, std::ostream& err) {
    for (const std::string& message : ui.messages) err << message << '\n';
}

}  // namespace

int commandGraph(const Arguments& args, std::ostream& out, std::ostream& err) {
    GraphOptions options;
    if (const std::string problem = parseOptions(args, options); !problem.empty()) return usageError(err, problem);
    const auto category = categoryByName(options.category);
    if (!category || isWholeTableCategory(*category))
        return usageError(err, "no graph of the category \"" + options.category + "\"");
    std::optional<std::vector<int>> selection;
    if (options.select) {
        selection = parseNodeList(*options.select);
        if (!selection) return usageError(err, "--select needs node numbers separated by commas");
    }

    TextRunInterface ui;
    OutputRetrieval retrieval(ui);
    auto fileProblem = [&]() {
        printMessages(ui, err);
        err << "terravel-cli graph: " << options.outputFile << '\n';
        return UsageOrFileError;
    };
    auto refused = [&](std::string_view message) {
        printMessages(ui, err);
        err << message << '\n';
        return InputErrors;
    };
    if (!retrieval.openOutputFile(options.outputFile, false)) return fileProblem();
    retrieval.selectCategory(*category);
    const TableType type = options.month ? TableType::PerMonth : TableType::PerPolygon;
    if (!retrieval.selectType(type)) return fileProblem();
    // The month or polygon is checked as the output tab checks it: a wrong
    // number is refused, a file that cannot be read is a file problem.
    if (options.month) {
        const auto month = parseInteger(*options.month);
        if (!month) return refused(output_messages::yearNotInteger);
        if (*month < 0 || *month > retrieval.lastMonth()) return refused(output_messages::yearOutOfRange);
        if (!retrieval.giveMonth(*options.month)) return fileProblem();
    } else {
        const auto polygon = parseInteger(*options.polygon);
        if (!polygon) return refused(output_messages::polygonNotInteger);
        const std::vector<int> nodes = retrieval.network().internalNodes();
        if (std::find(nodes.begin(), nodes.end(), *polygon) == nodes.end())
            return refused(output_messages::notExistingPolygon);
        if (!retrieval.givePolygon(*options.polygon)) return fileProblem();
    }
    printMessages(ui, err);  // problems that did not stop the table
    ui.messages.clear();
    OutputGroup group = *retrieval.group();

    if (selection) {
        const maps::SelectionOutcome chosen = maps::selectNodes(retrieval.network().internalNodes(), *selection);
        if (chosen.result != maps::SelectionOutcome::Result::Selected) return refused(chosen.message);
        group = maps::selectedEntries(group, chosen.nodes);
    } else if (maps::graphNeedsSelection(group, retrieval.network().NrOfIntPoly)) {
        return refused(maps::messages::selectionNeeded);
    }

    const maps::GraphDrawing drawing = maps::drawGraph(group);
    if (!drawing.drawn) return refused(drawing.message);
    for (const auto& [format, file] : options.pictures) {
        if (!maps::writePicture(file, drawing.picture, format)) {
            err << "terravel-cli graph: " << file << " could not be written\n";
            return UsageOrFileError;
        }
        out << "The graph was written to " << file << '\n';
    }
    return Success;
}

}  // namespace terravel::cli
