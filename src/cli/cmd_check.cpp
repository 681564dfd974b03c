// terravel-cli check IN.inp: the full input check with the current folder as
// the working folder. "error.lst" is written there and kept; its message lines
// are printed. Exit 0 when no rule fired, 1 when rules fired, 4 when the file
// cannot be opened or read.
#include <filesystem>
#include <system_error>

#include "checks/check_messages.h"
#include "checks/input_check.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "model/folder_lock.h"

namespace terravel::cli {

int commandCheck(const Arguments& args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("check",
                     "The full input check of an input file. The error list error.lst is written in the current\n"
                     "folder and kept; its message lines are printed.",
                     "usage: terravel-cli check IN.inp\n");
    std::string inputName;
    commandLine.app().add_option("IN.inp", inputName, "The input file");
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(inputName, "the input file IN.inp", err)) return *code;

    std::error_code ec;
    const std::filesystem::path workingFolder = std::filesystem::current_path(ec);
    if (ec) {
        err << "terravel-cli: the current folder cannot be used: " << ec.message() << "\n";
        return UsageOrFileError;
    }
    const std::filesystem::path input = inputName;
    std::filesystem::path fullPath = std::filesystem::absolute(input, ec);
    if (ec) fullPath = input;
    const std::filesystem::path errorList = workingFolder / messages::ErrorListName;
    if (const auto code = commandLine.refuseWritingOverRead({errorList}, {input}, err)) return *code;
    // The error list is the one a run in this folder reads back: not while a run is at work here.
    FolderLock folder;
    if (!folder.acquire({workingFolder})) {
        err << "terravel-cli: " << folderInUseMessage(folder.busyFolder()) << "\n";
        return UsageOrFileError;
    }

    InputCheckSettings settings;
    settings.inputFile = input;
    settings.headerFile = fullPath.lexically_normal();
    settings.workingFolder = workingFolder;
    RunInput run;
    const InputCheckResult result = runFullInputCheck(settings, run);

    for (const std::string& line : result.messageLines()) out << line << "\n";
    switch (result.outcome) {
        case InputCheckOutcome::Completed:
        case InputCheckOutcome::LimitBroken:
            return result.errorsFound() ? InputErrors : Success;
        case InputCheckOutcome::FileNotOpened:
        case InputCheckOutcome::ReadFailure:
        case InputCheckOutcome::ListNotWritten:
            err << "terravel-cli:" << (result.failure.starts_with(" ") ? "" : " ") << result.failure << "\n";
            return UsageOrFileError;
    }
    return UsageOrFileError;
}

}  // namespace terravel::cli
