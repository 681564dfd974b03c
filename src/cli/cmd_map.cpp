// terravel-cli map IN.inp (--geojson OUT.geojson | --svg OUT.svg): reads IN as
// opening an input file does (work files in a fresh temporary folder), runs
// the network check that the map window runs, and writes the network as
// GeoJSON, the map picture as SVG, or both. A network the check refuses
// gives its message on stderr and exit code 1.
#include <exception>
#include <filesystem>
#include <system_error>

#include "checks/network_check.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "maps/map_data.h"
#include "maps/map_export.h"
#include "maps/network_map.h"
#include "model/atomic_file.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* mapUsage = "usage: terravel-cli map IN.inp (--geojson OUT.geojson | --svg OUT.svg)\n";

struct MapArguments {
    fs::path input;
    fs::path geojson;
    fs::path svg;
};

int map(const MapArguments& args, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!fs::is_regular_file(args.input, error)) {
        err << "terravel-cli map: " << args.input.string() << ": the file does not exist or is not a file\n";
        return UsageOrFileError;
    }
    ScratchFolder folder("terravel-map-");
    if (!folder.ok()) {
        err << "terravel-cli map: no temporary folder could be created for the work files\n";
        return UsageOrFileError;
    }
    TDataMod data;
    data.files.InputFileOpened = args.input;
    TextRunInterface ui(&err);
    WorkFiles workFiles(folder.path(), data, ui);
    const InputFileResult read = readInputFile(args.input, workFiles);
    if (!read.ok) {
        err << "terravel-cli map: " << read.message << "\n";
        return UsageOrFileError;
    }
    if (!prepareForEditing(workFiles) || !workFiles.readNetwork(NetworkMode::Starting)) {
        err << "terravel-cli map: " << args.input.string() << ": the network could not be read\n";
        return InputErrors;
    }
    // The check shows its own message (on stderr) and leaves the neighbours clockwise.
    if (!checkNetworkAndConductivities(data, GroupCode::Overall, ui).accepted) return InputErrors;

    const maps::NetworkMapData network = maps::networkMapData(data);
    const maps::NetworkMapDrawing drawing = maps::drawNetworkMap(network);
    if (!args.geojson.empty()) {
        if (!writeFileAtomically(args.geojson, maps::networkToGeoJson(network, drawing))) {
            err << "terravel-cli map: " << args.geojson.string() << " could not be written\n";
            return UsageOrFileError;
        }
        out << "The network was written to " << args.geojson.string() << "\n";
    }
    if (!args.svg.empty()) {
        if (!writeFileAtomically(args.svg, maps::pictureToSvg(drawing.picture))) {
            err << "terravel-cli map: " << args.svg.string() << " could not be written\n";
            return UsageOrFileError;
        }
        out << "The network map was written to " << args.svg.string() << "\n";
    }
    return Success;
}

}  // namespace

int commandMap(const Arguments& args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("map",
                            "Reads IN as opening an input file does, runs the network check of the map window and\n"
                            "writes the network as GeoJSON, the map picture as SVG, or both.",
                            mapUsage);
    std::string input, geojson, svg;
    CLI::App& app = commandLine.app();
    app.add_option("IN.inp", input, "The input file");
    CLI::Option* geojsonOption = app.add_option("--geojson", geojson, "The network as GeoJSON (polygons and nodes)");
    CLI::Option* svgOption = app.add_option("--svg", svg, "The network map picture as SVG");
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(input, "the input file IN.inp", err)) return *code;
    if ((geojsonOption->count() > 0 && geojson.empty()) || (svgOption->count() > 0 && svg.empty()))
        return commandLine.usageError(err, "a file name is empty");
    if (geojson.empty() && svg.empty()) return commandLine.usageError(err, "give --geojson or --svg");
    if (const auto code = commandLine.refuseWritingOverRead({geojson, svg}, {input}, err)) return *code;
    const MapArguments parsed{input, geojson, svg};
    try {
        return map(parsed, out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli map: " << failure.what() << "\n";
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
