// A new network typed into the editors, adding and removing polygons, and
// the guided example built from nothing in the editors and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "checks/check_messages.h"
#include "checks/input_check.h"
#include "checks/run_input.h"
#include "editing/editor_texts.h"
#include "editing/workflow_texts.h"
#include "editor_fixture.h"
#include "model/input_file.h"
#include "model/number_forms.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;
namespace texts = editing::texts;
using editing::MainTab;
using editing::NetworkChoice;
using editing::SaveResult;
using editing::TabState;

// One internal polygon (node 1) with four external neighbours, none of them
// level with it or straight above it.
struct Polygon {
    int node;
    double X, Y;
    int Kie;
};
const std::vector<Polygon> fivePolygons{
    {1, 5, 5, 1}, {2, 6, 10, 2}, {3, 10, 4, 2}, {4, 4, 0, 2}, {5, 0, 6, 2},
};

// Types the overall data of `polygons` into the Overall grid.
void typeOverall(EditorFixture& s, const std::vector<Polygon>& polygons, int firstRow = 0) {
    for (size_t i = 0; i < polygons.size(); ++i) {
        const int r = firstRow + static_cast<int>(i);
        const Polygon& p = polygons[i];
        ASSERT_TRUE(s.editor.setCell(r, 0, std::to_string(p.node)));
        s.editor.setCell(r, 1, formatGeneral(p.X));
        s.editor.setCell(r, 2, formatGeneral(p.Y));
        s.editor.setCell(r, 3, "-20");
        s.editor.setCell(r, 4, std::to_string(p.Kie));
    }
}

// A new data set of `total` polygons whose general data were saved, and the
// Overall grid of its network open.
void startNewNetwork(EditorFixture& s, int total) {
    s.workflow.start();
    s.workflow.tabShown(MainTab::General);
    s.workflow.setGeneralBoxes({std::to_string(total), "0", "0", "10000", "10", 1});
    s.workflow.saveGeneralInput();
    s.editor.networkChoice(NetworkChoice::MapAvailable);
}

TEST(NetworkEditing, ANewNetworkFromTheOverallDataToTheNetworkMap) {
    EditorFixture s;
    startNewNetwork(s, 5);
    ASSERT_EQ(s.editor.group(), GroupCode::Overall);
    EXPECT_TRUE(s.editor.mapAvailableMode());
    EXPECT_TRUE(s.user.said(editing::texts::EnterOverall));
    // Empty cells, the polygons numbered.
    ASSERT_EQ(s.grid().rowCount(), 5);
    EXPECT_EQ(s.grid().cell(4, 0), "5");
    EXPECT_EQ(s.grid().cell(0, 1), "");
    typeOverall(s, fivePolygons);
    s.said();
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::OverallSavedEnterRelations});
    EXPECT_FALSE(s.workflow.dataSetLoaded());  // typing leaves the data set not loaded
    ASSERT_TRUE(s.editor.relationsOfChangingNetwork());
    EXPECT_EQ(s.editor.groupCodeText(), "Finished");
    ASSERT_EQ(s.grid().rowCount(), 1);
    ASSERT_EQ(s.grid().columnCount(), 7);
    EXPECT_EQ(s.grid().cell(0, 0), "1");
    // Neighbours in any order: west, east, north, south.
    for (auto [side, node] : {std::pair{1, "5"}, {2, "3"}, {3, "2"}, {4, "4"}}) s.editor.setCell(0, side, node);
    const editing::EditorOutcome outcome = s.editor.saveGroup();
    EXPECT_EQ(outcome.save, SaveResult::Saved);
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::RelationsSavedGraphicCheck});
    EXPECT_TRUE(outcome.workflow.showNetworkMap);
    EXPECT_TRUE(outcome.workflow.fillGeneralBoxes);
    EXPECT_EQ(outcome.workflow.showTab, MainTab::Polygonal);
    EXPECT_TRUE(s.workflow.dataSetLoaded());
    EXPECT_FALSE(s.workflow.networkBeingSetUp());
    EXPECT_FALSE(s.editor.mapAvailableMode());
    EXPECT_EQ(s.workflow.polygonalState(), TabState::ToGroupSelection);
    EXPECT_FALSE(s.editor.group());
    // Clockwise from the north, and the blank set of groups.
    EXPECT_EQ((std::vector<int>{s.data.network.Neighbour[0][0], s.data.network.Neighbour[1][0],
                                s.data.network.Neighbour[2][0], s.data.network.Neighbour[3][0]}),
              (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(workFilesIn(s.start.path()), WorkFileCount);
    EXPECT_EQ(readLines(s.start / "Name04")[0], " -1 ");
    // The conductivities follow the aquifer types, which come first.
    s.go(GroupCode::Conduct);
    EXPECT_TRUE(s.user.said(texts::EditInternalFirst));
    EXPECT_EQ(s.editor.group(), GroupCode::Internal);
}

TEST(NetworkEditing, ARefusedNetworkCheckReturnsToTheOverallDataAsTyped) {
    EditorFixture s;
    startNewNetwork(s, 5);
    typeOverall(s, fivePolygons);
    s.editor.setCell(1, 1, "6.5");
    s.editor.saveGroup();
    // Node 7 is no polygon.
    for (auto [side, node] : {std::pair{1, "2"}, {2, "3"}, {3, "4"}, {4, "7"}}) s.editor.setCell(0, side, node);
    s.said();
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Refused);
    const std::vector<std::string> said = s.said();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].rfind(std::string(messages::OccurrencesPrefix), 0), 0u);
    EXPECT_EQ(said[1], texts::RestartWithOverall);
    ASSERT_EQ(s.editor.group(), GroupCode::Overall);
    EXPECT_FALSE(s.editor.relationsOfChangingNetwork());
    EXPECT_EQ(s.grid().rowCount(), 5);
    EXPECT_EQ(s.grid().cell(1, 1), "6.5");
    // Saved again, the relations typed before are still there.
    s.editor.saveGroup();
    ASSERT_TRUE(s.editor.relationsOfChangingNetwork());
    EXPECT_EQ(s.grid().cell(0, 4), "7");
    s.editor.setCell(0, 4, "5");
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    EXPECT_TRUE(s.workflow.dataSetLoaded());
}

