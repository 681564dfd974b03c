// Graphs: the multipliers and axis limits, the pixel positions of the lines,
// labels, captions and footer, groups of nothing but zeros, and the polygon
// selection with its refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/graph.h"
#include "maps/maps_messages.h"
#include "maps/polygon_selection.h"
#include "maps/raster_font.h"
#include "picture_helpers.h"

namespace terravel::maps {
namespace {

// A per-month group of the soil salinities with the given columns of values.
OutputGroup soilGroup(std::vector<std::vector<double>> columns, std::vector<int> nodes) {
    OutputGroup group;
    group.category = OutputCategory::SoilSalinities;
    group.key = "CrA";
    group.type = TableType::PerMonth;
    group.month = 4;
    group.quantityCount = 7;
    // The count is taken before the next line moves nodes away; after that the size is read from
    // group.rowNumbers.
    group.entryCount = static_cast<int>(nodes.size());
    group.rowNumbers = std::move(nodes);
    group.present.assign(group.rowNumbers.size(), 1);
    // Fills the columns up to seven with -1, the value for "does not apply", so a test names just
    // the columns it needs. With three given, columns 4 to 7 hold -1 in each row.
    columns.resize(7, std::vector<double>(group.rowNumbers.size(), -1.0));
    group.values = std::move(columns);
    // The flags are worked out from the values, so this comes last; a column of nothing but zeros
    // or -1 stays unset and drawGraph leaves it out.
    setColumnFlags(group);
    return group;
}

// A bound belongs to the band above it: 0.01 already gives 100, 0.1 gives 10 and 1.0 gives 1,
// while 0.0099 and 0.0999 keep the larger multiplier. Zero gives 1000.
TEST(GraphScaling, MultipliersFollowTheLargestValue) {
    const std::pair<double, int> cases[] = {{0.0, 1000},  {0.0099, 1000}, {0.01, 100}, {0.05, 100},
                                            {0.0999, 100}, {0.1, 10},     {0.99, 10},  {1.0, 1},
                                            {250.0, 1}};
    for (auto [largest, multiplier] : cases) EXPECT_EQ(graphMultiplier(largest), multiplier) << largest;
}

// With a step s that grows with M, the limits are s x near(m / s - 0.5) and s x near(M / s + 0.5);
// in the first two rows, where s is 1, the upper one is near(M + 1). Halves go to the even
// integer, so an even multiple of s is its own limit while an odd one moves a step out: 300 = 6 x
// 50 stays 300, 125 = 5 x 25 becomes 150.
TEST(GraphScaling, AxisLimitsByTheSizeOfTheLargestValue) {
    struct Case {
        double M, m, minimum, maximum;
    };
    const Case cases[] = {
        {7.3, 0.2, 0, 8},       // near(-0.3) = 0, near(8.3) = 8
        {9.5, 0, 0, 10},        // near(10.5) = 10: a half goes to the even integer
        {10, 3, 0, 12},         // 4 x near(0.25), 4 x near(3)
        {24, 12, 8, 24},        // 4 x near(2.5) = 8, 4 x near(6.5) = 24
        {37, 30, 30, 40},       // 5 x near(5.5) = 30, 5 x near(7.9) = 40
        {60, -20, -20, 60},     // 10 x near(-2.5) = -20, 10 x near(6.5) = 60
        {125, 0, 0, 150},       // 25 x near(5.5) = 150
        {300, 100, 100, 300},   // 50 x near(1.5) = 100, 50 x near(6.5) = 300
        {999, 500, 400, 1000},  // 100 x near(4.5) = 400, 100 x near(10.49) = 1000
        {1000, 0, 0, 2000},     // 1000 x near(1.5) = 2000
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphAxisLimits(c.M, c.m), (GraphAxis{c.minimum, c.maximum})) << c.M << " " << c.m;
    }
}

TEST(GraphScaling, ColumnsAreScaledByKey) {
    // A column whose largest value is 0.05 is drawn times 100, labelled "*100".
    const ScaledColumn small = scaleGraphColumn("Gd", 1, {0.05, 0.02, -1});
    EXPECT_EQ(small.multiplier, 100);
    EXPECT_EQ(small.values, (std::vector<double>{5, 2, 0}));  // "does not apply" drawn as 0
    // The multiplier is added to the label when it is not 1, so the true value can be worked back.
    // Some keys take an ending by column, such as LrAve for column 4 of LrA.
    EXPECT_EQ(graphLabel("Gd", 1, small.multiplier), "Gd*100");
    EXPECT_EQ(graphLabel("LrA", 4, 1), "LrAve");
    EXPECT_EQ(graphLabel("RrA", 4, 1000), "RrAve*1000");
    EXPECT_EQ(graphLabel("FfA", 3, 100), "FfT*100");

    // Fractions are shown in % on an axis from 0 to 100.
    const ScaledColumn efficiency = scaleGraphColumn("FfA", 1, {0.7, 0.8});
    // By size alone 0.8 would get the multiplier 10; the key FfA overrides that with 100, and the
    // axis does not follow the values.
    EXPECT_EQ(efficiency.multiplier, 100);
    EXPECT_EQ(efficiency.axis, (GraphAxis{0, 100}));
    EXPECT_EQ(scaleGraphColumn("A", 2, {0.3}).axis, (GraphAxis{0, 100}));

    // Depths below the surface and outgoing flows stay negative; the depth
    // is drawn as it is, not times 1000 for a largest value below 0.01.
    const ScaledColumn depth = scaleGraphColumn("Dw", 1, {-1.5, -0.8});
    EXPECT_EQ(depth.multiplier, 1);
    EXPECT_EQ(depth.values, (std::vector<double>{-1.5, -0.8}));
    // The step is 1 here: near(-1.5 - 0.5) = -2 and near(-0.8 + 1) = 0.
    EXPECT_EQ(depth.axis, (GraphAxis{-2, 0}));
    EXPECT_EQ(scaleGraphColumn("Gti", 1, {0.004, -0.002}).multiplier, 1000);
}

TEST(GraphDrawing, PointsLabelsCaptionsAndFooter) {
    // CrA from 0.2 to 7.3 (axis 0 to 8), CrB all zero (not drawn: its flag is
    // unset), CrU around 0.05 (x 100).
    const OutputGroup group = soilGroup({{0.2, 7.3, 4}, {0, 0, 0}, {0.05, 0.01, 0.03}}, {12, 7, 30});
    const GraphDrawing drawing = drawGraph(group);
    ASSERT_TRUE(drawing.drawn);
    EXPECT_EQ(drawing.axis, (GraphAxis{0, 8}));  // CrU*100: 1 .. 5 gives 0 .. 6, inside CrA's axis
    // Column 2 and the four filled-up columns are skipped, so the series are numbered by what is
    // drawn: series[1] is column 3 of the group. The size is asserted because the lines below
    // index into the list.
    ASSERT_EQ(drawing.series.size(), 2u);
    const GraphSeries& crA = drawing.series[0];
    EXPECT_EQ(crA.label, "CrA");
    EXPECT_EQ(crA.colour, (Rgb{0, 0, 255}));
    // x = 70 + near(i 600 / 3), y = 370 - near(v 300 / 8).
    EXPECT_EQ(crA.points, (std::vector<PixelPoint>{{70, 362}, {270, 96}, {470, 220}}));
    EXPECT_EQ(drawing.series[1].label, "CrU*100");
    EXPECT_EQ(drawing.series[1].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(drawing.series[1].points[0], (PixelPoint{70, 370 - 188}));  // 5 x 300 / 8 = 187.5 -> 188

    const MapPicture& picture = drawing.picture;
    const auto lines = primitivesOf<PolylinePrimitive>(picture);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].series, "CrA");
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(findText(picture, "CrA")->at, (PixelPoint{85, 70}));
    EXPECT_EQ(findText(picture, "CrU*100")->at.x, 85 + textWidth("CrA  ", MapFont{"Tahoma", 10, true}));
    EXPECT_EQ(findText(picture, "Soil salinity, EC in dS/m")->at, (PixelPoint{80, 55}));
    EXPECT_EQ(findText(picture, "Only applicable values are shown depending on the value of rotation key Kr")->at,
              (PixelPoint{290, 40}));
    EXPECT_EQ(findText(picture, "Soil salinities of the root zone CrA (irr. A crops), CrB (irr. B crops),")->at,
              (PixelPoint{120, 5}));
    EXPECT_EQ(findText(picture, "Polygon")->at, (PixelPoint{625, 395}));
    EXPECT_EQ(findText(picture, "Terravel: MONTH4 ")->at, (PixelPoint{70, 430}));
    // The node numbers under their entries, the axis limits beside the axis.
    EXPECT_EQ(findText(picture, "30")->at, (PixelPoint{470, 380}));
    // y = 70 is 370 - 300, the top end of the axis, and x = 64 lies six pixels left of it.
    EXPECT_EQ(findText(picture, "8")->at, (PixelPoint{64, 70}));
}

