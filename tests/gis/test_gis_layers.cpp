// terravel-cli map --gis: the layers of the guided example and its run, read
// back with GDAL: features, reference system, areas on the ground, attributes
// against the output tables, NULL where a value does not apply, the GeoJSON in
// longitude and latitude, and the refusals.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "output/output_reader.h"
#include "layer_file.h"
#include "test_support.h"

namespace terravel {
namespace {

namespace fs = std::filesystem;

// Single quotes keep a path with blanks together as one word of the command.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

using test::Dataset;
using test::openLayerFile;

// Polygon values lie in the order of this list, so node n is found at index n - 1 in the areas and
// in the group tables.
const std::vector<int> internalNodes{1, 2, 3, 4, 5, 6, 7, 8, 9};

// The guided example is run once; every test writes its layers beside it.
class GisLayers : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite and makes a new fixture object
    // for each test, so what the tests share has to be static. An exit code other than 0 is only
    // stored here; SetUp turns it into a failure.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        // The run works on a copy, so its output file lands in the temporary folder and not among
        // the examples.
        fs::copy_file(test::sourcePath("examples/guided_example.inp"), *folder_ / "guided_example.inp");
        std::string out, err;
        runCode_ = test::runCommand(quoted(test::cliPath()) + " run guided_example.inp", folder_->path(), &out, &err);
        runError_ = err;
    }
    // The folder object lives until the last test is done. Files written by one test are therefore
    // still there for the next, and each test needs layer names of its own.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // A failed assertion here keeps the test body from starting, so a failed run shows its own
    // error text and not a string of missing files.
    void SetUp() override { ASSERT_EQ(runCode_, 0) << runError_; }

    // Runs the map command in the shared folder and returns its exit code. The arguments are
    // appended unquoted, so they split into separate words and plain file names in them refer to
    // that folder. Error text is handed over only if the caller asks for it.
    static int map(const std::string& args, std::string* err = nullptr) {
        std::string out, error;
        const int code =
            test::runCommand(quoted(test::cliPath()) + " map guided_example.inp " + args, folder_->path(), &out, &error);
        if (err) *err = error;
        return code;
    }
    // Usable only between SetUpTestSuite and TearDownTestSuite, since folder_ is null outside
    // them.
    static fs::path at(const std::string& name) { return *folder_ / name; }

    // The group table of a category in a month, read by the output retrieval's reader.
    static const GroupReadResult& table(const std::string& key, int month) {
        // operator[] creates an empty result for a new key and month, and the empty values are the
        // sign that the file must still be read. Later calls take the stored result; a read that
        // gave no values is tried again. The returned reference stays valid because a std::map
        // does not move its elements when it grows.
        auto& read = tables_[{key, month}];
        if (read.values.empty()) {
            GroupReadRequest request;
            request.readKey = key;
            request.month = month;
            request.internalNodes = internalNodes;
            read = readOutputGroup(at("guided_example.out"), request);
        }
        return read;
    }

    static test::TempFolder* folder_;
    static int runCode_;
    static std::string runError_;
    static std::map<std::pair<std::string, int>, GroupReadResult> tables_;
};

test::TempFolder* GisLayers::folder_ = nullptr;
// Stays -1 until the run has ended, so SetUp cannot take a run that never happened for a success.
int GisLayers::runCode_ = -1;
std::string GisLayers::runError_;
std::map<std::pair<std::string, int>, GroupReadResult> GisLayers::tables_;

// Quantities checked against the tables, by group key, in the groups' storage order.
const std::pair<const char*, std::vector<const char*>> checkedGroups[] = {
    {"CrA", {"CrA", "CrB", "CrU", "Cr4", "C1*", "C2*", "C3*"}},
    {"Gd", {"Gd", "Ga", "Gb", "Gw"}},
    {"Cxf", {"Cxf", "Cxa", "Cxb", "Cqf"}},
    {"Dw", {"Dw", "Hw", "Hq"}},
};

