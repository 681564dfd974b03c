// terravel-cli map IN.inp (--geojson F | --svg F | --png F | --bmp F): reads IN
// as opening an input file does (work files in a fresh temporary folder), runs
// the network check that the map window runs, and writes the network as
// GeoJSON and the map picture as SVG, PNG or BMP. A network the check refuses
// gives its message on stderr and exit code 1.
//
// With --output OUT.out --category KEY --month M [--column K] [--limits
// L1,...,Ln --colours C1,...,Cn] the picture is the colour map of column K of
// the per-month table KEY of month M, with automatic class limits or the
// preferred limits and colour codes given, and the GeoJSON carries the values,
// classes and fills. A month, column, limit or colour code that is refused
// gives its message and exit code 1.
//
// With --gis FILE [--crs CRS --origin X0,Y0 [--rotation DEG]] [--output OUT.out
// (--month M | --all-months)] the network (and the output blocks of month M or
// of every month) is written as a layer of a GIS on the ground (map_gis.h).
#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "checks/network_check.h"
#include "cli/commands.h"
#include "cli/map_gis.h"
#include "cli/scratch_folder.h"
#include "maps/class_window.h"
#include "maps/colour_map.h"
#include "maps/map_data.h"
#include "maps/map_export.h"
#include "maps/network_map.h"
#include "maps/picture_files.h"
#include "model/atomic_file.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/number_forms.h"
#include "model/run_interface.h"
#include "model/work_files.h"
#include "output/output_layout.h"
#include "output/output_messages.h"
#include "output/output_reader.h"
#include "output/output_tables.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* mapUsage =
    "usage: terravel-cli map IN.inp (--geojson F | --svg F | --png F | --bmp F)\n"
    "       terravel-cli map IN.inp --output OUT.out --category KEY --month M [--column K]\n"
    "                    [--limits L1,...,Ln --colours C1,...,Cn] (--geojson F | --svg F | --png F | --bmp F)\n"
    "  KEY: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A; K: the column of the table (default 1);\n"
    "  3 to 9 increasing limits, each with a colour code from 1 to 14\n"
    "       terravel-cli map IN.inp --gis FILE [--crs CRS --origin X0,Y0 [--rotation DEG]]\n"
    "                    [--output OUT.out (--month M | --all-months)]\n"
    "  FILE: .gpkg, .shp, .geojson or .fgb; CRS: a projected system such as EPSG:32636;\n"
    "  X0,Y0: where the map origin lies in it; DEG: counterclockwise turn of the map\n";

struct MapArguments {
    fs::path input;
    fs::path geojson;
    fs::path svg;
    fs::path png;
    fs::path bmp;
    // The colour map of output values.
    fs::path output;
    std::string category, month, column, limits, colours;
    // The GIS layer; it shares --output and --month with the colour map.
    GisArguments gis;
};

bool parse(const Arguments& args, MapArguments& parsed) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        fs::path* file = a == "--geojson" ? &parsed.geojson
                         : a == "--svg"   ? &parsed.svg
                         : a == "--png"   ? &parsed.png
                         : a == "--bmp"   ? &parsed.bmp
                         : a == "--output" ? &parsed.output
                                           : nullptr;
        if (a == "--gis") file = &parsed.gis.file;
        std::string* text = a == "--category" ? &parsed.category
                            : a == "--month"  ? &parsed.month
                            : a == "--column" ? &parsed.column
                            : a == "--limits" ? &parsed.limits
                            : a == "--colours" ? &parsed.colours
                            : a == "--crs"     ? &parsed.gis.crs
                            : a == "--origin"  ? &parsed.gis.origin
                            : a == "--rotation" ? &parsed.gis.rotation
                                               : nullptr;
        if (file || text) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            if (file ? !file->empty() : !text->empty()) return false;
            if (file) *file = args[++i];
            else *text = args[++i];
        } else if (a == "--all-months") {
            if (parsed.gis.allMonths) return false;
            parsed.gis.allMonths = true;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else if (parsed.input.empty()) {
            parsed.input = a;
        } else {
            return false;
        }
    }
    const bool gisLayer = !parsed.gis.file.empty();
    if (gisLayer) {
        parsed.gis.output = parsed.output;
        parsed.gis.month = parsed.month;
    }
    const bool picture = !parsed.geojson.empty() || !parsed.svg.empty() || !parsed.png.empty() || !parsed.bmp.empty();
    const bool colourOptions = !parsed.category.empty() || !parsed.column.empty() || !parsed.limits.empty() ||
                               !parsed.colours.empty();
    // Output without a GIS layer is the colour map's; a colour map needs its table, month and picture.
    const bool colourMap = colourOptions || (!gisLayer && (!parsed.output.empty() || !parsed.month.empty()));
    if (colourMap && (parsed.output.empty() || parsed.category.empty() || parsed.month.empty() || !picture))
        return false;
    if (parsed.limits.empty() != parsed.colours.empty()) return false;
    return !parsed.input.empty() && (picture || gisLayer) && gisOptionsFit(parsed.gis);
}

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

