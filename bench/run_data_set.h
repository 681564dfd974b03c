// A whole run of an input file without a window, as the benchmarks measure
// it: the full input check, the set-up pass, every month of the all-months
// mode and the output files.
#pragma once

#include <filesystem>
#include <string>

#include "checks/run_input.h"
#include "engine/engine.h"
#include "model/run_interface.h"

namespace terravel::datasets {

struct RunResult {
    bool inputErrors = false;
    MonthStatus status = MonthStatus::Done;
    int StepsPerMonth = 0;     // at the end of the run
    long long polygonSteps = 0;  // internal polygons x steps computed (repeated seasons counted)
    std::string problem;       // empty when the run completed
};

// Runs `inputFile` with `workingFolder` for "error.lst", "accuracy.err" and
// "Storage.dat"; the output files are written beside the input file.
RunResult runAllMonths(const std::filesystem::path& inputFile, const std::filesystem::path& workingFolder,
                       RunInterface& ui);

}  // namespace terravel::datasets
