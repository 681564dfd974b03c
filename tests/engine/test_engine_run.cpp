// The month loop as a whole: season restarts with shorter steps, the
// accuracy failure, the well rule, the stepwise calculation, and runs in
// parallel threads.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include "model/number_forms.h"
#include "test_engine_fixtures.h"

namespace terravel::test {
namespace {

// A polygon whose only neighbour with another level is an external polygon
// 1 m higher, joined by a conductance that is too large for daily steps.
RunInput fastInflow(double Kaq, int accuracy) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    RunInput input = oneInternalThreeExternal(f);
    input.network.Kaq[0][0] = Kaq;
    input.network.Ktop[0][0] = Kaq;
    input.boundary.Hw[0][1] = 9.0;
    input.settings.Accuracy = accuracy;
    return input;
}

TEST(EngineRun, ASeasonThatMissesTheAccuracyIsRepeatedWithTwiceTheSteps) {
    EngineRun run(fastInflow(176, 1), 2);
    ASSERT_EQ(run.status, MonthStatus::Done);
    EXPECT_EQ(run.engine->restartCount(), 1);
    // The rates per step are restored at the season end: the second month
    // runs with daily steps again and needs no restart.
    EXPECT_EQ(run.engine->StepsPerMonth(), 30);
    EXPECT_NEAR(run.Hw(0), 9.0, 1e-6);
    EXPECT_FALSE(std::filesystem::exists(run.folder / "Storage.dat"));
    EXPECT_TRUE(run.engine->errorList().size() == 2);
}

// A repeated season starts from the state as "Storage.dat" holds it (15
// significant digits). Beside the polygon that needs the restart lies one
// without sides or inputs, whose state the season does not change: after the
// restart it holds exactly the numbers of the file.
TEST(EngineRun, ARepeatedSeasonStartsFromTheNumbersOfStorageDat) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    RunInput input;
    fillDefaults(input, 2, 3, f);
    for (int k = 0; k < 3; ++k) setSide(input, 0, k, 2 + k, 0, 0);
    input.network.Kaq[0][0] = input.network.Ktop[0][0] = 176;
    input.boundary.Hw[0][2] = 9.0;
    input.initial.Hw[1] = 8.0 + 1.0 / 3;
    input.initial.CrA[1] = 2.0 / 3;
    input.initial.Cx[1] = 3.0 + 1.0 / 7;
    input.initial.Cq[1] = 4.0 / 3;

    TextRunInterface ui;
    TempFolder folder;
    Engine engine(input, ui, {folder / "case.inp", folder.path()});
    ASSERT_TRUE(engine.setUp());
    ASSERT_TRUE(engine.beginMonths({1, false, 0}));
    std::vector<double> file;  // the numbers of polygon 2 (lines 5 to 8)
    const auto lines = readLines(folder / "Storage.dat");
    ASSERT_GE(lines.size(), 8u);
    for (size_t i = 4; i < 8; ++i) {
        std::istringstream fields(lines[i]);
        for (std::string field; fields >> field;) file.push_back(parseNumber(field).value_or(-1));
    }
    ASSERT_EQ(file.size(), 13u);  // A B U / Hw Hq Zs / CrA CrB CrU / Cxa Cxb Cxf Cqf
    ASSERT_NE(file[3], input.initial.Hw[1]);  // the file holds them rounded
    ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
    ASSERT_EQ(engine.restartCount(), 1);
    const CarriedState& state = engine.state();
    EXPECT_EQ(state.Hw[1], file[3]);
    EXPECT_EQ(state.CrA[1], file[6]);
    EXPECT_EQ(state.Cxf[1], file[11]);
    EXPECT_EQ(state.Cqf[1], file[12]);
    EXPECT_TRUE(engine.finish());
}

TEST(EngineRun, AccuracyFailureWritesAccuracyErrAndDeletesTheOutput) {
    EngineRun run(fastInflow(1e6, 3), 1);
    EXPECT_EQ(run.status, MonthStatus::AccuracyFailure);
    EXPECT_EQ(run.engine->restartCount(), 8);  // 60, 120, ..., 7680 steps per month
    const auto lines = readLines(run.folder / "accuracy.err");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " THE FOLLOWING ERRORS WERE FOUND IN: " + (run.folder / "case.inp").string());
    EXPECT_EQ(lines[2], " Terravel is unable to reach sufficient accuracy due to unstability.");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(run.engine->accuracyLines(), lines);
    for (const char* name : {"case.out", "case.frq", "case.gwt", "Storage.dat"})
        EXPECT_FALSE(std::filesystem::exists(run.folder / name)) << name;
}

// A storage change that is not a number (here an infinite conductance between
// equal levels) is never accurate: the steps are doubled until the accuracy
// failure ends the run, instead of filling the output with it.
TEST(EngineRun, AStorageChangeThatIsNotANumberEndsInTheAccuracyFailure) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    RunInput input = oneInternalThreeExternal(f);
    input.network.Kaq[0][0] = std::numeric_limits<double>::infinity();
    EngineRun run(input, 1);
    EXPECT_EQ(run.status, MonthStatus::AccuracyFailure);
    EXPECT_EQ(run.engine->restartCount(), 8);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "accuracy.err"));
    EXPECT_FALSE(std::filesystem::exists(run.folder / "case.out"));
}

