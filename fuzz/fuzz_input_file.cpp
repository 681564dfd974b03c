// The input-file reader: an input file of any content is read into the work
// files of a data set (as opening an input file does) and prepared for
// editing, or refused with a message; it never crashes or loops.
#include "fuzz_support.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terravel;
    const std::filesystem::path file = fuzz::writeInput("in.inp", data, size);
    TDataMod dataModule;
    TextRunInterface ui;
    WorkFiles workFiles(fuzz::Folder::path(), dataModule, ui);
    if (readInputFile(file, workFiles).ok) prepareForEditing(workFiles);
    workFiles.deleteAll();
    return 0;
}
