#include <gtest/gtest.h>
#include <sys/stat.h>

#include "model/atomic_file.h"
#include "test_support.h"

using namespace terravel;
namespace fs = std::filesystem;

namespace {

unsigned modeOf(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mode & 0777;
}

}  // namespace

TEST(AtomicFile, ReplacesOnlyOnCommit) {
    test::TempFolder folder;
    const auto target = folder / "data.txt";
    test::writeText(target, "old\n");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.isOpen());
        file.stream() << "half-way";
        // no commit: as if writing failed
    }
    EXPECT_EQ(test::readText(target), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(writeFileAtomically(target, "new\n"));
    EXPECT_EQ(test::readText(target), "new\n");
    EXPECT_FALSE(writeFileAtomically(folder / "no-such-folder" / "x.txt", "x"));
}

// The temporary file is new and of its own: a file or a link that holds a
// name a writer might use is never opened, written or removed, and two
// writers of one target never share one.
TEST(AtomicFile, TemporaryFilesAreNewAndOfTheirOwn) {
    test::TempFolder folder, elsewhere;
    const auto target = folder / "data.txt";
    test::writeText(folder / "data.txt.tmp~", "someone else's\n");
    test::writeText(elsewhere / "victim", "precious\n");
    fs::create_symlink(elsewhere / "victim", folder / ".data.txt.tmp~");
    {
        AtomicFile failed(target);
        failed.stream() << "dropped";
    }
    ASSERT_TRUE(writeFileAtomically(target, "new\n"));
    EXPECT_EQ(test::readText(folder / "data.txt.tmp~"), "someone else's\n");
    EXPECT_EQ(test::readText(elsewhere / "victim"), "precious\n");

    AtomicFile first(target), second(target);
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    EXPECT_NE(first.temporary(), second.temporary());
    first.stream() << "first\n";
    second.stream() << "second\n";
    EXPECT_TRUE(first.commit());
    EXPECT_TRUE(second.commit());
    EXPECT_EQ(test::readText(target), "second\n");
    EXPECT_EQ(test::namesIn(folder.path()), (std::vector<std::string>{".data.txt.tmp~", "data.txt", "data.txt.tmp~"}));

    // A name of 255 bytes, the most a folder holds, is written as any other.
    const std::string longest(255, 'n');
    EXPECT_TRUE(writeFileAtomically(folder / longest, "long\n"));
    EXPECT_EQ(test::readText(folder / longest), "long\n");
}

// Only its owner may read the file while it is written; the complete file
// has the permissions of the file it replaces, or those of a new file.
TEST(AtomicFile, PermissionsWhileWrittenAndAfter) {
    test::TempFolder folder;
    const mode_t previousMask = ::umask(022);
    {
        AtomicFile file(folder / "new.txt");
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(modeOf(file.temporary()), 0600u);
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(modeOf(folder / "new.txt"), 0644u);
    test::writeText(folder / "kept.txt", "old\n");
    fs::permissions(folder / "kept.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileAtomically(folder / "kept.txt", "new\n"));
    EXPECT_EQ(modeOf(folder / "kept.txt"), 0640u);
    ::umask(previousMask);
}

// Appending through a copy: the target changes only at commit, from its old
// text to the old text and the new one.
TEST(AtomicFile, StartingAsACopyOfTheTarget) {
    test::TempFolder folder;
    const auto target = folder / "months.out";
    test::writeText(target, "month 1\n");
    {
        AtomicFile file(target, AtomicFile::Start::CopyOfTarget);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.copiedLength(), 8u);
        file.stream() << "month 2\n";
        EXPECT_EQ(test::readText(target), "month 1\n");
    }
    EXPECT_EQ(test::readText(target), "month 1\n");
    AtomicFile file(target, AtomicFile::Start::CopyOfTarget);
    file.stream() << "month 2\n";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(test::readText(target), "month 1\nmonth 2\n");
    AtomicFile missing(folder / "new.out", AtomicFile::Start::CopyOfTarget);
    EXPECT_TRUE(missing.isOpen());
    EXPECT_EQ(missing.copiedLength(), 0u);
}

TEST(AtomicFile, LeftoverTemporariesOfOneDataSet) {
    test::TempFolder folder;
    const std::string cut40 = std::string(40, 'c');
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {".case.out.terravel-Ab12Cd34", true},
        {".case_balance.csv.terravel-00000000", true},
        {".case.terravel-zzzzzzzz", true},
        {".case2.out.terravel-Ab12Cd34", false},     // another data set
        {".other.out.terravel-Ab12Cd34", false},
        {".case.out.terravel-Ab12Cd3", false},       // not a name of ours
        {".case.out.terravel-Ab12Cd3!", false},
        {"case.out.terravel-Ab12Cd34", false},
        {"case.out", false},
        {"." + cut40 + ".terravel-Ab12Cd34", false},  // a name cut after 40 bytes, of another stem
    };
    for (const Case& c : cases) test::writeText(folder / c.name, "x");
    removeLeftoverTemporaries(folder.path(), {"case"});
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(folder / c.name), c.removed) << c.name;

    // A long stem is found by the 40 bytes the temporary names keep of it.
    test::writeText(folder / ("." + cut40 + ".terravel-Ab12Cd34"), "x");
    removeLeftoverTemporaries(folder.path(), {cut40 + "cccc"});
    EXPECT_FALSE(fs::exists(folder / ("." + cut40 + ".terravel-Ab12Cd34")));

    // A written file leaves no temporary behind, and the one it left when it
    // was killed is found by its target's name.
    AtomicFile killed(folder / "Storage.dat");
    ASSERT_TRUE(killed.isOpen());
    removeLeftoverTemporaries(folder.path(), {"Storage.dat"});
    EXPECT_FALSE(fs::exists(killed.temporary()));
}

// The checkpoint is written over itself: longer, then shorter texts leave just
// the last one. A symbolic link, a second name of another file or a pipe of
// that name is replaced by a file of its own, and what it stood for keeps its
// text; a folder of that name is refused.
TEST(AtomicFile, ScratchFileRewrittenInPlace) {
    test::TempFolder tmp;
    const fs::path folder = tmp.path();
    const fs::path target = folder / "Storage.dat";
    EXPECT_TRUE(rewriteScratchFile(target, "a longer first text\n"));
    EXPECT_TRUE(rewriteScratchFile(target, "short\n"));
    EXPECT_EQ(test::readText(target), "short\n");
    EXPECT_TRUE(rewriteScratchFile(target, ""));
    EXPECT_EQ(test::readText(target), "");

    test::writeText(folder / "victim", "precious\n");
    auto replaces = [&](const char* what) {
        EXPECT_TRUE(rewriteScratchFile(target, "checkpoint\n")) << what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << what;
        EXPECT_EQ(test::readText(target), "checkpoint\n") << what;
        EXPECT_EQ(test::readText(folder / "victim"), "precious\n") << what;
        fs::remove(target);
    };
    fs::remove(target);
    fs::create_symlink(folder / "victim", target);
    replaces("symbolic link");
    fs::create_symlink(folder / "nowhere", target);
    replaces("dangling symbolic link");
    fs::create_hard_link(folder / "victim", target);
    replaces("second name");
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    replaces("pipe");  // replaced at once, not waiting for a reader

    fs::create_directory(target);
    EXPECT_FALSE(rewriteScratchFile(target, "checkpoint\n"));
}
