// The input workflow as the window drives it: opening, the general data
// boxes, saving into another folder, the stepwise series, a faulty file,
// Restart, a new network and closing.
#include <gtest/gtest.h>

#include "editing/workflow_texts.h"
#include "scripted_user.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;
using editing::GeneralBox;
using editing::MainTab;
using editing::NetworkChoice;
using editing::SaveAction;
using editing::TabState;
namespace texts = editing::texts;

// The view is computed for whichever tab is passed in, so the general tab can be checked while the
// intro is the one shown. The defaults of 5 polygons and 10 months are those of a data set that
// has not been read from a file.
TEST(InputWorkflow, StartsOnTheIntroWithANewDataSet) {
    WorkflowSession s;
    const editing::Outcome outcome = s.workflow.start();
    EXPECT_EQ(outcome.showTab, MainTab::Intro);
    EXPECT_TRUE(outcome.fillGeneralBoxes);
    const editing::WorkflowView view = s.workflow.view(MainTab::General);
    // With no data set loaded the save button can only store the general data. Once a file has
    // been opened the same button becomes SaveAllCalculate.
    EXPECT_EQ(view.saveAction, SaveAction::SaveGeneralInput);
    EXPECT_EQ(view.explanation.line2, texts::ProvisionalValues);
    EXPECT_FALSE(view.group.has_value());
    EXPECT_EQ(s.data.general.TotNrOfPoly, 5);
    EXPECT_EQ(s.data.general.NrOfMonths, 10);
}

// The cases share one session and run in order, so each row starts from the values the rows before
// it left behind. Rows cannot be reordered freely: with "24" placed before "x", the box would fall
// back to "24" and not to "10".
TEST(InputWorkflow, BoxesRefuseBadValuesAndKeepTheStoredOnes) {
    WorkflowSession s;
    struct Case {
        GeneralBox box;
        const char* text;
        const char* message;             // "" when accepted
        std::optional<std::string> shown;  // the text the box shows afterwards
    };
    // Refusals come in two kinds. Text that is no integer puts the stored value back in the box:
    // "x" gives "10", the default that the refused "100" did not replace. An integer outside the
    // permitted range gives only the message and no replacement text. Accepted text is replaced
    // only where its form changes, as " 0025000" becomes "25000".
    const Case cases[] = {
        {GeneralBox::NrOfMonths, "100", texts::MonthsTooMany, std::nullopt},
        {GeneralBox::NrOfMonths, "x", texts::MonthsNotInteger, "10"},
        {GeneralBox::NrOfMonths, "0", texts::MonthsTooFew, std::nullopt},
        {GeneralBox::NrOfMonths, "24", "", std::nullopt},
        {GeneralBox::NrAdded, "2.5", texts::AddedNotInteger, "0"},
        {GeneralBox::NrRemoved, "-1", texts::NegativeNotPermitted, std::nullopt},
        {GeneralBox::Scale, " 0025000", "", "25000"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the comparison below is with the whole list of messages
        // and not just the last one.
        s.user.messages.clear();
        const editing::Outcome outcome = s.workflow.leaveBox(c.box, c.text);
        if (*c.message) {
            EXPECT_EQ(s.user.messages, std::vector<std::string>{c.message}) << c.text;
        } else {
            EXPECT_TRUE(s.user.messages.empty()) << c.text;
        }
        EXPECT_EQ(outcome.boxText, c.shown) << c.text;
    }
    // Only the accepted entries reached the data: 24 months survives the three refusals before it,
    // and the scale is stored as a number without its leading zeros.
    EXPECT_EQ(s.data.general.NrOfMonths, 24);
    EXPECT_EQ(s.data.general.Scale, 25000);
    s.workflow.chooseAccuracy(3);
    EXPECT_EQ(s.data.general.Accuracy, 3);
    EXPECT_TRUE(s.workflow.view(MainTab::General).explanation.line1Shown);
}

TEST(InputWorkflow, OpenInputReadsTheDataSetIntoItsFolder) {
    WorkflowSession s;
    TempFolder data;
    // The file is copied first because opening writes the work files beside the input file;
    // opening the fixture directly would put them among the test sources. The lambda keeps these
    // steps together so that the outcome can be const.
    const editing::Outcome outcome = [&] {
        const fs::path file = data / "valley.inp";
        fs::copy_file(fixture("maps/valley.inp"), file);
        s.user.chooseFile(file);
        return s.workflow.openInput();
    }();
    ASSERT_TRUE(s.workflow.dataSetLoaded());
    EXPECT_TRUE(outcome.fillGeneralBoxes);
    // The data folder follows the opened file. The full set of work files is expected there and
    // none in the start folder, where a new data set keeps its own.
    EXPECT_EQ(s.workflow.dataFolder(), data.path());
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_EQ(workFilesIn(s.start.path()), 0);
    EXPECT_EQ(s.data.general.Title1, "Three polygons in a valley");
    EXPECT_EQ(s.data.general.TotNrOfPoly, 7);
    const editing::WorkflowView view = s.workflow.view(MainTab::General);
    EXPECT_EQ(view.fileName, "valley.inp");
    EXPECT_EQ(view.saveAction, SaveAction::SaveAllCalculate);
    EXPECT_FALSE(view.waitPanelShown);

    // The polygonal tab opens on its group list; GO edits a group.
    s.workflow.tabShown(MainTab::Polygonal);
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupSelection);
    EXPECT_EQ(s.workflow.view(MainTab::Polygonal).status, texts::StatusGroupSelection);
    s.workflow.openGroup(GroupCode::Overall);
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupEditing);
    EXPECT_EQ(s.workflow.currentGroup(), GroupCode::Overall);
    // While a group is being edited no other input can be opened; the grid has to be left first,
    // here by cancelling.
    EXPECT_FALSE(s.workflow.view(MainTab::Polygonal).openInputEnabled);
    s.workflow.cancelGroup();
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupSelection);
    EXPECT_FALSE(s.workflow.currentGroup().has_value());
}