// Each case writes a layer with the command line program, opens it with GDAL and checks it from
// the outside in: layer, reference system, external points, then each polygon with its area and,
// where months were asked for, its results.
TEST_F(GisLayers, EveryFormatReadsBackWithItsFeaturesCrsAreasAndAttributes) {
    const std::string month24 = " --output guided_example.out --month 24";
    const std::string allMonths = " --output guided_example.out --all-months";
    const std::string utm = " --crs EPSG:32636 --origin 500000,3300000";
    const struct {
        std::string file;
        std::string options;
        int features;
        int externalPoints;  // -1: no external layer
        const char* crsCode;  // nullptr: the local engineering system
        bool withMonths;
    } cases[] = {
        {"g.gpkg", utm + month24, 9, 12, "32636", true},
        {"l.shp", month24, 9, -1, nullptr, true},
        {"n.fgb", "", 9, -1, nullptr, false},
        {"all.gpkg", utm + allMonths, 9 * 25, 12, "32636", true},
        {"all.fgb", allMonths, 9 * 25, -1, nullptr, true},
        // A system in US survey feet: the origin and the coordinates are in feet.
        {"feet.gpkg", " --crs EPSG:2229 --origin 6500000,1800000" + month24, 9, 12, "2229", true},
    };
    // Areas belong to the network and not to a month, so one read serves all the cases.
    const auto engineAreas = readPolygonAreas(at("guided_example.out"), internalNodes);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string err;
        ASSERT_EQ(map("--gis " + c.file + c.options, &err), 0) << err;
        Dataset dataset = openLayerFile(at(c.file));
        ASSERT_TRUE(dataset);
        // A file with a single layer is read by position, whatever the layer is called. With two
        // layers the polygons have to be picked by name.
        OGRLayer* layer = dataset->GetLayerCount() == 1 ? dataset->GetLayer(0) : dataset->GetLayerByName("polygons");
        ASSERT_TRUE(layer);
        // With all months there is one feature per polygon and month: 9 polygons times 25 months
        // make 225.
        EXPECT_EQ(layer->GetFeatureCount(), c.features);

        const OGRSpatialReference* srs = layer->GetSpatialRef();
        ASSERT_TRUE(srs);
        // Stays 1 for the local system, whose unit is checked to be 1 below. For a projected
        // system it comes from the file, about 0.3048006 for US survey feet.
        double metresPerUnit = 1;
        if (c.crsCode) {
            ASSERT_TRUE(srs->GetAuthorityCode(nullptr));
            EXPECT_STREQ(srs->GetAuthorityCode(nullptr), c.crsCode);
            metresPerUnit = srs->GetLinearUnits();
        } else {
            EXPECT_TRUE(srs->IsLocal());
            EXPECT_EQ(srs->GetLinearUnits(), 1.0);
        }

        OGRLayer* external = dataset->GetLayerByName("external");
        if (c.externalPoints < 0) {
            EXPECT_EQ(dataset->GetLayerCount(), 1);
        } else {
            ASSERT_TRUE(external);
            EXPECT_EQ(external->GetFeatureCount(), c.externalPoints);
            // wkbFlatten drops the Z and M parts of the type, so a point with a height would count
            // as a point too.
            EXPECT_EQ(wkbFlatten(external->GetGeomType()), wkbPoint);
        }

        int nulls = 0, compared = 0;
        layer->ResetReading();
        for (auto& feature : *layer) {
            // Features are matched by their node attribute, so their order in the file does not
            // matter. The two bounds keep e within 0 to 8, the valid indices of the nine polygons.
            const int node = feature->GetFieldAsInteger("node");
            ASSERT_GE(node, 1);
            ASSERT_LE(node, 9);
            const std::size_t e = static_cast<std::size_t>(node - 1);
            // The outline covers the area the engine gives the polygon.
            const double area = feature->GetFieldAsDouble("area_m2");
            // The area is an optional value, so it must be known to be present before the next
            // line dereferences it.
            ASSERT_TRUE(engineAreas[e]);
            EXPECT_NEAR(area, *engineAreas[e], 0.001);
            const OGRGeometry* shape = feature->GetGeometryRef();
            ASSERT_TRUE(shape);
            ASSERT_EQ(wkbFlatten(shape->getGeometryType()), wkbPolygon);
            // The outline's area is in squared layer units and needs the factor twice. In feet,
            // 10,763,867 square units times 0.3048006 squared give about 1,000,000 square metres,
            // to be compared with area_m2.
            EXPECT_NEAR(shape->toPolygon()->get_Area() * metresPerUnit * metresPerUnit, area, 1e-6 * area);

            // GetFieldIndex gives -1 for a field the layer lacks. A layer made without an output
            // file has no month and no results, so its check ends with the area.
            const int month = feature->GetFieldIndex("month");
            EXPECT_EQ(month >= 0, c.withMonths);
            if (month < 0) continue;
            for (const auto& [key, symbols] : checkedGroups) {
                // The month comes from the feature itself, so the same loop serves a single month
                // and a layer holding all of them. The table read for the first polygon of a month
                // is reused for the others.
                const GroupReadResult& read = table(key, feature->GetFieldAsInteger(month));
                ASSERT_TRUE(read.ok());
                // q picks both the attribute name and the row of the table. The symbols in
                // checkedGroups must therefore stay in storage order, or an attribute would be
                // compared with another quantity.
                for (std::size_t q = 0; q < symbols.size(); ++q) {
                    const int field = feature->GetFieldIndex(symbols[q]);
                    ASSERT_GE(field, 0) << symbols[q];
                    // The reader gives -1 where a quantity does not apply to the polygon; in the
                    // layer that must be a NULL and not the number -1.
                    const double expected = read.values[q][e];
                    // FlatGeobuf leaves a NULL out of the feature: GDAL reads it as unset.
                    if (expected == -1.0) {
                        EXPECT_FALSE(feature->IsFieldSetAndNotNull(field)) << symbols[q] << " of node " << node;
                        ++nulls;
                    } else {
                        ASSERT_TRUE(feature->IsFieldSetAndNotNull(field)) << symbols[q] << " of node " << node;
                        // The tolerance is relative with a small absolute part, which keeps it
                        // above zero when the expected value is 0. For 4.0 it comes to 5e-12.
                        EXPECT_NEAR(feature->GetFieldAsDouble(field), expected, 1e-12 + 1e-12 * std::abs(expected))
                            << symbols[q] << " of node " << node;
                        ++compared;
                    }
                }
            }
        }
        if (c.withMonths) {
            // Both branches must have been taken at least once; otherwise a layer of nothing but
            // NULLs, or one without any, could pass.
            EXPECT_GT(nulls, 0);
            EXPECT_GT(compared, 0);
        }
    }
}

