// terravel-cli map IN.inp (--geojson OUT.geojson | --svg OUT.svg): reads IN as
// opening an input file does (work files in a fresh temporary folder), runs
// the network check that the map window runs, and writes the network as
// GeoJSON, the map picture as SVG, or both. A network the check refuses
// gives its message on stderr and exit code 1.
#include <exception>
#include <filesystem>
#include <system_error>

#include "checks/network_check.h"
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

bool parse(const Arguments& args, MapArguments& parsed) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--geojson" || a == "--svg") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            fs::path& target = a == "--geojson" ? parsed.geojson : parsed.svg;
            if (!target.empty()) return false;
            target = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else if (parsed.input.empty()) {
            parsed.input = a;
        } else {
            return false;
        }
    }
    return !parsed.input.empty() && (!parsed.geojson.empty() || !parsed.svg.empty());
}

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
    if (!prepareForEditing(workFiles) || !workFiles.readNetwork(NetworkRead::AsStored)) {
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
    MapArguments parsed;
    if (!parse(args, parsed)) {
        err << mapUsage;
        return UsageOrFileError;
    }
    try {
        return map(parsed, out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli map: " << failure.what() << "\n";
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
