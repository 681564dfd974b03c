// The GIS layers written through GDAL/OGR: the module libterravel_gis_gdal,
// which the programs load when they first need it (gdal_module.h).
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_feature.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <system_error>

#include "gis/gdal_module.h"
#include "gis/gis_layers.h"
#include "gis/gis_messages.h"

namespace terravel::gis {

namespace {

namespace fs = std::filesystem;

// GDAL keeps its drivers in one table for the whole process; they are
// registered once, on first use.
void registerGdalDrivers() {
    // The initialiser of a function-local static runs once even when several threads arrive
    // together, so crsProblemWithGdal and writeLayersWithGdal can both call this first without a
    // lock.
    static const bool registered = [] {
        GDALAllRegister();
        return true;
    }();
    (void)registered;
}

// Collects what GDAL reports on this thread while the object lives, instead of
// letting GDAL print it. GDAL's handler stack belongs to the calling thread.
class GdalMessages {
public:
    // The address of this object goes to GDAL as the handler's user data, which is why it cannot
    // be copied. The destructor pops whatever handler is on top, so these objects must be nested:
    // the one made last goes first, on the same thread. While an inner one lives, as in readCrs,
    // the outer one counts nothing.
    GdalMessages() { CPLPushErrorHandlerEx(&GdalMessages::collect, this); }
    ~GdalMessages() { CPLPopErrorHandler(); }
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;

    const std::string& lastFailure() const { return lastFailure_; }
    int failures() const { return failures_; }
    std::vector<std::string>& warnings() { return warnings_; }

private:
    // GDAL calls this as a plain function, so the object comes back through the user data. A later
    // failure replaces the text of an earlier one while the count goes on. Warnings after the
    // twentieth are dropped, as are debug messages.
    static void CPL_STDCALL collect(CPLErr level, CPLErrorNum, const char* message) {
        auto* self = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
        if (!self) return;
        const std::string text = message ? message : "";
        if (level == CE_Failure || level == CE_Fatal) {
            ++self->failures_;
            self->lastFailure_ = text;
        } else if (level == CE_Warning && self->warnings_.size() < 20) {
            self->warnings_.push_back(messages::gdalNote(text));
        }
    }

