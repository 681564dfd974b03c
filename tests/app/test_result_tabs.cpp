// The output and graphics tabs offscreen, every file dialog and question
// answered by script: the retrieval dialogue step by step and back with
// "Cancel", a large output file read while the window paints, graphs with
// and without a polygon selection, colour maps with automatic and preferred
// limits, and pictures saved as BMP, PNG and SVG and opened again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <set>

#include "app/network_form.h"
#include "app_test_support.h"
#include "main_form_tester.h"
#include "maps/map_classes.h"
#include "maps/maps_messages.h"
#include "output/output_messages.h"
#include "scripted_run_interface.h"
#include "test_support.h"

namespace terravel::app {
namespace {

namespace fs = std::filesystem;
using editing::MainTab;
using terravel::test::TempFolder;
namespace test = terravel::test;
namespace messages = maps::messages;

// Shown as far as its own window goes (the tests keep the main window hidden).
bool shown(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

QColor qColour(maps::Rgb c) { return QColor(c.r, c.g, c.b); }

// Whether a pixel of this colour lies within two pixels of p.
bool colourNear(const QImage& image, maps::PixelPoint p, const QColor& colour) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.valid(p.x + dx, p.y + dy) && image.pixelColor(p.x + dx, p.y + dy) == colour) return true;
    return false;
}

// An example run once for all tests, in a folder of its own: its output file.
fs::path runExample(const TempFolder& folder, const std::string& name) {
    fs::copy_file(test::sourcePath("examples/" + name + ".inp"), folder / (name + ".inp"));
    std::string err;
    if (test::runCommand(test::cliPath().string() + " run " + name + ".inp", folder.path(), nullptr, &err) != 0)
        ADD_FAILURE() << "the example " << name << " did not run: " << err;
    return folder / (name + ".out");
}

// 190 internal polygons, 99 months.
const fs::path& largeOutput() {
    static TempFolder folder;
    static const fs::path output = runExample(folder, "grid_190");
    return output;
}

// 9 internal polygons, 24 months.
const fs::path& guidedOutput() {
    static TempFolder folder;
    static const fs::path output = runExample(folder, "guided_example");
    return output;
}

class ResultTabsTest : public ::testing::Test {
protected:
    ResultTabsTest() {
        gui_test::application();
        auto scripted = std::make_unique<ScriptedRunInterface>();
        ui = scripted.get();
        form = std::make_unique<TMainForm>(start.path(), std::move(scripted));
        tester = std::make_unique<MainFormTester>(*form);
        for (const char* name : {"small.inp", "small.out", "small.frq", "small.gwt"})
            fs::copy_file(test::fixture(std::string("output/") + name), data / name);
    }

    void openOutput(const fs::path& file) {
        tester->clickTab(MainTab::Output);
        ui->scriptFile(file);
        tester->openOutput()->click();
    }
    // Category, type and month or polygon, each with its "Go".
    void retrieve(OutputCategory category, TableType type, const QString& monthOrPolygon) {
        tester->selectData()->click();
        tester->checkCategory(category);
        tester->categoryGo()->click();
        (type == TableType::PerMonth ? tester->perMonthType() : tester->perPolygonType())->setChecked(true);
        tester->typeGo()->click();
        if (type == TableType::PerMonth) {
            tester->monthField()->setText(monthOrPolygon);
            tester->monthGo()->click();
        } else {
            tester->polygonField()->setText(monthOrPolygon);
            tester->polygonGo()->click();
        }
    }
    void typeSerial(int row, const QString& text) {
        QAbstractItemModel* model = tester->selectionGrid()->model();
        model->setData(model->index(row, 1), text);
    }
    void typeLimit(int row, int column, const QString& text) {
        QAbstractItemModel* model = tester->limitsGrid()->model();
        model->setData(model->index(row, column), text);
    }
    QImage shownGraph() const { return tester->graphImage()->picture(); }

