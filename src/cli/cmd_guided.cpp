// terravel-cli guided --rows R --cols C --nodes n1,...,nR --y Y1,...,YR
//                     --x X1,...,XC --first F1,...,FR [--title1 T] [--title2 T] OUT.inp
// builds a regular network through the five steps of the guided construction,
// as the guided window does (work files in a fresh temporary folder), accepts
// it and writes a complete input file: the network, the titles, default
// general data and every data group blank (-1), ready to be filled in.
// Exit 0 with "Terravel has identified ..." on stdout; 1 when a step refuses
// its values (its message on stderr, nothing written); 4 for unusable
// arguments or a file that cannot be written.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "checks/network_check.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "maps/guided_construction.h"
#include "maps/guided_messages.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* guidedUsage =
    "usage: terravel-cli guided --rows R --cols C --nodes n1,...,nR --y Y1,...,YR --x X1,...,XC "
    "--first F1,...,FR [--title1 TEXT] [--title2 TEXT] OUT.inp\n";

struct GuidedArguments {
    std::string rows, cols;
    std::string nodes, y, x, first;
    std::optional<std::string> title1, title2;
    fs::path output;
};

// The values of a comma-separated list, each as its text (the steps read them).
std::vector<std::string> listValues(const std::string& list) {
    std::vector<std::string> values;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        values.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return values;
        start = comma + 1;
    }
}

// Parses the arguments; returns the exit code when the command ends here
// (help shown, or arguments not usable).
std::optional<int> parse(const Arguments& args, GuidedArguments& parsed, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("guided",
                            "Builds a regular network of polygons from grid lines, as the guided network construction\n"
                            "of the window does, and writes it as a complete input file whose data groups are still\n"
                            "to be filled in (-1).",
                            guidedUsage);
    CLI::App& app = commandLine.app();
    app.add_option("--rows", parsed.rows, "number of rows (horizontal grid lines), 3 to 59")->required();
    app.add_option("--cols", parsed.cols, "number of columns (vertical grid lines), 3 to 59")->required();
    app.add_option("--nodes", parsed.nodes, "number of nodes on each row, lowest row first: n1,...,nR")->required();
    app.add_option("--y", parsed.y, "Y coordinate of each row in cm on the map, increasing: Y1,...,YR")->required();
    app.add_option("--x", parsed.x, "X coordinate of each column in cm on the map, increasing: X1,...,XC")->required();
    app.add_option("--first", parsed.first, "X coordinate of the first node of each row, one of the column X: F1,...,FR")
        ->required();
    app.add_option("--title1", parsed.title1, "first title (default: the title of a guided network)");
    app.add_option("--title2", parsed.title2, "second title (default: the title of a guided network)");
    std::string output;
    app.add_option("OUT.inp", output, "the input file to write (.inp)");
    if (const auto code = commandLine.parse(args, out, err)) return code;
    if (const auto code = commandLine.require(output, "the input file to write OUT.inp", err)) return code;
    parsed.output = output;
    return std::nullopt;
}

// A list must give one value per row or column once their numbers are known.
bool countsMatch(const GuidedArguments& args, int rows, int columns, std::ostream& err) {
    struct List {
        const char* option;
        const std::string& values;
        int wanted;
        const char* per;
    };
    const List lists[] = {{"--nodes", args.nodes, rows, "rows"}, {"--y", args.y, rows, "rows"},
                          {"--x", args.x, columns, "columns"}, {"--first", args.first, rows, "rows"}};
    for (const List& list : lists) {
        const int given = static_cast<int>(listValues(list.values).size());
        if (given == list.wanted) continue;
        err << "terravel-cli guided: " << list.option << " gives " << given << (given == 1 ? " value" : " values")
            << " for " << list.wanted << " " << list.per << "\n"
            << guidedUsage;
        return false;
    }
    return true;
}

// The messages of a failure, after the first `skipped` (the messages that
// lead the window's user on, which the command replaces by its own line).
void printMessages(const TextRunInterface& ui, size_t skipped, std::ostream& err) {
    for (size_t m = skipped; m < ui.messages.size(); ++m) err << ui.messages[m] << "\n";
}

int guided(const GuidedArguments& args, std::ostream& out, std::ostream& err) {
    std::error_code error;
    const fs::path folderOfOutput = args.output.parent_path().empty() ? fs::path(".") : args.output.parent_path();
    if (!fs::is_directory(folderOfOutput, error)) {
        err << "terravel-cli guided: " << args.output.string() << ": the folder does not exist\n";
        return UsageOrFileError;
    }
    if (fs::exists(args.output, error) && !fs::is_regular_file(args.output, error)) {
        err << "terravel-cli guided: " << args.output.string() << ": exists and is not a file\n";
        return UsageOrFileError;
    }
    ScratchFolder folder("terravel-guided-");
    if (!folder.ok()) {
        err << "terravel-cli guided: no temporary folder could be created for the work files\n";
        return UsageOrFileError;
    }

    TDataMod data;
    // Empty titles are given the titles of a guided network by the completion.
    data.general.Title1 = args.title1.value_or("");
    data.general.Title2 = args.title2.value_or("");
    TextRunInterface ui;
    maps::GuidedConstruction construction(data, ui);
    construction.show();

    maps::GuidedOutcome outcome = construction.confirmRowsAndColumns(args.rows, args.cols);
    if (outcome.passed && !countsMatch(args, construction.rows(), construction.columns(), err)) return UsageOrFileError;
    if (outcome.passed) outcome = construction.confirmNodesPerRow(listValues(args.nodes));
    if (outcome.passed) outcome = construction.confirmYCoordinates(listValues(args.y));
    if (outcome.passed) outcome = construction.confirmXCoordinates(listValues(args.x));
    if (outcome.passed) outcome = construction.confirmFirstX(listValues(args.first), folder.path());
    if (!outcome.passed) {
        err << outcome.refusal << "\n";
        return InputErrors;
    }
    // The first message counts the polygons found.
    if (!outcome.filesComplete) {
        printMessages(ui, 1, err);
        return UsageOrFileError;
    }
    if (construction.network().NrOfIntPoly < 1) {
        err << guided_messages::noInternalPolygons << "\n";
        return InputErrors;
    }
    // The network map's check, as the window shows the map before the
    // review question: it also leaves the neighbours clockwise.
    ui.messages.clear();
    if (!checkNetworkAndConductivities(data, GroupCode::Overall, ui).accepted) {
        printMessages(ui, 0, err);
        return InputErrors;
    }
    ui.scriptAnswers({false});  // no review: the network is accepted
    ui.messages.clear();
    outcome = construction.review(folder.path());
    // The first message sends the window's user on to the Overall group.
    if (!outcome.filesComplete) {
        printMessages(ui, 1, err);
        return UsageOrFileError;
    }

    WorkFiles workFiles(folder.path(), data, ui);
    const InputFileResult written = writeInputFile(args.output, workFiles);
    if (!written.ok) {
        err << "terravel-cli guided: " << written.message << "\n";
        return UsageOrFileError;
    }
    out << guided_messages::identified(construction.network().NrOfIntPoly, construction.network().NrOfExtPoly)
        << "\n";
    return Success;
}

}  // namespace

int commandGuided(const Arguments& args, std::ostream& out, std::ostream& err) {
    GuidedArguments parsed;
    if (const auto done = parse(args, parsed, out, err)) return *done;
    try {
        return guided(parsed, out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli guided: " << failure.what() << "\n";
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
