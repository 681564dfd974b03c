// The command line of every command: --help, file names that start with a
// dash, files a command reads and must not write over, files that are no
// regular files or too large for the memory, and the scratch folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/scratch_folder.h"
#include "test_support.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;

// Keeps a path with blanks together as one word for the shell that runs the command line.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What one command left behind. The two streams are kept apart because the tests demand help on
// out with err empty, and usage errors on err with out empty.
struct Result {
    int code;
    std::string out, err;
};

// The arguments go to the shell unquoted, so one string can hold several of them, divided at the
// blanks. The command runs in folder, which is why the tests can use bare names such as case.inp.
Result cli(const std::string& arguments, const fs::path& folder) {
    Result result;
    // A command that waits on its input never ends: timeout makes that an exit code of its own (124).
    result.code = runCommand("timeout 60 " + quoted(cliPath()) + " " + arguments, folder, &result.out, &result.err);
    return result;
}

// A folder with the guided example as "case.inp" (two months), and, when
// `withOutput`, its output files.
// The network of the guided example, as guided builds it.
#define GUIDED_NETWORK "--rows 5 --cols 7 --nodes 5,7,5,3,1 --y 2,4,5,6,8 --x 1,3,5,6,7,8,9 --first 3,1,3,5,6"

// The output files come from a real run, so a test that passes true also depends on the run
// command working. The function returns void because ASSERT_EQ needs that; a failed assertion ends
// only this helper, and the calling test goes on with the failure recorded.
void prepare(const TempFolder& folder, bool withOutput) {
    writeExample(folder / "case.inp", "guided_example.inp", 2);
    if (withOutput) {
        ASSERT_EQ(cli("run case.inp", folder.path()).code, 0);
    }
}

TEST(CommandLine, EveryCommandHasHelp) {
    TempFolder folder;
    for (const char* command : {"save", "check", "run", "table", "map", "graph", "guided", "group"}) {
        const Result result = cli(std::string(command) + " --help", folder.path());
        EXPECT_EQ(result.code, 0) << command;
        // The search is case-sensitive, so this and the next check ask for two separate pieces of
        // text, one with a capital and one without.
        EXPECT_NE(result.out.find("Usage: terravel-cli " + std::string(command)), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("usage: terravel-cli " + std::string(command)), std::string::npos) << result.out;
        EXPECT_TRUE(result.err.empty()) << result.err;
    }
    const Result overall = cli("--help", folder.path());
    EXPECT_EQ(overall.code, 0);
    EXPECT_NE(overall.out.find("terravel-cli COMMAND --help"), std::string::npos);
}

// Every command takes an argument that starts with a dash as an option, and
// "--" ends the options, so a file whose name starts with a dash goes after it.
TEST(CommandLine, FileNamesThatStartWithADash) {
    TempFolder folder;
    prepare(folder, false);
    // The file does exist under this name, so a refusal below is due to the dash and not to a
    // missing file.
    fs::copy_file(folder / "case.inp", folder / "-x.inp");
    struct Case {
        const char* refused;
        const char* accepted;
        // A file that must exist after the accepted form, or null where only the exit code is
        // checked. The order of the rows matters: "run -- -x.inp" writes the -x.out that the table
        // and graph rows read.
        const char* written;
    } cases[] = {
        {"check -x.inp", "check -- -x.inp", "error.lst"},
        {"save -x.inp y.inp", "save -- -x.inp y.inp", "y.inp"},
        {"map -x.inp --svg x.svg", "map --svg x.svg -- -x.inp", "x.svg"},
        {"run -x.inp", "run -- -x.inp", "-x.out"},
        {"table -x.out --category CrA --month 1", "table --category CrA --month 1 -- -x.out", nullptr},
        {"graph -x.out --category CrA --month 1 --svg g.svg", "graph --category CrA --month 1 --svg g.svg -- -x.out",
         "g.svg"},
        {"guided " GUIDED_NETWORK " -y.inp", "guided " GUIDED_NETWORK " -- -y.inp", "-y.inp"},
        {"group -x.inp Internal", "group -- -x.inp Internal", nullptr},
    };
    for (const Case& c : cases) {
        const Result refused = cli(c.refused, folder.path());
        EXPECT_EQ(refused.code, 4) << c.refused;
        // The text stops after the dash, so it fits whichever name or option the command stumbled
        // over.
        EXPECT_NE(refused.err.find("unknown option \"-"), std::string::npos) << c.refused << "\n" << refused.err;
        EXPECT_NE(refused.err.find("usage: terravel-cli"), std::string::npos) << refused.err;
        const Result accepted = cli(c.accepted, folder.path());
        EXPECT_EQ(accepted.code, 0) << c.accepted << "\n" << accepted.err;
        if (c.written) {
            EXPECT_TRUE(fs::exists(folder / c.written)) << c.accepted;
        }
    }
}

