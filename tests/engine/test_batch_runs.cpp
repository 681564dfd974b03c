// terravel-cli run A.inp B.inp ... -j N: runs of several data sets at once,
// their lines in the order given, the worst exit code, the files of single
// runs, and the batches refused before any run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/folder_lock.h"
#include "test_support.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

// terravel-cli run ARGUMENTS in `work`, its scratch folders in `scratch`.
int run(const fs::path& work, const fs::path& scratch, const std::string& arguments, std::string* out,
        std::string* err) {
    return runCommand("TMPDIR=" + quoted(scratch) + " " + quoted(cliPath()) + " run " + arguments, work, out, err);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

const char* const FilesOfARun[] = {".out", ".frq", ".gwt", ".bal", "_balance.csv"};

// Two at a time: the large example first, so that the runs after it end
// before it does; the lines still come in the order given. Each run writes
// what it writes alone, a failed run keeps its error list or accuracy file
// beside its input, and the exit code is the worst of the runs.
TEST(BatchRuns, BothExamplesAndFaultyDataSetsTwoAtATime) {
    TempFolder data, work, scratch;
    fs::copy_file(sourcePath("examples/grid_190.inp"), data / "grid_190.inp");
    fs::copy_file(sourcePath("examples/guided_example.inp"), data / "guided_example.inp");
    writeExample(data / "faulty.inp", "guided_example.inp", 0,
                 [](auto& l) { l[18] = replaceFirst(l[18], "1.000", "0.050"); });
    writeExample(data / "unstable.inp", "guided_example.inp", 3, makeAccuracyUnreachable);
    const std::vector<std::string> names = {"grid_190.inp", "guided_example.inp", "faulty.inp", "unstable.inp"};
    std::string arguments = "-j 2";
    for (const std::string& name : names) arguments += " " + quoted(data / name);
    std::string out, err;
    EXPECT_EQ(run(work.path(), scratch.path(), arguments, &out, &err), 3) << err;

    const std::vector<std::string> lines = linesOf(out);
    const char* const statuses[] = {"completed", "completed", "input errors", "accuracy failure"};
    ASSERT_EQ(lines.size(), names.size()) << out;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string start = (data / names[i]).string() + "\t" + statuses[i] + "\t";
        EXPECT_EQ(lines[i].rfind(start, 0), 0u) << lines[i];
        const std::string seconds = lines[i].substr(std::min(start.size(), lines[i].size()));
        EXPECT_TRUE(!seconds.empty() && seconds.find_first_not_of("0123456789.") == std::string::npos) << lines[i];
    }
    // What each run says comes together, every line led by its name.
    EXPECT_NE(err.find((data / "faulty.inp").string() +
                       ":  The rootzone thickness Dr in node   1 should be greater than 0.1 m\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find((data / "guided_example.inp").string() + ": The water and salt balance is in "),
              std::string::npos)
        << err;
    EXPECT_NE(readText(data / "faulty_error.lst").find("The rootzone thickness Dr in node   1"), std::string::npos);
    EXPECT_NE(readText(data / "unstable_accuracy.err").find("unable to reach sufficient accuracy"), std::string::npos);
    for (const char* kept : {"grid_190_error.lst", "guided_example_error.lst", "faulty_accuracy.err", "faulty.out",
                             "unstable_error.lst", "unstable.out"})
        EXPECT_FALSE(fs::exists(data / kept)) << kept;
    EXPECT_TRUE(namesIn(work.path()).empty());     // no error.lst in the current folder
    EXPECT_TRUE(namesIn(scratch.path()).empty());  // the working folders are gone

    // The same files as single runs of the same input files.
    TempFolder batchFiles;
    for (const char* stem : {"grid_190", "guided_example"})
        for (const char* suffix : FilesOfARun)
            fs::copy_file(data / (stem + std::string(suffix)), batchFiles / (stem + std::string(suffix)));
    for (const char* stem : {"grid_190", "guided_example"}) {
        ASSERT_EQ(run(work.path(), scratch.path(), quoted(data / (stem + std::string(".inp"))), &out, &err), 0) << err;
        EXPECT_TRUE(out.empty());
        for (const char* suffix : FilesOfARun)
            EXPECT_EQ(readText(data / (stem + std::string(suffix))), readText(batchFiles / (stem + std::string(suffix))))
                << stem << suffix;
    }

    // Mended, the faulty data set runs, and its old error list, which no
    // longer belongs to it, goes.
    fs::copy_file(data / "guided_example.inp", data / "faulty.inp", fs::copy_options::overwrite_existing);
    EXPECT_EQ(run(data.path(), scratch.path(), "-j 2 faulty.inp guided_example.inp", &out, &err), 0) << err;
    EXPECT_EQ(out.find("faulty.inp\tcompleted\t"), 0u) << out;
    EXPECT_FALSE(fs::exists(data / "faulty_error.lst"));
}

// Batches that would run a data set twice or let runs meet are refused
// before any run, with one clear line, and nothing is written.
TEST(BatchRuns, BatchesWhoseRunsWouldMeetAreRefused) {
    TempFolder data, work, scratch;
    fs::create_directory(data / "sub");
    fs::create_symlink(data.path(), data / "link");
    for (const char* name : {"a.inp", "a.dat", "b.inp", "b_error.lst", "sub/a.inp"})
        fs::copy_file(sourcePath("examples/guided_example.inp"), data / name);
    const std::string folder = data.path().string();
    struct Case {
        const char* arguments;
        std::string line;
    } cases[] = {
        {"b.inp link/b.inp", "terravel-cli run: The input file \"" + folder + "/b.inp\" is given twice (also as \"" +
                                 folder + "/link/b.inp\"). Each data set is run once."},
        {"a.inp sub/a.inp sub/../a.inp",
         "terravel-cli run: The input file \"" + folder + "/a.inp\" is given twice. Each data set is run once."},
        {"a.inp b.inp a.dat", "terravel-cli run: The runs of \"" + folder + "/a.inp\" and \"" + folder +
                                  "/a.dat\" would both write the file \"" + folder +
                                  "/a.out\". Rename one of the input files."},
        {"b_error.lst b.inp", "terravel-cli run: The file \"" + folder + "/b_error.lst\" that the run of \"" + folder +
                                  "/b.inp\" writes is the input file of another run; it is not written over. Rename "
                                  "one of the input files."},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(runCommand("TMPDIR=" + quoted(scratch.path()) + " " + quoted(cliPath()) + " run " + c.arguments,
                             data.path(), &out, &err),
                  4)
            << c.arguments;
        EXPECT_EQ(err.substr(0, err.find('\n')), c.line) << c.arguments;
        EXPECT_TRUE(out.empty()) << c.arguments;
        EXPECT_EQ(namesIn(data.path()), (std::vector<std::string>{"a.dat", "a.inp", "b.inp", "b_error.lst", "link",
                                                                  "sub"}))
            << c.arguments;
    }

    // A data folder in use by another run.
    FolderLock other;
    ASSERT_TRUE(other.acquire({data / "sub"}));
    std::string out, err;
    EXPECT_EQ(run(work.path(), scratch.path(), quoted(data / "b.inp") + " " + quoted(data / "sub/a.inp"), &out, &err),
              4);
    EXPECT_EQ(err, "terravel-cli run: The folder \"" + folder +
                       "/sub\" is in use by another run. Try again when that run has ended.\n");
    EXPECT_FALSE(fs::exists(data / "b.out"));
    EXPECT_TRUE(namesIn(scratch.path()).empty());
}

}  // namespace
}  // namespace terravel::test
