// GDAL and the hundred libraries it brings take a tenth of a second to load,
// which every start of terravel-cli would pay, mostly for commands that write
// no GIS layer. So the part of the GIS layers that works through GDAL lives
// in a module of its own, libterravel_gis_gdal.so, which a program loads the
// first time it needs it: beside the program as installed
// (BINDIR/../LIBDIR/terravel/), or, for a program run in the build folder,
// where the build made it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gis/georeference.h"
#include "gis/gis_layers.h"
#include "gis/gis_network.h"
#include "output/output_blocks.h"

namespace terravel::gis {

// What the module offers. The program and the module are built together:
// `build` names the configuration of the build that made the module, and a
// program loads only a module of its own build.
struct GdalLayerFunctions {
    const char* build = nullptr;
    // crsProblem
    std::string (*crsProblem)(std::string_view crs) = nullptr;
    // writeGisLayers, after the refusals of layerRefusal, for the format of the file
    GisWriteResult (*writeLayers)(const GisNetwork& network, const std::vector<OutputMonth>& months,
                                  const std::filesystem::path& file, const std::optional<Georeference>& georeference,
                                  GisFormat format) = nullptr;
};

// The functions of the module, loaded on the first call that finds it (GDAL
// keeps its drivers for the whole process, so the module stays loaded);
// nullptr, with the reason in `problem`, when the module cannot be loaded.
const GdalLayerFunctions* gdalLayerFunctions(std::string& problem);

// The build of the program and its module (a token of the configuration).
const char* gisModuleBuild();

}  // namespace terravel::gis
