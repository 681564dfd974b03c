// One file that a run writes beside its input file (an output file, a
// balance file), always through an AtomicFile: a new file that replaces the
// earlier one only when it is committed. A fresh run writes it anew; a later
// month of the stepwise calculation starts it as a copy of the earlier file
// and adds to it. So a run that fails, or is killed at any moment, leaves the
// file as it was before the run or as it is after it, holding whole months
// only. The text gathers in `buffer` and goes to the file in large pieces.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "model/atomic_file.h"

namespace terravel {

struct RunOutputFile {
    // The buffer goes to the file once it holds this much.
    static constexpr std::size_t flushSize = std::size_t{1} << 16;
    // The text goes on to the disk in pieces of about this size while the
    // file grows (by the thread that writes it), not all at the commit.
    static constexpr std::size_t writeOutSize = std::size_t{1} << 20;

    std::filesystem::path path;
    std::unique_ptr<AtomicFile> fresh;  // the new file, renamed onto `path` at commit
    bool appending = false;             // the new file started as a copy of the earlier one
    std::string buffer;
    std::size_t notWrittenOut = 0;  // bytes handed to the file since the last write-out

    // Starts the new file: a copy of the earlier file when `append` and there
    // is one, else empty. False when it cannot be created.
    bool open(bool append) {
        // Room for a full buffer and the text that fills it, below the size
        // from which the allocator maps each block afresh (and gives it back
        // when the file closes): a run after a run reuses the memory instead
        // of waiting for it page by page. (A month of the balance of a large
        // network, written whole, may still need more, once a run.)
        buffer.reserve(flushSize + flushSize / 4);
        std::error_code error;
        appending = append && std::filesystem::is_regular_file(path, error);
        fresh = std::make_unique<AtomicFile>(path, appending ? AtomicFile::Start::CopyOfTarget : AtomicFile::Start::Empty);
        // The copy of the earlier file waits for the disk as new text does.
        notWrittenOut = static_cast<std::size_t>(fresh->copiedLength());
        return fresh->isOpen();
    }

    std::ostream& stream() { return fresh->stream(); }

    // Writes the buffer to the new file. False on a failure.
    bool writeBuffer() {
        std::ostream& out = stream();
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        notWrittenOut += buffer.size();
        buffer.clear();
        if (notWrittenOut >= writeOutSize && out) {
            fresh->startWriteOut();
            notWrittenOut = 0;
        }
        return static_cast<bool>(out);
    }

    // Writes the rest of the buffer and flushes. False on a failure.
    bool finish() { return writeBuffer() && static_cast<bool>(stream().flush()); }

    // Makes the new file final. False (the earlier file as it was) on a failure.
    bool commit() { return fresh->commit(); }

    // Drops what this run wrote: the new file is never renamed, the earlier
    // file stays as it was.
    void dropNewText() {
        buffer.clear();
        fresh.reset();
    }
};

}  // namespace terravel
