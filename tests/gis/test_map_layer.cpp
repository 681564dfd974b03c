// "Save map" as a GIS layer without a window: the georeference dialog's fields
// read and checked, the layer of the data set being edited (its edit buffer
// untouched) and of a month of its output, the georeference remembered, and
// the refusals that name the file.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "gis/gis_messages.h"
#include "gis/map_layer.h"
#include "model/input_file.h"
#include "model/work_files.h"
#include "output/output_blocks.h"
#include "layer_file.h"
#include "test_support.h"

namespace terravel {
namespace {

namespace fs = std::filesystem;
using gis::GeoreferenceFields;

// The fields stand in the order crs, X0, Y0, rotation. Blanks around the crs are dropped and a
// decimal comma is accepted, so "3300000,25" reads as 3300000.25. A rotation that is blank or 0
// counts as not given, whereas 30 on its own calls for a reference system.
TEST(GeoreferenceFields, AreReadAndCheckedWithAMessageNamingTheField) {
    const struct {
        GeoreferenceFields fields;
        bool georeferenced;
        const char* problemPart;  // nullptr: accepted
        double X0 = 0, Y0 = 0, rotation = 0;
    } cases[] = {
        {{"EPSG:32636", "500000", "3300000", "0"}, true, nullptr, 500000, 3300000, 0},
        {{" EPSG:32636 ", "500000.5", "3300000,25", ""}, true, nullptr, 500000.5, 3300000.25, 0},
        {{"EPSG:32636", "500000", "3300000", "-12.5"}, true, nullptr, 500000, 3300000, -12.5},
        // Nothing at all: local ground metres.
        {{"", "", "", "0"}, false, nullptr},
        {{"", "", "", ""}, false, nullptr},
        {{"", "500000", "3300000", "0"}, false, "needs the coordinate reference system"},
        {{"", "", "", "30"}, false, "needs the coordinate reference system"},
        {{"EPSG:32636", "", "3300000", "0"}, false, "Give the origin X0"},
        {{"EPSG:32636", "500000", " ", "0"}, false, "Give the origin Y0"},
        {{"EPSG:32636", "5e5x", "3300000", "0"}, false, "The origin X0 \"5e5x\" is no number."},
        {{"EPSG:32636", "500000", "3300000", "north"}, false, "The rotation \"north\" is no number."},
        {{"EPSG:99999999", "500000", "3300000", "0"}, false, "\"EPSG:99999999\" is not known"},
        {{"EPSG:4326", "30", "30", "0"}, false, "is not a projected one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.crs + "|" + c.fields.X0 + "|" + c.fields.Y0 + "|" + c.fields.rotation);
        const gis::FieldsRead read = gis::readGeoreferenceFields(c.fields);
        // Checked apart from ok(), because fields left blank are accepted and still give no
        // georeference.
        EXPECT_EQ(read.georeference.has_value(), c.georeferenced);
        if (!c.problemPart) {
            EXPECT_TRUE(read.ok()) << read.problem;
        } else {
            EXPECT_NE(read.problem.find(c.problemPart), std::string::npos) << read.problem;
            // The problem is a sentence of its own and starts with a capital. The cast is needed
            // because isupper is undefined for negative char values.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(read.problem[0]))) << read.problem;
        }
        if (read.georeference) {
            EXPECT_EQ(read.georeference->crs, "EPSG:32636");
            EXPECT_EQ(read.georeference->X0, c.X0);
            EXPECT_EQ(read.georeference->Y0, c.Y0);
            EXPECT_EQ(read.georeference->rotation, c.rotation);
        }
    }
    // The fields a remembered georeference fills read back as that georeference.
    const gis::Georeference turned{"EPSG:2229", 6500000.25, 1800000, 17.5};
    // Filling the fields and reading them again must lose nothing, neither the fraction of X0 nor
    // the rotation.
    EXPECT_EQ(gis::readGeoreferenceFields(gis::georeferenceFields(turned)).georeference, turned);
    EXPECT_EQ(gis::georeferenceFields(std::nullopt), (GeoreferenceFields{"", "", "", "0"}));
}

using test::Dataset;
using test::openLayerFile;

// Runs the example once for the suite in a folder of its own, which the tests share along with the
// georeference record saved there. The run's exit code is kept and checked before each test.
class MapLayerSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder;
        fs::copy_file(test::sourcePath("examples/guided_example.inp"), *folder_ / "guided_example.inp");
        std::string out;
        runCode_ = test::runCommand("'" + test::cliPath().string() + "' run guided_example.inp", folder_->path(), &out,
                                    &runError_);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(runCode_, 0) << runError_; }
    static fs::path at(const std::string& name) { return *folder_ / name; }

