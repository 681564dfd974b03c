#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

fs::path fixture(const std::string& name) { return fs::path(TERRAVEL_FIXTURE_DIR) / name; }
fs::path sourcePath(const std::string& relative) { return fs::path(TERRAVEL_SOURCE_DIR) / relative; }
fs::path cliPath() { return fs::path(TERRAVEL_CLI_PATH); }

int runCommand(const std::string& commandLine, const fs::path& folder, std::string* out, std::string* err) {
    static std::atomic<unsigned> counter{0};
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const fs::path outFile = fs::temp_directory_path() / ("terravel-out-" + tag);
    const fs::path errFile = fs::temp_directory_path() / ("terravel-err-" + tag);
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

}  // namespace terravel::test