    TempFolder start, data;
    ScriptedRunInterface* ui = nullptr;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<MainFormTester> tester;
};

TEST_F(ResultTabsTest, BeforeAnyOutputOnlyTheOpenButtonsAndTheSaltPicture) {
    tester->clickTab(MainTab::Output);
    EXPECT_TRUE(shown(tester->outputSaltPicture()));
    EXPECT_FALSE(shown(tester->outputText()));
    EXPECT_TRUE(shown(tester->openOutput()));
    EXPECT_TRUE(shown(tester->openGroup()));
    EXPECT_FALSE(shown(tester->selectData()));
    EXPECT_FALSE(shown(tester->seeGraph()));
    EXPECT_FALSE(shown(tester->saveGroup()));
    EXPECT_FALSE(shown(tester->categoriesPanel()));
    EXPECT_EQ(tester->openOutput()->toolTip(), "Open an output file");
    EXPECT_EQ(tester->openGroup()->toolTip(), "Open file with group data");

    tester->clickTab(MainTab::Graphics);
    EXPECT_TRUE(shown(tester->graphicsSaltPicture()));
    EXPECT_FALSE(shown(tester->graphImage()));
    EXPECT_FALSE(shown(tester->seeMap()));
    EXPECT_FALSE(shown(tester->graphicsGoToInput()));
    EXPECT_FALSE(shown(tester->saveGraph()));
    EXPECT_TRUE(shown(tester->openGraph()));
}

TEST_F(ResultTabsTest, TheRetrievalDialogueStepByStepAndBackWithCancel) {
    // No choice in the dialog: the message, and nothing opened.
    tester->clickTab(MainTab::Output);
    ui->scriptFile(fs::path());
    tester->openOutput()->click();
    EXPECT_EQ(ui->messages.back(), output_messages::noOutputFileSelected);
    EXPECT_EQ(ui->fileFilters.back(), "Output files (*.out)");

    openOutput(data / "small.out");
    EXPECT_TRUE(shown(tester->outputText()));
    EXPECT_FALSE(shown(tester->outputSaltPicture()));
    EXPECT_EQ(tester->outputText()->lineCount(), static_cast<int>(test::readLines(data / "small.out").size()));
    EXPECT_TRUE(tester->selectData()->isEnabled());
    EXPECT_TRUE(tester->outputGoToInput()->isEnabled());  // opened output counts as output loaded
    EXPECT_FALSE(shown(tester->waitingText()));

    tester->selectData()->click();
    EXPECT_FALSE(shown(tester->outputText()));
    EXPECT_TRUE(shown(tester->categoriesPanel()));
    EXPECT_TRUE(shown(tester->outputShowMap()));
    EXPECT_TRUE(shown(tester->mappingHelp()));
    EXPECT_FALSE(tester->selectData()->isEnabled());
    // One button per category, in the tab's order, the first chosen.
    const auto radios = tester->categoryRadios();
    ASSERT_EQ(radios.size(), 17u);
    EXPECT_EQ(radios.front()->text(), "Polygonal characteristics");
    EXPECT_TRUE(radios.front()->isChecked());
    EXPECT_EQ(radios[15]->text(), "Groundwater flows in m3/season");
    // No water and salt balance lies beside this output file.
    EXPECT_EQ(radios.back()->text(), "Water and salt balance");
    EXPECT_FALSE(shown(radios.back()));

    tester->checkCategory(OutputCategory::SoilSalinities);
    tester->categoryGo()->click();
    EXPECT_FALSE(shown(tester->categoryGo()));
    EXPECT_TRUE(shown(tester->typePanel()));
    EXPECT_TRUE(shown(tester->outputCancel()));
    EXPECT_TRUE(tester->perPolygonType()->isChecked());

    tester->perMonthType()->setChecked(true);
    tester->typeGo()->click();
    EXPECT_TRUE(shown(tester->monthPanel()));
    EXPECT_FALSE(shown(tester->polygonPanel()));
    EXPECT_EQ(tester->monthRange()->text(), "       0 - 2");

    // A refused month leaves the table as it was; a month that is no number
    // starts afresh from " 0".
    tester->monthField()->setText("3");
    tester->monthGo()->click();
    EXPECT_EQ(ui->messages.back(), output_messages::yearOutOfRange);
    EXPECT_FALSE(shown(tester->seeGraph()));
    tester->monthField()->setText("2a");
    tester->monthGo()->click();
    EXPECT_EQ(ui->messages.back(), output_messages::yearNotInteger);
    EXPECT_EQ(tester->monthField()->text(), " 0");

    tester->monthField()->setText("2");
    tester->monthGo()->click();
    EXPECT_TRUE(shown(tester->outputText()));
    EXPECT_EQ(tester->outputText()->line(1), "MONTH2");
    EXPECT_TRUE(shown(tester->seeGraph()));
    EXPECT_TRUE(tester->seeGraph()->isEnabled());
    EXPECT_TRUE(shown(tester->saveGroup()));
    EXPECT_TRUE(shown(tester->groupHint()));
    EXPECT_FALSE(shown(tester->outputShowMap()));

    // "Cancel" steps back a panel at a time, then leaves for the general input tab.
    tester->outputCancel()->click();
    EXPECT_FALSE(shown(tester->monthPanel()));
    EXPECT_TRUE(shown(tester->typeGo()));
    tester->outputCancel()->click();
    EXPECT_FALSE(shown(tester->typePanel()));
    EXPECT_TRUE(shown(tester->categoryGo()));
    tester->outputCancel()->click();
    EXPECT_EQ(tester->currentTab(), MainTab::General);

    // The per-polygon type: the polygon panel, and "See map" disabled on the graphics tab.
    tester->clickTab(MainTab::Output);
    retrieve(OutputCategory::WaterTableDepth, TableType::PerPolygon, "x");
    EXPECT_EQ(ui->messages.back(), output_messages::polygonNotInteger);
    EXPECT_EQ(tester->polygonRange()->text(), "1- 3");
    EXPECT_EQ(tester->polygonField()->text(), " 1");
    tester->polygonField()->setText("12");
    tester->polygonGo()->click();
    EXPECT_EQ(tester->outputText()->line(1), "POLYGON_Nr_12");
    tester->seeGraph()->click();
    EXPECT_EQ(tester->currentTab(), MainTab::Graphics);
    EXPECT_TRUE(shown(tester->seeMap()));
    EXPECT_FALSE(tester->seeMap()->isEnabled());
    EXPECT_TRUE(shown(tester->graphImage()));
    EXPECT_FALSE(shown(tester->useSelection()));

    // "Go to input" leaves the output behind: both tabs show their pictures again.
    tester->graphicsGoToInput()->click();
    EXPECT_EQ(tester->currentTab(), MainTab::General);
    tester->clickTab(MainTab::Output);
    EXPECT_FALSE(shown(tester->outputText()));
    EXPECT_TRUE(shown(tester->outputSaltPicture()));
    tester->clickTab(MainTab::Graphics);
    EXPECT_TRUE(shown(tester->graphicsSaltPicture()));

    // The output opened again starts its tables afresh; the graphics tab draws
    // the new table, not the one it drew before.
    openOutput(data / "small.out");
    retrieve(OutputCategory::WaterTableDepth, TableType::PerMonth, "2");
    tester->monthField()->setText("1");
    tester->monthGo()->click();
    EXPECT_EQ(tester->outputText()->line(1), "MONTH1");
    tester->clickTab(MainTab::Graphics);
    const auto& drawn = tester->graphics().state().group();
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->type, TableType::PerMonth);
    EXPECT_EQ(drawn->month, 1);
}

