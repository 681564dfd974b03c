// The network map picture and the colour map classes: what is drawn where and
// in which colour, fonts of node numbers, legend labels and titles, and the
// SVG and GeoJSON forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "maps/map_data.h"
#include "maps/map_export.h"
#include "maps/network_map.h"
#include "picture_helpers.h"

namespace terravel::maps {
namespace {

// A 3 x 3 grid with spacing 2, numbered 1 to 9 in reading order from the top left. The arrays run
// parallel, and the internal node has to come first: node 5 at (2, 2) is entry 0, and the eight
// border nodes follow as external ones.
NetworkMapData gridNetwork() {
    NetworkMapData network;
    network.Node = {5, 2, 6, 8, 4, 1, 3, 7, 9};
    network.X = {2, 2, 4, 2, 0, 0, 4, 0, 4};
    network.Y = {2, 4, 2, 0, 2, 4, 4, 0, 0};
    network.NrOfIntPoly = 1;
    network.NrOfSides = {4};
    // Neighbours are node numbers, not indices, clockwise from the north: 2 above, 6 right, 8
    // below, 4 left. NrOfSides says that four of the six places are in use; the rest stay 0.
    network.neighbours = {{2, 6, 8, 4, 0, 0}};
    network.Scale = 25000;
    network.inputFileName = "/data/folder/grid.inp";
    return network;
}

TEST(NetworkMap, DrawsFrameNumbersAndOutlines) {
    const NetworkMapDrawing drawing = drawNetworkMap(gridNetwork());
    const MapPicture& picture = drawing.picture;
    EXPECT_EQ(picture.width, 689);
    EXPECT_EQ(picture.height, 530);

    const auto* title = findText(picture, "NODAL NETWORK, Scale=1:25000");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at, (PixelPoint{275, 25}));
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->colour, colourDarkRed);
    ASSERT_NE(findText(picture, "X-coord. (cm)"), nullptr);
    const auto* fileLine = findText(picture, "Terravel: grid.inp");
    ASSERT_NE(fileLine, nullptr);
    EXPECT_EQ(fileLine->at, (PixelPoint{70, 420}));
    ASSERT_NE(findText(picture, "* external node"), nullptr);

    // Node numbers: internal in dark red, external in magenta, 5 left and 9 above the node.
    const auto* internal = findText(picture, "5");
    const auto* external = findText(picture, "9");
    ASSERT_NE(internal, nullptr);
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(internal->colour, colourDarkRed);
    EXPECT_EQ(external->colour, colourMagenta);
    // The expected place is derived from the drawing's own range, so this check follows the axis
    // limits instead of repeating their pixel values.
    const PixelPoint node = drawing.range.toPixel(2, 2);
    EXPECT_EQ(internal->at, (PixelPoint{node.x - 5, node.y - 9}));

    // The only outline is the blue square around node 5.
    const auto outlines = primitivesOf<OutlinePrimitive>(picture);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].colour, colourBlue);
    // Corners lie halfway to the neighbours: between x 2 and 4 is 3, and the same holds for y.
    // Point 0 is thus the north-east corner (3, 3), and point 2 the opposite one, (1, 1).
    EXPECT_EQ(outlines[0].points[0], drawing.range.toPixel(3, 3));
    EXPECT_EQ(outlines[0].points[2], drawing.range.toPixel(1, 1));

    // Both axes and one tick per interval on each.
    const auto lines = primitivesOf<LinePrimitive>(picture);
    // An axis with n intervals has n + 1 ticks, which accounts for the 2 added over both axes. The
    // 2 added in the next check are the axis lines themselves.
    const size_t ticks = static_cast<size_t>(drawnIntervals(drawing.range.xAxis) + drawnIntervals(drawing.range.yAxis) + 2);
    EXPECT_EQ(lines.size(), ticks + 2);
}

