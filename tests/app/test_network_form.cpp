// The network map window offscreen: the picture of a network read from an
// input file, node-number toggle, colour maps, saving as a bitmap, a refused
// network, and the example window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>

#include "app/auxiliary_forms.h"
#include "app/main_form.h"
#include "app/map_painter.h"
#include "app/network_form.h"
#include "maps/map_data.h"
#include "maps/network_map.h"
#include "app_test_support.h"
#include "main_form_tester.h"
#include "scripted_run_interface.h"
#include "test_support.h"

namespace terravel::app {
namespace {

namespace fs = std::filesystem;
using terravel::test::TempFolder;
namespace test = terravel::test;

// Drives a complete main window by scripted answers and compares the painted map pixel by pixel
// with positions worked out again from the loaded data set. The fixture opens a small network
// through the real "Open input" button; a test then clicks its way to the map window and reads the
// picture that window holds. Replies must be queued before the click or command that uses them,
// because the whole dialogue runs inside that call. The expected corner positions come from the
// same drawing code as the map, so fixed sizes, counts and colours are checked beside them. The
// text painter is tested without any window, on pictures made by hand.
QColor pixel(const QImage& image, maps::PixelPoint p) { return image.pixelColor(p.x, p.y); }

// Whether a line of this colour passes through the pixel or one next to it.
bool lineNear(const QImage& image, maps::PixelPoint p, const QColor& colour) {
    // Scans the 3 by 3 block around p, which allows for rounding of a line by one pixel but not
    // for any difference in colour: a blended pixel does not count.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(p.x + dx, p.y + dy) == colour) return true;
    return false;
}

// Each test starts with valley.inp, a network of three polygons, already open in a new main
// window.
class NetworkFormTest : public ::testing::Test {
protected:
    // The application has to exist before the form, since Qt cannot create widgets without it. The
    // raw pointer is taken before the move because the unique_ptr is empty afterwards; ui_ does
    // not own the object.
    NetworkFormTest() {
        gui_test::application();
        auto scripted = std::make_unique<ScriptedRunInterface>();
        ui_ = scripted.get();
        form = std::make_unique<TMainForm>(start.path(), std::move(scripted));
        tester = std::make_unique<MainFormTester>(*form);
        openInput(data / "valley.inp", test::fixture("maps/valley.inp"));
    }
    ScriptedRunInterface& ui() { return *ui_; }
    // Works on a copy, so that whatever the program does beside its input stays out of the
    // fixtures. The copy throws if the target exists, so a second call in one test needs another
    // file name.
    void openInput(const fs::path& file, const fs::path& source) {
        fs::copy_file(source, file);
        ui().scriptFile(file);
        tester->openInputButton()->click();
    }
    bool dataSetLoaded() const { return form->workflow().dataSetLoaded(); }
    void showNetworkMap() { tester->outputShowMap()->click(); }
    // Computed from the data the form holds at the moment of the call, so call it after the data
    // set is open. The result also carries the range that turns network coordinates into pixels.
    maps::NetworkMapDrawing expectedDrawing(const maps::MapOptions& options = {}) {
        return maps::drawNetworkMap(maps::networkMapData(form->data()), options);
    }

