// terravel-cli guided: the example network written as a complete input file
// that the full check and the map command read, step refusals (exit 1,
// nothing written) and unusable arguments (exit 4).
#include <gtest/gtest.h>

#include <sstream>

#include "maps/guided_messages.h"
#include "test_support.h"

namespace terravel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

const std::string exampleArguments =
    " --rows 5 --cols 7 --nodes 5,7,5,3,1 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,5,6";

int guided(const std::string& args, const TempFolder& folder, std::string* out, std::string* err) {
    return test::runCommand(quoted(test::cliPath()) + " guided" + args, folder.path(), out, err);
}

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> found;
    for (std::string token; in >> token;) found.push_back(token);
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(GuidedCommand, WritesTheExampleAsACompleteDataSet) {
    TempFolder folder;
    std::string out, err;
    ASSERT_EQ(guided(exampleArguments + " ex.inp", folder, &out, &err), 0) << err;
    EXPECT_EQ(out, "Terravel has identified 9 internal polygons and 12 external polygons.\n");
    EXPECT_EQ(err, "");
    EXPECT_FALSE(fs::exists(folder / "Name0"));  // the work files stay in their own folder

    const std::vector<std::string> written = test::readLines(folder / "ex.inp");
    ASSERT_EQ(written.size(), 88u);
    EXPECT_EQ(written[0], guided_messages::defaultTitle1);
    EXPECT_EQ(written[1], guided_messages::defaultTitle2);
    EXPECT_EQ(written[2], "10 1 1  99");   // 10 months, one seasonal block, stepwise
    EXPECT_EQ(written[4], "21 9 12   1");
    EXPECT_EQ(written[6], "10000 1 1");    // scale and accuracy of a new data set
    EXPECT_EQ(tokens(written[13]), std::vector<std::string>(9, "0"));  // bottom levels still to be entered

    // The full check refuses the file only for the values still to be given.
    std::string checkOut;
    EXPECT_EQ(test::runCommand(quoted(test::cliPath()) + " check ex.inp", folder.path(), &checkOut), 1);
    EXPECT_NE(checkOut.find("The rootzone thickness Dr in node   1 should be greater than 0.1 m"), std::string::npos);
    // With those values filled in from the example data set, which has the
    // same network, the check passes: nothing else in the file is amiss.
    const std::vector<std::string> example = test::readLines(test::sourcePath("examples/guided_example.inp"));
    ASSERT_EQ(example.size(), written.size());
    std::vector<std::string> filled(written.begin(), written.begin() + 2);  // the titles
    for (size_t l = 2; l < written.size(); ++l) {
        const auto mine = tokens(written[l]), theirs = tokens(example[l]);
        const bool bottomLevels = l == 13 || l == 14;
        std::string line;
        for (size_t t = 0; t < mine.size(); ++t) {
            const bool missing = std::stod(mine[t]) == -1.0 || bottomLevels;
            ASSERT_TRUE(!missing || t < theirs.size()) << "line " << l + 1;
            line += (missing ? theirs[t] : mine[t]) + " ";
        }
        filled.push_back(line);
    }
    test::writeText(folder / "filled.inp", joined(filled));
    std::string filledOut;
    EXPECT_EQ(test::runCommand(quoted(test::cliPath()) + " check filled.inp", folder.path(), &filledOut), 0) << filledOut;

    // The map shows the same 21 nodes and polygons as the example data set's map.
    ASSERT_EQ(test::runCommand(quoted(test::cliPath()) + " map ex.inp --geojson ex.geojson", folder.path()), 0);
    ASSERT_EQ(test::runCommand(quoted(test::cliPath()) + " map " + quoted(test::sourcePath("examples/guided_example.inp")) +
                                   " --geojson reference.geojson",
                               folder.path()),
              0);
    std::string reference = test::readText(folder / "reference.geojson");
    for (size_t at = reference.find("\"Scale\":25000"); at != std::string::npos; at = reference.find("\"Scale\":25000"))
        reference.replace(at, 13, "\"Scale\":10000");
    EXPECT_EQ(test::readText(folder / "ex.geojson"), reference);
}