// Two conditions are combined: an empty file name turns the line into "new network", and hiding
// the numbers moves it from (70, 420) to (45, 440) and drops the node legend.
TEST(NetworkMap, WithoutNodeNumbersTheFileLineMoves) {
    MapOptions options;
    options.showNodeNumbers = false;
    NetworkMapData network = gridNetwork();
    network.inputFileName.clear();
    const MapPicture picture = drawNetworkMap(network, options).picture;
    const auto* fileLine = findText(picture, " Terravel: new network");
    ASSERT_NE(fileLine, nullptr);
    EXPECT_EQ(fileLine->at, (PixelPoint{45, 440}));
    // This works only if the helper compares whole texts, because a title with the scale 1:25000
    // also contains a 5.
    EXPECT_EQ(findText(picture, "5"), nullptr);
    EXPECT_EQ(findText(picture, "* internal node"), nullptr);
}

// The count of internal nodes selects the font. Size drops from 10 to 6 points between 100 and 150
// nodes, and the family changes between 200 and 250. The exact turning points are not pinned down
// by these cases.
TEST(NetworkMap, NodeNumberFontsShrinkForLargeNetworks) {
    const std::tuple<int, const char*, int, int> cases[] = {
        {100, "Tahoma", 10, 9}, {150, "Tahoma", 6, 9}, {200, "Tahoma", 6, 9}, {250, "Terminal", 6, 5}};
    for (auto [internal, family, size, above] : cases) {
        EXPECT_EQ(nodeNumberFont(internal).family, family) << internal;
        EXPECT_EQ(nodeNumberFont(internal).pointSize, size) << internal;
        // The number starts 5 pixels left of the node in all cases. Its height above the node
        // depends on the font: 100 - 9 = 91 for Tahoma, 100 - 5 = 95 for Terminal.
        EXPECT_EQ(nodeNumberPosition({100, 100}, internal), (PixelPoint{95, 100 - above})) << internal;
    }
}

TEST(NetworkMap, LargeCoordinatesAreDrawnInThousands) {
    NetworkMapData network = gridNetwork();
    // The coordinates 0, 2 and 4 become 20000, 40000 and 60000. The corner that was at 3 therefore
    // lies at 50000, which is 50 in the thousands used for drawing.
    for (double& x : network.X) x = x * 10000 + 20000;
    for (double& y : network.Y) y = y * 10000 + 20000;
    const NetworkMapDrawing drawing = drawNetworkMap(network);
    EXPECT_TRUE(drawing.range.dividedBy1000);
    EXPECT_NE(findText(drawing.picture, "X-coord.*1000"), nullptr);
    EXPECT_NE(findText(drawing.picture, "Y-coord.*1000"), nullptr);
    // The outline is the same square, in thousands.
    ASSERT_EQ(drawing.outlines.size(), 1u);
    EXPECT_NEAR(drawing.outlines[0].corners[0].point.x, 50, 1e-9);
    EXPECT_NEAR(drawing.outlines[0].corners[0].point.y, 50, 1e-9);
    // The GeoJSON gives it back in map cm.
    EXPECT_NE(networkToGeoJson(network, drawing).find("[50000,50000]"), std::string::npos);
}

// A class reaches up to and including its limit: 1 is still class 1, while 1.0001 is class 2.
// Anything above the last of six limits falls into class 7, and there is no lower bound, so -3 is
// class 1.
TEST(ColourMap, ValuesFallIntoClassesWithTheirColours) {
    const std::vector<double> limits{1, 2, 3, 4, 5, 6};
    const std::pair<double, int> cases[] = {{-3, 1}, {1, 1}, {1.0001, 2}, {3, 3}, {6, 7 - 1}, {6.5, 7}};
    for (auto [v, expected] : cases) EXPECT_EQ(classOf(v, limits), expected) << v;

    // The flag tells whether the user chose the classes. With false the colour list may stay
    // empty, as the colours then come from a fixed series.
    ClassLimits automatic{limits, false, {}};
    EXPECT_EQ(fillColour(0.5, automatic, false), rgbFromHex(0x5A92E4));
    EXPECT_EQ(fillColour(9, automatic, false), rgbFromHex(0xFFFF00));
    // Zero and negative values mean missing data unless the last argument is true. Without that
    // argument, -2 would be white instead of the colour of the first class.
    EXPECT_EQ(fillColour(0, automatic, false), colourWhite);            // no data
    EXPECT_EQ(fillColour(-2, automatic, true), rgbFromHex(0x5A92E4));  // ground-water flow maps classify negatives

    // The user's list holds palette numbers, one per limit. The value 2.5 is in class 3, so it
    // takes the third entry, palette colour 14. The value 3.5 lies above the last limit, has no
    // entry of its own and still gets a colour.
    ClassLimits user{{1, 2, 3}, true, {5, 1, 14}};
    EXPECT_EQ(fillColour(0.5, user, false), rgbFromHex(0xFF0000));
    EXPECT_EQ(fillColour(2.5, user, false), rgbFromHex(0x9DC098));
    EXPECT_EQ(fillColour(3.5, user, false), rgbFromHex(0x808000));
    // Number 14 is used above, whereas 15 has no colour. The result is an empty optional, which
    // callers have to test before use.
    EXPECT_FALSE(paletteColour(15).has_value());
}