// A per-polygon group has months as its entries, so rowNumbers holds months, the caption is
// "Month" and the footer names the polygon instead of the month.
TEST(GraphDrawing, DepthLabelAndPerPolygonEntries) {
    OutputGroup group;
    group.category = OutputCategory::WaterTableDepth;
    group.key = "Dw";
    group.type = TableType::PerPolygon;
    group.polygon = 5;
    group.quantityCount = 1;
    group.entryCount = 4;  // months 0 to 3
    group.rowNumbers = {0, 1, 2, 3};
    group.present = {1, 1, 1, 1};
    group.values = {{-1.2, -1.4, -1.5, -1.3}};
    setColumnFlags(group);
    const GraphDrawing drawing = drawGraph(group);
    ASSERT_TRUE(drawing.drawn);
    EXPECT_EQ(drawing.axis, (GraphAxis{-2, 0}));
    const auto* label = findText(drawing.picture, "Dw");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->at, (PixelPoint{80, 50}));
    EXPECT_EQ(label->colour, (Rgb{0, 0, 128}));
    EXPECT_NE(findText(drawing.picture, "Month"), nullptr);
    EXPECT_NE(findText(drawing.picture, "Terravel: POLYGON_Nr_5 "), nullptr);
    // E = months + 1 = 4: x = 70, 220, 370, 520; -1.2 lies 0.8 of 2 above -2.
    EXPECT_EQ(drawing.series[0].points[0], (PixelPoint{70, 250}));
    // The axis of two units gives 150 pixels to each; -1.3 lies 0.7 above -2, so 105 pixels up
    // from 370 is 265.
    EXPECT_EQ(drawing.series[0].points[3], (PixelPoint{520, 265}));
}

