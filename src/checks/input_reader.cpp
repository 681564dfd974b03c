/*
 * Splits an input text held in memory into lines, tokens and checked numbers. The reads share one
 * cursor that only moves forward and counts line ends as it passes them, so calls must follow the
 * order of the text. Number reads run on over line ends and blank lines, and a missing or
 * malformed number throws InputReadError with its line.
 */
#include "checks/input_reader.h"

#include <climits>
#include <cmath>

#include "model/number_forms.h"

namespace terravel {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

InputReader::InputReader(std::string text) : text_(std::move(text)) {}

std::string InputReader::readLine() {
    std::string line;
    while (pos_ < text_.size() && text_[pos_] != '\n') line.push_back(text_[pos_++]);
    if (pos_ < text_.size()) {
        ++pos_;
        ++line_;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void InputReader::skipLine() { readLine(); }

// Stops before the line end that follows the token. line_ therefore still names the token's line
// if the caller rejects it, and a skipLine() straight after drops only the rest of that line.
std::string InputReader::nextToken(std::string_view expected) {
    while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == '\n')) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    if (pos_ >= text_.size()) {
        // The file ends: name its last line, not the empty one after its final line end.
        const int lastLine = !text_.empty() && text_.back() == '\n' && line_ > 1 ? line_ - 1 : line_;
        throw InputReadError{lastLine, "", std::string(expected), true};
    }
    std::string token;
    while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '\n') token.push_back(text_[pos_++]);
    return token;
}

long long InputReader::readInteger(std::string_view what) {
    const std::string expected = "an integer (" + std::string(what) + ")";
    const std::string token = nextToken(expected);
    const auto value = parseInteger(token);
    if (!value || *value < INT_MIN || *value > INT_MAX) throw InputReadError{line_, token, expected, false};
    return *value;
}

double InputReader::readReal(std::string_view what) {
    const std::string expected = "a number (" + std::string(what) + ")";
    const std::string token = nextToken(expected);
    const auto value = parseNumber(token, '.');
    if (!value || !std::isfinite(*value)) throw InputReadError{line_, token, expected, false};
    return *value;
}

// Unlike readInteger(), a number that cannot be a key is no read error: 3.0 gives 3, while 2.5 and
// 3000000000 give NotAKey.
int InputReader::readKey(std::string_view what) {
    const std::string expected = "a number (" + std::string(what) + ")";
    const std::string token = nextToken(expected);
    if (const auto integer = parseInteger(token)) {
        if (*integer >= INT_MIN && *integer <= INT_MAX) return static_cast<int>(*integer);
        return NotAKey;
    }
    const auto value = parseNumber(token, '.');
    if (!value || !std::isfinite(*value)) throw InputReadError{line_, token, expected, false};
    // The bound keeps the cast below within the range of int.
    if (*value != std::floor(*value) || std::abs(*value) > 1e9) return NotAKey;
    return static_cast<int>(*value);
}

std::optional<std::string> InputReader::tokenOnLine() {
    size_t p = pos_;
    while (p < text_.size() && isBlank(text_[p])) ++p;
    // pos_ has not moved yet, so the line end is left for the next read to consume and count.
    if (p >= text_.size() || text_[p] == '\n') return std::nullopt;
    pos_ = p;
    std::string token;
    while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '\n') token.push_back(text_[pos_++]);
    return token;
}

}  // namespace terravel