TEST(NetworkEditing, AnIndexOtherThanInternalOrExternalIsRefused) {
    EditorFixture s;
    startNewNetwork(s, 5);
    typeOverall(s, fivePolygons);
    s.editor.setCell(2, 4, "3");
    s.said();
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Refused);
    EXPECT_EQ(s.said(), std::vector<std::string>{std::string(messages::OVIndex)});
    EXPECT_EQ(s.editor.group(), GroupCode::Overall);
    EXPECT_EQ(s.data.general.TotNrOfPoly, 5);
    EXPECT_EQ(s.grid().cell(2, 4), "3");
}

TEST(NetworkEditing, CancellingANewNetworkAsksFirst) {
    EditorFixture s;
    startNewNetwork(s, 5);
    typeOverall(s, fivePolygons);
    s.user.scriptAnswers({false});
    s.editor.cancelGroup();
    EXPECT_EQ(s.user.questions.back(), editing::texts::AskAbandonNetwork);
    EXPECT_EQ(s.editor.group(), GroupCode::Overall);  // "No": the grid stays
    s.user.scriptAnswers({true});
    const editing::EditorOutcome outcome = s.editor.cancelGroup();
    EXPECT_TRUE(s.user.said(editing::texts::NetworkAbandoned));
    EXPECT_TRUE(outcome.gridClosed);
    EXPECT_FALSE(s.editor.group());
    EXPECT_FALSE(s.workflow.networkBeingSetUp());
}

// The five-polygon network saved as an input file, and opened.
fs::path savedFivePolygons(const TempFolder& folder) {
    EditorFixture s;
    startNewNetwork(s, 5);
    typeOverall(s, fivePolygons);
    s.editor.saveGroup();
    for (auto [side, node] : {std::pair{1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}}) s.editor.setCell(0, side, node);
    s.editor.saveGroup();
    const fs::path file = folder / "five.inp";
    s.user.chooseFile(file);
    s.user.scriptAnswers({false});  // no calculation
    s.workflow.saveAllCalculate();
    return file;
}