TEST(GraphDrawing, OnlyZerosAreNotDrawn) {
    // No column gets its flag: the first holds zeros, the second and the five filled-up ones hold
    // -1. With nothing to draw, the result carries a message instead of lines.
    const GraphDrawing drawing = drawGraph(soilGroup({{0, 0, 0}, {-1, -1, -1}}, {1, 2, 3}));
    EXPECT_FALSE(drawing.drawn);
    EXPECT_EQ(drawing.message, "Only zero data present. Graph is not made");
    EXPECT_TRUE(primitivesOf<PolylinePrimitive>(drawing.picture).empty());
    // The titles are written before the test.
    EXPECT_EQ(primitivesOf<TextPrimitive>(drawing.picture).size(), 2u);
}

// A cell belongs to the node at the same index and holds its place in the graph; a blank leaves
// the node out. The numbers must run from 1 without gaps, so 1, 2, 4 is refused although 4 is
// within the six rows.
TEST(PolygonSelection, ReadyRefusesWhatIsWrong) {
    const std::vector<int> nodes{11, 12, 13, 14, 15, 16};
    using R = SelectionOutcome::Result;
    struct Case {
        std::vector<std::string> cells;
        R result;
        std::string message;
        std::vector<int> selected;
    };
    // In the last row the blanks around 3 and 1 are ignored, and the nodes come out by serial
    // number, not by row: 1 stands at node 13, 2 at 14 and 3 at 11.
    const Case cases[] = {
        {{"", "2", "x", "1", "", ""}, R::Refused, "The entry in row 3 is not a valid integer.", {}},
        {{"1", "2", "0", "", "", ""}, R::Refused,
         "The serial numbers should be greater than zero and less than the total number selected.", {}},
        {{"1", "2", "7", "", "", ""}, R::Refused,
         "The serial numbers should be greater than zero and less than the total number selected.", {}},
        {{"1", "2", "2", "3", "", ""}, R::Refused, "There should be no duplicate serial numbers.", {}},
        {{"1", "2", "4", "", "", ""}, R::Refused, "The serial numbers must be in the range of 1 to 3", {}},
        {{"", "1", "", "2", "", ""}, R::NotEnough, "The number selected should be at least 3. Graph is not shown", {}},
        {{"", "", "", "", "", ""}, R::NotEnough, "The number selected should be at least 3. Graph is not shown", {}},
        {{" 3", "", "1 ", "2", "", ""}, R::Selected, "", {13, 14, 11}},
    };
    for (const Case& c : cases) {
        const SelectionOutcome outcome = readSelection(nodes, c.cells);
        EXPECT_EQ(outcome.result, c.result) << c.message;
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.nodes, c.selected) << c.message;
    }
    // More than 20 is refused too, the window staying open.
    std::vector<int> many;
    std::vector<std::string> serials;
    for (int i = 1; i <= 25; ++i) {
        many.push_back(100 + i);
        serials.push_back(i <= 21 ? std::to_string(i) : "");
    }
    EXPECT_EQ(readSelection(many, serials).result, R::Refused);
    EXPECT_EQ(readSelection(many, serials).message, "The number selected should not be more than 20.");
    // Clearing index 20 takes out serial 21 and leaves 1 to 20 unbroken, so exactly 20 is
    // accepted.
    serials[20].clear();
    EXPECT_EQ(readSelection(many, serials).result, R::Selected);
}

