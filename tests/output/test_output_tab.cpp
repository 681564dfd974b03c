// The output tab as the user steps through it: controls shown and enabled at
// each step of the retrieval dialogue, "Cancel" stepping back, the end of a
// run, opened group files and "See graph".
#include <gtest/gtest.h>

#include "model/run_interface.h"
#include "output/output_tab.h"
#include "test_support.h"

namespace terravel {
namespace {

using test::fixture;

// GoogleTest builds a fresh fixture for each test, so no dialogue state passes from one test to
// the next. ui stands above tab because members are built in the order they are declared and the
// tab is given ui at construction; the messages it raises are then read back from ui.messages.
class OutputTabTest : public ::testing::Test {
protected:
    TextRunInterface ui;
    OutputTab tab{ui};
};

TEST_F(OutputTabTest, BeforeAnyOutputOnlyTheOpenButtonsWork) {
    tab.show();
    const OutputTabView& v = tab.view();
    EXPECT_TRUE(v.saltPictureShown);
    EXPECT_FALSE(v.outputTextShown);
    EXPECT_EQ(v.openOutput, (ControlState{true, true}));
    EXPECT_EQ(v.openGroup, (ControlState{true, true}));
    EXPECT_EQ(v.selectData, (ControlState{false, false}));
    EXPECT_EQ(v.showSymbols, (ControlState{false, false}));
    EXPECT_FALSE(v.seeGraph.shown);
    EXPECT_FALSE(v.saveGroup.shown);
    // rfind with position 0 can match nowhere but at the start, so this is a prefix check and the
    // rest of the status line may change freely.
    EXPECT_EQ(v.statusLine.rfind("The output file can be inspected.", 0), 0u);
    EXPECT_EQ(v.monthRange, "       - - - ");
    EXPECT_EQ(v.monthField, " 0");
    // With no group chosen yet, asking for the graph gives no action instead of a move to the
    // graphics tab.
    EXPECT_EQ(tab.seeGraph().action, OutputTabAction::None);
}

TEST_F(OutputTabTest, TheRetrievalDialogueStepByStepAndBack) {
    ASSERT_TRUE(tab.openOutput(fixture("output/small.out")));
    // The reference is bound once and read after each later step, so the test relies on view()
    // handing out the tab's own view, updated in place, and not a copy.
    const OutputTabView& v = tab.view();
    EXPECT_TRUE(v.outputTextShown);
    EXPECT_FALSE(v.saltPictureShown);
    EXPECT_EQ(v.selectData, (ControlState{true, true}));
    EXPECT_EQ(tab.shownText().size(), tab.retrieval().outputText().size());

    tab.selectDataForGraphs();
    EXPECT_EQ(tab.step(), DialogueStep::Categories);
    EXPECT_FALSE(v.outputTextShown);
    EXPECT_TRUE(v.categoriesPanelShown);
    EXPECT_TRUE(v.categoriesGoShown);
    EXPECT_TRUE(v.showNetworkMapShown);
    EXPECT_TRUE(v.mappingHelpShown);
    EXPECT_FALSE(v.selectData.enabled);
    EXPECT_FALSE(v.seeGraph.enabled);

    // Soil salinities exist per month and per polygon, so this choice opens the type panel. A
    // whole-table category such as PolygonalCharacteristics skips that panel, as
    // WholeTablesAndPerPolygonTables shows.
    ASSERT_TRUE(tab.goCategory(OutputCategory::SoilSalinities));
    EXPECT_TRUE(v.cancelShown);
    EXPECT_FALSE(v.categoriesGoShown);
    EXPECT_TRUE(v.typePanelShown);

    ASSERT_TRUE(tab.goType(TableType::PerMonth));
    EXPECT_TRUE(v.monthPanelShown);
    EXPECT_FALSE(v.polygonPanelShown);
    EXPECT_FALSE(v.typeGoShown);
    EXPECT_EQ(v.monthRange, "       0 - 2");
    EXPECT_TRUE(tab.seeMapEnabled());

    // A month that is no integer is refused and the field starts afresh.
    EXPECT_FALSE(tab.goMonth("2a"));
    EXPECT_EQ(ui.messages.back(), "The given year is not a true integer");
    EXPECT_EQ(v.monthField, " 0");
    // 3 is a good integer but lies one past the last month of the file, 2, so it gets the range
    // message and not the integer one. Neither refusal may leave a group ready.
    EXPECT_FALSE(tab.goMonth("3"));
    EXPECT_EQ(ui.messages.back(), "The given year is out of range");
    EXPECT_FALSE(tab.groupReady());

    ASSERT_TRUE(tab.goMonth("2"));
    EXPECT_TRUE(tab.groupReady());
    EXPECT_EQ(v.seeGraph, (ControlState{true, true}));
    EXPECT_EQ(v.saveGroup, (ControlState{true, true}));
    EXPECT_TRUE(v.showSymbols.enabled);
    EXPECT_TRUE(v.groupHintShown);
    EXPECT_FALSE(v.showNetworkMapShown);
    EXPECT_FALSE(v.mappingHelpShown);
    EXPECT_TRUE(v.outputTextShown);
    // Index 1 is the first line of the table itself; the line before it, index 0, names the file
    // the data came from.
    EXPECT_EQ(tab.shownText()[1], "MONTH2");
    // Coming back to the tab shows the table, the dialogue put away.
    tab.show();
    EXPECT_TRUE(v.outputTextShown);
    EXPECT_EQ(v.selectData, (ControlState{true, true}));
    EXPECT_FALSE(v.monthPanelShown);
    EXPECT_FALSE(v.cancelShown);
    // show() has put the panels away, so the three choices are made again to have a full dialogue
    // for "Cancel" to walk back through. No new call of selectDataForGraphs() is needed for that.
    ASSERT_TRUE(tab.goCategory(OutputCategory::SoilSalinities));
    ASSERT_TRUE(tab.goType(TableType::PerMonth));
    ASSERT_TRUE(tab.goMonth("2"));

    // "Cancel" steps back one panel at a time, then leaves for the input tab.
    EXPECT_EQ(tab.cancel(), OutputTabAction::None);
    EXPECT_FALSE(v.monthPanelShown);
    EXPECT_TRUE(v.typeGoShown);
    EXPECT_EQ(tab.step(), DialogueStep::Type);
    EXPECT_EQ(tab.cancel(), OutputTabAction::None);
    EXPECT_FALSE(v.typePanelShown);
    EXPECT_TRUE(v.categoriesGoShown);
    // Three cancels undo three levels: month to type, type to categories, and from the categories
    // out of the tab. The first two return None because the tab itself stays in view.
    EXPECT_EQ(tab.cancel(), OutputTabAction::ShowInputTab);
}

TEST_F(OutputTabTest, CancelWithOnlyTheCategoriesLeavesForTheInputTab) {
    ASSERT_TRUE(tab.openOutput(fixture("output/small.out")));
    tab.selectDataForGraphs();
    EXPECT_EQ(tab.cancel(), OutputTabAction::ShowInputTab);
}

TEST_F(OutputTabTest, WholeTablesAndPerPolygonTables) {
    ASSERT_TRUE(tab.openOutput(fixture("output/small.out")));
    tab.selectDataForGraphs();
    // A whole table needs no type, month or polygon: it can be saved at once and the category
    // button stays for another choice. It is still no group for a graph, hence groupReady() is
    // false.
    ASSERT_TRUE(tab.goCategory(OutputCategory::PolygonalCharacteristics));
    EXPECT_EQ(tab.view().saveGroup, (ControlState{true, true}));
    EXPECT_TRUE(tab.view().categoriesGoShown);
    EXPECT_EQ(tab.shownText()[1], "Polygonal_coordinates");
    EXPECT_FALSE(tab.groupReady());

    ASSERT_TRUE(tab.goCategory(OutputCategory::WaterTableDepth));
    ASSERT_TRUE(tab.goType(TableType::PerPolygon));
    // The map goes with per-month tables, which have one value for each polygon; a per-polygon
    // table follows a single polygon through the months and has nothing to map.
    EXPECT_FALSE(tab.seeMapEnabled());
    EXPECT_TRUE(tab.view().polygonPanelShown);
    // The range counts the three polygons by position, 1 to 3, while goPolygon() takes the
    // polygon's own number: 12 below is accepted though it lies outside "1- 3".
    EXPECT_EQ(tab.view().polygonRange, "1- 3");
    EXPECT_FALSE(tab.goPolygon("x"));
    EXPECT_EQ(tab.view().polygonField, " 1");
    ASSERT_TRUE(tab.goPolygon("12"));
    const SeeGraphOutcome graph = tab.seeGraph();
    EXPECT_EQ(graph.action, OutputTabAction::ShowGraphicsTab);
    EXPECT_FALSE(graph.offerSelection);
}

TEST_F(OutputTabTest, RunEndsShowTheOutputOrWhyThereIsNone) {
    // After input errors the given lines come first, then a blank line, the notice and the request
    // to correct the input. A stopped run, further down, ends with the notice alone.
    tab.showRunEnd(RunEnd::InputErrors, {}, {"error 1", "error 2"});
    EXPECT_EQ(tab.shownText(), (std::vector<std::string>{"error 1", "error 2", "", " CALCULATIONS COULD NOT BE DONE",
                                                         " Please correct the input"}));
    EXPECT_FALSE(tab.view().showSymbols.shown);
    EXPECT_FALSE(tab.view().selectData.shown);
    tab.show();
    EXPECT_FALSE(tab.view().saltPictureShown);  // the errors stay on show

    tab.showRunEnd(RunEnd::Stopped, {}, {"stopped"});
    EXPECT_EQ(tab.shownText().back(), " CALCULATIONS COULD NOT BE DONE");

    // The same tab has just shown two failed runs, so this also checks that a completed run clears
    // what they left: the file is opened and the hidden buttons come back.
    tab.showRunEnd(RunEnd::Completed, fixture("output/small.out"), {});
    EXPECT_TRUE(tab.retrieval().isOpen());
    EXPECT_EQ(ui.lastProgress, 100);
    EXPECT_EQ(tab.view().showSymbols, (ControlState{true, true}));
    EXPECT_FALSE(tab.view().seeGraph.shown);
    EXPECT_FALSE(tab.shownText().empty());
    tab.show();
    EXPECT_TRUE(tab.view().outputTextShown);
    EXPECT_EQ(tab.view().statusLine.rfind(" Use \"Select data for graphs\"", 0), 0u);
}

TEST_F(OutputTabTest, AnOpenedGroupFileIsReadyForAGraph) {
    test::TempFolder folder;
    ASSERT_TRUE(tab.openOutput(fixture("output/small.out")));
    tab.selectDataForGraphs();
    ASSERT_TRUE(tab.goCategory(OutputCategory::SoilSalinities));
    ASSERT_TRUE(tab.goType(TableType::PerMonth));
    ASSERT_TRUE(tab.goMonth("1"));
    ASSERT_TRUE(tab.saveGroup(folder / "crA.prn"));

    // A second tab is used so that whatever it knows of the group, such as its being a per-month
    // table, has to come from the saved file and not from the dialogue above.
    OutputTab other{ui};
    ASSERT_TRUE(other.openGroup(folder / "crA.prn"));
    EXPECT_TRUE(other.groupReady());
    EXPECT_TRUE(other.perMonthTable());
    EXPECT_EQ(other.view().seeGraph, (ControlState{true, true}));
    // No output file is open in this tab, so there is nothing to select data from: the button is
    // shown but disabled.
    EXPECT_EQ(other.view().selectData, (ControlState{true, false}));
    EXPECT_EQ(other.seeGraph().action, OutputTabAction::ShowGraphicsTab);
    EXPECT_EQ(other.shownText().front(), "Filename:_" + (folder / "crA.prn").string());
}

}  // namespace
}  // namespace terravel
