// The water and salt balance of a run, and the engine mends that came with
// it: the aquifer heads between a semi-confined and a phreatic polygon, the
// salinity of the water flowing into the transition zone, and the shorter
// steps for a semi-confined level that swings from step to step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "checks/input_check.h"
#include "engine/balance_files.h"
#include "engine/run.h"
#include "test_engine_fixtures.h"
#include "test_support.h"

namespace terravel::test {
namespace {

// A run of the engine that keeps its balance, every month of it.
struct BalancedRun {
    TempFolder folder;
    TextRunInterface ui;
    RunInput input;
    BalanceSeries series;
    std::unique_ptr<Engine> engine;
    MonthStatus status = MonthStatus::Done;

    explicit BalancedRun(RunInput in) : input(std::move(in)) {
        series.keepMonths(true);
        engine = std::make_unique<Engine>(input, ui, EngineFiles{folder / "case.inp", folder.path()});
        engine->keepBalance(&series);
        EXPECT_TRUE(engine->setUp());
        status = engine->runMonths({input.settings.NrOfMonths, false, 0});
    }
};

// A run of an example through the run driver, every month kept.
struct ExampleRun {
    TempFolder folder;
    TextRunInterface ui;
    RunSession session{ui};
    RunOutcome outcome = RunOutcome::Completed;

