// The balances of the engine on small fixtures: water levels at equilibrium
// and under recharge, canal seepage, salt, and the runtime errors that stop a run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "test_engine_fixtures.h"
#include "test_support.h"

namespace terravel::test {
namespace {


TEST(EngineBalances, LevelsStayConstantOnASymmetricGridAtEquilibrium) {
    FixtureDefaults f;
    f.NrOfMonths = 3;
    RunInput input = grid(3, 3, f);
    EngineRun run(input);
    ASSERT_EQ(run.status, MonthStatus::Done);
    for (int p = 0; p < 9; ++p) {
        EXPECT_DOUBLE_EQ(run.Hw(p), 8.0) << p;
        EXPECT_DOUBLE_EQ(run.engine->Sto()[p], 0.0) << p;
        EXPECT_DOUBLE_EQ(run.engine->state().Cqf[p], 4.0) << p;
    }
    EXPECT_EQ(run.engine->restartCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(run.folder / "Storage.dat"));
}

TEST(EngineBalances, RechargeOnASymmetricGridKeepsTheSymmetry) {
    FixtureDefaults f;
    f.NrOfMonths = 2;
    RunInput input = grid(3, 3, f);
    setAll(input.season.Pp, 0.09);  // rain, no evapotranspiration: all of it percolates
    EngineRun run(input);
    ASSERT_EQ(run.status, MonthStatus::Done);
    const double corner = run.Hw(0), edge = run.Hw(1), centre = run.Hw(4);
    for (int p : {2, 6, 8}) EXPECT_NEAR(run.Hw(p), corner, 1e-9) << p;
    for (int p : {3, 5, 7}) EXPECT_NEAR(run.Hw(p), edge, 1e-9) << p;
    EXPECT_GT(centre, edge);
    EXPECT_GT(edge, corner);
    EXPECT_GT(corner, 8.0);
    // Percolation per month is the rain: the block of the centre polygon says so.
    EXPECT_NEAR(run.engine->lastBlocks()[4].LrA, 0.09, 1e-12);
}

// Canal seepage as the only inflow raises the level by LcEff / Pst in every
// step, month after month (the seepage is halved while the water table is in
// the root zone, and the next month starts again from the input canal losses).
TEST(EngineBalances, CanalSeepageAloneRaisesTheLevelByLcEffOverPst) {
    struct Case {
        double Hw, Lc, LcEffPerStep, Pst;
    } cases[] = {
        {8.0, 0.03, 0.001, 0.1},     // water table in the transition zone: Pex
        {9.5, 0.006, 0.0001, 0.1},   // in the root zone: the seepage is halved, Per
    };
    for (const Case& c : cases) {
        FixtureDefaults f;
        f.Hw = c.Hw;
        f.Kaq = f.Ktop = 0;  // no lateral flow
        RunInput input = oneInternalThreeExternal(f);
        setAll(input.season.Lc, c.Lc);
        for (int month = 1; month <= 2; ++month) {
            EngineRun run(input, month);
            ASSERT_EQ(run.status, MonthStatus::Done);
            EXPECT_NEAR(run.Hw(0) - c.Hw, month * 30 * c.LcEffPerStep / c.Pst, 1e-9) << c.Hw << " month " << month;
        }
    }
}

// Canal losses and canal-water salinity do not apply where nothing is
// irrigated (A + B = 0); the editors store -1 there. Such a polygon gets the
// same results whether it holds -1 or 0: with the water table in the
// transition zone, below it, and above the drains.
TEST(EngineBalances, CanalLossesDoNotApplyWithoutIrrigatedLand) {
    struct Case {
        double Hw;
        int Kd;
    } cases[] = {{8.0, 0}, {6.0, 0}, {8.0, 1}};
    auto outputText = [](const EngineRun& run) {
        std::string text = readText(run.folder / "case.out") + readText(run.folder / "case.gwt");
        const std::string folder = run.folder.path().string();
        for (size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
        return text;
    };
    for (const Case& c : cases) {
        FixtureDefaults f;
        f.Hw = c.Hw;
        f.NrOfMonths = 2;
        RunInput input = oneInternalThreeExternal(f);
        input.keys.Kd = {c.Kd};
        setAll(input.season.A, 0);
        setAll(input.season.Pp, 0.05);
        setAll(input.season.SiU, 0.03);  // surface inflow onto the non-irrigated land
        RunInput notApplicable = input;
        setAll(input.season.Lc, 0);
        setAll(input.season.Cic, 0);
        setAll(notApplicable.season.Lc, -1);
        setAll(notApplicable.season.Cic, -1);
        EngineRun zero(input), minusOne(notApplicable);
        ASSERT_EQ(zero.status, MonthStatus::Done);
        ASSERT_EQ(minusOne.status, MonthStatus::Done);
        const CarriedState &a = zero.engine->state(), &b = minusOne.engine->state();
        EXPECT_EQ(a.Zs, b.Zs) << c.Hw << " Kd " << c.Kd;
        EXPECT_EQ(a.CrU, b.CrU) << c.Hw << " Kd " << c.Kd;
        EXPECT_EQ(a.Cxf, b.Cxf) << c.Hw << " Kd " << c.Kd;
        EXPECT_EQ(a.Cxb, b.Cxb) << c.Hw << " Kd " << c.Kd;
        EXPECT_EQ(a.Cqf, b.Cqf) << c.Hw << " Kd " << c.Kd;
        EXPECT_TRUE(outputText(zero) == outputText(minusOne)) << c.Hw << " Kd " << c.Kd;
    }
}

// Scaling every salinity by 2 scales every salinity result by 2: salt is
// never mixed with a water amount, and a salinity that does not apply to a
// polygon (-1 in the data) never enters a balance.
TEST(EngineBalances, SaltResultsScaleWithTheSalinities) {
    auto make = [](double factor) {
        FixtureDefaults f;
        f.NrOfMonths = 2;
        RunInput input = grid(2, 2, f);
        // polygon 0 drained next to undrained polygon 1; polygon 3 semi-confined
        input.keys.Kd = {1, 0, 1, 0};
        input.internal.Ksc = {0, 0, 0, 1};
        input.initial.Hw = {8.4, 8.8, 8.2, 8.6};
        input.initial.Hp = {8.4, 8.8, 8.2, 9.0};  // upward seepage in polygon 3
        input.season.A[0] = {0.5, 0.6, 0.4, 0.5};
        input.season.B[0] = {0.3, 0.2, 0.3, 0.2};
        setAll(input.season.Pp, 0.05);
        setAll(input.season.EpA, 0.12);
        setAll(input.season.EpB, 0.1);
        setAll(input.season.EpU, 0.06);
        setAll(input.season.IaA, 0.15);
        setAll(input.season.IaB, 0.12);
        setAll(input.season.Lc, 0.02);
        setAll(input.season.Gw, 0.01);
        setAll(input.season.Fw, 0.5);
        setAll(input.season.Cic, 1.0 * factor);
        for (int p = 0; p < 4; ++p) {
            input.initial.CrA[p] = 2 * factor;
            input.initial.CrB[p] = 2.5 * factor;
            input.initial.CrU[p] = 3 * factor;
            const bool drained = input.keys.Kd[p] == 1;
            input.initial.Cxa[p] = drained ? 3 * factor : -1;
            input.initial.Cxb[p] = drained ? 3.5 * factor : -1;
            input.initial.Cx[p] = drained ? -1 : 3.2 * factor;
        }
        for (double& c : input.initial.Cq) c = 4 * factor;
        for (int p = 4; p < 12; ++p) input.boundary.Hw[0][p] = 8.5;
        return input;
    };
    EngineRun one(make(1)), two(make(2));
    ASSERT_EQ(one.status, MonthStatus::Done);
    ASSERT_EQ(two.status, MonthStatus::Done);
    for (int p = 0; p < 4; ++p) {
        const OutputBlock& a = one.engine->lastBlocks()[p];
        const OutputBlock& b = two.engine->lastBlocks()[p];
        EXPECT_NEAR(b.Hw, a.Hw, 1e-12) << p;
        const double pairs[][2] = {{a.CrA, b.CrA}, {a.CrB, b.CrB}, {a.CrU, b.CrU}, {a.Cqf, b.Cqf},
                                   {a.Cti, b.Cti}, {a.Cqi, b.Cqi}, {a.Ci, b.Ci},   {a.Cw, b.Cw},
                                   {a.Zs, b.Zs}};
        for (const auto& pair : pairs) EXPECT_NEAR(pair[1], 2 * pair[0], 1e-9 * (1 + std::abs(pair[0]))) << p;
        if (a.Kd == 1) {
            EXPECT_NEAR(b.Cxa, 2 * a.Cxa, 1e-9) << p;
            EXPECT_NEAR(b.Cxb, 2 * a.Cxb, 1e-9) << p;
            EXPECT_NEAR(b.Cd, 2 * a.Cd, 1e-9) << p;
        } else {
            EXPECT_NEAR(b.Cxf, 2 * a.Cxf, 1e-9) << p;
        }
    }
    // The drained polygon takes in transition-zone water from its undrained neighbour.
    EXPECT_GT(one.engine->lastBlocks()[0].Cti, 0);
}

// Root-zone results that can be checked by hand on the month-0 block (season
// amounts, initial state) and the block of month 1.
TEST(EngineBalances, RootZoneCasesByHand) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    {
        // Salt-stressed fallow land: the evapotranspiration is 4 / sqrt(25) = 0.8 of its input.
        RunInput input = oneInternalThreeExternal(f);
        setAll(input.season.A, 0);
        setAll(input.season.EpU, 0.06);
        setAll(input.season.Pp, 0.2);
        setAll(input.season.Lc, 0.05);  // no canal losses where nothing is irrigated
        input.initial.CrU = {25};
        EngineRun run(input, 0);
        const OutputBlock& b = run.engine->lastBlocks()[0];
        EXPECT_DOUBLE_EQ(b.EaU, 0.048);
        EXPECT_DOUBLE_EQ(b.It, 0);
        EXPECT_DOUBLE_EQ(b.FfA, 0);
        EXPECT_DOUBLE_EQ(b.FfT, 0);
        EXPECT_DOUBLE_EQ(b.LrU, 0.2 - 0.048);
    }
    {
        // Re-used drainage water and well water are added to the field irrigation
        // in proportion to A and B over the irrigated fraction.
        RunInput input = oneInternalThreeExternal(f);
        input.season.A[0] = {0.5};
        input.season.B[0] = {0.3};
        setAll(input.season.IaA, 0.2);
        setAll(input.season.IaB, 0.1);
        setAll(input.season.EpA, 0.1);
        setAll(input.season.EpB, 0.1);
        setAll(input.season.Gu, 0.016);
        setAll(input.season.Gw, 0.04);
        setAll(input.season.Fw, 0.5);
        EngineRun run(input, 1);
        ASSERT_EQ(run.status, MonthStatus::Done);
        const OutputBlock& b = run.engine->lastBlocks()[0];
        EXPECT_NEAR(b.IaA, 0.2 + (0.016 + 0.02) * 0.5 / 0.8, 1e-12);
        EXPECT_NEAR(b.IaB, 0.1 + (0.016 + 0.02) * 0.3 / 0.8, 1e-12);
        EXPECT_NEAR(b.It, 0.2 * 0.5 + 0.1 * 0.3 + 0.016 + 0.02, 1e-12);
        EXPECT_NEAR(b.Is, 0.2 * 0.5 + 0.1 * 0.3, 1e-12);
        EXPECT_NEAR(b.JsA, 1.0, 1e-12);
    }
    {
        // A polygon without sides still gets its balances and blocks.
        RunInput input = oneInternalThreeExternal(f);
        input.network.sideCounts[0] = 0;
        input.geometry.NrOfSides[0] = 0;
        setAll(input.season.Pp, 0.03);
        EngineRun run(input, 1);
        ASSERT_EQ(run.status, MonthStatus::Done);
        const OutputBlock& b = run.engine->lastBlocks()[0];
        EXPECT_EQ(b.nrOfSides, 0);
        EXPECT_DOUBLE_EQ(b.Gti + b.Gto + b.Gqi + b.Gqo, 0);
        EXPECT_NEAR(run.Hw(0), 8.0 + 0.03 / 0.1, 1e-12);
    }
}

// The month-0 block shows the lateral flows as season amounts, the drain
// discharge as rates per day, and the salinities of a drained polygon's layers.
TEST(EngineBalances, MonthZeroBlockHasSeasonFlowsAndDailyDrainage) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    RunInput input = oneInternalThreeExternal(f);
    input.network.Kaq[0][0] = 176;
    input.boundary.Hw[0][1] = 9.0;  // 1 m above the internal level of 8 m
    input.keys.Kd = {1};
    input.drainage.Dd = {2.5};  // 0.5 m of water above the drains
    input.initial.Cx = {-1};    // the undivided transition zone does not apply with drains
    input.initial.Cxb = {5};
    EngineRun run(input, 0);
    const OutputBlock& b = run.engine->lastBlocks()[0];
    // The inflow and drainage water salinities are those of the layer below the drains.
    EXPECT_DOUBLE_EQ(b.Cti, 5.0);
    EXPECT_DOUBLE_EQ(b.Cd, 5.0);
    // transition zone 1 m (p) and 2 m (n) thick on average 1.5 m; aquifer 7 m
    EXPECT_NEAR(b.Gti, 30 * 176 * 1.5 / 10000, 1e-12);
    EXPECT_NEAR(b.Gqi, 30 * 176 * 7.0 / 10000, 1e-12);
    EXPECT_NEAR(b.sideFlow[0], 176 * (1.5 + 7.0), 1e-9);  // m3 per day
    EXPECT_NEAR(b.Gb, 0.01 * 0.5, 1e-15);
    EXPECT_NEAR(b.Ga, 0.001 * 0.25, 1e-15);
    EXPECT_DOUBLE_EQ(b.Hw, 8.0);
}

TEST(EngineBalances, ExcessiveSurfaceDrainageStopsTheRunAtOnce) {
    RunInput input = oneInternalThreeExternal();
    setAll(input.season.SoA, 0.1);  // more surface drainage than rain and irrigation
    EngineRun run(input);
    EXPECT_EQ(run.status, MonthStatus::Stopped);
    const auto lines = readLines(run.folder / "error.lst");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " THE FOLLOWING ERRORS WERE FOUND IN: " + (run.folder / "case.inp").string());
    EXPECT_EQ(lines[3], " The surface drainage in polygon 1 is excessive");
    // The output written so far (the month-0 block) is kept.
    EXPECT_TRUE(std::filesystem::exists(run.folder / "case.out"));
}

TEST(EngineBalances, WaterTableBelowTheBottomIsReportedAtTheSeasonEnd) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    f.Hw = 1.0;  // in the aquifer, 1 m above its bottom
    f.NrOfMonths = 3;
    RunInput input = oneInternalThreeExternal(f);
    setAll(input.season.Gw, 0.15);  // 1.5 m of level a month
    EngineRun run(input);
    EXPECT_EQ(run.status, MonthStatus::Stopped);
    EXPECT_LT(run.Hw(0), 0.0);
    const auto lines = readLines(run.folder / "error.lst");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], " Watertable in season   1 in node   1 reached bottom of aquifer.");
    EXPECT_EQ(lines[3], "     Abstraction is excessive.");
    // The month in which it happened is still written.
    EXPECT_EQ(run.engine->lastBlocks()[0].Hw, run.Hw(0));
}

}  // namespace
}  // namespace terravel::test
