// A new empty folder for the work files of one command or one read of an
// input file, removed with its contents when it ends, also when it fails.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace terravel {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / (prefix + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error) && !error) path_ = candidate;
        }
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
