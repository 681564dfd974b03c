// Runs of several data sets at once: N runs at a time on threads of their
// own, each with its own RunSession and a private working folder, so that
// runs never meet. The output files of each run are written beside its
// input file, as one run writes them; the error list and the accuracy file
// of a run that failed are kept beside its input file as NAME_error.lst and
// NAME_accuracy.err. The results come back in the order of the input files,
// also when the runs end in another order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/run.h"
#include "model/folder_lock.h"

namespace terravel {

struct BatchRequest {
    std::vector<std::filesystem::path> inputFiles;  // absolute names of existing input files
    // A new folder private to the user: the working folders of the runs are
    // made in it, one per run, and removed when the run ends.
    std::filesystem::path scratchFolder;
    int jobs = 1;                         // runs at a time
    RunMode mode = RunMode::AllMonths;    // as in a single run; stepwise series go on to their last month
    bool balance = true;
};

// The files a run of a batch keeps beside its input file besides its output:
// "error.lst" and "accuracy.err" of its working folder.
struct BatchKeptFiles {
    std::filesystem::path errorList;  // NAME_error.lst
    std::filesystem::path accuracy;   // NAME_accuracy.err
    static BatchKeptFiles beside(const std::filesystem::path& inputFile);
};

struct BatchRunResult {
    std::size_t index = 0;  // in the request's input files
    RunOutcome outcome = RunOutcome::FileError;
    double seconds = 0;                // from the input check to the files kept
    std::vector<std::string> said;     // messages, questions and answers, warnings and error lines, in order
    bool balanceWritten = false;       // the balance files beside the input file belong to this run
};

class BatchRuns {
public:
    // Looks at the whole batch before any run and takes the data folders of
    // the runs: the same input file named twice, two runs that would write
    // the same file, a file one run writes that another reads, a data folder
    // in use by another run each refuse the batch (see refusals()).
    explicit BatchRuns(BatchRequest request);
    ~BatchRuns();
    BatchRuns(const BatchRuns&) = delete;
    BatchRuns& operator=(const BatchRuns&) = delete;

    // Why the batch cannot start, one line each; empty when it can.
    const std::vector<std::string>& refusals() const { return refusals_; }

    // Runs every data set and calls `report` once per run, in the order of
    // the input files, on the calling thread, as soon as the run and all runs
    // before it have ended. A data folder is let go when its last run ends.
    void run(const std::function<void(const BatchRunResult&)>& report);

private:
    struct HeldFolder;
    BatchRunResult runOne(std::size_t index);
    void finished(std::size_t index);

    BatchRequest request_;
    std::vector<std::string> refusals_;
    std::vector<std::unique_ptr<HeldFolder>> folders_;  // the data folders, each held until its runs have ended
    std::vector<std::size_t> folderOf_;                 // by run: its data folder in folders_
};

}  // namespace terravel