    // Members are destroyed in reverse order: the tester before the form it refers to, and the
    // form before the folders it works in.
    TempFolder start, data;
    ScriptedRunInterface* ui_ = nullptr;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<MainFormTester> tester;
};

TEST_F(NetworkFormTest, DrawsTheNetworkOfTheDataSet) {
    ASSERT_TRUE(dataSetLoaded());
    showNetworkMap();
    TNetworkForm& map = form->networkForm();
    EXPECT_TRUE(map.isVisible());
    EXPECT_EQ(map.windowTitle(), "Terravel: picture of nodal network and polygons");
    const QImage& picture = map.picture();
    EXPECT_EQ(picture.size(), QSize(689, 530));
    EXPECT_EQ(picture.pixelColor(680, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(70, 200), QColor(0, 0, 255));   // the vertical axis
    EXPECT_EQ(picture.pixelColor(400, 370), QColor(0, 0, 255));  // the horizontal axis
    // Three polygons, each outline through its corners in blue.
    const maps::NetworkMapDrawing drawing = expectedDrawing();
    // Stops here if the count is wrong; with no outlines the loops below would pass without
    // checking anything.
    ASSERT_EQ(drawing.outlines.size(), 3u);
    for (const auto& outline : drawing.outlines)
        for (const auto& corner : outline.corners)
            EXPECT_TRUE(lineNear(picture, drawing.range.toPixel(corner.point.x, corner.point.y), QColor(0, 0, 255)));
    // Fewer than 21 internal polygons: no cross-section button.
    EXPECT_FALSE(MainFormTester::crossSection(map)->isVisibleTo(&map));

    // Node numbers off and on again.
    const QImage withNumbers = picture;
    // withNumbers is a copy, so it keeps its pixels when the window repaints. The button's text
    // names what the next click will do, hence "Show" once the numbers are gone.
    map.Nodes_ButtonClick();
    EXPECT_EQ(MainFormTester::nodeNumbers(map)->text(), "Show node numbers");
    EXPECT_NE(map.picture(), withNumbers);
    map.Nodes_ButtonClick();
    EXPECT_EQ(MainFormTester::nodeNumbers(map)->text(), "Remove node numbers");
    EXPECT_EQ(map.picture(), withNumbers);
}

TEST_F(NetworkFormTest, DrawsTheMapOfTheExampleDataSets) {
    for (const char* name : {"guided_example.inp", "grid_190.inp"}) {
        TempFolder folder;
        const fs::path file = folder / name;
        fs::copy_file(test::sourcePath(std::string("examples/") + name), file);
        // A data set is already open, from the fixture or the previous round, so opening another
        // one raises a question that needs an answer.
        ui().scriptAnswers({true});
        ui().scriptFile(file);
        tester->openInputButton()->click();
        ASSERT_TRUE(dataSetLoaded()) << name;
        showNetworkMap();
        const QImage& picture = form->networkForm().picture();
        ASSERT_EQ(picture.size(), QSize(689, 530)) << name;
        const maps::NetworkMapDrawing drawing = expectedDrawing();
        ASSERT_EQ(static_cast<int>(drawing.outlines.size()), form->data().general.NrOfIntPoly) << name;
        for (const auto& outline : drawing.outlines)
            for (const auto& corner : outline.corners)
                ASSERT_TRUE(lineNear(picture, drawing.range.toPixel(corner.point.x, corner.point.y), QColor(0, 0, 255)))
                    << name << " polygon " << outline.position + 1;
        // isVisibleTo asks whether the button would show with its window, apart from whether the
        // window itself is on screen. The limit is exact: 20 polygons hide the button, 21 show it.
        EXPECT_EQ(MainFormTester::crossSection(form->networkForm())->isVisibleTo(&form->networkForm()),
                  form->data().general.NrOfIntPoly > 20)
            << name;
    }
}

// Texts are measured before they are placed: a label whose position was
// worked out for a narrower font than the system has (the "10.0" at the
// right end of the horizontal axis) ends inside the picture, whole.
TEST(MapPainter, ATextThatWouldRunPastTheRightEdgeEndsInsideThePicture) {
    gui_test::application();
    maps::MapPicture picture{200, 60, {}};
    const maps::Rgb red = maps::colourDarkRed;
    // Starting at column 185 of 200 leaves 15 pixels, too few for the text, so the painter has to
    // move it to the left.
    picture.primitives.emplace_back(maps::TextPrimitive{{185, 20}, "10.0", red, maps::MapFont{"Tahoma", 10, true}});
    const QImage image = paintPicture(picture);
    int lastColumn = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(red.r, red.g, red.b)) lastColumn = std::max(lastColumn, x);
    ASSERT_GE(lastColumn, 0);
    // The last column, 199, must stay free: a text cut off by the edge could have ink there.
    EXPECT_LT(lastColumn, image.width() - 1);
    // The whole text is there: as wide as the same text painted in the open.
    maps::MapPicture open{400, 60, {}};
    // Here 300 pixels are free to the right of the start, so nothing has to move.
    open.primitives.emplace_back(maps::TextPrimitive{{100, 20}, "10.0", red, maps::MapFont{"Tahoma", 10, true}});
    const QImage reference = paintPicture(open);
    auto columns = [&](const QImage& img) {
        int first = img.width(), last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) == QColor(red.r, red.g, red.b)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // One less than the number of columns covered, which is enough for a comparison. Without
        // any ink it is negative and depends on the image width, so two blank pictures would not
        // compare equal.
        return last - first;
    };
    EXPECT_EQ(columns(image), columns(reference));
}

TEST_F(NetworkFormTest, ColourMapFillsEachPolygonWithItsClassColour) {
    maps::ColourMapData colour;
    // Six limits make seven classes: 0.5 lies below 1 and gets the first colour, 3.5 lies between
    // 3 and 4 and gets the fourth. Zero is also below 1, yet its polygon is expected to stay
    // white.
    colour.values = {0.5, 3.5, 0};
    colour.classes = maps::ClassLimits{{1, 2, 3, 4, 5, 6}, false, {}};
    colour.title = maps::mapTitle(maps::MapGroup::SoilSalinities, 1, 1, true);
    colour.largestValue = 3.5;
    // The colour map is set before the window opens, so that the picture is painted with it.
    form->networkForm().setColourMap(colour);
    ASSERT_TRUE(form->networkForm().openWindow());
    const QImage& picture = form->networkForm().picture();
    maps::MapOptions options;
    options.colourMap = &colour;
    const maps::NetworkMapDrawing drawing = expectedDrawing(options);
    const QColor expected[] = {QColor(0x5A, 0x92, 0xE4), QColor(0x13, 0xAC, 0x35), QColor(Qt::white)};
    for (size_t k = 0; k < 3; ++k) {
        // Corners 0 and 2 are opposite, so the signs of their differences point inwards whichever
        // corner comes first. With a at (100, 200) and b at (160, 150) the point tested is (103,
        // 197), clear of the outline.
        const auto& c = drawing.outlines[k].corners;
        const maps::PixelPoint a = drawing.range.toPixel(c[0].point.x, c[0].point.y);
        const maps::PixelPoint b = drawing.range.toPixel(c[2].point.x, c[2].point.y);
        // A point just inside the filled rectangle, next to its first corner.
        const maps::PixelPoint inside{a.x + (b.x > a.x ? 3 : -3), a.y + (b.y > a.y ? 3 : -3)};
        EXPECT_EQ(pixel(picture, inside), expected[k]) << "polygon " << k + 1;
        EXPECT_TRUE(lineNear(picture, a, QColor(0x80, 0, 0))) << "outline " << k + 1;
    }
    // The legend box of class 7 at (630, 465).
    EXPECT_EQ(picture.pixelColor(680, 470), QColor(0xFF, 0xFF, 0x00));
}

TEST_F(NetworkFormTest, SaveMapWritesABitmapAndAsksBeforeOverwriting) {
    form->show();
    showNetworkMap();
    TNetworkForm& map = form->networkForm();
    ASSERT_TRUE(map.isVisible());
    const fs::path file = data / "network.bmp";
    ui().scriptFile(file);
    map.SaveNetw_ButtonClick();
    ASSERT_TRUE(fs::exists(file));
    // The message belongs to the map window the user works in.
    EXPECT_EQ(ui().dialogOwners.back(), &map);
    EXPECT_EQ(ui().messages.back(), "The network map was saved in  " + file.string());
    QImage saved(QString::fromStdString(file.string()));
    EXPECT_EQ(saved.size(), QSize(689, 530));
    EXPECT_EQ(saved.pixelColor(70, 200), QColor(0, 0, 255));

    // The known content shows whether the file was touched: after the answer "no" it must still
    // read "old".
    test::writeText(file, "old");
    ui().scriptFile(file);
    ui().scriptAnswers({false});
    map.SaveNetw_ButtonClick();
    EXPECT_EQ(ui().questions.back(), "The map file already exists, overwrite?");
    EXPECT_EQ(test::readText(file), "old");

    // The main window is the active one, but the message of the map's
    // command stays over the map.
    form->activateWindow();
    // Lets the activation take effect first; otherwise the map could still be the active window
    // and the owner check would prove little.
    QApplication::processEvents();
    // An empty path stands for a file dialog that was cancelled.
    ui().scriptFile(fs::path());
    map.SaveNetw_ButtonClick();
    EXPECT_EQ(ui().messages.back(), "The network map was not saved");
    EXPECT_EQ(ui().dialogOwners.back(), &map);
}

TEST_F(NetworkFormTest, ARefusedNetworkIsNotDrawn) {
    ui().scriptAnswers({true});  // the present data need not be saved
    openInput(data / "unknown.inp", test::fixture("maps/valley_unknown_neighbour.inp"));
    // The faulty network does load; it is refused only when the map is asked for.
    ASSERT_TRUE(dataSetLoaded());
    showNetworkMap();
    // Guards the index below: size() is unsigned, so with fewer than two messages the subtraction
    // would wrap around.
    ASSERT_GE(ui().messages.size(), 2u);
    EXPECT_EQ(ui().messages[ui().messages.size() - 2].substr(0, 50),
              "The occurrences of a node number as a neighbor do ");
    EXPECT_EQ(ui().messages.back(),
              "Due to network errors the map may look distorted. Depending on the degree of distortion, the program "
              "may not function well.");
    EXPECT_FALSE(form->networkForm().isVisible());
    // A drawn map is 530 pixels high, so the height of 465 also tells that none was drawn.
    EXPECT_EQ(form->networkForm().picture().size(), QSize(689, 465));
}

TEST_F(NetworkFormTest, ExampleWindowShowsTheExampleNetwork) {
    tester->clickTab(editing::MainTab::General);
    tester->firstAidButton()->click();
    EXPECT_TRUE(form->nodalHelpForm().isVisible());
    MainFormTester::seeNetwork(form->nodalHelpForm())->click();
    TExampleForm& example = form->exampleForm();
    EXPECT_TRUE(example.isVisible());
    EXPECT_EQ(example.windowTitle(), "Terravel: example for guided nodal network");
    const QImage& picture = example.picture();
    EXPECT_EQ(picture.size(), QSize(689, 530));
    int blue = 0;
    // The area starts one pixel right of the vertical axis at x = 70 and ends one above the
    // horizontal axis at y = 370, so the blue of the axes is not counted.
    for (int y = 71; y < 370; ++y)
        for (int x = 71; x < 670; ++x)
            if (picture.pixelColor(x, y) == QColor(0, 0, 255)) ++blue;
    EXPECT_GT(blue, 500);  // nine outlined polygons
}

}  // namespace
}  // namespace terravel::app
