/*
 * Holds a whole text file in memory and hands it out as lines, tokens and numbers. All readers
 * share one position and one line counter, so line and token reads can be mixed: a token read
 * stops before the separator, and a following readLine returns what is left of that line. Failed
 * number reads leave their place and expectation in the stored error.
 */
#include "model/text_reader.h"

#include <new>

#include "model/number_forms.h"

namespace terravel {

namespace {

// Drops a '\r' only directly before a '\n'; a lone one stays in the text. The readers look for
// '\n' alone, so without this a '\r' would stick to the last token of a line.
std::string withPlainLineEnds(std::string text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        plain.push_back(text[i]);
    }
    return plain;
}

}  // namespace

TextReader::TextReader(std::string text, std::filesystem::path file)
    : text_(withPlainLineEnds(std::move(text))), file_(std::move(file)) {}

std::optional<TextReader> TextReader::open(const std::filesystem::path& file, FileRead* why) {
    std::string text;
    FileRead status = readWholeFile(file, text);
    if (why) *why = status;
    if (status != FileRead::Read) return std::nullopt;
    // The constructor builds a second copy of the text, so memory can run out here although the
    // file was read whole.
    try {
        return TextReader(std::move(text), file);
    } catch (const std::bad_alloc&) {
        if (why) *why = FileRead::TooLarge;
        return std::nullopt;
    }
}

std::string TextReader::readLine() {
    const size_t end = text_.find('\n', position_);
    std::string line;
    if (end == std::string::npos) {
        line = text_.substr(position_ < text_.size() ? position_ : text_.size());
        position_ = text_.size();
    } else {
        line = text_.substr(position_, end - position_);
        position_ = end + 1;
        ++line_;
    }
    return line;
}

void TextReader::skipLine() {
    const size_t end = text_.find('\n', position_);
    if (end == std::string::npos) {
        position_ = text_.size();
    } else {
        position_ = end + 1;
        ++line_;
    }
}

TextReader::Token TextReader::readUntil(bool tabSeparates) {
    auto isSeparator = [tabSeparates](char c) { return c == ' ' || c == '\n' || (tabSeparates && c == '\t'); };
    while (position_ < text_.size() && isSeparator(text_[position_])) {
        if (text_[position_] == '\n') ++line_;
        ++position_;
    }
    Token token;
    // Noted after the separators are skipped, so it is the line on which the token starts, not the
    // one on which the search began.
    token.line = line_;
    if (position_ >= text_.size()) return token;
    const size_t start = position_;
    while (position_ < text_.size() && !isSeparator(text_[position_])) ++position_;
    token.text = text_.substr(start, position_ - start);
    token.found = true;
    return token;
}

TextReader::Token TextReader::readToken() { return readUntil(false); }

TextReader::Token TextReader::readNumberToken() { return readUntil(true); }

std::string ReadError::message() const {
    std::string text = file.string() + ", line " + std::to_string(line) + ": found ";
    text += endOfFile ? std::string("the end of the file") : "\"" + found + "\"";
    text += " where " + expected + " was expected";
    return text;
}

void TextReader::setError(int line, const std::string& found, const std::string& expected, bool endOfFile) {
    error_ = ReadError{file_, line, found, endOfFile, expected};
}

std::optional<long long> TextReader::readInteger(const std::string& what) {
    const Token token = readNumberToken();
    if (token.found)
        if (auto value = parseInteger(token.text)) return value;
    error_ = ReadError{file_, token.line, token.text, !token.found, "an integer (" + what + ")"};
    return std::nullopt;
}

std::optional<double> TextReader::readReal(const std::string& what) {
    const Token token = readNumberToken();
    if (token.found)
        if (auto value = parseNumber(token.text, '.')) return value;
    error_ = ReadError{file_, token.line, token.text, !token.found, "a number (" + what + ")"};
    return std::nullopt;
}

int TextReader::countLines() const {
    int lines = 0;
    for (char c : text_)
        if (c == '\n') ++lines;
    // "a\nb" and "a\nb\n" both count 2 lines, an empty text 0.
    if (!text_.empty() && text_.back() != '\n') ++lines;
    return lines;
}

}  // namespace terravel
