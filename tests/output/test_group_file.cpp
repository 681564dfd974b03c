/*
 * Checks that a table retrieved from an output file, saved as a group file and opened again still
 * holds the same entries, as far as the printed cells can carry them. OutputRetrieval reads and
 * saves the table, openGroupFile reads it back, and shownValue turns the original numbers into
 * what the text is expected to yield. The other tests cover files that open without giving a
 * table, a refused overwrite and damaged lines. Messages and questions are collected by a
 * TextRunInterface, whose lists the tests inspect.
 */
#include <gtest/gtest.h>

#include "model/run_interface.h"
#include "output/group_file.h"
#include "output/output_messages.h"
#include "output/output_retrieval.h"
#include "test_support.h"

namespace terravel {
namespace {

using test::fixture;

// What a cell gives back when its group file is read: dashes, "n.a." and
// "0.0" cells read as 0, every other cell as its value.
double shownValue(const OutputGroup& group, std::size_t q, std::size_t e) {
    // `q` picks the quantity (column) and `e` the entry (row); presence is kept per entry and thus
    // holds for all quantities of a row.
    const double value = group.values[q][e];
    if (!group.present[e]) return 0;
    // In groups where a negative number has no meaning of its own it marks a cell without a value,
    // printed as dashes; flows and depths below zero pass through unchanged.
    if (value < 0 && !negativeValuesAreReal(group.key)) return 0;
    // In a flagged column 0.0005 is printed as "0.0" and comes back as 0, while 0.001 itself keeps
    // its value.
    if (value > 0 && value < 0.001 && group.columnFlags[q]) return 0;
    return value;
}

TEST(GroupFile, SavedTableOpensWithTheSameEntries) {
    // `which` is a month or a polygon number depending on `type`, held as text because it is
    // passed on as if typed in.
    struct Case {
        OutputCategory category;
        TableType type;
        const char* which;
        const char* file;
    };
    const Case cases[] = {
        {OutputCategory::GroundwaterFlows, TableType::PerMonth, "0", "small.out"},   // "0.0" and long cells
        {OutputCategory::SoilSalinities, TableType::PerMonth, "1", "small.out"},     // dashes and n.a.
        {OutputCategory::SaltStorage, TableType::PerPolygon, "12", "small.out"},
        {OutputCategory::WaterTableDepth, TableType::PerPolygon, "11", "small.out"},  // negative depths
        {OutputCategory::Irrigation, TableType::PerPolygon, "12", "truncated.out"},   // a missing month
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        // Adds the table key to the message of a failing check, which otherwise would not tell
        // which case of the loop it belongs to.
        SCOPED_TRACE(categoryInfo(c.category).tableKey);
        TextRunInterface ui;
        OutputRetrieval retrieval(ui);
        ASSERT_TRUE(retrieval.openOutputFile(fixture(std::string("output/") + c.file)));
        retrieval.selectCategory(c.category);
        ASSERT_TRUE(c.type == TableType::PerMonth ? retrieval.giveMonth(c.which) : retrieval.givePolygon(c.which));
        const OutputGroup& saved = *retrieval.group();
        const auto file = folder / "group.prn";
        ASSERT_TRUE(retrieval.saveGroup(file));
        EXPECT_EQ(ui.messages.back(), output_messages::groupFileSaved(file.string()));

        const std::vector<std::string> lines = test::readLines(file);
        EXPECT_EQ(lines.front(), "Filename:_" + file.string());
        // Around the entries of a month table stand nine lines: file name, month, blank, two
        // titles, blank, column heading and two rules. A polygon table has one more. Three entries
        // for a month thus make 12 lines.
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(saved.entryCount) + (c.type == TableType::PerMonth ? 9 : 10));

        const OpenedGroupFile opened = openGroupFile(file, ui);
        ASSERT_TRUE(opened.group);
        const OutputGroup& back = *opened.group;
        EXPECT_EQ(back.key, saved.key);
        EXPECT_EQ(back.type, saved.type);
        EXPECT_EQ(back.month, saved.month);
        EXPECT_EQ(back.polygon, saved.polygon);
        EXPECT_EQ(back.rowNumbers, saved.rowNumbers);
        // The loops below use the indexes of the table read back on the saved one, so a different
        // number of quantities has to stop the test first.
        ASSERT_EQ(back.quantityCount, saved.quantityCount);
        for (std::size_t q = 0; q < back.values.size(); ++q)
            for (std::size_t e = 0; e < back.values[q].size(); ++e)
                EXPECT_DOUBLE_EQ(back.values[q][e], shownValue(saved, q, e)) << "quantity " << q << " entry " << e;

        // Opened and saved again, the file is the same.
        OutputRetrieval again(ui);
        ASSERT_TRUE(again.openGroup(file));
        ASSERT_TRUE(again.saveGroup(folder / "again.prn"));
        std::vector<std::string> againLines = test::readLines(folder / "again.prn");
        // The first line holds the path of the file itself and differs between the two, so it is
        // made equal before the comparison.
        againLines.front() = lines.front();
        EXPECT_EQ(againLines, lines);
    }
}

TEST(GroupFile, FlowFileIsForSpreadsheetsOnly) {
    test::TempFolder folder;
    TextRunInterface ui;
    OutputRetrieval retrieval(ui);
    ASSERT_TRUE(retrieval.openOutputFile(fixture("output/small.out")));
    // This category is saved straight after its selection, with no month or polygon given.
    ASSERT_TRUE(retrieval.selectCategory(OutputCategory::FrequencyFile));
    ASSERT_TRUE(retrieval.saveGroup(folder / "frq.prn"));
    std::vector<std::string> expected = test::readLines(fixture("output/small.frq"));
    expected.front() = "Filename:_" + (folder / "frq.prn").string();  // replaces the empty first line
    EXPECT_EQ(test::readLines(folder / "frq.prn"), expected);

    ui.messages.clear();
    const OpenedGroupFile opened = openGroupFile(folder / "frq.prn", ui);
    // `opened` and `group` are separate answers: the file could be read, yet it holds no table for
    // a graph, and the one message says so.
    EXPECT_TRUE(opened.opened);
    EXPECT_FALSE(opened.group);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(output_messages::spreadsheetOnly)});
}