    explicit ExampleRun(const std::string& name) {
        const auto input = folder / name;
        std::filesystem::copy_file(sourcePath("examples/" + name), input);
        session.balance().keepMonths(true);
        outcome = session.run({input, input, folder.path(), RunMode::AllMonths});
    }
};

// The water closes to within 1e-9 of the inflow for every polygon and month
// and for the network; returns how many records were checked.
int expectWaterCloses(const BalanceSeries& series) {
    int checked = 0;
    for (const MonthBalance& month : series.months()) {
        for (size_t p = 0; p <= month.polygons.size(); ++p) {
            const BalanceRecord& r = p < month.polygons.size() ? month.polygons[p] : month.network;
            const BalanceSums water = r.waterSums();
            EXPECT_GT(water.in, 0) << "month " << month.month << " record " << p;
            EXPECT_LE(std::abs(water.closure), 1e-9 * water.in) << "month " << month.month << " record " << p;
            ++checked;
        }
    }
    return checked;
}

// Ponding, drains, wells, re-use of drainage and well water, semi-confined
// polygons, capillary rise, deep inflow and outflow on a grid of 3 x 3.
RunInput mixedGrid() {
    FixtureDefaults f;
    f.NrOfMonths = 3;
    RunInput input = grid(3, 3, f);
    input.keys.Kd = {1, 1, 1, 0, 0, 0, 0, 0, 0};
    input.internal.Ksc = {0, 0, 0, 0, 0, 0, 1, 1, 0};
    for (int p = 6; p < 8; ++p) input.initial.Hp[p] = 8.3;  // upward seepage
    input.initial.Hw[4] = 10.2;                              // water standing 0.2 m on the surface
    input.season.A[0] = {0.5, 0.5, 0.5, 0.6, 0.3, 0.6, 0.5, 0.5, 0};
    input.season.B[0] = {0.3, 0.3, 0.3, 0.2, 0.3, 0.2, 0.3, 0.3, 0};
    setAll(input.season.Pp, 0.03);
    setAll(input.season.EpA, 0.15);
    setAll(input.season.EpB, 0.12);
    setAll(input.season.EpU, 0.08);  // more than the rain: capillary rise on U land
    setAll(input.season.IaA, 0.2);
    setAll(input.season.IaB, 0.18);
    setAll(input.season.Lc, 0.02);
    input.season.Gu[0] = {0.004, 0, 0, 0, 0, 0, 0, 0, 0};
    input.season.Gw[0] = {0, 0, 0, 0.05, 0, 0.05, 0, 0, 0};
    input.season.Fw[0] = {0, 0, 0, 0.5, 0, 0.3, 0, 0, 0};
    input.exchange.Qinf = {0, 0, 0, 0, 0, 0, 0, 0, 0.2};
    input.exchange.Cinf = {0, 0, 0, 0, 0, 0, 0, 0, 5};
    input.exchange.Qout = {0, 0, 0, 0, 0, 0, 0.1, 0, 0};
    for (int p = 0; p < 3; ++p) {
        input.initial.Cxa[p] = 3;
        input.initial.Cxb[p] = 3.5;
    }
    for (int p = 9; p < 21; ++p) input.boundary.Hw[0][p] = 8.3;
    return input;
}

TEST(WaterSaltBalance, WaterClosesForEveryPolygonAndMonth) {
    BalancedRun mixed(mixedGrid());
    ASSERT_EQ(mixed.status, MonthStatus::Done);
    EXPECT_EQ(expectWaterCloses(mixed.series), 3 * 10);
    // The adjustments are counted, and those of this data set are there.
    const BalanceRecord& total = mixed.series.network();
    EXPECT_GT(total[WaterTerm::AdjustReuse], 0);
    EXPECT_GT(total[WaterTerm::AdjustCapillaryRise], 0);
    EXPECT_NE(total[WaterTerm::StoragePonded], 0);
    EXPECT_GT(total[WaterTerm::Qinf], 0);
    EXPECT_GT(total[WaterTerm::Qout], 0);
    EXPECT_NE(total[WaterTerm::SemiConfinedSeepage], 0);

    for (const char* example : {"guided_example.inp", "grid_190.inp"}) {
        SCOPED_TRACE(example);
        ExampleRun run(example);
        ASSERT_EQ(run.outcome, RunOutcome::Completed);
        EXPECT_GT(expectWaterCloses(run.session.balance()), 0);
    }
}

// Two polygons that exchange ground water and nothing else with the outside:
// rain on the first, wells in the second, half of their water re-used.
TEST(WaterSaltBalance, TwoPolygonBudgetByHand) {
    FixtureDefaults f;
    RunInput input;
    fillDefaults(input, 2, 4, f);
    for (int p = 0; p < 2; ++p) {
        setSide(input, p, 0, 1 - p, 1.0, 1.0);  // each other
        for (int k = 1; k < 4; ++k) setSide(input, p, k, 1 + k, 0.0, 0.0);  // external, closed
    }
    input.season.Pp[0] = {0.09, 0};   // m per month
    input.season.Gw[0] = {0, 0.03};
    input.season.Fw[0] = {0, 0.5};
    BalancedRun run(input);
    ASSERT_EQ(run.status, MonthStatus::Done);
    ASSERT_EQ(run.series.months().size(), 1u);
    const MonthBalance& month = run.series.months()[0];
    const BalanceRecord& n = month.network;
    // 10000 m2 each: 0.09 m of rain, 0.03 m pumped of which 0.015 m re-used.
    EXPECT_NEAR(n.waterSums().in, 900, 1e-9);
    EXPECT_NEAR(n[WaterTerm::Rain], 900, 1e-9);
    EXPECT_NEAR(n.waterSums().out, 150, 1e-9);
    EXPECT_NEAR(n[WaterTerm::Wells], 150, 1e-9);
    EXPECT_NEAR(n[WaterTerm::AdjustReuse], 150, 1e-9);
    EXPECT_NEAR(n.waterSums().storage, 600, 1e-9);
    EXPECT_NEAR(n[WaterTerm::AdjustInternalExchange], 0, 1e-9);
    // What the first polygon gives the second receives; nothing passes outside.
    const BalanceRecord& first = month.polygons[0];
    const BalanceRecord& second = month.polygons[1];
    const double given = first[WaterTerm::TransitionOutInternal] + first[WaterTerm::AquiferOutInternal];
    const double taken = second[WaterTerm::TransitionInInternal] + second[WaterTerm::AquiferInInternal];
    EXPECT_GT(given, 1);
    EXPECT_NEAR(taken, given, 1e-9 * given);
    EXPECT_NEAR(first.waterSums().storage, 900 - given, 1e-9);
    EXPECT_NEAR(second.waterSums().storage, taken - 300, 1e-9);
    for (WaterTerm external : {WaterTerm::TransitionInExternal, WaterTerm::AquiferInExternal,
                               WaterTerm::TransitionOutExternal, WaterTerm::AquiferOutExternal})
        EXPECT_EQ(n[external], 0);
}

// Irrigation and leaching in one polygon without lateral flow: no layer is
// repaired, and the salt closes; the surface store Zs counts the irrigation
// salt that the root zone counts as well.
TEST(WaterSaltBalance, SaltClosesWithoutRepairs) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    f.NrOfMonths = 2;
    RunInput input = oneInternalThreeExternal(f);
    setAll(input.season.IaA, 0.2);
    setAll(input.season.EpA, 0.1);
    setAll(input.season.Cic, 1.5);
    BalancedRun run(input);
    ASSERT_EQ(run.status, MonthStatus::Done);
    for (const MonthBalance& month : run.series.months()) {
        const BalanceRecord& r = month.polygons[0];
        EXPECT_EQ(r[SaltTerm::AdjustFloors], 0);
        EXPECT_EQ(r[SaltTerm::AdjustAquiferMean], 0);
        const BalanceSums salt = r.saltSums();
        // 0.2 m of water at 1.5 dS/m on 10000 m2, 0.64 kg per m3 and dS/m.
        EXPECT_NEAR(salt.in, 0.2 * 1.5 * 10000 * 0.64e-3, 1e-12);
        EXPECT_LE(std::abs(salt.closure), 1e-6 * salt.in);
        EXPECT_NEAR(r[SaltTerm::StorageSurface], salt.in, 1e-9);
        EXPECT_NEAR(r[SaltTerm::AdjustSurfaceRoot], -salt.in, 1e-9);
    }
    // With repairs (the guided example has aquifers that lose salt) the salt closes as well.
    ExampleRun guided("guided_example.inp");
    ASSERT_EQ(guided.outcome, RunOutcome::Completed);
    const BalanceRecord& total = guided.session.balance().network();
    EXPECT_NE(total[SaltTerm::AdjustAquiferMean], 0);
    for (const MonthBalance& month : guided.session.balance().months())
        for (const BalanceRecord& r : month.polygons)
            EXPECT_LE(std::abs(r.saltSums().closure), 1e-9 * r.saltSums().in) << month.month;
}

// The salinity of the water flowing into the transition zone of a
// semi-confined polygon: lateral inflow at 4 dS/m from the external polygons,
// and seepage through the semi-confining layer from an aquifer at 6 dS/m.
TEST(WaterSaltBalance, CtiIsTheSalinityOfTheWaterFlowingIn) {
    struct Case {
        const char* name;
        double Hq;
        double lowest, highest;
    } cases[] = {
        {"downward seepage leaves the transition zone", 7.7, 4.0 - 1e-9, 4.0 + 1e-9},
        {"upward seepage flows in with the aquifer water", 8.6, 4.0 + 0.01, 6.0},
    };
    for (const Case& c : cases) {
        FixtureDefaults f;
        f.Kaq = 0;  // no aquifer flow: the seepage keeps its direction all month
        RunInput input = oneInternalThreeExternal(f);
        input.internal.Ksc = {1};
        input.initial.Hp = {c.Hq};
        input.initial.Cq = {6, 4, 4, 4};
        for (int p = 1; p < 4; ++p) input.boundary.Hw[0][p] = 8.5;  // lateral inflow
        EngineRun run(input);
        ASSERT_EQ(run.status, MonthStatus::Done) << c.name;
        const OutputBlock& b = run.engine->lastBlocks()[0];
        EXPECT_GT(b.Gti, 0) << c.name;
        EXPECT_GE(b.Cti, c.lowest) << c.name;
        EXPECT_LE(b.Cti, c.highest) << c.name;
    }
}

// The aquifer flow between a semi-confined and a phreatic polygon follows the
// piezometric level of the one and the water table of the other: the
// pressure level Hp of the phreatic polygon (-1 as the editors keep it) plays
// no part, and the flow has the direction of its classification.
TEST(WaterSaltBalance, AquiferHeadsOfMixedPairsByEachSidesOwnType) {
    auto make = [](double HpOfPhreatic) {
        FixtureDefaults f;
        RunInput input = grid(2, 1, f);
        input.internal.Ksc = {1, 0};
        input.initial.Hp = {8.3, HpOfPhreatic};
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 4; ++k)
                if (input.network.neighbour[p][k] > 2) input.network.Kaq[p][k] = input.network.Ktop[p][k] = 0;
        return input;
    };
    // The flows of the first step, from the initial levels (the month-0 blocks).
    EngineRun start(make(-1), 0);
    const OutputBlock& semi = start.engine->lastBlocks()[0];
    const OutputBlock& phreatic = start.engine->lastBlocks()[1];
    EXPECT_GT(semi.Gqo, 0);
    EXPECT_EQ(semi.Gqi, 0);
    EXPECT_GT(phreatic.Gqi, 0);
    EXPECT_EQ(phreatic.Gqo, 0);
    EXPECT_NEAR(phreatic.Gqi, semi.Gqo, 1e-12);
    // A month gives the same levels whatever the phreatic polygon's Hp.
    EngineRun editors(make(-1)), level(make(8.0));
    ASSERT_EQ(editors.status, MonthStatus::Done);
    ASSERT_EQ(level.status, MonthStatus::Done);
    for (int p = 0; p < 2; ++p) EXPECT_EQ(editors.engine->state().Hw[p], level.engine->state().Hw[p]) << p;
    EXPECT_EQ(editors.engine->state().Hq[0], level.engine->state().Hq[0]);
    // An external neighbour counts as phreatic: a semi-confined polygon at the
    // boundary level with a higher piezometric level gives water to it.
    FixtureDefaults f;
    RunInput boundary = oneInternalThreeExternal(f);
    boundary.internal.Ksc = {1};
    boundary.initial.Hp = {8.3};
    EngineRun run(boundary, 0);
    EXPECT_GT(run.engine->lastBlocks()[0].Gqo, 0);
    EXPECT_EQ(run.engine->lastBlocks()[0].Gqi, 0);
}

