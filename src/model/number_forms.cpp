#include "model/number_forms.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace terravel {

namespace {

std::string padLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Splits a value into sign, `significant` rounded mantissa digits and the
// decimal exponent of the first digit, using the C library's correctly
// rounded conversion.
struct Decimal {
    bool negative = false;
    std::string digits;  // exactly `significant` digits
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

Decimal toDecimal(double value, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

bool allZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

std::string exponentText(int exponent, int minDigits, bool plusSign) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    if (exponent < 0) return "-" + digits;
    return plusSign ? "+" + digits : digits;
}

}  // namespace

namespace {

// Writes the E-form of [-]d.dd x 10^exponent, `digits` holding d, d and d
// (0 for zero), right-aligned in `width` characters.
[[gnu::always_inline]] inline void appendEText(std::string& text, bool negative, int digits, int exponent, int width,
                                              char decimalSeparator) {
    char out[16];
    int n = 0;
    if (negative) out[n++] = '-';
    out[n++] = static_cast<char>('0' + digits / 100);
    out[n++] = decimalSeparator;
    out[n++] = static_cast<char>('0' + digits / 10 % 10);
    out[n++] = static_cast<char>('0' + digits % 10);
    out[n++] = 'E';
    out[n++] = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    out[n++] = static_cast<char>('0' + e / 100);
    out[n++] = static_cast<char>('0' + e / 10 % 10);
    out[n++] = static_cast<char>('0' + e % 10);
    if (n < width) text.append(static_cast<size_t>(width - n), ' ');
    text.append(out, static_cast<size_t>(n));
}

// The E-form of `value` through the correctly rounded conversion of the
// library: every value, at the price of a long conversion.
void appendEExact(std::string& text, double value, int width, char decimalSeparator) {
    if (!std::isfinite(value)) {
        text += padLeft(nonFiniteText(value), width);
        return;
    }
    // The correctly rounded scientific text with two decimals, "[-]d.dde[+-]xx[x]".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    const int digits = (p[0] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
    p += 5;  // past "d.dde"
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p < result.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    // Zero, also a negative zero, is written as 0.00E+000.
    if (digits == 0)
        appendEText(text, false, 0, 0, width, decimalSeparator);
    else
        appendEText(text, negative, digits, negativeExponent ? -exponent : exponent, width, decimalSeparator);
}

}  // namespace

// The E-form's three significant digits of most values in floating-point and
// integer arithmetic: the value is scaled by an exact power of ten (one
// rounding), so that the digits are those of the exact conversion unless the
// scaled value lies within 1e-9 of a rounding tie. Such values, and values
// far from 1 (beyond the exact powers of ten) and the non-finite take the
// exact conversion.
void appendE(std::string& text, double value, int width, char decimalSeparator) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {  // also a negative zero
        appendEText(text, false, 0, 0, width, decimalSeparator);
        return;
    }
    if (!(magnitude >= 1e-19 && magnitude < 1e23)) {  // also not a number
        appendEExact(text, value, width, decimalSeparator);
        return;
    }
    // The decimal exponent of the first digit: that of the power of two,
    // one too small at most.
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int exponent = (binary * 1233) >> 12;  // floor(binary x log10(2)) for these exponents
    auto scaled = [magnitude](int e) {     // magnitude x 10^(2 - e), in [100, 10000)
        return e <= 2 ? magnitude * powers[2 - e] : magnitude / powers[e - 2];
    };
    double digits = scaled(exponent);
    if (digits >= 1000) digits = scaled(++exponent);
    const double whole = std::floor(digits);
    if (std::fabs(digits - whole - 0.5) < 1e-9) {  // too close to a tie to tell
        appendEExact(text, value, width, decimalSeparator);
        return;
    }
    int rounded = static_cast<int>(whole) + (digits - whole > 0.5 ? 1 : 0);
    if (rounded == 1000) {
        rounded = 100;
        ++exponent;
    }
    appendEText(text, value < 0, rounded, exponent, width, decimalSeparator);
}

std::string formatE(double value, int width, char decimalSeparator) {
    std::string text;
    appendE(text, value, width, decimalSeparator);
    return text;
}

namespace {

// The fixed form through the correctly rounded conversion of the library.
void appendFixedExact(std::string& text, double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        text += padLeft(nonFiniteText(value), width);
        return;
    }
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    const char* begin = buffer;
    // A value that rounds to zero is written without a minus sign.
    if (*begin == '-' && std::string_view(begin, static_cast<size_t>(result.ptr - begin)).find_first_not_of("-0.") ==
                             std::string_view::npos)
        ++begin;
    const int n = static_cast<int>(result.ptr - begin);
    if (n < width) text.append(static_cast<size_t>(width - n), ' ');
    text.append(begin, static_cast<size_t>(n));
}

}  // namespace

