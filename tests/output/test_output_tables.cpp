/*
 * Checks the text of the output tables, from the single cell up to whole tables and their CSV
 * form. Most tests drive one OutputRetrieval through its order of calls: open the file, select a
 * category, where wanted a type, then give a month or polygon, after which the table can be read.
 * Refusals are checked through the messages gathered in the shared run interface, and a refused
 * month must leave the present table as it was. The expected texts depend on the fixture files,
 * above all small.out with polygons 11, 12 and 13 and months 0 to 2.
 */
#include <gtest/gtest.h>

#include "model/run_interface.h"
#include "output/output_messages.h"
#include "output/output_retrieval.h"
#include "output/output_tables.h"
#include "test_support.h"

namespace terravel {
namespace {

using test::fixture;

// Searching from position 0 backwards tries the start alone, so a long text is not scanned
// through.
bool startsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

TEST(OutputTables, CellRules) {
    // With negativeIsReal false, -1 stands for a missing value: flag true gives a dash, flag false
    // gives "n.a.". The dash sits one place further right in a per-polygon table. With
    // negativeIsReal true a negative number is printed as it is.
    struct Case {
        double value;
        bool flag;
        TableType type;
        bool negativeIsReal;
        const char* cell;
    };
    // Short texts are padded to 9 characters. 0.0005 falls below the 0.001 that is still printed
    // in full and becomes "0.0", while an exact 0 is "0". Long texts are cut to 12 characters:
    // 0.123456789012345 merely loses digits, but 123456789012345 would become a thousand times
    // smaller, so it turns into 1.23E+014. -2.5E-7 fits whole and keeps its short exponent.
    const Case cases[] = {
        {-1, true, TableType::PerMonth, false, "   -     "},
        {-1, true, TableType::PerPolygon, false, "    -    "},
        {-1, false, TableType::PerMonth, false, "  n.a.   "},
        {0.0005, true, TableType::PerMonth, false, "  0.0    "},
        {0.001, true, TableType::PerMonth, false, "  0.001  "},
        {0, false, TableType::PerMonth, false, "    0    "},
        {2.5, true, TableType::PerMonth, false, "   2.5   "},
        {1230, true, TableType::PerMonth, false, "  1230   "},
        {-1.5, true, TableType::PerPolygon, true, "  -1.5   "},
        // A text of 9 characters or more gets a blank of its own.
        {-0.000123, true, TableType::PerMonth, true, " -0.000123"},
        {0.123456789012345, true, TableType::PerMonth, false, " 0.1234567890"},
        // A cut that would change the size of the number takes the E-form.
        {123456789012345, true, TableType::PerMonth, false, " 1.23E+014"},
        {1.23456789012345e-7, false, TableType::PerMonth, false, " 1.23E-007"},
        {-2.5e-7, true, TableType::PerMonth, true, " -2.5E-7 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableCell(c.value, c.flag, c.type, c.negativeIsReal), c.cell) << c.value;
    // The separator replaces the point and leaves the padding as it was.
    EXPECT_EQ(tableCell(2.5, true, TableType::PerMonth, false, ','), "   2,5   ");
}

class RetrievalTest : public ::testing::Test {
protected:
    TextRunInterface ui;
    OutputRetrieval retrieval{ui};

    // ASSERT_TRUE needs a function returning void. When it fails it records the failure and leaves
    // this helper, not the test that called it.
    void open(const char* name) { ASSERT_TRUE(retrieval.openOutputFile(fixture(std::string("output/") + name))); }
};

TEST_F(RetrievalTest, PerMonthTableLines) {
    open("small.out");
    retrieval.selectCategory(OutputCategory::SoilSalinities);
    ASSERT_TRUE(retrieval.selectType(TableType::PerMonth));
    EXPECT_EQ(retrieval.rangeText(), "       0 - 2");
    ASSERT_TRUE(retrieval.giveMonth("1"));
    // CrB is missing for polygon 12 alone, so that cell is a dash; Cr4 and the C* columns have no
    // value in any row and read "n.a." throughout.
    const std::vector<std::string> expected{
        "MONTH1",
        "",
        "\"Soil salinities of the root zone CrA (irr. A crops), CrB (irr. B crops),\"",
        "\"CrU (not irr.), Cr4 (full rotation) and outside (C*) in dS/m, see symbols\"",
        "",
        " Polygon    CrA      CrB      CrU      Cr4      C1*      C2*      C3*",
        "\"- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\"",
        " 11           4        5        6      n.a.     n.a.     n.a.     n.a.   ",
        " 12           4       -         6      n.a.     n.a.     n.a.     n.a.   ",
        " 13          -         5        6      n.a.     n.a.     n.a.     n.a.   ",
        "\"- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\"",
    };
    EXPECT_EQ(retrieval.table().lines, expected);
    // displayLines() puts the source line in front, which is why table().lines is compared without
    // it.
    EXPECT_EQ(retrieval.displayLines().front(), "Data_from:_" + fixture("output/small.out").string());
}

TEST_F(RetrievalTest, DepthTableHasTheSignReversed) {
    open("small.out");
    retrieval.selectCategory(OutputCategory::WaterTableDepth);
    // Giving a polygon without a call of selectType() is enough to get the per-polygon table.
    ASSERT_TRUE(retrieval.givePolygon("11"));
    const auto& lines = retrieval.table().lines;
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "POLYGON_Nr_11");
    EXPECT_EQ(lines[5], " Month      Dw");
    // Months start at index 7, after the title lines, the heading and the rule, so index 8 is
    // month 1. The negative depth is a real number here and must not be taken for the missing
    // mark.
    EXPECT_EQ(lines[8], "  1         -1.5   ");
    EXPECT_TRUE(retrieval.group()->columnFlags[0]);
}

TEST_F(RetrievalTest, MonthAndPolygonChecks) {
    using namespace output_messages;
    open("small.out");
    retrieval.selectCategory(OutputCategory::DrainWellDischarge);
    ASSERT_TRUE(retrieval.selectType(TableType::PerMonth));
    ASSERT_TRUE(retrieval.giveMonth("2"));  // N itself
    // A copy, not a reference, since a reference would follow any change of the table and the
    // comparison in the loop would then prove nothing.
    const std::vector<std::string> table = retrieval.table().lines;
    struct Case {
        const char* text;
        std::string_view message;
    };
    for (const Case& c : {Case{"3", yearOutOfRange}, Case{"-1", yearOutOfRange}, Case{"2a", yearNotInteger}}) {
        // Messages pile up in ui, so they are cleared for each case; comparing with a vector of
        // one then also proves that no second message was given.
        ui.messages.clear();
        EXPECT_FALSE(retrieval.giveMonth(c.text));
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(c.message)}) << c.text;
        EXPECT_EQ(retrieval.table().lines, table);  // the present table stays
    }
    // 21 does occur in the flow file, as a neighbour of polygon 11, but it has no output of its
    // own and is refused like any unknown number.
    for (const Case& c : {Case{"21", notExistingPolygon}, Case{"x", polygonNotInteger}}) {
        ui.messages.clear();
        EXPECT_FALSE(retrieval.givePolygon(c.text));
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(c.message)}) << c.text;
    }
}

