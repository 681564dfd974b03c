// Reads a text file line by line through a fixed buffer, so that files of any
// length are read quickly and without holding them in memory. A line longer
// than the buffer is cut; the rest of it is skipped. Only a regular file is
// read (a folder, a device or a named pipe does not open).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace terravel {

class LineReader {
public:
    static constexpr std::size_t maxLineLength = 1 << 20;
    static constexpr std::size_t startLength = 1 << 14;  // the buffer grows for longer lines

    explicit LineReader(const std::filesystem::path& file);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    bool isOpen() const { return open_; }

    // The next line without its line end ("\n" or "\r\n"); false at the end of
    // the file. The text stays valid until the next call.
    bool next(std::string_view& line);

    // Number of the line last returned, 1 for the first.
    long long lineNumber() const { return lineNumber_; }
    // True when the line last returned was longer than maxLineLength and was cut.
    bool lineWasCut() const { return lineWasCut_; }

private:
    bool fill();

    int fd_ = -1;
    bool open_ = false;
    bool endOfFile_ = false;
    bool skippingRest_ = false;
    bool lineWasCut_ = false;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    long long lineNumber_ = 0;
};

}  // namespace terravel