void appendFixed(std::string& text, double value, int width, int decimals) {
    char fast[32];
    if (const char* end = writeFixedFast(fast, value, decimals)) {  // most values, in integer arithmetic
        const int n = static_cast<int>(end - fast);
        if (n < width) text.append(static_cast<size_t>(width - n), ' ');
        text.append(fast, static_cast<size_t>(n));
        return;
    }
    appendFixedExact(text, value, width, decimals);
}

void appendInt(std::string& text, long long value, int width) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const int n = static_cast<int>(result.ptr - buffer);
    if (n < width) text.append(static_cast<size_t>(width - n), ' ');
    text.append(buffer, static_cast<size_t>(n));
}

std::string formatFixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) return padLeft(nonFiniteText(value), width);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // A value that rounds to zero is written without a minus sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return padLeft(std::move(text), width);
}

std::string formatInt(long long value, int width) { return padLeft(std::to_string(value), width); }

std::string formatFixedSeparated(double value, int width, int decimals) {
    std::string text = formatFixed(value, width, decimals);
    if (text.empty() || text[0] != ' ') text.insert(0, 1, ' ');
    return text;
}

std::string formatIntSeparated(long long value, int width) {
    std::string text = formatInt(value, width);
    if (text.empty() || text[0] != ' ') text.insert(0, 1, ' ');
    return text;
}

std::string formatGeneral(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0.0) return "0";
    Decimal d = toDecimal(value, 15);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string text = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    const bool fixed = d.exponent >= -5 && d.exponent < 15;
    if (fixed) {
        if (d.exponent < 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<size_t>(-d.exponent - 1), '0');
            text += d.digits;
        } else if (d.exponent + 1 >= n) {
            text += d.digits;
            text.append(static_cast<size_t>(d.exponent + 1 - n), '0');
        } else {
            text.append(d.digits, 0, static_cast<size_t>(d.exponent + 1));
            text += decimalSeparator;
            text.append(d.digits, static_cast<size_t>(d.exponent + 1), std::string::npos);
        }
    } else {
        text += d.digits[0];
        if (n > 1) {
            text += decimalSeparator;
            text.append(d.digits, 1, std::string::npos);
        }
        text += 'E';
        text += exponentText(d.exponent, 1, false);
    }
    return text;
}

std::string formatCheckpoint(double value) {
    if (!std::isfinite(value)) return padLeft(nonFiniteText(value), 23);
    Decimal d = toDecimal(value, 15);
    if (allZero(d.digits)) d.exponent = 0;
    std::string text;
    text.push_back(d.negative ? '-' : ' ');
    text.push_back(d.digits[0]);
    text.push_back('.');
    text.append(d.digits, 1, std::string::npos);
    text.push_back('E');
    text += exponentText(d.exponent, 4, true);
    return text;
}

