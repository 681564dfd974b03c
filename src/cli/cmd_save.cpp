// terravel-cli save IN.inp OUT.inp: reads IN as opening an input file does,
// in a fresh temporary data folder, and writes OUT and its input record as
// saving all input does. The temporary folder goes again whatever happens.
#include <exception>
#include <filesystem>
#include <system_error>

#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "editing/resave.h"
#include "model/input_record.h"
#include "model/run_interface.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

// Exit codes come from the outcome of the resave: refused general data give InputErrors, a file or
// folder problem UsageOrFileError, a finished save Success. Problems go to err, and stdOut gets
// only the closing report, so it stays empty when the save fails.
int save(const fs::path& in, const fs::path& out, std::ostream& stdOut, std::ostream& err) {
    std::error_code error;
    // With the error argument a failed check gives false instead of throwing, so a missing file, a
    // folder and an unreadable path all end here.
    if (!fs::is_regular_file(in, error)) {
        err << "terravel-cli save: " << in.string() << ": the file does not exist or is not a file\n";
        return UsageOrFileError;
    }
    // A local object, so it is destroyed on each return below and also when an exception leaves
    // for commandSave.
    ScratchFolder folder("terravel-save-");
    if (!folder.ok()) {
        err << "terravel-cli save: no temporary folder could be created for the work files\n";
        return UsageOrFileError;
    }
    TextRunInterface ui(&err);
    const editing::ResaveResult result = editing::resaveInputFile(in, out, folder.path(), ui);
    using Outcome = editing::ResaveResult::Outcome;
    switch (result.outcome) {
        // The only outcome that goes on to the report; the other cases return.
        case Outcome::Saved: break;
        case Outcome::GeneralDataRefused:
            err << "terravel-cli save: " << in.string() << ": the general data (lines 1 to 7) are not valid; "
                << out.string() << " was not written\n";
            return InputErrors;
        case Outcome::NotRead:
        case Outcome::NotWritten:
        case Outcome::RecordNotWritten:
            err << "terravel-cli save: " << result.message << "\n";
            return UsageOrFileError;
    }
    stdOut << "The data were saved as " << out.string() << " and " << inputRecordPath(out).string()
           << " (a record of the input data)\n";
    return Success;
}

}  // namespace

int commandSave(const Arguments& args, std::ostream& out, std::ostream& err) {
    // No options are parsed here: a lone "--help" counts as one argument and gets the usage line
    // with exit code 4.
    if (args.size() != 2) {
        err << "usage: terravel-cli save IN.inp OUT.inp\n";
        return UsageOrFileError;
    }
    try {
        return save(args[0], args[1], out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli save: " << failure.what() << "\n";
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
