/*
 * Checks the readable record that writeInputRecord makes from the work files of an input. Each
 * test changes lines of a fixture, passes the text to recordOf and looks for complete rows in the
 * lines that come back. The rows show where "n.a." replaces a value that does not apply, which
 * sections drop out and how several season blocks are laid out.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/input_record.h"
#include "session.h"

using namespace terravel;
using test::Session;
using test::withLine;

namespace {

// Writes the text as case.inp, reads it into work files and returns the lines of the record made
// from them. With prepare false the record is made straight after reading, without
// prepareForEditing. The lines are read before the local session ends, since the record lies in
// its folder.
std::vector<std::string> recordOf(const std::string& inputText, bool prepare = true) {
    Session session;
    const auto input = session.folder / "case.inp";
    test::writeText(input, inputText);
    EXPECT_TRUE(readInputFile(input, session.files).ok);
    if (prepare) {
        EXPECT_TRUE(prepareForEditing(session.files));
    }
    const InputFileResult result = writeInputRecord(input, session.files);
    EXPECT_TRUE(result.ok) << result.message;
    // The record goes beside the input, with the extension replaced: case.inp gives caseInput.txt.
    EXPECT_EQ(inputRecordPath(input), session.folder / "caseInput.txt");
    return test::readLines(session.folder / "caseInput.txt");
}

// Compares whole lines, blanks included, so a changed column width counts as a missing row.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::string mainText() { return test::readText(test::fixture("model/three_polygons.inp")); }

}  // namespace

TEST(InputRecord, ShowsEveryGroupWithNotApplicableValues) {
    const auto record = recordOf(mainText());
    ASSERT_GE(record.size(), 4u);
    EXPECT_EQ(record[0], "Three polygons in a valley");
    EXPECT_EQ(record[2], "");
    EXPECT_EQ(record[3], "General_data:");
    // These rows are looked up one by one, so their order in the record is not tested. A row
    // starts with the node, and in the seasonal groups the block number comes next.
    const char* const expected[] = {
        "     12         1        1",
        "  10000    1             2",
        "      1     20.00    48.00    -12.0        1",
        // a semi-confined and a phreatic polygon's conductivities
        "       1     2      5.000    0.500    0.050    2.500",
        "       2     1      5.000     n.a.     n.a.     n.a.",
        "      2     0.070    0.090    0.140    n.a.",
        "Subsurface_drainage_system:",
        "      2      n.a.     n.a.     n.a.",
        "      2     n.a.     n.a.     3.000    4.100",
        "    Node      Cq0    H(s=1)",
        "     13     5.000      9.00",
        // A = 0: no rice index A; A + B = 1: no values of U land
        "      2        1       0.000     0.500      n.a.     0.000",
        "      1        1       0.050     0.150     0.120      n.a.",
        "      1        1       n.a.       n.a.     0.010     0.010",
        "Re-use_of_drain_and_well_water:",
        "      2        1       n.a.       n.a.",
        "      2        1       n.a.      0.800     0.600",
    };
    for (const char* line : expected) EXPECT_TRUE(contains(record, line)) << line;
}

TEST(InputRecord, SectionsAndValuesThatDoNotApply) {
    // No drains and no wells: no drainage and no re-use section.
    std::string noDrains = withLine(withLine(mainText(), 41, "0  0  0"), 66, "0  0  0");
    const auto withoutDrains = recordOf(noDrains);
    EXPECT_FALSE(contains(withoutDrains, "Subsurface_drainage_system:"));
    EXPECT_FALSE(contains(withoutDrains, "Re-use_of_drain_and_well_water:"));

    // A above 0 but below 0.001 counts as no A crops; A = B = 0 leaves no irrigation.
    const auto tinyA = recordOf(withLine(withLine(mainText(), 60, "0.6  0  0.0005"), 61, "0.4  0.0  0"));
    // Polygon 3 has A = 0.0005 and B = 0. Its A and B columns become "n.a.", while 0.060 and the
    // value of the U land, 0.080, remain.
    EXPECT_TRUE(contains(tinyA, "      3        1       0.060      n.a.      n.a.     0.080"));
    EXPECT_TRUE(contains(tinyA, "      3        1       n.a.       n.a.      n.a.      n.a."));
    EXPECT_TRUE(contains(tinyA, "      3        1       n.a.       n.a.     0.600"));
}

TEST(InputRecord, EveryBlockHasItsRowsAndHeadColumn) {
    const auto record = recordOf(test::readText(test::fixture("model/four_seasons.inp")), false);
    EXPECT_TRUE(contains(record, "    Node      Cq0    H(s=1)    H(s=2)    H(s=3)    H(s=4)"));
    // Cq0 stands once per node and the heads follow as one column per block. The areas below are
    // laid out the other way, with one row per block.
    EXPECT_TRUE(contains(record, "     11     4.500      9.50     10.45     11.40     12.35"));
    const auto areas = std::find(record.begin(), record.end(), "Irrigated_area_and_rice_crop_index:");
    ASSERT_NE(areas, record.end());
    // Two lines of heading come first, then four rows per polygon: areas + 2 to areas + 5 are
    // blocks 1 to 4 of polygon 1, and areas + 6 is block 1 of polygon 2.
    EXPECT_EQ(*(areas + 2), "      1        1       0.600     0.400     0.000     0.000");
    EXPECT_EQ(*(areas + 3), "      1        2       0.660     0.440     0.000     0.000");
    EXPECT_EQ(*(areas + 6), "      2        1       0.000     0.500      n.a.     0.000");
}
