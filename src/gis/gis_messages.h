// Every text the GIS layers show the user, in one place.
#pragma once

#include <string>
#include <string_view>

namespace terravel::gis::messages {

inline std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

inline std::string unknownExtension(std::string_view file) {
    return std::string(file) +
           ": the extension chooses the GIS format: .gpkg (GeoPackage), .shp (shapefile), .geojson (GeoJSON) or "
           ".fgb (FlatGeobuf)";
}
inline std::string geoJsonNeedsCrs(std::string_view file) {
    return std::string(file) +
           ": GeoJSON holds longitude and latitude only; give the reference system of the map with --crs and "
           "--origin, or write a .gpkg, .shp or .fgb file in local ground metres";
}
inline std::string allMonthsNeedsLayerFormat(std::string_view file) {
    return std::string(file) +
           ": one feature per polygon and month needs a GeoPackage (.gpkg) or FlatGeobuf (.fgb) file";
}
inline std::string unknownCrs(std::string_view crs, std::string_view reason) {
    std::string text = "the coordinate reference system " + quoted(crs) + " is not known";
    if (!reason.empty()) text += " (" + std::string(reason) + ")";
    return text;
}
inline std::string crsNotProjected(std::string_view crs) {
    return "the coordinate reference system " + quoted(crs) +
           " is not a projected one in metres or feet (such as a UTM zone, EPSG:32636): the network cannot be "
           "laid out in it";
}
inline std::string notFinite(std::string_view what) { return std::string(what) + " is not a finite number"; }
inline std::string noTemporaryFolder(std::string_view file) {
    return std::string(file) + ": no temporary folder could be made beside it";
}
inline std::string notWritten(std::string_view file, std::string_view reason) {
    std::string text = std::string(file) + " could not be written";
    if (!reason.empty()) text += ": " + std::string(reason);
    return text;
}
inline std::string notReplaced(std::string_view file, std::string_view reason) {
    return std::string(file) + " could not be replaced: " + std::string(reason);
}

// What stopped the writing of a layer (after "could not be written: ").
inline std::string gdalNote(std::string_view text) { return "GDAL: " + std::string(text); }
inline std::string noDriver(std::string_view driver) { return "GDAL has no driver " + std::string(driver); }
inline std::string layerNotMade(std::string_view layer) { return "the layer " + std::string(layer) + " could not be made"; }
inline std::string fieldNotMade(std::string_view field) { return "the field " + std::string(field) + " could not be made"; }
inline std::string featureNotWritten(std::string_view what, int node) {
    return std::string(what) + " " + std::to_string(node) + " could not be written";
}

// The remembered georeference of a data set.
inline std::string recordLine(std::string_view file, int line, std::string_view text, std::string_view what) {
    return std::string(file) + ", line " + std::to_string(line) + ": " + quoted(text) + " " + std::string(what);
}
inline constexpr std::string_view notAnItem = "is no crs, origin or rotation line";
inline constexpr std::string_view notAnOrigin = "is no origin X0,Y0";
inline constexpr std::string_view notARotation = "is no rotation in degrees";
inline std::string recordIncomplete(std::string_view file) {
    return std::string(file) + ": the georeference needs a crs and an origin line";
}
inline std::string recordUnreadable(std::string_view file) { return std::string(file) + " could not be read"; }

}  // namespace terravel::gis::messages
