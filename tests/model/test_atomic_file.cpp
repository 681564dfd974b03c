#include <gtest/gtest.h>

#include "model/atomic_file.h"
#include "test_support.h"

using namespace terravel;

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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(writeFileAtomically(target, "new\n"));
    EXPECT_EQ(test::readText(target), "new\n");
    EXPECT_FALSE(writeFileAtomically(folder / "no-such-folder" / "x.txt", "x"));
}
