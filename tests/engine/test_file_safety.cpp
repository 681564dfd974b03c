// Nothing lost, nothing touched: what a run leaves on disk when it fails, is
// killed, meets a full disk or a read-only folder, shares its folder with
// another run, or finds the temporary files of a killed run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/run.h"
#include "model/folder_lock.h"
#include "model/run_interface.h"
#include "test_support.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;

// An example data set with its number of months (line 3) set, written as `name` in `folder`.
fs::path example(const fs::path& folder, const std::string& source, int months, const std::string& name = "case.inp") {
    return writeExample(folder / name, source, months);
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

int cli(const std::string& arguments, const fs::path& folder, std::string* err = nullptr) {
    std::string out;
    return runCommand(quoted(cliPath()) + " " + arguments, folder, &out, err);
}

// Every file of a folder with its text.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : namesIn(folder))
        if (fs::is_regular_file(folder / name)) files[name] = readText(folder / name);
    return files;
}

// "The output file ... could not be written.", ".. could not be opened for appending.",
// "The error list ... cannot be written"
bool saysNotWritten(const std::string& err) {
    return err.find("could not be") != std::string::npos || err.find("cannot be written") != std::string::npos;
}

// A run of all months of `input` with its working files in `work`.
RunOutcome runAllMonths(const fs::path& input, const fs::path& work) {
    TextRunInterface ui;
    RunSession session(ui);
    return session.run({input, input, work, RunMode::AllMonths});
}

bool hasTemporaries(const fs::path& folder) {
    for (const std::string& name : namesIn(folder))
        if (name.find(".terravel-") != std::string::npos || name.find(".tmp~") != std::string::npos) return true;
    return false;
}

// A run that meets a fault half-way: `fault` strikes when the run says
// " Still busy ...." (a third of the months done).
class MidRunFault : public TextRunInterface {
public:
    explicit MidRunFault(std::function<void()> fault) : fault_(std::move(fault)) {}
    void addProgressLine(const std::string& text) override {
        TextRunInterface::addProgressLine(text);
        if (text == " Still busy ....") fault_();
    }

private:
    std::function<void()> fault_;
};

TEST(FileSafety, ARunStoppedByAFileErrorLeavesTheEarlierOutputAsItWas) {
    TempFolder data, work;
    const fs::path input = example(data.path(), "guided_example.inp", 3);
    ASSERT_EQ(runAllMonths(input, work.path()), RunOutcome::Completed);
    const auto before = snapshot(data.path());
    example(data.path(), "guided_example.inp", 12);
    // The checkpoint's place is taken by a folder: the next checkpoint cannot be written.
    MidRunFault ui([&work] {
        fs::remove(work.path() / "Storage.dat");
        fs::create_directory(work.path() / "Storage.dat");
    });
    RunSession session(ui);
    EXPECT_EQ(session.run({input, input, work.path(), RunMode::AllMonths}), RunOutcome::FileError);
    EXPECT_NE(session.fileError().find("Storage.dat"), std::string::npos) << session.fileError();
    auto after = snapshot(data.path());
    after["case.inp"] = before.at("case.inp");
    EXPECT_TRUE(after == before) << "the earlier output files changed";
    EXPECT_FALSE(hasTemporaries(data.path()));
    EXPECT_FALSE(hasTemporaries(work.path()));
}

// A run without output files (a study that keeps only a summary of each run)
// computes the balance of a run with them and leaves the files beside its
// input as they were, those of an earlier balance too.
TEST(FileSafety, ARunWithoutOutputFilesLeavesTheFilesBesideItsInputAsTheyWere) {
    TempFolder reference, data, work;
    const fs::path referenceInput = example(reference.path(), "guided_example.inp", 12);
    TextRunInterface referenceUi;
    RunSession referenceRun(referenceUi);
    ASSERT_EQ(referenceRun.run({referenceInput, referenceInput, reference.path(), RunMode::AllMonths}),
              RunOutcome::Completed);

    const fs::path input = example(data.path(), "guided_example.inp", 3);
    ASSERT_EQ(runAllMonths(input, work.path()), RunOutcome::Completed);
    example(data.path(), "guided_example.inp", 12);
    const auto before = snapshot(data.path());
    for (const auto& [mode, balance] : {std::pair{RunMode::AllMonths, true}, std::pair{RunMode::AllMonths, false},
                                        std::pair{RunMode::Stepwise, true}}) {
        SCOPED_TRACE(std::string(mode == RunMode::Stepwise ? "stepwise, " : "") +
                     (balance ? "with the balance" : "without the balance"));
        TextRunInterface ui;
        RunSession session(ui);
        RunRequest request{input, input, work.path(), mode};
        request.balance = balance;
        request.outputFiles = false;
        EXPECT_EQ(session.runToEnd(request), RunOutcome::Completed);
        EXPECT_TRUE(snapshot(data.path()) == before) << "the files beside the input changed";
        EXPECT_FALSE(session.balanceWritten());
        if (mode == RunMode::AllMonths) {
            EXPECT_EQ(ui.warnings, referenceUi.warnings);
        }
        for (const std::string& message : ui.messages) {  // no file is named for the results
            EXPECT_EQ(message.find(".out"), std::string::npos) << message;
        }
        if (!balance) continue;
        ASSERT_EQ(session.balance().monthCount(), 12);
        EXPECT_TRUE(session.balance().network().water == referenceRun.balance().network().water);
        EXPECT_TRUE(session.balance().network().salt == referenceRun.balance().network().salt);
    }
    EXPECT_FALSE(hasTemporaries(work.path()));
}

