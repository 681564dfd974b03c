// The input record: a readable table of the whole input data set, written
// beside the input file whenever all input is saved. Every group is a headed
// table with one row per polygon (and per seasonal block for the monthly
// groups), starting with the node number, and "n.a." wherever a value does
// not apply. Nothing reads it back.
#pragma once

#include <filesystem>

#include "model/input_file.h"
#include "model/work_files.h"

namespace terravel {

// NAMEInput.txt beside NAME.inp.
std::filesystem::path inputRecordPath(const std::filesystem::path& inputFile);

// Writes the record of the data set held by the work files (under a temporary
// name, renamed at the end) beside `inputFile`. Nothing is thrown.
InputFileResult writeInputRecord(const std::filesystem::path& inputFile, WorkFiles& workFiles);

}  // namespace terravel