// The large output file is read with the waiting texts on the tab while the
// window keeps painting; then every line is there to scroll through.
TEST_F(ResultTabsTest, ALargeOutputFileLoadsWhileTheWindowPaints) {
    const fs::path output = largeOutput();
    std::set<QString> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const QString& line : tester->waitingText()->toPlainText().split('\n')) seen.insert(line);
    });
    watch.start(0);
    openOutput(output);
    watch.stop();
    EXPECT_TRUE(seen.count(" Retrieving output data"));
    EXPECT_TRUE(seen.count(" Very big file ..."));
    EXPECT_TRUE(seen.count(" Still running ..."));
    EXPECT_FALSE(shown(tester->waitingText()));
    EXPECT_EQ(tester->outputText()->lineCount(), static_cast<int>(test::readLines(output).size()));
    EXPECT_EQ(tester->outputText()->line(1), QString::fromStdString(test::readLines(output)[1]));
}

// The lines of the output text are copied whole, for other programs.
TEST_F(ResultTabsTest, TheOutputTextIsCopiedLineByLine) {
    openOutput(data / "small.out");
    TLinesView* text = tester->outputText();
    EXPECT_FALSE(text->hasSelection());
    text->selectAll();
    text->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text->toPlainText() + "\n");
    EXPECT_EQ(text->selectionFirst(), 0);
    EXPECT_EQ(text->selectionLast(), text->lineCount() - 1);
}

