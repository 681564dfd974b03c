// A new empty folder for the work files of one command or one read of an
// input file, private to the user (mode 0700) and removed with its contents
// when it ends, also when it fails.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace terravel {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) return;
        // mkdtemp makes a new folder of a unique name, readable by its owner only.
        std::string name = (base / (prefix + "XXXXXX")).string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~ScratchFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace terravel
