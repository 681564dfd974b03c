#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/number_forms.h"

using namespace terravel;

TEST(NumberForms, EForm) {
    struct Case {
        double value;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, 10, " 1.23E+003"},     {0.0, 10, " 0.00E+000"},      {-0.05, 10, "-5.00E-002"},
        {-0.000123, 10, "-1.23E-004"},  {1.0, 10, " 1.00E+000"},      {9.999, 10, " 1.00E+001"},
        {1e-300, 10, " 1.00E-300"},     {-1.5e200, 10, "-1.50E+200"}, {2.5, 8, "2.50E+000"},
        {-2.5, 8, "-2.50E+000"},        {2.5, 11, "  2.50E+000"},     {0.125, 10, " 1.25E-001"},
        {-0.0, 10, " 0.00E+000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatE(c.value, c.width), c.expected) << c.value;
    EXPECT_EQ(formatE(1234.5, 10, ','), " 1,23E+003");
    EXPECT_EQ(formatE(std::numeric_limits<double>::quiet_NaN()), "       NAN");
}

TEST(NumberForms, FixedAndIntegerFieldsWiden) {
    EXPECT_EQ(formatFixed(1.0, 7, 1), "    1.0");
    EXPECT_EQ(formatFixed(3.14159, 8, 3), "   3.142");
    EXPECT_EQ(formatFixed(-0.0001, 8, 2), "    0.00");
    EXPECT_EQ(formatFixed(123456.789, 8, 3), "123456.789");
    EXPECT_EQ(formatInt(12, 4), "  12");
    EXPECT_EQ(formatInt(12345, 4), "12345");
    // The separated forms put a blank before a field that fills or overflows.
    EXPECT_EQ(formatIntSeparated(12, 4), "  12");
    EXPECT_EQ(formatIntSeparated(1234, 4), " 1234");
    EXPECT_EQ(formatFixedSeparated(1000.0, 8, 3), " 1000.000");
    EXPECT_EQ(formatFixedSeparated(10.0, 8, 3), "  10.000");
}

TEST(NumberForms, GeneralForm) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, "0"},         {2.5, "2.5"},         {1230.0, "1230"},       {-0.75, "-0.75"},
        {0.1 + 0.2, "0.3"}, {1e-5, "0.00001"},    {1.5e-7, "1.5E-7"},     {1e20, "1E20"},
        {123456789012345.0, "123456789012345"},   {1e15, "1E15"},         {0.000123, "0.000123"},
        {1.0 / 3.0, "0.333333333333333"},         {-2e-9, "-2E-9"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value), c.expected) << c.value;
    EXPECT_EQ(formatGeneral(2.5, ','), "2,5");
}

TEST(NumberForms, CheckpointForm) {
    EXPECT_EQ(formatCheckpoint(1.0), " 1.00000000000000E+0000");
    EXPECT_EQ(formatCheckpoint(-0.000123), "-1.23000000000000E-0004");
    EXPECT_EQ(formatCheckpoint(0.0), " 0.00000000000000E+0000");
    EXPECT_EQ(formatCheckpoint(1.0 / 3.0).size(), 23u);
    // Read back, the checkpoint form keeps the value to 15 significant digits.
    const double value = 12.3456789012345678;
    EXPECT_NEAR(*parseNumber(formatCheckpoint(value)), value, 1e-13);
}

TEST(NumberForms, ParsingTriesBothSeparators) {
    EXPECT_EQ(parseNumber("1.5"), 1.5);
    EXPECT_EQ(parseNumber("1,5"), 1.5);
    EXPECT_EQ(parseNumber("1,5", ','), 1.5);
    EXPECT_EQ(parseNumber("1.5", ','), 1.5);
    EXPECT_EQ(parseNumber("  -2.5E+003 "), -2500.0);
    EXPECT_EQ(parseNumber(" 1,23E-004"), 1.23e-4);
    EXPECT_EQ(parseNumber("+.5"), 0.5);
    EXPECT_EQ(parseNumber("7."), 7.0);
    for (const char* bad : {"", " ", "-", "1.2.3", "1,2.3", "abc", "1e", "1.5x", "inf", "nan", "1e999", "- 1"})
        EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
    EXPECT_EQ(parseInteger(" 42 "), 42);
    EXPECT_EQ(parseInteger("+7"), 7);
    EXPECT_EQ(parseInteger("-3"), -3);
    for (const char* bad : {"", "4.0", "x", "+-1", "99999999999999999999"})
        EXPECT_FALSE(parseInteger(bad).has_value()) << bad;
}
