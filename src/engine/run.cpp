// The run driver: what a run says to the user and in which order, around
// the full input check, the set-up pass and the month loop.
#include "engine/run.h"

#include <string>

#include "checks/check_messages.h"
#include "checks/input_check.h"
#include "engine/engine.h"
#include "engine/output_files.h"
#include "model/atomic_file.h"
#include "model/file_access.h"

namespace terravel {

namespace {

std::string fileReadAndWritten(const std::filesystem::path& input, const std::filesystem::path& written) {
    return "The input file \"" + input.string() + "\" would be overwritten by the file \"" + written.string() +
           "\" that the run writes. Save the input file under another name.";
}

}  // namespace

void RunSession::reset() {
    StepNr_ = 0;
    stepwiseEnded_ = false;
    allMonthsUntilNewInput_ = false;
    carriedValid_ = false;
    folders_.release();
}

RunOutcome RunSession::run(const RunRequest& request) {
    fileError_.clear();
    stepwiseEnded_ = false;
    auto refuse = [this](std::string text) {
        fileError_ = std::move(text);
        ui_.showMessage(fileError_);
        folders_.release();
        return RunOutcome::FileError;
    };

    // No file the run writes may be one it reads.
    const EngineFiles files{request.inputFile, request.workingFolder};
    const std::vector<std::filesystem::path> written = files.written();
    for (const std::filesystem::path& input : {request.inputFile, request.stepInputFile})
        for (const std::filesystem::path& file : written)
            if (!input.empty() && sameExistingFile(input, file)) return refuse(fileReadAndWritten(input, file));

    // The folders of the run are its own until it ends (until a stepwise
    // calculation ends); a run killed half-way left only temporary files there.
    const std::filesystem::path dataFolder = request.inputFile.parent_path();
    const std::vector<std::filesystem::path> folders = {dataFolder, request.workingFolder};
    if (!folders_.holds(folders) && !folders_.acquire(folders)) return refuse(folderInUseMessage(folders_.busyFolder()));
    removeLeftoverTemporaries(dataFolder, {request.inputFile.stem().string()});
    std::vector<std::string> workingFiles;
    for (const std::filesystem::path& file : written)
        if (file.parent_path() == request.workingFolder) workingFiles.push_back(file.filename().string());
    removeLeftoverTemporaries(request.workingFolder, workingFiles);

    const RunOutcome outcome = runInHeldFolders(request);
    if (outcome != RunOutcome::MonthCompleted) folders_.release();
    return outcome;
}

RunOutcome RunSession::runInHeldFolders(const RunRequest& request) {
    ui_.addProgressLine(" Checking data ");
    ui_.pause(500);

    // The full input check reads the input of this month; from the second
    // month of the stepwise calculation on it keeps the levels and
    // salinities the previous month left in the run input.
    InputCheckSettings check;
    check.inputFile = request.inputFile;
    if (StepNr_ > 1 && !request.stepInputFile.empty()) check.inputFile = request.stepInputFile;
    check.headerFile = request.inputFile;
    check.workingFolder = request.workingFolder;
    check.StepNr = StepNr_;
    const InputCheckResult checked = runFullInputCheck(check, input_);
    if (checked.outcome == InputCheckOutcome::FileNotOpened || checked.outcome == InputCheckOutcome::ReadFailure ||
        checked.outcome == InputCheckOutcome::ListNotWritten) {
        // The input file could not be read to its end: an input/output error.
        fileError_ = checked.failure;
        if (checked.outcome == InputCheckOutcome::ReadFailure) ui_.showErrors(checked.lines);
        ui_.showMessage(checked.failure);
        return RunOutcome::FileError;
    }
    const ErrorListReadBack back = readBackErrorList(request.workingFolder);
    if (back.errorsFound || checked.outcome != InputCheckOutcome::Completed) {
        ui_.showErrors(back.errorsFound ? back.lines : checked.lines);
        return RunOutcome::InputErrors;
    }

    RunSettings& settings = input_.settings;
    if (request.mode == RunMode::AllMonths) settings.CalcIndex = 0;
    if (request.mode == RunMode::Stepwise) settings.CalcIndex = 1;
    if (allMonthsUntilNewInput_) settings.CalcIndex = 0;
    const bool stepwise = settings.CalcIndex == 1;
    const int NM = settings.NrOfMonths;
    if (!stepwise && static_cast<long long>(NM) * settings.NrOfIntPoly > 200) {
        ui_.showProgressBar();
        ui_.setProgress(10);
        ui_.pause(500);
    }

    ui_.setProgress(20);
    ui_.pause(500);
    const bool fresh = StepNr_ <= 0;
    Engine engine(input_, ui_, {request.inputFile, request.workingFolder},
                  !fresh && carriedValid_ ? &carried_ : nullptr);
    if (fresh && !engine.setUp()) {
        fileError_ = engine.fileError();
        ui_.showMessage(fileError_);
        return RunOutcome::FileError;
    }
    ui_.setProgress(30);
    ui_.pause(500);

    if (!stepwise) StepNr_ = NM;
    ui_.addProgressLine(" Calculating ...");
    ui_.addProgressLine(" Please wait ...");
    ui_.pause(500);
    if (StepNr_ == 0) StepNr_ = 1;
    const MonthStatus status = engine.runMonths({stepwise ? 1 : NM, stepwise, StepNr_});
    polygonSteps_ += engine.polygonSteps();
    if (!stepwise && StepNr_ == NM) StepNr_ = 0;
    carried_ = engine.state();
    carriedValid_ = true;

    const std::string OUT = OutputFileNames::besideInput(request.inputFile).out.string();
    bool errorsFound = false;
    RunOutcome outcome = RunOutcome::Completed;
    if (status == MonthStatus::AccuracyFailure) {
        std::error_code ignored;
        std::filesystem::remove(request.workingFolder / messages::ErrorListName, ignored);  // it holds no error
        ui_.showErrors(engine.accuracyLines());
        outcome = RunOutcome::AccuracyFailure;
    } else {
        ui_.addProgressLine(" Finalizing ....");
        ui_.setProgress(80);
        if (engine.errorList().size() > 2) {
            errorsFound = true;
            ui_.showErrors(engine.errorList());
            outcome = RunOutcome::RuntimeError;
        } else {
            std::error_code ignored;
            std::filesystem::remove(request.workingFolder / messages::ErrorListName, ignored);
        }
        if (status == MonthStatus::OutputFailure) {
            fileError_ = engine.fileError();
            ui_.showMessage(fileError_);
            outcome = RunOutcome::FileError;
        }
    }
    // After a failed month the stepwise calculation cannot go on: the run is
    // treated as one of all months until an input file is read again.
    const bool failed = outcome != RunOutcome::Completed;
    if (stepwise && failed) {
        allMonthsUntilNewInput_ = true;
        stepwiseEnded_ = true;
        StepNr_ = 0;
    }
    const bool stepwiseGoesOn = stepwise && !failed;

    if (stepwiseGoesOn && StepNr_ < NM) {
        const std::string stepFile = (StepNr_ > 1 && !request.stepInputFile.empty() ? request.stepInputFile
                                                                                    : request.inputFile)
                                         .string();
        ui_.showMessage(" Terravel calculations using the input file  " + stepFile + " are done for a time series of " +
                        std::to_string(NM) + " months with the option to introduce monthly input changes." +
                        " The end of the intermediate monthly calculations of month " + std::to_string(StepNr_) +
                        " is reached. The intermediate results can be seen in output file " + OUT);
        ++StepNr_;
        if (ui_.confirm("Do you wish to continue with the next month Nr " + std::to_string(StepNr_))) {
            ui_.showMessage(
                "Use the input tab sheets again to continue. It is not necessary to adjust the initial values of soil "
                "salinity and water level, this is done automatically. To keep record if input changes, the input file "
                "may be saved in the same folder under a different (sequential) name at each annual run.");
            ui_.returnToInput();
            outcome = RunOutcome::MonthCompleted;
        } else {
            ui_.showMessage("The calculations for the time series are discontinued. Yet the intermediate results can "
                            "be seen in  " +
                            OUT);
            StepNr_ = 0;
            stepwiseEnded_ = true;
            outcome = RunOutcome::Discontinued;
        }
    } else if (stepwiseGoesOn && StepNr_ >= NM) {
        ui_.showMessage("The end of the time series is reached. The results can be seen in  " + OUT);
        StepNr_ = 0;
        stepwiseEnded_ = true;
    }

    if (!stepwise || failed) {
        if (errorsFound || outcome == RunOutcome::AccuracyFailure || outcome == RunOutcome::FileError)
            ui_.showMessage("An runtime error message will be displayed.");
        else
            ui_.showMessage("The calculations are completed. The results can be seen in the output file: " + OUT);
    }
    if (engine.flags().warningsAdded) {
        ui_.showMessage("One or more runtime comments will be shown.");
        ui_.showWarnings();
    }
    return outcome;
}

}  // namespace terravel
