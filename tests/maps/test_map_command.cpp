// terravel-cli map: the network of an input file as GeoJSON and as SVG, a
// network the network check refuses, and usage errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace terravel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The search resumes one character after the start of each match, so overlapping occurrences count
// separately. A text without the piece gives 0.
int countOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// Quotes keep a path with spaces together as one argument of the command line. The path itself
// must not contain a single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(MapCommand, WritesTheExampleNetworkAsGeoJsonAndSvg) {
    // The command is given relative output names and run in the temporary folder, so both files
    // are looked up there afterwards.
    TempFolder folder;
    std::string out, err;
    const int code = test::runCommand(quoted(test::cliPath()) + " map " +
                                          quoted(test::sourcePath("examples/guided_example.inp")) +
                                          " --geojson net.geojson --svg net.svg",
                                      folder.path(), &out, &err);
    ASSERT_EQ(code, 0) << err;
    const std::string json = test::readText(folder / "net.geojson");
    EXPECT_EQ(countOf(json, "\"type\":\"Polygon\""), 9);
    EXPECT_EQ(countOf(json, "\"type\":\"Point\""), 12);
    // Every feature carries the scale, whether polygon or point: 9 + 12 = 21.
    EXPECT_EQ(countOf(json, "\"Scale\":25000"), 21);
    // Node 5 at (6, 5) between the grid lines X 5, 6, 7 and Y 4, 5, 6: a 1 x 1 square,
    // corners clockwise from the north-east.
    EXPECT_NE(json.find("[[[6.5,5.5],[6.5,4.5],[5.5,4.5],[5.5,5.5],[6.5,5.5]]]},\"properties\":{\"node\":5,"
                        "\"internal\":true"),
              std::string::npos);
    const std::string svg = test::readText(folder / "net.svg");
    EXPECT_NE(svg.find("width=\"689\" height=\"530\""), std::string::npos);
    EXPECT_EQ(countOf(svg, "<polygon "), 9);
    EXPECT_NE(svg.find(">Terravel: guided_example.inp</text>"), std::string::npos);
    // No work files are left behind.
    EXPECT_FALSE(fs::exists(folder / "Name0"));
}

// A refused network ends with code 1, apart from the 4 of usage errors. The message goes to the
// error stream, and the requested SVG must not appear.
TEST(MapCommand, ARefusedNetworkGivesTheCheckMessageAndExitCode1) {
    TempFolder folder;
    std::string out, err;
    const int code = test::runCommand(quoted(test::cliPath()) + " map " +
                                          quoted(test::fixture("maps/valley_unknown_neighbour.inp")) +
                                          " --svg net.svg",
                                      folder.path(), &out, &err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("The occurrences of a node number as a neighbor do not correspond"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(folder / "net.svg"));
}

TEST(MapCommand, UsageErrorsGiveExitCode4) {
    TempFolder folder;
    const std::string cli = quoted(test::cliPath()) + " map ";
    const std::string input = quoted(test::fixture("maps/valley.inp"));
    // In order: no arguments, an input with no output asked for, --svg without its file name, an
    // unknown option, --month next to a plain --svg, no input, and two inputs.
    for (const std::string& args : {std::string(), input, input + " --svg", input + " --tiff x.tif", input + " --month 3 --svg a.svg",
                                    std::string("--svg a.svg"), input + " " + input + " --svg a.svg"}) {
        std::string out, err;
        EXPECT_EQ(test::runCommand(cli + args, folder.path(), &out, &err), 4) << args;
        EXPECT_NE(err.find("usage: terravel-cli map"), std::string::npos) << args;
    }
    std::string out, err;
    // An input file that does not exist gives the same code 4 as a malformed command line. Only
    // the code is checked here, not the usage text.
    EXPECT_EQ(test::runCommand(cli + "missing.inp --svg a.svg", folder.path(), &out, &err), 4);
}

}  // namespace
}  // namespace terravel
