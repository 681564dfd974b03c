// terravel-cli check IN.inp: the full input check with the current folder as
// the working folder. "error.lst" is written there and kept; its message lines
// are printed. Exit 0 when no rule fired, 1 when rules fired, 4 when the file
// cannot be opened or read.
#include <filesystem>
#include <system_error>

#include "checks/input_check.h"
#include "cli/commands.h"

namespace terravel::cli {

int commandCheck(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: terravel-cli check IN.inp\n";
        return UsageOrFileError;
    }
    std::error_code ec;
    const std::filesystem::path workingFolder = std::filesystem::current_path(ec);
    if (ec) {
        err << "terravel-cli: the current folder cannot be used: " << ec.message() << "\n";
        return UsageOrFileError;
    }
    const std::filesystem::path input = args[0];
    std::filesystem::path fullPath = std::filesystem::absolute(input, ec);
    if (ec) fullPath = input;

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
