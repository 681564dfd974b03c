// Helpers shared by the tests: a temporary folder that removes itself, file
// reading and writing, and the paths of the fixtures and the command-line program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace terravel::test {

// A fresh empty folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string readText(const std::filesystem::path& file);
std::vector<std::string> readLines(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

std::filesystem::path fixture(const std::string& name);         // tests/fixtures/NAME
std::filesystem::path sourcePath(const std::string& relative);  // a path in the source tree
std::filesystem::path cliPath();                                // the built terravel-cli

// Runs a shell command line in `folder` and returns its exit code; its standard
// output and error go to the two strings.
int runCommand(const std::string& commandLine, const std::filesystem::path& folder, std::string* out = nullptr,
               std::string* err = nullptr);

}  // namespace terravel::test
