// The faults a new user met in the window, each driven through the workflow
// as the window drives it.
#include <gtest/gtest.h>

#include "editing/workflow_texts.h"
#include "scripted_user.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;
using editing::GeneralBox;
using editing::MainTab;
using editing::NetworkChoice;
using editing::TabState;
namespace texts = editing::texts;

bool visible(const editing::WorkflowView& view, MainTab tab) { return view.tabVisible[static_cast<size_t>(editing::tabIndex(tab))]; }

std::vector<MainTab> visibleTabs(const editing::WorkflowView& view) {
    std::vector<MainTab> tabs;
    for (int t = 0; t < editing::MainTabCount; ++t)
        if (view.tabVisible[static_cast<size_t>(t)]) tabs.push_back(static_cast<MainTab>(t));
    return tabs;
}

const std::vector<MainTab> allButInputTabs{MainTab::Intro, MainTab::Figure, MainTab::General, MainTab::Output,
                                           MainTab::Graphics};
const std::vector<MainTab> allTabs{MainTab::Intro,   MainTab::Figure, MainTab::General, MainTab::Polygonal,
                                   MainTab::Monthly, MainTab::Output, MainTab::Graphics};

// "Open input" asks before it touches the data set in hand: "No", a
// cancelled dialog or a file that does not exist leave its work files and
// keep it loaded.
TEST(WorkflowFaults, OpenInputAsksBeforeItDeletesTheDataSetInHand) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    ASSERT_TRUE(s.workflow.dataSetLoaded());
    ASSERT_EQ(workFilesIn(data.path()), WorkFileCount);

    s.user.scriptAnswers({false});
    s.workflow.openInput();
    EXPECT_EQ(s.user.questions.back(), texts::AskOpenDiscards);
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_TRUE(s.workflow.dataSetLoaded());

    s.user.scriptAnswers({true});
    s.user.chooseFile({});  // cancelled
    s.workflow.openInput();
    EXPECT_EQ(s.user.messages.back(), texts::NoInputSelected);
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_TRUE(s.workflow.dataSetLoaded());

    s.user.scriptAnswers({true});
    s.user.chooseFile(data / "missing.inp");
    s.workflow.openInput();
    EXPECT_EQ(s.user.messages.back(), texts::FileDoesNotExist);
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_TRUE(s.workflow.dataSetLoaded());
}

// "Go to input" of the output tab starts disabled and does nothing before
// output exists; after a run's output it leads back to the input.
TEST(WorkflowFaults, GoToInputWaitsForOutput) {
    WorkflowSession s;
    EXPECT_FALSE(s.workflow.view(MainTab::Output).goToInputEnabled);
    TempFolder data;
    s.open(threeMonthExample(data), data);
    EXPECT_FALSE(s.workflow.view(MainTab::Output).goToInputEnabled);
    s.workflow.returnToInput();
    EXPECT_TRUE(s.workflow.dataSetLoaded());
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_FALSE(s.user.said(texts::StandardInputShown));

    s.user.answerNextMonth(NextMonth::AllRemaining);
    s.workflow.calculate();
    ASSERT_TRUE(s.workflow.outputLoaded());
    EXPECT_TRUE(s.workflow.view(MainTab::Output).goToInputEnabled);
    s.workflow.returnToInput();
    EXPECT_TRUE(s.user.said(texts::StandardInputShown));
    EXPECT_FALSE(s.workflow.dataSetLoaded());
}

