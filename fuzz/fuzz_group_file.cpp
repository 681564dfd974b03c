// The group-file reader: a ".prn" file of any content is opened as the output
// tab opens a group file; a table it holds is restored for graphs, anything
// else gives the reader's message.
#include "fuzz_support.h"
#include "model/run_interface.h"
#include "output/group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terravel;
    const std::filesystem::path file = terravel::fuzz::writeInput("g.prn", data, size);
    TextRunInterface ui;
    openGroupFile(file, ui, size > 0 && (data[0] & 1) ? ',' : '.');
    return 0;
}
