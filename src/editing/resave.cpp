/*
 * Passes a data set through work files from one input file to another, stopping at the first step
 * that fails and naming that step in the result.
 */
#include "editing/resave.h"

#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/work_files.h"

namespace terravel::editing {

ResaveResult resaveInputFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const std::filesystem::path& workFolder, RunInterface& ui) {
    TDataMod data;
    data.files.InputFileOpened = input;
    WorkFiles workFiles(workFolder, data, ui);
    const InputFileResult read = readInputFile(input, workFiles);
    if (!read.ok) return {ResaveResult::Outcome::NotRead, read.message};
    // General data refused by the check leave no general data file, so nothing can be saved.
    if (!prepareForEditing(workFiles) || !workFiles.writeGeneralData()) return {ResaveResult::Outcome::GeneralDataRefused, {}};
    const InputFileResult written = writeInputFile(output, workFiles);
    if (!written.ok) return {ResaveResult::Outcome::NotWritten, written.message};
    // Set once the output has been written and before its record is made, so the data module names
    // the new file from then on.
    data.files.CurrentInputFile = output;
    const InputFileResult record = writeInputRecord(output, workFiles);
    if (!record.ok) return {ResaveResult::Outcome::RecordNotWritten, record.message};
    // An empty result means success, because the outcome defaults to Saved.
    return {};
}

}  // namespace terravel::editing
