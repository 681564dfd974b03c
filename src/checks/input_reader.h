// Reading the numbers of an input file the way the full input check does:
// a number is the next blank-separated text, found by skipping blanks, tabs
// and line ends (so the numbers of one line may run on into the next), and
// after the values of a line the rest of that line is skipped.
// A text that is not a number of the expected kind, or the end of the file
// where a number is expected, raises InputReadError, which names the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace terravel {

struct InputReadError {
    int line = 0;          // 1-based line of the text found (or the last line at the end of the file)
    std::string text;      // the text found; empty at the end of the file
    std::string expected;  // what was expected, e.g. "an integer (node number)"
    bool endOfFile = false;
};

// A key such as Kd or Ksc written with decimals that are not all zero.
inline constexpr int NotAKey = -1;

class InputReader {
public:
    explicit InputReader(std::string text);

    // The rest of the current line (without its line end); moves to the next line.
    std::string readLine();
    // Skips the rest of the current line.
    void skipLine();

    // The next number; `what` names the quantity for the error.
    long long readInteger(std::string_view what);
    double readReal(std::string_view what);
    // A key (an index such as Ksc, Kd, Ki/e): an integer, also when written
    // with decimals that are all zero ("1.00"); a number with other decimals
    // becomes NotAKey so that the rule on the key reports it.
    int readKey(std::string_view what);

    // The next token only when it stands on the current line; otherwise nothing
    // and the position is kept.
    std::optional<std::string> tokenOnLine();

    int lineNumber() const { return line_; }
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    std::string nextToken(std::string_view expected);

    std::string text_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace terravel
