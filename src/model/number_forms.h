// The text forms of numbers used by every file, table and editor of the system.
// All writers and readers go through these functions, so a number is written the
// same way everywhere and read back the same way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace terravel {

// E-form as in "%10.3e": optional minus sign, one digit, the decimal separator,
// two digits (three significant digits, rounded to the nearest), "E", the sign
// of the exponent and at least three exponent digits, right-aligned in `width`
// characters. 1234.5 -> " 1.23E+003", 0 -> " 0.00E+000", -0.000123 -> "-1.23E-004".
// Widths used: 10 (the usual one), 8 and 11.
std::string formatE(double value, int width = 10, char decimalSeparator = '.');

// The same E-form, appended to `text` without building a string of its own:
// the fast way for writers that format many values into one buffer.
void appendE(std::string& text, double value, int width = 10, char decimalSeparator = '.');

// Fixed-point value with `decimals` decimals, right-aligned in `width`
// characters, always with a point. A value that needs more room widens the field.
std::string formatFixed(double value, int width, int decimals);

// Integer right-aligned in `width` characters (widens when needed).
std::string formatInt(long long value, int width);

// formatFixed and formatInt, appended to `text`. Up to 6 decimals, values
// whose digits fit in about 12 figures are rounded in integer arithmetic; the
// rest, and values too close to a rounding tie to tell, take the exact
// conversion, so the text is always that of formatFixed.
void appendFixed(std::string& text, double value, int width, int decimals);
void appendInt(std::string& text, long long value, int width);

// The same text written at `out`, which has room for 32 characters; returns
// the end of the text, or nothing for a value of more than about 12 figures
// (or not a number), whose text may not fit: the caller writes it otherwise.
// For writers that fill a buffer of their own.
char* writeFixedFast(char* out, double value, int decimals);
// A list of values for a row of a CSV file: each after `separator`, in the
// form of writeFixedFast with `decimals` (0 to 6) decimals, a value that
// rounds to zero as "0", a value beyond its reach in E-form. `out` has room for 33 characters
// a value; returns the end.
char* writeFixedList(char* out, const double* values, std::size_t count, int decimals, char separator = ',');

// As formatFixed / formatInt, but when the number fills or overflows its field
// one blank is written before it, so that it can never run into the value
// before it on the line. Used by the writers of the input file, the work files
// and the input record, whose fields are not otherwise separated.
std::string formatFixedSeparated(double value, int width, int decimals);
std::string formatIntSeparated(long long value, int width);

// The shortest general decimal text of a real: up to 15 significant digits,
// no trailing zeros, exponent form ("1.5E-7", "1E20") only when the value is
// below 0.00001 or has more than 15 digits before the point. Used by the
// editors and the output tables. 2.5 -> "2.5", 1230 -> "1230", 0 -> "0".
std::string formatGeneral(double value, char decimalSeparator = '.');

// The value rounded to `digits` significant digits, in the shortest general
// form above. Used where fixed decimals would print neighbouring values alike.
// 0.0014286 -> "0.00143" (3 digits), 2.0 -> "2", 123456 -> "123000".
std::string formatSignificant(double value, int digits, char decimalSeparator = '.');

// The 23-character scientific form of the checkpoint file: a blank or minus,
// one digit, the point, 14 digits, "E", the exponent sign and four digits.
// 1 -> " 1.00000000000000E+0000".
std::string formatCheckpoint(double value);
// The same checkpoint form appended to `text`; fast enough to be written for
// every season of a large network.
void appendCheckpoint(std::string& text, double value);
// The same text as appendCheckpoint, several times faster: values from 1e-13
// to 1e15 are rounded exactly in integer arithmetic; zeros, the rounding ties
// and all other values go through appendCheckpoint.
void appendCheckpointFast(std::string& text, double value);

// Parses a real: surrounding blanks are ignored, the whole remaining text must
// be a number. The number is tried with `preferredSeparator` as decimal
// separator first and then with the other one of "." and ",".
// Returns nothing when neither reading succeeds.
std::optional<double> parseNumber(std::string_view text, char preferredSeparator = '.');

// Parses an integer (optional sign, digits; surrounding blanks ignored).
std::optional<long long> parseInteger(std::string_view text);

// Removes leading and trailing blanks, tabs and line-end characters.
std::string_view trimBlanks(std::string_view text);

// v taken to the nearest integer, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -1.5 -> -2). A value that is not finite is returned as it is.
double roundHalfEven(double v);

}  // namespace terravel
