// Every text the GIS layers show the user, in one place.
#pragma once

#include <string>
#include <string_view>

namespace terravel::gis::messages {

// Quotes inside the text are not escaped, so a WKT definition shows its own quotes within these.
inline std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The extensions listed are the four that gisFormatOf accepts; a format added there must be added
// to this text too.
inline std::string unknownExtension(std::string_view file) {
    return std::string(file) +
           ": the extension chooses the GIS format: .gpkg (GeoPackage), .shp (shapefile), .geojson (GeoJSON) or "
           ".fgb (FlatGeobuf)";
}
// The wording is for the command line and names its options; geoJsonNeedsDialogCrs is the
// counterpart for the dialog.
inline std::string geoJsonNeedsCrs(std::string_view file) {
    return std::string(file) +
           ": GeoJSON holds longitude and latitude only; give the reference system of the map with --crs and "
           "--origin, or write a .gpkg, .shp or .fgb file in local ground metres";
}
// Names the formats for which holdsManyMonths is true, and must be kept in step with it.
inline std::string allMonthsNeedsLayerFormat(std::string_view file) {
    return std::string(file) +
           ": one feature per polygon and month needs a GeoPackage (.gpkg) or FlatGeobuf (.fgb) file";
}
inline std::string unknownCrs(std::string_view crs, std::string_view reason) {
    std::string text = "the coordinate reference system " + quoted(crs) + " is not known";
    // Without a reason the brackets go too, so the text does not show an empty pair.
    if (!reason.empty()) text += " (" + std::string(reason) + ")";
    return text;
}
// Separate from unknownCrs because a system can be well known and still unfit: EPSG:4326 counts in
// degrees, and a network measured in metres cannot be laid out in those.
inline std::string crsNotProjected(std::string_view crs) {
    return "the coordinate reference system " + quoted(crs) +
           " is not a projected one in metres or feet (such as a UTM zone, EPSG:32636): the network cannot be "
           "laid out in it";
}
// `what` opens the text and so brings its own article: "the origin" gives "the origin is not a
// finite number".
inline std::string notFinite(std::string_view what) { return std::string(what) + " is not a finite number"; }
inline std::string noTemporaryFolder(std::string_view file) {
    return std::string(file) + ": no temporary folder could be made beside it";
}
// With the reason from noDriver this reads, for example, "a.gpkg could not be written: GDAL has no
// driver GPKG". An empty reason drops the colon as well.
inline std::string notWritten(std::string_view file, std::string_view reason) {
    std::string text = std::string(file) + " could not be written";
    if (!reason.empty()) text += ": " + std::string(reason);
    return text;
}
// Expects a reason, since the colon is written in any case.
inline std::string notReplaced(std::string_view file, std::string_view reason) {
    return std::string(file) + " could not be replaced: " + std::string(reason);
}

// For a module that would not load, where moduleMissing is for one that was not found.
inline std::string moduleNotLoaded(std::string_view module, std::string_view reason) {
    std::string text = "GIS layers need the module " + quoted(module) + ", which could not be loaded";
    if (!reason.empty()) text += ": " + std::string(reason);
    return text;
}
// `places`: the quoted paths where the module was looked for.
inline std::string moduleMissing(std::string_view places) {
    // The file name of the module is spelled out here, so renaming the library means changing this
    // text as well.
    return "GIS layers need the module libterravel_gis_gdal.so, which is not installed (looked for: " +
           std::string(places) + ")";
}

// What stopped the writing of a layer (after "could not be written: ").
inline std::string gdalNote(std::string_view text) { return "GDAL: " + std::string(text); }
inline std::string noDriver(std::string_view driver) { return "GDAL has no driver " + std::string(driver); }
inline std::string layerNotMade(std::string_view layer) { return "the layer " + std::string(layer) + " could not be made"; }
inline std::string fieldNotMade(std::string_view field) { return "the field " + std::string(field) + " could not be made"; }
// `what` is the kind of feature and `node` its number: "polygon" and 12 give "polygon 12 could not
// be written".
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
// Names both items even when just one is missing, because parseGeoreference tests them together.
inline std::string recordIncomplete(std::string_view file) {
    return std::string(file) + ": the georeference needs a crs and an origin line";
}
// readGeoreference gives this for a record that does not open, fails while being read or is longer
// than its limit.
inline std::string recordUnreadable(std::string_view file) { return std::string(file) + " could not be read"; }


// "Save map" as a GIS layer, and its georeference dialog.
inline constexpr std::string_view layerFileType = "GeoPackage GIS layer (*.gpkg)";
// Makes a full sentence of a text written without capital and full stop: "the origin is not a
// finite number" becomes "The origin is not a finite number."
inline std::string sentence(std::string text) {
    // Only the plain letters a to z are raised, whatever the locale; a text that starts with a
    // quote or a digit keeps its first character.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    // The test for an empty text must come first, since back() is undefined on an empty string.
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}
inline std::string fieldNoNumber(std::string_view field, std::string_view text) {
    return "The " + std::string(field) + " " + quoted(text) + " is no number.";
}
// `meaning` must come without a full stop, as originMeaning does, because one is added here.
inline std::string fieldMissing(std::string_view field, std::string_view meaning) {
    return "Give the " + std::string(field) + ": " + std::string(meaning) + ".";
}
inline constexpr std::string_view originMeaning =
    "the coordinate in the reference system where the map origin (0, 0) lies, in its units (metres or feet)";
inline constexpr std::string_view originWithoutCrs =
    "An origin or rotation needs the coordinate reference system of your GIS, such as EPSG:32636 (UTM zone 36N); "
    "or leave all fields empty for a layer in local ground metres.";
inline constexpr std::string_view crsForms =
    "Give it as EPSG: and the code of a projected system (such as EPSG:32636, UTM zone 36N), as WKT or as a PROJ "
    "string.";
inline std::string geoJsonNeedsDialogCrs(std::string_view file) {
    return std::string(file) +
           ": GeoJSON holds longitude and latitude only; give the coordinate reference system and the origin of the "
           "map, or save a GeoPackage (.gpkg) in local ground metres.";
}
inline std::string layerReadsFile(std::string_view file) {
    return std::string(file) + ": the layer would replace a file it is made from; choose another name.";
}
inline std::string noBlockOfMonth(std::string_view output, int month, std::string_view input, int lastMonth) {
    std::string text = std::string(output) + " holds no block of month " + std::to_string(month) + " for the polygons of " +
                       std::string(input);
    // Month 0 counts as a real last month; a negative `lastMonth` leaves the bracket out.
    if (lastMonth >= 0) text += " (its months run up to " + std::to_string(lastMonth) + ")";
    return text + ".";
}
inline std::string internalGroupUnreadable(std::string_view input) {
    return std::string(input) + ": the internal system properties could not be read; the GIS layer was not written.";
}
inline std::string networkNotRead(std::string_view input) {
    return std::string(input) + ": the network could not be read; the GIS layer was not written.";
}
inline std::string layerWritten(std::string_view file, int polygons, int points, std::string_view output, int month) {
    std::string text = "The GIS layer was written to " + std::string(file) + ": " + std::to_string(polygons) +
                       " polygons";
    // Formats with a single layer carry no external nodes, so a count of 0 is not mentioned: 40
    // polygons and 0 points end in ": 40 polygons."
    if (points > 0) text += " and " + std::to_string(points) + " external nodes";
    // Without an output file the layer holds the network alone, and `month` is ignored.
    if (!output.empty()) text += ", with the results of month " + std::to_string(month) + " of " + std::string(output);
    return text + ".";
}
inline std::string georeferenceRemembered(std::string_view record) {
    return "The reference system and origin are remembered for the data set in " + std::string(record) + ".";
}
inline std::string georeferenceNotRemembered(std::string_view record) {
    return "The reference system and origin could not be remembered: " + std::string(record) + " could not be written.";
}
inline std::string layerContents(std::string_view file, std::string_view input, std::string_view output, int month) {
    std::string text = "The layer " + std::string(file) + " holds the polygons of ";
    // An empty `input` stands for a data set that has no file name to show.
    text += input.empty() ? std::string("the data set being edited") : std::string(input);
    if (!output.empty()) text += " with the results of month " + std::to_string(month) + " of " + std::string(output);
    return text + ".";
}
// Speaks of what will happen on saving, whereas georeferenceRemembered reports it as done.
inline std::string recordKept(std::string_view record) {
    return "When the layer is saved, the reference system and origin are kept for the data set in " +
           std::string(record) + ".";
}
// The record takes its path from the input file, so without one there is no place to keep it.
inline constexpr std::string_view recordNotKept =
    "The data set has no input file yet: the reference system and origin are not kept for it.";
inline constexpr std::string_view localGroundMetres =
    "The layer is in local ground metres from the map origin; a GIS shows it apart from your other maps.";

}  // namespace terravel::gis::messages
