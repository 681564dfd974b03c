// The run driver: the full input check, the set-up pass, the month loop and
// the closing messages of a run, for all months at once or month by month in
// the stepwise calculation. One RunSession per data set: it keeps the stepwise
// counter and the levels and salinities carried from one month to the next.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "checks/run_input.h"
#include "engine/engine_state.h"
#include "model/folder_lock.h"
#include "model/run_interface.h"

namespace terravel {

enum class RunMode {
    AsInputFile,  // all months or stepwise, as the input file's CalcIndex says
    AllMonths,    // one month loop over all months, whatever the file says
    Stepwise,     // the stepwise calculation, whatever the file says
};

struct RunRequest {
    std::filesystem::path inputFile;      // the current input file: names the output files
    std::filesystem::path stepInputFile;  // stepwise, from the second month on: the input of the month
                                          // (empty: the current input file)
    std::filesystem::path workingFolder;  // "error.lst", "accuracy.err" and "Storage.dat"
    RunMode mode = RunMode::AsInputFile;
};

enum class RunOutcome {
    Completed,       // every month was computed (or the stepwise calculation reached its end)
    MonthCompleted,  // stepwise: a month was computed and the user continues with the next
    Discontinued,    // stepwise: the user chose not to continue
    InputErrors,     // the full input check found errors; no month was computed
    RuntimeError,    // a runtime error stopped the run
    AccuracyFailure, // the accuracy could not be reached
    FileError,       // a file could not be read or written
};

class RunSession {
public:
    explicit RunSession(RunInterface& ui) : ui_(ui) {}

    // One run: all months, or one month of the stepwise calculation. A run
    // refuses (FileError) when a file it writes is its input file, or when
    // another run is at work in its data folder or working folder; a
    // stepwise calculation holds its folders from month to month.
    RunOutcome run(const RunRequest& request);

    // A new input file was opened: the next run starts afresh.
    void reset();

    int StepNr() const { return StepNr_; }
    bool stepwiseEnded() const { return stepwiseEnded_; }
    const RunInput& input() const { return input_; }
    const std::string& fileError() const { return fileError_; }
    long long polygonSteps() const { return polygonSteps_; }

private:
    RunOutcome runInHeldFolders(const RunRequest& request);

    RunInterface& ui_;
    FolderLock folders_;  // the data folder and the working folder, held by the run
    RunInput input_;
    CarriedState carried_;
    bool carriedValid_ = false;
    int StepNr_ = 0;
    bool stepwiseEnded_ = false;
    bool allMonthsUntilNewInput_ = false;  // after errors in a stepwise month
    std::string fileError_;
    long long polygonSteps_ = 0;
};

}  // namespace terravel