// Every end of a series leaves a state from which save, open and calculate
// work: after "No" to the next month the data set counts as gone with its
// work files, so "Save all/calculate" says there is nothing to save and
// leaves no stray Name0; opening and calculating work as before.
TEST(WorkflowFaults, NoToTheNextMonthLeavesAWorkingState) {
    WorkflowSession s;
    TempFolder data;
    s.open(threeMonthExample(data), data);
    s.user.answerNextMonth(NextMonth::Continue);
    s.workflow.calculate();
    ASSERT_EQ(s.workflow.runSession().StepNr(), 2);
    s.user.answerNextMonth(NextMonth::Discontinue);
    s.workflow.calculate();
    ASSERT_TRUE(s.workflow.runSession().stepwiseEnded());
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_FALSE(s.workflow.dataSetLoaded());
    EXPECT_EQ(s.workflow.view(MainTab::General).saveAction, editing::SaveAction::SaveGeneralInput);

    s.user.messages.clear();
    s.workflow.saveAllCalculate();
    EXPECT_EQ(s.user.messages, std::vector<std::string>{texts::NothingToSave});
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_EQ(workFilesIn(s.start.path()), 0);

    s.user.chooseFile(data / "series.inp");
    s.workflow.openInput();
    ASSERT_TRUE(s.workflow.dataSetLoaded());
    s.user.answerNextMonth(NextMonth::Discontinue);
    s.workflow.calculate();
    EXPECT_EQ(s.workflow.currentTab(), MainTab::Output);
    EXPECT_TRUE(s.workflow.outputLoaded());
}

// The end of the series reached month by month keeps the data set: it can
// be saved again and calculated anew.
TEST(WorkflowFaults, TheEndOfASeriesKeepsTheDataSetToSaveAndCalculate) {
    WorkflowSession s;
    TempFolder data;
    const fs::path file = s.open(threeMonthExample(data), data);
    for (int month = 1; month <= 3; ++month) {
        if (month < 3) s.user.answerNextMonth(NextMonth::Continue);  // the last month asks nothing
        s.workflow.calculate();
    }
    ASSERT_TRUE(s.workflow.runSession().stepwiseEnded());
    ASSERT_TRUE(s.workflow.dataSetLoaded());
    s.user.chooseFile(data / "again.inp");
    s.user.scriptAnswers({true});  // calculate
    s.user.answerNextMonth(NextMonth::AllRemaining);
    s.workflow.saveAllCalculate();
    EXPECT_TRUE(fs::exists(data / "again.inp"));
    EXPECT_TRUE(fs::exists(data / "again.out"));
    EXPECT_EQ(s.workflow.currentTab(), MainTab::Output);
}

// "Cancel group" returns to the group list with every tab, Intro and Figure
// included.
TEST(WorkflowFaults, CancelGroupShowsEveryTabAgain) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    s.workflow.tabShown(MainTab::Polygonal);
    ASSERT_EQ(s.workflow.polygonalState(), TabState::ToGroupSelection);
    EXPECT_EQ(visibleTabs(s.view()), allTabs);
    s.workflow.openGroup(GroupCode::Internal);
    EXPECT_EQ(visibleTabs(s.view()), std::vector<MainTab>{MainTab::Polygonal});
    s.workflow.cancelGroup();
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupSelection);
    EXPECT_EQ(visibleTabs(s.view()), allTabs);

    s.workflow.tabShown(MainTab::Monthly);
    s.workflow.openGroup(GroupCode::Climate);
    EXPECT_EQ(visibleTabs(s.view()), std::vector<MainTab>{MainTab::Monthly});
    s.workflow.cancelGroup();
    EXPECT_EQ(visibleTabs(s.view()), allTabs);
}

// Restart, 16 polygons to add, "Save general input", "OK", "Cancel group",
// "Cancel": the general tab comes back with every tab but the input tabs,
// and Restart and "Open input" keep or bring back all of them.
TEST(WorkflowFaults, CancellingANewNetworkKeepsTheTabs) {
    WorkflowSession s;
    s.workflow.restart();
    s.workflow.setGeneralBoxes({"5", "16", "0", "10000", "10", 1});
    s.workflow.saveGeneralInput();
    ASSERT_EQ(s.workflow.currentTab(), MainTab::Polygonal);
    ASSERT_EQ(s.workflow.polygonalState(), TabState::ToSetUpNetwork);
    s.workflow.networkChoice(NetworkChoice::MapAvailable);
    ASSERT_EQ(s.workflow.polygonalState(), TabState::ToGroupEditing);
    s.workflow.cancelGroup();
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToSetUpNetwork);
    EXPECT_TRUE(visible(s.view(), MainTab::Intro));
    s.workflow.networkChoiceCancel();
    EXPECT_EQ(s.workflow.currentTab(), MainTab::General);
    EXPECT_EQ(visibleTabs(s.view()), allButInputTabs);

    s.workflow.restart();
    EXPECT_EQ(visibleTabs(s.view()), allButInputTabs);
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    EXPECT_EQ(visibleTabs(s.view()), allTabs);
}