TEST_F(ResultTabsTest, AGraphOfALargeNetworkIsDrawnForASelection) {
    openOutput(largeOutput());
    retrieve(OutputCategory::SoilSalinities, TableType::PerMonth, "50");
    tester->seeGraph()->click();
    EXPECT_EQ(ui->messages.back(), output_messages::selectionNeeded);
    TSelectionForm& selection = tester->selectionForm();
    ASSERT_TRUE(selection.isVisible());
    EXPECT_EQ(selection.windowTitle(), "Select polygons");
    EXPECT_EQ(tester->selectionGrid()->model()->rowCount(), 190);

    // The example window beside it, and back.
    tester->selectionExample()->click();
    EXPECT_TRUE(tester->selectExampleForm().isVisible());
    EXPECT_EQ(tester->selectionExample()->text(), "Close example");
    tester->selectionExample()->click();
    EXPECT_FALSE(tester->selectExampleForm().isVisible());
    EXPECT_EQ(tester->selectionExample()->text(), "See example");

    // A refusal keeps the window open; too few polygons lead back to the output tab.
    typeSerial(0, "1");
    typeSerial(1, "x");
    tester->selectionReady()->click();
    EXPECT_EQ(ui->messages.back(), messages::notValidInteger(2));
    EXPECT_EQ(ui->dialogOwners.back(), &selection);
    EXPECT_TRUE(selection.isVisible());
    typeSerial(1, "2");
    tester->selectionReady()->click();
    EXPECT_EQ(ui->messages.back(), messages::tooFewSelected);
    EXPECT_FALSE(selection.isVisible());
    EXPECT_EQ(tester->currentTab(), MainTab::Output);

    // Closing the window without "Ready": the selection is interrupted.
    tester->seeGraph()->click();
    ASSERT_TRUE(selection.isVisible());
    selection.close();
    EXPECT_EQ(ui->messages.back(), messages::selectionInterrupted);
    EXPECT_EQ(tester->currentTab(), MainTab::Output);

    // Nodes 100, 5 and 60 in this order.
    tester->seeGraph()->click();
    typeSerial(99, "1");
    typeSerial(4, "2");
    typeSerial(59, "3");
    tester->selectionReady()->click();
    EXPECT_FALSE(selection.isVisible());
    ASSERT_EQ(tester->currentTab(), MainTab::Graphics);
    EXPECT_TRUE(shown(tester->useSelection()));
    EXPECT_TRUE(shown(tester->selectionHint()));  // more than 100 polygons
    EXPECT_EQ(tester->graphics().state().drawnGroup()->rowNumbers, (std::vector<int>{100, 5, 60}));
    const maps::GraphDrawing& drawing = tester->graphics().state().drawing();
    ASSERT_TRUE(drawing.drawn);
    const QImage graph = shownGraph();
    EXPECT_EQ(graph.size(), QSize(maps::graphPictureWidth, maps::graphPictureHeight));
    for (const maps::GraphSeries& series : drawing.series) {
        ASSERT_EQ(series.points.size(), 3u);
        for (const maps::PixelPoint& point : series.points)
            EXPECT_TRUE(colourNear(graph, point, qColour(series.colour))) << series.label;
    }

    // "Use a selection" opens the window again over all 190 polygons.
    tester->useSelection()->click();
    EXPECT_TRUE(selection.isVisible());
    EXPECT_EQ(tester->selectionGrid()->model()->index(99, 1).data().toString(), "");
}

// The balance that a run wrote beside its output: the network's run totals
// as polygon 0, a month's terms; shown and saved, no graph.
TEST_F(ResultTabsTest, TheWaterAndSaltBalanceOfARun) {
    openOutput(guidedOutput());
    tester->selectData()->click();
    QRadioButton* balance = tester->categoryRadios().back();
    ASSERT_TRUE(shown(balance));
    balance->setChecked(true);
    tester->categoryGo()->click();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    tester->perPolygonType()->setChecked(true);
    tester->typeGo()->click();
    EXPECT_EQ(tester->polygonRange()->text(), "0 (network), 1- 9");
    EXPECT_EQ(tester->polygonField()->text(), " 0");
    tester->polygonGo()->click();
    ASSERT_TRUE(shown(tester->outputText()));
    EXPECT_EQ(tester->outputText()->line(1).left(28), "  RUN TOTALS: months 1 to 24");
    EXPECT_FALSE(shown(tester->seeGraph()));
    EXPECT_TRUE(shown(tester->saveGroup()));
    EXPECT_TRUE(tester->saveGroup()->isEnabled());

    tester->outputCancel()->click();
    tester->perMonthType()->setChecked(true);
    tester->typeGo()->click();
    EXPECT_EQ(tester->monthRange()->text(), "       1 - 24");
    tester->monthField()->setText("24");
    tester->monthGo()->click();
    EXPECT_EQ(tester->outputText()->line(1).left(16), "  MONTH:    24  ");

    ui->scriptFile(data / "balance.prn");
    tester->saveGroup()->click();
    EXPECT_EQ(test::readLines(data / "balance.prn").size(), static_cast<size_t>(tester->outputText()->lineCount()));
}

