/*
 * Chooses the format from the file extension, refuses what cannot be written and hands the rest to
 * the GDAL module through its table of functions. Problems travel as text, and an empty text means
 * there is none.
 */
#include "gis/gis_layers.h"

#include <cmath>

#include "gis/gdal_module.h"
#include "gis/gis_messages.h"

namespace terravel::gis {

std::optional<GisFormat> gisFormatOf(const std::filesystem::path& file) {
    const std::string extension = lowerCaseExtension(file);
    if (extension == ".gpkg") return GisFormat::GeoPackage;
    if (extension == ".shp") return GisFormat::Shapefile;
    if (extension == ".geojson") return GisFormat::GeoJson;
    if (extension == ".fgb") return GisFormat::FlatGeobuf;
    return std::nullopt;
}

std::string gisModuleProblem() {
    std::string problem;
    gdalLayerFunctions(problem);
    return problem;
}

std::string crsProblem(std::string_view crs) {
    std::string problem;
    const GdalLayerFunctions* gdal = gdalLayerFunctions(problem);
    return gdal ? gdal->crsProblem(crs) : problem;
}

std::string layerRefusal(const std::filesystem::path& file, const std::optional<Georeference>& georeference,
                         bool manyMonths) {
    const auto format = gisFormatOf(file);
    if (!format) return messages::unknownExtension(file.string());
    if (*format == GisFormat::GeoJson && !georeference) return messages::geoJsonNeedsCrs(file.string());
    if (manyMonths && !holdsManyMonths(*format)) return messages::allMonthsNeedsLayerFormat(file.string());
    if (!georeference) return {};
    if (!std::isfinite(georeference->X0) || !std::isfinite(georeference->Y0))
        return messages::notFinite("the origin");
    if (!std::isfinite(georeference->rotation)) return messages::notFinite("the rotation");
    // This check comes last because it is the one that needs the module: a wrong extension is
    // refused without loading GDAL.
    return crsProblem(georeference->crs);
}

GisWriteResult writeGisLayers(const GisNetwork& network, const std::vector<OutputMonth>& months,
                              const std::filesystem::path& file, const std::optional<Georeference>& georeference) {
    GisWriteResult result;
    // A single month fits every format, so only two or more count as many.
    result.error = layerRefusal(file, georeference, months.size() > 1);
    if (!result.ok()) return result;
    const GdalLayerFunctions* gdal = gdalLayerFunctions(result.error);
    if (!gdal) return result;
    // The format can be dereferenced here because layerRefusal has already turned away a file
    // whose extension gives none.
    return gdal->writeLayers(network, months, file, georeference, *gisFormatOf(file));
}

}  // namespace terravel::gis
