// The output-file readers: a monthly output file of any content beside the
// guided example's input file is opened as the output tab opens it, scanned
// for its months and read into a table of the category, type and month or
// polygon that its first bytes choose; the frequency file (the same bytes) is
// read whole.
#include <filesystem>
#include <iterator>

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
    if (!retrieval.openOutputFile(file, size > 0 && (data[0] & 0x80))) return 0;
    // The category, the table type and the month or polygon from the first bytes.
    constexpr OutputCategory categories[] = {
        OutputCategory::PolygonalCharacteristics, OutputCategory::SoilSalinities, OutputCategory::UndergroundSalinities,
        OutputCategory::OtherSalinities, OutputCategory::SaltStorage, OutputCategory::GroundwaterFlows,
        OutputCategory::DrainWellDischarge, OutputCategory::WaterTableDepth, OutputCategory::Percolation,
        OutputCategory::CapillaryRise, OutputCategory::Irrigation, OutputCategory::EfficiencySufficiency,
        OutputCategory::Evaporation, OutputCategory::AreaFractions, OutputCategory::FrequencyFile};
    const OutputCategory category = categories[size > 0 ? data[0] % std::size(categories) : 1];
    if (retrieval.selectCategory(category)) return 0;  // a whole table, built at once
    const bool perMonth = size < 2 || data[1] % 2 == 0;
    const int number = size > 2 ? data[2] % 12 : 1;
    if (!retrieval.selectType(perMonth ? TableType::PerMonth : TableType::PerPolygon)) return 0;
    if (perMonth ? retrieval.giveMonth(std::to_string(number)) : retrieval.givePolygon(std::to_string(number)))
        retrieval.tableAsCsv();
    return 0;
}
