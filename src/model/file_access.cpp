/*
 * Opens files through POSIX calls and reads them whole. Failures come back as a status, which can
 * then be turned into the tail of a message. The reading step relies on the opening step for the
 * type check, and closes the descriptor itself.
 */
#include "model/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

namespace terravel {

int openRegularFile(const std::filesystem::path& file, FileRead* why) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (why) *why = FileRead::NotOpened;
        return -1;
    }
    // The type is checked on the open descriptor, not on the path, so the file tested is the file
    // read even if the name is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        if (why) *why = FileRead::NotRegularFile;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (why) *why = FileRead::Read;
    return fd;
}

FileRead readWholeFile(const std::filesystem::path& file, std::string& text) {
    text.clear();
    FileRead status = FileRead::Read;
    const int fd = openRegularFile(file, &status);
    if (fd < 0) return status;
    try {
        // Room for the whole file and one byte more, which shows its end in
        // one read; a file that grows while it is read gets more room.
        struct stat info {};
        const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
        // A 10-byte file gets 11 bytes: one read fills 10, the next has room for 1 and returns 0.
        // A reported size of 0 starts with 65536 bytes instead.
        text.resize(sized ? static_cast<std::size_t>(info.st_size) + 1 : std::size_t{1} << 16);
        std::size_t used = 0;
        for (;;) {
            // A read into zero bytes of room would return 0 and pass for the end of the file.
            if (used == text.size()) text.resize(2 * text.size());
            const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                status = FileRead::ReadFailed;
                break;
            }
            if (got == 0) break;
            used += static_cast<std::size_t>(got);
        }
        text.resize(used);
    } catch (const std::bad_alloc&) {
        status = FileRead::TooLarge;
    } catch (const std::length_error&) {
        status = FileRead::TooLarge;
    }
    ::close(fd);
    // Swapping also frees the buffer, which clear() may keep, and leaves no partial text.
    if (status != FileRead::Read) std::string().swap(text);
    return status;
}

std::string fileReadReason(FileRead status) {
    switch (status) {
        case FileRead::Read:
        case FileRead::NotOpened:
            return {};
        case FileRead::NotRegularFile:
            return ": it is not a regular file";
        case FileRead::TooLarge:
            return ": it is too large for the memory at hand";
        case FileRead::ReadFailed:
            return ": it could not be read to its end";
    }
    return {};
}

bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace terravel
