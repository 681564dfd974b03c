// terravel-cli run: exit codes, the files it writes and where, and the
// stepwise calculation from the command line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/run.h"
#include "model/run_interface.h"
#include "test_support.h"

namespace terravel::test {
namespace {

// The guided example with some of its lines changed (line numbers from 1).
// The guided example shortened to three months (enough here), with `edit`, as case.inp in `folder`.
std::filesystem::path exampleWith(const TempFolder& folder, const std::function<void(std::vector<std::string>&)>& edit) {
    return writeExample(folder / "case.inp", "guided_example.inp", 3, edit);
}

std::string quoted(const std::filesystem::path& file) {
    std::string text(1, '"');
    text.append(file.string());
    text.push_back('"');
    return text;
}

int run(const TempFolder& work, const std::string& arguments, std::string* err = nullptr) {
    std::string out;
    std::string command = quoted(cliPath());
    command.append(" run ");
    command.append(arguments);
    return runCommand(command, work.path(), &out, err);
}

TEST(EngineCli, ExitCodesTellHowTheRunEnded) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> edit;
        int exitCode;
        const char* stderrText;
    } cases[] = {
        {"completed", [](auto&) {}, 0, "The calculations are completed."},
        {"input error", [](auto& l) { l[18] = replaceFirst(l[18], "1.000", "0.050"); }, 1,
         " The rootzone thickness Dr in node   1 should be greater than 0.1 m"},
        {"runtime error", [](auto& l) { l[63] = replaceFirst(l[63], "0.010", "0.500"); }, 2,
         " The surface drainage in polygon 1 is excessive"},
        {"accuracy failure", makeAccuracyUnreachable, 3, " Terravel is unable to reach sufficient accuracy due to unstability."},
    };
    for (const Case& c : cases) {
        TempFolder data, work;
        const auto input = exampleWith(data, c.edit);
        std::string err;
        EXPECT_EQ(run(work, quoted(input), &err), c.exitCode) << c.name << "\n" << err;
        EXPECT_NE(err.find(c.stderrText), std::string::npos) << c.name << "\n" << err;
        EXPECT_EQ(std::filesystem::exists(data / "case.out"), c.exitCode == 0 || c.exitCode == 2) << c.name;
        // The balance of the months computed goes with the output files.
        EXPECT_EQ(std::filesystem::exists(data / "case.bal"), c.exitCode == 0 || c.exitCode == 2) << c.name;
        EXPECT_EQ(std::filesystem::exists(data / "case_balance.csv"), c.exitCode == 0 || c.exitCode == 2) << c.name;
        EXPECT_EQ(std::filesystem::exists(work / "error.lst"), c.exitCode == 1 || c.exitCode == 2) << c.name;
        EXPECT_EQ(std::filesystem::exists(work / "accuracy.err"), c.exitCode == 3) << c.name;
        EXPECT_FALSE(std::filesystem::exists(work / "Storage.dat")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(data / "error.lst")) << c.name;
    }
}

TEST(EngineCli, UsageAndFileErrorsGiveExitCodeFour) {
    TempFolder data, work;
    const auto input = exampleWith(data, [](auto&) {});
    for (const std::string& arguments :
         {std::string(""), quoted(input) + " --fast", quoted(input) + " other.inp",
          std::string("missing.inp")})
        EXPECT_EQ(run(work, arguments), 4) << arguments;
}

TEST(EngineCli, StepwiseRunWritesTheSameMonthsAsOneRun) {
    TempFolder data, work, dataWhole, workWhole;
    const auto input = exampleWith(data, [](auto&) {});
    const auto whole = exampleWith(dataWhole, [](auto&) {});
    std::string err;
    ASSERT_EQ(run(work, quoted(input) + " --stepwise", &err), 0) << err;
    EXPECT_NE(err.find("Do you wish to continue with the next month Nr 3"), std::string::npos) << err;
    EXPECT_NE(err.find("The end of the time series is reached."), std::string::npos) << err;
    ASSERT_EQ(run(workWhole, quoted(whole)), 0);

    auto withoutPaths = [](const std::filesystem::path& file) {
        std::string text;
        for (const std::string& line : readLines(file))
            if (line.find("Name of") == std::string::npos) text += line + "\n";
        return text;
    };
    std::vector<int> months;
    for (const std::string& line : readLines(data / "case.out"))
        if (line.rfind("  MONTH:", 0) == 0 && line.find("Polygon") == std::string::npos)
            months.push_back(std::stoi(line.substr(9, 5)));
    ASSERT_EQ(months.size(), 36u);  // months 0 to 3, 9 polygons each
    EXPECT_EQ(months[9], 1);
    EXPECT_EQ(months[35], 3);
    for (const char* extension : {".out", ".frq", ".gwt"})
        EXPECT_EQ(withoutPaths(data / ("case" + std::string(extension))),
                  withoutPaths(dataWhole / ("case" + std::string(extension))))
            << extension;
    // The balance files grow month by month as the output files do, and end
    // with the totals of the series once.
    EXPECT_EQ(withoutPaths(data / "case.bal"), withoutPaths(dataWhole / "case.bal"));
    EXPECT_EQ(readText(data / "case_balance.csv"), readText(dataWhole / "case_balance.csv"));
}

