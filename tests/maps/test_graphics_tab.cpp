// The graphics tab as the user meets it: the salt picture before any group,
// the graph of a group, "Use a selection" with the selection window, "See
// map" and saving the graph.
#include <gtest/gtest.h>

#include "maps/graphics_tab.h"
#include "model/run_interface.h"
#include "test_support.h"

namespace terravel::maps {
namespace {

OutputGroup largePerMonthGroup() {
    OutputGroup group;
    group.category = OutputCategory::SaltStorage;
    group.key = "Zs";
    group.type = TableType::PerMonth;
    group.month = 2;
    group.quantityCount = 1;
    for (int node = 1; node <= 25; ++node) {
        group.rowNumbers.push_back(node);
        group.present.push_back(1);
    }
    group.entryCount = 25;
    group.values.emplace_back();
    for (int node = 1; node <= 25; ++node) group.values[0].push_back(0.1 * node);
    setColumnFlags(group);
    return group;
}

TEST(GraphicsTab, BeforeAnyGroupOnlyTheSaltPicture) {
    GraphicsTab tab;
    tab.show(false, true);
    const GraphicsTabView& v = tab.view();
    EXPECT_TRUE(v.saltPictureShown);
    EXPECT_FALSE(v.graphShown);
    EXPECT_FALSE(v.seeMapShown);
    EXPECT_FALSE(v.symbols.shown);
    EXPECT_FALSE(v.saveGraph.shown);
    EXPECT_FALSE(v.goToInput.shown);
    EXPECT_FALSE(v.useSelectionShown);
    EXPECT_EQ(v.statusLine.rfind("Graphics presentations of output data can be seen and saved.", 0), 0u);
}

TEST(GraphicsTab, UseASelectionDrawsTheSelectedPolygons) {
    GraphicsTab tab;
    const OutputGroup group = largePerMonthGroup();
    std::vector<int> internal = group.rowNumbers;
    SeeGraphOutcome offers;
    offers.action = OutputTabAction::ShowGraphicsTab;
    offers.offerSelection = true;
    tab.setGroup(group, internal, offers);
    tab.show(true, true);
    const GraphicsTabView& v = tab.view();
    EXPECT_TRUE(v.graphShown);
    EXPECT_FALSE(v.saltPictureShown);
    EXPECT_TRUE(v.useSelectionShown);
    EXPECT_FALSE(v.selectionHintShown);
    EXPECT_TRUE(v.seeMapEnabled);
    EXPECT_EQ(v.saveGraph, (ControlState{true, true}));
    ASSERT_TRUE(tab.drawing().drawn);
    EXPECT_EQ(tab.drawing().series[0].points.size(), 25u);

    // "Use a selection" opens the selection window over the internal polygons.
    tab.openSelection();
    PolygonSelectionWindow& window = tab.selectionWindow();
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.nodes().size(), 25u);
    window.setSerialCell(19, "1");  // node 20
    window.setSerialCell(4, "2");   // node 5
    window.setSerialCell(9, "3");   // node 10
    ASSERT_EQ(tab.selectionReady().result, SelectionOutcome::Result::Selected);
    tab.show(true, true);
    ASSERT_TRUE(tab.drawing().drawn);
    EXPECT_EQ(tab.drawnGroup()->rowNumbers, (std::vector<int>{20, 5, 10}));
    EXPECT_EQ(tab.drawing().series[0].points.size(), 3u);

    // Saving the graph shown, as PNG by its extension.
    test::TempFolder folder;
    TextRunInterface ui;
    ASSERT_TRUE(tab.saveGraph(folder / "zs.png", ui));
    EXPECT_EQ(test::readText(folder / "zs.png").substr(1, 3), "PNG");

    // Closing the window without "Ready" keeps the graph and says why.
    tab.openSelection();
    EXPECT_EQ(tab.selectionClosed(), "The selection of polygons is interrupted. Graph is not shown.");
    EXPECT_EQ(tab.drawnGroup()->rowNumbers.size(), 3u);

    // A new group drops the selection.
    tab.setGroup(group, internal, offers);
    EXPECT_FALSE(tab.selection());

    // "See map" of the salt storage maps its one column straight away.
    EXPECT_EQ(tab.seeMap().step, ColourMapSequence::Step::ShowClassWindow);
    const auto map = tab.colourMaps().ready();
    ASSERT_TRUE(map.map);
    EXPECT_EQ(map.map->title, "Classification of salt storage at surfcae Zs in m.dS/m for month 2     ");
}

TEST(GraphicsTab, PerPolygonGroupsHaveNoMap) {
    GraphicsTab tab;
    OutputGroup group = largePerMonthGroup();
    group.type = TableType::PerPolygon;
    tab.setGroup(group, {1, 2, 3}, {});
    tab.show(true, false);
    EXPECT_TRUE(tab.view().seeMapShown);
    EXPECT_FALSE(tab.view().seeMapEnabled);
    EXPECT_EQ(tab.view().goToInput, (ControlState{true, false}));
    EXPECT_EQ(tab.seeMap().step, ColourMapSequence::Step::NotMappable);
}

}  // namespace
}  // namespace terravel::maps
