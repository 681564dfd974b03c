// Writing a file so that a failure half-way never destroys the previous file:
// the text goes to a temporary file in the same folder, which replaces the
// target only when everything was written.
//
// The temporary file is new and private: it is created exclusively (an
// existing file or a symbolic link of that name is never opened), with a
// unique short name, readable by its owner only until it is complete. Two
// writers of the same target never share a temporary file; a name of up to
// 255 bytes can be written. The complete file gets the permissions of the file
// it replaces, or those of a new file.
//
// A temporary file is named ".NAME.terravel-XXXXXXXX" (NAME: the target's
// name, cut after 40 bytes), so a program that was killed while writing
// leaves only such hidden files behind, and removeLeftoverTemporaries finds them.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace terravel {

class AtomicFile {
public:
    enum class Start {
        Empty,          // a new text replaces the target
        CopyOfTarget,   // the target's text is taken over and the new text goes after it
                        // (appending that a kill at any moment cannot cut half-way)
    };

    explicit AtomicFile(std::filesystem::path target, Start start = Start::Empty);
    ~AtomicFile();  // removes the temporary file when commit() was not reached
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created (or the target's
    // text could not be copied into it).
    bool isOpen() const { return fd_ >= 0; }
    std::ostream& stream() { return stream_; }

    // Length of the target's text taken over (Start::CopyOfTarget), else 0.
    std::uintmax_t copiedLength() const { return copied_; }

    // Starts writing the text handed to the system so far out to the disk,
    // without waiting for it (where the system offers that; else nothing).
    // A large file written out this way while it grows is renamed at commit()
    // at once: a file system that writes a file out when it replaces another
    // (ext4 does, so that a crash cannot leave it empty) then finds little
    // left to do, in the caller's thread, at the end. On a slow disk the
    // caller may wait here for room in the disk's queue, as the rename would.
    void startWriteOut();

    // Flushes, closes and renames the temporary file onto the target.
    // Returns false (and leaves the target untouched) on any failure.
    bool commit();

    // Drops the new text: the temporary file goes, the target stays as it was.
    void abandon();

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    class Buffer;
    void closeFile();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::uintmax_t copied_ = 0;
    std::unique_ptr<Buffer> buffer_;
    std::ostream stream_;
    unsigned newFileMode_ = 0644;  // the permissions of a new file here
    bool committed_ = false;
};

// Writes `text` to `target` through an AtomicFile. Returns false on failure.
bool writeFileAtomically(const std::filesystem::path& target, const std::string& text);

// Writes `text` over the file `target` in place: the file is opened (created
// when missing; a symbolic link, a pipe, a file that may not be written or a
// second name of another file is replaced by a file of its own, never written
// through; a folder of that name fails), written from its start and cut to the
// length of the text. Only for a scratch file that a run writes again and
// again for its own use and removes at its end (the checkpoint): it costs no
// new file and no rename each time, but a kill half-way can leave it cut.
// Returns false on failure.
bool rewriteScratchFile(const std::filesystem::path& target, std::string_view text);

// Removes the temporary files that writers killed half-way left in `folder`
// for targets whose names start with one of `targetStems` followed by anything but a
// letter or a digit ("case" stands for "case.out" and "case_balance.csv",
// not "case2.out"). Only a caller that knows no writer of those targets is at
// work (a run holding its folders) may call it.
void removeLeftoverTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& targetStems);

}  // namespace terravel
