// A run's hold on its folders: while one run writes its output files, error
// list and checkpoint, no other run may write in the same folders. The hold
// is an advisory lock on the folder itself, so nothing is left behind, and a
// run that is killed lets go of it at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace terravel {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes every folder of `folders` (the same folder named twice is taken
    // once). False when another run holds one of them: then none is held and
    // busyFolder() names it. A folder whose lock cannot be taken for another
    // reason (it does not exist, the file system has no locks) is passed
    // over: the writing that follows reports what is wrong.
    bool acquire(const std::vector<std::filesystem::path>& folders);
    void release();

    bool holds(const std::vector<std::filesystem::path>& folders) const;
    const std::filesystem::path& busyFolder() const { return busy_; }

private:
    struct Held {
        std::filesystem::path folder;
        int fd;
    };
    std::vector<Held> held_;
    std::filesystem::path busy_;
};

// "The folder "..." is in use by another run."
std::string folderInUseMessage(const std::filesystem::path& folder);

}  // namespace terravel