TEST(CommandLine, UsageErrorsGiveOneLineAndExitCode4) {
    TempFolder folder;
    // The output files are made as well, so the table and graph rows fail on their arguments and
    // not for want of case.out.
    prepare(folder, true);
    struct Case {
        const char* arguments;
        // The exact first line on the error stream. Some rows have more than one thing amiss and
        // so fix which is told first: "run case.inp other.inp -j 0" names a file that is not
        // there, yet the line is about -j.
        const char* line;
    } cases[] = {
        {"run", "terravel-cli run: the input file IN.inp is missing"},
        {"run case.inp other.inp -j 0", "terravel-cli run: -j needs a number of runs at a time of 1 or more"},
        {"run case.inp --fast", "terravel-cli run: unknown option \"--fast\""},
        {"check", "terravel-cli check: the input file IN.inp is missing"},
        {"save case.inp", "terravel-cli save: the file to write OUT.inp is missing"},
        {"map case.inp --svg", "terravel-cli map: --svg needs a value"},
        {"map case.inp", "terravel-cli map: give --geojson, --svg, --png, --bmp or --gis"},
        {"map case.inp --svg m.svg --month 1", "terravel-cli map: a colour map needs --output, --category, --month and "
                                               "a picture file"},
        {"map case.inp --gis m.gpkg --crs EPSG:32636",
         "terravel-cli map: --crs goes with --origin, --output with --month or --all-months, and all of them with --gis"},
        {"graph case.out --category CrA --svg g.svg", "terravel-cli graph: give either --month or --polygon"},
        {"graph case.out --category CrA --month 1", "terravel-cli graph: give --svg, --png or --bmp"},
        {"graph case.out --month 1 --svg g.svg", "terravel-cli graph: --category is missing"},
        {"graph --category CrA --month 1 --svg g.svg --depth 3", "terravel-cli graph: unknown option \"--depth\""},
        {"guided " GUIDED_NETWORK, "terravel-cli guided: the input file to write OUT.inp is missing"},
        {"table case.out --category CrA --month 1 --month 2", "terravel-cli table: --month is given twice"},
        {"table case.out --month 1", "terravel-cli table: --category is missing"},
        {"table case.out --category Dw --month 1 --csv --save d.prn", "terravel-cli table: --csv excludes --save"},
        {"group case.inp", "terravel-cli group: the group GROUP is missing"},
        {"group case.inp Nothing", "terravel-cli group: unknown group \"Nothing\""},
    };
    for (const Case& c : cases) {
        const Result result = cli(c.arguments, folder.path());
        EXPECT_EQ(result.code, 4) << c.arguments;
        // Compares up to the first line break, so text may follow on later lines. Without a line
        // break find gives npos and substr takes the whole text.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.line) << c.arguments;
        EXPECT_TRUE(result.out.empty()) << c.arguments;
    }
}

// A command refuses to write over a file it reads, and leaves that file as it was.
TEST(CommandLine, NoCommandWritesOverAFileItReads) {
    TempFolder folder;
    prepare(folder, true);
    // A valid data set under a name that the run itself would write: the output takes the name of
    // the input with .out, as -x.inp gives -x.out, so here input and output are one file.
    fs::copy_file(folder / "case.inp", folder / "data.out");
    // error.lst is a file that check writes, so checking a data set of that name would destroy it.
    fs::copy_file(folder / "case.inp", folder / "error.lst");
    fs::copy_file(folder / "case.inp", folder / "data.bal");
    // The reverse case: an output file under the name of a map layer, so that --output and --gis
    // can point to the same file.
    fs::copy_file(folder / "case.out", folder / "layer.geojson");
    struct Case {
        const char* arguments;
        const char* file;  // the file read
        // A part of the expected message. Exit code 4 alone would not do, since other errors give
        // it too; the group row names a t.csv that was never made, and must still be refused for
        // its --out. The rows with ./case.inp show that another spelling of the path is recognised
        // as the same file.
        const char* message;
    } cases[] = {
        {"run data.out", "data.out", "would be overwritten"},
        {"run --stepwise data.out", "data.out", "would be overwritten"},
        {"run error.lst", "error.lst", "would be overwritten"},
        {"check error.lst", "error.lst", "is a file this command reads"},
        {"save case.inp case.inp", "case.inp", "is a file this command reads"},
        {"map case.inp --svg case.inp", "case.inp", "is a file this command reads"},
        {"map case.inp --geojson ./case.inp", "case.inp", "is a file this command reads"},
        {"table case.out --category Dw --polygon 1 --save case.out", "case.out", "is read for this table"},
        {"table case.out --category Dw --polygon 1 --save case.inp", "case.inp", "is read for this table"},
        {"table case.out --category frq --save case.frq", "case.frq", "is read for this table"},
        {"run data.bal", "data.bal", "would be overwritten"},
        {"map case.inp --output case.out --category CrA --month 1 --png case.out", "case.out",
         "is a file this command reads"},
        {"map case.inp --gis layer.geojson --crs EPSG:32636 --origin 0,0 --output layer.geojson --month 1",
         "layer.geojson", "is a file this command reads"},
        {"graph case.out --category CrA --month 1 --svg g.svg --bmp case.out", "case.out",
         "is a file this command reads"},
        {"group case.inp Internal --set t.csv --out ./case.inp", "case.inp", "is a file this command reads"},
    };
    for (const Case& c : cases) {
        // Read anew for each row, because the rows share their files: if one command did damage a
        // file, the rows after it compare with the damaged text and only the guilty row fails.
        const std::string before = readText(folder / c.file);
        const Result result = cli(c.arguments, folder.path());
        EXPECT_EQ(result.code, 4) << c.arguments;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << "\n" << result.err;
        EXPECT_EQ(readText(folder / c.file), before) << c.arguments;
    }
}