TEST(ColourMap, LimitsLabelsAndTitles) {
    const auto sl = surfaceLevelLimits({10, 20});
    ASSERT_EQ(sl.size(), 6u);
    // The range is widened before it is cut into seven equal classes: 10 is lowered by 5% to 9.5
    // and 20 raised by 10% to 22. The first of the six inner limits is 9.5 + 12.5 / 7, about
    // 11.29.
    EXPECT_NEAR(sl[0], 9.5 + (22 - 9.5) / 7, 1e-12);
    // A negative minimum must also move outwards, so -10 becomes -10.5 and not -9.5. The width is
    // then 22 + 10.5 = 32.5, and the sixth limit lies at six sevenths of it.
    EXPECT_NEAR(surfaceLevelLimits({-10, 20})[5], -10.5 + 6.0 / 7 * 32.5, 1e-12);

    // The second argument is the largest value and sets the decimals for all labels: two at 0.5,
    // one at 5, none at 40. Two limits give three labels, the first and last being open-ended. The
    // padding spaces are part of the expected text.
    EXPECT_EQ(classLabels({0.1, 0.25}, 0.5), (std::vector<std::string>{" <= 0.10", "0.10 -0.25  ", " > 0.25  "}));
    EXPECT_EQ(classLabels({1, 2.5}, 5), (std::vector<std::string>{" <=  1.0", " 1.0 - 2.5  ", " >  2.5  "}));
    EXPECT_EQ(classLabels({12, 30}, 40), (std::vector<std::string>{" <=   12", "  12 -  30  ", " >   30  "}));

    EXPECT_EQ(mapTitle(MapGroup::SoilSalinities, 1, 3, true),
              "Classification of soil salinity CrA (land under A-type crops) in dS/m for month 3     ");
    EXPECT_EQ(mapTitle(MapGroup::SoilSalinities, 5, 1, true).substr(0, 35), "Classification of soil salinity C1*");
    EXPECT_EQ(mapTitle(MapGroup::WaterTableDepth, 1, 2, true),
              "Classification of watertable depth in m for month 2     ");
    // With the last argument false the title says that no data are present and leaves out the
    // month, although one is passed.
    EXPECT_EQ(mapTitle(MapGroup::GroundWaterFlows, 7, 1, false),
              " In group Gnt (net flow) no data are present. Hence no map colors shown.              ");
}

