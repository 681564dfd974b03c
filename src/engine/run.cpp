// The run driver: what a run says to the user and in which order, around
// the full input check, the set-up pass and the month loop.
#include "engine/run.h"

#include <unistd.h>

#include <string>

#include "checks/check_messages.h"
#include "checks/input_check.h"
#include "engine/balance_files.h"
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

// A name longer than its folder takes ("NAME_balance.csv" of a long input name).
std::string nameTooLong(const std::filesystem::path& file, long longest) {
    return "The file \"" + file.string() + "\" that the run writes has a name longer than its folder takes (" +
           std::to_string(longest) + " bytes). Save the input file under a shorter name" +
           (file.string().ends_with("_balance.csv") ? ", or run without the balance files." : ".");
}

long longestNameIn(const std::filesystem::path& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? longest : 255;
}

// The run interface of the months computed without stopping: everything
// passes on to the user's interface but the pacing pauses, which would only
// hold up the months nobody waits to read.
class WithoutPauses : public RunInterface {
public:
    explicit WithoutPauses(RunInterface& ui) : ui_(ui) {}
    void addProgressLine(const std::string& text) override { ui_.addProgressLine(text); }
    void setProgress(int percent) override { ui_.setProgress(percent); }
    void showProgressBar() override { ui_.showProgressBar(); }
    bool confirm(const std::string& question) override { return ui_.confirm(question); }
    void showMessage(const std::string& text) override { ui_.showMessage(text); }
    void addWarningLine(const std::string& text) override { ui_.addWarningLine(text); }
    void clearWarnings() override { ui_.clearWarnings(); }
    void showWarnings() override { ui_.showWarnings(); }
    void showErrors(const std::vector<std::string>& lines) override { ui_.showErrors(lines); }
    void returnToInput() override { ui_.returnToInput(); }
    NextMonth chooseNextMonth(const std::string& question) override { return ui_.chooseNextMonth(question); }
    void monthsDone(int done, int months) override { ui_.monthsDone(done, months); }

private:
    RunInterface& ui_;
};

}  // namespace

void RunSession::reset() {
    StepNr_ = 0;
    stepwiseEnded_ = false;
    allMonthsUntilNewInput_ = false;
    allRemaining_ = false;
    carriedValid_ = false;
    folders_.release();
}

RunOutcome RunSession::runToEnd(const RunRequest& request) {
    RunOutcome outcome = run(request);
    while (outcome == RunOutcome::MonthCompleted) outcome = run(request);
    return outcome;
}

RunOutcome RunSession::run(const RunRequest& request) {
    fileError_.clear();
    auto refuse = [this](std::string text) {
        fileError_ = std::move(text);
        ui_.showMessage(fileError_);
        folders_.release();
        return RunOutcome::FileError;
    };

    // No file the run writes may be one it reads.
    const bool outputFiles = StepNr_ > 0 ? filesKept_ : request.outputFiles;
    const EngineFiles files{request.inputFile, request.workingFolder, outputFiles};
    const std::vector<std::filesystem::path> written = files.written();
    for (const std::filesystem::path& input : {request.inputFile, request.stepInputFile})
        for (const std::filesystem::path& file : written)
            if (!input.empty() && sameExistingFile(input, file)) return refuse(fileReadAndWritten(input, file));
    // Every file must be able to exist before the first is written: a run
    // that fails at its end has computed in vain.
    const BalanceFileNames balanceNames = BalanceFileNames::beside(request.inputFile);
    const bool balance = StepNr_ > 0 ? balanceKept_ : request.balance;
    for (const std::filesystem::path& file : written) {
        if (!balance && (file == balanceNames.bal || file == balanceNames.csv)) continue;
        const long longest = longestNameIn(file.parent_path());
        if (static_cast<long>(file.filename().string().size()) > longest) return refuse(nameTooLong(file, longest));
    }

    // The folders of the run are its own until it ends (until a stepwise
    // calculation ends); a run killed half-way left only temporary files there.
    const std::filesystem::path dataFolder = request.inputFile.parent_path();
    // A run without output files writes nothing in the data folder.
    const bool takesDataFolder = !request.dataFolderHeld && outputFiles;
    std::vector<std::filesystem::path> folders = {dataFolder, request.workingFolder};
    if (!takesDataFolder) folders.erase(folders.begin());
    if (!folders_.holds(folders)) {
        if (!folders_.acquire(folders)) return refuse(folderInUseMessage(folders_.busyFolder()));
        // Once taken, until the run (the series) ends; the later months of a
        // series find nothing left over.
        if (takesDataFolder) removeLeftoverTemporaries(dataFolder, {request.inputFile.stem().string()});
        std::vector<std::string> workingFiles;
        for (const std::filesystem::path& file : written)
            if (file.parent_path() == request.workingFolder) workingFiles.push_back(file.filename().string());
        removeLeftoverTemporaries(request.workingFolder, workingFiles);
    }

    Next next = Next::Stop;
    RunOutcome outcome = runOnce(request, next);
    while (next == Next::ComputeNextMonth) outcome = runOnce(request, next);
    allRemaining_ = false;
    warningsInSeries_ = false;
    if (outcome != RunOutcome::MonthCompleted) folders_.release();
    return outcome;
}

