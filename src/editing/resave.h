// Saving a data set again under another name without a window: the input
// file is read as opening it does (into a work-file folder of its own) and
// written, with its input record, as saving all input does.
#pragma once

#include <filesystem>
#include <string>

#include "model/run_interface.h"

namespace terravel::editing {

struct ResaveResult {
    enum class Outcome {
        Saved,
        NotRead,              // the input file could not be read
        GeneralDataRefused,   // lines 1 to 7 fail their check: nothing was written
        NotWritten,           // the input file could not be written
        RecordNotWritten,     // the input file was written, its record not
    };
    Outcome outcome = Outcome::Saved;
    std::string message;  // what went wrong, ready to show
};

// `workFolder` holds the work files while the data set passes through them.
ResaveResult resaveInputFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const std::filesystem::path& workFolder, RunInterface& ui);

}  // namespace terravel::editing
