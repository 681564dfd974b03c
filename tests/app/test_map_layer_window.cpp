// "Save map" of the map window as a GeoPackage, offscreen: the colour map of
// month 24 of the guided example written with the georeference typed in the
// dialog (a wrong reference system first, which keeps the dialog open), read
// back with GDAL; the next save finds the dialog filled with what the data set
// remembers.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/georeference_dialog.h"
#include "app/main_form.h"
#include "app/network_form.h"
#include "app_test_support.h"
#include "gis/georeference.h"
#include "main_form_tester.h"
#include "maps/maps_messages.h"
#include "scripted_run_interface.h"
#include "test_support.h"

namespace terravel::app {
namespace {

namespace fs = std::filesystem;
using editing::MainTab;
namespace test = terravel::test;

// Runs `fill` on the georeference dialog once it is open.
void whenDialogOpens(std::function<void(TGeoreferenceDialog&)> fill) {
    QTimer::singleShot(0, [fill] {
        auto* dialog = qobject_cast<TGeoreferenceDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the georeference dialog is not open";
            return;
        }
        fill(*dialog);
    });
}

void type(TGeoreferenceDialog& dialog, const char* field, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(field);
    ASSERT_TRUE(edit) << field;
    edit->setText(text);
}

QString text(TGeoreferenceDialog& dialog, const char* field) { return dialog.findChild<QLineEdit*>(field)->text(); }

TEST(MapLayerWindow, AColourMapIsSavedAsAGeoPackageWithTheGeoreferenceRemembered) {
    gui_test::application();
    test::TempFolder start, data;
    fs::copy_file(test::sourcePath("examples/guided_example.inp"), data / "guided_example.inp");
    std::string err;
    ASSERT_EQ(test::runCommand("'" + test::cliPath().string() + "' run guided_example.inp", data.path(), nullptr, &err),
              0)
        << err;
    auto scripted = std::make_unique<ScriptedRunInterface>();
    ScriptedRunInterface& ui = *scripted;
    TMainForm form(start.path(), std::move(scripted));
    MainFormTester tester(form);

    // The colour map of the soil salinities of month 24.
    tester.clickTab(MainTab::Output);
    ui.scriptFile(data / "guided_example.out");
    tester.openOutput()->click();
    tester.selectData()->click();
    tester.checkCategory(OutputCategory::SoilSalinities);
    tester.categoryGo()->click();
    tester.perMonthType()->setChecked(true);
    tester.typeGo()->click();
    tester.monthField()->setText("24");
    tester.monthGo()->click();
    tester.seeGraph()->click();
    tester.seeMap()->click();
    tester.columnGo()->click();
    tester.classReady()->click();
    TNetworkForm& map = form.networkForm();
    ASSERT_TRUE(map.isVisible());
    ASSERT_TRUE(map.colourMapMode());

    // "Save map" as g.gpkg: an unknown system is refused in the open dialog, then the layer is written.
    const fs::path file = data / "g.gpkg";
    ui.scriptFile(file);
    whenDialogOpens([&ui](TGeoreferenceDialog& dialog) {
        EXPECT_EQ(text(dialog, "Crs_Edit"), "");
        type(dialog, "Crs_Edit", "EPSG:99999999");
        type(dialog, "X0_Edit", "500000");
        type(dialog, "Y0_Edit", "3300000");
        dialog.findChild<QPushButton*>("Save_Button")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(ui.messages.back().find("\"EPSG:99999999\" is not known"), std::string::npos) << ui.messages.back();
        EXPECT_EQ(ui.dialogOwners.back(), &dialog);
        type(dialog, "Crs_Edit", "EPSG:32636");
        dialog.findChild<QPushButton*>("Save_Button")->click();
    });
    MainFormTester::saveMap(map)->click();
    EXPECT_TRUE(ui.fileFilters.back().endsWith(";;GeoPackage GIS layer (*.gpkg)"));
    ASSERT_TRUE(fs::exists(file)) << ui.messages.back();
    EXPECT_NE(ui.messages.back().find("The GIS layer was written to " + file.string()), std::string::npos);
    EXPECT_EQ(ui.dialogOwners.back(), &map);
    EXPECT_EQ(test::readText(data / "guided_example.georef"), "crs=EPSG:32636\norigin=500000,3300000\nrotation=0\n");

    GDALAllRegister();
    {
        std::unique_ptr<GDALDataset, void (*)(GDALDataset*)> layers(
            GDALDataset::Open(file.string().c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY),
            [](GDALDataset* d) { GDALClose(d); });
        ASSERT_TRUE(layers);
        OGRLayer* polygons = layers->GetLayerByName("polygons");
        ASSERT_TRUE(polygons);
        EXPECT_EQ(polygons->GetFeatureCount(), 9);
        EXPECT_STREQ(polygons->GetSpatialRef()->GetAuthorityCode(nullptr), "32636");
        std::unique_ptr<OGRFeature> first(polygons->GetNextFeature());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetFieldAsInteger("node"), 1);
        EXPECT_EQ(first->GetFieldAsInteger("month"), 24);
        EXPECT_NEAR(first->GetFieldAsDouble("CrA"), 3.72, 0.005);  // the table of month 24
        EXPECT_EQ(layers->GetLayerByName("external")->GetFeatureCount(), 12);
    }

    // Saved again: the existing file is asked about, the dialog shows what
    // the data set remembers, and "Cancel" saves nothing.
    const auto written = fs::last_write_time(file);
    ui.scriptFile(file);
    whenDialogOpens([](TGeoreferenceDialog& dialog) {
        EXPECT_EQ(text(dialog, "Crs_Edit"), "EPSG:32636");
        EXPECT_EQ(text(dialog, "X0_Edit"), "500000");
        EXPECT_EQ(text(dialog, "Y0_Edit"), "3300000");
        EXPECT_EQ(text(dialog, "Rotation_Edit"), "0");
        dialog.reject();
    });
    MainFormTester::saveMap(map)->click();
    EXPECT_EQ(ui.questions.back(), maps::messages::mapFileExists);
    EXPECT_EQ(ui.messages.back(), maps::messages::mapNotSaved);
    EXPECT_EQ(fs::last_write_time(file), written);
}

}  // namespace
}  // namespace terravel::app