RunOutcome RunSession::runOnce(const RunRequest& request, Next& next) {
    next = Next::Stop;
    WithoutPauses quiet(ui_);
    RunInterface& ui = allRemaining_ ? static_cast<RunInterface&>(quiet) : ui_;
    fileError_.clear();
    stepwiseEnded_ = false;
    balanceWritten_ = false;
    ui.addProgressLine(" Checking data ");
    ui.pause(500);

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
        if (checked.outcome == InputCheckOutcome::ReadFailure) ui.showErrors(checked.lines);
        ui.showMessage(checked.failure);
        return RunOutcome::FileError;
    }
    const ErrorListReadBack back = readBackErrorList(request.workingFolder);
    if (back.errorsFound || checked.outcome != InputCheckOutcome::Completed) {
        ui.showErrors(back.errorsFound ? back.lines : checked.lines);
        return RunOutcome::InputErrors;
    }

    RunSettings& settings = input_.settings;
    if (request.mode == RunMode::AllMonths) settings.CalcIndex = 0;
    if (request.mode == RunMode::Stepwise) settings.CalcIndex = 1;
    if (allMonthsUntilNewInput_) settings.CalcIndex = 0;
    const bool stepwise = settings.CalcIndex == 1;
    const int NM = settings.NrOfMonths;
    if (!stepwise && static_cast<long long>(NM) * settings.NrOfIntPoly > 200) {
        ui.showProgressBar();
        ui.setProgress(10);
        ui.pause(500);
    }

    ui.setProgress(20);
    ui.pause(500);
    const bool fresh = StepNr_ <= 0;
    // A stepwise calculation keeps a balance and writes files when its first month did.
    if (fresh) filesKept_ = request.outputFiles;
    Engine engine(input_, ui, {request.inputFile, request.workingFolder, filesKept_},
                  !fresh && carriedValid_ ? &carried_ : nullptr);
    if (fresh) {
        balanceKept_ = request.balance;
        balanceSeries_.start({});
    }
    if (balanceKept_) engine.keepBalance(&balanceSeries_);
    if (fresh && !engine.setUp()) {
        fileError_ = engine.fileError();
        ui.showMessage(fileError_);
        return RunOutcome::FileError;
    }
    ui.setProgress(30);
    ui.pause(500);

    if (!stepwise) StepNr_ = NM;
    ui.addProgressLine(" Calculating ...");
    ui.addProgressLine(" Please wait ...");
    ui.pause(500);
    if (StepNr_ == 0) StepNr_ = 1;
    const MonthStatus status = engine.runMonths({stepwise ? 1 : NM, stepwise, StepNr_});
    polygonSteps_ += engine.polygonSteps();
    // A run without a balance leaves none of an earlier run beside its own
    // output; a run that made no output leaves the earlier files together.
    if (fresh && !balanceKept_ && filesKept_ &&
        (status == MonthStatus::Done || status == MonthStatus::Stopped)) {
        const BalanceFileNames old = BalanceFileNames::beside(request.inputFile);
        std::error_code ignored;
        std::filesystem::remove(old.bal, ignored);
        std::filesystem::remove(old.csv, ignored);
    }
    balanceWritten_ = balanceKept_ && filesKept_ &&
                      (status == MonthStatus::Done || status == MonthStatus::Stopped) &&
                      balanceSeries_.started() &&
                      std::filesystem::exists(BalanceFileNames::beside(request.inputFile).bal);
    if (!stepwise && StepNr_ == NM) StepNr_ = 0;
    carried_ = engine.state();
    carriedValid_ = true;

    const std::string OUT = OutputFileNames::besideInput(request.inputFile).out.string();
    // Where the results can be seen; a run without output files names no file.
    const auto seenIn = [this, &OUT](const std::string& words) { return filesKept_ ? words + OUT : std::string(); };
    bool errorsFound = false;
    RunOutcome outcome = RunOutcome::Completed;
    if (status == MonthStatus::AccuracyFailure) {
        std::error_code ignored;
        std::filesystem::remove(request.workingFolder / messages::ErrorListName, ignored);  // it holds no error
        ui.showErrors(engine.accuracyLines());
        outcome = RunOutcome::AccuracyFailure;
    } else {
        ui.addProgressLine(" Finalizing ....");
        ui.setProgress(80);
        if (engine.errorList().size() > 2) {
            errorsFound = true;
            ui.showErrors(engine.errorList());
            outcome = RunOutcome::RuntimeError;
        } else {
            std::error_code ignored;
            std::filesystem::remove(request.workingFolder / messages::ErrorListName, ignored);
        }
        if (status == MonthStatus::OutputFailure) {
            fileError_ = engine.fileError();
            ui.showMessage(fileError_);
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

    if (stepwise && !failed) ui.monthsDone(StepNr_, NM);
    if (stepwiseGoesOn && StepNr_ < NM) {
        const std::string stepFile = (StepNr_ > 1 && !request.stepInputFile.empty() ? request.stepInputFile
                                                                                    : request.inputFile)
                                         .string();
        if (!allRemaining_)
            ui.showMessage(" Terravel calculations using the input file  " + stepFile + " are done for a time series of " +
                           std::to_string(NM) + " months with the option to introduce monthly input changes." +
                           " The end of the intermediate monthly calculations of month " + std::to_string(StepNr_) +
                           " is reached." + seenIn(" The intermediate results can be seen in output file "));
        ++StepNr_;
        const NextMonth choice = allRemaining_ ? NextMonth::AllRemaining
                                               : ui.chooseNextMonth("Do you wish to continue with the next month Nr " +
                                                                    std::to_string(StepNr_));
        switch (choice) {
            case NextMonth::Continue:
                ui.showMessage(
                    "Use the input tab sheets again to continue. It is not necessary to adjust the initial values of "
                    "soil salinity and water level, this is done automatically. To keep record if input changes, the "
                    "input file may be saved in the same folder under a different (sequential) name at each annual "
                    "run.");
                ui.returnToInput();
                outcome = RunOutcome::MonthCompleted;
                break;
            case NextMonth::AllRemaining:
                // The input of this month serves every remaining month, as it
                // would if it were saved again unchanged.
                allRemaining_ = true;
                next = Next::ComputeNextMonth;
                break;
            case NextMonth::Discontinue:
                ui.showMessage("The calculations for the time series are discontinued." +
                               seenIn(" Yet the intermediate results can be seen in  "));
                StepNr_ = 0;
                stepwiseEnded_ = true;
                outcome = RunOutcome::Discontinued;
                break;
        }
    } else if (stepwiseGoesOn && StepNr_ >= NM) {
        ui.showMessage("The end of the time series is reached." + seenIn(" The results can be seen in  "));
        StepNr_ = 0;
        stepwiseEnded_ = true;
    }

    // The balance of a stepwise calculation ends with the totals of its months.
    if (stepwise && stepwiseEnded_ && balanceWritten_ && balanceSeries_.monthCount() > 0) {
        std::string error;
        if (!appendBalanceTotalsToFile(request.inputFile, balanceSeries_, error)) {
            fileError_ = error;
            ui.showMessage(error);
        }
    }

    if (!stepwise || failed) {
        if (errorsFound || outcome == RunOutcome::AccuracyFailure || outcome == RunOutcome::FileError)
            ui.showMessage("An runtime error message will be displayed.");
        else
            ui.showMessage("The calculations are completed." + seenIn(" The results can be seen in the output file: "));
    }
    // Months computed without stopping keep their warnings for the end of the series.
    if (engine.flags().warningsAdded) warningsInSeries_ = true;
    if (warningsInSeries_ && next == Next::Stop) {
        ui.showMessage("One or more runtime comments will be shown.");
        ui.showWarnings();
    }
    return outcome;
}

const char* runStatusText(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Completed:
        case RunOutcome::MonthCompleted:
        case RunOutcome::Discontinued:
            return "completed";
        case RunOutcome::InputErrors:
            return "input errors";
        case RunOutcome::RuntimeError:
            return "stopped";
        case RunOutcome::AccuracyFailure:
            return "accuracy failure";
        case RunOutcome::FileError:
            return "file error";
    }
    return "file error";
}

int runExitCode(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Completed:
        case RunOutcome::MonthCompleted:
        case RunOutcome::Discontinued:
            return 0;
        case RunOutcome::InputErrors:
            return 1;
        case RunOutcome::RuntimeError:
            return 2;
        case RunOutcome::AccuracyFailure:
            return 3;
        case RunOutcome::FileError:
            return 4;
    }
    return 4;
}

}  // namespace terravel