TEST_F(ResultTabsTest, AColourMapWithAutomaticAndPreferredLimits) {
    openOutput(guidedOutput());
    retrieve(OutputCategory::SoilSalinities, TableType::PerMonth, "12");
    tester->seeGraph()->click();
    ASSERT_EQ(tester->currentTab(), MainTab::Graphics);  // 9 polygons: no selection
    ASSERT_TRUE(tester->seeMap()->isEnabled());

    // The column choice, then the class window with the automatic limits.
    tester->seeMap()->click();
    TColumnForm& columns = tester->columnForm();
    ASSERT_TRUE(columns.isVisible());
    EXPECT_EQ(columns.windowTitle(), "Select column");
    const auto buttons = tester->columnPanel()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_EQ(buttons[2]->text(), "CrU");
    buttons[2]->setChecked(true);
    tester->columnGo()->click();
    EXPECT_FALSE(columns.isVisible());
    TClassForm& classes = tester->classForm();
    ASSERT_TRUE(classes.isVisible());
    QAbstractItemModel* grid = tester->limitsGrid()->model();
    const auto& automatic = tester->graphics().state().colourMaps().classWindow().automatic();
    ASSERT_EQ(automatic.size(), 6u);
    EXPECT_EQ(grid->index(0, 1).data().toString().toStdString(),
              tester->graphics().state().colourMaps().classWindow().automaticCell(0));
    EXPECT_TRUE(tester->limitsGrid()->isColumnHidden(2));
    EXPECT_FALSE(shown(tester->colourPanel()));

    // Preferred limits: 3 of them, refused while they do not increase.
    emit tester->limitMode()->activated(1);
    EXPECT_TRUE(shown(tester->colourPanel()));
    EXPECT_FALSE(tester->limitsGrid()->isColumnHidden(3));
    EXPECT_EQ(grid->index(0, 1).data().toString(), "   n.a.");
    // The range of the values stays in sight to choose limits by.
    const QLabel* range = classes.findChild<QLabel*>("Range_Label");
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->text().startsWith("The mapped values range from "));
    emit tester->limitCount()->activated(tester->limitCount()->findData(3));
    EXPECT_FALSE(tester->limitsGrid()->isRowHidden(2));
    EXPECT_TRUE(tester->limitsGrid()->isRowHidden(3));
    typeLimit(0, 2, "5");
    typeLimit(1, 2, "4");
    typeLimit(2, 2, "6");
    for (int row = 0; row < 3; ++row) typeLimit(row, 3, QString::number(row + 5));
    tester->classReady()->click();
    EXPECT_NE(ui->messages.back().find("must increase"), std::string::npos);
    EXPECT_EQ(ui->dialogOwners.back(), &classes);
    EXPECT_TRUE(classes.isVisible());
    EXPECT_FALSE(form->networkForm().isVisible());

    typeLimit(0, 2, "4");
    typeLimit(1, 2, "5");
    typeLimit(2, 2, "6");
    tester->classReady()->click();
    EXPECT_FALSE(classes.isVisible());
    TNetworkForm& map = form->networkForm();
    ASSERT_TRUE(map.isVisible());
    EXPECT_TRUE(map.colourMapMode());
    // The legend's first box has the colour of code 5.
    const QImage& picture = map.picture();
    EXPECT_EQ(picture.pixelColor(95, 470), qColour(*maps::paletteColour(5)));

    // "Save map" writes the map in the three formats, BMP offered first.
    for (const char* name : {"map.bmp", "map.png", "map.svg"}) {
        ui->scriptFile(data / name);
        MainFormTester::saveMap(map)->click();
        ASSERT_TRUE(fs::exists(data / name)) << name;
        EXPECT_EQ(ui->messages.back(), messages::mapSavedIn((data / name).string()));
    }
    EXPECT_TRUE(ui->fileFilters.back().startsWith("Bitmap pictures (*.bmp);;PNG pictures (*.png)"));
    for (const char* name : {"map.bmp", "map.png"}) {
        const QImage saved(QString::fromStdString((data / name).string()));
        ASSERT_EQ(saved.size(), QSize(maps::pictureWidth, maps::mapPictureHeight)) << name;
        EXPECT_EQ(saved.pixelColor(95, 470), qColour(*maps::paletteColour(5))) << name;
    }
    const std::string svg = test::readText(data / "map.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"689\" height=\"530\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#FF0000\""), std::string::npos);  // code 5
}