TEST(ColourMap, FillsOutlinesAndLegend) {
    const NetworkMapData network = gridNetwork();
    ColourMapData colour;
    // One value per internal polygon. Here 2.5 lies between the limits 2 and 3, so node 5 gets the
    // colour of class 3.
    colour.values = {2.5};
    colour.classes = ClassLimits{{1, 2, 3, 4, 5, 6}, false, {}};
    colour.title = mapTitle(MapGroup::SoilSalinities, 1, 1, true);
    colour.largestValue = 2.5;
    MapOptions options;
    // The options keep a pointer, so the colour data must outlive the drawing calls. It also means
    // that classes changed later take effect in the next drawing without setting the option again.
    options.colourMap = &colour;
    const NetworkMapDrawing drawing = drawNetworkMap(network, options);
    const auto rects = primitivesOf<FilledRectPrimitive>(drawing.picture);
    // Six limits make seven classes, each with its own legend box. The polygon fill comes first in
    // the picture, so the order of the primitives matters to the checks on the first and last
    // rectangle.
    ASSERT_EQ(rects.size(), 1u + 7u);  // the polygon and seven legend boxes
    EXPECT_EQ(rects[0].fill, rgbFromHex(0x80FF80));
    EXPECT_EQ(rects[0].corner1, drawing.range.toPixel(3, 3));
    EXPECT_EQ(rects[0].corner2, drawing.range.toPixel(1, 1));
    EXPECT_EQ(rects.back().corner1, (PixelPoint{630, 465}));
    const auto outlines = primitivesOf<OutlinePrimitive>(drawing.picture);
    ASSERT_EQ(outlines.size(), 1u);
    // On a colour map the outline is dark red and the number black, in place of the blue and dark
    // red of the plain network map.
    EXPECT_EQ(outlines[0].colour, colourDarkRed);
    EXPECT_EQ(findText(drawing.picture, "5")->colour, colourBlack);
    EXPECT_EQ(findText(drawing.picture, "9"), nullptr);  // external numbers are not on colour maps
    EXPECT_EQ(findText(drawing.picture, colour.title)->at, (PixelPoint{70, 445}));
    EXPECT_EQ(findText(drawing.picture, " White color: no data of this kind present")->at, (PixelPoint{70, 485}));

    // Nine user limits need the second legend row; the note moves down.
    colour.classes = ClassLimits{{1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const NetworkMapDrawing user = drawNetworkMap(network, options);
    EXPECT_EQ(findText(user.picture, " White color: no data present in the classes defined.")->at,
              (PixelPoint{70, 505}));
    // Nine limits give ten classes, and the last box lands in the second row at y 485, 20 pixels
    // below the first. The note moves by the same 20 pixels, from 485 to 505.
    EXPECT_EQ(primitivesOf<FilledRectPrimitive>(user.picture).back().corner1, (PixelPoint{270, 485}));
}

TEST(MapExport, GeoJsonHoldsPolygonsAndExternalPoints) {
    const NetworkMapData network = gridNetwork();
    const std::string json = networkToGeoJson(network, drawNetworkMap(network));
    EXPECT_EQ(json.find("{\"type\":\"FeatureCollection\""), 0u);
    // The ring runs clockwise from the north-east and repeats its first corner at the end, as
    // GeoJSON requires a closed ring.
    EXPECT_NE(json.find("\"coordinates\":[[[3,3],[3,1],[1,1],[1,3],[3,3]]]},\"properties\":{\"node\":5,"
                        "\"internal\":true,\"Scale\":25000}"),
              std::string::npos);
    EXPECT_NE(json.find("{\"type\":\"Point\",\"coordinates\":[4,0]},\"properties\":{\"node\":9,\"internal\":false"),
              std::string::npos);
    // One line opens the collection and one closes it, with a line for each of the nine features
    // in between: one polygon and eight points.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1 + 9 + 1);
}

TEST(MapExport, SvgHasThePictureSizeAndEscapesTexts) {
    MapPicture picture{689, 530, {}};
    // The characters < and & have a meaning in XML and must be written as entities, or a text such
    // as a file name could make the SVG unreadable.
    picture.primitives.emplace_back(TextPrimitive{{1, 2}, "a<b & c", colourBlack, {}, TextAnchor::TopLeft});
    picture.primitives.emplace_back(OutlinePrimitive{{{1, 2}, {3, 4}, {5, 6}}, colourBlue});
    const std::string svg = pictureToSvg(picture);
    EXPECT_NE(svg.find("width=\"689\" height=\"530\""), std::string::npos);
    EXPECT_NE(svg.find(">a&lt;b &amp; c</text>"), std::string::npos);
    EXPECT_NE(svg.find("points=\"1,2 3,4 5,6\" fill=\"none\" stroke=\"#0000FF\""), std::string::npos);
}

}  // namespace
}  // namespace terravel::maps

