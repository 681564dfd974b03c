// terravel-cli group: every group of both examples printed and applied
// again gives the same input file; the layout of the table; the refusals and
// their exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "editing/editor_texts.h"
#include "test_support.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;

// Runs the command-line program as a separate process and judges it by its exit code, its two
// output streams and the files it leaves. A test prints a group as CSV, writes that table into its
// folder, sometimes with one piece changed, and hands it back with --set, the result going to the
// file named by --out. Input paths go through the quoting helper, while tables and outputs are
// named relative to the folder the command runs in. Saved files are compared line by line with the
// example or at chosen lines. The directory for temporary files is kept apart from the working
// folder and must be empty at the end.
struct CommandRun {
    int code;
    std::string out, err;
};

// Runs terravel-cli group in `folder` with its own temporary folder, so that
// anything left behind can be seen.
CommandRun group(const TempFolder& folder, const std::string& arguments, const fs::path& temporary) {
    CommandRun run;
    // The assignment before the program name sets TMPDIR for this one command only. The arguments
    // are joined on as they stand, so a caller must quote a path that may hold blanks.
    const std::string command =
        "TMPDIR='" + temporary.string() + "' '" + cliPath().string() + "' group " + arguments;
    run.code = runCommand(command, folder.path(), &run.out, &run.err);
    return run;
}

// Single quotes make the shell take the path literally, blanks included; the path itself must not
// hold a single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The lines of a network line as a set: the node, then its sides (neighbour,
// Kaq, Ktop) in any order.
std::string networkLine(const std::string& line) {
    std::istringstream fields(line);
    // The empty braces stand for the end-of-stream iterator, so the line is split at any run of
    // blanks.
    const std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    std::vector<std::string> sides;
    // Only complete triples are taken. Writing i + 2 < size avoids the unsigned wrap-around that
    // size - 2 would give on an empty line. For example, "5 2 8 1 4 8 1" gives the sides "2 8 1"
    // and "4 8 1".
    for (size_t i = 1; i + 2 < values.size(); i += 3) sides.push_back(values[i] + " " + values[i + 1] + " " + values[i + 2]);
    // The order is that of text, not of numbers, so "10 ..." comes before "2 ...". That is enough,
    // as both lines compared are sorted the same way.
    std::sort(sides.begin(), sides.end());
    // An empty line has no front element to take, hence the guard; it yields empty text.
    std::string text = values.empty() ? "" : values.front();
    for (const std::string& side : sides) text += "; " + side;
    return text;
}

// Every group of both examples, printed as CSV and applied with --set, gives
// the input file back. Saving the network puts the neighbours of a polygon
// in clockwise order from the north (the examples list them from the west):
// the network lines are compared side by side.
TEST(GroupCommand, EveryGroupOfBothExamplesRoundTrips) {
    struct Example {
        const char* file;
        size_t firstNetworkLine, networkLines;
    };
    for (const Example example : {Example{"guided_example.inp", 21, 9}, Example{"grid_190.inp", 21, 190}}) {
        TempFolder folder, temporary;
        const fs::path input = sourcePath("examples") / example.file;
        const std::vector<std::string> original = readLines(input);
        // Each group starts again from the example itself, not from the last output, so a
        // difference belongs to the group named in the trace.
        for (const char* name : {"Overall", "Network", "Internal", "Conduct", "Resist", "Totpor", "Effpor", "Leaching",
                                 "Agricult", "Drainage", "Saltroot", "Saltdeep", "Extsal", "Critdepth", "Hydhead",
                                 "Qinflow", "Areas", "Climate", "Surfdrain", "Irrigation", "Storeff", "Welldis",
                                 "Reuse", "Exthead"}) {
            SCOPED_TRACE(std::string(example.file) + " " + name);
            const CommandRun shown = group(folder, quoted(input) + " " + name + " --csv", temporary.path());
            ASSERT_EQ(shown.code, 0) << shown.err;
            writeText(folder / "values.csv", shown.out);
            const CommandRun applied = group(folder, quoted(input) + " " + name + " --set values.csv --out out.inp", temporary.path());
            // A failure must end the test here: out.inp is reused for each group, and the file of
            // the group before would otherwise be compared.
            ASSERT_EQ(applied.code, 0) << applied.err;
            EXPECT_NE(applied.out.find("outInput.txt"), std::string::npos);
            const std::vector<std::string> saved = readLines(folder / "out.inp");
            // The loop below indexes both files by the lines of the saved one, so a longer saved
            // file would read past the end of the original.
            ASSERT_EQ(saved.size(), original.size());
            for (size_t line = 0; line < saved.size(); ++line) {
                const bool network = line >= example.firstNetworkLine && line < example.firstNetworkLine + example.networkLines;
                if (network) EXPECT_EQ(networkLine(saved[line]), networkLine(original[line])) << "line " << line + 1;
                else EXPECT_EQ(saved[line], original[line]) << "line " << line + 1;
            }
        }
        EXPECT_TRUE(fs::is_empty(temporary.path()));
    }
}

