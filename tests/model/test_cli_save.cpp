/*
 * Runs the program's save command as a separate process and judges it by its exit code, its
 * messages and the files it leaves. Each test uses two temporary folders: one is the working
 * folder, where relative names are read and written, the other is given as TMPDIR and must be
 * empty after a run. A good data set ends with code 0, the saved file and its record; input that
 * cannot be read ends with 4 and refused general data with 1, both without a new output file.
 */
#include <gtest/gtest.h>

#include "session.h"

using namespace terravel;
using test::withLine;

namespace {

struct SaveRun {
    int code;
    std::string out, err;
};

// Runs the save command with its own temporary folder, so that the work
// files it leaves behind (none, it should) can be seen.
SaveRun save(const test::TempFolder& folder, const std::string& arguments, const std::filesystem::path& temporary) {
    SaveRun run;
    // The assignment in front of the command sets TMPDIR for this one process, not for the test
    // program.
    std::string command = "TMPDIR='";
    command += temporary.string();
    command += "' '";
    command += test::cliPath().string();
    command += "' save ";
    // The arguments go in unquoted, because they may be several words; a caller quotes a path that
    // needs it, as the first test does.
    command += arguments;
    run.code = test::runCommand(command, folder.path(), &run.out, &run.err);
    return run;
}

}  // namespace

TEST(CliSave, SavesTheDataSetAndItsRecord) {
    test::TempFolder folder, temporary;
    std::string arguments = "'";
    arguments += test::fixture("model/four_seasons.inp").string();
    arguments += "' one.inp";
    const SaveRun run = save(folder, arguments, temporary.path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::readLines(folder / "one.inp")[2], "12 1 1  99");
    // The record is named after the output file, without its extension: one.inp gives
    // oneInput.txt.
    EXPECT_TRUE(std::filesystem::exists(folder / "oneInput.txt"));
    EXPECT_NE(run.out.find("oneInput.txt"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));

    // The saved file saves to the same text.
    const SaveRun again = save(folder, "one.inp two.inp", temporary.path());
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(test::readText(folder / "two.inp"), test::readText(folder / "one.inp"));
}

TEST(CliSave, UnreadableFileLeavesTheOutputAlone) {
    test::TempFolder folder, temporary;
    const std::string text = test::readText(test::fixture("model/three_polygons.inp"));
    // "5z.0" begins like a number, so a reader that stopped at the first odd character would take
    // it for 5. The whole word must be refused, and the message must name file, line, word and
    // quantity.
    test::writeText(folder / "bad.inp", withLine(text, 12, "48.0  5z.0  47.0"));
    // With an earlier file in place, the test can see that a failed run neither empties nor
    // replaces it.
    test::writeText(folder / "out.inp", "earlier file\n");
    const SaveRun run = save(folder, "bad.inp out.inp", temporary.path());
    EXPECT_EQ(run.code, 4);
    for (const char* part : {"bad.inp", "line 12", "\"5z.0\"", "Y of an internal polygon"})
        EXPECT_NE(run.err.find(part), std::string::npos) << part << " in: " << run.err;
    EXPECT_EQ(test::readText(folder / "out.inp"), "earlier file\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "outInput.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));

    EXPECT_EQ(save(folder, "bad.inp new.inp", temporary.path()).code, 4);
    EXPECT_FALSE(std::filesystem::exists(folder / "new.inp"));
    EXPECT_EQ(save(folder, "missing.inp new.inp", temporary.path()).code, 4);
    // Leaving out the output name gives the same code.
    EXPECT_EQ(save(folder, "bad.inp", temporary.path()).code, 4);
    EXPECT_FALSE(std::filesystem::exists(folder / "new.inp"));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

TEST(CliSave, RefusedGeneralDataAreInputErrors) {
    test::TempFolder folder, temporary;
    const std::string text = test::readText(test::fixture("model/three_polygons.inp"));
    // This line can be read, but its values are refused afterwards, hence code 1 and not the 4 of
    // an unreadable file.
    test::writeText(folder / "accuracy.inp", withLine(text, 7, "10000 1 5"));
    const SaveRun run = save(folder, "accuracy.inp out.inp", temporary.path());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("There is an input error. Please check."), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.inp"));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}