// Season tables that lack a polygon (input that no check has completed) read
// as 0 there: the run goes on with the polygon wholly non-irrigated.
TEST(EngineRun, SeasonTablesWithoutThePolygonReadAsZero) {
    RunInput input = oneInternalThreeExternal();
    input.season.A = {{}};
    input.season.B = {{}};
    EngineRun run(input, 1);
    ASSERT_EQ(run.status, MonthStatus::Done);
    const OutputBlock& b = run.engine->lastBlocks()[0];
    EXPECT_EQ(b.A, 0.0);
    EXPECT_EQ(b.B, 0.0);
    EXPECT_EQ(b.U, 1.0);
}

// Two seasons of half a month: heavy pumping in the first, rain in the second.
TEST(EngineRun, TheWellRuleReducesOnceAndRaisesBackToTheInputDischarge) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    RunInput input = oneInternalThreeExternal(f);
    input.settings.NrOfSeasons = 2;
    input.settings.Ts = {0.5, 0.5};
    for (SeasonValues* table :
         {&input.season.FsA, &input.season.FsB, &input.season.FsU, &input.season.Pp, &input.season.EpA,
          &input.season.EpB, &input.season.EpU, &input.season.Lc, &input.season.Cic, &input.season.IaA,
          &input.season.IaB, &input.season.SiU, &input.season.SoU, &input.season.SoA, &input.season.SoB,
          &input.season.A, &input.season.B, &input.season.RcA, &input.season.RcB, &input.season.Gu,
          &input.season.Fw, &input.season.Gw, &input.season.Frd, &input.boundary.Hw})
        table->push_back(table->front());
    input.season.Gw = {{0.1}, {0.0}};
    input.season.Pp = {{0.0}, {0.12}};

    TextRunInterface ui;
    TempFolder folder;
    Engine engine(input, ui, {folder / "case.inp", folder.path()});
    ASSERT_TRUE(engine.setUp());
    ASSERT_TRUE(engine.beginMonths({3, false, 0}));
    ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
    // Month 1: the level fell from 8 to about 7 m, below 90 % of its start.
    const double reduced = engine.seasonTables().Gw[0][0];
    EXPECT_NEAR(reduced, 1.1 * 0.1 * 7.0 / 8.0, 1e-6);
    EXPECT_TRUE(engine.flags().warningsAdded);
    EXPECT_NE(std::find(ui.warnings.begin(), ui.warnings.end(),
                        " As the water table drops in polygon: 1, the well discharge is reduced here."),
              ui.warnings.end());
    // Month 2: the level stays above its lowest value, so the discharge rises
    // by 10 %, but not above the input discharge.
    ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
    EXPECT_DOUBLE_EQ(engine.seasonTables().Gw[0][0], 0.1);
    ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
    EXPECT_DOUBLE_EQ(engine.seasonTables().Gw[0][0], 0.1);
    EXPECT_TRUE(engine.finish());
    EXPECT_EQ(std::count(ui.warnings.begin(), ui.warnings.end(),
                         " As the water table drops in polygon: 1, the well discharge is reduced here."),
              1);
}

// More drainage water re-used than the drains give in the first month: the
// re-use is cut to the drainage and the checks stop after that season.
TEST(EngineRun, ReuseAboveTheDrainageIsAdjustedInTheFirstMonthOnly) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    RunInput input = oneInternalThreeExternal(f);
    input.keys.Kd = {1};
    input.drainage.Dd = {2.5};  // 0.5 m of water above the drains
    setAll(input.season.Gu, 0.5);
    setAll(input.season.IaA, 0.1);
    TextRunInterface ui;
    TempFolder folder;
    Engine engine(input, ui, {folder / "case.inp", folder.path()});
    ASSERT_TRUE(engine.setUp());
    ASSERT_TRUE(engine.beginMonths({2, false, 0}));
    ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
    const double adjusted = engine.seasonTables().Gu[0][0];
    EXPECT_LT(adjusted, 30 * (0.01 * 0.5 + 0.001 * 0.25) + 1e-12);  // at most the drainage of the first step
    EXPECT_GT(adjusted, 0);
    EXPECT_TRUE(engine.flags().warningsAdded);
    ASSERT_GE(ui.warnings.size(), 4u);
    EXPECT_EQ(ui.warnings[1], "");
    EXPECT_EQ(ui.warnings[2], " The total drainage in year 1 in season 1 and node 1 is less than the drainage water "
                              "re-used for irrigation.");
    EXPECT_EQ(ui.warnings[3], "   The drainage re-use (DRR) is adjusted.");
    const size_t linesAfterMonth1 = ui.warnings.size();
    ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
    EXPECT_EQ(engine.seasonTables().Gu[0][0], adjusted);
    EXPECT_EQ(ui.warnings.size(), linesAfterMonth1);
    EXPECT_TRUE(engine.finish());
}