namespace terravel::maps {
namespace {

TEST(MapData, TakesTheNetworkOfTheDataModule) {
    TDataMod data;
    data.general.TotNrOfPoly = 4;
    data.general.NrOfIntPoly = 1;
    data.general.Scale = 5000;
    // The arrays may be larger than the network. TotNrOfPoly decides how many entries are copied,
    // so the fifth node, 99, must not turn up in the result.
    data.sizeGeometry(5);  // room for one more than in use
    data.geometry.Node = {7, 1, 2, 3, 99};
    data.geometry.X = {1, 0, 2, 1, 50};
    data.geometry.Y = {1, 0, 0, 2, 50};
    data.sizeNetwork(1);
    data.network.NrOfSides[0] = 3;
    // The data module stores neighbours by side first and polygon second; the map data has them by
    // polygon first. The three sides of polygon 0 therefore become one row, filled up with zeros
    // to six.
    data.network.Neighbour[0][0] = 3;
    data.network.Neighbour[1][0] = 2;
    data.network.Neighbour[2][0] = 1;
    data.files.InputFileOpened = "/somewhere/opened.inp";
    const NetworkMapData map = networkMapData(data);
    EXPECT_EQ(map.Node, (std::vector<int>{7, 1, 2, 3}));
    EXPECT_EQ(map.NrOfIntPoly, 1);
    EXPECT_EQ(map.neighbours[0], (std::array<int, 6>{3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(map.Scale, 5000);
    EXPECT_EQ(map.inputFileName, "/somewhere/opened.inp");
    // The name of the current input file takes precedence once it is set. Until then the name of
    // the opened file is used, as the check before this shows.
    data.files.CurrentInputFile = "/elsewhere/saved.inp";
    EXPECT_EQ(networkMapData(data).inputFileName, "/elsewhere/saved.inp");
}

}  // namespace
}  // namespace terravel::maps

#include "maps/example_network.h"

namespace terravel::maps {
namespace {

TEST(ExampleNetwork, HasItsNodesAndClockwiseNeighbours) {
    const NetworkMapData network = exampleNetwork();
    EXPECT_EQ(network.Node.size(), 21u);
    // The neighbour order differs from that of the guided network, which starts in the west. Its
    // row 3, 6, 8, 4 for node 5 appears here as 6, 8, 4, 3.
    EXPECT_EQ(network.NrOfIntPoly, 9);
    // Node 5 at (6, 5): north 6, east 8, south 4, west 3.
    EXPECT_EQ(network.neighbours[4], (std::array<int, 6>{6, 8, 4, 3, 0, 0}));
    EXPECT_EQ(network.neighbours[0], (std::array<int, 6>{12, 2, 11, 10, 0, 0}));
    // Every internal polygon is drawn, each a rectangle around its node.
    const NetworkMapDrawing drawing = drawNetworkMap(network);
    ASSERT_EQ(drawing.outlines.size(), 9u);
    for (const PolygonOutline& outline : drawing.outlines) {
        const auto& c = outline.corners;
        ASSERT_EQ(c.size(), 4u);
        // With corners running north-east, south-east, south-west, north-west, these four
        // equalities say that the east, south, west and north sides are parallel to the axes, in
        // that order.
        EXPECT_EQ(c[0].point.x, c[1].point.x);
        EXPECT_EQ(c[1].point.y, c[2].point.y);
        EXPECT_EQ(c[2].point.x, c[3].point.x);
        EXPECT_EQ(c[3].point.y, c[0].point.y);
    }
    // Node 5: halfway to its neighbours 6 (y 6), 8 (x 7), 4 (y 4), 3 (x 5).
    EXPECT_EQ(drawing.outlines[4].corners[0].point, (MapPoint{6.5, 5.5}));
    // The opposite corner is halfway to the west and south neighbours: x between 5 and 6, y
    // between 4 and 5.
    EXPECT_EQ(drawing.outlines[4].corners[2].point, (MapPoint{5.5, 4.5}));
}

}  // namespace
}  // namespace terravel::maps
