#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <streambuf>
#include <system_error>
#include <vector>

namespace terravel {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t nameHeadLength = 40;       // bytes of the target's name kept in the temporary name
constexpr std::string_view marker = ".terravel-";  // between the name and the unique part
constexpr std::size_t uniqueLength = 8;

bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string uniquePart() {
    static constexpr char letters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned long long bits = 0;
    // The kernel's random bytes: one call, where a std::random_device would
    // be set up anew for every file (in a virtual machine that costs more
    // than writing a small file).
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No random source: the clock and the process still make the name unlikely to be taken;
        // an exclusive create settles the rest.
        bits = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<unsigned long long>(::getpid()) << 40);
    }
    std::string part;
    for (std::size_t i = 0; i < uniqueLength; ++i) {
        part.push_back(letters[bits % 62]);
        bits /= 62;
        if (bits == 0) bits = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return part;
}

std::string temporaryName(const fs::path& target) {
    const std::string name = target.filename().string();
    return "." + name.substr(0, nameHeadLength) + std::string(marker) + uniquePart();
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies the whole of `from` (open for reading) to the end of `to`. The
// number of bytes copied goes to `copied`.
bool copyAll(int from, int to, std::uintmax_t& copied) {
    copied = 0;
    for (;;) {
        const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (moved > 0) {
            copied += static_cast<std::uintmax_t>(moved);
            continue;
        }
        if (moved == 0) return true;
        if (errno == EINTR) continue;
        if (copied > 0 || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) return false;
        break;  // not offered here: copy by hand
    }
    std::vector<char> chunk(std::size_t{1} << 16);
    for (;;) {
        const ssize_t got = ::read(from, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeAll(to, chunk.data(), static_cast<std::size_t>(got))) return false;
        copied += static_cast<std::uintmax_t>(got);
    }
}

}  // namespace

// The stream buffer of the temporary file: writes to its descriptor through
// a buffer of its own; a failed write makes the stream bad.
class AtomicFile::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd), space_(new char[capacity]) { setp(space_.get(), space_.get() + capacity); }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        if (size < epptr() - pptr()) {
            traits_type::copy(pptr(), data, static_cast<std::size_t>(size));
            pbump(static_cast<int>(size));
            return size;
        }
        if (!drain() || !writeAll(fd_, data, static_cast<std::size_t>(size))) return 0;
        return size;
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        setp(space_.get(), space_.get() + capacity);
        return pending == 0 || writeAll(fd_, space_.get(), pending);
    }

    static constexpr std::size_t capacity = std::size_t{1} << 16;
    int fd_;
    std::unique_ptr<char[]> space_;  // not cleared: only what was put in is written
};

AtomicFile::AtomicFile(fs::path target, Start start) : target_(std::move(target)), stream_(nullptr) {
    const fs::path folder = target_.parent_path();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        fs::path candidate = folder / temporaryName(target_);
        // O_EXCL: a file or a symbolic link that holds the name is never opened.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) temporary_ = std::move(candidate);
        else if (errno != EEXIST) break;
    }
    // The file was created with the permissions of a new file (0666 less the
    // process's mask), which the complete file gets; while it is written, only
    // its owner may read it.
    struct stat created {};
    if (fd_ >= 0 && (::fstat(fd_, &created) != 0 || ::fchmod(fd_, 0600) != 0)) abandon();
    if (fd_ < 0) {
        stream_.setstate(std::ios::badbit);
        return;
    }
    newFileMode_ = created.st_mode & 0777;
    if (start == Start::CopyOfTarget) {
        const int from = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat status {};
        bool copiedWhole = from < 0 && errno == ENOENT;  // nothing to take over
        if (from >= 0) {
            copiedWhole = ::fstat(from, &status) == 0 && S_ISREG(status.st_mode) && copyAll(from, fd_, copied_);
            ::close(from);
        }
        if (!copiedWhole) {
            abandon();
            stream_.setstate(std::ios::badbit);
            return;
        }
    }
    buffer_ = std::make_unique<Buffer>(fd_);
    stream_.rdbuf(buffer_.get());
}

AtomicFile::~AtomicFile() {
    if (!committed_) abandon();
}

void AtomicFile::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void AtomicFile::abandon() {
    if (committed_) return;
    closeFile();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    stream_.setstate(std::ios::badbit);
}

void AtomicFile::startWriteOut() {
#ifdef __linux__
    // Only a hint: a file system that cannot do it writes the file out later.
    if (fd_ >= 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool AtomicFile::commit() {
    if (committed_ || fd_ < 0) return false;
    stream_.flush();
    bool done = static_cast<bool>(stream_);
    // The complete file gets the permissions of the file it replaces, or
    // those of a new file.
    struct stat existing {};
    const mode_t mode = ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? static_cast<mode_t>(existing.st_mode & 07777)
                            : static_cast<mode_t>(newFileMode_);
    done = done && ::fchmod(fd_, mode) == 0;
    done = ::close(fd_) == 0 && done;
    fd_ = -1;
    done = done && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!done) {
        abandon();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    return true;
}

bool writeFileAtomically(const fs::path& target, const std::string& text) {
    AtomicFile file(target);
    if (!file.isOpen()) return false;
    file.stream() << text;
    return file.commit();
}

bool rewriteScratchFile(const fs::path& target, std::string_view text) {
    // The file of an earlier writing is written over. Anything else of that
    // name (a symbolic link, a pipe, a file this process may not write, a
    // second name of another file) is replaced by a new file, as replacing by
    // a rename would do; what it stood for is untouched. A folder of that
    // name stops the writing.
    int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    const bool own = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
    if (!own) {
        if (fd >= 0) ::close(fd);
        struct stat named {};
        if (::lstat(target.c_str(), &named) == 0) {
            if (S_ISDIR(named.st_mode) || ::unlink(target.c_str()) != 0) return false;
        } else if (errno != ENOENT) {
            return false;
        }
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) return false;
    }
    // Written from the start, then cut: a file cut to nothing first would be
    // written out to the disk at once by some file systems.
    bool done = true;
    std::size_t at = 0;
    while (done && at < text.size()) {
        const ssize_t written = ::pwrite(fd, text.data() + at, text.size() - at, static_cast<off_t>(at));
        if (written < 0 && errno == EINTR) continue;
        done = written > 0;
        if (done) at += static_cast<std::size_t>(written);
    }
    done = done && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    done = ::close(fd) == 0 && done;
    return done;
}

void removeLeftoverTemporaries(const fs::path& folder, const std::vector<std::string>& targetStems) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    if (error) return;
    const std::size_t fixedLength = 1 + marker.size() + uniqueLength;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= fixedLength || name[0] != '.') continue;
        const std::size_t markerAt = name.size() - uniqueLength - marker.size();
        if (name.compare(markerAt, marker.size(), marker) != 0) continue;
        bool unique = true;
        for (std::size_t i = markerAt + marker.size(); i < name.size(); ++i) unique = unique && isLetterOrDigit(name[i]);
        if (!unique) continue;
        const std::string_view head = std::string_view(name).substr(1, markerAt - 1);  // the target's name, maybe cut
        bool belongs = false;
        for (std::string_view targetStem : targetStems) {
            if (head.size() >= targetStem.size())
                belongs = belongs || (head.substr(0, targetStem.size()) == targetStem &&
                                      (head.size() == targetStem.size() || !isLetterOrDigit(head[targetStem.size()])));
            else
                belongs = belongs || (head.size() == nameHeadLength && targetStem.substr(0, head.size()) == head);
        }
        if (!belongs || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        fs::remove(entry.path(), error);
    }
}

}  // namespace terravel
