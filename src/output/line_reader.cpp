#include "output/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/file_access.h"

namespace terravel {

LineReader::LineReader(const std::filesystem::path& file) : fd_(openRegularFile(file)) {
    open_ = fd_ >= 0;
    if (open_) buffer_.resize(startLength);
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
    if (endOfFile_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) return false;
    ssize_t got = 0;
    do got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    while (got < 0 && errno == EINTR);
    if (got <= 0) {
        endOfFile_ = true;  // the end, or a read error that ends the file here
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

bool LineReader::next(std::string_view& line) {
    if (!open_) return false;
    lineWasCut_ = false;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const void* found = std::memchr(start, '\n', end_ - begin_);
        if (found) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
            begin_ += length + 1;
            if (skippingRest_) {
                skippingRest_ = false;
                continue;
            }
            line = std::string_view(start, length);
            break;
        }
        if (skippingRest_) {
            begin_ = end_ = 0;
            if (!fill()) return false;
            continue;
        }
        if (end_ - begin_ == buffer_.size() && buffer_.size() < maxLineLength) {
            // A long line: more room, up to the longest line kept.
            buffer_.resize(std::min(2 * buffer_.size(), maxLineLength));
            continue;
        }
        if (end_ - begin_ == buffer_.size()) {
            // A line longer than the buffer: return its start, skip the rest.
            line = std::string_view(start, end_ - begin_);
            begin_ = end_;
            skippingRest_ = true;
            lineWasCut_ = true;
            break;
        }
        if (!fill()) {
            if (begin_ == end_) return false;
            // The last line of a file that does not end in a line end.
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    return true;
}

}  // namespace terravel
