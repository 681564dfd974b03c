// The group grid as the user edits it: pasting a block from a spreadsheet,
// copying, undo and redo, the fill-column window, the explanations and the
// table of columns.
#include <gtest/gtest.h>

#include "editing/editor_texts.h"
#include "editing/fill_columns.h"
#include "editor_fixture.h"
#include "model/number_forms.h"

namespace terravel::test {
namespace {

using editing::GroupGrid;
namespace texts = editing::texts;

class GroupGridTest : public ::testing::Test {
protected:
    void SetUp() override { s.openExample(sourcePath("examples/guided_example.inp"), folder); }
    GroupGrid& open(GroupCode group) {
        s.go(group);
        return *s.editor.grid();
    }
    std::vector<std::string> rowText(const GroupGrid& grid, int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.columnCount(); ++c) cells.push_back(grid.cell(r, c));
        return cells;
    }

    TempFolder folder;
    EditorFixture s;
};

TEST_F(GroupGridTest, PasteSpreadsLinesAndColumnsAndKeepsTheCharactersOfNumbers) {
    struct Case {
        const char* text;
        std::vector<std::string> row1, row2;  // columns SL, Dr, Dt of the first two rows afterwards
        bool incompatible;
    };
    const Case cases[] = {
        // Two lines of three numbers from row 1, column 1; a letter is dropped.
        {"9.5\t1.2\t4\r\n9x.4\t1.3\t5\r\n", {"9.5", "1.2", "4"}, {"9.4", "1.3", "5"}, false},
        // Lines ended by LF alone, as spreadsheets on this system copy them.
        {"7\t1\t3\n8\t2\t4\n", {"7", "1", "3"}, {"8", "2", "4"}, false},
        // The exponent and its sign stay: 2E3 is not pasted as 23.
        {"2E3\t+1e-2\t1,5", {"2E3", "+1e-2", "1,5"}, {"9.1", "1", "4"}, false},
        // Empty fields clear their cells (an empty cell keeps the stored value).
        {"\t\t6\r\n", {"", "", "6"}, {"9.1", "1", "4"}, false},
        // A line wider than the grid: what fits is pasted, the rest reported.
        {"1\t2\t3\t4\t5", {"1", "2", "3"}, {"9.1", "1", "4"}, true},
        // Nothing to paste.
        {"\t\r\n", {"", "", "4"}, {"9.1", "1", "4"}, true},
    };
    for (const Case& c : cases) {
        EditorFixture fresh;
        TempFolder data;
        fresh.openExample(sourcePath("examples/guided_example.inp"), data);
        fresh.go(GroupCode::Internal);
        const editing::PasteResult result = fresh.editor.paste(0, 1, c.text);
        const GroupGrid& grid = *fresh.editor.grid();
        const std::vector<std::string> first = rowText(grid, 0), second = rowText(grid, 1);
        EXPECT_EQ(std::vector<std::string>(first.begin() + 1, first.begin() + 4), c.row1) << c.text;
        EXPECT_EQ(std::vector<std::string>(second.begin() + 1, second.begin() + 4), c.row2) << c.text;
        EXPECT_EQ(result.incompatible, c.incompatible) << c.text;
        EXPECT_EQ(fresh.user.said(texts::PasteIncompatible), c.incompatible) << c.text;
    }
}

TEST_F(GroupGridTest, OneValueIsPastedAsTypedAndLabelsAreNotPastedInto) {
    GroupGrid& grid = open(GroupCode::Internal);
    grid.paste(2, 2, "1.75");
    EXPECT_EQ(grid.cell(2, 2), "1.75");
    // The node column of Internal is a label: a line pasted from column 0 leaves it.
    grid.paste(3, 0, "44\t8.1\n");
    EXPECT_EQ(grid.cell(3, 0), "4");
    EXPECT_EQ(grid.cell(3, 1), "8.1");
    // The block column of a monthly grid too.
    GroupGrid& areas = open(GroupCode::Areas);
    areas.paste(0, 1, "7\t0.4\t0.2\n");
    EXPECT_EQ(areas.cell(0, 1), "1");
    EXPECT_EQ(areas.cell(0, 2), "0.4");
    EXPECT_EQ(areas.cell(0, 3), "0.2");
}

// In the Overall grid the node column holds data: a pasted node number
// stays, an empty node cell gets its row number.
TEST_F(GroupGridTest, PastingIntoOverallNumbersTheEmptyNodeCells) {
    GroupGrid& grid = open(GroupCode::Overall);
    grid.paste(0, 0, "101\t1\t2\t-20\t1\n\t3\t4\t-20\t1\n");
    EXPECT_EQ(grid.cell(0, 0), "101");
    EXPECT_EQ(grid.cell(1, 0), "2");
    EXPECT_EQ(grid.cell(1, 1), "3");
    // Every other row keeps its node number.
    EXPECT_EQ(grid.cell(2, 0), "3");
}

TEST_F(GroupGridTest, UndoAndRedoTakeBackTypingAndAWholePaste) {
    GroupGrid& grid = open(GroupCode::Totpor);
    const std::string before = grid.cell(0, 1);
    EXPECT_TRUE(grid.setCell(0, 1, "0.45"));
    grid.paste(1, 1, "0.3\t0.3\t0.3\n0.2\t0.2\t0.2\n");
    ASSERT_TRUE(grid.canUndo());
    grid.undo();  // the whole paste
    EXPECT_EQ(grid.cell(0, 1), "0.45");
    EXPECT_NE(grid.cell(1, 1), "0.3");
    EXPECT_NE(grid.cell(2, 3), "0.2");
    grid.undo();
    EXPECT_EQ(grid.cell(0, 1), before);
    EXPECT_FALSE(grid.canUndo());
    grid.redo();
    grid.redo();
    EXPECT_EQ(grid.cell(0, 1), "0.45");
    EXPECT_EQ(grid.cell(2, 3), "0.2");
    // A new edit ends what could be redone.
    grid.undo();
    grid.setCell(5, 1, "0.5");
    EXPECT_FALSE(grid.canRedo());
    // Labels cannot be typed into.
    EXPECT_FALSE(grid.setCell(0, 0, "7"));
}

TEST_F(GroupGridTest, CopyGivesTabSeparatedLines) {
    const GroupGrid& grid = open(GroupCode::Internal);
    EXPECT_EQ(grid.copy(0, 0, 1, 2), "1\t9.6\t1\n2\t9.1\t1\n");
    EXPECT_EQ(grid.copy(1, 2, 0, 0), "1\t9.6\t1\n2\t9.1\t1\n");
    // Not-applicable cells copy as "-".
    const GroupGrid& drainage = open(GroupCode::Drainage);
    const int undrained = s.row(3);
    EXPECT_EQ(drainage.copy(undrained, 1, undrained, 1), "-\n");
}

TEST_F(GroupGridTest, FillColumnsFillsWholeColumnsAndIsOneEdit) {
    GroupGrid& grid = open(GroupCode::Leaching);
    editing::FillColumns& fill = *s.editor.fillColumns();
    EXPECT_EQ(fill.header(0), " Nodes");
    EXPECT_EQ(fill.cell(0, 0), "  All");
    ASSERT_EQ(fill.columnCount(), grid.columnCount());
    fill.setCell(0, 2, "0.75");
    EXPECT_EQ(s.editor.applyFill(), grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) EXPECT_EQ(grid.cell(r, 2), "0.75");
    EXPECT_EQ(fill.cell(0, 2), "");  // the small grid is cleared
    grid.undo();
    EXPECT_NE(grid.cell(0, 2), "0.75");

    // Conduct: the side column is fixed; Kaq fills every side row.
    GroupGrid& conduct = open(GroupCode::Conduct);
    editing::FillColumns& sides = *s.editor.fillColumns();
    EXPECT_EQ(sides.fixedColumns(), 2);
    EXPECT_EQ(sides.header(1), " Sides");
    EXPECT_FALSE(sides.editable(0, 1));
    sides.setCell(0, 2, "12");
    s.editor.applyFill();
    for (int r = 0; r < conduct.rowCount(); ++r) EXPECT_EQ(conduct.cell(r, 2), "12");

    // Monthly: one row per block; the value fills the rows of that block.
    GroupGrid& climate = open(GroupCode::Climate);
    editing::FillColumns& blocks = *s.editor.fillColumns();
    EXPECT_EQ(blocks.rowCount(), 1);
    EXPECT_EQ(blocks.header(1), " Season");
    EXPECT_EQ(blocks.cell(0, 1), "1");
    blocks.setCell(0, 2, "0.08");
    s.editor.applyFill();
    for (int r = 0; r < climate.rowCount(); ++r) EXPECT_EQ(climate.cell(r, 2), "0.08");
}

TEST_F(GroupGridTest, ExplanationsFollowThePointer) {
    const GroupGrid& grid = open(GroupCode::Internal);
    const editing::ExplanationLines shortOne = editing::explainColumn(grid, 1);
    EXPECT_EQ(shortOne.line2, "Level of the soil surface (m)");
    EXPECT_FALSE(shortOne.line1Shown);
    // Longer than 70 characters: split at the last blank before it.
    const editing::ExplanationLines longOne = editing::explainColumn(grid, 2);
    EXPECT_TRUE(longOne.line1Shown);
    EXPECT_EQ(longOne.line1.rfind("Depth of the root zone (m) equalling the depth to which evaporation", 0), 0u);
    EXPECT_EQ(std::string(trimBlanks(longOne.line2)), "can occur");
    const editing::ExplanationLines left = editing::explanationLeft();
    EXPECT_EQ(left.line2, texts::MoveMouseOverSymbol);
    EXPECT_FALSE(left.line1Shown);
}

// The slips of the original texts are corrected on screen.
TEST(GroupColumns, NoTextOnScreenKeepsASpellingSlip) {
    std::vector<std::string> shown;
    for (int g = 0; g < GroupCodeCount; ++g) {
        const editing::GroupColumns& table = editing::groupColumns(static_cast<GroupCode>(g));
        for (const auto& column : table.columns) shown.emplace_back(column.explanation);
        for (std::string_view line : table.comment) shown.emplace_back(line);
        shown.emplace_back(groupInfo(static_cast<GroupCode>(g)).caption);
    }
    for (const char* text : {texts::PolygonsAdded, texts::StoreffSaved, texts::QinflowSaved, texts::ResistSaved,
                             texts::ResistSavedAquifer, texts::ConductSavedAquifer, texts::SeasonalInvalid,
                             texts::OverallSaved})
        shown.emplace_back(text);
    for (const std::string& text : shown)
        for (const char* slip : {"polgygons", "cecked", "condtions", "resistence", "Effectve", "transtion",
                                 "seesonal", "allright", "the the", "Uland", "generaldata", "depthcapillary"})
            EXPECT_EQ(text.find(slip), std::string::npos) << text;
}

TEST(GroupColumns, EveryGroupHasItsColumnsCountAndNames) {
    struct Case {
        GroupCode group;
        int columns;  // as the grid shows them (Network: with six sides)
        const char* names;
    };
    const Case cases[] = {
        {GroupCode::Overall, 5, "Node,X-coord.,Y-coord.,Bottom,K i/e"},
        {GroupCode::Network, 7, "Node,Side 1,Side 2,Side 3,Side 4,Side 5,Side 6"},
        {GroupCode::Internal, 5, "Node,SL,Dr,Dt,Aq. type"},
        {GroupCode::Conduct, 4, "from node,to node,Kaq,Ktop"},
        {GroupCode::Resist, 3, "Node,Kvert,Dtop"},
        {GroupCode::Totpor, 4, "Node,Ptr,Ptx,Ptq"},
        {GroupCode::Effpor, 5, "Node,Per,Pex,Peq,Psq"},
        {GroupCode::Leaching, 5, "Node,Flr,Flx,Flq,Fls"},
        {GroupCode::Agricult, 2, "Node,Kd"},
        {GroupCode::Drainage, 4, "Node,Dd,QH1,QH2"},
        {GroupCode::Saltroot, 4, "Node,CrA,CrB,CrU"},
        {GroupCode::Saltdeep, 5, "Node,Cxa,Cxb,Cx,Cq"},
        {GroupCode::Extsal, 2, "Node,Cq"},
        {GroupCode::Critdepth, 2, "Node,Dc"},
        {GroupCode::Hydhead, 3, "Node,Hw,Hp"},
        {GroupCode::Qinflow, 4, "Node,Qinf,Cinf,Qout"},
        {GroupCode::Areas, 6, "Node,Season,Area A,Area B,Rice A,Rice B"},
        {GroupCode::Climate, 6, "Node,Season,Rain,EpA,EpB,EpU"},
        {GroupCode::Surfdrain, 6, "Node,Season,SiU,SoU,SdA,SdB"},
        {GroupCode::Irrigation, 6, "Node,Season,Lc,Ci,IaA,IaB"},
        {GroupCode::Storeff, 5, "Node,Season,FsA,FsB,FsU"},
        {GroupCode::Welldis, 4, "Node,Season,Gw,Frd"},
        {GroupCode::Reuse, 4, "Node,Season,Gu,Fw"},
        {GroupCode::Exthead, 3, "Node,Season,Hw"},
    };
    for (const Case& c : cases) {
        const editing::GroupColumns& table = editing::groupColumns(c.group);
        EXPECT_EQ(static_cast<int>(table.columns.size()), c.columns) << groupName(c.group);
        std::string names;
        for (const auto& column : table.columns) names += (names.empty() ? "" : ",") + std::string(editing::columnName(column));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(editing::groupByName(groupName(c.group)), c.group);
        for (const auto& column : table.columns) EXPECT_FALSE(column.explanation.empty()) << names;
    }
    EXPECT_EQ(editing::groupByName("exTHEAD"), GroupCode::Exthead);
    EXPECT_FALSE(editing::groupByName("Finished"));
}

}  // namespace
}  // namespace terravel::test
