/*
 * Reads model input files into a session's work files, writes them back and compares the two
 * texts. The well-formed cases mostly go through saveOf, which opens an input, saves it as out.inp
 * in the session's folder and returns the lines. The failing cases call readInputFile directly and
 * look at the result's message and error fields. Expected lines come from the three-polygon
 * fixture, with single lines swapped by withLine, so line numbers in the tests are 1-based
 * positions in that fixture.
 */
#include <gtest/gtest.h>

#include "model/input_file.h"
#include "model/number_forms.h"
#include "session.h"

using namespace terravel;
using test::Session;
using test::tokensOf;
using test::withLine;

namespace {

// A function and not a path constant, so the fixture is looked up when a test asks for it and not
// while static objects are set up.
const auto mainFixture = [] { return test::fixture("model/three_polygons.inp"); };

// Lines of the fixture (1-based) that hold data group values.
constexpr int firstInternalLine = 18, lastInternalLine = 21, firstGroupLine = 27, lastLine = 82;

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value; after a
// failure the caller still gets whatever lines are there. The saved file stays in session.folder,
// so a second Session can open it as long as the first one lives.
std::vector<std::string> saveOf(const std::filesystem::path& input, Session& session) {
    EXPECT_TRUE(session.open(input).ok);
    const auto out = session.folder / "out.inp";
    const InputFileResult result = session.save(out);
    EXPECT_TRUE(result.ok) << result.message;
    return test::readLines(out);
}

}  // namespace

TEST(InputFile, RoundTripPassesGroupValuesThroughAsText) {
    Session session;
    const auto input = test::readLines(mainFixture());
    const auto saved = saveOf(mainFixture(), session);
    // The loops below index saved by the line numbers of the input, so a different line count has
    // to end the test here.
    ASSERT_EQ(saved.size(), input.size());
    // The general lines must come back character for character. The group lines further down are
    // compared by tokens, since their column spacing may change.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(saved[n - 1], input[n - 1]) << "general line " << n;
    for (int n = firstInternalLine; n <= lastInternalLine; ++n) EXPECT_EQ(tokensOf(saved[n - 1]), tokensOf(input[n - 1]));
    for (int n = firstGroupLine; n <= lastLine; ++n) EXPECT_EQ(tokensOf(saved[n - 1]), tokensOf(input[n - 1])) << "line " << n;
    // Geometry and network lines are regenerated in their formats.
    EXPECT_EQ(saved[9], "20.00  50.00  80.00  ");
    EXPECT_EQ(saved[21], "1   2   5.000   0.500  11   5.000   0.500  12   4.000   0.400  13   6.000   0.600");
    // Ktop, Kvert and Dtop of phreatic polygons do not apply.
    EXPECT_EQ(saved[22], "2   1   5.000  -1.000   3   5.000  -1.000  11   4.500  -1.000  12   4.500  -1.000");
    EXPECT_EQ(saved[24], "    0.05   -1.00   -1.00");

    // Saving what was saved gives the same text.
    Session again;
    // The first session must still exist here, because out.inp lies in its folder.
    const auto savedAgain = saveOf(session.folder / "out.inp", again);
    EXPECT_EQ(savedAgain, saved);
}

TEST(InputFile, FourBlocksWithoutFlagsAreSavedAsOneBlockWithBothFlags) {
    Session session;
    const auto saved = saveOf(test::fixture("model/four_seasons.inp"), session);
    // The count of blocks found in the input stays 4 in memory, although the saved text below
    // states one season.
    EXPECT_EQ(session.data.format.StoredNrOfSeasons, 4);
    const auto oneBlock = test::readLines(mainFixture());
    ASSERT_EQ(saved.size(), oneBlock.size());
    EXPECT_EQ(saved[2], "12 1 1  99");
    EXPECT_EQ(saved[3], "    1.0");
    EXPECT_EQ(saved[4], "7 3 4   1");
    // The first block of every monthly variable and of the external heads;
    // the missing Krf line is written out as all 1.
    for (int n = firstGroupLine; n <= lastLine; ++n) {
        const auto expected = n == 44 ? std::vector<std::string>{"1", "1", "1"} : tokensOf(oneBlock[n - 1]);
        EXPECT_EQ(tokensOf(saved[n - 1]), expected) << "line " << n;
    }
}