// The colour map asked for: its data and what the GeoJSON says about it.
struct ColourMapRequest {
    OutputCategory category = OutputCategory::SoilSalinities;
    int column = 1;
    maps::ColourMapData map;
    maps::GeoJsonColourMap geojson;
};

// Reads the per-month table of the output file and classifies its column.
// Returns the exit code; Success when `request` is filled.
int colourMap(const MapArguments& args, const maps::NetworkMapData& network, ColourMapRequest& request,
              std::ostream& err) {
    auto refused = [&](std::string_view message) {
        err << message << "\n";
        return InputErrors;
    };
    const MonthScan scan = scanMonths(args.output);
    if (!scan.opened) {
        err << output_messages::fileCouldNotBeOpened(args.output.string()) << "\n";
        return UsageOrFileError;
    }
    if (scan.lastMonth < 0) {
        err << output_messages::noMonthsFound(args.output.string()) << "\n";
        return UsageOrFileError;
    }
    const auto month = parseInteger(args.month);
    if (!month) return refused(output_messages::yearNotInteger);
    if (*month < 0 || *month > scan.lastMonth) return refused(output_messages::yearOutOfRange);

    const std::vector<maps::MapColumnButton> buttons = maps::mapColumnButtons(request.category);
    std::string columns;
    bool known = buttons.empty() && request.column == 1;
    for (const maps::MapColumnButton& button : buttons) {
        columns += (columns.empty() ? "" : ", ") + std::string(button.caption) + " " + std::to_string(button.column);
        known = known || button.column == request.column;
    }
    if (!known)
        return refused("The category " + args.category + " has no column " + args.column +
                       " to map; its columns are " + (columns.empty() ? std::string("1") : columns) + ".");

    const OutputCategoryInfo& info = categoryInfo(request.category);
    GroupReadRequest read;
    read.readKey = info.readKey;
    read.type = TableType::PerMonth;
    read.month = static_cast<int>(*month);
    read.internalNodes.assign(network.Node.begin(), network.Node.begin() + network.NrOfIntPoly);
    const GroupReadResult result = readOutputGroup(args.output, read);
    if (!result.opened) {
        err << output_messages::fileCouldNotBeOpened(args.output.string()) << "\n";
        return UsageOrFileError;
    }
    if (!result.error.empty()) {
        err << result.error << "\n";
        return UsageOrFileError;
    }
    for (const std::string& note : result.notes) err << note << "\n";
    const OutputGroup group =
        makeOutputGroup(request.category, TableType::PerMonth, read.month, read.internalNodes, result);

    maps::ClassLimits classes;
    if (!args.limits.empty()) {
        const std::vector<std::string> limits = commaSeparated(args.limits);
        const std::vector<std::string> codes = commaSeparated(args.colours);
        if (limits.size() != codes.size()) {
            err << "terravel-cli map: --limits gives " << limits.size() << " limits but --colours " << codes.size()
                << " colour codes\n" << mapUsage;
            return UsageOrFileError;
        }
        if (limits.size() < static_cast<size_t>(maps::fewestLimits) || limits.size() > static_cast<size_t>(maps::mostLimits))
            return refused("Give 3 to 9 class limits; --limits gives " + std::to_string(limits.size()) + ".");
        const maps::ClassWindowOutcome preferred = maps::preferredClasses(limits, codes);
        if (!preferred.classes) return refused(preferred.message);
        classes = *preferred.classes;
    } else {
        const maps::MappedRange range =
            maps::mappedRange(maps::mappedValues(group, request.column, read.internalNodes), request.category);
        classes = maps::ClassLimits{maps::automaticLimits(range.min, range.max), false, {}};
    }
    request.map = maps::colourMapData(group, request.column, classes, read.internalNodes);
    // A column without data is drawn white, its title says so.
    if (request.map.title.rfind(" In group ", 0) == 0) err << request.map.title << "\n";
    request.geojson.map = &request.map;
    request.geojson.category = std::string(info.tableKey);
    request.geojson.column = request.column;
    request.geojson.month = read.month;
    for (const maps::MapColumnButton& button : buttons)
        if (button.column == request.column) request.geojson.symbol = std::string(button.caption);
    if (request.geojson.symbol.empty()) request.geojson.symbol = std::string(info.tableKey);
    return Success;
}

