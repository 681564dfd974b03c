// The full input check: every family of rules on the two-polygon fixture with
// lines replaced, the boundaries, the stepwise rules, the limits and malformed
// files. Expected lines are written out in full, so a changed text shows.
#include <gtest/gtest.h>

#include <cmath>

#include "checks/input_check.h"
#include "input_files.h"
#include "test_support.h"

namespace terravel {
namespace {

using test::Edits;
namespace line = test::line;

// Keeps both views of one check: the result object returned to the caller and the text that
// reached error.lst. Tests compare them to see that the file holds the messages plus its two
// header lines.
struct Checked {
    InputCheckResult result;
    std::vector<std::string> errorList;  // the file as written
};

// The run input belongs to the caller, so one RunInput can be passed through several steps to test
// what a later step keeps. The header file differs from the input file on purpose: the first line
// of the error list must show the header name, not the name of the file read.
Checked check(const std::vector<std::string>& lines, RunInput& run, int StepNr = 0) {
    test::TempFolder folder;
    test::writeText(folder / "in.inp", test::joinLines(lines));
    InputCheckSettings settings;
    settings.inputFile = folder / "in.inp";
    settings.headerFile = "/data/first.inp";
    settings.workingFolder = folder.path();
    settings.StepNr = StepNr;
    // The check runs while the structure is being built, with the list still empty. error.lst is
    // read afterwards, because the check has to write it first, and before the temporary folder
    // goes out of scope.
    Checked checked{runFullInputCheck(settings, run), {}};
    checked.errorList = test::readLines(folder / "error.lst");
    return checked;
}

// Starts from an empty RunInput on each call, so no value of an earlier case can hide a missing
// one. The lines returned leave out the header and the blank line after it.
std::vector<std::string> messagesFor(const std::vector<std::string>& lines, int StepNr = 0) {
    RunInput run;
    return check(lines, run, StepNr).result.messageLines();
}

// An edit replaces one whole line of the fixture, so values that should stay must be repeated in
// the new text. The expected list is complete and ordered: a rule that fires in addition, or in
// another order, fails the case.
struct Case {
    const char* name;
    Edits edits;
    std::vector<std::string> expected;
};

void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messagesFor(test::fixtureLines("two_polygons.inp", c.edits)), c.expected);
    }
}

