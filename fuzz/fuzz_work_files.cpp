// The group work files: the first byte of an input chooses a work file, the
// rest is its text. Beside it lie the other work files of the guided example;
// the general data, the geometry and the network are read as the editors read
// them, then the group of the chosen file is loaded.
#include <map>

#include "fuzz_support.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace {

using namespace terravel;

// The work files of the guided example, written once.
const std::map<WorkFile, std::string>& exampleWorkFiles() {
    static const std::map<WorkFile, std::string> files = [] {
        std::map<WorkFile, std::string> texts;
        TDataMod data;
        TextRunInterface ui;
        WorkFiles workFiles(fuzz::Folder::path(), data, ui);
        readInputFile(std::filesystem::path(TERRAVEL_SOURCE_DIR) / "examples/guided_example.inp", workFiles);
        for (int i = 0; i < WorkFileCount; ++i) {
            std::ifstream in(workFiles.pathOf(workFileByIndex(i)), std::ios::binary);
            texts[workFileByIndex(i)] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return texts;
    }();
    return files;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& example = exampleWorkFiles();
    const WorkFile chosen = workFileByIndex(data[0] % WorkFileCount);
    TDataMod dataModule;
    TextRunInterface ui;
    WorkFiles workFiles(fuzz::Folder::path(), dataModule, ui);
    fuzz::writeInput(std::string(workFileName(chosen)), data + 1, size - 1);

    if (workFiles.readGeneralData() && workFiles.readGeometry()) {
        dataModule.format.StoredNrOfSeasons = dataModule.general.NrOfSeasons;
        dataModule.editor.NrOfIntPolyEdited = dataModule.general.NrOfIntPoly;
        dataModule.editor.NrOfExtPolyEdited = dataModule.general.NrOfExtPoly;
        workFiles.readNetwork(NetworkRead::PhreaticMarked);
        const int variables = variablesOf(chosen);
        if (chosen == WorkFile::Name14)
            workFiles.loadExternalGroup();
        else if (isMonthlyFile(chosen))
            workFiles.loadMonthlyGroup(chosen, variables);
        else if (variables > 0)
            workFiles.loadPolygonalGroup(chosen, variables);
    }
    writeText(workFiles.pathOf(chosen), example.at(chosen));
    return 0;
}
