// The output-file readers: a monthly output file of any content beside the
// guided example's input file is opened as the output tab opens it, scanned
// for its months, and read into tables of every kind, per month and per
// polygon; the frequency and flow files are read whole.
#include <filesystem>

#include "fuzz_support.h"
#include "model/run_interface.h"
#include "output/output_layout.h"
#include "output/output_reader.h"
#include "output/output_retrieval.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terravel;
    static const bool inputCopied = [] {
        std::error_code ignored;
        std::filesystem::copy_file(std::filesystem::path(TERRAVEL_SOURCE_DIR) / "examples/guided_example.inp",
                                   fuzz::Folder::path() / "f.inp", std::filesystem::copy_options::overwrite_existing,
                                   ignored);
        return true;
    }();
    (void)inputCopied;
    const std::filesystem::path file = fuzz::writeInput("f.out", data, size);
    fuzz::writeInput("f.frq", data, size);

    TextRunInterface ui;
    OutputRetrieval retrieval(ui);
    if (!retrieval.openOutputFile(file, true)) return 0;
    // A category and a month and polygon from the first bytes, then every kind of table once.
    const int month = size > 0 ? data[0] % 4 : 0;
    const int polygon = size > 1 ? data[1] % 12 : 1;
    for (OutputCategory category :
         {OutputCategory::PolygonalCharacteristics, OutputCategory::SoilSalinities, OutputCategory::UndergroundSalinities,
          OutputCategory::OtherSalinities, OutputCategory::SaltStorage, OutputCategory::GroundwaterFlows,
          OutputCategory::DrainWellDischarge, OutputCategory::WaterTableDepth, OutputCategory::Percolation,
          OutputCategory::CapillaryRise, OutputCategory::Irrigation, OutputCategory::EfficiencySufficiency,
          OutputCategory::Evaporation, OutputCategory::AreaFractions, OutputCategory::FrequencyFile}) {
        if (retrieval.selectCategory(category)) continue;  // a whole table, built at once
        if (retrieval.selectType(TableType::PerMonth)) retrieval.giveMonth(std::to_string(month));
        if (retrieval.selectType(TableType::PerPolygon)) retrieval.givePolygon(std::to_string(polygon));
        retrieval.tableAsCsv();
    }
    return 0;
}