TEST(FullInputCheck, CorrectFileGivesTheHeaderOnlyAndFillsTheRunInput) {
    RunInput run;
    const Checked checked = check(test::fixtureLines("two_polygons.inp"), run);
    EXPECT_EQ(checked.result.outcome, InputCheckOutcome::Completed);
    EXPECT_FALSE(checked.result.errorsFound());
    EXPECT_EQ(checked.errorList,
              (std::vector<std::string>{" THE FOLLOWING ERRORS WERE FOUND IN: /data/first.inp", ""}));

    // The values below are spread over the groups of the file, so a reader that slips by one
    // number or one line shows up in at least one of them.
    EXPECT_EQ(run.settings.Title2, "Every rule passes");
    EXPECT_EQ(run.settings.NrOfMonths, 12);
    EXPECT_EQ(run.settings.NT(), 8);
    EXPECT_EQ(run.settings.NI(), 2);
    EXPECT_TRUE(run.stepwise.stepwise);
    // The vector covers all eight nodes, with the two internal ones first. External nodes have no
    // sides of their own and hold 0.
    EXPECT_EQ(run.geometry.NrOfSides, (std::vector<int>{4, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.network.sideCounts, run.geometry.NrOfSides);
    EXPECT_EQ(run.internal.Ksc, (std::vector<int>{0, 1}));
    EXPECT_EQ(run.keys.Kd, (std::vector<int>{1, 0}));
    // The season comes first and the polygon second, both counted from 0, so this is season 1,
    // polygon 2. The boundary level below it is indexed by the position among all nodes, where 7
    // is node 8.
    EXPECT_DOUBLE_EQ(run.season.A[0][1], 0.4);
    EXPECT_DOUBLE_EQ(run.boundary.Hw[0][7], 8.0);
    EXPECT_EQ(run.initial.Cq, (std::vector<double>{2, 2, 1, 1, 1, 1, 1, 1}));
    // Permanent land use and aquifer thickness.
    EXPECT_DOUBLE_EQ(run.landUse.Ac[0], 0.5);
    EXPECT_DOUBLE_EQ(run.landUse.Uc[1], 0.3);
    // The thickness is what remains between the transition zone and the aquifer bottom: a surface
    // at 10 less 1 for Dr and 2 for Dx, down to a bottom at -20, gives 27.
    EXPECT_DOUBLE_EQ(run.internal.Dq[0], 27.0);
    // Neighbour table: internal rows as listed, external rows point back.
    EXPECT_EQ(run.network.neighbourTable[0], (std::array<int, 6>{3, 2, 4, 5, 0, 0}));
    EXPECT_EQ(run.network.neighbourTable[2], (std::array<int, 6>{1, 0, 0, 0, 0, 0}));  // node 3: north of 1
    EXPECT_EQ(run.network.neighbourTable[6], (std::array<int, 6>{0, 2, 0, 0, 0, 0}));  // node 7: east of 2
    // The table goes from node number to position counted from 0, hence 6 for node 7.
    EXPECT_EQ(run.network.nodePosition[7], 6);
}

TEST(FullInputCheck, SquareGridOfSpacing2AtScale10000) {
    RunInput run;
    ASSERT_FALSE(check(test::fixtureLines("two_polygons.inp"), run).result.errorsFound());
    for (int p = 0; p < 2; ++p) {
        // On the map the four sides each contribute 2 x 2, and 16 / 4 gives 4 cm2. At scale 10000
        // one centimetre is 100 m, so the area is 4 x 10000 = 40000 m2. Edge length and node
        // distance stay in map units, and their ratio of 1 is the conductance factor.
        EXPECT_DOUBLE_EQ(run.geometry.Area[static_cast<size_t>(p)], 40000.0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(run.network.conductanceFactor[static_cast<size_t>(p)][static_cast<size_t>(k)], 1.0);
            EXPECT_DOUBLE_EQ(run.network.edgeLength[static_cast<size_t>(p)][static_cast<size_t>(k)], 2.0);
            EXPECT_DOUBLE_EQ(run.network.nodeDistance[static_cast<size_t>(p)][static_cast<size_t>(k)], 2.0);
        }
    }
    // With a factor of 1 the conductivities come out as they were read. A grid with other
    // proportions is needed to see the scaling, as in the stretched grid further down.
    EXPECT_DOUBLE_EQ(run.network.Kaq[1][0], 1.0);
    EXPECT_DOUBLE_EQ(run.network.Ktop[1][0], 0.5);
    EXPECT_DOUBLE_EQ(run.geometry.Area[2], 0.0);  // external
}

TEST(FullInputCheck, GeneralData) {
    // The lower limit of the scale is inclusive. The time step is replaced by 1 without a message,
    // and that is why 0 months brings up the time step rule: 1 cannot be less than 0. Season
    // lengths must be above 0 and may reach 12, so both 12.5 and 0 are refused, while a single
    // season of 12 passes.
    runCases({
        {"Scale 200 passes", {{line::Line7, "200 1 1"}}, {}},
        {"Scale 199", {{line::Line7, "199 1 1"}}, {" The scale should be at least 200"}},
        {"any time step becomes 1", {{line::Line7, "10000 0 1"}}, {}},
        {"NrOfMonths 0",
         {{line::Line3, "0 1 1  99"}},
         {" The time step should be at least 1 and less than the number of months"}},
        {"accuracy outside 1..3",
         {{line::Line7, "10000 1 4"}},
         {" The accuracy level must be 1, 2 or 3; line 7 holds \"4\""}},
        {"a season of 12 months passes", {{line::Ts, "12"}}, {}},
        {"a season of no length",
         {{line::Ts, "0"}},
         {" The duration of season 1 must be greater than 0 and at most 12 months"}},
        {"a season longer than a year",
         {{line::Ts, "12.5"}},
         {" The duration of season 1 must be greater than 0 and at most 12 months"}},
    });
    // The season is named by its number, each one that fails.
    std::vector<std::string> seasons = test::seasonalFixture(3, {});
    // The line constants count from 1 and the vector from 0, hence the subtraction. The lengths
    // 1.0 and 0.5 pass, so the message must name season 2 and nothing else.
    seasons[line::Ts - 1] = "  1.0  -1  0.5";
    EXPECT_EQ(messagesFor(seasons),
              std::vector<std::string>{" The duration of season 2 must be greater than 0 and at most 12 months"});
    test::TestNetwork counts = test::squareCross();  // NT 5, NI 1, NE 4 pass
    EXPECT_EQ(messagesFor(test::networkLines(counts)), std::vector<std::string>{});

    // Two internal and two external polygons: G3 only.
    test::TestNetwork two;
    // Each internal node has three sides, the other internal node and both external ones, so the
    // rule on the number of sides is met. The two external nodes, one short of three, are then the
    // only thing left to report. Neighbours are listed clockwise, as the geometry expects.
    two.Node = {1, 2, 3, 4};
    two.X = {0, 2, 1, 1};
    two.Y = {0, 0, 2, -2};
    two.NI = 2;
    two.neighbours = {{3, 2, 4}, {3, 4, 1}};
    EXPECT_EQ(messagesFor(test::networkLines(two)),
              std::vector<std::string>{" There must be at least 3 external nodes"});
}

TEST(FullInputCheck, OverallGeometry) {
    // Node 5 is the third external node, after the two internal ones, which is why the message
    // names it. When the number of sides drops to two, the network line has to shrink with it: the
    // reader takes as many neighbours as the sides announce, and leftover numbers would be read as
    // the next values.
    runCases({
        {"Ki/e 3 on an external polygon",
         {{line::KieExt, "2  2  3  2  2  2"}},
         {" The index Kei for internal/external nodes in polygon   5 should be 1 or 2"}},
        {"two sides",
         {{line::Sides, "4 2"}, {line::Net2, "2   6 1.0 0.5   7 1.0 0.5"}},
         {" The number of sides of polygon  2 should be at least 3"}},
    });
}

TEST(FullInputCheck, InternalSystem) {
    // A thickness of exactly 0.1 passes. With Dx 0.05 the bottom of the transition zone rises to
    // 1.05, above the given Dtop, so a second rule fires. With SL -17 the sum -17 - 1 - 2 reaches
    // the bottom at -20, leaving no aquifer, and both the level and the thickness are reported.
    // Ksc is read as a real and compared: 0.5 is not cut down to 0, and 1.00 counts as 1.
    runCases({
        {"Dr exactly 0.1 passes", {{line::Dr, "0.1  1.0"}}, {}},
        {"Dr 0.09", {{line::Dr, "0.09  1.0"}}, {" The rootzone thickness Dr in node   1 should be greater than 0.1 m"}},
        {"Dx 0.05 on a semi-confined polygon also puts Dtop below the transition zone",
         {{line::Dx, "2.0  0.05"}},
         {" The transition zone thickness Tra in node   2 should be greater than 0.1 m",
          " The depth Dtop of the semi-conf. layer in node   2",
          " cannot be greater than its bottom depth Dr+Dx."}},
        {"SL - Dr - Dx equal to BL",
         {{line::SL, "10  -17"}},
         {" The bottom level in node   2 is too high, take care that SL-Dr-Tra>BL",
          " The thickness of the aquifer in node   2 is less than 0.1 m"}},
        {"Ksc 2", {{line::Ksc, "0  2"}}, {" The aquifer type in node   2 should only be 0 or 1"}},
        {"Ksc 0.5 is no aquifer type", {{line::Ksc, "0  0.5"}}, {" The aquifer type in node   2 should only be 0 or 1"}},
        {"Ksc written 1.00 is 1", {{line::Ksc, "0.00  1.00"}}, {}},
    });
}

TEST(FullInputCheck, NetworkRelations) {
    // A neighbour 0 is reported both as inconsistent and as a wrong count, and 9 exceeds the eight
    // nodes of the fixture. Kaq may be 0, which closes a side, but not negative. Ktop of node 1 is
    // -1.0 throughout and passes because that node is phreatic. The broken line shows that numbers
    // are read one after the other and not by line.
    runCases({
        {"neighbour 0",
         {{line::Net1, "1   3 1.0 -1.0   0 1.0 -1.0   4 1.0 -1.0   5 1.0 -1.0"}},
         {" A neighbouring node number of node   1 is inconsistent.",
          " The number of neighbouring nodes of node   1 is inconsistent."}},
        {"neighbour that is no node number",
         {{line::Net1, "1   3 1.0 -1.0   9 1.0 -1.0   4 1.0 -1.0   5 1.0 -1.0"}},
         {" The number of neighbouring nodes of node   1 is inconsistent.",
          " The neighbouring node   9 of node   1 is not a node number"}},
        {"neighbours 3, 2, 3, 5: one duplicate",
         {{line::Net1, "1   3 1.0 -1.0   2 1.0 -1.0   3 1.0 -1.0   5 1.0 -1.0"}},
         {" Duplicate neighbor nodes of node   1 should be avoided."}},
        {"negative Kaq; Kaq 0 passes",
         {{line::Net2, "2   6 0.0 0.5   7 -1.0 0.5   8 1.0 0.5   1 1.0 0.5"}},
         {" The conductivity Khor from node   2 to   7 should be >0."}},
        {"negative Ktop counts only where semi-confined",
         {{line::Net2, "2   6 1.0 0.5   7 1.0 0.5   8 1.0 -0.5   1 1.0 0.5"}},
         {" The conductivity TopCond from node   2 to   8 should be >0."}},
        {"a network line broken over two lines reads the same",
         {{line::Net1, "1   3 1.0 -1.0   2 1.0\n -1.0   4 1.0 -1.0   5 1.0 -1.0"}},
         {}},
    });
}

TEST(FullInputCheck, SemiConfiningLayerRulesRunOneAfterTheOther) {
    // Dr + Dx is 3.0 in polygon 2, so 3.01 is the first value refused. In the last case Ksc 1 also
    // makes polygon 1 semi-confined, and its four Ktop values of -1.0 start to count, reported in
    // the order of its neighbour list: 3, 2, 4, 5. Kver is then tested for all polygons before
    // Dtop is tested for any, so merging the loops would change the order of the list.
    runCases({
        {"Dtop equal to Dr + Dx passes", {{line::Dtop, "-1  3.0"}}, {}},
        {"Dtop above the bottom of the transition zone",
         {{line::Dtop, "-1  3.01"}},
         {" The depth Dtop of the semi-conf. layer in node   2", " cannot be greater than its bottom depth Dr+Dx."}},
        {"S1 for all, then S2 for all",
         {{line::Ksc, "1  1"}, {line::Kvert, "-1  -0.01"}, {line::Dtop, "-1  -0.5"}},
         {" The conductivity TopCond from node   1 to   3 should be >0.",
          " The conductivity TopCond from node   1 to   2 should be >0.",
          " The conductivity TopCond from node   1 to   4 should be >0.",
          " The conductivity TopCond from node   1 to   5 should be >0.",
          " The hydr. cond. Kver of node   1 should not be negative",
          " The hydr. cond. Kver of node   2 should not be negative",
          " The depth Dtop of the semi-conf. layer in node   1 should not be negative",
          " The depth Dtop of the semi-conf. layer in node   2 should not be negative"}},
    });
}

TEST(FullInputCheck, PorositiesAndLeaching) {
    // Per must stay below Ptr, so equal values are refused, whereas Psq may equal Ptq: 0.5 passes
    // and 0.51 does not. Psq is judged for semi-confined polygons, so the 0 in the phreatic
    // polygon 1 gives nothing. These messages carry no node number, and a leaching efficiency of 0
    // must bring up its own rule alone.
    runCases({
        {"Ptr 1", {{line::Ptr, "1  0.5"}}, {" The total porosity must be >0 and <1"}},
        {"Per equal to Ptr", {{line::Per, "0.5  0.1"}}, {" The effective porosity must be >0 and < total the porosity"}},
        {"Psq equal to Ptq passes", {{line::Psq, "0.001  0.5"}}, {}},
        {"Psq above Ptq",
         {{line::Psq, "0.001  0.51"}},
         {" The storativity Psq of the semi confining layer must be >0 and < total the porosity"}},
        {"Psq 0 on a phreatic polygon passes", {{line::Psq, "0  0.001"}}, {}},
        {"Flr 0 gives L1 only", {{line::Flr, "0  1"}}, {" The leaching efficiency Flr of the root zone must be >0"}},
        {"Fls 0", {{line::Fls, "0.8  0"}}, {" The leaching efficiency Fls of surface draiange must be >0"}},
        {"Flq -1", {{line::Flq, "1  -1"}}, {" Leaching efficiencies Flx and/or Flq should be >0"}},
    });
}

TEST(FullInputCheck, KeysAndDrainage) {
    const std::string K1 = " Keys for agr. pract. (Kd, Kf, Kr, Kw) have irregular values (not 0 or 1)";
    runCases({
        {"Kd 2", {{line::Kd, "2  0"}}, {K1}},
        {"Kd 0.5", {{line::Kd, "0.5  0"}}, {K1}},
        {"Kr 3 gives nothing", {{line::Kr, "3  0"}}, {}},
        {"Kf 1 with Krf 2 outside the stepwise calculation",
         {{line::Line3, "12 1 0  99"}, {line::Kf, "1  0"}, {line::Krf, "2  1"}},
         {K1}},
        {"Kf 1 with Krf 2 in the stepwise calculation", {{line::Kf, "1  0"}, {line::Krf, "2  1"}}, {}},
        {"drains at the bottom of the root zone",
         {{line::Dd, "1.0  -1"}},
         {" The drains should be in the transition zone: Dr < Dd < Dr+Dx"}},
        {"negative QH1 where drained",
         {{line::QH1, "-0.01  -1"}},
         {" Drainage reaction factors QH1 and QH2 cannot be negative"}},
    });
    RunInput run;
    check(test::fixtureLines("two_polygons.inp", {{line::Kr, "3  4"}}), run);
    // Kr gives no message because it is not kept: the 3 and 4 of the file are stored as 0.
    EXPECT_EQ(run.keys.Kr, (std::vector<int>{0, 0}));
}

TEST(FullInputCheck, MonthlyData) {
    // Values that belong to drains or wells are judged where those exist. Gu and Frd of -1 pass in
    // polygon 2, which is not drained, and Fw may be 1.5 or -3 as long as Gw is 0. Once Gw is 0.1
    // the same 1.5 is refused.
    runCases({
        {"rain", {{line::Pp, "-0.01  0.05"}}, {" Rainfall (Rain) cannot be negative"}},
        {"A below 0", {{line::A, "-0.1  0.4"}}, {" Area fractions must be >=0 and =<1"}},
        {"field irrigation", {{line::IaA, "-0.1  0.2"}}, {" Field irrigation should be >=0"}},
        {"Gu where drained", {{line::Gu, "-0.1  -1"}}, {" Drain water re-use Gu cannot be negative"}},
        {"Gw", {{line::Gw, "-0.1  0"}}, {" The well discharge Gw cannot be negative"}},
        {"Gw > 0 with Fw 1.5",
         {{line::Gw, "0.1  0"}, {line::Fw, "1.5  0"}},
         {" Re-use fraction Fw of well water must be >=0 and =<1"}},
        {"Gw 0 with any Fw", {{line::Fw, "1.5  -3"}}, {}},
        {"Frd where drained", {{line::Frd, "1.5  -1"}}, {" The drainage control factor Fcd must be >=0 and =<1"}},
    });
    // A + B = 1.2 in season 2 of node 2: the two lines of A3, no A2.
    EXPECT_EQ(messagesFor(test::seasonalFixture(2, {{{line::A, 2}, "0.5  0.9"}})),
              (std::vector<std::string>{" The sum of the irrigated area fractions A and B of node  2",
                                        " and in season  2 must be >=0 and =<1"}));
}

TEST(FullInputCheck, InitialStateAndBoundary) {
    // Both inflow rules run on one polygon before the next, as do the salinity rules, so the
    // messages are grouped by node. Which transition zone salinity is judged depends on drainage:
    // Cxb in the drained polygon 1 and Cx in polygon 2. The -1 in the other place is the mark for
    // not applicable and must not be reported.
    runCases({
        {"Dc 0", {{line::Dc, "0  2"}}, {" The critical depth Dc of the water water table must be >0"}},
        {"Q1 then Q2 per polygon",
         {{line::Cinf, "-1  0"}, {line::Qout, "0  -1"}},
         {" The aquifer inflow salinity in node   1 cannot be negative",
          " The aquifer inflow/outflow conditions in node   2 cannot be negative"}},
        {"external Cq", {{line::CqExt, "1  1  1  -1  1  1"}}, {" Aquifer salinities of the external nodes should be >0"}},
        {"Z1 to Z3 per polygon",
         {{line::CrB, "-2  2"}, {line::Cxb, "-2  -1"}, {line::Cx, "-1  -2"}, {line::Cq, "2  -2"}},
         {" The initial root zone salinity in node   1 cannot be negative",
          " The initial transition zone salinity in node   1 cannot be negative",
          " The initial transition zone salinity in node   2 cannot be negative",
          " The initial aquifer salinity SCa in node   2 cannot be negative"}},
    });
}

TEST(FullInputCheck, SeasonalConsistency) {
    // A value for a land type is judged where that land exists, so FsA 0 is refused with A above 0
    // and ignored with A 0. EpU is also judged when Kf is 1. In doubles 1 - 0.7 - 0.3 leaves about
    // 5.6e-17 and not 0, so a plain test for more than 0 would find unirrigated land and refuse
    // all the -1 marks of that row. The comparison therefore needs a tolerance or a sum that
    // rounds to 1.
    runCases({
        {"FsA 1 passes", {{line::FsA, "1  0.8"}}, {}},
        {"FsA 0 where A > 0", {{line::FsA, "0  0.8"}}, {" Storage efficiencies FsA, FsB and/or FsU must be >0 and <1"}},
        {"FsA 0 where A = 0 passes", {{line::A, "0  0.4"}, {line::FsA, "0  0.8"}}, {}},
        {"EpU 0 with Kf 1",
         {{line::Kf, "1  0"}, {line::EpU, "0  0.08"}},
         {" Evaporation EPa, EPb and/or EPu must be >0"}},
        {"EpU 0 with Kf 0 passes", {{line::EpU, "0  0.08"}}, {}},
        {"A + B = 1 in binary rounding leaves no unirrigated land",
         {{line::A, "0.7  0.5"}, {line::B, "0.3  0.3"}, {line::FsU, "-1  0.6"}, {line::EpU, "-1  0.08"},
          {line::SiU, "-1  0"}, {line::SoU, "-1  0"}, {line::CrU, "-1  3"}},
         {}},
        {"Lc", {{line::Lc, "-0.01  0.01"}}, {" Irrigation canal losses Lc must be >0"}},
        {"Cic", {{line::Cic, "1  -1"}}, {" The salinity Cic of the irrigation water must be >0"}},
        {"SiU", {{line::SiU, "-0.01  0"}}, {" Surface flows SiU and SoU cannot be negative"}},
        {"SoB", {{line::SoB, "0  -0.01"}}, {" Surface drainage SoA and/or SoB cannot be negative"}},
        {"RcA 2 where A > 0", {{line::RcA, "2  0"}}, {" Rice crop indices RcA and RcB can only be 0 or 1"}},
    });
}

TEST(FullInputCheck, Levels) {
    // The level compared with the bottom depends on the aquifer type: Hw in the phreatic polygon
    // 1, Hp in the semi-confined polygon 2. That is why Hp -100 in polygon 1 has no effect. A
    // surface at -19.95 lies 0.05 above the bottom at -20, so the level, the thickness and the
    // distance to the surface all fail, each with its own line.
    runCases({
        {"water table below BL, Hw and Hp by aquifer type",
         {{line::Hw, "-21  8"}, {line::Hp, "-1  -21"}},
         {" The water table in polygon in node   1 is below the aquifer bottom",
          " The water table in polygon in node   2 is below the aquifer bottom"}},
        {"Hp of a phreatic polygon is not used", {{line::Hp, "-100  7.5"}}, {}},
        {"bottom just below the surface",
         {{line::SL, "-19.95  10"}},
         {" The bottom level in node   1 is too high, take care that SL-Dr-Tra>BL",
          " The thickness of the aquifer in node   1 is less than 0.1 m",
          " The aquifer bottom in node   1 is less than 0.1 m below the soil surface"}},
    });
}

TEST(FullInputCheck, StoragePerBlockAndKrfFlags) {
    // Without "99" the storage efficiencies stand once for every block; without
    // "1" the Agricult group has three lines and Krf is 1.
    std::vector<std::string> lines = test::seasonalFixture(2, {});
    // Dropping the 99 announces one storage block for the whole file, so the second blocks must
    // really be gone or the reader would take them for the next group.
    lines[line::Line3 - 1] = "12 2 1";
    // The three storage variables take two lines each, at offsets 0 to 5, and the odd offsets are
    // season 2. Erasing from the highest down keeps the lower indexes valid; in rising order each
    // removal would shift the lines still to be erased.
    for (int copy : {5, 3, 1}) lines.erase(lines.begin() + (line::FsA - 1 + copy));  // second blocks of Fs
    lines.erase(lines.begin() + (line::Krf - 1));                                      // the Krf line
    // The fourth number is left out here, in step with the Krf line erased above. If one is
    // changed without the other, every later value is read from the wrong place.
    lines[line::Line5 - 1] = "8 2 6";
    RunInput run;
    const Checked checked = check(lines, run);
    EXPECT_EQ(checked.result.outcome, InputCheckOutcome::Completed);
    EXPECT_EQ(checked.result.messageLines(), std::vector<std::string>{});
    EXPECT_EQ(run.season.FsA.size(), 2u);
    // The single block has been copied to both seasons, so code that indexes by season works for
    // either form of the file.
    EXPECT_EQ(run.season.FsA[1], run.season.FsA[0]);
    EXPECT_EQ(run.keys.Krf, (std::vector<int>{1, 1}));
    EXPECT_DOUBLE_EQ(run.boundary.Hw[1][2], 8.0);
}

TEST(FullInputCheck, LaterStepsKeepTheInitialStateAndSkipItsRules) {
    RunInput run;
    // The first check fills the run at step 0, and a later step depends on it: the initial state
    // it does not read must already be there. An assertion is used because the rest has no meaning
    // if this fails.
    ASSERT_FALSE(check(test::fixtureLines("two_polygons.inp"), run).result.errorsFound());
    run.initial.Hw = {5.5, 6.5};  // the levels the previous month left
    const std::vector<std::string> changed =
        test::fixtureLines("two_polygons.inp", {{line::CrA, "-5  -5"}, {line::Hw, "100  100"}, {line::Dc, "3  3"}});
    // At step 2 the -5 of CrA and the 100 of Hw are neither judged nor stored. The levels set by
    // hand and the salinity 2 from the first check must survive, while Dc is taken from the new
    // file.
    const Checked checked = check(changed, run, 2);
    EXPECT_EQ(checked.result.messageLines(), std::vector<std::string>{});
    EXPECT_FALSE(run.stepwise.readsInitialState);
    EXPECT_EQ(run.initial.Hw, (std::vector<double>{5.5, 6.5}));
    EXPECT_EQ(run.initial.CrA, (std::vector<double>{2, 2}));
    EXPECT_EQ(run.initial.Dc, (std::vector<double>{3, 3}));  // always read
    // The same file in a fresh run reports the salinities.
    EXPECT_EQ(messagesFor(changed).size(), 2u);
}

TEST(NetworkGeometry, ThreeCollinearNodes) {
    test::TestNetwork n = test::squareCross();
    // The centre is at (2, 2) with node 2 at (2, 4) and node 4 at (2, 0), so a node at (2, 6) lies
    // on one line with all three. Every side whose triangles include that node is reported, which
    // is 2, 4 and 5. The east side lies between north and south and still has proper triangles, so
    // node 3 is not named.
    n.X[4] = 2;  // west neighbour moved to (2, 6): north of the north neighbour
    n.Y[4] = 6;
    RunInput run;
    const Checked checked = check(test::networkLines(n), run);
    EXPECT_EQ(checked.result.messageLines(),
              (std::vector<std::string>{" The coordinates of polygon   1 and/or   2 are incorrect,",
                                        " or the nodal network relations are wrong here.",
                                        " The coordinates of polygon   1 and/or   4 are incorrect,",
                                        " or the nodal network relations are wrong here.",
                                        " The coordinates of polygon   1 and/or   5 are incorrect,",
                                        " or the nodal network relations are wrong here."}));
    EXPECT_DOUBLE_EQ(run.network.Kaq[0][0], 1.0);  // unscaled
}

TEST(NetworkGeometry, RightAngleAtTheNeighbourBefore) {
    test::TestNetwork n = test::squareCross();
    // From (1, 3) the centre is at (1, -1) and the north neighbour at (1, 1), whose product is 1 -
    // 1 = 0, hence the right angle. The north side is rejected for this, even though its other
    // neighbour, in the east, gives a usable triangle.
    n.X[4] = 1;  // west neighbour at (1, 3): the angle S-P-N at it is 90 degrees
    n.Y[4] = 3;
    n.Scale = 10000;
    RunInput run;
    const Checked checked = check(test::networkLines(n), run);
    EXPECT_EQ(checked.result.messageLines(),
              (std::vector<std::string>{" The coordinates of polygon   1 and/or   2 are incorrect,",
                                        " or the nodal network relations are wrong here."}));
    // A rejected side gets factor 0, yet its conductivity stays as read and is not multiplied to
    // 0. Code that uses Kaq cannot therefore tell from it that the side was rejected.
    EXPECT_EQ(run.network.conductanceFactor[0][0], 0.0);
    EXPECT_DOUBLE_EQ(run.network.Kaq[0][0], 1.0);
    // The side adds nothing to the area.
    double sum = 0;
    // The sum starts at side 1 because the north side, side 0, was rejected. The result must stay
    // below 40000, the area of the unchanged square.
    for (int k = 1; k < 4; ++k) sum += run.network.edgeLength[0][static_cast<size_t>(k)] * run.network.nodeDistance[0][static_cast<size_t>(k)];
    EXPECT_DOUBLE_EQ(run.geometry.Area[0], 10000.0 * sum / 4);
    EXPECT_LT(run.geometry.Area[0], 40000.0);
}

TEST(NetworkGeometry, ConductanceFactorOfAStretchedGrid) {
    // Neighbours 1 cm away east-west and 2 cm north-south: the east side's
    // boundary is 2 long and 1 away (factor 2), the north side's 1 long and 2 away.
    test::TestNetwork n = test::squareCross();
    // The order is centre, north, east, south, west, the same clockwise order in which the sides
    // are numbered. Unequal distances make the factors 0.5 and 2 differ, so an edge length and a
    // distance that were swapped would be noticed.
    n.X = {2, 2, 3, 2, 1};
    n.Y = {2, 4, 2, 0, 2};
    n.Scale = 1000;
    RunInput run;
    ASSERT_EQ(check(test::networkLines(n), run).result.messageLines(), std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(run.network.conductanceFactor[0][0], 0.5);
    EXPECT_DOUBLE_EQ(run.network.conductanceFactor[0][1], 2.0);
    // The conductivity 1.0 from the file has been multiplied by the factor, so later code must not
    // apply the factor again.
    EXPECT_DOUBLE_EQ(run.network.Kaq[0][1], 2.0);
    EXPECT_DOUBLE_EQ(run.geometry.Area[0], 100.0 * 2.0);  // (1000/100)^2 x (4 x 2) / 4
}

TEST(NetworkGeometry, AreaOfThiessenPolygonsWithOtherThanFourSides) {
    // A node with neighbours 2 cm away on every side, listed clockwise from the
    // north: its polygon is the regular polygon whose sides lie halfway. Each
    // side adds twice the area of its triangle to the node, whatever the count.
    struct Case {
        // With the sides halfway, the polygon has an inner radius of 1 and an area of n x
        // tan(180/n). For 3 sides this is 3 x 1.732 = 5.196, for 4 it is 4, and for 6 it is 6 x
        // 0.577 = 3.464.
        int sides;
        double area;  // map cm2
    };
    const double root3 = std::sqrt(3.0);
    for (const Case& c : {Case{3, 3.0 * root3}, Case{4, 4.0}, Case{6, 2.0 * root3}}) {
        test::TestNetwork n;
        n.NI = 1;
        n.Scale = 1000;  // 1 map cm2 is 100 m2
        n.Node = {1};
        n.X = {5};
        n.Y = {5};
        n.neighbours = {{}};
        for (int k = 0; k < c.sides; ++k) {
            const double angle = 2.0 * std::acos(-1.0) * k / c.sides;  // clockwise from the north
            n.Node.push_back(k + 2);
            // Sine for X and cosine for Y start at the north and turn clockwise, the order needed
            // for the neighbour list. For k = 0 the node is at (5, 7).
            n.X.push_back(5 + 2 * std::sin(angle));
            n.Y.push_back(5 + 2 * std::cos(angle));
            n.neighbours[0].push_back(k + 2);
        }
        RunInput run;
        ASSERT_EQ(check(test::networkLines(n), run).result.messageLines(), std::vector<std::string>{}) << c.sides;
        // The coordinates pass through the input file with three decimals.
        EXPECT_NEAR(run.geometry.Area[0], 100.0 * c.area, 1e-5 * 100.0 * c.area) << c.sides;
    }
}

TEST(FullInputCheck, Limits) {
    struct LimitCase {
        const char* name;
        std::vector<std::string> lines;
        InputCheckOutcome outcome;
        std::vector<std::string> expected;
    };
    test::TestNetwork numbered = test::squareCross();
    // The numbers are consecutive and used consistently in the neighbour list, so the one thing
    // wrong is that they are not the positions 1 to 5.
    numbered.Node = {101, 102, 103, 104, 105};
    numbered.neighbours = {{102, 103, 104, 105}};
    // Two kinds of outcome are kept apart. LimitBroken stops the check because the counts could
    // not be used to size or fill the arrays, as with five seasons, seven sides or 2 + 6 nodes
    // given as 9. Completed means that the fault was noted and the file read to its end, as with
    // three nodes of index 1 against two internal ones.
    const std::vector<LimitCase> cases{
        {"five seasons",
         test::fixtureLines("two_polygons.inp", {{line::Line3, "12 5 1 99"}}),
         InputCheckOutcome::LimitBroken,
         {" The number of seasons is 5; it must be 1 to 4"}},
        {"seven sides",
         test::fixtureLines("two_polygons.inp", {{line::Sides, "7 4"}}),
         InputCheckOutcome::LimitBroken,
         {" The number of sides of polygon  1 should not be more than 6",
          " A polygon with more than 6 sides cannot be loaded; the input is not checked further"}},
        {"counts that do not add up",
         test::fixtureLines("two_polygons.inp", {{line::Line5, "9 2 6 1"}}),
         InputCheckOutcome::LimitBroken,
         {" The total number of nodes (9) must be the number of internal nodes (2) plus the number of external "
          "nodes (6), none negative"}},
        {"more polygons with Ki/e 1 than internal ones",
         test::fixtureLines("two_polygons.inp", {{line::KieExt, "1  2  2  2  2  2"}}),
         InputCheckOutcome::Completed,
         {" There are 3 nodes with index Kei = 1, more than the 2 internal nodes"}},
        {"node numbers that are not positions",
         test::networkLines(numbered),
         InputCheckOutcome::Completed,
         {" The node numbers must be 1 to 5 in the order of the node lists; polygon 1 has node number 101"}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunInput run;
        const Checked checked = check(c.lines, run);
        EXPECT_EQ(checked.result.outcome, c.outcome);
        EXPECT_EQ(checked.result.messageLines(), c.expected);
        EXPECT_TRUE(checked.result.errorsFound());
        // The two extra lines are the header and the blank line after it, which are written even
        // when a limit stops the check.
        EXPECT_EQ(checked.errorList.size(), c.expected.size() + 2);
    }
}

TEST(FullInputCheck, MalformedFiles) {
    const std::vector<std::string> valid = test::fixtureLines("two_polygons.inp");
    struct Malformed {
        const char* name;
        std::vector<std::string> lines;
        std::string lastLine;
    };
    // Each message names the line, the text found and the value expected there, so a change in the
    // reading order shows up. An integer is not accepted in the form 2.0. In the last case the two
    // counts of 1000000000 add up to the total and pass the sum rule, so the read must fail at the
    // first number that does not fit and not after reserving space for all nodes.
    const std::vector<Malformed> cases{
        {"a word among the values of Dr",
         test::fixtureLines("two_polygons.inp", {{line::Dr, "1.0  abc"}}),
         " The input file IN cannot be read further: line 19 holds \"abc\" where a number (Dr) is expected"},
        {"a real where a node number is expected",
         test::fixtureLines("two_polygons.inp", {{line::NodeInt, "1  2.0"}}),
         " The input file IN cannot be read further: line 8 holds \"2.0\" where an integer (node number) is "
         "expected"},
        {"the file ends in the monthly data",
         std::vector<std::string>(valid.begin(), valid.begin() + 50),
         " The input file IN ends at line 50 before a number (Lc)"},
        {"an empty file", {}, " The input file IN ends at line 1 before an integer (NrOfMonths)"},
        {"counts far larger than the file",
         test::fixtureLines("two_polygons.inp", {{line::Line5, "2000000000 1000000000 1000000000"}}),
         " The input file IN cannot be read further: line 10 holds \"2.0\" where an integer (NrOfSides) is "
         "expected"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        test::writeText(folder / "in.inp", test::joinLines(c.lines));
        // The fields are given by position: input file, header file, working folder and step. A
        // member inserted between them would shift these values without any message.
        InputCheckSettings settings{folder / "in.inp", {}, folder.path(), 0};
        RunInput run;
        const InputCheckResult result = runFullInputCheck(settings, run);
        EXPECT_EQ(result.outcome, InputCheckOutcome::ReadFailure);
        std::string expected = c.lastLine;
        // The temporary path is not known in advance, so the expected text carries IN as a marker.
        // The first match is replaced, so no expected text may have these two capitals earlier in
        // the line.
        expected.replace(expected.find("IN"), 2, (folder / "in.inp").string());
        // Calling back() on an empty vector is undefined, so the test must stop here if there is
        // no message at all.
        ASSERT_FALSE(result.messageLines().empty());
        EXPECT_EQ(result.messageLines().back(), expected);
        EXPECT_EQ(test::readLines(folder / "error.lst").back(), expected);
    }

    // Bytes that are no text at all end the check the same way.
    test::TempFolder folder;
    std::string noise;
    // The factor is odd, so the sequence runs through all 256 byte values before it repeats. It
    // includes zero bytes and control characters, the first byte being 0, and is the same in every
    // run.
    for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<char>((i * 7919) % 256));
    test::writeText(folder / "noise.inp", noise);
    RunInput run;
    const InputCheckResult result = runFullInputCheck({folder / "noise.inp", {}, folder.path(), 0}, run);
    EXPECT_EQ(result.outcome, InputCheckOutcome::ReadFailure);

    const InputCheckResult missing = runFullInputCheck({folder / "missing.inp", {}, folder.path(), 0}, run);
    EXPECT_EQ(missing.outcome, InputCheckOutcome::FileNotOpened);
    // Even when the input cannot be opened an error list is written: the two header lines and one
    // message.
    EXPECT_EQ(test::readLines(folder / "error.lst").size(), 3u);
}

TEST(ErrorListReadBack, TwoLinesAreDeletedMoreAreReturned) {
    test::TempFolder folder;
    // The decision rests on the number of lines alone. The header and the blank line make two,
    // which means no errors, and the file is removed; a third line of any content means errors,
    // and the file stays for the user.
    test::writeText(folder / "error.lst", " THE FOLLOWING ERRORS WERE FOUND IN: x.inp\n\n");
    ErrorListReadBack clean = readBackErrorList(folder.path());
    EXPECT_FALSE(clean.errorsFound);
    EXPECT_EQ(clean.lineCount, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "error.lst"));

    test::writeText(folder / "error.lst", " THE FOLLOWING ERRORS WERE FOUND IN: x.inp\n\n G\n");
    ErrorListReadBack found = readBackErrorList(folder.path());
    EXPECT_TRUE(found.errorsFound);
    EXPECT_EQ(found.lineCount, 3);
    EXPECT_EQ(found.lines.back(), " G");
    EXPECT_TRUE(std::filesystem::exists(folder / "error.lst"));
}

}  // namespace
}  // namespace terravel

namespace terravel {
namespace {

// Every line of the fixture replaced by texts that break it in different
// ways, and every line dropped: the check always ends with an error list and
// never reads outside its arrays (run under the address sanitizer to see).
TEST(FullInputCheck, AnyLineBrokenEndsCleanly) {
    const std::vector<std::string> valid = test::fixtureLines("two_polygons.inp");
    // The texts aim at different failures: a missing line shifts everything after it, -1 and 99999
    // reach counts and node numbers, and the last one has more numbers than the fixture has nodes
    // and ends near the largest double, so that products can overflow to infinity.
    const std::vector<std::string> replacements{"", "-1", "99999", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 1e308"};
    test::TempFolder folder;
    for (size_t l = 0; l < valid.size(); ++l) {
        std::vector<std::vector<std::string>> variants;
        for (const std::string& text : replacements) {
            variants.push_back(valid);
            variants.back()[l] = text;
        }
        variants.push_back(valid);
        // With this variant each line is tested in five ways. Dropping a line differs little from
        // emptying it as far as the values go, but it also moves the line numbers that the
        // messages quote.
        variants.back().erase(variants.back().begin() + static_cast<long>(l));
        for (const auto& lines : variants) {
            SCOPED_TRACE("line " + std::to_string(l + 1));
            test::writeText(folder / "in.inp", test::joinLines(lines));
            RunInput run;
            const InputCheckResult result = runFullInputCheck({folder / "in.inp", {}, folder.path(), 0}, run);
            // Any outcome is allowed apart from an input that was not opened, because some
            // replacements still give a valid file. What matters is that the check returns.
            EXPECT_NE(result.outcome, InputCheckOutcome::FileNotOpened);
            // Here lines, unlike messageLines, includes the header, so it must match the file
            // exactly. As the folder is shared by all variants, the count would also be off if the
            // check added to the old list and did not start a new one.
            EXPECT_EQ(test::readLines(folder / "error.lst").size(), result.lines.size());
        }
    }
}

}  // namespace
}  // namespace terravel
