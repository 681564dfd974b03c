// Reading the text files of a data set: whole lines, tokens and numbers, with
// the line number of everything read so that errors can name it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/file_access.h"

namespace terravel {

// Where reading stopped and why: the file, the line, the text found there and
// what was expected in its place.
struct ReadError {
    std::filesystem::path file;
    int line = 0;
    std::string found;      // empty at the end of the file
    bool endOfFile = false;
    std::string expected;   // "an integer (NrOfSides)", ..

    // "FILE, line 12: found "x1" where a real number (X) was expected"
    std::string message() const;
};

class TextReader {
public:
    // `text` is the whole file; "\r\n" line ends are taken as "\n".
    TextReader(std::string text, std::filesystem::path file);
    // Nothing when the file cannot be opened or read whole (`why` tells why):
    // only regular files are read.
    static std::optional<TextReader> open(const std::filesystem::path& file, FileRead* why = nullptr);

    const std::filesystem::path& file() const { return file_; }
    bool atEnd() const { return position_ >= text_.size(); }
    int lineNumber() const { return line_; }  // 1-based line of the current position

    // The rest of the current line without its line end; moves to the next line.
    std::string readLine();
    void skipLine();

    struct Token {
        std::string text;
        int line = 0;         // the line the token (or the end of the file) was found on
        bool found = false;   // false at the end of the file
    };
    // The token reader of the data groups: skips blanks (and line ends) only;
    // a token runs to the next blank or line end, so a tab belongs to it.
    Token readToken();
    // The numeric reader: skips blanks, tabs and line ends before a number;
    // the number runs to the next blank, tab or line end.
    Token readNumberToken();

    // Numbers read with the numeric reader. When the text found is not such a
    // number (or the file has ended) the result is empty and lastError()
    // tells what was found where; `what` names the item expected.
    std::optional<long long> readInteger(const std::string& what);
    std::optional<double> readReal(const std::string& what);
    const ReadError& lastError() const { return error_; }
    // Records an error at the current line, for checks made by the caller.
    void setError(int line, const std::string& found, const std::string& expected, bool endOfFile = false);

    // Number of lines in the whole text (a last line without line end counts).
    int countLines() const;

private:
    Token readUntil(bool tabSeparates);

    std::string text_;
    std::filesystem::path file_;
    size_t position_ = 0;
    int line_ = 1;
    ReadError error_;
};

}  // namespace terravel