TEST(GroupFile, AnsweringNoLeavesTheExistingFile) {
    test::TempFolder folder;
    test::writeText(folder / "old.prn", "keep me\n");
    TextRunInterface ui;
    // The answer no is laid ready beforehand, as saving asks its question while the call runs.
    ui.scriptAnswers({false});
    ShownTable table{ShownTableKind::Characteristics, {"Polygonal_coordinates"}, {}};
    EXPECT_FALSE(saveGroupFile(folder / "old.prn", table, ui));
    EXPECT_EQ(ui.questions, std::vector<std::string>{std::string(output_messages::overwriteQuestion)});
    EXPECT_EQ(test::readText(folder / "old.prn"), "keep me\n");
}

TEST(GroupFile, DamagedRowIsNamed) {
    test::TempFolder folder;
    test::writeText(folder / "bad.prn",
                    "Filename:_x\nMONTH1\n\n\"t1\"\n\"t2\"\n\n Polygon      Dw\n\"- - -\"\n  1         -1.5\n  2         "
                    "1.x\n\"- - -\"\n");
    TextRunInterface ui;
    const OpenedGroupFile opened = openGroupFile(folder / "bad.prn", ui);
    EXPECT_FALSE(opened.group);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Line 10 "), std::string::npos);
    EXPECT_NE(ui.messages[0].find("'1.x'"), std::string::npos);
}

// A heading too short to hold its month or polygon number gives the reader's
// message, as any other damaged group file does.
TEST(GroupFile, ShortHeadingIsNamed) {
    test::TempFolder folder;
    const std::string table = "\n\"t1\"\n\"t2\"\n\n Polygon      Dw\n\"- - -\"\n  1         -1.5\n\"- - -\"\n";
    for (const char* heading : {"MONT", "POLY", "POLYGON_Nr"}) {
        test::writeText(folder / "short.prn", std::string("Filename:_x\n") + heading + table);
        TextRunInterface ui;
        const OpenedGroupFile opened = openGroupFile(folder / "short.prn", ui);
        EXPECT_TRUE(opened.opened);
        EXPECT_FALSE(opened.group);
        ASSERT_EQ(ui.messages.size(), 1u) << heading;
        EXPECT_NE(ui.messages[0].find("Line 2 "), std::string::npos) << ui.messages[0];
        EXPECT_NE(ui.messages[0].find("Graph cannot be shown."), std::string::npos) << ui.messages[0];
    }
}

}  // namespace
}  // namespace terravel