TEST_F(GisLayers, GeoJsonIsLongitudeLatitudeNearTheOriginWithCounterclockwiseRings) {
    std::string err;
    ASSERT_EQ(map("--gis g.geojson --crs EPSG:32636 --origin 500000,3300000 --output guided_example.out --month 24",
                  &err),
              0)
        << err;
    Dataset dataset = openLayerFile(at("g.geojson"));
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetFeatureCount(), 9);
    ASSERT_TRUE(layer->GetSpatialRef());
    // The command asked for EPSG:32636, yet the file is in EPSG:4326: the coordinates were
    // converted on the way out.
    EXPECT_STREQ(layer->GetSpatialRef()->GetAuthorityCode(nullptr), "4326");

    // The origin: 33 degrees east (the zone's central meridian), about 29.83 north.
    // The network lies 500 to 2125 m east and 750 to 1750 m north of it.
    const double originLat = 29.8296;
    for (auto& feature : *layer) {
        const OGRLinearRing* ring = feature->GetGeometryRef()->toPolygon()->getExteriorRing();
        // The GeoJSON standard, RFC 7946, wants exterior rings counterclockwise.
        EXPECT_FALSE(ring->isClockwise()) << "node " << feature->GetFieldAsInteger("node");
        for (int i = 0; i < ring->getNumPoints(); ++i) {
            // GDAL reads GeoJSON as x = longitude, y = latitude.
            EXPECT_GT(ring->getX(i), 33.004);
            EXPECT_LT(ring->getX(i), 33.023);
            EXPECT_GT(ring->getY(i), originLat + 0.006);
            EXPECT_LT(ring->getY(i), originLat + 0.017);
        }
    }
    // The file holds plain longitude-latitude pairs.
    EXPECT_NE(test::readText(at("g.geojson")).find("[ [ [ 33.0"), std::string::npos);
}

