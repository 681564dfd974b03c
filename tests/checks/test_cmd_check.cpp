// terravel-cli check IN.inp: the error list in the current folder, its message
// lines on stdout, and the exit codes 0, 1 and 4.
#include <gtest/gtest.h>

#include "input_files.h"
#include "test_support.h"

namespace terravel {
namespace {

namespace line = test::line;

struct CliRun {
    int exitCode;
    std::string out, err;
    std::vector<std::string> errorList;
};

// Runs the check inside the test's folder and gathers all it left behind. The program path is
// quoted against spaces, but the arguments are not, so "a.inp b.inp" arrives as two arguments and
// "" as none.
CliRun checkCommand(const std::string& arguments, const test::TempFolder& folder) {
    CliRun run{};
    std::string command = "'";
    command += test::cliPath().string();
    command += "' check ";
    command += arguments;
    run.exitCode = test::runCommand(command, folder.path(), &run.out, &run.err);
    run.errorList = test::readLines(folder / "error.lst");
    return run;
}

TEST(CheckCommand, CorrectFileKeepsTheTwoHeaderLines) {
    test::TempFolder folder;
    test::writeText(folder / "in.inp", test::joinLines(test::fixtureLines("two_polygons.inp")));
    const CliRun run = checkCommand("in.inp", folder);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    // The command was given only the relative name, yet the heading shows the full path.
    EXPECT_EQ(run.errorList, (std::vector<std::string>{
                                 " THE FOLLOWING ERRORS WERE FOUND IN: " + (folder / "in.inp").string(), ""}));
}

// Two lines are edited to break one rule each: a scale of 199, just under the limit of 200, and a
// rainfall of -1 for the first polygon. The error list then has 4 lines, the two header lines and
// the two messages.
TEST(CheckCommand, RulesThatFirePrintTheirLines) {
    test::TempFolder folder;
    test::writeText(folder / "in.inp",
                    test::joinLines(test::fixtureLines("two_polygons.inp", {{line::Line7, "199 1 1"}, {line::Pp, "-1  0"}})));
    const CliRun run = checkCommand("in.inp", folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, " The scale should be at least 200\n Rainfall (Rain) cannot be negative\n");
    EXPECT_EQ(run.errorList.size(), 4u);
}

// Every case here ends in exit code 4, so the first two also look at stderr to tell a missing file
// from an unreadable one.
TEST(CheckCommand, FileThatCannotBeOpenedOrReadOrNoArguments) {
    test::TempFolder folder;
    CliRun missing = checkCommand("missing.inp", folder);
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_NE(missing.err.find("missing.inp cannot be opened"), std::string::npos);

    test::writeText(folder / "bad.inp",
                    test::joinLines(test::fixtureLines("two_polygons.inp", {{line::Dr, "1.0 x1"}})));
    CliRun unreadable = checkCommand("bad.inp", folder);
    EXPECT_EQ(unreadable.exitCode, 4);
    EXPECT_NE(unreadable.err.find("line 19 holds \"x1\""), std::string::npos);

    EXPECT_EQ(checkCommand("", folder).exitCode, 4);
    EXPECT_EQ(checkCommand("a.inp b.inp", folder).exitCode, 4);
}

}  // namespace
}  // namespace terravel