TEST(EngineCli, BalanceFilesAreNamedInTheLastLineOrSkippedOnRequest) {
    TempFolder data, work;
    const auto input = exampleWith(data, [](auto&) {});
    std::string err;
    ASSERT_EQ(run(work, quoted(input), &err), 0) << err;
    const std::string expected = "The water and salt balance is in " + (data / "case.bal").string() + " and " +
                                 (data / "case_balance.csv").string() + "\n";
    ASSERT_GE(err.size(), expected.size());
    EXPECT_EQ(err.substr(err.size() - expected.size()), expected);
    const auto csv = readLines(data / "case_balance.csv");
    EXPECT_EQ(csv.size(), 1u + 3 * 10);  // the header, 3 months of 9 polygons and the network
    EXPECT_EQ(csv[0].rfind("month,polygon,area_m2,", 0), 0u);

    // Without the balance the files of an earlier run, which would not belong
    // to the new output, are removed.
    ASSERT_EQ(run(work, quoted(input) + " --no-balance", &err), 0) << err;
    EXPECT_FALSE(std::filesystem::exists(data / "case.bal"));
    EXPECT_FALSE(std::filesystem::exists(data / "case_balance.csv"));
    EXPECT_EQ(err.find("The water and salt balance"), std::string::npos);
}

// The stepwise calculation as the desktop program drives it: one month per
// run, a question after each month.
TEST(EngineRunSession, StepwiseSeriesContinuesOnYesAndEndsOnNo) {
    TempFolder data, work;
    const auto input = exampleWith(data, [](auto&) {});
    TextRunInterface ui;
    ui.scriptAnswers({true, false});
    RunSession session(ui);
    const RunRequest request{input, input, work.path(), RunMode::Stepwise};
    EXPECT_EQ(session.run(request), RunOutcome::MonthCompleted);
    EXPECT_EQ(session.StepNr(), 2);
    EXPECT_EQ(ui.returnToInputCount, 1);
    EXPECT_EQ(session.run(request), RunOutcome::Discontinued);
    EXPECT_TRUE(session.stepwiseEnded());
    EXPECT_EQ(session.StepNr(), 0);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1], "Do you wish to continue with the next month Nr 3");
    EXPECT_NE(ui.messages.back().find("The calculations for the time series are discontinued."), std::string::npos);
    int blocks = 0;
    for (const std::string& line : readLines(data / "case.out")) blocks += line.rfind("  MONTH:", 0) == 0;
    EXPECT_EQ(blocks, 27);  // months 0, 1 and 2 of 9 polygons
    int months = 0, totals = 0;
    for (const std::string& line : readLines(data / "case.bal")) {
        months += line.rfind("  MONTH:", 0) == 0;
        totals += line.rfind("  RUN TOTALS: months 1 to 2", 0) == 0;
    }
    EXPECT_EQ(months, 2);
    EXPECT_EQ(totals, 1);
    EXPECT_FALSE(std::filesystem::exists(work / "error.lst"));
}

// "All remaining months" after the first month: the series runs to its end
// without another question and without returning to the input, with the
// input of the first month for each month, and writes what continuing month
// after month with the same input writes. The months done are reported one
// by one.
TEST(EngineRunSession, AllRemainingMonthsRunWithoutStoppingAsContinuingWould) {
    struct AllRemainingAfterTheFirst : TextRunInterface {
        std::vector<std::pair<int, int>> done;
        NextMonth chooseNextMonth(const std::string& question) override {
            questions.push_back(question);
            return NextMonth::AllRemaining;
        }
        void monthsDone(int month, int months) override { done.emplace_back(month, months); }
    };
    TempFolder data, work, dataEach, workEach;
    const auto input = exampleWith(data, [](auto&) {});
    const auto each = exampleWith(dataEach, [](auto&) {});
    AllRemainingAfterTheFirst ui;
    RunSession session(ui);
    EXPECT_EQ(session.run({input, input, work.path(), RunMode::Stepwise}), RunOutcome::Completed);
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Do you wish to continue with the next month Nr 2"});
    EXPECT_EQ(ui.returnToInputCount, 0);
    EXPECT_TRUE(session.stepwiseEnded());
    EXPECT_EQ(session.StepNr(), 0);
    EXPECT_EQ(ui.done, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_NE(ui.messages.back().find("The end of the time series is reached."), std::string::npos);
    int reached = 0;
    for (const std::string& message : ui.messages) reached += message.find("is reached. The intermediate") != std::string::npos;
    EXPECT_EQ(reached, 1);  // only after the month that asked

    TextRunInterface continuing;
    RunSession stepByStep(continuing);
    const RunRequest request{each, each, workEach.path(), RunMode::Stepwise};
    RunOutcome outcome = stepByStep.run(request);
    while (outcome == RunOutcome::MonthCompleted) outcome = stepByStep.run(request);
    auto withoutPaths = [](const std::filesystem::path& file) {
        std::string text;
        for (const std::string& line : readLines(file))
            if (line.find("Name of") == std::string::npos) text += line + "\n";
        return text;
    };
    for (const char* extension : {".out", ".frq", ".gwt"})
        EXPECT_EQ(withoutPaths(data / ("case" + std::string(extension))),
                  withoutPaths(dataEach / ("case" + std::string(extension))))
            << extension;
}

}  // namespace
}  // namespace terravel::test
