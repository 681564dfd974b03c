#include <gtest/gtest.h>

#include "output/line_reader.h"
#include "output/output_reader.h"
#include "test_support.h"

namespace terravel {
namespace {

using test::fixture;

const std::vector<int> smallNodes{11, 12, 13};

GroupReadResult readPerMonth(const std::filesystem::path& file, std::string_view key, int month,
                             std::vector<int> nodes = smallNodes) {
    GroupReadRequest request;
    request.readKey = key;
    request.type = TableType::PerMonth;
    request.month = month;
    request.internalNodes = std::move(nodes);
    return readOutputGroup(file, request);
}

GroupReadResult readPerPolygon(const std::filesystem::path& file, std::string_view key, int polygon, int lastMonth) {
    GroupReadRequest request;
    request.readKey = key;
    request.type = TableType::PerPolygon;
    request.polygon = polygon;
    request.lastMonth = lastMonth;
    return readOutputGroup(file, request);
}

TEST(OutputReader, ColumnGridTakesValuesThatTouchTheirLabels) {
    // A value filling its 10 characters stands directly after the label.
    const std::string line = "  Gqi =  5.00E-004    Gqo = -6.23E-004    Gaq = -1.23E-004    Gnt =     -    ";
    EXPECT_EQ(withoutBlanks(labelField(line, 0)), "Gqi=");
    EXPECT_EQ(withoutBlanks(valueField(line, 1)), "-6.23E-004");
    EXPECT_EQ(withoutBlanks(labelField(line, 3)), "Gnt=");
    EXPECT_EQ(withoutBlanks(valueField(line, 3)), "-");
    EXPECT_EQ(valueField(line, 4), "");  // past the end of the line
    EXPECT_EQ(*ParseOutputValue(" 1,23E+003"), 1230.0);
    EXPECT_EQ(*ParseOutputValue("-1.23E-004", ','), -0.000123);
    EXPECT_FALSE(ParseOutputValue("1.2x"));
    EXPECT_FALSE(ParseOutputValue("   "));
}

TEST(OutputReader, MonthScanGivesTheLastMonthOfTheFile) {
    EXPECT_EQ(scanMonths(fixture("output/small.out")).lastMonth, 2);
    // A run that stopped inside month 2: the last month found still counts.
    EXPECT_EQ(scanMonths(fixture("output/truncated.out")).lastMonth, 2);
    EXPECT_FALSE(scanMonths(fixture("output/none.out")).opened);
}

TEST(OutputReader, PerMonthGroupKeepsDashesAndNegativeFlows) {
    const GroupReadResult gti = readPerMonth(fixture("output/small.out"), "Gti", 0);
    ASSERT_TRUE(gti.ok()) << gti.error;
    EXPECT_TRUE(gti.notes.empty());
    ASSERT_EQ(gti.values.size(), 7u);
    EXPECT_DOUBLE_EQ(gti.values[2][0], 0.003);       // Qv
    EXPECT_DOUBLE_EQ(gti.values[5][1], -0.000123);   // Gaq, a real negative value
    const GroupReadResult crA = readPerMonth(fixture("output/small.out"), "CrA", 1);
    EXPECT_DOUBLE_EQ(crA.values[0][0], 4.0);
    EXPECT_EQ(crA.values[1][1], -1.0);  // CrB of polygon 12: no B land
    EXPECT_EQ(crA.values[0][2], -1.0);  // CrA of polygon 13: no A land
    // Fixed-point percolation of a polygon without A land, and Io from the next line.
    const GroupReadResult lrA = readPerMonth(fixture("output/small.out"), "LrA", 0);
    EXPECT_DOUBLE_EQ(lrA.values[1][2], 0.12);
    const GroupReadResult it = readPerMonth(fixture("output/small.out"), "It", 2);
    EXPECT_DOUBLE_EQ(it.values[4][0], 0.02);
}

TEST(OutputReader, PerPolygonGroupGoesOverAllMonths) {
    const GroupReadResult dw = readPerPolygon(fixture("output/small.out"), "Dw", 11, 2);
    ASSERT_TRUE(dw.ok());
    ASSERT_EQ(dw.entryCount, 3);
    EXPECT_DOUBLE_EQ(dw.values[0][1], 1.5);
    const GroupReadResult zs = readPerPolygon(fixture("output/small.out"), "Dw", 12, 2);
    EXPECT_EQ(zs.values[4][0], -1.0);
    EXPECT_DOUBLE_EQ(zs.values[4][2], 0.5);
    const GroupReadResult eaU = readPerPolygon(fixture("output/small.out"), "EaU", 13, 2);
    EXPECT_DOUBLE_EQ(eaU.values[5][2], 0.15);
}

TEST(OutputReader, FileThatEndsEarlyGivesMissingEntriesAndANote) {
    const auto file = fixture("output/truncated.out");
    // Month 2 stops inside the percolation line of polygon 12.
    const GroupReadResult perMonth = readPerMonth(file, "LrA", 2);
    ASSERT_TRUE(perMonth.ok()) << perMonth.error;
    EXPECT_EQ(perMonth.present, (std::vector<char>{1, 0, 0}));
    ASSERT_EQ(perMonth.notes.size(), 1u);
    EXPECT_NE(perMonth.notes[0].find("month 2"), std::string::npos);
    EXPECT_NE(perMonth.notes[0].find("12-13"), std::string::npos);
    // The groups before the cut of that block are whole.
    EXPECT_EQ(readPerMonth(file, "FfA", 2).present, (std::vector<char>{1, 1, 0}));
    const GroupReadResult perPolygon = readPerPolygon(file, "CrA", 13, 2);
    EXPECT_EQ(perPolygon.present, (std::vector<char>{1, 1, 0}));
    // A month that is not in the file at all.
    EXPECT_EQ(readPerMonth(file, "CrA", 7).present, (std::vector<char>{0, 0, 0}));
}

TEST(OutputReader, DamagedFilesGiveAClearMessageAndNoHang) {
    test::TempFolder folder;
    std::string text = test::readText(fixture("output/small.out"));
    // An unreadable value in a complete block stops the retrieval, naming the line.
    std::string damaged = text;
    damaged.replace(damaged.find("  Gti =  1.00E-002") + 8, 10, " 1.0xE-002");
    test::writeText(folder / "damaged.out", damaged);
    const GroupReadResult result = readPerMonth(folder / "damaged.out", "Gti", 0);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("'1.0xE-002'"), std::string::npos);
    EXPECT_NE(result.error.find("line 19 "), std::string::npos);
    // A block whose group line is gone: noted, the other polygons are read.
    std::string holed = text;
    const std::size_t gtiLine = holed.find("  Gti =  1.00E-002");
    holed.erase(gtiLine, holed.find('\n', gtiLine) + 1 - gtiLine);
    test::writeText(folder / "holed.out", holed);
    const GroupReadResult holedResult = readPerMonth(folder / "holed.out", "Gti", 0);
    EXPECT_TRUE(holedResult.ok());
    EXPECT_EQ(holedResult.present, (std::vector<char>{0, 1, 1}));
    EXPECT_FALSE(holedResult.notes.empty());
    // Line ends of another system.
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    test::writeText(folder / "crlf.out", crlf);
    EXPECT_EQ(scanMonths(folder / "crlf.out").lastMonth, 2);
    const GroupReadResult crlfResult = readPerMonth(folder / "crlf.out", "It", 2);
    EXPECT_EQ(crlfResult.present, (std::vector<char>{1, 1, 1}));
    EXPECT_DOUBLE_EQ(crlfResult.values[4][0], 0.02);  // Io, the last value of its line
    // Binary rubbish with no line end at all, longer than any line buffer.
    test::writeText(folder / "rubbish.out", std::string(3 * LineReader::maxLineLength, '\x01') + "\n  MONTH:   9");
    EXPECT_EQ(scanMonths(folder / "rubbish.out").lastMonth, 9);
    const GroupReadResult rubbish = readPerMonth(folder / "rubbish.out", "CrA", 9);
    EXPECT_EQ(rubbish.present, (std::vector<char>{0, 0, 0}));
    ASSERT_FALSE(rubbish.notes.empty());  // the cut line is named
    EXPECT_NE(rubbish.notes.front().find("Line 1 "), std::string::npos);
    EXPECT_NE(rubbish.notes.front().find("is damaged"), std::string::npos);
    EXPECT_EQ(readPerMonth(folder / "empty.out", "CrA", 0).opened, false);
}

TEST(OutputReader, AreasComeFromTheFirstBlockOfEachPolygon) {
    const auto areas = readPolygonAreas(fixture("output/small.out"), {13, 11, 99});
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_DOUBLE_EQ(*areas[0], 1234.5);
    EXPECT_DOUBLE_EQ(*areas[1], 2500.0);
    EXPECT_FALSE(areas[2]);
}

}  // namespace
}  // namespace terravel
