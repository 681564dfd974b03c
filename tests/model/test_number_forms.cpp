/*
 * Pins down the text forms of numbers and the parsing that reads them back. Small tables fix
 * widths, signs, rounding and separators for chosen values. The longer tests then run tens of
 * thousands of generated values through the format, append and fast variants and require the same
 * characters as the C library's printf or as the slower variant. The generators start from fixed
 * seeds, so a failure comes back on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/number_forms.h"

using namespace terravel;

// The width is a minimum: 2.50E+000 has 9 characters and overflows a width of 8 instead of being
// cut. Rounding can raise the exponent, as 9.999 becomes 1.00E+001, and a negative zero loses its
// sign.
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
    // Called without a width, the form pads to 10 characters, for NAN as well.
    EXPECT_EQ(formatE(std::numeric_limits<double>::quiet_NaN()), "       NAN");
}

TEST(NumberForms, FixedAndIntegerFieldsWiden) {
    EXPECT_EQ(formatFixed(1.0, 7, 1), "    1.0");
    EXPECT_EQ(formatFixed(3.14159, 8, 3), "   3.142");
    // The value rounds to zero at 2 decimals, and a result of zero carries no minus sign.
    EXPECT_EQ(formatFixed(-0.0001, 8, 2), "    0.00");
    EXPECT_EQ(formatFixed(123456.789, 8, 3), "123456.789");
    EXPECT_EQ(formatInt(12, 4), "  12");
    EXPECT_EQ(formatInt(12345, 4), "12345");
    // The separated forms put a blank before a field that fills or overflows.
    EXPECT_EQ(formatIntSeparated(12, 4), "  12");
    // 1234 fills all 4 places, so a blank is added and the field takes 5. Above, 12 already has
    // blanks before it and stays at 4.
    EXPECT_EQ(formatIntSeparated(1234, 4), " 1234");
    EXPECT_EQ(formatFixedSeparated(1000.0, 8, 3), " 1000.000");
    // 10.000 has 6 characters in a field of 8, so no further blank is added.
    EXPECT_EQ(formatFixedSeparated(10.0, 8, 3), "  10.000");
}

// At most 15 significant digits are kept and trailing zeros dropped, so 0.1 + 0.2 shows as 0.3.
// Plain notation holds up to 123456789012345 and down to 0.00001; 1e15 and 1.5e-7 go over to the E
// notation, without a plus sign or leading zeros in the exponent.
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
    // The length is fixed here at 23: sign or blank, one digit, point, 14 decimals, E, exponent
    // sign and 4 exponent digits.
    EXPECT_EQ(formatCheckpoint(1.0 / 3.0).size(), 23u);
    // Read back, the checkpoint form keeps the value to 15 significant digits.
    const double value = 12.3456789012345678;
    // With 14 decimals in the mantissa and a factor of 10, the text can be off by half of 1e-13,
    // which lies within the tolerance.
    EXPECT_NEAR(*parseNumber(formatCheckpoint(value)), value, 1e-13);
}

// The largest case is 2^52 - 0.5, near the end of the range where a double can still hold a half;
// its even neighbour is 2^52. The result for -0.36 may be a negative zero, as that compares equal
// to 0.
TEST(NumberForms, RoundHalfEvenTakesHalvesToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {0.5, 0},    {1.5, 2},    {2.5, 2},   {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {45.0, 45}, {-0.36, 0}, {4503599627370495.5, 4503599627370496},
    };
    for (auto [v, expected] : cases) EXPECT_EQ(roundHalfEven(v), expected) << v;
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

// The second argument names a separator, but the other one is accepted too. A number may hold just
// one separator, so "1,2.3" is refused. Blanks around the number are allowed, while blanks inside
// it, names such as "inf" and values too large for a double give no result.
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
    // Integers allow a single sign and digits: "4.0" is refused although its value is whole, and
    // so is a number too long for the type.
    for (const char* bad : {"", "4.0", "x", "+-1", "99999999999999999999"})
        EXPECT_FALSE(parseInteger(bad).has_value()) << bad;
}

// The buffer forms used by the output writers give exactly the text of the
// printf forms they replace, over many magnitudes and the rounding ties.
TEST(NumberForms, AppendFormsMatchPrintf) {
    // Builds the expected E-form from "%.2e". The library writes at least two exponent digits, so
    // the exponent is taken off, read as a number and written again with three.
    auto printfE = [](double value) {
        char mantissa[64];
        std::snprintf(mantissa, sizeof mantissa, "%.2e", value);
        char* e = std::strchr(mantissa, 'e');
        // The exponent must be read before the text is cut at the 'e', which leaves the mantissa
        // alone in the buffer.
        int exponent = std::atoi(e + 1);
        *e = '\0';
        // Zero is set apart because -0.0 would otherwise print as "-0.00".
        if (value == 0) {
            std::snprintf(mantissa, sizeof mantissa, "0.00");
            exponent = 0;
        }
        char text[128], field[128];
        std::snprintf(text, sizeof text, "%sE%c%03d", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
        std::snprintf(field, sizeof field, "%10s", text);
        return std::string(field);
    };
    auto printfFixed = [](double value) {
        char text[400], field[400];
        std::snprintf(text, sizeof text, "%.3f", value);
        const char* begin = text;
        // Skips the minus sign when the text has no digit but 0: -0.0004 prints as "-0.000" and is
        // expected as "0.000".
        if (text[0] == '-' && std::strspn(text, "-0.") == std::strlen(text)) ++begin;
        std::snprintf(field, sizeof field, "%10s", begin);
        return std::string(field);
    };
    std::vector<double> values = {0.125, 1.125, 2.675, 1.005, 9.995, 99.95, 0.0, -0.0, 5e-324, 1.7976931348623157e308,
                                  1e-5, 0.001, 1234.5, -1234.5, 1e100, 4.86, 2.885, -0.0004};
    // A linear congruential generator with a fixed start; the unsigned multiplication wraps by
    // definition, so the sequence is the same everywhere.
    unsigned long long state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits divided by 2^53 give a fraction from 0 up to but not including 1. The
        // exponent below then runs from -20 to 19.
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((state >> 3) % 40) - 20;
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
        values.push_back(std::round(mantissa * 100000) / 1000);  // decimal ties
    }
    std::string text;
    for (double value : values) {
        ASSERT_EQ(formatE(value), printfE(value)) << value;
        text.clear();
        appendE(text, value, 8);
        ASSERT_EQ(text, formatE(value, 8)) << value;
        if (std::abs(value) < 1e15) {
            ASSERT_EQ(formatFixed(value, 10, 3), printfFixed(value)) << value;
            text.clear();
            appendFixed(text, value, 10, 3);
            ASSERT_EQ(text, printfFixed(value)) << value;
        }
    }
    text.clear();
    appendInt(text, -42, 5);
    appendInt(text, 123456, 3);
    // appendInt adds to the end and widens without a separating blank, so 123456 with width 3
    // follows directly on "  -42".
    EXPECT_EQ(text, "  -42123456");
}

TEST(NumberForms, AppendCheckpointMatchesFormatCheckpoint) {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.125, 2.675, 1e-300, -5e-324, 1.7976931348623157e308,
                                  123456789.0123456789, 9.999999999999995, 0.30000000000000004};
    unsigned long long state = 777;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((state >> 3) % 80) - 40;
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
    }
    for (double value : values) {
        // The leading "x" shows that the function adds to the text it is given and does not
        // replace it. The tests below use the same device.
        std::string text = "x";
        appendCheckpoint(text, value);
        std::string expected = "x";
        expected.append(formatCheckpoint(value));
        ASSERT_EQ(text, expected) << value;
    }
}

// The integer-arithmetic checkpoint form gives the library's text exactly:
// random bit patterns over its range, short decimals and their neighbours,
// the rounding ties of small binary fractions (2^-22 = 2.384185791015625E-7),
// values that round up to the next power of ten, and the values it leaves to
// the library (zeros, tiny, huge and non-finite ones).
TEST(NumberForms, FastCheckpointFormMatchesAppendCheckpoint) {
    std::vector<double> values = {0.0, -0.0, 1e-13, 1e15, 999999999999999.9, 9.999999999999995, 9.9999999999999995,
                                  0.30000000000000004, 1e-300, 5e-324, 1.7976931348623157e308, 1e14,
                                  99999999999999.99, std::ldexp(1.0, -22), 1.0 / 3.0};
    unsigned long long state = 4242;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 40000; ++i) {
        // The biased exponent runs from 973 to 1076, which means factors of 2^-50 to 2^53.
        const unsigned long long exponent = 1023 - 50 + next() % 104;
        // Puts a double together from 52 random fraction bits, the exponent and a random sign bit.
        const unsigned long long bits = (next() & ((1ULL << 52) - 1)) | (exponent << 52) | ((next() & 1) << 63);
        double value;
        // Copying the bytes is the defined way to view the bits as a double; reading them through
        // a cast pointer would break the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        const double decimal = static_cast<double>(next() % 100000000) * std::pow(10.0, static_cast<int>(next() % 30) - 15);
        values.push_back(decimal);
        // The doubles directly below and above a short decimal show whether rounding looks at the
        // exact binary value.
        values.push_back(std::nextafter(decimal, 0.0));
        values.push_back(std::nextafter(decimal, 1e300));
    }
    // Small multiples of powers of two have finite decimal expansions that can end in a 5 just
    // past the last digit kept. 2^-22 has 16 significant digits against the 15 written, so it is
    // an exact tie.
    for (int j = -60; j <= 50; ++j)
        for (int m = 1; m < 200; ++m) values.push_back(std::ldexp(static_cast<double>(m), j));
    for (double value : values) {
        for (double v : {value, -value}) {
            std::string text = "x";
            appendCheckpointFast(text, v);
            std::string expected = "x";
            appendCheckpoint(expected, v);
            ASSERT_EQ(text, expected) << v;
        }
    }
}

// The fast fixed form writes what appendFixed writes, rounding ties and the
// values beyond its reach included (they go through appendFixed).
TEST(NumberForms, FixedFormsMatchTheCorrectlyRoundedConversion) {
    std::vector<double> values = {0.0, -0.0, 0.0005, -0.0005, 0.0015, 2.5, 1099511627.775, 1099511627.776, 1e15,
                                  -1e300, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), 0.30000000000000004, 1.0 / 3.0};
    unsigned long long state = 1313;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 40000; ++i) {
        // Decimals of every length near their rounding points, and values of every size.
        const double decimal = static_cast<double>(next() % 100000000) * std::pow(10.0, static_cast<int>(next() % 16) - 10);
        values.push_back(decimal);
        values.push_back(std::nextafter(decimal, 0.0));
        values.push_back(std::nextafter(decimal, 1e300));
        // Whole numbers below 1000000 scaled by 2^-30 to 2^29 have exact binary fractions, which
        // gives true ties at few decimals: 0.5 with none, 0.125 with two.
        values.push_back(std::ldexp(static_cast<double>(next() % 1000000), static_cast<int>(next() % 60) - 30));
    }
    for (double value : values) {
        for (double v : {value, -value}) {
            for (int decimals = 0; decimals <= 6; ++decimals) {
                // formatFixed goes through the C library's correctly rounded "%.*f".
                const std::string expected = "x" + formatFixed(v, 0, decimals);
                // The buffer is not a terminated string after the call: the length comes from the
                // returned end pointer, and a null pointer means that the value was not written.
                char buffer[32] = {'x'};
                if (const char* end = writeFixedFast(buffer + 1, v, decimals)) {  // nothing beyond about 12 figures
                    ASSERT_EQ(std::string(buffer, static_cast<size_t>(end - buffer)), expected) << v << " with " << decimals;
                }
                std::string text = "x";
                // appendFixed has to give the expected text for every value, including those for
                // which the fast form returned null. A width of 0 means no padding.
                appendFixed(text, v, 0, decimals);
                ASSERT_EQ(text, expected) << v << " with " << decimals;
            }
        }
    }
}

// The E-form against the C library's "%.2e" of the same value: values of every
// size, just beside their rounding ties and the powers of ten.
TEST(NumberForms, EFormMatchesTheCorrectlyRoundedConversion) {
    std::vector<double> values = {0.0, -0.0, 1.0, 9.995, 9.994999999999999, 999.5, 0.0001235, 1e-19, 9.99e-20,
                                  1e22, 9.995e22, 1e23, 1e300, 5e-324, std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::infinity()};
    unsigned long long state = 2718;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 60000; ++i) {
        const int exponent = static_cast<int>(next() % 50) - 25;
        // Three digits from 100 to 999 with a 5 appended: 123 becomes 1235, and with exponent 0
        // the value is 1.235, halfway between 1.23 and 1.24.
        const double tie = (static_cast<double>(next() % 900 + 100) * 10 + 5) * std::pow(10.0, exponent - 3);  // d.dd5
        const double power = std::pow(10.0, exponent);
        // Most of these decimals have no exact double, so the value itself and its neighbours on
        // both sides are tried. Beside a power of ten they also test the step from 9.99 to 1.00
        // with the next exponent.
        for (double v : {tie, power})
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e308)}) values.push_back(w);
        values.push_back(std::ldexp(static_cast<double>(next() % 100000000), static_cast<int>(next() % 140) - 90));
    }
    for (double value : values) {
        for (double v : {value, -value}) {
            std::string expected;
            // Non-finite values print without an 'e', so the search for it below would fail; their
            // fields are given as fixed texts.
            if (std::isfinite(v)) {
                char c[40];
                std::snprintf(c, sizeof c, "%.2e", v);
                std::string e = c;  // "[-]d.dde[+-]xx[x]"
                const size_t at = e.find('e');
                int exponent = std::atoi(e.c_str() + at + 1);
                std::string mantissa = e.substr(0, at);
                if (mantissa == "-0.00") mantissa = "0.00";
                char x[16];
                std::snprintf(x, sizeof x, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
                expected = mantissa + x;
                expected.insert(0, expected.size() < 10 ? 10 - expected.size() : 0, ' ');
            } else {
                expected = std::isnan(v) ? "       NAN" : (v < 0 ? "      -INF" : "       INF");
            }
            // On a failure the value is shown in hexadecimal, which tells neighbouring doubles
            // apart.
            ASSERT_EQ(formatE(v), expected) << std::hexfloat << v;
        }
    }
    EXPECT_EQ(formatE(-0.0, 11, ','), "  0,00E+000");
    EXPECT_EQ(formatE(0.0, 8, ','), "0,00E+000");
    EXPECT_EQ(formatE(1234.5, 11, ','), "  1,23E+003");
    // 9.9951 rounds to 10.00, so the mantissa becomes 1.00 and the exponent goes from -7 to -6.
    // The 10 characters overflow the width of 8.
    EXPECT_EQ(formatE(-9.9951e-7, 8), "-1.00E-006");
}
