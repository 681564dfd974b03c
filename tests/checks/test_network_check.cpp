// The network relation check: the bearing table (with its north-west row),
// the clockwise order, the messages in rule order, and the conductivity part.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "checks/network_check.h"

namespace terravel {
namespace {

// A polygon centre with its node number. The index in the vector matters as well: network() copies
// entry p into slot p of the geometry arrays, so node 101 may well sit at position 0, and the
// tests tell the two numbers apart.
struct Point {
    int node;
    double x, y;
};

// Internal polygons first; neighbours by node number; Kaq of side k is 10 + k
// so that it shows whether the conductivities stayed in their slots.
TDataMod network(const std::vector<Point>& points, int NI, const std::vector<std::vector<int>>& neighbours) {
    TDataMod data;
    data.general.TotNrOfPoly = static_cast<int>(points.size());
    data.general.NrOfIntPoly = NI;
    data.general.NrOfExtPoly = static_cast<int>(points.size()) - NI;
    // The arrays are written by index below and so need their size first: geometry gets a slot per
    // polygon, the network one per internal polygon.
    data.sizeGeometry(static_cast<int>(points.size()));
    data.sizeNetwork(NI);
    for (size_t p = 0; p < points.size(); ++p) {
        data.geometry.Node[p] = points[p].node;
        data.geometry.X[p] = points[p].x;
        data.geometry.Y[p] = points[p].y;
        // Depends on the internal points coming first: with NI = 2 and eight points, positions 0
        // and 1 get 1 and positions 2 to 7 get 2.
        data.geometry.Kie[p] = static_cast<int>(p) < NI ? 1 : 2;
    }
    // With 0 the conductivity part treats a polygon as phreatic; a test that wants the other case
    // sets Ksc to 1 itself.
    data.index.Ksc.assign(static_cast<size_t>(NI), 0);
    // External polygons get no sides, so neighbours needs one list per internal polygon, holding
    // node numbers and not positions.
    for (size_t p = 0; p < static_cast<size_t>(NI); ++p) {
        data.network.NrOfSides[p] = static_cast<int>(neighbours[p].size());
        for (size_t k = 0; k < neighbours[p].size(); ++k) {
            data.network.Neighbour[k][p] = neighbours[p][k];
            data.network.Kaq[k][p] = 10.0 + static_cast<double>(k);
            data.network.Ktop[k][p] = 1.0;
        }
        // These start values are positive, so a -1 found after a check was put there by the check.
        data.network.Kvert[p] = 0.5;
        data.network.Dtop[p] = 2.0;
    }
    return data;
}

// Reads only the first NrOfSides slots of polygon p, in stored order, which makes the order after
// sorting comparable with a plain list.
std::vector<int> neighboursOf(const TDataMod& data, size_t p) {
    std::vector<int> list;
    for (int k = 0; k < data.network.NrOfSides[p]; ++k) list.push_back(data.network.Neighbour[static_cast<size_t>(k)][p]);
    return list;
}

// One internal polygon 1 at (0, 0) with external neighbours 2.. at the given offsets.
TDataMod star(const std::vector<std::pair<double, double>>& offsets, int firstNode = 1) {
    std::vector<Point> points{{firstNode, 0, 0}};
    std::vector<int> list;
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Nodes are numbered on from the centre in the order of the offsets: with firstNode 101
        // the second offset becomes node 103.
        points.push_back({firstNode + 1 + static_cast<int>(i), offsets[i].first, offsets[i].second});
        list.push_back(firstNode + 1 + static_cast<int>(i));
    }
    return network(points, 1, {list});
}

TEST(Bearing, ClockwiseFromNorthWithTheMendedNorthWestRow) {
    struct Case {
        double dx, dy, degrees;
    };
    // North is 0 and the angle grows clockwise. For (-1, 2) the deviation from north is atan(1/2)
    // = 26.565 degrees to the west, hence 360 - 26.565 = 333.435.
    const std::vector<Case> cases{{0, 1, 0},      {1, 1, 45},   {1, 0, 90},      {1, -1, 135},
                                  {0, -1, 180},   {-1, -1, 225}, {-1, 0, 270},   {-1, 1, 315},
                                  {-1, 2, 333.4349488}, {-2, 1, 296.5650512}, {2, 1, 63.4349488}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // Starting from (5, 5) instead of the origin shows that the result depends on the
        // coordinate differences alone.
        EXPECT_NEAR(bearing(5, 5, 5 + c.dx, 5 + c.dy) * 180 / std::numbers::pi, c.degrees, 1e-6);
    }
}

TEST(NetworkCheck, NeighboursAreStoredClockwiseAndConductivitiesStayInTheirSlots) {
    // Entered east, north, west, south: stored north, east, south, west.
    TextRunInterface ui;
    TDataMod data = star({{2, 0}, {0, 2}, {-2, 0}, {0, -2}});
    const NetworkCheckResult result = checkNetwork(data, ui);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(ui.messages.empty());
    // East, north, west and south were given the nodes 2, 3, 4 and 5, so clockwise from north
    // reads 3, 2, 5, 4.
    EXPECT_EQ(neighboursOf(data, 0), (std::vector<int>{3, 2, 5, 4}));
    // Slot 0 now holds node 3 instead of node 2, yet keeps its 10: sorting moves the neighbours
    // and leaves Kaq alone.
    EXPECT_EQ(data.network.Kaq[0][0], 10.0);
    EXPECT_EQ(data.network.Kaq[3][0], 13.0);
    // Indexed by node number and giving the position: node 1 is at 0 and node 5 at 4, while number
    // 0 belongs to no node and gives -1.
    EXPECT_EQ(result.nodePosition, (std::vector<int>{-1, 0, 1, 2, 3, 4}));

    // Two north-west neighbours: the one nearer west comes first.
    TDataMod northWest = star({{-1, 2}, {-2, 1}, {0, -2}, {2, 1}});
    EXPECT_TRUE(checkNetwork(northWest, ui).accepted);
    // The bearings of nodes 2 to 5 are about 333.4, 296.6, 180 and 63.4 degrees, so ascending
    // order is exactly the reverse of the entry order.
    EXPECT_EQ(neighboursOf(northWest, 0), (std::vector<int>{5, 4, 3, 2}));
}

TEST(NetworkCheck, MessagesInRuleOrder) {
    struct Case {
        const char* name;
        TDataMod data;
        std::string message;
    };
    const std::string occurrences =
        "The occurrences of a node number as a neighbor do not correspond to the number of sides of that node,  "
        "or a neighbor node number is not existing in the in the Overall data group,  or there are duplicate "
        "neighbors of one polygon. The errors concern node:  ";
    // Two internal polygons numbered 101 and 102 between externals; 102 does not
    // name 101 back, and 101 names 109, which is no node.
    const std::vector<Point> pair{{101, 0, 0}, {102, 2, 0}, {103, 0, 2}, {104, 0, -2}, {105, -2, 0},
                                  {106, 2, 2}, {107, 4, 0}, {108, 2, -2}};
    std::vector<Case> cases{
        {"negative neighbour", star({{0, 2}, {2, 0}, {0, -2}}), "The neighbor node numbers must be positive"},
        {"two sides", star({{0, 2}, {2, 0}}), "The number of sides must be at least 3"},
        {"relations that are not mutual, listed by position",
         network(pair, 2, {{103, 102, 104, 105}, {106, 107, 108, 103}}), occurrences + "1, 2"},
        {"a neighbour that is no node", network(pair, 2, {{103, 102, 104, 109}, {106, 107, 108, 101}}),
         occurrences + "1"},
        {"an internal neighbour listed twice", network(pair, 2, {{103, 102, 104, 102}, {106, 107, 108, 101}}),
         occurrences + "1, 2"},
        {"same coordinates", star({{0, 2}, {0, 0}, {0, -2}, {-2, 0}}, 101),
         "Node 101 and its neighbor 103 have the same coordinates.  Please adjust"},
        {"neighbours at 45 and 90 degrees", star({{2, 2}, {2, 0}, {0, -2}, {-2, 0}}),
         "There is a coordinate problem related to the following (Node,Neighbor) combination:  (1,2)  "},
    };
    // star() makes only positive node numbers, so the negative one is put in afterwards. The index
    // ties this line to the first entry of the table.
    cases[0].data.network.Neighbour[1][0] = -3;
    // Not const, because checkNetwork may reorder the neighbours in the data it is given.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextRunInterface ui;
        EXPECT_FALSE(checkNetwork(c.data, ui).accepted);
        // Comparing the whole list also proves that a refused network gives one message and no
        // further ones from later rules.
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    }
}