TEST(PolygonSelection, NodesGivenInOrder) {
    const std::vector<int> internal{4, 8, 15, 16, 23, 42};
    const SelectionOutcome chosen = selectNodes(internal, {42, 4, 16});
    ASSERT_EQ(chosen.result, SelectionOutcome::Result::Selected);
    EXPECT_EQ(chosen.nodes, (std::vector<int>{42, 4, 16}));
    EXPECT_EQ(selectNodes(internal, {42, 4, 99}).message, "The node 99 is not an internal polygon of the network.");
    EXPECT_EQ(selectNodes(internal, {42, 4, 42}).message, "The node 42 is selected twice.");
    EXPECT_EQ(selectNodes(internal, {42, 4}).result, SelectionOutcome::Result::NotEnough);

    // The selected entries in selection order, with flags of their own.
    const OutputGroup group = soilGroup({{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 9}}, internal);
    // The entries are looked up by node: 42 is the sixth, 4 the first and 16 the fourth, which
    // gives 6, 1, 4 in column 1.
    const OutputGroup selected = selectedEntries(group, chosen.nodes);
    EXPECT_EQ(selected.entryCount, 3);
    EXPECT_EQ(selected.rowNumbers, (std::vector<int>{42, 4, 16}));
    EXPECT_EQ(selected.values[0], (std::vector<double>{6, 1, 4}));
    // Column 2 is above zero at node 42 alone. The flags are worked out again for the chosen
    // entries, so the column counts as filled with 42 selected and as empty for 4, 8 and 15.
    EXPECT_TRUE(selected.columnFlags[1]);
    EXPECT_FALSE(selectedEntries(group, {4, 8, 15}).columnFlags[1]);
}

TEST(PolygonSelection, WindowStaysOpenOnRefusalsAndShowsItsExample) {
    PolygonSelectionWindow window;
    window.open({1, 2, 3, 4});
    EXPECT_EQ(window.serialCells(), (std::vector<std::string>(4)));
    EXPECT_EQ(window.exampleButtonCaption(), "See example");
    window.toggleExample();
    EXPECT_EQ(window.exampleButtonCaption(), "Close example");
    window.setSerialCell(0, "1");
    window.setSerialCell(1, "1");
    // The duplicate 1 is refused with the window left open; 1 and 2 are valid serials but too few,
    // and that result closes it.
    EXPECT_EQ(window.ready().result, SelectionOutcome::Result::Refused);
    EXPECT_TRUE(window.isOpen());
    window.setSerialCell(1, "2");
    EXPECT_EQ(window.ready().result, SelectionOutcome::Result::NotEnough);
    EXPECT_FALSE(window.isOpen());
    window.open({1, 2, 3, 4});
    EXPECT_EQ(window.close(), "The selection of polygons is interrupted. Graph is not shown.");
    EXPECT_FALSE(window.isOpen());

    const std::vector<ExampleRow> example = selectionExampleRows();
    ASSERT_EQ(example.size(), 30u);
    EXPECT_EQ(example[3].serial, 1);   // node 4
    EXPECT_EQ(example[8].serial, 9);   // node 9
    EXPECT_EQ(example[28].serial, 6);  // node 29
    EXPECT_EQ(example[0].serial, 0);
}

// The second argument, the size of the network, decides here, not the three entries of the group.
// Twenty is still drawn whole, 21 needs a selection. Per-polygon graphs run over months, so the
// size does not matter for them.
TEST(PolygonSelection, LargeNetworksNeedOneForPerMonthGraphs) {
    OutputGroup group = soilGroup({{1, 2, 3}}, {1, 2, 3});
    EXPECT_FALSE(graphNeedsSelection(group, 15));
    EXPECT_FALSE(graphNeedsSelection(group, 20));
    EXPECT_TRUE(graphNeedsSelection(group, 21));
    group.type = TableType::PerPolygon;
    EXPECT_FALSE(graphNeedsSelection(group, 190));
}

}  // namespace
}  // namespace terravel::maps
