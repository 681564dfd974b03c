// terravel-cli run IN.inp [--stepwise] [--no-balance]: a whole run without a window.
//
// Without --stepwise all months are computed in one month loop, whatever the
// input file says; with --stepwise the stepwise calculation goes month after
// month, continuing every time and reading the same input file back each
// month. The output files are written beside the input file, with the water
// and salt balance (NAME.bal, NAME_balance.csv) unless --no-balance is given;
// the last line names the balance files. "error.lst", "accuracy.err" and
// "Storage.dat" go to the current folder, the working folder of the run.
// Progress, messages and warnings go to stderr.
//
// Exit codes: 0 the run completed, 1 input errors, 2 a runtime error stopped
// the run, 3 accuracy failure, 4 a usage or file error.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "engine/balance_files.h"
#include "engine/run.h"
#include "model/run_interface.h"

namespace terravel::cli {

namespace {

// The run interface of the command line: everything goes to stderr, with a
// progress bar when stderr is a terminal and plain progress lines otherwise.
class CommandLineRunInterface : public TextRunInterface {
public:
    CommandLineRunInterface(std::ostream& err, bool terminal) : TextRunInterface(&err, true), terminal_(terminal) {}

    void addProgressLine(const std::string& text) override {
        TextRunInterface::addProgressLine(text);
        endBar();
        *echo_ << text << '\n';
    }
    void setProgress(int percent) override {
        TextRunInterface::setProgress(percent);
        if (terminal_) {
            const int filled = percent / 5;
            *echo_ << "\r[" << std::string(filled, '#') << std::string(20 - filled, ' ') << "] " << percent << "%"
                   << std::flush;
            barShown_ = true;
        } else {
            *echo_ << " Progress: " << percent << "%\n";
        }
    }
    void showMessage(const std::string& text) override {
        endBar();
        TextRunInterface::showMessage(text);
    }
    bool confirm(const std::string& question) override {
        endBar();
        return TextRunInterface::confirm(question);
    }
    void showWarnings() override {
        endBar();
        TextRunInterface::showWarnings();
    }
    void showErrors(const std::vector<std::string>& lines) override {
        endBar();
        TextRunInterface::showErrors(lines);
    }
    void endBar() {
        if (barShown_) *echo_ << '\n';
        barShown_ = false;
    }

private:
    bool terminal_;
    bool barShown_ = false;
};

}  // namespace

int commandRun(const Arguments& args, std::ostream&, std::ostream& err) {
    const char* usageText = "usage: terravel-cli run IN.inp [--stepwise] [--no-balance]\n";
    std::string inputName;
    bool stepwise = false;
    bool balance = true;
    for (const std::string& arg : args) {
        if (arg == "--stepwise") {
            stepwise = true;
        } else if (arg == "--no-balance") {
            balance = false;
        } else if (!arg.empty() && arg[0] == '-') {
            err << "terravel-cli: unknown option \"" << arg << "\"\n" << usageText;
            return UsageOrFileError;
        } else if (inputName.empty()) {
            inputName = arg;
        } else {
            err << usageText;
            return UsageOrFileError;
        }
    }
    if (inputName.empty()) {
        err << usageText;
        return UsageOrFileError;
    }

    std::error_code ec;
    const std::filesystem::path workingFolder = std::filesystem::current_path(ec);
    if (ec) {
        err << "terravel-cli: the current folder cannot be used: " << ec.message() << "\n";
        return UsageOrFileError;
    }
    std::filesystem::path inputFile = std::filesystem::absolute(inputName, ec);
    if (ec) inputFile = inputName;
    inputFile = inputFile.lexically_normal();
    if (!std::filesystem::is_regular_file(inputFile, ec)) {
        err << "terravel-cli: the input file \"" << inputName << "\" cannot be opened\n";
        return UsageOrFileError;
    }

    CommandLineRunInterface ui(err, isatty(STDERR_FILENO) == 1);
    RunSession session(ui);
    RunRequest request;
    request.inputFile = inputFile;
    request.stepInputFile = inputFile;
    request.workingFolder = workingFolder;
    request.mode = stepwise ? RunMode::Stepwise : RunMode::AllMonths;
    request.balance = balance;

    RunOutcome outcome = session.run(request);
    while (outcome == RunOutcome::MonthCompleted) outcome = session.run(request);
    ui.endBar();
    if (session.balanceWritten()) {
        const BalanceFileNames names = BalanceFileNames::beside(inputFile);
        err << "The water and salt balance is in " << names.bal.string() << " and " << names.csv.string() << "\n";
    }

    switch (outcome) {
        case RunOutcome::Completed:
        case RunOutcome::Discontinued:
        case RunOutcome::MonthCompleted:
            return Success;
        case RunOutcome::InputErrors:
            return InputErrors;
        case RunOutcome::RuntimeError:
            return RuntimeError;
        case RunOutcome::AccuracyFailure:
            return AccuracyFailure;
        case RunOutcome::FileError:
            return UsageOrFileError;
    }
    return UsageOrFileError;
}

}  // namespace terravel::cli
