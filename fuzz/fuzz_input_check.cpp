// The full input check: an input file of any content is checked, its error
// list written and the run input filled, or the check ends with a file error.
#include "checks/input_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terravel;
    InputCheckSettings settings;
    settings.inputFile = fuzz::writeInput("in.inp", data, size);
    settings.workingFolder = fuzz::Folder::path();
    RunInput run;
    runFullInputCheck(settings, run);
    return 0;
}