// A run in the window stops after the month, and the question after it can
// send the series on to its end without stopping again; the progress bar is
// shown for every run and moves month by month.
TEST(WorkflowFaults, AllRemainingMonthsWithAMovingProgressBar) {
    WorkflowSession s;
    TempFolder data;
    s.open(threeMonthExample(data), data);
    s.user.answerNextMonth(NextMonth::AllRemaining);
    s.workflow.calculate();
    EXPECT_EQ(s.user.questions, std::vector<std::string>{"Do you wish to continue with the next month Nr 2"});
    EXPECT_EQ(s.user.returnToInputCount, 0);
    EXPECT_TRUE(s.workflow.runSession().stepwiseEnded());
    EXPECT_EQ(s.workflow.currentTab(), MainTab::Output);
    EXPECT_GE(s.user.progressBarShown, 1);
    EXPECT_EQ(s.user.monthsReported, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    int blocks = 0;
    for (const std::string& line : readLines(data / "series.out")) blocks += line.rfind("  MONTH:", 0) == 0;
    EXPECT_EQ(blocks, 36);  // months 0 to 3 of 9 polygons
}

// The wait panel is emptied and hidden after a failed save and by Restart.
TEST(WorkflowFaults, TheWaitPanelKeepsNoOldLines) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    fs::remove(data / "Name15");  // the save cannot join the input file
    s.user.chooseFile(data / "saved.inp");
    s.workflow.saveAllCalculate();
    EXPECT_FALSE(fs::exists(data / "saved.inp"));
    EXPECT_FALSE(s.view().waitPanelShown);
    EXPECT_TRUE(s.view().waitLines.empty());

    s.workflow.restart();
    EXPECT_FALSE(s.view().waitPanelShown);
    EXPECT_TRUE(s.view().waitLines.empty());
}

// The status line says something on every tab from the start, and on the
// output and graphics tabs what those tabs are for.
TEST(WorkflowFaults, TheStatusLineFitsTheTabOnShow) {
    WorkflowSession s;
    s.workflow.start();
    EXPECT_EQ(s.workflow.view(MainTab::Intro).status, texts::StatusIntro);
    EXPECT_EQ(s.workflow.view(MainTab::General).status, texts::StatusNotLoaded);
    EXPECT_EQ(s.workflow.view(MainTab::Output).status, texts::StatusNoOutput);
    EXPECT_EQ(s.workflow.view(MainTab::Graphics).status, texts::StatusGraphics);
    TempFolder data;
    s.open(threeMonthExample(data), data);
    s.user.answerNextMonth(NextMonth::Discontinue);
    s.workflow.calculate();
    EXPECT_EQ(s.workflow.view(MainTab::Output).status, texts::StatusOutput);
}

// Ctrl+S on a fresh start says there is nothing to save yet, and writes nothing.
TEST(WorkflowFaults, SaveInputOnAFreshStartSaysThereIsNothingToSave) {
    WorkflowSession s;
    s.workflow.start();
    s.workflow.saveAllCalculate();
    EXPECT_EQ(s.user.messages, std::vector<std::string>{texts::NothingToSave});
    EXPECT_EQ(workFilesIn(s.start.path()), 0);
}

}  // namespace
}  // namespace terravel::test