TEST(NetworkEditing, AddingTwoPolygonsExtendsEveryGroup) {
    TempFolder folder;
    const fs::path five = savedFivePolygons(folder);
    EditorFixture s;
    s.openExample(five, folder);
    // Conductivities given before: the sides that keep their neighbour keep them.
    s.go(GroupCode::Conduct);
    for (int r = 0; r < s.grid().rowCount(); ++r) s.editor.setCell(r, 2, "5");
    ASSERT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    s.workflow.tabShown(MainTab::General);
    s.workflow.leaveBox(editing::GeneralBox::NrAdded, "2");
    s.said();
    s.workflow.saveButton();
    s.editor.followWorkflow();
    ASSERT_EQ(s.editor.group(), GroupCode::Overall);
    EXPECT_TRUE(s.user.said(editing::texts::AddPolygons));
    ASSERT_EQ(s.grid().rowCount(), 7);
    EXPECT_EQ(s.grid().cell(5, 0), "");  // the rows of the new polygons are empty
    typeOverall(s, {{6, 10, 9, 2}, {7, 0, 1, 2}}, 5);
    s.said();
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::OverallCheckedEnterRelations});
    ASSERT_TRUE(s.editor.relationsOfChangingNetwork());
    ASSERT_EQ(s.grid().rowCount(), 1);
    // Node 1 now borders six polygons, clockwise: 2, 6, 3, 4, 7, 5.
    const char* sides[] = {"2", "6", "3", "4", "7", "5"};
    for (int k = 0; k < 6; ++k) s.editor.setCell(0, 1 + k, sides[k]);
    const editing::EditorOutcome outcome = s.editor.saveGroup();
    EXPECT_EQ(outcome.save, SaveResult::Saved);
    EXPECT_EQ(s.said(), (std::vector<std::string>{texts::RelationsSavedGraphicCheck, texts::PolygonsAdded}));
    EXPECT_TRUE(outcome.workflow.showNetworkMap);
    EXPECT_EQ(s.data.general.TotNrOfPoly, 7);
    EXPECT_EQ(s.data.general.NrOfExtPoly, 6);
    EXPECT_EQ(s.data.general.NrAdded, 0);
    EXPECT_FALSE(s.workflow.networkBeingSetUp());
    // The external group gained two values, " -1 " each; the sides kept
    // their conductivities where the neighbour stayed.
    const std::vector<std::string> external = readLines(folder / "Name14");
    EXPECT_EQ(external[0].substr(external[0].size() - 8), " -1  -1 ");
    const NetworkRelations& net = s.data.network;
    EXPECT_EQ(net.NrOfSides[0], 6);
    for (int k = 0; k < 6; ++k) {
        const int neighbour = net.Neighbour[static_cast<size_t>(k)][0];
        EXPECT_EQ(net.Kaq[static_cast<size_t>(k)][0], neighbour >= 6 ? -1.0 : 5.0) << "to node " << neighbour;
    }
}

// The guided example opened and the Overall grid shown to remove `count` polygons.
void startRemoving(EditorFixture& s, const TempFolder& folder, int count) {
    s.openExample(sourcePath("examples/guided_example.inp"), folder);
    s.workflow.tabShown(MainTab::General);
    s.workflow.leaveBox(editing::GeneralBox::NrRemoved, std::to_string(count));
    s.workflow.saveButton();
    s.editor.followWorkflow();
}

TEST(NetworkEditing, RemovingAPolygonDropsItsValuesEverywhere) {
    TempFolder folder;
    EditorFixture s;
    startRemoving(s, folder, 1);
    ASSERT_EQ(s.editor.group(), GroupCode::Overall);
    EXPECT_EQ(s.grid().column(4).explanation, editing::KieRemovingExplanation);
    // External polygon 21 goes; polygon 9, its neighbour, keeps three sides.
    s.type(21, "K i/e", "-1");
    s.said();
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::PolygonsRemoved});
    ASSERT_TRUE(s.editor.relationsOfChangingNetwork());
    EXPECT_EQ(s.data.general.TotNrOfPoly, 20);
    std::istringstream cq(readLines(folder / "Name14")[0]);
    EXPECT_EQ(std::distance(std::istream_iterator<std::string>(cq), std::istream_iterator<std::string>()), 11);
    // Node 9: 7, 20, 21, 19 becomes 7, 20, 19.
    const int r = s.row(9);
    s.editor.setCell(r, s.column("Side 3"), "19");
    s.editor.setCell(r, s.column("Side 4"), "");
    const editing::EditorOutcome outcome = s.editor.saveGroup();
    ASSERT_EQ(outcome.save, SaveResult::Saved);
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::RelationsSavedGraphicCheck});
    EXPECT_TRUE(outcome.workflow.showNetworkMap);
    EXPECT_EQ(s.data.general.NrRemoved, 0);
    EXPECT_FALSE(s.data.editor.NetworkChanging);
    EXPECT_EQ(s.data.network.NrOfSides[8], 3);
    // The sides whose neighbour stayed keep their conductivity.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.data.network.Kaq[static_cast<size_t>(k)][8], 8.0);
}

TEST(NetworkEditing, RemovingAnotherNumberThanAnnouncedWarns) {
    TempFolder folder;
    EditorFixture s;
    startRemoving(s, folder, 2);
    s.type(21, "K i/e", "-1");
    s.said();
    s.editor.saveGroup();
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::PolygonsRemovedMismatch});
    EXPECT_FALSE(s.data.editor.RemovalMismatch);
}

