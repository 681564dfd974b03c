// Opening the files a command reads: only regular files are read (a folder,
// a device or a named pipe is refused at once, never waited on), and a file
// too large for the memory at hand is a failure to report, not a crash.
#pragma once

#include <filesystem>
#include <string>

namespace terravel {

enum class FileRead {
    Read,            // the whole text was read
    NotOpened,       // missing, or not readable
    NotRegularFile,  // a folder, a device, a named pipe, ..
    TooLarge,        // no memory to hold the text
    ReadFailed,      // reading stopped half-way
};

// Opens a regular file for reading. -1 when it cannot be opened or is no
// regular file (`why` tells which, when given). The caller closes it.
int openRegularFile(const std::filesystem::path& file, FileRead* why = nullptr);

// Reads the whole of a regular file into `text`.
FileRead readWholeFile(const std::filesystem::path& file, std::string& text);

// "", ": it is not a regular file", ": it is too large for the memory at hand", ..
// to follow a message that the file could not be read.
std::string fileReadReason(FileRead status);

// True when the two names stand for one existing file (the same name, a link
// or another path to it).
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace terravel
