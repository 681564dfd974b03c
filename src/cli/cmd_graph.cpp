// terravel-cli graph: the graph the graphics tab draws for a table of an
// output file, written as SVG, PNG or BMP.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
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

// Turns one table of a run's output file into a graph and writes it in each picture format asked
// for. The options are collected and checked against each other first, then the output file is
// opened and the table narrowed by category, table type and month or polygon, in that order. The
// resulting group, cut down to the selected nodes if a selection was given, is drawn once, and
// that one picture is written to every file. Problems of the file and refused values end with
// different exit codes.
constexpr const char* graphUsage =
    "usage: terravel-cli graph OUT.out --category KEY (--polygon P | --month M [--select N1,N2,...])\n"
    "                          (--svg FILE | --png FILE | --bmp FILE)\n"
    "  KEY: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A\n"
    "  --select: 3 to 20 node numbers of internal polygons, in the order the graph shows them\n"
    "            (needed for a per-month graph of a network of more than 20 internal polygons)\n";

// The optional members tell an option that was not given from one given with an empty text. Month
// and polygon stay text because the retrieval takes them as text; their numbers are parsed
// separately for the checks.
struct GraphOptions {
    std::string outputFile;
    std::string category;
    std::optional<std::string> month;
    std::optional<std::string> polygon;
    std::optional<std::string> select;
    // Filled by format, SVG first, then PNG, then BMP, whatever the order on the command line; the
    // files are written in this order.
    std::vector<std::pair<maps::PictureFormat, std::string>> pictures;
};

// What keeps the options given from going together; empty when they fit.
std::string misfit(const GraphOptions& options) {
    // Equal means both or neither was given. Past this test exactly one of the two is set, which
    // lets the later code test the month alone.
    if (options.month.has_value() == options.polygon.has_value()) return "give either --month or --polygon";
    if (options.select && !options.month) return "--select goes with --month";
    if (options.pictures.empty()) return "give --svg, --png or --bmp";
    for (const auto& picture : options.pictures)
        if (picture.second.empty()) return "a file name is empty";
    return {};
}