// The first column of a grid that the user types into.
int firstEditable(const editing::GroupGrid& grid) {
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.editable(0, c)) return c;
    return grid.columnCount();
}

// The guided example built from nothing: its general data typed, every grid
// pasted from the grids of the example itself, then saved as an input file.
TEST(NetworkEditing, TheGuidedExampleIsBuiltFromNothingInTheEditors) {
    TempFolder exampleFolder;
    EditorFixture example;
    example.openExample(sourcePath("examples/guided_example.inp"), exampleFolder);
    auto copyOf = [&](GroupCode group) {
        example.go(group);
        const editing::GroupGrid& grid = example.grid();
        return grid.copy(0, firstEditable(grid), grid.rowCount() - 1, grid.columnCount() - 1);
    };

    EditorFixture s;
    s.workflow.start();
    s.workflow.tabShown(MainTab::General);
    s.workflow.leaveTitles(example.data.general.Title1, example.data.general.Title2);
    s.workflow.setGeneralBoxes({"21", "0", "0", "25000", "24", 1});
    s.workflow.saveGeneralInput();
    s.editor.networkChoice(NetworkChoice::MapAvailable);
    s.editor.paste(0, 0, copyOf(GroupCode::Overall));
    ASSERT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    s.editor.paste(0, 1, copyOf(GroupCode::Network));
    ASSERT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    ASSERT_TRUE(s.workflow.dataSetLoaded());

    // In the order in which the groups depend on each other.
    for (GroupCode group :
         {GroupCode::Internal, GroupCode::Conduct, GroupCode::Resist, GroupCode::Totpor, GroupCode::Effpor,
          GroupCode::Leaching, GroupCode::Agricult, GroupCode::Drainage, GroupCode::Saltroot, GroupCode::Saltdeep,
          GroupCode::Extsal, GroupCode::Critdepth, GroupCode::Hydhead, GroupCode::Qinflow, GroupCode::Areas,
          GroupCode::Climate, GroupCode::Surfdrain, GroupCode::Irrigation, GroupCode::Storeff, GroupCode::Welldis,
          GroupCode::Reuse, GroupCode::Exthead}) {
        SCOPED_TRACE(groupName(group));
        const std::string values = copyOf(group);
        s.go(group);
        ASSERT_EQ(s.editor.group(), group);
        const editing::PasteResult pasted = s.editor.paste(0, firstEditable(s.grid()), values);
        EXPECT_FALSE(pasted.incompatible);
        EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
        EXPECT_EQ(s.editor.group(), std::nullopt);
    }
    const fs::path saved = s.start / "built.inp";
    s.user.chooseFile(saved);
    s.user.scriptAnswers({false});
    s.workflow.saveAllCalculate();

    // The built data set shows in every grid what the example shows (the
    // neighbours are stored clockwise from the north, where the example
    // lists them from the west).
    TempFolder builtFolder;
    EditorFixture built;
    built.openExample(saved, builtFolder);
    auto shown = [](EditorFixture& f, GroupCode group) {
        f.go(group);
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < f.grid().rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < f.grid().columnCount(); ++c) row.emplace_back(trimBlanks(f.grid().cell(r, c)));
            if (group == GroupCode::Conduct) row[0] = std::to_string(valueAt(f.data.geometry.Node, f.grid().row(r).polygon, 0));
            if (group == GroupCode::Network) std::sort(row.begin() + 1, row.end());
            rows.push_back(row);
        }
        if (group == GroupCode::Conduct) std::sort(rows.begin(), rows.end());
        return rows;
    };
    for (int g = 0; g < GroupCodeCount; ++g) {
        const auto group = static_cast<GroupCode>(g);
        EXPECT_EQ(shown(built, group), shown(example, group)) << groupName(group);
    }
    // The keys the Agricult grid does not show are those of a data set
    // without farmers' responses.
    EXPECT_EQ(built.data.index.Kf, example.data.index.Kf);
    EXPECT_EQ(built.data.index.Krf, example.data.index.Krf);
    // And it runs: the full input check finds nothing to correct.
    InputCheckSettings settings;
    settings.inputFile = saved;
    settings.workingFolder = builtFolder.path();
    RunInput run;
    const InputCheckResult result = runFullInputCheck(settings, run);
    EXPECT_FALSE(result.errorsFound()) << result.failure;
    for (const std::string& line : result.messageLines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace terravel::test