TEST(InputWorkflow, CancelledOrMissingFilesAreReported) {
    WorkflowSession s;
    // An empty path stands for a dialog closed without a choice. It gets a different message from
    // a path that was chosen but does not exist, and neither leaves a data set loaded.
    s.user.chooseFile({});
    s.workflow.openInput();
    EXPECT_EQ(s.user.messages.back(), texts::NoInputSelected);
    EXPECT_FALSE(s.workflow.dataSetLoaded());
    s.user.chooseFile(s.start / "none.inp");
    s.workflow.openInput();
    EXPECT_EQ(s.user.messages.back(), texts::FileDoesNotExist);
    EXPECT_FALSE(s.workflow.dataSetLoaded());
}

TEST(InputWorkflow, SaveAllIntoAnotherFolderMovesTheWorkFiles) {
    WorkflowSession s;
    TempFolder first, parent;
    // A dot in the folder name is no dot in the file name.
    const fs::path second = parent / "run.2";
    fs::create_directory(second);
    s.open(fixture("maps/valley.inp"), first);
    // A name with two dots is refused and the dialog comes back.
    s.user.chooseFile(second / "a.b.inp");
    // The scripted choices are used up in order: the first is refused, and this one answers the
    // dialog when it returns. The name has no extension, so "saved" gives saved.inp for the data
    // and savedInput.txt for the record.
    s.user.chooseFile(second / "saved");
    s.user.scriptAnswers({false});  // no calculation
    s.workflow.saveAllCalculate();
    EXPECT_TRUE(s.user.said(texts::TooManyDots));
    EXPECT_TRUE(fs::exists(second / "saved.inp"));
    EXPECT_TRUE(fs::exists(second / "savedInput.txt"));
    EXPECT_FALSE(fs::exists(second / "a.b.inp"));
    // The work files are moved and not copied: the new folder holds the full set, the old one
    // holds none, and the workflow continues from the new folder.
    EXPECT_EQ(workFilesIn(second), WorkFileCount);
    EXPECT_EQ(workFilesIn(first.path()), 0);
    EXPECT_EQ(s.workflow.dataFolder(), second);
    EXPECT_EQ(s.user.questions.back(),
              "The data were saved as  saved.inp and  savedInput.txt  The latter gives a record of input data.  A "
              "cross check will be done during calculations.  Do you wish to do the calculations?");
    EXPECT_EQ(readLines(second / "saved.inp").front(), "Three polygons in a valley");

    // Saving over an existing file asks; "No" saves nothing.
    s.user.chooseFile(second / "saved.inp");
    // This answer goes to the overwrite question and not to the one about calculating. That the
    // overwrite question is still the last one asked shows that the refusal ended the save there.
    s.user.scriptAnswers({false});
    s.workflow.saveAllCalculate();
    EXPECT_EQ(s.user.questions.back(), texts::AskOverwrite);
    EXPECT_EQ(s.user.messages.back(), texts::NotSaved);
}

