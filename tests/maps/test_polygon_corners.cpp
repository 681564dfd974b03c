// Corners of polygon boundaries: every rule of the corner table, the clamping
// into the map range, and whole outlines of small networks.
#include <gtest/gtest.h>

#include "maps/polygon_corners.h"

namespace terravel::maps {
namespace {

MapRange rangeOf(double xmin, double xmax, double ymin, double ymax) {
    MapRange r;
    r.Xmin = xmin;
    r.Xmax = xmax;
    r.Ymin = ymin;
    r.Ymax = ymax;
    return r;
}

struct CornerCase {
    const char* what;
    MapPoint S, N1, N2;
    int rule;
    MapPoint expected;
};

TEST(PolygonCorners, EachRuleGivesItsCorner) {
    const MapRange range = rangeOf(-100, 100, -50, 50);
    const CornerCase cases[] = {
        // A neighbour level with the node has a vertical bisector through its midpoint.
        {"first neighbour level", {5, 5}, {7, 4.8}, {3, 3}, 1, {6, 2}},
        {"second neighbour level", {5, 5}, {7, 7}, {7, 5.2}, 2, {6, 6}},
        // A neighbour straight above or below has a horizontal bisector.
        {"first neighbour above", {0, 0}, {0, 4}, {4, -2}, 3, {3.5, 2}},
        {"second neighbour below", {0, 0}, {4, 2}, {0, -4}, 4, {3.5, -2}},
        {"two general bisectors", {0, 0}, {2, 2}, {2, -2}, 5, {2, 0}},
        {"parallel bisectors", {0, 0}, {2, 2}, {4, 4}, 5, {100, -50}},
        {"east then south", {0, 0}, {2, 0}, {0, -2}, 6, {1, -1}},
        {"north then east", {0, 0}, {0, 2}, {2, 0}, 7, {1, 1}},
        {"neighbour on the node", {0, 0}, {0.2, 0.3}, {2, 2}, 8, {-100, 50}},
        {"both level with the node", {0, 0}, {2, 0.1}, {-2, -0.2}, 9, {2, -0.2}},
        {"both straight above and below", {0, 0}, {0.1, 2}, {0.2, -2}, 9, {0.1, -2}},
    };
    for (const CornerCase& c : cases) {
        const Corner corner = constructCorner(c.S, c.N1, c.N2, range, MapPoint{-7, -7});
        EXPECT_EQ(corner.rule, c.rule) << c.what;
        EXPECT_NEAR(corner.point.x, c.expected.x, 1e-9) << c.what;
        EXPECT_NEAR(corner.point.y, c.expected.y, 1e-9) << c.what;
    }
}

TEST(PolygonCorners, ComponentOfExactlyTheToleranceMatchesNoRuleAndKeepsThePreviousCorner) {
    const MapRange range = rangeOf(-100, 100, -50, 50);
    // h1 = (0.4, 1): its x component is neither small nor large.
    const Corner corner = constructCorner({0, 0}, {0.8, 2}, {2, -2}, range, MapPoint{-7, 3});
    EXPECT_EQ(corner.rule, 0);
    EXPECT_EQ(corner.point, (MapPoint{-7, 3}));
}

TEST(PolygonCorners, OutlineOfTheMendedExampleIsClampedIntoTheRange) {
    // Node (5, 5) with four neighbours in clockwise order; the neighbours are
    // external polygons with their own numbers.
    NetworkMapData network;
    network.Node = {1, 2, 3, 4, 5};
    network.X = {5, 7, 7, 7, 3};
    network.Y = {5, 7, 5.2, 4.8, 3};
    network.NrOfIntPoly = 1;
    network.NrOfSides = {4};
    network.neighbours = {{2, 3, 4, 5, 0, 0}};
    const MapRange range = computeMapRange(network.X, network.Y);
    ASSERT_NEAR(range.Ymin, 2.79, 1e-12);
    const auto outlines = constructOutlines(network, range);
    ASSERT_EQ(outlines.size(), 1u);
    const auto& corners = outlines[0].corners;
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0].rule, 2);
    EXPECT_NEAR(corners[0].point.x, 6, 1e-12);
    EXPECT_NEAR(corners[0].point.y, 6, 1e-12);
    EXPECT_EQ(corners[1].rule, 9);
    EXPECT_EQ(corners[1].point, (MapPoint{7, 4.8}));
    EXPECT_EQ(corners[2].rule, 1);
    EXPECT_NEAR(corners[2].point.x, 6, 1e-12);
    EXPECT_NEAR(corners[2].point.y, 2.79, 1e-12);  // (6, 2) clamped to Ymin
    EXPECT_EQ(corners[3].rule, 5);                 // opposite neighbours: parallel bisectors
    EXPECT_NEAR(corners[3].point.x, range.Xmax, 1e-12);
    EXPECT_NEAR(corners[3].point.y, range.Ymin, 1e-12);
}

// A 3 x 3 grid with spacing 2: the middle node has neighbours north, east,
// south and west, as the network check leaves them.
NetworkMapData gridNetwork() {
    NetworkMapData network;
    network.Node = {5, 2, 6, 8, 4, 1, 3, 7, 9};
    network.X = {2, 2, 4, 2, 0, 0, 4, 0, 4};
    network.Y = {2, 4, 2, 0, 2, 4, 4, 0, 0};
    network.NrOfIntPoly = 1;
    network.NrOfSides = {4};
    network.neighbours = {{2, 6, 8, 4, 0, 0}};
    return network;
}

TEST(PolygonCorners, RegularGridGivesSquaresAroundTheNodes) {
    const NetworkMapData network = gridNetwork();
    const auto outlines = constructOutlines(network, computeMapRange(network.X, network.Y));
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<MapPoint> expected{{3, 3}, {3, 1}, {1, 1}, {1, 3}};
    const std::vector<int> rules{7, 6, 7, 6};
    ASSERT_EQ(outlines[0].corners.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(outlines[0].corners[k].point, expected[k]) << "corner " << k + 1;
        EXPECT_EQ(outlines[0].corners[k].rule, rules[k]) << "corner " << k + 1;
    }
}

TEST(PolygonCorners, PolygonsThatCannotBeDrawnAreLeftOut) {
    NetworkMapData network = gridNetwork();
    network.NrOfSides = {2};
    EXPECT_TRUE(constructOutlines(network, computeMapRange(network.X, network.Y)).empty());
    network = gridNetwork();
    network.neighbours[0][2] = 99;  // no such node
    EXPECT_TRUE(constructOutlines(network, computeMapRange(network.X, network.Y)).empty());
    network = gridNetwork();
    network.NrOfSides.clear();  // arrays shorter than the counts
    EXPECT_TRUE(constructOutlines(network, computeMapRange(network.X, network.Y)).empty());
}

}  // namespace
}  // namespace terravel::maps