// "12,7,30" as node numbers; nothing when an item is no integer.
std::optional<std::vector<int>> parseNodeList(const std::string& text) {
    // An empty text gives an empty list rather than nothing, and a comma at the very end adds no
    // item: "12,7," gives 12 and 7.
    std::vector<int> nodes;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const auto node = parseInteger(item);
        // The range test comes before the narrowing cast, so a number too large for an int is
        // refused instead of turning into another node number.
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
    CommandLine commandLine("graph",
                            "Draws the graph that the graphics tab draws for a table of an output file, of one\n"
                            "polygon over the months or of one month over the polygons, as SVG, PNG or BMP.",
                            graphUsage);
    GraphOptions options;
    CLI::App& app = commandLine.app();
    app.add_option("OUT.out", options.outputFile, "The output file of a run");
    app.add_option("--category", options.category, "The table: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A");
    app.add_option("--month", options.month, "The month: a graph over the polygons");
    app.add_option("--polygon", options.polygon, "The polygon: a graph over the months");
    app.add_option("--select", options.select, "N1,N2,...: 3 to 20 node numbers, in the order shown");
    // Vectors let each option be repeated, for instance two SVG files in one call. Without
    // allow_extra_args(false) a vector option would go on taking values, and "--svg a.svg OUT.out"
    // would lose its positional argument to --svg.
    std::vector<std::string> svg, png, bmp;
    app.add_option("--svg", svg, "The graph as SVG")->allow_extra_args(false);
    app.add_option("--png", png, "The graph as PNG")->allow_extra_args(false);
    app.add_option("--bmp", bmp, "The graph as BMP")->allow_extra_args(false);
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(options.outputFile, "the output file OUT.out", err)) return *code;
    if (const auto code = commandLine.require(options.category, "--category", err)) return *code;
    for (const std::string& file : svg) options.pictures.emplace_back(maps::PictureFormat::Svg, file);
    for (const std::string& file : png) options.pictures.emplace_back(maps::PictureFormat::Png, file);
    for (const std::string& file : bmp) options.pictures.emplace_back(maps::PictureFormat::Bmp, file);
    auto usageError = [&](const std::string& problem) { return commandLine.usageError(err, problem); };
    if (const std::string problem = misfit(options); !problem.empty()) return usageError(problem);
    std::vector<std::filesystem::path> written;
    for (const auto& picture : options.pictures) written.emplace_back(picture.second);
    // This has to stand before the first write, because a picture written over the output file
    // would destroy the run's results.
    if (const auto code = commandLine.refuseWritingOverRead(written, {options.outputFile}, err)) return *code;
    const auto category = categoryByName(options.category);
    if (!category || !hasOutputGroups(*category))
        return usageError("no graph of the category \"" + options.category + "\"");
    std::optional<std::vector<int>> selection;
    if (options.select) {
        // Only the form of the list can be judged here. Whether the nodes belong to the network is
        // decided by selectNodes once the output file has been read.
        selection = parseNodeList(*options.select);
        if (!selection) return usageError("--select needs node numbers separated by commas");
    }

    TextRunInterface ui;
    OutputRetrieval retrieval(ui);
    // Both lambdas print what the retrieval has gathered in ui so far, so the cause stands before
    // the closing line. This one is for a file that cannot be used, the next for a value that the
    // file's contents rule out.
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
    // No month means a polygon was given, as misfit has made sure.
    const TableType type = options.month ? TableType::PerMonth : TableType::PerPolygon;
    if (!retrieval.selectType(type)) return fileProblem();
    // The month or polygon is checked as the output tab checks it: a wrong
    // number is refused, a file that cannot be read is a file problem.
    if (options.month) {
        const auto month = parseInteger(*options.month);
        if (!month) return refused(output_messages::yearNotInteger);
        // The last month is known only after the file is opened. Month 0 is accepted: with a last
        // month of 12, the numbers 0 to 12 pass while -1 and 13 are refused.
        if (*month < 0 || *month > retrieval.lastMonth()) return refused(output_messages::yearOutOfRange);
        if (!retrieval.giveMonth(*options.month)) return fileProblem();
    } else {
        const auto polygon = parseInteger(*options.polygon);
        if (!polygon) return refused(output_messages::polygonNotInteger);
        const std::vector<int> nodes = retrieval.network().internalNodes();
        // External polygons are refused too, since the search covers the internal nodes alone.
        if (std::find(nodes.begin(), nodes.end(), *polygon) == nodes.end())
            return refused(output_messages::notExistingPolygon);
        if (!retrieval.givePolygon(*options.polygon)) return fileProblem();
    }
    printMessages(ui, err);  // problems that did not stop the table
    // Cleared because refused prints ui.messages again; a refusal further down would otherwise
    // repeat the lines just shown.
    ui.messages.clear();
    // Held as a value of its own so that a selection can replace it below. The group is taken only
    // after giveMonth or givePolygon has succeeded.
    OutputGroup group = *retrieval.group();

    // A selection implies a per-month graph here, because misfit refuses --select without --month.
    if (selection) {
        const maps::SelectionOutcome chosen = maps::selectNodes(retrieval.network().internalNodes(), *selection);
        if (chosen.result != maps::SelectionOutcome::Result::Selected) return refused(chosen.message);
        group = maps::selectedEntries(group, chosen.nodes);
    } else if (maps::graphNeedsSelection(group, retrieval.network().NrOfIntPoly)) {
        // Too many polygons for one graph is a refusal, not a silent cut to the first ones; the
        // user has to name the nodes.
        return refused(maps::messages::selectionNeeded);
    }

    const maps::GraphDrawing drawing = maps::drawGraph(group);
    // Drawing is finished before any file is touched, so a graph that cannot be drawn leaves no
    // picture behind.
    if (!drawing.drawn) return refused(drawing.message);
    for (const auto& [format, file] : options.pictures) {
        // The first failure ends the loop. Pictures written before it stay and have already been
        // reported: if the PNG fails, the SVG remains and the BMP is not tried.
        if (!maps::writePicture(file, drawing.picture, format)) {
            err << "terravel-cli graph: " << file << " could not be written\n";
            return UsageOrFileError;
        }
        out << "The graph was written to " << file << '\n';
    }
    return Success;
}

}  // namespace terravel::cli
