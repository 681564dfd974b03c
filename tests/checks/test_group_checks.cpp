// The group save checks: the named boundaries, the not-applicable marks, and
// the saved area fractions.
#include <gtest/gtest.h>

#include "checks/group_checks.h"

namespace terravel {
namespace {

// Two internal and three external polygons, one season; Kd, Kf, Ksc 0.
TDataMod dataSet() {
    // The geometry and network stay unsized here, so a test that needs nodes or sides has to call
    // sizeGeometry and sizeNetwork itself. The five polygons are the two internal plus the three
    // external ones, and the index vectors have one entry per internal polygon.
    TDataMod data;
    data.general.TotNrOfPoly = 5;
    data.general.NrOfIntPoly = 2;
    data.general.NrOfExtPoly = 3;
    data.general.NrOfSeasons = 1;
    data.index.Ksc = {0, 0};
    data.index.Kd = {0, 0};
    data.index.Kf = {0, 0};
    return data;
}

// A polygonal group: one vector of values per variable.
TDataMod polygonal(std::vector<std::vector<double>> slots) {
    TDataMod data = dataSet();
    // The position in the list picks the variable, and its meaning depends on the group checked
    // later: for Internal, slot 1 is Dr and slot 3 is Ksc, while for Totpor slot 0 is Ptr.
    for (size_t v = 0; v < slots.size(); ++v) data.polyBuffer.Slot[v] = slots[v];
    return data;
}

// A monthly group of one season, with the saved area fractions.
TDataMod monthly(std::vector<std::vector<double>> variables, std::vector<double> A = {0.5, 0.5},
                 std::vector<double> B = {0.3, 0.3}) {
    TDataMod data = dataSet();
    // The second index is the season, which is 0 because the data set has a single one. The copies
    // below matter because most monthly groups judge by the saved fractions and not by the buffer.
    // The defaults 0.5 and 0.3 leave 0.2 of unirrigated land, so by default all three land types
    // are present.
    for (size_t v = 0; v < variables.size(); ++v) data.monthBuffer.Value[v][0] = variables[v];
    data.copies.A[0] = A;
    data.copies.B[0] = B;
    data.copies.Gw[0] = {0, 0};
    return data;
}

// The check writes into data, so a case also serves as the place to read marks and saved copies
// after the run. The messages are the complete expected output in order, and an empty list means
// that the check must stay silent.
struct Case {
    const char* name;
    GroupCode group;
    TDataMod data;
    bool accepted;
    std::vector<std::string> messages;
};

// The vector is taken by non-const reference on purpose: the marks and copies written by the check
// must still be in the caller's cases afterwards. Each case gets its own interface, so messages of
// an earlier case cannot leak into the comparison.
void runCases(std::vector<Case>& cases) {
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextRunInterface ui;
        EXPECT_EQ(checkGroupSave(c.group, c.data, ui), c.accepted);
        EXPECT_EQ(ui.messages, c.messages);
    }
}

TEST(GroupChecks, PolygonCount) {
    struct Count {
        int total, added, removed;
        bool accepted;
    };
    // The limits apply to total + added - removed: 298 + 3 = 301 is refused and 297 + 3 = 300
    // passes, while at the lower end 4 passes and 5 - 2 = 3 is refused.
    for (const Count& c : std::vector<Count>{{298, 3, 0, false}, {297, 3, 0, true}, {4, 0, 0, true}, {5, 0, 2, false}}) {
        TDataMod data = dataSet();
        data.general.TotNrOfPoly = c.total;
        data.general.NrAdded = c.added;
        data.general.NrRemoved = c.removed;
        TextRunInterface ui;
        EXPECT_EQ(checkPolygonCount(data, ui), c.accepted) << c.total << " + " << c.added << " - " << c.removed;
    }
    TDataMod many = dataSet();
    many.general.TotNrOfPoly = 301;
    TextRunInterface ui;
    checkPolygonCount(many, ui);
    EXPECT_EQ(ui.messages.back(),
              "The total number of polygons plus the number added minus the number removed cannot be greater than "
              "300. A larger version can be made available.");
}

TEST(GroupChecks, PolygonalBoundaries) {
    std::vector<Case> cases;
    // Texts are compared character for character, so any change of wording or spacing in the check
    // must be repeated here. Rows come in pairs around a limit where possible, such as 0.1 and
    // 0.099 for Dr.
    cases.push_back({"Dr 0.1 passes", GroupCode::Internal, polygonal({{5, 5}, {0.1, 1}, {1, 1}, {0, 1}}), true, {}});
    cases.push_back({"Dr 0.099", GroupCode::Internal, polygonal({{5, 5}, {0.099, 1}, {1, 1}, {0, 1}}), false,
                     {"The roozone depth Dr and the transition zone thickness Dt must all be greater than 0.1 m."}});
    cases.push_back({"Ksc 2", GroupCode::Internal, polygonal({{5, 5}, {1, 1}, {1, 1}, {0, 2}}), false,
                     {"The index for auifer characteristics can only be  0  or  1"}});
    // This row holds both ends of the range, 0.9 in slot 0 and 0.1 in slot 2, so it proves that
    // both limits are inclusive.
    cases.push_back({"Ptr 0.9 passes", GroupCode::Totpor, polygonal({{0.9, 0.5}, {0.5, 0.5}, {0.1, 0.5}}), true, {}});
    cases.push_back({"Ptr 0.91", GroupCode::Totpor, polygonal({{0.91, 0.5}, {0.5, 0.5}, {0.5, 0.5}}), false,
                     {"The total porosity should be between 0.1 and 0.9"}});
    cases.push_back({"Per 0.5 passes", GroupCode::Effpor,
                     polygonal({{0.5, 0.1}, {0.1, 0.1}, {0.1, 0.1}, {0.02, 0.02}}), true, {}});
    cases.push_back({"Peq 0.009", GroupCode::Effpor,
                     polygonal({{0.1, 0.1}, {0.1, 0.1}, {0.1, 0.009}, {0.001, 0.001}}), false,
                     {"The effective porosity should be between 0.01 and 0.5"}});
    cases.push_back({"Flq 2.1", GroupCode::Leaching, polygonal({{1, 1}, {1, 1}, {1, 2.1}, {-5, -5}}), false,
                     {"The leaching efficiency should be between 0.01 and 2"}});
    // The row before has the same -5 values in slot 3 and differs from this one in Flq, 2.1
    // against 2. Together they show that the refusal there came from Flq.
    cases.push_back({"Fls is not tested", GroupCode::Leaching, polygonal({{1, 1}, {1, 1}, {1, 2}, {-5, -5}}), true, {}});
    cases.push_back({"Kd 0.5", GroupCode::Agricult, polygonal({{0.5, 0}, {0, 0}, {0, 0}, {1, 1}}), false,
                     {"The drainage index Kd must be 0 or 1"}});
    // Kd in slot 0 must be exactly 0 or 1, but the 7 in slot 2 is let through: this check puts no
    // such limit on Kr.
    cases.push_back({"Kr 7 passes", GroupCode::Agricult, polygonal({{1, 0}, {0, 0}, {7, 0}, {1, 1}}), true, {}});
    cases.push_back({"Dc negative", GroupCode::Critdepth, polygonal({{5, 5}, {2, -0.1}, {5, 5}}), false,
                     {"You have changed input data. Please adjust all negative values"}});
    // External groups carry three values per slot, one for each external polygon, where internal
    // groups carry two.
    cases.push_back({"external Cq negative", GroupCode::Extsal, polygonal({{1, 1, -1}, {5, 5, 5}}), false,
                     {"You have changed input data. Please adjust all negative values"}});
    cases.push_back({"Qinflow negative", GroupCode::Qinflow, polygonal({{0, 0}, {0, -1}, {0, 0}}), false,
                     {"You have changed input data. Please adjust all negative values"}});
    runCases(cases);

    // The storativity warning does not refuse.
    TDataMod semi = polygonal({{0.1, 0.1}, {0.1, 0.1}, {0.1, 0.1}, {0.02, 0.02}});
    // The storativities of 0.02 in slot 3 raised no message in the Effpor row above, where Ksc was
    // 0. Marking polygon 2 as semi-confined is what brings the warning out, and the save is still
    // accepted.
    semi.index.Ksc = {0, 1};
    TextRunInterface ui;
    EXPECT_TRUE(checkGroupSave(GroupCode::Effpor, semi, ui));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Warning: the storativity of the semi-confined aquifer seems too large."});
}

TEST(GroupChecks, NotApplicableMarksOfDrainageAndSubsoil) {
    TDataMod drainage = polygonal({{1.5, 1.5}, {0.01, -3}, {0.02, 7}});
    // Polygon 1 is drained and keeps its values. Polygon 2 is not, so its three values become -1
    // whatever they were, and its -3 does not cause a refusal.
    drainage.index.Kd = {1, 0};
    TextRunInterface ui;
    EXPECT_TRUE(checkGroupSave(GroupCode::Drainage, drainage, ui));
    EXPECT_EQ(drainage.polyBuffer.Slot[0], (std::vector<double>{1.5, -1}));
    EXPECT_EQ(drainage.polyBuffer.Slot[1], (std::vector<double>{0.01, -1}));
    EXPECT_EQ(drainage.polyBuffer.Slot[2], (std::vector<double>{0.02, -1}));

    // Marks stay even when the same check refuses.
    TDataMod subsoil = polygonal({{2, 2}, {-2, 2}, {2, 2}, {2, 2}});
    subsoil.index.Kd = {1, 0};
    // The refusal comes from the -2 in slot 1 of the drained polygon 1, where that value is in
    // use. The three marks below must be in the buffer all the same.
    EXPECT_FALSE(checkGroupSave(GroupCode::Saltdeep, subsoil, ui));
    EXPECT_EQ(subsoil.polyBuffer.Slot[2][0], -1.0);  // Cx where drained
    EXPECT_EQ(subsoil.polyBuffer.Slot[0][1], -1.0);  // Cxa, Cxb where not drained
    EXPECT_EQ(subsoil.polyBuffer.Slot[1][1], -1.0);
}

TEST(GroupChecks, OverallGeometry) {
    TextRunInterface ui;
    TDataMod data = dataSet();
    data.sizeGeometry(5);
    data.geometry.Node = {1, 2, 3, 4, 5};
    // Two entries of 1 and three of 2 agree with the two internal and three external polygons that
    // the general data must show after the check.
    data.geometry.Kie = {1, 2, 1, 2, 2};
    EXPECT_TRUE(checkOverallGeometry(data, ui));
    EXPECT_EQ(data.general.NrOfIntPoly, 2);
    EXPECT_EQ(data.general.NrOfExtPoly, 3);

    // From here on each step changes the same data set, so the settings of earlier steps remain in
    // force when the next one is checked.
    data.geometry.Kie[4] = 3;
    EXPECT_FALSE(checkOverallGeometry(data, ui));
    EXPECT_EQ(ui.messages.back(), "The internal/external index must be 1 or 2");

    data.geometry.Kie[4] = -1;  // removal marks while removing two polygons
    // Two removals are announced but a single node carries the mark -1, so the counts disagree.
    data.general.NrRemoved = 2;
    data.editor.TotNrOfPolyBeforeRemoval = 5;
    EXPECT_FALSE(checkOverallGeometry(data, ui));
    EXPECT_EQ(ui.messages.back(),
              "The number of nodes with removal index -1 does not correspond to the number of nodes to be removed "
              "as indicated under the general data.  Please adjust.");

    // The removal mismatch of the previous step is still present, yet the last message must be the
    // one on node numbers.
    data.geometry.Node[0] = -1;
    EXPECT_FALSE(checkOverallGeometry(data, ui));
    EXPECT_EQ(ui.messages.back(), "The node numbers must be positive");
}

TEST(GroupChecks, MonthlyNegativesAndMarks) {
    std::vector<Case> cases;
    // Polygon 1: A = 0.7, B = 0.3 (no U land); polygon 2: A = 0, B = 0.3.
    const std::vector<double> A{0.7, 0}, B{0.3, 0.3};
    // The two -5 values stand where the land type is absent: EpA of polygon 2 with A = 0, and EpU
    // of polygon 1 with A + B = 1. They are replaced by -1 and not counted as negative input.
    cases.push_back({"climate", GroupCode::Climate, monthly({{0.1, 0.1}, {0.1, -5}, {0.1, 0.1}, {-5, 0.1}}, A, B), true, {}});
    cases.push_back({"climate with Kf 1", GroupCode::Climate, monthly({{0.1, 0.1}, {0.1, 0.1}, {0.1, 0.1}, {-5, 0.1}}, A, B),
                     false, {"You have made input changes. Please adjust all negative data."}});
    // The key is set after the push because monthly() starts with Kf 0. With Kf 1 polygon 1 needs
    // its EpU although it has no U land, so the same -5 now refuses. The cases are addressed by
    // position, so a new row must go after those indexed in this test.
    cases[1].data.index.Kf = {1, 0};
    cases.push_back({"irrigation", GroupCode::Irrigation, monthly({{0, -0.1}, {1, 1}, {0.2, -3}, {0.1, 0.1}}, A, B), false,
                     {"You have made input changes. Please adjust all negative data."}});
    cases.push_back({"storage efficiency", GroupCode::Storeff, monthly({{0.8, -1}, {0.8, 0.8}, {-1, 0.8}}, A, B), true, {}});
    cases.push_back({"areas: negative rice index where A > 0", GroupCode::Areas,
                     monthly({{0.5, 0}, {0.3, 0.3}, {-1, 0}, {0, 0}}), false,
                     {"You have made input changes. Please adjust all negative data, including the rice cropping index."}});
    runCases(cases);
    // Marks: EpA where A = 0, EpU where A + B = 1 and Kf = 0.
    EXPECT_EQ(cases[0].data.monthBuffer.Value[1][0], (std::vector<double>{0.1, -1}));
    EXPECT_EQ(cases[0].data.monthBuffer.Value[3][0], (std::vector<double>{-1, 0.1}));
    EXPECT_EQ(cases[3].data.monthBuffer.Value[0][0], (std::vector<double>{0.8, -1}));
    EXPECT_EQ(cases[3].data.monthBuffer.Value[2][0], (std::vector<double>{-1, 0.8}));
}

TEST(GroupChecks, AreaFractions) {
    std::vector<Case> cases;
    cases.push_back({"A 1.2", GroupCode::Areas, monthly({{1.2, 0}, {0, 0}, {0, 0}, {0, 0}}), false,
                     {"Area fractions must be between 0 and 1"}});
    // Each fraction is within 0 to 1, but 0.6 + 0.5 = 1.1 breaks the rule on the sum.
    cases.push_back({"A 0.6 and B 0.5", GroupCode::Areas, monthly({{0.6, 0}, {0.5, 0}, {0, 0}, {1, 0}}), false,
                     {"The sum of area fraction A under type A crops plus area fraction B under type B crops cannot be "
                      "more than 1"}});
    cases.push_back({"rice index 2", GroupCode::Areas, monthly({{0.6, 0}, {0.2, 0}, {2, 0}, {1, 0}}), false,
                     {"Rice crop indices can only be 0 or 1"}});
    // The rice index 7 belongs to polygon 2, where A is 0, so it is overwritten with -1 and not
    // refused. The 2 in the row before stands where A is 0.6 and is refused.
    cases.push_back({"accepted", GroupCode::Areas, monthly({{0.6, 0}, {0.2, 0.1}, {1, 7}, {0, 1}}), true, {}});
    runCases(cases);
    // A season with A = 0 gets RcA = -1; the saved fractions follow the values
    // saved, also when the sum refused them.
    EXPECT_EQ(cases[3].data.monthBuffer.Value[2][0], (std::vector<double>{1, -1}));
    // These three lines fix the order of steps: range test, then copy, then sum test. A = 1.2
    // stops before the copy and leaves the old 0.5, while the refused 0.6 and 0.5 have already
    // been copied.
    EXPECT_EQ(cases[3].data.copies.A[0], (std::vector<double>{0.6, 0}));
    EXPECT_EQ(cases[1].data.copies.B[0], (std::vector<double>{0.5, 0}));
    EXPECT_EQ(cases[0].data.copies.A[0], (std::vector<double>{0.5, 0.5}));  // refused before the copy
}

TEST(GroupChecks, ReuseAndExternalLevels) {
    std::vector<Case> cases;
    cases.push_back({"Gu negative where drained", GroupCode::Reuse, monthly({{-0.1, -0.1}, {0, 0}}), false,
                     {"The re-use of drainage water cannot be negative"}});
    cases[0].data.index.Kd = {1, 0};
    cases.push_back({"Fw 1.5 where Gw > 0", GroupCode::Reuse, monthly({{0, 0}, {0, 1.5}}), false,
                     {"The re-use fraction of well water must be between 0 and 1"}});
    // Fw is judged where the saved Gw is above 0. With Gw 0.2 in polygon 2 its 1.5 is refused,
    // while the next case keeps Gw 0 and passes with 1.5 in both polygons.
    cases[1].data.copies.Gw[0] = {0, 0.2};
    cases.push_back({"Fw 1.5 where Gw = 0", GroupCode::Reuse, monthly({{0, 0}, {1.5, 1.5}}), true, {}});
    runCases(cases);

    // Externals 3, 4, 5 with BL -20; the level of node 4 equals its BL.
    auto externalData = [] {
        TDataMod data = polygonal({{1, 1, 1}, {8, -20, 8}});
        data.sizeGeometry(5);
        data.geometry.Node = {1, 2, 3, 4, 5};
        data.geometry.BL = {-20, -20, -20, -20, -20};
        data.sizeNetwork(2);
        data.network.NrOfSides = {3, 3};
        for (int k = 0; k < 3; ++k) {
            // In this data set the side comes first and the polygon second. Read by column,
            // polygon 1 borders 2, 3 and 5, and polygon 2 borders 1, 4 and 5, so node 4 is reached
            // through side 1 of polygon 2 alone.
            data.network.Kaq[static_cast<size_t>(k)] = {1, 1};
        }
        data.network.Neighbour[0] = {2, 1};
        data.network.Neighbour[1] = {3, 4};
        data.network.Neighbour[2] = {5, 5};
        return data;
    };
    TextRunInterface ui;
    TDataMod level = externalData();
    EXPECT_FALSE(checkGroupSave(GroupCode::Exthead, level, ui));
    EXPECT_EQ(ui.messages.back(),
              "In each season the initial external water level must be higher than the bottom level of the aquifer.");
    TDataMod closed = externalData();
    // This closes the one side that leads to node 4, so its level of -20, equal to the bottom, is
    // no longer tested and the save passes.
    closed.network.Kaq[1][1] = 0;  // polygon 2 borders node 4 across a closed side
    EXPECT_TRUE(checkGroupSave(GroupCode::Exthead, closed, ui));
}

}  // namespace
}  // namespace terravel
