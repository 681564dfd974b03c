/*
 * Locks folders with flock and keeps each lock alive through an open descriptor. Taking a new set
 * first gives back the old one, and a conflict gives back what was taken so far. A folder that was
 * passed over is not recorded, so a later check for it can fail although acquiring succeeded.
 */
#include "model/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace terravel {

namespace fs = std::filesystem;

namespace {

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) || a.lexically_normal() == b.lexically_normal();
}

}  // namespace

bool FolderLock::acquire(const std::vector<fs::path>& folders) {
    release();
    for (const fs::path& folder : folders) {
        bool already = false;
        // A second open of the same folder would conflict with our own first lock and look like
        // another run.
        for (const Held& held : held_) already = already || sameFolder(held.folder, folder);
        if (already) continue;
        const fs::path name = folder.empty() ? fs::path(".") : folder;
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Kept before close(), which may change errno.
            const bool taken = errno == EWOULDBLOCK;
            ::close(fd);
            if (!taken) continue;
            release();
            // Set after release(), which clears it.
            busy_ = folder;
            return false;
        }
        held_.push_back({folder, fd});
    }
    return true;
}

void FolderLock::release() {
    for (const Held& held : held_) ::close(held.fd);  // closing lets go of the lock
    held_.clear();
    busy_.clear();
}

bool FolderLock::holds(const std::vector<fs::path>& folders) const {
    if (held_.empty()) return false;
    for (const fs::path& folder : folders) {
        bool found = false;
        for (const Held& held : held_) found = found || sameFolder(held.folder, folder);
        if (!found) return false;
    }
    return true;
}

std::string folderInUseMessage(const fs::path& folder) {
    return "The folder \"" + folder.string() + "\" is in use by another run. Try again when that run has ended.";
}

}  // namespace terravel
