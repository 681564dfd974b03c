// Filling the grids from the edit buffer and reading them back: the cells
// that do not apply, both decimal separators, the messages of a cell that
// cannot be read, and the rules of the particular grids.
#include <gtest/gtest.h>

#include "checks/check_messages.h"
#include "editing/editor_texts.h"
#include "editing/grid_buffer.h"
#include "editor_fixture.h"

namespace terravel::test {
namespace {

namespace texts = editing::texts;

class GridBufferTest : public ::testing::Test {
protected:
    void SetUp() override { s.openExample(sourcePath("examples/guided_example.inp"), folder); }
    editing::ReadBack read(char separator = '.') {
        editing::GridReading reading;
        reading.decimalSeparator = separator;
        return editing::readGroupGrid(s.grid(), s.data, reading);
    }
    double slot(int v, int node) { return s.data.polyBuffer.Slot[static_cast<size_t>(v)][static_cast<size_t>(node - 1)]; }

    TempFolder folder;
    EditorFixture s;
};

// The guided example: nodes 3, 6 and 9 have no drains; 5, 6 and 8 are
// semi-confined; 6 has no irrigated land, 9 no group A crops; wells pump at
// 3, 8 and 9; only 8 has an inflow.
TEST_F(GridBufferTest, CellsThatDoNotApplyShowADash) {
    struct Case {
        GroupCode group;
        int node;
        const char* column;
        const char* shown;
    };
    const Case cases[] = {
        {GroupCode::Drainage, 3, "Dd", " -"},     {GroupCode::Drainage, 1, "Dd", "1.8"},
        {GroupCode::Saltdeep, 3, "Cxa", " -"},    {GroupCode::Saltdeep, 3, "Cx", "3.5"},
        {GroupCode::Saltdeep, 1, "Cx", " -"},     {GroupCode::Effpor, 1, "Psq", " -"},
        {GroupCode::Effpor, 5, "Psq", "0.01"},    {GroupCode::Hydhead, 4, "Hp", " -"},
        {GroupCode::Conduct, 1, "Ktop", " -"},    {GroupCode::Resist, 1, "Kvert", "-"},
        {GroupCode::Resist, 5, "Dtop", "2"},      {GroupCode::Qinflow, 1, "Cinf", " -"},
        {GroupCode::Qinflow, 8, "Cinf", "8"},     {GroupCode::Areas, 6, "Rice A", " -"},
        {GroupCode::Areas, 9, "Rice B", "1"},     {GroupCode::Climate, 9, "EpA", " -"},
        {GroupCode::Climate, 6, "EpU", "0.05"},   {GroupCode::Surfdrain, 6, "SdB", " -"},
        {GroupCode::Irrigation, 6, "Lc", " -"},   {GroupCode::Irrigation, 9, "Ci", "1"},
        {GroupCode::Storeff, 9, "FsA", " -"},     {GroupCode::Welldis, 3, "Frd", " -"},
        {GroupCode::Reuse, 3, "Gu", " -"},        {GroupCode::Reuse, 1, "Fw", " -"},
        {GroupCode::Reuse, 8, "Fw", "0.5"},       {GroupCode::Agricult, 3, "Kd", "0"},
    };
    for (const Case& c : cases) {
        s.go(c.group);
        EXPECT_EQ(s.cell(c.node, c.column), c.shown) << groupName(c.group) << " " << c.column << " of " << c.node;
    }
}

TEST_F(GridBufferTest, UnirrigatedLandIsAbsentWhereAPlusBIsOne) {
    s.go(GroupCode::Areas);
    s.type(2, "Area A", "0.6");
    s.type(2, "Area B", "0.4");
    ASSERT_EQ(s.editor.saveGroup().save, editing::SaveResult::Saved);
    for (auto [group, column] : {std::pair{GroupCode::Climate, "EpU"}, {GroupCode::Surfdrain, "SiU"},
                                 {GroupCode::Surfdrain, "SoU"}, {GroupCode::Storeff, "FsU"}}) {
        s.go(group);
        EXPECT_EQ(s.cell(2, column), " -") << column;
        EXPECT_NE(s.cell(1, column), " -") << column;
    }
}

// The monthly grids take Kf as 0 for what they show; the stored Kf stays.
TEST(GridBuffer, FarmersResponsesCountAsAbsentForTheDisplayOnly) {
    TempFolder folder;
    std::vector<std::string> lines = readLines(sourcePath("examples/guided_example.inp"));
    lines[47] = "0  1  0  0  0  0  0  0  0  ";  // Kf of node 2
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    writeText(folder / "kf.inp", text);
    EditorFixture s;
    s.openExample(folder / "kf.inp", folder);
    s.go(GroupCode::Areas);
    s.type(2, "Area A", "0.6");
    s.type(2, "Area B", "0.4");
    ASSERT_EQ(s.editor.saveGroup().save, editing::SaveResult::Saved);
    s.go(GroupCode::Climate);
    EXPECT_EQ(s.cell(2, "EpU"), " -");
    ASSERT_EQ(s.editor.saveGroup().save, editing::SaveResult::Saved);
    EXPECT_EQ(s.data.index.Kf[1], 1);
    s.user.chooseFile(folder / "saved.inp");
    s.user.scriptAnswers({false});
    s.workflow.saveAllCalculate();
    EXPECT_EQ(readLines(folder / "saved.inp")[47], "0  1  0  0  0  0  0  0  0  ");
}

TEST_F(GridBufferTest, NumbersAreReadWithEitherDecimalSeparator) {
    s.go(GroupCode::Totpor);
    s.type(1, "Ptr", "0,35");
    s.type(2, "Ptr", "0.45");
    s.type(3, "Ptr", "");    // an empty cell keeps the stored value
    s.type(4, "Ptr", " - ");  // and so does the dash
    ASSERT_TRUE(read().ok);
    EXPECT_DOUBLE_EQ(slot(0, 1), 0.35);
    EXPECT_DOUBLE_EQ(slot(0, 2), 0.45);
    EXPECT_DOUBLE_EQ(slot(0, 3), 0.45);
    EXPECT_DOUBLE_EQ(slot(0, 4), 0.45);
    // With the comma as the user's separator, a point still reads.
    s.type(1, "Ptr", "0.25");
    ASSERT_TRUE(read(',').ok);
    EXPECT_DOUBLE_EQ(slot(0, 1), 0.25);
}

TEST_F(GridBufferTest, ACellThatCannotBeReadNamesTheGroupsMessageAndTakesNothingOver) {
    struct Case {
        GroupCode group;
        int node;
        const char* column;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {GroupCode::Leaching, 2, "Flx", "0.5x", texts::InvalidEntries},
        {GroupCode::Internal, 2, "SL", "high", texts::InvalidEntries},
        {GroupCode::Internal, 2, "Aq. type", "0.5", texts::AquiferTypeInvalid},
        {GroupCode::Overall, 2, "X-coord.", "3..1", texts::ValuesNotValid},
        {GroupCode::Overall, 2, "K i/e", "1.5", texts::ValuesNotValid},
        {GroupCode::Conduct, 2, "Kaq", "k", texts::ValuesNotValid},
        {GroupCode::Resist, 5, "Kvert", "?", texts::ValuesNotValid},
        {GroupCode::Network, 2, "Side 2", "3.5", texts::ValuesNotValid},
        {GroupCode::Climate, 2, "Rain", "1/2", texts::SeasonalInvalid},
        {GroupCode::Exthead, 12, "Hw", "8m", texts::InvalidEntries},
    };
    for (const Case& c : cases) {
        s.go(c.group);
        // A valid change in the first row is not taken over either.
        const int firstEditable = c.group == GroupCode::Overall ? 1 : s.grid().fixedColumns();
        const std::string before = s.grid().cell(0, firstEditable);
        s.editor.setCell(0, firstEditable, "7");
        s.type(c.node, c.column, c.text);
        const TDataMod kept = s.data;
        const editing::ReadBack result = read();
        EXPECT_FALSE(result.ok) << groupName(c.group);
        EXPECT_STREQ(result.message, c.message) << groupName(c.group);
        EXPECT_EQ(s.data.polyBuffer.Slot, kept.polyBuffer.Slot) << groupName(c.group);
        EXPECT_EQ(s.data.monthBuffer.Value, kept.monthBuffer.Value) << groupName(c.group);
        EXPECT_EQ(s.data.geometry.X, kept.geometry.X) << groupName(c.group);
        EXPECT_EQ(s.data.network.Kaq, kept.network.Kaq) << groupName(c.group);
    }
}

TEST_F(GridBufferTest, TheNetworkGridWantsTwoSidesAndNoGaps) {
    s.go(GroupCode::Network);
    ASSERT_EQ(s.grid().columnCount(), 5);  // the largest number of sides is 4
    s.type(2, "Side 1", "");
    EXPECT_STREQ(read().message, texts::SidesMissing);
    s.type(2, "Side 1", "1");
    s.type(2, "Side 3", "");
    EXPECT_STREQ(read().message, texts::EmptyFields);
    // The last side left empty: a polygon of three sides.
    s.type(2, "Side 3", "4");
    s.type(2, "Side 4", "");
    ASSERT_TRUE(read().ok);
    EXPECT_EQ(s.data.network.NrOfSides[1], 3);
    EXPECT_EQ(s.data.network.Neighbour[3][1], 0);
    // A zero or negative neighbour is no side, but is kept for the check to judge.
    s.type(2, "Side 3", "-4");
    ASSERT_TRUE(read().ok);
    EXPECT_EQ(s.data.network.NrOfSides[1], 2);
    EXPECT_EQ(s.data.network.Neighbour[2][1], -4);
}

TEST_F(GridBufferTest, OverallRecountsThePolygonsByTheirIndex) {
    s.go(GroupCode::Overall);
    s.type(21, "K i/e", "1");
    ASSERT_TRUE(read().ok);
    EXPECT_EQ(s.data.general.NrOfIntPoly, 10);
    EXPECT_EQ(s.data.general.NrOfExtPoly, 11);
    EXPECT_EQ(s.data.general.TotNrOfPoly, 21);
}

TEST_F(GridBufferTest, ReadingSetsTheMarksOfAChangedAquiferDrainageAndInflow) {
    s.go(GroupCode::Internal);
    s.type(1, "Aq. type", "1");
    editing::ReadBack result = read();
    EXPECT_TRUE(result.aquiferChanged);
    EXPECT_EQ(s.data.index.Ksc[0], 1);
    EXPECT_DOUBLE_EQ(slot(3, 1), 1.0);

    s.go(GroupCode::Agricult);
    s.type(3, "Kd", "1");
    result = read();
    EXPECT_TRUE(result.drainageChanged);
    EXPECT_EQ(s.data.index.Kd[2], 1);

    s.go(GroupCode::Qinflow);
    s.type(1, "Qinf", "0.2");
    s.type(1, "Cinf", "4");
    result = read();
    EXPECT_TRUE(result.inflowChanged);
    EXPECT_DOUBLE_EQ(slot(1, 1), -1.0);  // the salinity of a new inflow is asked for
    EXPECT_DOUBLE_EQ(slot(1, 8), 8.0);
}

// A semi-confined and a phreatic polygon in the Hydhead grid: both rows are
// read, the phreatic one keeping its stored Hp.
TEST_F(GridBufferTest, HydheadKeepsTheStoredPressureOfAPhreaticPolygon) {
    s.go(GroupCode::Hydhead);
    const double storedHp = slot(2, 4);
    s.type(5, "Hp", "7.9");
    s.type(4, "Hw", "7.4");
    ASSERT_TRUE(read().ok);
    EXPECT_DOUBLE_EQ(slot(2, 5), 7.9);
    EXPECT_DOUBLE_EQ(slot(2, 4), storedHp);
    EXPECT_DOUBLE_EQ(slot(0, 4), 7.4);
}

TEST_F(GridBufferTest, ConductivitiesAndResistanceOfPhreaticPolygonsAreNotRead) {
    s.go(GroupCode::Conduct);
    s.editor.setCell(s.row(1), s.column("Ktop"), "3");  // phreatic: not read
    s.editor.setCell(s.row(5), s.column("Ktop"), "2.5");
    ASSERT_TRUE(read().ok);
    EXPECT_DOUBLE_EQ(s.data.network.Ktop[0][0], -1.0);
    EXPECT_DOUBLE_EQ(s.data.network.Ktop[0][4], 2.5);
    s.editor.setCell(s.row(5), s.column("Kaq"), "-8");
    const editing::ReadBack negative = read();
    EXPECT_FALSE(negative.ok);
    EXPECT_TRUE(negative.valuesRefused);
    EXPECT_STREQ(negative.message, texts::ConductNegative);

    s.go(GroupCode::Resist);
    s.type(5, "Kvert", "0.02");
    s.type(1, "Kvert", "0.5");  // phreatic
    ASSERT_TRUE(read().ok);
    EXPECT_DOUBLE_EQ(s.data.network.Kvert[4], 0.02);
    EXPECT_DOUBLE_EQ(s.data.network.Kvert[0], -1.0);
    s.type(5, "Dtop", "-2");
    EXPECT_STREQ(read().message, texts::ResistNegative);
}

TEST_F(GridBufferTest, ExternalHeadsGoToTheirBlockAndExternalSalinityToItsSlot) {
    s.go(GroupCode::Exthead);
    s.type(12, "Hw", "8.35");
    ASSERT_TRUE(read().ok);
    EXPECT_DOUBLE_EQ(s.data.polyBuffer.Slot[1][2], 8.35);  // the third external polygon, block 1
    s.go(GroupCode::Extsal);
    s.type(21, "Cq", "4.5");
    ASSERT_TRUE(read().ok);
    EXPECT_DOUBLE_EQ(s.data.polyBuffer.Slot[0][11], 4.5);
}

}  // namespace
}  // namespace terravel::test