std::vector<int> monthLabels(const std::filesystem::path& out) {
    std::vector<int> months;
    for (const std::string& line : readLines(out))
        if (line.rfind("  MONTH:", 0) == 0) months.push_back(static_cast<int>(*parseInteger(line.substr(9, 5))));
    return months;
}

TEST(EngineRun, StepwiseMonthsAreLabelledOneTwoThreeInOneFile) {
    FixtureDefaults f;
    f.NrOfMonths = 3;
    RunInput input = grid(2, 1, f);
    setAll(input.season.Pp, 0.05);
    const RunInput fresh = input;  // each month hands its levels back to the run input
    TempFolder folder;
    TextRunInterface ui;
    CarriedState carried;
    for (int StepNr = 1; StepNr <= 3; ++StepNr) {
        Engine engine(input, ui, {folder / "case.inp", folder.path()}, StepNr > 1 ? &carried : nullptr);
        if (StepNr == 1) {
            ASSERT_TRUE(engine.setUp());
        }
        ASSERT_EQ(engine.runMonths({1, true, StepNr}), MonthStatus::Done);
        carried = engine.state();
    }
    EXPECT_EQ(monthLabels(folder / "case.out"), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    // The levels were carried over: three months of rain as in one run of three months.
    EngineRun whole(fresh);
    for (int p = 0; p < 2; ++p) EXPECT_NEAR(carried.Hw[p], whole.Hw(p), 1e-12);
}

// Irrigation water leaves its salt above the surface (no flows to carry it
// away), 0.05 m.dS/m a month. The second stepwise month needs shorter steps:
// it is repeated from its first checkpoint, which keeps the surface salt
// carried over from month 1. A fresh run's first checkpoint holds "   0".
TEST(EngineRun, ARepeatedLaterStepwiseMonthKeepsTheCarriedSurfaceSalt) {
    FixtureDefaults f;
    f.Kaq = f.Ktop = 0;
    f.Hw = 3.0;  // deep in the aquifer
    f.NrOfMonths = 2;
    RunInput input = oneInternalThreeExternal(f);
    setAll(input.season.IaA, 0.05);
    setAll(input.season.Pp, 0.1);
    TempFolder folder;
    TextRunInterface ui;
    CarriedState carried;
    for (int StepNr = 1; StepNr <= 2; ++StepNr) {
        if (StepNr == 2) {
            input.settings.Accuracy = 3;  // 0.45 m of recharge: 0.015 m a day is too much
            setAll(input.season.Pp, 0.4);
        }
        Engine engine(input, ui, {folder / "case.inp", folder.path()}, StepNr > 1 ? &carried : nullptr);
        if (StepNr == 1) {
            ASSERT_TRUE(engine.setUp());
        }
        ASSERT_TRUE(engine.beginMonths({1, true, StepNr}));
        const std::string levels = readLines(folder / "Storage.dat").at(1);  // Hw, Hq, Zs
        std::istringstream fields(levels);
        std::string Hw, Hq, Zs;
        fields >> Hw >> Hq >> Zs;
        if (StepNr == 1)
            EXPECT_EQ(levels.substr(levels.size() - 4), "   0");
        else
            EXPECT_NEAR(parseNumber(Zs).value_or(-1), 0.05, 1e-12);
        ASSERT_EQ(engine.runMonth(), MonthStatus::Done);
        EXPECT_EQ(engine.restartCount(), StepNr == 2 ? 1 : 0);
        EXPECT_TRUE(engine.finish());
        carried = engine.state();
        EXPECT_NEAR(carried.Zs[0], 0.05 * StepNr, 1e-12) << StepNr;
    }
}

TEST(EngineRun, RunsInTwoThreadsGiveTheSameBytesAsOneAfterTheOther) {
    FixtureDefaults f;
    f.NrOfMonths = 4;
    RunInput a = grid(3, 3, f);
    setAll(a.season.Pp, 0.08);
    setAll(a.season.EpA, 0.05);
    RunInput b = fastInflow(176, 2);
    b.settings.NrOfMonths = 3;
    TempFolder folderA, folderB;
    auto runIn = [](RunInput input, const TempFolder& folder) {
        TextRunInterface ui;
        Engine engine(input, ui, {folder / "case.inp", folder.path()});
        if (engine.setUp()) engine.runMonths({input.settings.NrOfMonths, false, 0});
    };
    auto files = [](const TempFolder& folder) {
        return readText(folder / "case.out") + readText(folder / "case.frq") + readText(folder / "case.gwt");
    };
    std::thread first(runIn, a, std::cref(folderA));
    std::thread second(runIn, b, std::cref(folderB));
    first.join();
    second.join();
    const std::string parallelA = files(folderA), parallelB = files(folderB);
    runIn(a, folderA);
    runIn(b, folderB);
    EXPECT_FALSE(parallelA.empty());
    EXPECT_EQ(parallelA, files(folderA));
    EXPECT_EQ(parallelB, files(folderB));
}

}  // namespace
}  // namespace terravel::test
