#include "output/line_reader.h"

#include <cstring>

namespace terravel {

LineReader::LineReader(const std::filesystem::path& file) : stream_(file, std::ios::binary) {
    open_ = stream_.is_open();
    // A folder opens as a stream on some systems but cannot be read.
    if (open_) {
        std::error_code error;
        if (std::filesystem::is_directory(file, error)) open_ = false;
    }
    if (open_) buffer_.resize(maxLineLength);
}

bool LineReader::fill() {
    if (endOfFile_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) return false;
    stream_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    const auto got = static_cast<std::size_t>(stream_.gcount());
    end_ += got;
    if (got == 0 || !stream_) endOfFile_ = true;
    return got > 0;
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