TEST_F(GisLayers, RotationTurnsTheNetworkAboutTheOrigin) {
    std::string err;
    // With origin 0,0 and no rotation this layer holds the network's own x and y, the reference
    // for the turned one.
    ASSERT_EQ(map("--gis base.gpkg --crs EPSG:32636 --origin 0,0", &err), 0) << err;
    ASSERT_EQ(map("--gis turned.gpkg --crs EPSG:32636 --origin 1000,2000 --rotation 90", &err), 0) << err;
    Dataset base = openLayerFile(at("base.gpkg")), turned = openLayerFile(at("turned.gpkg"));
    ASSERT_TRUE(base && turned);
    std::map<int, OGREnvelope> before;
    for (auto& feature : *base->GetLayerByName("polygons"))
        feature->GetGeometryRef()->getEnvelope(&before[feature->GetFieldAsInteger("node")]);
    // All nine nodes must be present here, since at() below throws for a node it does not find.
    ASSERT_EQ(before.size(), 9u);
    for (auto& feature : *turned->GetLayerByName("polygons")) {
        OGREnvelope after;
        feature->GetGeometryRef()->getEnvelope(&after);
        // A quarter turn counterclockwise: (x, y) goes to (X0 - y, Y0 + x).
        const OGREnvelope& b = before.at(feature->GetFieldAsInteger("node"));
        // The turn makes the y range the x range with its sign reversed, so the largest y gives
        // the smallest x. A box from y = 750 to 1750 ends up from x = 1000 - 1750 = -750 to 1000 -
        // 750 = 250. Boxes can be compared directly because a quarter turn keeps their sides along
        // the axes.
        EXPECT_NEAR(after.MinX, 1000 - b.MaxY, 1e-6);
        EXPECT_NEAR(after.MaxX, 1000 - b.MinY, 1e-6);
        EXPECT_NEAR(after.MinY, 2000 + b.MinX, 1e-6);
        EXPECT_NEAR(after.MaxY, 2000 + b.MaxX, 1e-6);
    }
}

TEST_F(GisLayers, RefusalsExitWith4AndWriteNothing) {
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--gis r.geojson", "r.geojson: GeoJSON holds longitude and latitude only"},
        {"--gis r.geojson --output guided_example.out --month 24", "GeoJSON holds longitude and latitude only"},
        {"--gis r.kml", "r.kml: the extension chooses the GIS format"},
        {"--gis r --crs EPSG:32636 --origin 0,0", "r: the extension chooses the GIS format"},
        {"--gis r.gpkg --crs EPSG:999999 --origin 0,0", "the coordinate reference system \"EPSG:999999\" is not known"},
        {"--gis r.gpkg --crs nonsense --origin 0,0", "the coordinate reference system \"nonsense\" is not known"},
        {"--gis r.gpkg --crs EPSG:4326 --origin 33,29", "\"EPSG:4326\" is not a projected one"},
        {"--gis r.gpkg --crs /etc/hostname --origin 0,0", "\"/etc/hostname\" is not known"},
        {"--gis r.gpkg --crs EPSG:32636 --origin 500000", "the origin \"500000\" is no X0,Y0"},
        {"--gis r.gpkg --crs EPSG:32636 --origin 0,0 --rotation east", "the rotation \"east\" is no number"},
        {"--gis r.shp --output guided_example.out --all-months", "r.shp: one feature per polygon and month needs"},
        {"--gis r.gpkg --output guided_example.out --month 25", "holds no block of month 25"},
        {"--gis r.gpkg --output missing.out --month 1", "missing.out: the file does not exist"},
        {"--gis no/r.gpkg", "no/r.gpkg could not be written: its folder does not exist"},
        // Options that do not go together are usage errors.
        {"--gis r.gpkg --crs EPSG:32636", "usage: terravel-cli map"},
        {"--gis r.gpkg --origin 0,0", "usage: terravel-cli map"},
        {"--gis r.gpkg --output guided_example.out", "usage: terravel-cli map"},
        {"--gis r.gpkg --month 3", "usage: terravel-cli map"},
        {"--gis r.gpkg --output guided_example.out --month 3 --all-months", "usage: terravel-cli map"},
        {"--svg r.svg --crs EPSG:32636 --origin 0,0", "usage: terravel-cli map"},
    };
    for (const auto& c : cases) {
        std::string err;
        // Usage errors and refused data share exit code 4, so the message is what tells the cases
        // apart.
        EXPECT_EQ(map(c.args, &err), 4) << c.args << "\n" << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
    }
    // Names beginning with "r." are kept for this test, as the folder also holds the layers of
    // other tests. Looking for the beginning of the name also finds companion files, such as the
    // .dbf of a shapefile.
    for (const auto& entry : fs::directory_iterator(folder_->path()))
        EXPECT_NE(entry.path().filename().string().rfind("r.", 0), 0u) << entry.path();
}

