// Helpers shared by the tests: a temporary folder that removes itself, file
// reading and writing, and the paths of the fixtures and the command-line program.
#pragma once

#include <filesystem>
#include <functional>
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

// An example data set (examples/SOURCE), with its number of months (line 3)
// set unless `months` is 0 and then the lines changed by `edit` (indices
// from 0), written as `file`; returns `file`.
std::filesystem::path writeExample(const std::filesystem::path& file, const std::string& source, int months,
                                   const std::function<void(std::vector<std::string>&)>& edit = {});
std::string replaceFirst(std::string text, const std::string& from, const std::string& to);
// Changes the lines of the guided example so that its steps cannot reach the
// accuracy asked for: a run of it ends in an accuracy failure (exit code 3).
void makeAccuracyUnreachable(std::vector<std::string>& lines);

std::filesystem::path fixture(const std::string& name);         // tests/fixtures/NAME
std::filesystem::path sourcePath(const std::string& relative);  // a path in the source tree
std::filesystem::path cliPath();                                // the built terravel-cli

// Runs a shell command line in `folder` and returns its exit code; its standard
// output and error go to the two strings.
int runCommand(const std::string& commandLine, const std::filesystem::path& folder, std::string* out = nullptr,
               std::string* err = nullptr);

// A shell command line started in `folder` without waiting for it; its
// output goes nowhere. The destructor kills it if it still runs.
class StartedCommand {
public:
    StartedCommand(const std::string& commandLine, const std::filesystem::path& folder);
    ~StartedCommand();
    StartedCommand(const StartedCommand&) = delete;
    StartedCommand& operator=(const StartedCommand&) = delete;
    void kill();  // SIGKILL, as a killed program gets it
    int wait();   // the exit code, -1 when killed by a signal

private:
    int pid_ = -1;
};

// A small file system of its own (tmpfs) for a test of a full disk or a
// read-only folder. Mounting needs root: mounted() is false elsewhere.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return folder_.path(); }
    bool makeReadOnly();

private:
    TempFolder folder_;
    bool mounted_ = false;
};

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace terravel::test
