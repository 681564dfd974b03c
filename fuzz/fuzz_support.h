// What the fuzz targets share: a private folder of the process for the files
// a reader reads (the readers take file names), and the writing of one input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace terravel::fuzz {

// One folder per fuzzing process, in memory where the system offers it
// (/dev/shm), removed at the end of the process.
class Folder {
public:
    static const std::filesystem::path& path() {
        static Folder folder;
        return folder.path_;
    }

private:
    Folder() {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            ::access(memory.c_str(), W_OK) == 0 ? memory : std::filesystem::temp_directory_path(error);
        std::string name = (base / "terravel-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~Folder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path path_;
};

inline std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder::path() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace terravel::fuzz