// The semi-confined polygons of the guided example swing from step to step
// with 30 steps a month once their aquifers follow their own levels: the
// season is repeated with shorter steps, and the levels stay where 60 or more
// steps a month put them.
TEST(WaterSaltBalance, ASwingingSemiConfinedLevelAsksForShorterSteps) {
    TempFolder folder;
    const auto file = folder / "guided_example.inp";
    std::filesystem::copy_file(sourcePath("examples/guided_example.inp"), file);
    InputCheckSettings settings;
    settings.inputFile = file;
    settings.workingFolder = folder.path();
    RunInput input;
    ASSERT_FALSE(runFullInputCheck(settings, input).errorsFound());
    readBackErrorList(folder.path());
    TextRunInterface ui;
    Engine engine(input, ui, EngineFiles{file, folder.path()});
    ASSERT_TRUE(engine.setUp());
    std::vector<double> Hq;  // polygon 5, month by month
    ASSERT_TRUE(engine.beginMonths({24, false, 0}));
    while (!engine.monthsDone()) {
        ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
        Hq.push_back(engine.state().Hq[4]);
    }
    engine.finish();
    EXPECT_GT(engine.restartCount(), 0);
    for (size_t m = 3; m < Hq.size(); ++m) EXPECT_NEAR(Hq[m], Hq[m - 1], 0.01) << "month " << m + 1;
    EXPECT_NEAR(Hq.back(), 7.40, 0.01);
}

}  // namespace
}  // namespace terravel::test