int map(const MapArguments& args, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!fs::is_regular_file(args.input, error)) {
        err << "terravel-cli map: " << args.input.string() << ": the file does not exist or is not a file\n";
        return UsageOrFileError;
    }
    // What the GIS layer would refuse is refused before anything is read.
    GisSettings gisSettings;
    if (!args.gis.file.empty()) {
        if (const std::string refusal = gisRefusal(args.gis, args.input, gisSettings); !refusal.empty()) {
            err << "terravel-cli map: " << refusal << "\n";
            return UsageOrFileError;
        }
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
    std::optional<ColourMapRequest> colour;
    maps::MapOptions options;
    if (!args.category.empty()) {
        colour.emplace();
        colour->category = *categoryByName(args.category);
        // A column number beyond any table is refused as column 0.
        const long long column = args.column.empty() ? 1 : *parseInteger(args.column);
        colour->column = column >= 1 && column <= 7 ? static_cast<int>(column) : 0;
        if (const int code = colourMap(args, network, *colour, err); code != Success) return code;
        options.colourMap = &colour->map;
    }
    const maps::NetworkMapDrawing drawing = maps::drawNetworkMap(network, options);
    const char* what = colour ? "The colour map was written to " : "The network map was written to ";
    if (!args.geojson.empty()) {
        if (!writeFileAtomically(args.geojson,
                                 maps::networkToGeoJson(network, drawing, colour ? &colour->geojson : nullptr))) {
            err << "terravel-cli map: " << args.geojson.string() << " could not be written\n";
            return UsageOrFileError;
        }
        out << (colour ? "The colour map was written to " : "The network was written to ") << args.geojson.string()
            << "\n";
    }
    const std::pair<const fs::path*, maps::PictureFormat> pictures[] = {
        {&args.svg, maps::PictureFormat::Svg}, {&args.png, maps::PictureFormat::Png}, {&args.bmp, maps::PictureFormat::Bmp}};
    for (const auto& [file, format] : pictures) {
        if (file->empty()) continue;
        if (!maps::writePicture(*file, drawing.picture, format)) {
            err << "terravel-cli map: " << file->string() << " could not be written\n";
            return UsageOrFileError;
        }
        out << what << file->string() << "\n";
    }
    if (!args.gis.file.empty()) return writeGisLayer(args.gis, gisSettings, args.input, workFiles, out, err);
    return Success;
}

}  // namespace

int commandMap(const Arguments& args, std::ostream& out, std::ostream& err) {
    MapArguments parsed;
    if (!parse(args, parsed)) {
        err << mapUsage;
        return UsageOrFileError;
    }
    if (!parsed.category.empty()) {
        const auto category = categoryByName(parsed.category);
        if (!category || !maps::mapGroupOf(*category)) {
            err << "terravel-cli map: no colour map of the category \"" << parsed.category << "\"\n" << mapUsage;
            return UsageOrFileError;
        }
        if (!parsed.column.empty() && !parseInteger(parsed.column)) {
            err << "terravel-cli map: --column needs a column number\n" << mapUsage;
            return UsageOrFileError;
        }
    }
    try {
        return map(parsed, out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli map: " << failure.what() << "\n";
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