// The group name is given in different cases, "internal" and "AREAS", and both must be found.
TEST(GroupCommand, PrintsTheGroupAsItsGridShowsIt) {
    TempFolder folder, temporary;
    const std::string input = quoted(sourcePath("examples/guided_example.inp"));
    const CommandRun csv = group(folder, input + " internal --csv", temporary.path());
    ASSERT_EQ(csv.code, 0);
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "Node,SL,Dr,Dt,Aq. type");
    // Ten line ends are the header and the nine nodes, the last row being ended too.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 10);
    const CommandRun areas = group(folder, input + " AREAS --csv", temporary.path());
    EXPECT_EQ(areas.out.substr(0, areas.out.find('\n')), "Node,Season,Area A,Area B,Rice A,Rice B");
    // The line ends on both sides pin the whole row, so a longer row containing the same text does
    // not match.
    EXPECT_NE(areas.out.find("\n6,1,0,0,-,-\n"), std::string::npos);
    const CommandRun conduct = group(folder, input + " Conduct --csv", temporary.path());
    EXPECT_EQ(conduct.out.substr(0, conduct.out.find('\n')), "from node,to node,Kaq,Ktop");
    EXPECT_EQ(std::count(conduct.out.begin(), conduct.out.end(), '\n'), 1 + 36);  // a row per side
    const CommandRun exthead = group(folder, input + " Exthead --csv", temporary.path());
    EXPECT_EQ(std::count(exthead.out.begin(), exthead.out.end(), '\n'), 1 + 12);  // a row per external polygon
    // Aligned text without --csv.
    const CommandRun text = group(folder, input + " Totpor", temporary.path());
    ASSERT_EQ(text.code, 0);
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "Node   Ptr  Ptx   Ptq");
    EXPECT_NE(text.out.find("\n   9  0.45  0.4  0.35\n"), std::string::npos) << text.out;
}

TEST(GroupCommand, SavesAsSaveGroupDoesWithItsFollowUpMessage) {
    TempFolder folder, temporary;
    const std::string input = quoted(sourcePath("examples/guided_example.inp"));
    const CommandRun shown = group(folder, input + " Agricult --csv", temporary.path());
    std::string table = shown.out;
    // The surrounding line ends keep the match to the row of node 3; the 5 is the length of
    // "\n3,0\n". If the row were missing, replace would throw.
    table.replace(table.find("\n3,0\n"), 5, "\n3,1\n");
    writeText(folder / "kd.csv", table);
    const CommandRun saved = group(folder, input + " Agricult --set kd.csv --out kd.inp", temporary.path());
    EXPECT_EQ(saved.code, 0) << saved.err;
    // The follow-up message comes on the error stream although the exit code is 0.
    EXPECT_NE(saved.err.find(editing::texts::AgricultSavedDrainage), std::string::npos) << saved.err;
    // Only the third value, node 3, has become 1; nodes 6 and 9 stay 0.
    EXPECT_EQ(readLines(folder / "kd.inp")[46], "1  1  1  1  1  0  1  1  0  ");

    // A rising inflow: the salinity of the table is taken on the second
    // press, as the user would type it into the grid shown again.
    writeText(folder / "inflow.csv", "Node,Qinf,Cinf,Qout\n1,0.2,5,0\n2,,,\n3,-,-,-\n4,,,\n5,,,\n6,,,\n7,,,\n8,,,\n9,,,\n");
    const CommandRun inflow = group(folder, input + " Qinflow --set inflow.csv --out inflow.inp", temporary.path());
    EXPECT_EQ(inflow.code, 0) << inflow.err;
    const std::vector<std::string> lines = readLines(folder / "inflow.inp");
    // The first seven characters are the first value with its two blanks, here the 0.2 of node 1;
    // the next line holds its salinity.
    EXPECT_EQ(lines[83].substr(0, 7), "0.200  ");
    EXPECT_EQ(lines[84].substr(0, 7), "5.000  ");
    EXPECT_TRUE(fs::is_empty(temporary.path()));
}

