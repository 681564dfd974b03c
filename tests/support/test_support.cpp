/*
 * Gives the tests their surroundings: temporary folders, reading and writing of text files, edited
 * copies of the examples, and ways to run the program to its end, start and kill it, or let it
 * write to a small disk. The classes own what they create and undo it in their destructors, so a
 * test that stops halfway still cleans up. Commands are handed to the shell with paths in single
 * quotes, so a path must not hold a single quote itself.
 */
#include "test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace terravel::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() /
                             ("terravel-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
        // create_directory returns false when the folder is already there, so a name taken by
        // another process leads to a new attempt and not to a shared folder.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form is used because an exception leaving a destructor would end the test
    // program.
    fs::remove_all(path_, ignored);
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The file is read in binary, so the CR of a CRLF line end is still there and is dropped
        // here. A final line end adds no empty line: a file ending in two of them gives one empty
        // last line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

fs::path writeExample(const fs::path& file, const std::string& source, int months,
                      const std::function<void(std::vector<std::string>&)>& edit) {
    std::vector<std::string> lines = readLines(sourcePath("examples/" + source));
    // The third line carries the number of months; 0 or less keeps the example's own. This comes
    // before edit, so edit sees the new line and may still change it.
    if (months > 0) lines[2] = std::to_string(months) + " 1 1  99";
    if (edit) edit(lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    writeText(file, text);
    return file;
}

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // When the text is not found it is returned unchanged, with no sign to the caller.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void makeAccuracyUnreachable(std::vector<std::string>& lines) {
    lines[6] = "25000 1 3";
    // The four side values 8.000 of each polygon's line (lines 22-30), a million times larger.
    for (int i = 21; i < 30; ++i)
        for (int k = 0; k < 4; ++k) lines[i] = replaceFirst(lines[i], "  8.000 ", "  8000000.000 ");
}

fs::path fixture(const std::string& name) { return fs::path(TERRAVEL_FIXTURE_DIR) / name; }
fs::path sourcePath(const std::string& relative) { return fs::path(TERRAVEL_SOURCE_DIR) / relative; }
fs::path cliPath() { return fs::path(TERRAVEL_CLI_PATH); }

int runCommand(const std::string& commandLine, const fs::path& folder, std::string* out, std::string* err) {
    static std::atomic<unsigned> counter{0};
    // The process id keeps test programs running side by side apart, the counter keeps the calls
    // within one program apart.
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const fs::path outFile = fs::temp_directory_path() / ("terravel-out-" + tag);
    const fs::path errFile = fs::temp_directory_path() / ("terravel-err-" + tag);
    // The redirections are added at the end, so in a command line with several commands they apply
    // to the last one. Input comes from /dev/null so that a program asking for input meets the end
    // of the file instead of waiting.
    const std::string full = "cd '" + folder.string() + "' && " + commandLine + " >'" + outFile.string() + "' 2>'" +
                             errFile.string() + "' </dev/null";
    const int status = std::system(full.c_str());
    if (out) *out = readText(outFile);
    if (err) *err = readText(errFile);
    std::error_code ignored;
    fs::remove(outFile, ignored);
    fs::remove(errFile, ignored);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

StartedCommand::StartedCommand(const std::string& commandLine, const fs::path& folder) {
    // exec lets the command take the place of the shell, so pid_ is the command itself and a kill
    // does not hit a mere shell around it.
    const std::string full = "cd '" + folder.string() + "' && exec " + commandLine + " >/dev/null 2>&1 </dev/null";
    pid_ = ::fork();
    // If the shell cannot be started, the child leaves with _exit, which skips the exit handlers
    // and buffered output it inherited from the test program.
    if (pid_ == 0) {
        ::execl("/bin/sh", "sh", "-c", full.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

StartedCommand::~StartedCommand() {
    if (pid_ > 0) {
        // Killing comes first, or wait() would block until the command ended by itself; waiting
        // then keeps a zombie from staying behind.
        kill();
        wait();
    }
}

void StartedCommand::kill() {
    // The check matters because kill with pid -1 would signal every process the user may reach.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int StartedCommand::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    // A signal can interrupt waitpid before the child has ended, so the call is repeated in that
    // case.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may be given to another process. Clearing it makes later calls of
    // kill() and wait() do nothing.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SmallDisk::SmallDisk(std::size_t bytes) {
    // Mounting needs root. Without it the folder stays an ordinary one with no size limit, and
    // makeReadOnly() has no disk to act on.
    if (::geteuid() != 0) return;
    const std::string command = "mount -t tmpfs -o size=" + std::to_string(bytes) + ",mode=0755 tmpfs '" +
                                folder_.path().string() + "' >/dev/null 2>&1";
    mounted_ = std::system(command.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // The lazy unmount works even when a file on the disk is still open. It runs in the
    // destructor's body, thus before folder_ is destroyed and deletes the mount point.
    if (mounted_) std::system(("umount -l '" + folder_.path().string() + "' >/dev/null 2>&1").c_str());
}

bool SmallDisk::makeReadOnly() {
    return mounted_ && std::system(("mount -o remount,ro '" + folder_.path().string() + "' >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // The directory iterator gives the names in no fixed order, so they are sorted to let tests
    // compare with a plain list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace terravel::test
