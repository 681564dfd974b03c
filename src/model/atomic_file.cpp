#include "model/atomic_file.h"

#include <system_error>

namespace terravel {

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    temporary_ = target_;
    temporary_ += ".tmp~";
    stream_.open(temporary_, std::ios::out | std::ios::trunc | std::ios::binary);
}

AtomicFile::~AtomicFile() {
    if (!committed_) {
        if (stream_.is_open()) stream_.close();
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool AtomicFile::commit() {
    if (committed_ || !stream_.is_open()) return false;
    stream_.flush();
    const bool written = static_cast<bool>(stream_);
    stream_.close();
    if (!written || stream_.fail()) return false;
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) return false;
    committed_ = true;
    return true;
}

bool writeFileAtomically(const std::filesystem::path& target, const std::string& text) {
    AtomicFile file(target);
    if (!file.isOpen()) return false;
    file.stream() << text;
    return file.commit();
}

}  // namespace terravel
