// A data set opened in a temporary data folder, as the tests of the input
// files and work files use it.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"
#include "test_support.h"

namespace terravel::test {

struct Session {
    TempFolder folder;
    TDataMod data;
    TextRunInterface ui;
    WorkFiles files{folder.path(), data, ui};

    // Reads an input file and prepares it for editing, as opening does.
    InputFileResult open(const std::filesystem::path& input) {
        InputFileResult result = readInputFile(input, files);
        if (result.ok && !prepareForEditing(files)) result.ok = false;
        return result;
    }
    // Writes the input file as saving all does.
    InputFileResult save(const std::filesystem::path& target) {
        if (!files.writeGeneralData()) return InputFileResult{false, false, {}, "general data refused"};
        return writeInputFile(target, files);
    }
    std::vector<std::string> lines(WorkFile file) { return readLines(files.pathOf(file)); }
};

inline std::vector<std::string> tokensOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Replaces line `number` (1-based) of a text.
inline std::string withLine(const std::string& text, int number, const std::string& replacement) {
    std::istringstream in(text);
    std::string result, line;
    for (int n = 1; std::getline(in, line); ++n) result += (n == number ? replacement : line) + "\n";
    return result;
}

}  // namespace terravel::test