    static test::TempFolder* folder_;
    static int runCode_;
    static std::string runError_;
    const gis::Georeference utm{"EPSG:32636", 500000, 3300000, 0};
};
test::TempFolder* MapLayerSave::folder_ = nullptr;
int MapLayerSave::runCode_ = -1;
std::string MapLayerSave::runError_;

TEST_F(MapLayerSave, TheDataSetBeingEditedKeepsItsEditBufferAndRemembersTheGeoreference) {
    // The data set opened for editing, with unsaved values in the polygonal edit buffer.
    test::TempFolder work;
    // The data and the interface are declared ahead of the WorkFiles built on them, so they are
    // destroyed after it.
    TDataMod data;
    TextRunInterface ui;
    WorkFiles workFiles(work.path(), data, ui);
    // The order matters: the input file is read into the work files, these are prepared for
    // editing, and then the network is read from them.
    ASSERT_TRUE(readInputFile(at("guided_example.inp"), workFiles).ok);
    ASSERT_TRUE(prepareForEditing(workFiles));
    ASSERT_TRUE(workFiles.readNetwork(NetworkRead::AsStored));
    // The georeference is remembered beside this file, and the last save of this test takes the
    // network from it.
    data.files.CurrentInputFile = at("guided_example.inp");
    // 123.0 for all nine polygons stands for unsaved edits. It must still be in the buffer after
    // the save and must not turn up in the layer.
    data.polyBuffer.Slot[0].assign(9, 123.0);
    const auto bufferBefore = data.polyBuffer.Slot;

    const gis::MapLayerSource source = gis::dataSetLayer(data, work.path());
    const fs::path file = at("network.gpkg");
    // Gives back the chosen path if the layer may be written there; refusals give an empty result
    // and a message.
    ASSERT_EQ(gis::mapLayerFileToWrite(file, source, ui), file);
    // Expects that no georeference has been saved in the shared folder yet, so this test has to
    // run before the other one, which saves with utm as well.
    EXPECT_EQ(gis::rememberedFields(source, ui), (GeoreferenceFields{"", "", "", "0"}));
    ASSERT_TRUE(gis::saveMapLayer(source, file, utm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_EQ(data.polyBuffer.Slot, bufferBefore);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("The GIS layer was written to " + file.string() + ": 9 polygons and 12 external"),
              std::string::npos)
        << ui.messages.back();
    EXPECT_NE(ui.messages.back().find("guided_example.georef"), std::string::npos);

    Dataset dataset = openLayerFile(file);
    ASSERT_TRUE(dataset);
    OGRLayer* polygons = dataset->GetLayerByName("polygons");
    ASSERT_TRUE(polygons);
    EXPECT_EQ(polygons->GetFeatureCount(), 9);
    EXPECT_LT(polygons->GetLayerDefn()->GetFieldIndex("CrA"), 0);  // the network alone
    // GetNextFeature hands the feature over to the caller, hence the unique_ptr. It is declared
    // after the dataset and so is released before the dataset closes.
    std::unique_ptr<OGRFeature> first(polygons->GetNextFeature());
    ASSERT_TRUE(first);
    // A value of 123 here would mean that the layer was made from the edit buffer.
    EXPECT_NE(first->GetFieldAsDouble("SL"), 123.0);
    ASSERT_TRUE(dataset->GetLayerByName("external"));
    EXPECT_EQ(dataset->GetLayerByName("external")->GetFeatureCount(), 12);

    // Remembered beside the input file: the next dialog is filled with it.
    EXPECT_EQ(gis::rememberedFields(source, ui), (GeoreferenceFields{"EPSG:32636", "500000", "3300000", "0"}));
    // Without work files (after a stepwise series) the saved input file gives the network.
    test::TempFolder empty;
    // The empty folder holds no work files, so this save succeeds only by falling back on the
    // input file named in data.
    ASSERT_TRUE(gis::saveMapLayer(gis::dataSetLayer(data, empty.path()), at("saved.gpkg"), utm, ui));
}

TEST_F(MapLayerSave, AColourMapMonthBecomesAttributesAndRefusalsNameTheFile) {
    TextRunInterface ui;
    const fs::path output = at("guided_example.out");
    const gis::MapLayerSource source = gis::outputLayer(output, 24);
    // The input file is derived from the output's name: guided_example.out leads to
    // guided_example.inp in the same folder.
    EXPECT_EQ(source.inputFile, at("guided_example.inp"));
    const fs::path file = at("month24.gpkg");
    EXPECT_EQ(gis::layerDescription(source, file),
              "The layer month24.gpkg holds the polygons of guided_example.inp with the results of month 24 of "
              "guided_example.out.\nWhen the layer is saved, the reference system and origin are kept for the data "
              "set in " + at("guided_example.georef").string() + ".");
    ASSERT_TRUE(gis::saveMapLayer(source, file, utm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_NE(ui.messages.back().find("with the results of month 24 of " + output.string()), std::string::npos);

    BlockReadRequest request;
    request.internalNodes = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    request.month = 24;
    const BlockReadResult blocks = readOutputBlocks(output, request);
    // Confirms that the output really holds month 24 exactly once, so the layer was made from an
    // existing block.
    ASSERT_EQ(blocks.months.size(), 1u);
    Dataset dataset = openLayerFile(file);
    ASSERT_TRUE(dataset);
    OGRLayer* polygons = dataset->GetLayerByName("polygons");
    ASSERT_TRUE(polygons);
    EXPECT_STREQ(polygons->GetSpatialRef()->GetAuthorityCode(nullptr), "32636");
    int features = 0;
    for (auto& feature : *polygons) {
        ++features;
        EXPECT_EQ(feature->GetFieldAsInteger("month"), 24);
        // GDAL reads an unset field as 0, so a missing CrU would fail here as well.
        EXPECT_GE(feature->GetFieldAsDouble("CrU"), 4.0);  // every polygon has unirrigated land
    }
    // Counting in the loop shows that the checks above ran for all nine polygons and were not
    // passed by an empty layer.
    EXPECT_EQ(features, 9);

    // Without a reference system: local ground metres, nothing remembered.
    const std::string recordBefore = test::readText(gis::georeferenceFileOf(source.inputFile));
    ASSERT_TRUE(gis::saveMapLayer(source, at("local.gpkg"), std::nullopt, ui));
    EXPECT_NE(ui.messages.back().find(gis::messages::localGroundMetres), std::string::npos);
    EXPECT_EQ(test::readText(gis::georeferenceFileOf(source.inputFile)), recordBefore);

    // A month the output lacks, a file the layer is made from, an unreadable record.
    EXPECT_FALSE(gis::saveMapLayer(gis::outputLayer(output, 30), at("month30.gpkg"), utm, ui));
    EXPECT_NE(ui.messages.back().find(output.string() + " holds no block of month 30"), std::string::npos);
    EXPECT_FALSE(fs::exists(at("month30.gpkg")));
    // GeoJSON holds longitude and latitude, which cannot be worked out from local metres without a
    // reference system.
    EXPECT_FALSE(gis::saveMapLayer(source, at("local.geojson"), std::nullopt, ui));
    EXPECT_EQ(ui.messages.back(), gis::messages::geoJsonNeedsDialogCrs(at("local.geojson").string()));
    EXPECT_FALSE(fs::exists(at("local.geojson")));
    // The output is one of the files this layer is made from, so writing the layer there would
    // destroy its own source.
    EXPECT_FALSE(gis::mapLayerFileToWrite(output, source, ui));
    EXPECT_NE(ui.messages.back().find(output.string() + ": the layer would replace a file"), std::string::npos);
    // An empty path means that no file was chosen; it gives no file to write and only the plain
    // notice.
    EXPECT_FALSE(gis::mapLayerFileToWrite(fs::path(), source, ui));
    EXPECT_EQ(ui.messages.back(), "The network map was not saved");
    // The unreadable record gets a folder of its own, so the good one in the shared folder stays
    // as it is.
    test::TempFolder other;
    fs::copy_file(at("guided_example.inp"), other / "odd.inp");
    { std::ofstream(other / "odd.georef") << "crs=EPSG:32636\norigin=500000\n"; }
    EXPECT_EQ(gis::rememberedFields(gis::outputLayer(other / "odd.out", 24), ui), gis::georeferenceFields(std::nullopt));
    EXPECT_NE(ui.messages.back().find((other / "odd.georef").string() + ", line 2"), std::string::npos)
        << ui.messages.back();
}

}  // namespace
}  // namespace terravel