TEST(InputWorkflow, RunsMonthByMonthAndShowsTheOutputFile) {
    WorkflowSession s;
    TempFolder data;
    s.open(threeMonthExample(data), data);

    // Month 1, then on to month 2: the input of the month is edited again.
    s.user.answerNextMonth(NextMonth::Continue);
    editing::Outcome outcome = s.workflow.calculate();
    // The step number is that of the month whose input is now being edited, so it is already 2
    // after month 1 has been calculated.
    EXPECT_EQ(s.workflow.runSession().StepNr(), 2);
    EXPECT_EQ(outcome.showTab, MainTab::General);
    EXPECT_TRUE(outcome.fillGeneralBoxes);
    EXPECT_TRUE(s.workflow.dataSetLoaded());
    // Between months the work files must stay, since the next month's input is edited from them.
    // They go only when the series ends, as checked after month 2.
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    const editing::WorkflowView general = s.workflow.view(MainTab::General);
    EXPECT_FALSE(general.openInputEnabled);  // inputs are locked during the series
    EXPECT_FALSE(general.generalBoxesEnabled);

    // Month 2, then the series is discontinued: the output tab shows the output file.
    s.user.answerNextMonth(NextMonth::Discontinue);
    outcome = s.workflow.calculate();
    // The question names the month to come: after month 2 it asks about month 3.
    EXPECT_EQ(s.user.questions.back(), "Do you wish to continue with the next month Nr 3");
    EXPECT_EQ(outcome.showTab, MainTab::Output);
    ASSERT_TRUE(outcome.output.has_value());
    EXPECT_EQ(outcome.output->file, data / "series.out");
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_FALSE(fs::exists(s.start / "error.lst"));
    EXPECT_EQ(s.user.lastProgress, 80);
    // Ending the series lifts the lock on opening input that was in force between the months.
    EXPECT_TRUE(s.workflow.view(MainTab::Output).openInputEnabled);
}

TEST(InputWorkflow, OpeningInputInTheThirdMonthInterruptsTheSeries) {
    WorkflowSession s;
    TempFolder data;
    s.open(threeMonthExample(data), data);
    s.user.answerNextMonth(NextMonth::Continue);
    s.workflow.calculate();
    s.user.answerNextMonth(NextMonth::Continue);
    s.workflow.calculate();
    // Two continued months bring the series to step 3. This is asserted because the question about
    // interrupting is expected only while a series is under way.
    ASSERT_EQ(s.workflow.runSession().StepNr(), 3);
    const fs::path other = data / "other.inp";
    fs::copy_file(fixture("maps/valley.inp"), other);
    s.user.scriptAnswers({true});
    s.user.chooseFile(other);
    s.workflow.openInput();
    EXPECT_EQ(s.user.questions.back(), texts::AskInterruptSeries);
    // Agreeing to interrupt resets the step number to 0 before the test looks at the newly opened
    // data, so the valley file does not inherit a place in the old series.
    EXPECT_EQ(s.workflow.runSession().StepNr(), 0);
    EXPECT_EQ(s.data.general.Title1, "Three polygons in a valley");
}

TEST(InputWorkflow, AFaultyFileIsNotCalculated) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);  // opens, but fails the full input check
    const editing::Outcome outcome = s.workflow.calculate();
    ASSERT_TRUE(outcome.output.has_value());
    const std::vector<std::string>& lines = outcome.output->lines;
    // At least three lines are needed: the heading, the verdict and the advice. The assertion also
    // guards the index below, as size() - 2 is unsigned and would wrap round for a shorter list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines.front().find("THE FOLLOWING ERRORS WERE FOUND IN:"), std::string::npos);
    EXPECT_EQ(lines[lines.size() - 2], texts::CouldNotCalculate);
    EXPECT_EQ(lines.back(), texts::CorrectInput);
    EXPECT_EQ(outcome.showTab, MainTab::Output);
    // A failed check must leave no output file that could be taken for a result, and no error list
    // in the start folder. The messages are handed over in the outcome instead.
    EXPECT_FALSE(fs::exists(data / "valley.out"));
    EXPECT_FALSE(fs::exists(s.start / "error.lst"));
    // The data set is still there to be corrected.
    EXPECT_TRUE(s.workflow.dataSetLoaded());
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
}

