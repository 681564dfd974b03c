// The run driver: the full input check, the set-up pass, the month loop and
// the closing messages of a run, for all months at once or month by month in
// the stepwise calculation. One RunSession per data set: it keeps the stepwise
// counter and the levels and salinities carried from one month to the next.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "checks/run_input.h"
#include "engine/balance_record.h"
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
    // Write the water and salt balance (NAME.bal, NAME_balance.csv) beside the
    // output files. Without it a fresh run removes the balance files of an
    // earlier run, which would not belong to the new output.
    bool balance = true;
    // Write the output files (and the balance files). Without them the run
    // keeps only what it says and its balance series, and leaves the files
    // beside the input file as they were: for studies that take a summary
    // of each run. The working files are written all the same. The later
    // months of a stepwise calculation follow its first month.
    bool outputFiles = true;
    // The caller holds the data folder (the input file's folder) for this run
    // and has removed what killed runs of this data set left there: runs of
    // several data sets of one folder at once, whose output files differ.
    // The run then takes only its working folder.
    bool dataFolderHeld = false;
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

// The word for an outcome in the line of a batch and in the Python module:
// "completed", "input errors", "stopped", "accuracy failure", "file error".
const char* runStatusText(RunOutcome outcome);
// The exit code of terravel-cli for an outcome: 0 completed, 1 input errors,
// 2 stopped by a runtime error, 3 accuracy failure, 4 a file error.
int runExitCode(RunOutcome outcome);

class RunSession {
public:
    explicit RunSession(RunInterface& ui) : ui_(ui) {}

    // One run: all months, or one month of the stepwise calculation. When the
    // user chooses after a month to compute all remaining months, they are
    // computed here, one after another, with the input of that month. A run
    // refuses (FileError) when a file it writes is its input file, or when
    // another run is at work in its data folder (a run without output files
    // does not take it) or working folder; a stepwise calculation holds its
    // folders from month to month.
    RunOutcome run(const RunRequest& request);
    // run, and in the stepwise calculation every following month until the
    // series ends (the user's answers decide): the outcome of the last month.
    RunOutcome runToEnd(const RunRequest& request);

    // A new input file was opened, or the series was left: the next run
    // starts afresh.
    void reset();

    // The stepwise month counter: the month reached in the stepwise
    // calculation (the next one to compute), 0 when none is in progress. The
    // session alone keeps it.
    int StepNr() const { return StepNr_; }
    bool stepwiseEnded() const { return stepwiseEnded_; }
    // A stepwise series has computed a month and goes on with the next.
    bool seriesInProgress() const { return StepNr_ > 0 && !stepwiseEnded_; }
    const RunInput& input() const { return input_; }
    const std::string& fileError() const { return fileError_; }
    long long polygonSteps() const { return polygonSteps_; }
    // The balance of the run, or of the stepwise calculation so far.
    const BalanceSeries& balance() const { return balanceSeries_; }
    BalanceSeries& balance() { return balanceSeries_; }
    // True when the last run wrote (or added to) the balance files.
    bool balanceWritten() const { return balanceWritten_; }

private:
    enum class Next { Stop, ComputeNextMonth };
    RunOutcome runOnce(const RunRequest& request, Next& next);

    RunInterface& ui_;
    FolderLock folders_;  // the data folder and the working folder, held by the run
    RunInput input_;
    CarriedState carried_;
    bool carriedValid_ = false;
    int StepNr_ = 0;
    bool stepwiseEnded_ = false;
    bool allMonthsUntilNewInput_ = false;  // after errors in a stepwise month
    bool allRemaining_ = false;            // the remaining months of a series go on without stopping
    bool warningsInSeries_ = false;        // warnings of months computed without stopping
    std::string fileError_;
    long long polygonSteps_ = 0;
    BalanceSeries balanceSeries_;
    bool balanceKept_ = false;  // the months of this stepwise calculation keep a balance
    bool filesKept_ = true;     // ... and write output files
    bool balanceWritten_ = false;
};

}  // namespace terravel