// GDAL, with the libraries it brings, is loaded by a command that needs it
// only: every other command starts a tenth of a second sooner.
TEST_F(GisLayers, OnlyACommandThatNeedsGdalLoadsIt) {
    // LD_DEBUG=libs makes the dynamic loader of glibc report on the error stream which libraries
    // it looks for, including those loaded while the program runs. The exit code is left aside
    // because a refused command is examined too.
    const auto loadsGdal = [](const std::string& args) {
        std::string out, err;
        test::runCommand("LD_DEBUG=libs " + quoted(test::cliPath()) + " " + args, folder_->path(), &out, &err);
        return err.find("libgdal.so") != std::string::npos;
    };
    EXPECT_FALSE(loadsGdal("check guided_example.inp"));
    EXPECT_FALSE(loadsGdal("map guided_example.inp --svg gdal.svg"));
    EXPECT_FALSE(loadsGdal("map guided_example.inp --gis gdal.kml"));  // refused before GDAL is needed
    // This case also proves the method: if the loader reported nothing, the three checks above
    // would pass without meaning anything.
    EXPECT_TRUE(loadsGdal("map guided_example.inp --gis gdal.gpkg"));
    EXPECT_TRUE(fs::exists(at("gdal.gpkg")));
}

// An installed terravel-cli finds the module from its own folder; without it
// the command says which module is missing and writes nothing: a program
// outside the build folder never takes the module the build made.
TEST_F(GisLayers, AnInstalledProgramLoadsTheModuleInstalledBesideIt) {
    // The program is copied into a folder of its own, while the commands still run in the shared
    // folder, where the input file is.
    test::TempFolder installed;
    const fs::path bin = installed / "bin";
    fs::create_directories(bin);
    fs::copy_file(test::cliPath(), bin / "terravel-cli");
    const auto writes = [&](const std::string& layer, std::string* err) {
        std::string out;
        return test::runCommand(quoted(bin / "terravel-cli") + " map guided_example.inp --gis " + layer,
                                folder_->path(), &out, err);
    };
    std::string err;
    // At this point only the program has been copied, so the module cannot be found from its
    // folder.
    EXPECT_EQ(writes("missing.gpkg", &err), 4);
    EXPECT_NE(err.find("GIS layers need the module libterravel_gis_gdal.so, which is not installed"),
              std::string::npos) << err;
    EXPECT_FALSE(fs::exists(at("missing.gpkg")));

    // The module's place is given relative to the program's folder. lexically_normal resolves any
    // ".." in the text of the path, so that parent_path names the real folder to create.
    const fs::path module = (bin / TERRAVEL_GIS_MODULE_FROM_BINDIR).lexically_normal();
    fs::create_directories(module.parent_path());
    fs::copy_file(TERRAVEL_GIS_MODULE, module);
    // Nothing but the module was added since the refused attempt, so its presence is what makes
    // the command succeed.
    EXPECT_EQ(writes("installed.gpkg", &err), 0) << err;
    EXPECT_TRUE(fs::exists(at("installed.gpkg")));
}

TEST_F(GisLayers, ANewShapefileReplacesTheOldOneAndItsStaleIndex) {
    std::string err;
    ASSERT_EQ(map("--gis twice.shp", &err), 0) << err;
    // GDAL takes a .qix file beside a shapefile for its spatial index. One left from the old file
    // would be applied to shapes it was not built from.
    test::writeText(at("twice.qix"), "an index of the old file");
    ASSERT_EQ(map("--gis twice.shp --output guided_example.out --month 3", &err), 0) << err;
    EXPECT_FALSE(fs::exists(at("twice.qix")));
    Dataset dataset = openLayerFile(at("twice.shp"));
    ASSERT_TRUE(dataset);
    // The first layer was written without results and had no month field, so finding one shows
    // that the attributes are those of the second.
    EXPECT_GE(dataset->GetLayer(0)->GetLayerDefn()->GetFieldIndex("month"), 0);
    // Nothing of the folder the layer was written in is left behind.
    for (const auto& entry : fs::directory_iterator(folder_->path()))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace terravel
