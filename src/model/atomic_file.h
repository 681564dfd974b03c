// Writing a file so that a failure half-way never destroys the previous file:
// the text goes to a temporary file in the same folder, which replaces the
// target only when everything was written.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace terravel {

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();  // removes the temporary file when commit() was not reached
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created.
    bool isOpen() const { return stream_.is_open(); }
    std::ofstream& stream() { return stream_; }

    // Flushes, closes and renames the temporary file onto the target.
    // Returns false (and leaves the target untouched) on any failure.
    bool commit();

    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::ofstream stream_;
    bool committed_ = false;
};

// Writes `text` to `target` through an AtomicFile. Returns false on failure.
bool writeFileAtomically(const std::filesystem::path& target, const std::string& text);

}  // namespace terravel
