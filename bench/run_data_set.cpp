#include "run_data_set.h"

#include "checks/input_check.h"

namespace terravel::datasets {

RunResult runAllMonths(const std::filesystem::path& inputFile, const std::filesystem::path& workingFolder,
                       RunInterface& ui) {
    RunResult result;
    InputCheckSettings settings;
    settings.inputFile = inputFile;
    settings.headerFile = inputFile;
    settings.workingFolder = workingFolder;
    RunInput run;
    const InputCheckResult check = runFullInputCheck(settings, run);
    readBackErrorList(workingFolder);
    if (check.errorsFound()) {
        result.inputErrors = true;
        result.problem = check.failure.empty() ? "the input check found errors" : check.failure;
        return result;
    }
    Engine engine(run, ui, EngineFiles{inputFile, workingFolder});
    if (!engine.setUp()) {
        result.status = MonthStatus::OutputFailure;
        result.problem = engine.fileError();
        return result;
    }
    MonthLoopOptions options;
    options.nrOfMonths = run.settings.NrOfMonths;
    result.status = engine.runMonths(options);
    result.StepsPerMonth = engine.StepsPerMonth();
    result.polygonSteps = 0;
    if (result.status != MonthStatus::Done) {
        result.problem = !engine.errorList().empty() ? engine.errorList().back() : engine.fileError();
        if (result.status == MonthStatus::AccuracyFailure) result.problem = "accuracy failure";
    }
    return result;
}

}  // namespace terravel::datasets