TEST_F(ResultTabsTest, GraphsAreSavedInThreeFormatsAndOpenedAgain) {
    openOutput(data / "small.out");
    retrieve(OutputCategory::SoilSalinities, TableType::PerPolygon, "11");
    tester->seeGraph()->click();
    ASSERT_EQ(tester->currentTab(), MainTab::Graphics);
    const maps::GraphDrawing drawing = tester->graphics().state().drawing();
    ASSERT_TRUE(drawing.drawn);
    ASSERT_FALSE(drawing.series.empty());
    const maps::GraphSeries& first = drawing.series.front();
    EXPECT_TRUE(colourNear(shownGraph(), first.points[1], qColour(first.colour)));

    for (const char* name : {"graph.bmp", "graph.png", "graph.svg"}) {
        ui->scriptFile(data / name);
        tester->saveGraph()->click();
        ASSERT_TRUE(fs::exists(data / name)) << name;
        EXPECT_EQ(ui->messages.back(), messages::graphSavedIn((data / name).string()));
    }
    for (const char* name : {"graph.bmp", "graph.png"}) {
        const QImage saved(QString::fromStdString((data / name).string()));
        ASSERT_EQ(saved.size(), QSize(maps::graphPictureWidth, maps::graphPictureHeight)) << name;
        EXPECT_TRUE(colourNear(saved, first.points[1], qColour(first.colour))) << name;
        EXPECT_EQ(saved.pixelColor(maps::graphPictureWidth - 2, 2), QColor(Qt::white)) << name;
    }
    EXPECT_NE(test::readText(data / "graph.svg").find("<polyline class=\"series\""), std::string::npos);

    // Saving over a file asks first; no leaves it alone.
    test::writeText(data / "graph.png", "old");
    ui->scriptFile(data / "graph.png");
    ui->scriptAnswers({false});
    tester->saveGraph()->click();
    EXPECT_EQ(ui->questions.back(), messages::graphFileExists);
    EXPECT_EQ(test::readText(data / "graph.png"), "old");

    // "Open graph" shows a saved picture, the SVG drawn as a picture too.
    for (const char* name : {"graph.bmp", "graph.svg"}) {
        ui->scriptFile(data / name);
        tester->openGraph()->click();
        ASSERT_EQ(shownGraph().size(), QSize(maps::graphPictureWidth, maps::graphPictureHeight)) << name;
        EXPECT_TRUE(colourNear(shownGraph(), first.points[1], qColour(first.colour))) << name;
        EXPECT_FALSE(tester->saveGraph()->isEnabled()) << name;  // no graph drawn to save
    }
    ui->scriptFile(data / "none.png");
    tester->openGraph()->click();
    EXPECT_EQ(ui->messages.back(), messages::imageFileDoesNotExist);
}

TEST_F(ResultTabsTest, AGroupFileSavedAndOpenedAgainIsReadyForAGraph) {
    openOutput(data / "small.out");
    retrieve(OutputCategory::SoilSalinities, TableType::PerMonth, "1");
    ui->scriptFile(data / "cra.prn");
    tester->saveGroup()->click();
    EXPECT_EQ(ui->messages.back(), output_messages::groupFileSaved((data / "cra.prn").string()));
    EXPECT_EQ(ui->fileFilters.back(), "Text files (*.prn)");

    // The output tab of a fresh start opens the group file alone.
    auto scripted = std::make_unique<ScriptedRunInterface>();
    ScriptedRunInterface* fresh = scripted.get();
    TMainForm other(start.path(), std::move(scripted));
    MainFormTester otherTester(other);
    otherTester.clickTab(MainTab::Output);
    fresh->scriptFile(data / "cra.prn");
    otherTester.openGroup()->click();
    EXPECT_EQ(otherTester.outputText()->line(0), QString::fromStdString("Filename:_" + (data / "cra.prn").string()));
    EXPECT_TRUE(shown(otherTester.seeGraph()));
    EXPECT_FALSE(otherTester.selectData()->isEnabled());
    otherTester.seeGraph()->click();
    EXPECT_EQ(otherTester.currentTab(), MainTab::Graphics);
    EXPECT_TRUE(other.findChild<QWidget*>("Graph_Image")->isVisibleTo(&other));
    // Without its output file the group has no network to map.
    otherTester.seeMap()->click();
    EXPECT_EQ(fresh->messages.back(), messages::mapNeedsOutputFile);
}

}  // namespace
}  // namespace terravel::app