TEST(GroupCommand, RefusesWithItsExitCodesAndWritesNothing) {
    TempFolder folder, temporary;
    const fs::path example = sourcePath("examples/guided_example.inp");
    const std::string input = quoted(example);
    const std::string totpor = group(folder, input + " Totpor --csv", temporary.path()).out;
    // Writes the table and returns its name, so that a case can create its file while its
    // arguments are put together.
    auto table = [&](const std::string& name, std::string text) {
        writeText(folder / name, text);
        return name;
    };
    // Changes the first occurrence only, in a copy; the text looked for must be present, or
    // replace throws.
    auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string arguments;
        int code;
        const char* message;  // part of the error stream
    };
    // Code 1 is expected where the values of a well-formed table are refused, code 4 where the
    // command line, the input file or the shape of the table does not fit. Cutting at the last
    // "9," removes the row of node 9 and leaves 8 rows. No values.csv is written here: the cases
    // naming it must be refused over --out.
    const Case cases[] = {
        {input + " Totpor --set " + table("high.csv", replaced(totpor, "1,0.45", "1,0.95")) + " --out out.inp", 1,
         "The total porosity should be between 0.1 and 0.9"},
        {input + " Totpor --set " + table("text.csv", replaced(totpor, "1,0.45", "1,0.4x")) + " --out out.inp", 1,
         editing::texts::InvalidEntries},
        {input + " Totpor --set " + table("header.csv", replaced(totpor, "Ptq", "Ptz")) + " --out out.inp", 4,
         "the header does not fit the group Totpor"},
        {input + " Totpor --set " + table("short.csv", totpor.substr(0, totpor.rfind("9,"))) + " --out out.inp", 4,
         "8 rows where the group has 9"},
        {input + " Totpor --set " + table("node.csv", replaced(totpor, "\n2,", "\n12,")) + " --out out.inp", 4,
         "\"12\" under Node where the group has \"2\""},
        {input + " Totpor --set " + table("fields.csv", replaced(totpor, "1,0.45,", "1,0.45,0.3,")) + " --out out.inp",
         4, "line 2: 5 fields where the group has 4 columns"},
        {input + " Overall --set " + table("kie.csv", replaced(group(folder, input + " Overall --csv", temporary.path()).out,
                                                               "\n9,8,4,-20,1\n", "\n9,8,4,-20,2\n")) +
             " --out out.inp",
         1, "Ki/e"},
        {table("bad.inp", "A title\n") + " Totpor", 4, "bad.inp, line 2: found the end of the file"},
        {input + " Finished", 4, "unknown group \"Finished\""},
        {quoted(folder / "missing.inp") + " Totpor", 4, "does not exist"},
        {input + " Totpor --set values.csv", 4, "--out"},
        {input + " Totpor --set values.csv --out " + input, 4, "not written over"},
        {input, 4, "GROUP is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = group(folder, c.arguments, temporary.path());
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Checked after each case, so a file written by one refusal is not blamed on a later one.
        EXPECT_FALSE(fs::exists(folder / "out.inp"));
    }
    EXPECT_EQ(readText(example), readText(sourcePath("examples/guided_example.inp")));
    EXPECT_TRUE(fs::is_empty(temporary.path()));
    // Asking for help is no refusal: it exits with 0 and prints to standard output.
    const CommandRun help = group(folder, "--help", temporary.path());
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--set"), std::string::npos);
}

}  // namespace
}  // namespace terravel::test