TEST(InputFile, MissingFlagsGiveOneStorageEfficiencyAndKrfOne) {
    Session session;
    ASSERT_TRUE(readInputFile(test::fixture("model/four_seasons.inp"), session.files).ok);
    EXPECT_FALSE(session.data.format.StorEffPerBlock);
    EXPECT_FALSE(session.data.format.KrfPresent);
    // One line for each of the three variables, because without the flag a single block is stored.
    // After the save below there are 3 variables x 4 blocks = 12 lines.
    EXPECT_EQ(session.lines(WorkFile::Name07).size(), 3u);
    EXPECT_EQ(tokensOf(session.lines(WorkFile::Name08)[3]), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(session.data.index.Kd, (std::vector<int>{1, 0, 1, 0}));

    // Loaded, the storage efficiencies are the same in every stored block,
    // and saved they are written per block from then on.
    session.data.format.StoredNrOfSeasons = 4;
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name07, 3));
    // Value is indexed by variable, block and polygon; blocks 1 to 3 must be copies of block 0.
    for (int s = 1; s < 4; ++s)
        for (int v = 0; v < 3; ++v) EXPECT_EQ(session.data.monthBuffer.Value[v][s], session.data.monthBuffer.Value[v][0]);
    EXPECT_DOUBLE_EQ(session.data.monthBuffer.Value[0][3][0], 0.75);
    // Loading has switched the flag on, although it was false after reading. The save that follows
    // therefore writes every block.
    EXPECT_TRUE(session.data.format.StorEffPerBlock);
    ASSERT_TRUE(session.files.saveMonthlyGroup(WorkFile::Name07, 3));
    EXPECT_EQ(session.lines(WorkFile::Name07).size(), 12u);

    // Loading the group also fills index.Krf from its fourth line, which is the same data as
    // Slot[3].
    ASSERT_TRUE(session.files.loadPolygonalGroup(WorkFile::Name08, 4));
    EXPECT_EQ(session.data.index.Krf, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(session.data.polyBuffer.Slot[3][2], 1.0);
}

TEST(InputFile, LayoutVariantsReadAlike) {
    const std::string original = test::readText(mainFixture());
    struct Case {
        const char* what;
        std::string text;
    };
    std::string joined = withLine(original, 6, "4 4 4 10000 1 2");
    joined = withLine(joined, 7, "\x01");
    joined.erase(joined.find("\x01\n"), 2);
    const Case cases[] = {
        {"lines 6 and 7 joined", joined},
        {"network line broken", withLine(original, 22, "1  2  5.000  0.500  11  5.000\n   0.500  12  4.000  0.400  13  6.000  0.600")},
        {"extra values on group lines", withLine(withLine(original, 27, "0.45  0.46  0.47  0.99  x"), 81, "4.5  4.0  5.0  4.2  7")},
        {"node of a network line replaces line 8", withLine(original, 8, "1  2  30")},
        {"CRLF line ends", [&] {
             std::string crlf;
             for (char c : original) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }()},
    };
    Session reference;
    const auto expected = saveOf(mainFixture(), reference);
    for (const Case& c : cases) {
        // A new session for each variant, so that no work files of the previous one can supply
        // values.
        Session session;
        const auto input = session.folder / "variant.inp";
        test::writeText(input, c.text);
        EXPECT_EQ(saveOf(input, session), expected) << c.what;
    }
}

// A count that cannot be read as a number does not stop the reading: CalcIndex becomes 0 and the
// flags false. A readable NrOfSeasons out of range on the same line does stop it, as the next test
// shows.
TEST(InputFile, UnreadableCountsOfLine3AreCaught) {
    Session session;
    const auto input = session.folder / "line3.inp";
    test::writeText(input, withLine(test::readText(mainFixture()), 3, "12 1 x  99"));
    const InputFileResult result = readInputFile(input, session.files);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(session.data.general.CalcIndex, 0);
    EXPECT_FALSE(session.data.format.StorEffPerBlock);
    EXPECT_FALSE(session.data.general.Stepwise);
}

TEST(InputFile, MalformedFilesStopWithFileLineTextAndExpectation) {
    const std::string original = test::readText(mainFixture());
    auto firstLines = [&](int count) {
        std::string text;
        size_t position = 0;
        for (int n = 0; n < count; ++n) position = original.find('\n', position) + 1;
        return original.substr(0, position);
    };
    struct Case {
        const char* what;
        std::string text;
        int line;
        std::string found;  // empty: the end of the file
        // Part of the expectation text; it is searched for within error.expected.
        std::string expected;
    };
    // In the second conductivity case the middle character of "5.0O0" is the letter O. The counts
    // "8 3 4" fail because 3 + 4 is 7, and in "4 7 4" the second polygon exceeds the limit of 6
    // sides.
    const Case cases[] = {
        {"empty file", "", 1, "", "title"},
        {"truncated in the general data", firstLines(5), 6, "", "NrOfSides"},
        {"truncated in the geometry", firstLines(12), 13, "", "Y of an external polygon"},
        {"truncated in the network", firstLines(23), 24, "", "Node at the start of the network line of internal polygon 3"},
        {"truncated in a group", firstLines(50), 51, "", "Climate"},
        {"letters in a coordinate", withLine(original, 10, "20.0  5x.0  80.0"), 10, "5x.0", "X of an internal polygon"},
        {"letters in a conductivity", withLine(original, 23, "2  1  5.0O0  0.000  3  5.000  0.000  11  4.500  0.000  12  4.500  0.000"),
         23, "5.0O0", "Kaq of side 1 of internal polygon 2"},
        {"too many seasons", withLine(original, 3, "12 5 1  99"), 3, "5", "NrOfSeasons"},
        {"more than 6 sides", withLine(original, 6, "4 7 4 "), 6, "7", "at most 6"},
        {"counts that do not add up", withLine(original, 5, "8 3 4   1"), 5, "8 3 4", "TotNrOfPoly"},
        {"drainage index not an integer", withLine(original, 41, "1  yes  1"), 41, "yes", "Kd of internal polygon 2"},
    };
    for (const Case& c : cases) {
        Session session;
        const auto input = session.folder / "bad.inp";
        test::writeText(input, c.text);
        const InputFileResult result = readInputFile(input, session.files);
        ASSERT_FALSE(result.ok) << c.what;
        // The fields of result.error are looked at only once hasReadError is set.
        ASSERT_TRUE(result.hasReadError) << c.what << ": " << result.message;
        EXPECT_EQ(result.error.line, c.line) << c.what << ": " << result.message;
        EXPECT_EQ(result.error.found, c.found) << c.what;
        EXPECT_EQ(result.error.endOfFile, c.found.empty()) << c.what;
        EXPECT_NE(result.error.expected.find(c.expected), std::string::npos) << c.what << ": " << result.message;
        EXPECT_NE(result.message.find(input.string() + ", line " + std::to_string(c.line) + ": found "), std::string::npos)
            << result.message;
    }
}