TEST(NetworkCheck, PairsThatAreNoCoordinateProblem) {
    // Counterparts of the refused pair at 45 and 90 degrees: (2, 0.1) has a bearing of about 87.1
    // degrees, which is enough to be accepted.
    const std::vector<std::vector<std::pair<double, double>>> accepted{
        {{2, 2}, {2, 0.1}, {0, -2}, {-2, 0}},  // moved slightly up from exactly level
        {{0, 2}, {2, 0}, {0, -2}, {-2, 0}},    // a regular grid
        {{0, 2}, {2, 1}, {0, -2}, {-2, 0}},    // straight above, then at a general angle
    };
    for (const auto& offsets : accepted) {
        TextRunInterface ui;
        TDataMod data = star(offsets);
        EXPECT_TRUE(checkNetwork(data, ui).accepted);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST(NetworkCheck, ConductivityPartMarksPhreaticPolygonsAndRefusesNegatives) {
    TextRunInterface ui;
    TDataMod phreatic = star({{0, 2}, {2, 0}, {0, -2}, {-2, 0}});
    EXPECT_TRUE(checkNetworkAndConductivities(phreatic, GroupCode::Conduct, ui).accepted);
    // Ksc is 0 here, so the 1.0, 0.5 and 2.0 from network() are replaced by the mark -1, which
    // does not count as negative data.
    EXPECT_EQ(phreatic.network.Ktop[2][0], -1.0);
    EXPECT_EQ(phreatic.network.Kvert[0], -1.0);
    EXPECT_EQ(phreatic.network.Dtop[0], -1.0);

    TDataMod other = star({{0, 2}, {2, 0}, {0, -2}, {-2, 0}});
    EXPECT_TRUE(checkNetworkAndConductivities(other, GroupCode::Network, ui).accepted);
    EXPECT_EQ(other.network.Kvert[0], 0.5);  // only for the conductivity group

    TDataMod semi = star({{0, 2}, {2, 0}, {0, -2}, {-2, 0}});
    // Without this the polygon would be phreatic and Kvert would be overwritten with the mark,
    // hiding the negative value under test.
    semi.index.Ksc[0] = 1;
    semi.network.Kvert[0] = -0.1;
    EXPECT_FALSE(checkNetworkAndConductivities(semi, GroupCode::Conduct, ui).accepted);
    EXPECT_EQ(ui.messages.back(), "Negative data are present. Please correct.");

    // The conductivity part runs also after a refused network check.
    TextRunInterface both;
    TDataMod refused = star({{0, 2}, {2, 0}});
    EXPECT_FALSE(checkNetworkAndConductivities(refused, GroupCode::Conduct, both).accepted);
    EXPECT_EQ(refused.network.Kvert[0], -1.0);
    // Only the message on the number of sides: the marking adds none. The separate interface keeps
    // the earlier messages out of this count.
    EXPECT_EQ(both.messages.size(), 1u);
}

}  // namespace
}  // namespace terravel