TEST(GuidedCommand, TitlesAreTakenFromTheOptions) {
    TempFolder folder;
    std::string out, err;
    ASSERT_EQ(guided(exampleArguments + " --title1 'Valley, block 4' --title2 'Drains planned' ex.inp", folder, &out, &err),
              0)
        << err;
    const auto lines = test::readLines(folder / "ex.inp");
    EXPECT_EQ(lines[0], "Valley, block 4");
    EXPECT_EQ(lines[1], "Drains planned");
}

TEST(GuidedCommand, ARefusedStepGivesItsMessageAndWritesNothing) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {" --rows 2 --cols 7 --nodes 1 --y 1 --x 1 --first 1", std::string(guided_messages::tooFewGridLines)},
        {" --rows 60 --cols 7 --nodes 1 --y 1 --x 1 --first 1", std::string(guided_messages::tooManyGridLines)},
        {" --rows five --cols 7 --nodes 1 --y 1 --x 1 --first 1",
         "The number of rows must be a whole number; \"five\" is not one."},
        {" --rows 5 --cols 7 --nodes 5,7,5,3,1 --y 2,4,4,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,5,6",
         std::string(guided_messages::yNotIncreasing)},
        {" --rows 5 --cols 7 --nodes 5,7,5,3,1 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,4,5,6",
         std::string(guided_messages::firstXNotOnColumn)},
        {" --rows 5 --cols 7 --nodes 5,7,5,3,1 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,8,6",
         guided_messages::rowBeyondLastColumn(4, 6, 3, 3, 7)},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::writeText(folder / "ex.inp", "an earlier file\n");
        std::string out, err;
        EXPECT_EQ(guided(c.args + " ex.inp", folder, &out, &err), 1) << c.args;
        EXPECT_EQ(err, c.message + "\n") << c.args;
        EXPECT_EQ(out, "") << c.args;
        EXPECT_EQ(test::readText(folder / "ex.inp"), "an earlier file\n") << c.args;
    }
    // Rows 0.003 cm apart pass step 3 but coincide in the geometry file (two
    // decimals): the network map's check refuses the network.
    TempFolder folder;
    std::string out, err;
    EXPECT_EQ(guided(" --rows 3 --cols 3 --nodes 3,3,3 --y 1.001,1.004,2 --x 1,2,3 --first 1,1,1 ex.inp", folder, &out, &err),
              1);
    EXPECT_NE(err.find("have the same coordinates"), std::string::npos) << err;
    EXPECT_EQ(err.find("Terravel has identified"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(folder / "ex.inp"));
}

TEST(GuidedCommand, UnusableArgumentsGiveExitCode4) {
    const std::string lists = " --nodes 5,7,5,3,1 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,5,6";
    const std::string cases[] = {
        "",
        " --rows 5 --cols 7" + lists,                                    // no output file
        " --cols 7" + lists + " ex.inp",                                 // no rows
        exampleArguments + " --depth 3 ex.inp",                          // unknown option
        exampleArguments + " ex.inp other.inp",                          // two output files
        " --rows 5 --cols 7 --nodes 5,7,5,3 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,5,6 ex.inp",  // 4 counts
        " --rows 5 --cols 7 --nodes 5,7,5,3,1 --y 2,4,5,6,8 --x 1,3,5,6,7,8 --first 3,1,3,5,6 ex.inp",  // 6 columns
        exampleArguments + " missing/ex.inp",                            // no such folder
        exampleArguments + " .",                                         // a folder
    };
    for (const std::string& args : cases) {
        TempFolder folder;
        std::string out, err;
        EXPECT_EQ(guided(args, folder, &out, &err), 4) << args;
        EXPECT_NE(err, "") << args;
        EXPECT_FALSE(fs::exists(folder / "ex.inp")) << args;
    }
    TempFolder folder;
    std::string out, err;
    EXPECT_EQ(guided(" --rows 5 --cols 7 --nodes 5,7,5,3 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,5,6 ex.inp", folder,
                     &out, &err),
              4);
    EXPECT_NE(err.find("--nodes gives 4 values for 5 rows"), std::string::npos) << err;
    EXPECT_EQ(guided(" --help", folder, &out, &err), 0);
    EXPECT_NE(out.find("--first"), std::string::npos) << out;
}

}  // namespace
}  // namespace terravel
