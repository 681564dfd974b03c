// terravel-cli save IN.inp OUT.inp: reads IN as opening an input file does,
// in a fresh temporary data folder, and writes OUT and its input record as
// saving all input does. The temporary folder goes again whatever happens.
#include <exception>
#include <filesystem>
#include <system_error>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

int save(const fs::path& in, const fs::path& out, std::ostream& stdOut, std::ostream& err) {
    std::error_code error;
    if (!fs::is_regular_file(in, error)) {
        err << "terravel-cli save: " << in.string() << ": the file does not exist or is not a file\n";
        return UsageOrFileError;
    }
    ScratchFolder folder("terravel-save-");
    if (!folder.ok()) {
        err << "terravel-cli save: no temporary folder could be created for the work files\n";
        return UsageOrFileError;
    }
    TDataMod data;
    data.files.InputFileOpened = in;
    TextRunInterface ui(&err);
    WorkFiles workFiles(folder.path(), data, ui);

    const InputFileResult read = readInputFile(in, workFiles);
    if (!read.ok) {
        err << "terravel-cli save: " << read.message << "\n";
        return UsageOrFileError;
    }
    // General data refused by the check leave no Name0, so nothing can be saved.
    if (!prepareForEditing(workFiles) || !workFiles.writeGeneralData()) {
        err << "terravel-cli save: " << in.string() << ": the general data (lines 1 to 7) are not valid; "
            << out.string() << " was not written\n";
        return InputErrors;
    }
    const InputFileResult written = writeInputFile(out, workFiles);
    if (!written.ok) {
        err << "terravel-cli save: " << written.message << "\n";
        return UsageOrFileError;
    }
    data.files.CurrentInputFile = out;
    const InputFileResult record = writeInputRecord(out, workFiles);
    if (!record.ok) {
        err << "terravel-cli save: " << record.message << "\n";
        return UsageOrFileError;
    }
    stdOut << "The data were saved as " << out.string() << " and " << inputRecordPath(out).string()
           << " (a record of the input data)\n";
    return Success;
}

}  // namespace

int commandSave(const Arguments& args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("save",
                            "Reads IN as opening an input file does and writes it again as OUT, as saving all input\n"
                            "does (four seasonal blocks become one), with its input record OUTInput.txt.",
                            "usage: terravel-cli save IN.inp OUT.inp\n");
    std::string inputName, outputName;
    commandLine.app().add_option("IN.inp", inputName, "The input file read");
    commandLine.app().add_option("OUT.inp", outputName, "The input file written");
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(inputName, "the input file IN.inp", err)) return *code;
    if (const auto code = commandLine.require(outputName, "the file to write OUT.inp", err)) return *code;
    if (const auto code = commandLine.refuseWritingOverRead({outputName, inputRecordPath(outputName)}, {inputName}, err))
        return *code;
    try {
        return save(inputName, outputName, out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli save: " << failure.what() << "\n";
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
