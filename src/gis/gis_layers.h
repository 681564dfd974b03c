// The network as layers of a GIS, written through GDAL/OGR (in a module
// loaded on first use, gdal_module.h): the outlines of the internal polygons
// on the ground, with their properties and, when output is given, every
// quantity of the month's output block; the external nodes as points where
// the format holds a second layer.
//
// On the ground: map cm x Scale / 100 gives metres from the map origin; the
// georeference turns them about the origin and shifts the origin to (X0, Y0)
// of its reference system. Without a georeference the layer is in local
// ground metres with an engineering reference system (GeoJSON, whose standard
// knows longitude and latitude only, is then refused); GeoJSON is always
// written in WGS 84 longitude and latitude with counterclockwise outer rings.
//
// The file is written in a new folder beside it and moved into place only
// when it is whole: a failure leaves the previous file as it was.
#pragma once

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gis/georeference.h"
#include "gis/gis_network.h"
#include "output/output_blocks.h"

namespace terravel::gis {

// Chosen by the extension of the file (of any case).
enum class GisFormat { GeoPackage, Shapefile, GeoJson, FlatGeobuf };
// The extension of a file name in lower case, with its dot.
inline std::string lowerCaseExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}
std::optional<GisFormat> gisFormatOf(const std::filesystem::path& file);

// Formats that hold several layers (the external nodes get a layer of their own).
inline bool holdsSeveralLayers(GisFormat format) { return format == GisFormat::GeoPackage; }
// Formats fit for one feature per polygon and month, many thousands of them.
inline bool holdsManyMonths(GisFormat format) {
    return format == GisFormat::GeoPackage || format == GisFormat::FlatGeobuf;
}

// The layer names.
inline constexpr std::string_view polygonLayerName = "polygons";
inline constexpr std::string_view externalLayerName = "external";
// The name of the local engineering reference system of a layer without georeference.
inline constexpr std::string_view localCrsName = "Terravel local ground metres";

// Why no layer can be written and no reference system read (the module that
// works through GDAL cannot be loaded); empty when they can.
std::string gisModuleProblem();

// Why the reference system cannot carry the network (unknown to GDAL, or not
// projected); empty when it can. The definition is taken as text only: GDAL
// opens no file and no network address for it.
std::string crsProblem(std::string_view crs);

// What refuses a layer before anything is read or written: an unknown
// extension, GeoJSON without georeference, many months in a format of one,
// a reference system that cannot carry the network, an origin or rotation
// that is no number. Empty when the layer may be written.
std::string layerRefusal(const std::filesystem::path& file, const std::optional<Georeference>& georeference,
                         bool manyMonths);

struct GisWriteResult {
    std::string error;               // empty when the file was written
    std::vector<std::string> notes;  // what GDAL warned of
    int polygonFeatures = 0;
    int pointFeatures = 0;
    bool ok() const { return error.empty(); }
};

// Writes the layers. `months` holds the output of the months to write (one
// feature per polygon and month, the month's block values as attributes, in
// the order of network.internalNodes); empty for the network alone.
GisWriteResult writeGisLayers(const GisNetwork& network, const std::vector<OutputMonth>& months,
                              const std::filesystem::path& file, const std::optional<Georeference>& georeference);

}  // namespace terravel::gis
