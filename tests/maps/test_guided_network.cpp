// The guided construction of a regular network: internal and external
// positions, numbering, neighbours, the moved boundary of a row that starts
// far left of the row below, and the two work files it writes.
#include <gtest/gtest.h>

#include "maps/example_network.h"
#include "maps/guided_network.h"

namespace terravel::maps {
namespace {

RegularGrid gridOf(std::vector<double> Y, std::vector<double> X, std::vector<int> nodes, std::vector<double> firstX) {
    RegularGrid grid{std::move(Y), std::move(X), std::move(nodes), {}};
    for (double f : firstX) grid.firstColumn.push_back(columnAt(grid.X, f));
    return grid;
}

// The internal columns of each row, from row 1 up, as text ("" for none).
std::vector<std::string> internalColumns(const GuidedNetwork& network) {
    std::vector<std::string> rows;
    for (int r = 1; r <= network.rows; ++r) {
        std::string columns;
        for (int c = 1; c <= network.columns; ++c)
            if (network.at(r, c) == GridPosition::Internal) columns += std::to_string(c);
        rows.push_back(columns);
    }
    return rows;
}

TEST(GuidedNetwork, BuildsTheExampleNetwork) {
    const GuidedNetwork network = constructNetwork(exampleGrid());
    ASSERT_EQ(network.NrOfIntPoly, 9);
    ASSERT_EQ(network.NrOfExtPoly, 12);
    // Internal nodes 1..9, then external nodes 10..21, numbered column by column from the lowest row.
    const std::vector<double> X = {3, 5, 5, 6, 6, 6, 7, 7, 8, 1, 3, 3, 5, 5, 6, 6, 7, 7, 8, 8, 9};
    const std::vector<double> Y = {4, 4, 5, 4, 5, 6, 4, 5, 4, 4, 2, 5, 2, 6, 2, 8, 2, 6, 2, 5, 4};
    EXPECT_EQ(network.X, X);
    EXPECT_EQ(network.Y, Y);
    // Node 5 at (6, 5): west 3, north 6, east 8, south 4.
    EXPECT_EQ(network.neighbours[4], (std::array<int, 4>{3, 6, 8, 4}));
    EXPECT_EQ(network.neighbours[0], (std::array<int, 4>{10, 12, 2, 11}));
    EXPECT_EQ(network.nodeAt(3, 4), 5);
    EXPECT_EQ(network.at(5, 1), GridPosition::Empty);
    EXPECT_EQ(network.at(0, 1), GridPosition::Empty);
}

TEST(GuidedNetwork, InternalPositionsOfEachRow) {
    struct Case {
        const char* what;
        RegularGrid grid;
        std::vector<std::string> internal;  // columns per row, row 1 first
    };
    const std::vector<double> six = {1, 2, 3, 4, 5, 6};
    const Case cases[] = {
        {"the example", exampleGrid(), {"", "23456", "345", "4", ""}},
        // Row 3 starts two columns left of row 2: its boundary moves to column 2,
        // just left of row 2's first node, and its internal polygons lie on columns 3 and 4 only.
        {"boundary moved", gridOf({1, 2, 3, 4}, six, {2, 4, 5, 1}, {3, 3, 1, 1}), {"", "45", "34", ""}},
        // One column further left than the row below is no reason to move it.
        {"boundary kept", gridOf({1, 2, 3, 4}, six, {2, 4, 5, 1}, {3, 3, 2, 1}), {"", "45", "345", ""}},
        // The first and last rows never hold internal polygons, whatever their nodes.
        {"outer rows", gridOf({1, 2, 3}, {1, 2, 3}, {3, 3, 3}, {1, 1, 1}), {"", "2", ""}},
        // Inner columns only, even for a row over the whole width.
        {"whole width", gridOf({1, 2, 3}, {1, 2, 3, 4, 5}, {0, 5, 0}, {1, 1, 1}), {"", "234", ""}},
    };
    for (const Case& c : cases) {
        const GuidedNetwork network = constructNetwork(c.grid);
        EXPECT_EQ(internalColumns(network), c.internal) << c.what;
        // Every internal polygon has four neighbours, each naming it back on the opposite side.
        for (int n = 1; n <= network.NrOfIntPoly; ++n) {
            const auto& sides = network.neighbours[static_cast<size_t>(n - 1)];
            for (size_t s = 0; s < 4; ++s) {
                const int neighbour = sides[s];
                ASSERT_GE(neighbour, 1) << c.what;
                if (neighbour <= network.NrOfIntPoly) {
                    EXPECT_EQ(network.neighbours[static_cast<size_t>(neighbour - 1)][(s + 2) % 4], n) << c.what;
                }
            }
        }
    }
}

TEST(GuidedNetwork, WritesTheGeometryAndNetworkFiles) {
    // One internal node at (2, 20) and four external ones around it.
    const GuidedNetwork network = constructNetwork(gridOf({10, 20, 30}, {1, 2, 3.256}, {0, 3, 0}, {1, 1, 1}));
    EXPECT_EQ(guidedGeometryText(network),
              "    1\n"
              "    2    3    4    5\n"
              "    2.00\n"
              "    1.00    2.00    2.00    3.26\n"
              "   20.00\n"
              "   20.00   10.00   30.00   20.00\n"
              "   0  \n"
              "   0    0    0    0 \n"
              " 1 \n"
              " 2  2  2  2 \n");
    EXPECT_EQ(guidedNetworkText(network),
              "  1    2     0       0      4     0       0      5     0       0      3     0       0  \n"
              "     0  \n"
              "     0  \n");
}

}  // namespace
}  // namespace terravel::maps