// A full disk, then a read-only folder: the run says what it could not write
// and exits 4; the files of the earlier run are as they were.
TEST(FileSafety, AFullDiskAndAReadOnlyFolderLeaveEveryEarlierFileIntact) {
    SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "a small file system can only be mounted by root";
    const fs::path folder = disk.path();
    example(folder, "guided_example.inp", 3);
    ASSERT_EQ(cli("run case.inp", folder), 0);
    example(folder, "guided_example.inp", 24);  // some 380 kB of output: more than the disk holds
    const auto before = snapshot(folder);
    ASSERT_EQ(before.count("case.out"), 1u);

    for (const char* mode : {"", " --stepwise"}) {
        SCOPED_TRACE(mode);
        std::string err;
        EXPECT_EQ(cli(std::string("run case.inp") + mode, folder, &err), 4);
        EXPECT_TRUE(saysNotWritten(err)) << err;
        if (*mode == '\0') {
            EXPECT_TRUE(snapshot(folder) == before) << "the files of the earlier run changed";
        } else {
            // The series stops at the month that no longer fits; the files hold whole months.
            const std::string out = readText(folder / "case.out");
            EXPECT_EQ(out.substr(out.size() - 3), " #\n");
        }
        EXPECT_FALSE(hasTemporaries(folder));
    }

    for (const char* name : {"case.out", "case.frq", "case.gwt"}) fs::remove(folder / name);
    example(folder, "guided_example.inp", 3);
    ASSERT_EQ(cli("run case.inp", folder), 0);
    const auto written = snapshot(folder);
    ASSERT_TRUE(disk.makeReadOnly());
    std::string err;
    EXPECT_EQ(cli("run case.inp", folder, &err), 4);
    EXPECT_TRUE(snapshot(folder) == written);
    EXPECT_TRUE(saysNotWritten(err)) << err;
}

// A run that needs no more room in its working folder completes with the
// output of a run that had the room: the checkpoint is rewritten in place, and
// an error list without errors is not written again.
TEST(FileSafety, AWorkingFolderThatFillsUpDuringTheRunKeepsARunThatNeedsNoMoreRoom) {
    TempFolder data, referenceWork;
    const fs::path input = example(data.path(), "guided_example.inp", 12);
    ASSERT_EQ(runAllMonths(input, referenceWork.path()), RunOutcome::Completed);
    const auto reference = snapshot(data.path());
    for (const char* name : {"case.out", "case.frq", "case.gwt", "case.bal", "case_balance.csv"})
        fs::remove(data / name);

    SmallDisk work(256 * 1024);
    if (!work.mounted()) GTEST_SKIP() << "a small file system can only be mounted by root";
    // Half-way, another program takes all the room in the working folder.
    MidRunFault ui([&work] {
        std::ofstream filler(work.path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    });
    RunSession session(ui);
    EXPECT_EQ(session.run({input, input, work.path(), RunMode::AllMonths}), RunOutcome::Completed)
        << session.fileError();
    EXPECT_TRUE(snapshot(data.path()) == reference) << "the output differs from that of a run with room";
    EXPECT_EQ(namesIn(work.path()), std::vector<std::string>{"filler"});
}

// Where the disk cannot be mounted, the read-only folder is one without write permission.
TEST(FileSafety, AFolderWithoutWritePermissionLeavesEveryFileIntact) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in a folder without write permission";
    TempFolder folder;
    example(folder.path(), "guided_example.inp", 3);
    ASSERT_EQ(cli("run case.inp", folder.path()), 0);
    const auto written = snapshot(folder.path());
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(cli("run case.inp", folder.path()), 4);
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_TRUE(snapshot(folder.path()) == written);
}

