// The input file (".inp"): reading it fills the resident part of the data
// module and splits every data group into its work file; writing it gathers
// the general data and the network from the data module and copies every
// other group from its work file. Group values pass through as text.
#pragma once

#include <filesystem>
#include <string>

#include "model/data_mod.h"
#include "model/text_reader.h"
#include "model/work_files.h"

namespace terravel {

struct InputFileResult {
    bool ok = true;
    // When the text of a file stopped the operation: where and what.
    bool hasReadError = false;
    ReadError error;
    std::string message;  // the whole message, ready to show
};

// Reads `file` into the data module of `workFiles` and writes every work file
// in its folder. Reading stops at the first number that cannot be read (the
// data module keeps what was read so far, the work files written so far
// remain) and the result names the file, the line, the text found and what
// was expected. Nothing is thrown.
InputFileResult readInputFile(const std::filesystem::path& file, WorkFiles& workFiles);

// Writes the input file `target` from the work files and the data module.
// The file is written under a temporary name and renamed at the end, so a
// failure leaves any earlier file of that name whole.
InputFileResult writeInputFile(const std::filesystem::path& target, WorkFiles& workFiles);

// What opening a data set does after reading its input file, before anything
// is edited: NrAdded and NrRemoved 0, the general data read back from Name0,
// the stored block count remembered, the geometry read, one seasonal block of
// one month (NrOfSeasons 1, Ts(1) 1.0, CalcIndex 1, stepwise mode on), and the
// counts of the group being edited set to the polygon counts.
bool prepareForEditing(WorkFiles& workFiles);

}  // namespace terravel