TEST_F(RetrievalTest, OpeningFailures) {
    using namespace output_messages;
    EXPECT_FALSE(retrieval.openOutputFile(""));
    EXPECT_FALSE(retrieval.openOutputFile(fixture("output/none.out")));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string(noOutputFileSelected), std::string(fileDoesNotExist)}));
    test::TempFolder folder;
    // The output file is copied without its input file. Opening looks for the same name with .inp
    // in the same folder and fails when it is not there.
    std::filesystem::copy_file(fixture("output/small.out"), folder / "alone.out");
    ui.messages.clear();
    EXPECT_FALSE(retrieval.openOutputFile(folder / "alone.out"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{inputFileNotFound((folder / "alone.inp").string())});
}

TEST_F(RetrievalTest, TruncatedFileShowsMissingRowsAsNotApplicable) {
    open("truncated.out");
    retrieval.selectCategory(OutputCategory::Percolation);
    ASSERT_TRUE(retrieval.selectType(TableType::PerPolygon));
    // The last month is still 2, although the block of polygon 12 for that month cannot be read.
    // The row is kept with "n.a." in each column, and one message names the polygon.
    EXPECT_EQ(retrieval.lastMonth(), 2);
    ASSERT_TRUE(retrieval.givePolygon("12"));
    EXPECT_EQ(retrieval.table().lines[9], "  2         n.a.     n.a.     n.a.     n.a.   ");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("polygon 12"), std::string::npos);
}

TEST_F(RetrievalTest, WholeTables) {
    open("small.out");
    ASSERT_TRUE(retrieval.selectCategory(OutputCategory::PolygonalCharacteristics));
    const auto& lines = retrieval.table().lines;
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5], "   11          2.5              3           2500");
    EXPECT_EQ(lines[7], "   13         12.5              3           1234.5");
    ASSERT_TRUE(retrieval.selectCategory(OutputCategory::FlowFile));
    // The flow file is shown line for line, with no layout of its own.
    EXPECT_EQ(retrieval.table().lines, test::readLines(fixture("output/small.gwt")));
}

TEST_F(RetrievalTest, CsvForms) {
    open("small.out");
    retrieval.selectCategory(OutputCategory::DrainWellDischarge);
    ASSERT_TRUE(retrieval.giveMonth("1"));
    // Missing values become empty fields while a real 0 stays 0, as in the row of polygon 12.
    // Lines end in CRLF. The CSV takes the numbers themselves and not the cells: 0.0005, which a
    // cell shows as 0.0, appears in full in the next check.
    EXPECT_EQ(retrieval.tableAsCsv(),
              "Polygon,Gd,Ga,Gb,Gw\r\n11,0.008,0.006,0.002,0\r\n12,,,,0\r\n13,0.008,0.006,0.002,0\r\n");
    retrieval.selectCategory(OutputCategory::GroundwaterFlows);
    ASSERT_TRUE(retrieval.givePolygon("13"));
    EXPECT_TRUE(startsWith(retrieval.tableAsCsv(), "Month,Gti,Gto,Gtv,Gqi,Gqo,Gaq,Gnt\r\n0,0.01,0.02,0.003,0.0005,"));
    // The frequency file is given in long form, one row for each symbol and polygon, so the symbol
    // is a column of its own.
    ASSERT_TRUE(retrieval.selectCategory(OutputCategory::FrequencyFile));
    EXPECT_TRUE(startsWith(retrieval.tableAsCsv(),
                           "Month,Symbol,Polygon,P20,P40,P60,P80\r\n0,CrA,11,1.44,1.72,2.02,2.42\r\n0,CrB,11,"));
    ASSERT_TRUE(retrieval.selectCategory(OutputCategory::FlowFile));
    EXPECT_TRUE(startsWith(retrieval.tableAsCsv(), "Month,From,To,Flow\r\n0,11,21,12.5\r\n0,11,12,-3.25\r\n"));
    // A field holding a comma or a quote is wrapped in quotes, and each quote inside it is
    // doubled.
    EXPECT_EQ(csvField("a,b \"c\""), "\"a,b \"\"c\"\"\"");
}

}  // namespace
}  // namespace terravel
