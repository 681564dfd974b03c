// terravel-cli save IN.inp OUT.inp: reads IN as opening an input file does,
// in a fresh temporary data folder, and writes OUT and its input record as
// saving all input does. The temporary folder goes again whatever happens.
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>

#include "cli/commands.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

// A new empty folder for the work files, removed with its contents at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        if (error) return;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = base / ("terravel-save-" + std::to_string(random()));
            if (fs::create_directory(candidate, error) && !error) path_ = candidate;
        }
    }
    ~ScratchFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

int save(const fs::path& in, const fs::path& out, std::ostream& stdOut, std::ostream& err) {
    std::error_code error;
    if (!fs::is_regular_file(in, error)) {
        err << "terravel-cli save: " << in.string() << ": the file does not exist or is not a file\n";
        return UsageOrFileError;
    }
    ScratchFolder folder;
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
