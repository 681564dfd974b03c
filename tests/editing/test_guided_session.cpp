// The guided construction as the desktop program runs it: from the network
// choice through the five steps to the network map, the review, and the
// Overall group of the accepted network; "Back" at the first step and the
// window closed before acceptance.
#include <gtest/gtest.h>

#include "editing/guided_session.h"
#include "editing/workflow_texts.h"
#include "editor_fixture.h"
#include "maps/guided_messages.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;
using editing::GuidedResult;
using editing::MainTab;
using editing::NetworkChoice;
using editing::TabState;
using maps::GuidedFollowUp;
using maps::GuidedStep;
using Cells = std::vector<std::string>;

struct GuidedFixture : EditorFixture {
    editing::GuidedSession guided{workflow, editor, user};

    // A new data set whose general data were saved, and "Network guidance required".
    void chooseGuidance() {
        workflow.start();
        workflow.tabShown(MainTab::General);
        workflow.setGeneralBoxes({"5", "0", "0", "10000", "10", 1});
        workflow.saveGeneralInput();
        ASSERT_TRUE(editor.networkChoice(NetworkChoice::GuidanceRequired).workflow.openGuidedConstruction);
        ASSERT_EQ(guided.show().step.step, GuidedStep::RowsAndColumns);
    }
    // The five steps of the example network; the last result.
    GuidedResult buildExample() {
        guided.confirmRowsAndColumns("5", "7");
        guided.confirmNodesPerRow({"5", "7", "5", "3", "1"});
        guided.confirmYCoordinates({"2", "4", "5", "6", "8"});
        guided.confirmXCoordinates({"1", "3", "5", "6", "7", "8", "9"});
        return guided.confirmFirstX({"3", "1", "3", "5", "6"});
    }
};

TEST(GuidedSession, TheExampleIsBuiltReviewedAcceptedAndOpensTheOverallGroup) {
    GuidedFixture s;
    s.chooseGuidance();
    s.workflow.leaveTitles("", "");
    EXPECT_TRUE(s.workflow.guidedConstructionActive());
    EXPECT_FALSE(s.view().networkCancelShown);  // the window is open: the choice has no way out

    GuidedResult built = s.buildExample();
    EXPECT_EQ(built.step.followUp, GuidedFollowUp::ShowNetworkMap);
    EXPECT_TRUE(built.main.workflow.showNetworkMap);
    EXPECT_TRUE(built.main.workflow.fillGeneralBoxes);  // the titles the construction gave
    EXPECT_EQ(s.data.general.TotNrOfPoly, 21);
    EXPECT_EQ(s.data.general.Title1, guided_messages::defaultTitle1);
    EXPECT_FALSE(s.workflow.dataSetLoaded());

    // "Yes": step 1 again, the total as it was when the window was shown.
    s.user.scriptAnswers({true});
    GuidedResult again = s.guided.review();
    EXPECT_EQ(again.step.step, GuidedStep::RowsAndColumns);
    EXPECT_EQ(again.step.followUp, GuidedFollowUp::ShowStep);
    EXPECT_EQ(s.data.general.TotNrOfPoly, 5);
    EXPECT_FALSE(again.main.gridOpened);

    s.buildExample();
    s.user.scriptAnswers({false});
    s.said();
    GuidedResult accepted = s.guided.review();
    EXPECT_EQ(accepted.step.followUp, GuidedFollowUp::HandOverToOverall);
    EXPECT_EQ(s.said(), std::vector<std::string>{std::string(guided_messages::enterBottomLevels)});
    EXPECT_TRUE(accepted.main.gridOpened);
    EXPECT_TRUE(accepted.main.workflow.hideNetworkMap);
    EXPECT_EQ(accepted.main.workflow.showTab, MainTab::Polygonal);
    EXPECT_TRUE(s.workflow.dataSetLoaded());
    EXPECT_TRUE(s.workflow.guidedConstructionActive());
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupEditing);
    EXPECT_EQ(s.editor.group(), GroupCode::Overall);
    ASSERT_EQ(s.grid().rowCount(), 21);
    EXPECT_EQ(s.cell(5, "X-coord."), "6");
    EXPECT_EQ(s.cell(5, "Y-coord."), "5");
    EXPECT_EQ(s.cell(5, "Bottom"), "0");  // the aquifer bottom levels are to be entered
    EXPECT_TRUE(fs::exists(s.start / "Name04"));  // the blank set of group files

    // The bottom levels entered and saved: the group list of a loaded data set.
    for (int node = 1; node <= 21; ++node) s.type(node, "Bottom", "-20");
    EXPECT_EQ(s.editor.saveGroup().save, editing::SaveResult::Saved);
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupSelection);
    // The mark of a network made by guidance lasts until the general tab shows.
    s.workflow.tabShown(MainTab::General);
    EXPECT_FALSE(s.workflow.guidedConstructionActive());
}

TEST(GuidedSession, BackAtTheFirstStepOffersTheNetworkChoiceAgain) {
    GuidedFixture s;
    s.chooseGuidance();
    s.guided.confirmRowsAndColumns("5", "7");
    EXPECT_EQ(s.guided.back().step.step, GuidedStep::RowsAndColumns);
    GuidedResult left = s.guided.back();
    EXPECT_EQ(left.step.followUp, GuidedFollowUp::LeaveConstruction);
    EXPECT_EQ(left.main.workflow.showTab, MainTab::Polygonal);
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToSetUpNetwork);
    EXPECT_TRUE(s.view().networkCancelShown);
    EXPECT_FALSE(s.view().networkMapButtons);
    EXPECT_FALSE(s.workflow.guidedConstructionActive());
    EXPECT_FALSE(s.workflow.networkBeingSetUp());
    EXPECT_EQ(s.data.general.TotNrOfPoly, 5);
    // The other choice now builds a network by hand, its cells zeroed as for any new network.
    s.editor.networkChoice(NetworkChoice::MapAvailable);
    EXPECT_EQ(s.editor.group(), GroupCode::Overall);
}

TEST(GuidedSession, ClosingBeforeAcceptanceRestarts) {
    GuidedFixture s;
    s.chooseGuidance();
    s.buildExample();
    s.user.scriptAnswers({true});
    s.guided.review();
    EXPECT_TRUE(fs::exists(s.start / "Name01"));
    s.said();
    GuidedResult closed = s.guided.close();
    EXPECT_EQ(closed.step.followUp, GuidedFollowUp::Restart);
    EXPECT_EQ(s.said(), std::vector<std::string>{std::string(guided_messages::notSaved)});
    EXPECT_TRUE(closed.main.workflow.editorsReset);
    EXPECT_TRUE(closed.main.workflow.hideNetworkMap);  // no map of a network that is gone
    EXPECT_EQ(closed.main.workflow.showTab, MainTab::General);
    EXPECT_EQ(workFilesIn(s.start.path()), 0);
    EXPECT_EQ(s.data.general.Title1, editing::texts::NewTitle1);
    EXPECT_FALSE(s.workflow.guidedConstructionActive());
}

}  // namespace
}  // namespace terravel::test