TEST(InputFile, WideNumbersKeepOneBlankBeforeThem) {
    std::string text = test::readText(mainFixture());
    text = withLine(text, 8, "1001  1002  1003");
    text = withLine(text, 9, "2001  2002  2003  2004");
    text = withLine(text, 10, "12345.5  15000.0  18000.0");
    text = withLine(text, 22, "1001  1002  1500.0  0.500  2001  5.000  0.500  2002  4.000  0.400  2003  6.000  0.600");
    text = withLine(text, 23, "1002  1001  1500.0  0.000  1003  5.000  0.000  2001  4.500  0.000  2002  4.500  0.000");
    text = withLine(text, 24, "1003  1002  5.000  0.000  2001  5.500  0.000  2002  5.500  0.000  2004  1234.5  0.000");
    text = withLine(text, 25, "1200.5  -1  -1");
    text = withLine(text, 26, "12345.678  -1  -1");
    Session first;
    const auto input = first.folder / "wide.inp";
    test::writeText(input, text);
    const auto saved = saveOf(input, first);
    // 1500.000 fills its 8-character field completely. Without the extra blank it would run into
    // the neighbour before it as "10021500.000" and could not be read back.
    EXPECT_EQ(saved[21], "1001 1002 1500.000   0.500 2001   5.000   0.500 2002   4.000   0.400 2003   6.000   0.600");
    EXPECT_EQ(saved[9], "12345.50  15000.00  18000.00  ");

    Session second;
    // Reading the saved file again proves that the widened numbers are still separate values.
    saveOf(first.folder / "out.inp", second);
    const TDataMod& data = second.data;
    EXPECT_EQ(data.geometry.Node, (std::vector<int>{1001, 1002, 1003, 2001, 2002, 2003, 2004}));
    EXPECT_DOUBLE_EQ(data.geometry.X[0], 12345.5);
    // Network arrays take the side first and the polygon second: Neighbour[3][2] is side 4 of the
    // third polygon.
    EXPECT_EQ(data.network.Neighbour[0][0], 1002);
    EXPECT_EQ(data.network.Neighbour[3][2], 2004);
    EXPECT_DOUBLE_EQ(data.network.Kaq[0][0], 1500.0);
    EXPECT_DOUBLE_EQ(data.network.Kaq[3][2], 1234.5);
    EXPECT_DOUBLE_EQ(data.network.Kvert[0], 1200.5);
    EXPECT_DOUBLE_EQ(data.network.Dtop[0], 12345.678);
}

TEST(InputFile, RefusedGeneralDataLeaveNoName0) {
    Session session;
    ASSERT_TRUE(session.open(mainFixture()).ok);  // an earlier data set's Name0
    const auto input = session.folder / "accuracy.inp";
    // The last value, 5, lies outside the accepted accuracies; the work file tests show that 4 is
    // refused too.
    test::writeText(input, withLine(test::readText(mainFixture()), 7, "10000 1 5"));
    const InputFileResult result = readInputFile(input, session.files);
    EXPECT_TRUE(result.ok) << result.message;  // the rest is read all the same
    EXPECT_EQ(session.ui.messages, std::vector<std::string>{"There is an input error. Please check."});
    EXPECT_FALSE(session.files.exists(WorkFile::Name0));
    EXPECT_TRUE(session.files.exists(WorkFile::Name14));
    // Without Name0 the save fails, and it must not leave a partial output file behind.
    EXPECT_FALSE(writeInputFile(session.folder / "out.inp", session.files).ok);
    EXPECT_FALSE(std::filesystem::exists(session.folder / "out.inp"));
}