// Starts `arguments` in `folder` and kills it after each delay in turn,
// calling `check` after every kill.
void killAtMoments(const std::string& arguments, const fs::path& folder, std::chrono::milliseconds duration,
                   const std::function<void()>& check) {
    constexpr int kills = 10;
    for (int k = 0; k < kills; ++k) {
        StartedCommand command(quoted(cliPath()) + " " + arguments, folder);
        std::this_thread::sleep_for(duration * (k + 1) / (kills + 1));
        command.kill();
        command.wait();
        check();
    }
}

std::chrono::milliseconds timeOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// The lengths at which a file of months can end: where a month begins (a
// line "  MONTH:" with a number other than the line before) and its end.
std::set<size_t> monthBoundaries(const std::string& text) {
    std::set<size_t> ends = {text.size()};
    std::string lastMonth;
    for (size_t at = text.find("\n  MONTH:"); at != std::string::npos; at = text.find("\n  MONTH:", at + 1)) {
        const std::string month = text.substr(at + 9, 6);
        if (month != lastMonth) ends.insert(at + 1);
        lastMonth = month;
    }
    return ends;
}

TEST(FileSafety, AKilledRunLeavesTheEarlierOutputOrTheNewOne) {
    TempFolder folder;
    example(folder.path(), "grid_190.inp", 2);
    ASSERT_EQ(cli("run case.inp", folder.path()), 0);
    const auto earlier = snapshot(folder.path());
    example(folder.path(), "grid_190.inp", 99);
    const auto duration = timeOf([&] { ASSERT_EQ(cli("run case.inp", folder.path()), 0); });
    const auto complete = snapshot(folder.path());
    for (const auto& [name, text] : earlier) writeText(folder / name, text);
    example(folder.path(), "grid_190.inp", 99);

    killAtMoments("run case.inp", folder.path(), duration, [&] {
        for (const char* name : {"case.out", "case.frq", "case.gwt", "case.bal", "case_balance.csv"}) {
            const std::string text = readText(folder / name);
            EXPECT_TRUE(text == earlier.at(name) || text == complete.at(name)) << name << " is cut";
        }
    });
    // The next run removes what the killed runs left behind.
    ASSERT_EQ(cli("run case.inp", folder.path()), 0);
    EXPECT_FALSE(hasTemporaries(folder.path()));
    EXPECT_TRUE(snapshot(folder.path()) == complete);
}

TEST(FileSafety, AKilledStepwiseSeriesLeavesWholeMonthsOnly) {
    TempFolder folder;
    example(folder.path(), "grid_190.inp", 30);
    const auto duration = timeOf([&] { ASSERT_EQ(cli("run case.inp --stepwise", folder.path()), 0); });
    const auto complete = snapshot(folder.path());
    killAtMoments("run case.inp --stepwise", folder.path(), duration, [&] {
        for (const char* name : {"case.out", "case.frq", "case.gwt"}) {
            if (!fs::exists(folder / name)) continue;  // killed before the first month was complete
            const std::string text = readText(folder / name);
            const std::string& whole = complete.at(name);
            EXPECT_TRUE(whole.compare(0, text.size(), text) == 0) << name << " differs from the series";
            EXPECT_EQ(monthBoundaries(whole).count(text.size()), 1u) << name << " ends inside a month";
        }
        // The balance: a month's rows end with the network's row ("M,all,...").
        for (const char* name : {"case.bal", "case_balance.csv"}) {
            if (!fs::exists(folder / name)) continue;
            const std::string text = readText(folder / name);
            const std::string& whole = complete.at(name);
            EXPECT_TRUE(whole.compare(0, text.size(), text) == 0) << name << " differs from the series";
            if (std::string(name) == "case_balance.csv" && std::count(text.begin(), text.end(), '\n') > 1) {
                const size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
                EXPECT_NE(text.find(",all,", lastLine), std::string::npos) << name << " ends inside a month";
            }
        }
    });
}

TEST(FileSafety, ARunRemovesTheTemporaryFilesOfAKilledRunOfItsDataSetOnly) {
    TempFolder data, work;
    const fs::path input = example(data.path(), "guided_example.inp", 2);
    const std::vector<std::string> ours = {".case.out.terravel-Ab12Cd34", ".case.frq.terravel-x9Y8z7W6"};
    const std::vector<std::string> others = {".case2.out.terravel-Ab12Cd34", ".other.out.terravel-Ab12Cd34",
                                             "case.out.terravel-Ab12Cd34"};
    for (const std::string& name : ours) writeText(data / name, std::string(100000, 'x'));
    for (const std::string& name : others) writeText(data / name, "not ours");
    writeText(work / ".Storage.dat.terravel-QQ11ww22", "x");
    std::string err;
    ASSERT_EQ(cli("run " + quoted(input), work.path(), &err), 0) << err;
    for (const std::string& name : ours) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_FALSE(hasTemporaries(work.path()));
}

