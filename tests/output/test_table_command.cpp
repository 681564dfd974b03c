/*
 * Runs the built program's table command through the shell and checks its exit code, standard
 * output and standard error. Each call goes through table(), which starts the program in the
 * fixture output folder, so plain names such as small.out are found there.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace terravel {
namespace {

using test::fixture;

// The arguments are pasted into the shell command as they stand, so a caller must quote any path
// itself, as the --save test does.
int table(const std::string& arguments, std::string* out, std::string* err) {
    std::string command = "'";
    command += test::cliPath().string();
    command += "' table ";
    command += arguments;
    return test::runCommand(command, fixture("output"), out, err);
}

TEST(TableCommand, PrintsTheTableAsShown) {
    std::string out, err;
    ASSERT_EQ(table("small.out --category Gti --month 0", &out, &err), 0) << err;
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(out.substr(0, 7), "MONTH0\n");  // no "Data_from:_" line
    // The fourth and fifth numbers show as 0.0 because they are below 0.001. -0.000123 fills all 9
    // places and gets an extra blank, which shifts the rest of the row by one.
    EXPECT_NE(out.find(" 11         0.01     0.02     0.003    0.0      0.0     -0.000123 -0.0141 \n"), std::string::npos);
    ASSERT_EQ(table("small.out --category A --polygon 13 --csv", &out, &err), 0) << err;
    // Polygon 13 has no A land, and Uc has no value either, so both fields stay empty.
    EXPECT_EQ(out, "Month,A,B,U,Uc\r\n0,,0.5,0.5,\r\n1,,0.5,0.5,\r\n2,,0.5,0.5,\r\n");
}

TEST(TableCommand, ErrorsGiveTheMessageAndExitCode4) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"none.out --category CrA --month 1", "File does not exist, please select another one,"},
        {"small.out --category CrA --month 3", "The given year is out of range"},
        {"small.out --category CrA --month 2a", "The given year is not a true integer"},
        {"small.out --category CrA --polygon 22", "This is not an existing polygon number."},
        {"small.out --category CrA", "give either --month or --polygon"},
        {"small.out --category poly --month 1", "takes no --month or --polygon"},
        {"small.out --category Xyz --month 1", "unknown category"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(table(c.arguments, &out, &err), 4) << c.arguments;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.arguments << "\n" << err;
        // An error must leave standard output empty, so that a redirected table holds no message
        // text.
        EXPECT_TRUE(out.empty()) << c.arguments;
    }
}

TEST(TableCommand, SavesAGroupFile) {
    test::TempFolder folder;
    const auto file = folder / "dw.prn";
    std::string out, err;
    ASSERT_EQ(table("small.out --category Dw --polygon 11 --save '" + file.string() + "'", &out, &err), 0) << err;
    EXPECT_EQ(out, "The group file is saved as " + file.string() + "\n");
    const auto lines = test::readLines(file);
    // The table has 11 lines; the group file adds one in front and an empty one at the end. Month
    // 1 is therefore at index 9 here and at index 8 in the table itself.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], "POLYGON_Nr_11");
    EXPECT_EQ(lines[9], "  1         -1.5   ");
    EXPECT_EQ(lines[12], "");
}

}  // namespace
}  // namespace terravel