// After a restart the session looks like a new data set again: placeholder titles, work files gone
// from the data folder, and a save button that stores only the general data.
TEST(InputWorkflow, RestartAbandonsTheDataSet) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    const editing::Outcome outcome = s.workflow.restart();
    EXPECT_FALSE(s.workflow.dataSetLoaded());
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_EQ(s.data.general.Title1, "New data file");
    EXPECT_EQ(s.data.general.Title2, "Titles are yet to be given. Please do so.");
    EXPECT_EQ(outcome.showTab, MainTab::General);
    EXPECT_TRUE(outcome.fillGeneralBoxes);
    const editing::WorkflowView view = s.workflow.view(MainTab::General);
    EXPECT_EQ(view.saveAction, SaveAction::SaveGeneralInput);
    EXPECT_TRUE(view.firstAidShown);
    EXPECT_EQ(view.status, texts::StatusNotLoaded);
}

TEST(InputWorkflow, ClosingLeavesNoWorkFiles) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    // Work files left in the start folder by an earlier session go too.
    writeText(s.start / "Name05", "1\n");
    // The data folder and the start folder differ here, so closing has to clear both. Name05 is
    // planted so that the start folder has something to remove.
    s.workflow.close();
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_EQ(workFilesIn(s.start.path()), 0);
}

TEST(InputWorkflow, SaveGeneralInputOfANewDataSetLeadsToTheNetworkChoice) {
    WorkflowSession s;
    s.workflow.start();
    s.workflow.tabShown(MainTab::General);
    s.workflow.setGeneralBoxes({"5", "16", "0", "10000", "10", 1});
    const editing::Outcome outcome = s.workflow.saveGeneralInput();
    // The general data of a new data set go to the start folder, as no input file has been opened
    // that could set another one.
    EXPECT_TRUE(fs::exists(s.start / "Name0"));
    EXPECT_EQ(s.user.messages.back(), texts::GeneralInputSaved);
    EXPECT_EQ(outcome.showTab, MainTab::Polygonal);
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToSetUpNetwork);
    EXPECT_EQ(s.workflow.view(MainTab::Polygonal).status, texts::StatusSetUpNetwork);
    s.workflow.networkChoice(NetworkChoice::MapAvailable);
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupEditing);
    EXPECT_EQ(s.workflow.currentGroup(), GroupCode::Overall);
    EXPECT_TRUE(s.workflow.networkBeingSetUp());
    // Cancelling the set-up asks first and then starts anew.
    s.workflow.cancelGroup();
    s.user.scriptAnswers({true});
    // This is the call that asks, so the answer is scripted just before it. Leaving the grid with
    // cancelGroup returns to the list; the set-up itself is given up only here.
    s.workflow.groupListCancel();
    EXPECT_TRUE(s.user.said(texts::NetworkAbandoned));
    EXPECT_FALSE(s.workflow.networkBeingSetUp());
}

// Typing a number of polygons to add or remove holds the input tabs back
// until the general input is saved.
TEST(InputWorkflow, ChangingTheNumberOfPolygonsHoldsTheInputTabs) {
    WorkflowSession s;
    TempFolder data;
    s.open(fixture("maps/valley.inp"), data);
    // Asks for a new view at each call, because a view describes the state at the moment it was
    // made and would not follow the typing.
    auto polygonalShown = [&] { return s.workflow.view(MainTab::General).tabVisible[editing::tabIndex(MainTab::Polygonal)]; };
    EXPECT_TRUE(polygonalShown());
    s.workflow.typeInNumberBox(GeneralBox::NrAdded);
    EXPECT_FALSE(polygonalShown());
    EXPECT_EQ(s.workflow.view(MainTab::General).saveAction, SaveAction::SaveGeneralInput);
    // Leaving the box with 0 means no polygons are to be added, so the tabs return without a save.
    // Typing in the box for removals then holds them back in the same way.
    s.workflow.leaveBox(GeneralBox::NrAdded, "0");
    EXPECT_TRUE(polygonalShown());
    s.workflow.typeInNumberBox(GeneralBox::NrRemoved);
    EXPECT_FALSE(polygonalShown());
}

}  // namespace
}  // namespace terravel::test