void appendCheckpoint(std::string& text, double value) {
    if (!std::isfinite(value)) {
        text += formatCheckpoint(value);
        return;
    }
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* end = result.ptr;
    const char* e = std::find(p, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    text += negative ? '-' : ' ';
    text.append(p, static_cast<size_t>(e - p));
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    char digits[4] = {static_cast<char>('0' + magnitude / 1000 % 10), static_cast<char>('0' + magnitude / 100 % 10),
                      static_cast<char>('0' + magnitude / 10 % 10), static_cast<char>('0' + magnitude % 10)};
    text.append(digits, 4);
}

namespace {
__extension__ typedef unsigned __int128 Uint128;  // GCC and Clang on 64-bit targets
}  // namespace

void appendCheckpointFast(std::string& text, double value) {
    // value = m x 2^k; only normal numbers with k <= 0 (below 2^53) are taken here.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const int k = biased - 1075;
    const double magnitude = std::fabs(value);
    if (biased == 0 || k > 0 || !(magnitude >= 1e-13 && magnitude < 1e15)) {
        appendCheckpoint(text, value);
        return;
    }
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    constexpr std::uint64_t pow5[28] = {1ULL,
                                        5ULL,
                                        25ULL,
                                        125ULL,
                                        625ULL,
                                        3125ULL,
                                        15625ULL,
                                        78125ULL,
                                        390625ULL,
                                        1953125ULL,
                                        9765625ULL,
                                        48828125ULL,
                                        244140625ULL,
                                        1220703125ULL,
                                        6103515625ULL,
                                        30517578125ULL,
                                        152587890625ULL,
                                        762939453125ULL,
                                        3814697265625ULL,
                                        19073486328125ULL,
                                        95367431640625ULL,
                                        476837158203125ULL,
                                        2384185791015625ULL,
                                        11920928955078125ULL,
                                        59604644775390625ULL,
                                        298023223876953125ULL,
                                        1490116119384765625ULL,
                                        7450580596923828125ULL};
    constexpr std::uint64_t lowest = 100000000000000ULL;  // 10^14: the 15 digits d.dddddddddddddd
    constexpr std::uint64_t highest = 10 * lowest;
    // The decimal exponent E of the first digit: the binary exponent gives it
    // or one less; the digits show which.
    int E = static_cast<int>(std::floor((k + 52) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int q = 14 - E;  // the 15 digits are value x 10^q, rounded
        if (q < 0 || q > 27) break;
        const Uint128 P = static_cast<Uint128>(m) * pow5[q];  // value x 10^q = P x 2^(k + q)
        const int shift = -(k + q);
        std::uint64_t N;
        bool up = false;
        if (shift <= 0) {
            if (shift < -12) break;
            N = static_cast<std::uint64_t>(P << -shift);
        } else {
            if (shift > 120) break;
            N = static_cast<std::uint64_t>(P >> shift);
            const Uint128 rest = P & ((static_cast<Uint128>(1) << shift) - 1);
            const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
            if (rest == half) break;  // a tie: rounded by the library
            up = rest > half;
        }
        if (N >= highest) {
            ++E;
            continue;
        }
        if (N < lowest) {
            --E;
            continue;
        }
        if (up && ++N == highest) {
            N = lowest;
            ++E;
        }
        char out[23];
        out[0] = value < 0 ? '-' : ' ';
        for (int i = 16; i >= 3; --i) {
            out[i] = static_cast<char>('0' + N % 10);
            N /= 10;
        }
        out[2] = '.';
        out[1] = static_cast<char>('0' + N);
        out[17] = 'E';
        out[18] = E < 0 ? '-' : '+';
        const int a = E < 0 ? -E : E;
        out[19] = static_cast<char>('0' + a / 1000 % 10);
        out[20] = static_cast<char>('0' + a / 100 % 10);
        out[21] = static_cast<char>('0' + a / 10 % 10);
        out[22] = static_cast<char>('0' + a % 10);
        text.append(out, sizeof out);
        return;
    }
    appendCheckpoint(text, value);
}

namespace {

// The digits of N / 10^Decimals with the point (and a minus sign before them
// when `negative`), written at `out`; N is below 2^41, so that at most 21
// characters are written. Returns the end.
template <int Decimals>
[[gnu::always_inline]] inline char* writeFixedDigits(char* out, std::uint64_t N, bool negative) {
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    constexpr std::uint64_t divisor = Decimals == 0 ? 1 : Decimals == 1 ? 10 : Decimals == 2 ? 100
                                    : Decimals == 3 ? 1000 : Decimals == 4 ? 10000 : Decimals == 5 ? 100000 : 1000000;
    // The digits before the point: one at least.
    static constexpr std::uint64_t powers[] = {1,           10,           100,           1000,          10000,
                                                100000,      1000000,      10000000,      100000000,     1000000000,
                                                10000000000, 100000000000, 1000000000000, 10000000000000};
    auto whole = N / divisor;
    // log10 from the bit length (1233 / 4096 is just above log10(2)), then
    // one step down where the number is below that power of ten.
    // (0 counts as 1, which has its one digit.)
    const auto odd = whole | 1;
    const auto guess = (static_cast<unsigned>(std::bit_width(odd)) * 1233u) >> 12;
    const int digits = static_cast<int>(guess) + 1 - (odd < powers[guess] ? 1 : 0);
    if (negative) *out++ = '-';
    char* const end = out + digits + (Decimals > 0 ? Decimals + 1 : 0);
    char* at = end;
    if constexpr (Decimals > 0) {
        auto part = N % divisor;
        for (int left = Decimals; left > 0; left -= 2) {
            if (left == 1) {
                *--at = static_cast<char>('0' + part);
                break;
            }
            const auto pair = static_cast<size_t>(part % 100) * 2;
            part /= 100;
            *--at = pairs[pair + 1];
            *--at = pairs[pair];
        }
        *--at = '.';
    }
    while (whole >= 100) {
        const auto pair = static_cast<size_t>(whole % 100) * 2;
        whole /= 100;
        *--at = pairs[pair + 1];
        *--at = pairs[pair];
    }
    if (whole >= 10) {
        *--at = pairs[whole * 2 + 1];
        *--at = pairs[whole * 2];
    } else {
        *--at = static_cast<char>('0' + whole);
    }
    return end;
}

}  // namespace

namespace {

// A value within a hair of a rounding half, written the exact way: rare,
// and kept out of the fast path below.
template <int Decimals>
[[gnu::noinline, gnu::cold]] char* writeFixedExact(char* out, double value) {
    std::string text;
    appendFixedExact(text, value, 0, Decimals);  // at most 20 characters here
    return std::copy(text.begin(), text.end(), out);
}

// writeFixedFast with the number of decimals known to the compiler.
template <int Decimals>
[[gnu::always_inline]] inline char* writeFixedOne(char* out, double value) {
    constexpr double scale = Decimals == 0 ? 1.0 : Decimals == 1 ? 10.0 : Decimals == 2 ? 100.0 : Decimals == 3 ? 1000.0
                           : Decimals == 4 ? 10000.0 : Decimals == 5 ? 100000.0 : 1000000.0;
    // |value| x 10^decimals below 2^40 is off by at most 0.00013 after the
    // multiplication: its rounding is exact unless it lies within 0.001 of a
    // half. (A value that is not a number fails the test.)
    const double scaled = std::fabs(value) * scale;
    if (!(scaled < 1099511627776.0)) return nullptr;
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (fraction > 0.499 && fraction < 0.501) [[unlikely]]
        return writeFixedExact<Decimals>(out, value);
    const auto N = static_cast<std::uint64_t>(whole + (fraction > 0.5 ? 1 : 0));
    // A value that rounds to zero is written without a minus sign.
    return writeFixedDigits<Decimals>(out, N, value < 0 && N != 0);
}

template <int Decimals>
char* writeFixedListOf(char* out, const double* values, std::size_t count, char separator) {
    for (std::size_t i = 0; i < count; ++i) {
        *out++ = separator;
        const double value = values[i];
        constexpr double half = Decimals == 0 ? 0.5 : Decimals == 1 ? 0.05 : Decimals == 2 ? 0.005 : Decimals == 3 ? 0.0005
                              : Decimals == 4 ? 0.00005 : Decimals == 5 ? 0.000005 : 0.0000005;
        if (std::fabs(value) < 0.999 * half) {
            *out++ = '0';  // the many terms that are 0, or round to it, short
        } else if (char* end = writeFixedOne<Decimals>(out, value)) {
            out = end;
        } else {
            std::string text;
            appendE(text, value, 0);
            out = std::copy(text.begin(), text.end(), out);
        }
    }
    return out;
}

}  // namespace

char* writeFixedFast(char* out, double value, int decimals) {
    switch (decimals) {
        case 0: return writeFixedOne<0>(out, value);
        case 1: return writeFixedOne<1>(out, value);
        case 2: return writeFixedOne<2>(out, value);
        case 3: return writeFixedOne<3>(out, value);
        case 4: return writeFixedOne<4>(out, value);
        case 5: return writeFixedOne<5>(out, value);
        case 6: return writeFixedOne<6>(out, value);
        default: return nullptr;
    }
}

char* writeFixedList(char* out, const double* values, std::size_t count, int decimals, char separator) {
    switch (std::clamp(decimals, 0, 6)) {
        case 0: return writeFixedListOf<0>(out, values, count, separator);
        case 1: return writeFixedListOf<1>(out, values, count, separator);
        case 2: return writeFixedListOf<2>(out, values, count, separator);
        case 3: return writeFixedListOf<3>(out, values, count, separator);
        case 4: return writeFixedListOf<4>(out, values, count, separator);
        case 5: return writeFixedListOf<5>(out, values, count, separator);
        default: return writeFixedListOf<6>(out, values, count, separator);
    }
}

std::string_view trimBlanks(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

namespace {

// Reads a decimal number whose decimal separator is `separator`; the text must
// be a number and nothing else.
std::optional<double> parseWithSeparator(std::string_view text, char separator) {
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        plain.push_back(text[i++]);
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == separator) {
        plain.push_back('.');
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            plain.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        int exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            plain.push_back(text[i++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no usable number.
        if (std::abs(std::strtod(plain.c_str(), nullptr)) < 1.0) return 0.0;
        return std::nullopt;
    }
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text, char preferredSeparator) {
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;
    if (auto value = parseWithSeparator(text, preferredSeparator)) return value;
    return parseWithSeparator(text, preferredSeparator == ',' ? '.' : ',');
}

std::optional<long long> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string formatSignificant(double value, int digits, char decimalSeparator) {
    if (!std::isfinite(value) || value == 0.0) return formatGeneral(value, decimalSeparator);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", std::clamp(digits, 1, 15) - 1, value);
    return formatGeneral(std::strtod(buffer, nullptr), decimalSeparator);
}

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double lower = std::floor(v);
    const double fraction = v - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace terravel
