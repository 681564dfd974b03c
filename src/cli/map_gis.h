// The GIS layer of terravel-cli map:
//   --gis FILE [--crs CRS --origin X0,Y0 [--rotation DEG]]
//              [--output OUT.out (--month M | --all-months)]
// writes the polygons of IN as a layer of a GIS, the format chosen by the
// extension (.gpkg, .shp, .geojson, .fgb), with the quantities of the output
// blocks of month M or of every month. Refusals (an unknown extension or CRS,
// GeoJSON without --crs, --all-months in a format of one month, a month the
// output lacks) exit with 4.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "gis/georeference.h"
#include "model/work_files.h"

namespace terravel::cli {

struct GisArguments {
    std::filesystem::path file;  // empty: no layer asked for
    std::string crs, origin, rotation;
    std::filesystem::path output;
    std::string month;
    bool allMonths = false;
};

// The options go together: a CRS with its origin (and perhaps a rotation),
// output with one month or all of them, and none of them without --gis.
bool gisOptionsFit(const GisArguments& args);

struct GisSettings {
    std::optional<gis::Georeference> georeference;
    std::optional<int> month;
};

// What refuses the layer before anything is read, as one line; empty when it
// may be written, with the settings read from the options.
std::string gisRefusal(const GisArguments& args, const std::filesystem::path& input, GisSettings& settings);

// Writes the layer of the data set whose work files are in place and whose
// network the check accepted. Returns the exit code.
int writeGisLayer(const GisArguments& args, const GisSettings& settings, const std::filesystem::path& input,
                  WorkFiles& workFiles, std::ostream& out, std::ostream& err);

}  // namespace terravel::cli
