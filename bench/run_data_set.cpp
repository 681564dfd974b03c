/*
 * Hands one request to a run session and returns its outcome, the polygon steps it computed and,
 * unless the run completed, a text saying why.
 */
#include "run_data_set.h"

namespace terravel::datasets {

RunResult runAllMonths(const std::filesystem::path& inputFile, const std::filesystem::path& workingFolder,
                       RunInterface& ui, bool balance) {
    RunSession session(ui);
    RunRequest request;
    request.inputFile = inputFile;
    request.workingFolder = workingFolder;
    request.mode = RunMode::AllMonths;
    request.balance = balance;
    RunResult result;
    result.outcome = session.run(request);
    result.polygonSteps = session.polygonSteps();
    // A stop without a file error still gets a text, so `problem` is empty only on completion.
    if (result.outcome != RunOutcome::Completed)
        result.problem = session.fileError().empty() ? "the run did not complete" : session.fileError();
    return result;
}

}  // namespace terravel::datasets