// A run that fails for accuracy drops its own output; it deletes no file it did not create.
TEST(FileSafety, AnAccuracyFailureKeepsTheOutputOfAnEarlierRun) {
    TempFolder folder;
    example(folder.path(), "guided_example.inp", 3);
    ASSERT_EQ(cli("run case.inp", folder.path()), 0);
    const auto earlier = snapshot(folder.path());
    writeExample(folder / "case.inp", "guided_example.inp", 3, makeAccuracyUnreachable);
    EXPECT_EQ(cli("run case.inp", folder.path()), 3);
    for (const char* name : {"case.out", "case.frq", "case.gwt", "case.bal", "case_balance.csv"})
        EXPECT_EQ(readText(folder / name), earlier.at(name)) << name;
    EXPECT_FALSE(hasTemporaries(folder.path()));
}

TEST(FileSafety, ASecondRunInAFolderInUseSaysSoAndTouchesNothing) {
    TempFolder folder;
    example(folder.path(), "guided_example.inp", 3);
    FolderLock otherRun;
    ASSERT_TRUE(otherRun.acquire({folder.path()}));
    std::string err;
    EXPECT_EQ(cli("run case.inp", folder.path(), &err), 4);
    EXPECT_NE(err.find("is in use by another run"), std::string::npos) << err;
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"case.inp"});
    EXPECT_EQ(cli("check case.inp", folder.path(), &err), 4);
    EXPECT_NE(err.find("is in use by another run"), std::string::npos) << err;
    otherRun.release();
    EXPECT_EQ(cli("run case.inp", folder.path()), 0);
}

TEST(FileSafety, TwoRunsStartedTogetherInOneFolderGiveTheFilesOfOneRun) {
    TempFolder folder;
    example(folder.path(), "grid_190.inp", 12);
    ASSERT_EQ(cli("run case.inp", folder.path()), 0);
    const auto single = snapshot(folder.path());
    for (int pair = 0; pair < 6; ++pair) {
        for (const char* name : {"case.out", "case.frq", "case.gwt", "case.bal", "case_balance.csv"})
            fs::remove(folder / name);
        StartedCommand first(quoted(cliPath()) + " run case.inp", folder.path());
        StartedCommand second(quoted(cliPath()) + " run case.inp", folder.path());
        const int a = first.wait(), b = second.wait();
        EXPECT_TRUE((a == 0 || a == 4) && (b == 0 || b == 4) && (a == 0 || b == 0)) << a << " " << b;
        EXPECT_TRUE(snapshot(folder.path()) == single) << "pair " << pair;
    }
}

// Temporary files have names of their own: a name planted where a writer
// once put its temporary file is never followed, and the longest names work.
TEST(FileSafety, PlantedLinksAndLongNames) {
    TempFolder folder, elsewhere;
    example(folder.path(), "guided_example.inp", 2);
    writeText(elsewhere / "victim", "precious\n");
    for (const char* name : {"case.out.tmp~", "case.frq.tmp~", "case.gwt.tmp~", "Storage.dat.tmp~", "error.lst.tmp~"})
        fs::create_symlink(elsewhere / "victim", folder / name);
    ASSERT_EQ(cli("run case.inp", folder.path()), 0);
    EXPECT_EQ(readText(elsewhere / "victim"), "precious\n");

    const std::string longName = std::string(251, 'n') + ".inp";  // 255 bytes, as is each output file
    example(folder.path(), "guided_example.inp", 2, longName);
    std::string err;
    EXPECT_EQ(cli("run --no-balance " + longName, folder.path(), &err), 0) << err;
    EXPECT_TRUE(fs::exists(folder / (std::string(251, 'n') + ".out")));
    // NAME_balance.csv of that name cannot exist: the run says so before it
    // computes anything, and writes nothing.
    const auto before = snapshot(folder.path());
    EXPECT_EQ(cli("run " + longName, folder.path(), &err), 4);
    EXPECT_NE(err.find("_balance.csv\" that the run writes has a name longer than its folder takes"),
              std::string::npos) << err;
    EXPECT_NE(err.find("or run without the balance files"), std::string::npos) << err;
    EXPECT_TRUE(snapshot(folder.path()) == before);
}

}  // namespace
}  // namespace terravel::test