    std::string lastFailure_;
    int failures_ = 0;
    std::vector<std::string> warnings_;
};

// Closing is part of writing, since a driver may flush its last data here. The handle must
// therefore be gone before the failures are counted and the files are moved.
struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using DatasetHandle = std::unique_ptr<GDALDataset, DatasetCloser>;

// These are the short names under which GDAL registers its drivers. A GDAL built without one of
// them returns a null driver, which writeLayersWithGdal reports.
const char* driverName(GisFormat format) {
    switch (format) {
        case GisFormat::GeoPackage: return "GPKG";
        case GisFormat::Shapefile: return "ESRI Shapefile";
        case GisFormat::GeoJson: return "GeoJSON";
        case GisFormat::FlatGeobuf: return "FlatGeobuf";
    }
    return "";
}

// The reference system of the layer and the length of its unit in metres.
struct LayerCrs {
    // The unit length stays 1 for a local system. For a projected one readCrs replaces it, for
    // example with 0.3048 for a system in international feet.
    OGRSpatialReference srs;
    double metresPerUnit = 1;
};

// Reads a CRS definition as text only: no file and no network address is
// opened for it.
std::string readCrs(std::string_view crs, LayerCrs& layer) {
    // This collector is separate from the caller's, so a refused definition is explained by its
    // own message and does not add to the caller's failure count.
    GdalMessages gdal;
    const std::string definition(crs);
    if (definition.empty() ||
        layer.srs.SetFromUserInput(definition.c_str(), OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get()) !=
            OGRERR_NONE)
        return messages::unknownCrs(crs, gdal.lastFailure());
    // Map distances are turned into ground lengths, which needs a plane system with a linear unit.
    // A system in degrees has no fixed length per unit.
    if (!layer.srs.IsProjected()) return messages::crsNotProjected(crs);
    layer.metresPerUnit = layer.srs.GetLinearUnits();
    // The value becomes a divisor in GroundPlacement. Writing the test as "not above 0" also
    // refuses NaN, for which a plain "at most 0" would be false.
    if (!(layer.metresPerUnit > 0) || !std::isfinite(layer.metresPerUnit)) return messages::crsNotProjected(crs);
    // Easting first, northing second, whatever order the authority gives the axes.
    layer.srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // An empty text means success, here and in the other functions that return a problem as a
    // string.
    return {};
}

// Used when there is no georeference: a plane system in metres that is tied to no place on earth.
// GroundPlacement then neither turns nor shifts the map.
void localCrs(LayerCrs& layer) {
    layer.srs.SetLocalCS(std::string(localCrsName).c_str());
    layer.srs.SetLinearUnits(SRS_UL_METER, 1.0);
    layer.metresPerUnit = 1;
}

// From map cm to the layer's coordinates.
class GroundPlacement {
public:
    // Scale / 100 gives the metres on the ground for one map cm, and the division turns these into
    // layer units. With Scale 5000 one cm is 50 m, which is 50 units in metres or about 164.04
    // units of 0.3048 m.
    GroundPlacement(long long Scale, const std::optional<Georeference>& georeference, double metresPerUnit)
        : unitsPerMapCm_(static_cast<double>(Scale) / 100.0 / metresPerUnit) {
        if (!georeference) return;
        // The rotation is given in degrees, and a positive angle turns the map counterclockwise
        // about its origin.
        const double angle = georeference->rotation * std::numbers::pi / 180.0;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
        X0_ = georeference->X0;
        Y0_ = georeference->Y0;
    }
    // Scaling comes first, then the turn, then the shift, so X0 and Y0 are in layer units and mark
    // where the map origin lands. With 50 units per cm and a rotation of 90, the map point (2, 0)
    // goes to (X0, Y0 + 100).
    OGRRawPoint place(maps::MapPoint p) const {
        const double x = p.x * unitsPerMapCm_, y = p.y * unitsPerMapCm_;
        return {X0_ + x * cos_ - y * sin_, Y0_ + x * sin_ + y * cos_};
    }

private:
    double unitsPerMapCm_;
    double cos_ = 1, sin_ = 0, X0_ = 0, Y0_ = 0;
};

// A new folder beside the target, removed with what is left in it.
class FolderBeside {
public:
    // The folder lies in the target's own folder so that the files can later be renamed into
    // place, which does not work across file systems. A bare file name has an empty parent and
    // means the current folder.
    explicit FolderBeside(const fs::path& target) {
        const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        std::random_device random;
        std::error_code error;
        // A short name, so that a target name of up to 255 bytes can be written.
        const std::string stem = target.filename().string().substr(0, 40);
        // create_directory returns false for a name that already exists, so another program's
        // folder is not taken over and a new random number is tried. After 100 failed attempts
        // path_ stays empty and ok() is false.
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = parent / ("." + stem + ".part-" + std::to_string(random()));
            if (fs::create_directory(candidate, error) && !error) path_ = candidate;
        }
        // Private until its files are moved into place, as every scratch folder.
        if (!path_.empty()) fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    // This also runs on the early returns of writeLayersWithGdal, so an unfinished draft
    // disappears with its folder. The error is swallowed because a destructor must not throw.
    ~FolderBeside() {
        if (path_.empty()) return;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    FolderBeside(const FolderBeside&) = delete;
    FolderBeside& operator=(const FolderBeside&) = delete;
    bool ok() const { return !path_.empty(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The files of a shapefile beside the .shp that a new one may leave stale:
// its reference system and code page, and the spatial indexes of other programs.
constexpr std::array<std::string_view, 5> shapefileSidecars = {".prj", ".cpg", ".qix", ".sbn", ".sbx"};

// Moves every file written in `from` to the target's folder. A shapefile's
// stale sidecar files are removed.
std::string moveIntoPlace(const fs::path& from, const fs::path& target, GisFormat format) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    std::vector<fs::path> written;
    // The names are gathered before anything is moved, because renaming files out of a folder
    // while iterating over it could upset the iteration.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) written.push_back(entry.path());
    if (error) return messages::notReplaced(target.string(), error.message());
    // The main file last, so that a reader that finds it finds the others too.
    std::stable_partition(written.begin(), written.end(),
                          [&](const fs::path& p) { return p.filename() != target.filename(); });
    // A sidecar that the draft also holds is simply replaced by the rename below. One that it
    // lacks would describe the old shapes: an old .qix index, for instance, would send readers to
    // the wrong records. Removing a file that is not there is no error.
    if (format == GisFormat::Shapefile) {
        for (std::string_view extension : shapefileSidecars) {
            fs::path stale = target;
            stale.replace_extension(extension);
            const bool rewritten = std::any_of(written.begin(), written.end(), [&](const fs::path& p) {
                return lowerCaseExtension(p) == extension;
            });
            if (!rewritten) fs::remove(stale, error);
        }
    }
    // A rename replaces a file of the same name in one step, so a reader sees either the old or
    // the new one. The first failure ends the loop, and files already moved stay where they are.
    for (const fs::path& file : written) {
        fs::rename(file, folder / file.filename(), error);
        if (error) return messages::notReplaced((folder / file.filename()).string(), error.message());
    }
    return {};
}

// The attribute fields of the polygon layer, in order.
struct FieldPlan {
    // OGR numbers fields from 0 in the order they are created, so these values must agree with the
    // order in addPolygonFields. Without output the last two stay -1 and must not be used.
    int node = 0, area = 1, SL = 2, Kd = 3, Ksc = 4;
    int month = -1;       // with output only
    int firstOutput = -1;  // the block quantities follow month
};

std::string addField(OGRLayer& layer, const char* name, OGRFieldType type) {
    OGRFieldDefn field(name, type);
    if (layer.CreateField(&field) != OGRERR_NONE) return messages::fieldNotMade(name);
    return {};
}

// Once a field fails no further one is made, and the first problem is the one returned.
std::string addPolygonFields(OGRLayer& layer, bool withOutput, FieldPlan& plan) {
    std::string problem;
    for (auto [name, type] : {std::pair{"node", OFTInteger}, std::pair{"area_m2", OFTReal}, std::pair{"SL", OFTReal},
                              std::pair{"Kd", OFTInteger}, std::pair{"Ksc", OFTInteger}})
        if (problem.empty()) problem = addField(layer, name, type);
    if (!withOutput || !problem.empty()) return problem;
    // The five fixed fields take 0 to 4, so month is 5 and quantity q is field 6 + q. A new fixed
    // field must move both numbers and be added to FieldPlan.
    plan.month = 5;
    plan.firstOutput = 6;
    problem = addField(layer, "month", OFTInteger);
    for (std::string_view symbol : blockQuantitySymbols()) {
        if (!problem.empty()) break;
        problem = addField(layer, std::string(symbol).c_str(), symbol == "Kr" ? OFTInteger : OFTReal);
    }
    return problem;
}

// addRing stores a copy of the ring, so the local one may go out of scope.
OGRPolygon groundPolygon(const GisPolygon& polygon, const GroundPlacement& placement) {
    OGRLinearRing ring;
    for (const maps::MapPoint& corner : polygon.outline) {
        const OGRRawPoint at = placement.place(corner);
        ring.addPoint(at.x, at.y);
    }
    ring.closeRings();
    // The map goes round a polygon clockwise; simple features run outer rings
    // counterclockwise (the shapefile writer turns them back as its format wants).
    if (ring.isClockwise()) ring.reverseWindingOrder();
    OGRPolygon shape;
    shape.addRing(&ring);
    return shape;
}

// The writer keeps references, so the network, months, placement and message collector must
// outlive it. Both write methods return an empty text on success and add to the counts in the
// result as features are accepted.
class LayerWriter {
public:
    LayerWriter(const GisNetwork& network, const std::vector<OutputMonth>& months, const GroundPlacement& placement,
                GdalMessages& gdal)
        : network_(network), months_(months), placement_(placement), gdal_(gdal) {}

    std::string writePolygons(GDALDataset& dataset, GisFormat format, OGRSpatialReference& srs,
                              GisWriteResult& result) {
        char** options = nullptr;
        // With this option GDAL writes longitude and latitude on WGS 84 and does the
        // transformation itself, so the coordinates given to the layer are still in srs.
        if (format == GisFormat::GeoJson) options = CSLSetNameValue(options, "RFC7946", "YES");
        OGRLayer* layer =
            dataset.CreateLayer(std::string(polygonLayerName).c_str(), &srs, wkbPolygon, options);
        // The option list belongs to this method and is freed before the layer is tested, so a
        // failure does not leak it. A null list is accepted.
        CSLDestroy(options);
        if (!layer) return failure(messages::layerNotMade(polygonLayerName));
        FieldPlan plan;
        if (std::string problem = addPolygonFields(*layer, !months_.empty(), plan); !problem.empty())
            return failure(problem);

        // The outlines do not change from month to month, so each is built once. With 40 polygons
        // and 24 months that is 40 shapes for 960 features.
        std::vector<OGRPolygon> shapes;
        shapes.reserve(network_.polygons.size());
        for (const GisPolygon& polygon : network_.polygons) shapes.push_back(groundPolygon(polygon, placement_));

        OGRFeature feature(layer->GetLayerDefn());
        // Without output the loop still runs once, so that the polygons are written with their
        // fixed fields alone.
        const std::size_t monthCount = std::max<std::size_t>(months_.size(), 1);
        for (std::size_t m = 0; m < monthCount; ++m) {
            for (std::size_t i = 0; i < network_.polygons.size(); ++i) {
                const GisPolygon& polygon = network_.polygons[i];
                // CreateFeature stores the id it gave in the feature. As one feature object is
                // used throughout, the id is cleared, or the next call would ask for the same id
                // again.
                feature.SetFID(OGRNullFID);
                feature.SetField(plan.node, polygon.node);
                feature.SetField(plan.area, polygon.area_m2);
                feature.SetField(plan.SL, polygon.SL);
                feature.SetField(plan.Kd, polygon.Kd);
                feature.SetField(plan.Ksc, polygon.Ksc);
                // The test also protects the index: without output there is no months_[0], and the
                // plan holds no month field.
                if (!months_.empty()) setOutputFields(feature, plan, months_[m], polygon.position);
                feature.SetGeometry(&shapes[i]);
                if (layer->CreateFeature(&feature) != OGRERR_NONE)
                    return failure(messages::featureNotWritten("polygon", polygon.node));
                ++result.polygonFeatures;
            }
        }
        return {};
    }

    // External nodes have no monthly output, so there is one point for each node however many
    // months are written. The single field has index 0.
    std::string writeExternalNodes(GDALDataset& dataset, OGRSpatialReference& srs, GisWriteResult& result) {
        OGRLayer* layer = dataset.CreateLayer(std::string(externalLayerName).c_str(), &srs, wkbPoint, nullptr);
        if (!layer) return failure(messages::layerNotMade(externalLayerName));
        if (std::string problem = addField(*layer, "node", OFTInteger); !problem.empty()) return failure(problem);
        OGRFeature feature(layer->GetLayerDefn());
        for (const GisNode& node : network_.external) {
            feature.SetFID(OGRNullFID);
            feature.SetField(0, node.node);
            const OGRRawPoint at = placement_.place(node.at);
            OGRPoint point(at.x, at.y);
            feature.SetGeometry(&point);
            if (layer->CreateFeature(&feature) != OGRERR_NONE)
                return failure(messages::featureNotWritten("external node", node.node));
            ++result.pointFeatures;
        }
        return {};
    }

private:
    static void setOutputFields(OGRFeature& feature, const FieldPlan& plan, const OutputMonth& month,
                                std::size_t position) {
        feature.SetField(plan.month, month.month);
        // Output is looked up by the polygon's own position, not by its place in the loop. A
        // position beyond the month's list counts as absent.
        const bool present = position < month.present.size() && month.present[position];
        const auto& symbols = blockQuantitySymbols();
        for (std::size_t q = 0; q < blockQuantityCount; ++q) {
            const int field = plan.firstOutput + static_cast<int>(q);
            // NaN stands for a missing value, so one test below turns both an absent polygon and a
            // single absent quantity into null fields instead of zeros.
            const double value = present ? month.values[position][q] : std::nan("");
            if (std::isnan(value)) feature.SetFieldNull(field);
            else if (symbols[q] == "Kr") feature.SetField(field, static_cast<int>(std::lround(value)));
            else feature.SetField(field, value);
        }
    }

    std::string failure(const std::string& what) const {
        return gdal_.lastFailure().empty() ? what : what + " (" + gdal_.lastFailure() + ")";
    }

    const GisNetwork& network_;
    const std::vector<OutputMonth>& months_;
    const GroundPlacement& placement_;
    GdalMessages& gdal_;
};

std::string crsProblemWithGdal(std::string_view crs) {
    registerGdalDrivers();
    LayerCrs layer;
    return readCrs(crs, layer);
}

// The caller has refused what layerRefusal refuses.
GisWriteResult writeLayersWithGdal(const GisNetwork& network, const std::vector<OutputMonth>& months,
                                   const std::filesystem::path& file, const std::optional<Georeference>& georeference,
                                   GisFormat format) {
    GisWriteResult result;
    registerGdalDrivers();
    // Made before the dataset and alive after it is closed, so that failures during closing are
    // counted too.
    GdalMessages gdal;

    LayerCrs crs;
    if (georeference) result.error = readCrs(georeference->crs, crs);
    else localCrs(crs);
    if (!result.ok()) return result;
    const GroundPlacement placement(network.Scale, georeference, crs.metresPerUnit);

    std::error_code error;
    if (!file.parent_path().empty() && !fs::is_directory(file.parent_path(), error)) {
        result.error = messages::notWritten(file.string(), "its folder does not exist");
        return result;
    }
    // Declared outside the dataset's block, so on an early return the dataset is closed before its
    // folder is removed. Until moveIntoPlace runs, the target itself is not touched.
    FolderBeside folder(file);
    if (!folder.ok()) {
        result.error = messages::noTemporaryFolder(file.string());
        return result;
    }
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName(format));
    if (!driver) {
        result.error = messages::notWritten(file.string(), messages::noDriver(driverName(format)));
        return result;
    }
    // The draft bears the target's file name because moveIntoPlace keeps the names and recognises
    // the main file by this one.
    const fs::path draft = folder.path() / file.filename();
    {
        // No size, no bands and an unknown pixel type is how GDAL is asked for a dataset that
        // holds vector layers.
        DatasetHandle dataset(driver->Create(draft.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!dataset) {
            result.error = messages::notWritten(file.string(), gdal.lastFailure());
            return result;
        }
        // A GeoPackage takes its thousands of features in one transaction.
        const bool transaction = dataset->TestCapability(ODsCTransactions) &&
                                 dataset->StartTransaction() == OGRERR_NONE;
        LayerWriter writer(network, months, placement, gdal);
        // Each later step runs only while there is no problem, so a failed layer is not committed.
        std::string problem = writer.writePolygons(*dataset, format, crs.srs, result);
        if (problem.empty() && holdsSeveralLayers(format))
            problem = writer.writeExternalNodes(*dataset, crs.srs, result);
        if (problem.empty() && transaction && dataset->CommitTransaction() != OGRERR_NONE)
            problem = gdal.lastFailure();
        if (!problem.empty()) {
            result.error = messages::notWritten(file.string(), problem);
            return result;
        }
    }
    // Some drivers write the last of the file when it is closed.
    if (gdal.failures() > 0) {
        // The count covers the whole life of the collector, so a failure that GDAL reported while
        // its call still returned success also keeps the draft from being moved.
        result.error = messages::notWritten(file.string(), gdal.lastFailure());
        return result;
    }
    result.error = moveIntoPlace(folder.path(), file, format);
    result.notes = std::move(gdal.warnings());
    return result;
}

}  // namespace

}  // namespace terravel::gis

// The one name the module shows to the program that loads it.
extern "C" __attribute__((visibility("default"))) const terravel::gis::GdalLayerFunctions* terravel_gis_gdal_functions() {
    // The table is static, so the pointer stays valid after the call. The loader compares the
    // build token with its own before it uses the two functions, since a module from another build
    // might lay out the shared types differently.
    static const terravel::gis::GdalLayerFunctions functions{TERRAVEL_GIS_MODULE_BUILD_TOKEN,
                                                             &terravel::gis::crsProblemWithGdal,
                                                             &terravel::gis::writeLayersWithGdal};
    return &functions;
}
