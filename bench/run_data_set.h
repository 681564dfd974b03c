// A whole run of an input file without a window, as the benchmarks measure
// it: the run driver in the all-months mode (the full input check, the
// set-up pass, every month and the output files).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/run.h"
#include "model/run_interface.h"

namespace terravel::datasets {

struct RunResult {
    RunOutcome outcome = RunOutcome::Completed;
    long long polygonSteps = 0;  // internal polygons x time steps computed, repeated seasons included
    std::string problem;         // empty when the run completed
};

// A run interface that keeps nothing: the benchmarks measure the work, not the messages.
class QuietRunInterface : public RunInterface {
public:
    void addProgressLine(const std::string&) override {}
    void setProgress(int) override {}
    bool confirm(const std::string&) override { return true; }
    void showMessage(const std::string&) override {}
    void addWarningLine(const std::string&) override {}
    void showWarnings() override {}
    void showErrors(const std::vector<std::string>&) override {}
};

// Runs `inputFile` with `workingFolder` for "error.lst", "accuracy.err" and
// "Storage.dat"; the output files (and, with `balance`, the water and salt
// balance files) are written beside the input file.
RunResult runAllMonths(const std::filesystem::path& inputFile, const std::filesystem::path& workingFolder,
                       RunInterface& ui, bool balance = true);

}  // namespace terravel::datasets