// Only regular files are read: a device or a named pipe is refused at once
// (a pipe would make the command wait for ever), a file too large for the
// memory at hand is a file error, never a crash.
TEST(CommandLine, OnlyRegularFilesAreRead) {
    TempFolder folder;
    prepare(folder, true);
    // Nothing ever opens the other end of these pipes, so a command that opened one for reading in
    // the usual way would block until the timeout and end with 124 instead of 4.
    ASSERT_EQ(::mkfifo((folder / "pipe.inp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe.out").c_str(), 0600), 0);
    // The two cases fail differently when read: /dev/zero delivers bytes without end, the pipe
    // delivers none.
    for (const std::string& file : {std::string("/dev/zero"), std::string("pipe.inp")}) {
        // Covers files given as the main argument and also those behind --output and --set, which
        // a command reads in addition to a proper case.inp.
        for (const std::string& arguments : {"check " + file, "run " + file, "save " + file + " y.inp",
                                             "map " + file + " --svg y.svg",
                                             "map case.inp --output " + file + " --category CrA --month 1 --svg y.svg",
                                             "graph " + file + " --category CrA --month 1 --svg y.svg",
                                             "group " + file + " Internal",
                                             "group case.inp Internal --set " + file + " --out y.inp"}) {
            const Result result = cli(arguments, folder.path());
            EXPECT_EQ(result.code, 4) << arguments << "\n" << result.err;
            EXPECT_FALSE(result.err.empty()) << arguments;
        }
    }
    // table reads output files, hence the pipe with the .out name; the frq category is tried as
    // well.
    for (const char* arguments : {"table pipe.out --category CrA --month 1", "table /dev/zero --category frq"})
        EXPECT_EQ(cli(arguments, folder.path()).code, 4) << arguments;
    // The loops accept any message, so the wording is checked once here.
    EXPECT_NE(cli("check /dev/zero", folder.path()).err.find("it is not a regular file"), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro of its own, Clang through __has_feature. The latter is
// tested in a nested #if, because a compiler without __has_feature could not parse the call in the
// same condition.
#define TERRAVEL_WITH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERRAVEL_WITH_ADDRESS_SANITIZER 1
#endif
#endif

TEST(CommandLine, AFileLargerThanTheMemoryIsAFileError) {
#ifdef TERRAVEL_WITH_ADDRESS_SANITIZER
    // Skipping also returns from the test, so the huge file is not made.
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    TempFolder folder;
    prepare(folder, false);
    // 2 GB of blanks after the data set (a sparse file), read under a limit of 1 GB of address space.
    fs::copy_file(folder / "case.inp", folder / "huge.inp");
    // The shift gives 2,147,483,648 bytes, one more than a 32-bit int can hold, hence the wide
    // type.
    fs::resize_file(folder / "huge.inp", std::uintmax_t{2} << 30);
    for (const char* arguments : {"check huge.inp", "run huge.inp", "save huge.inp y.inp", "map huge.inp --svg y.svg"}) {
        Result result;
        // Does not use cli(), because the limit must be set in the same shell before the program
        // starts. It counts in units of 1024 bytes and binds only that shell and its children, not
        // the test program; with && nothing is started if the limit cannot be set.
        result.code = runCommand("ulimit -v 1000000 && " + quoted(cliPath()) + " " + arguments, folder.path(),
                                 &result.out, &result.err);
        EXPECT_EQ(result.code, 4) << arguments << "\n" << result.err;
        // The exception must be turned into a proper message, so its name may not show up in the
        // error text.
        EXPECT_EQ(result.err.find("bad_alloc"), std::string::npos) << result.err;
    }
}

TEST(CommandLine, ScratchFoldersArePrivate) {
    // The function cli above does not get in the way: in front of :: only namespaces and types are
    // looked up.
    cli::ScratchFolder folder("terravel-test-scratch-");
    ASSERT_TRUE(folder.ok());
    // The word struct is needed because a function of the same name, called on the next line,
    // hides the type.
    struct stat status {};
    ASSERT_EQ(::stat(folder.path().c_str(), &status), 0);
    // st_mode also holds the file type, so the mask keeps the nine permission bits; 0700 leaves
    // reading, writing and entering to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace terravel::test
