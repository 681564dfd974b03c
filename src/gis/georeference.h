// Where a network lies on the ground: the coordinate reference system of the
// engineer's GIS, the point of it where the map origin lies and the rotation
// of the map about that origin. A data set remembers its georeference in a
// small text file beside the input file, so that the layers of later runs
// land where the first ones did:
//
//     guided_example.inp   ->   guided_example.georef
//         crs=EPSG:32636
//         origin=500000,3300000
//         rotation=0
//
// Plain C++: reading and writing the record needs no GIS library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace terravel::gis {

struct Georeference {
    std::string crs;      // any definition GDAL accepts: "EPSG:32636", WKT, a PROJ string
    double X0 = 0;        // where the map origin lies, in the units of the CRS (m or ft)
    double Y0 = 0;
    double rotation = 0;  // degrees, counterclockwise: the map's X axis turned towards its Y axis
    friend bool operator==(const Georeference&, const Georeference&) = default;
};

// "X0,Y0" with a period as decimal separator (the comma separates the two).
std::optional<std::pair<double, double>> parseOrigin(std::string_view text);
// A finite number of degrees.
std::optional<double> parseRotation(std::string_view text);

// The record beside an input file: its extension replaced by ".georef".
std::filesystem::path georeferenceFileOf(const std::filesystem::path& inputFile);

// The text of the record: crs, origin and rotation lines. A CRS written over
// several lines (WKT) is kept on one.
std::string georeferenceText(const Georeference& georeference);
// Reads the text of a record. Nothing, with `error` naming the file, the line
// and what is wrong with it, when a line cannot be read or the crs or origin
// is missing.
std::optional<Georeference> parseGeoreference(std::string_view text, std::string_view fileName, std::string& error);

struct GeoreferenceRead {
    std::optional<Georeference> georeference;  // nothing when the data set has none (yet) or it is unreadable
    std::string error;                         // why an existing record could not be read; names the file
};
// The remembered georeference of the data set of `inputFile`.
GeoreferenceRead readGeoreference(const std::filesystem::path& inputFile);
// Remembers it (written to a temporary file, then renamed). False when the
// record could not be written.
bool rememberGeoreference(const std::filesystem::path& inputFile, const Georeference& georeference);

}  // namespace terravel::gis
