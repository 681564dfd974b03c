// GIS layers of the large example: examples/grid_190.inp (190 internal
// polygons, 99 months) is run once, then its output is written as layers,
// as terravel-cli map --gis does after reading the input file:
//
//   GisLayer/month24_gpkg     month 24 as a GeoPackage in a UTM zone   (aim: within 0.2 s)
//   GisLayer/all_months_gpkg  months 0 to 99, one feature per polygon and month (aim: within 3 s)
//   GisLayer/all_months_fgb   the same as FlatGeobuf in local metres    (aim: within 3 s)
//
// Each iteration reads the output blocks from the output file and writes the
// whole file (into a folder beside it, then moved into place). Wall-clock time.
//
// Run from the build folder:
//   bench/bench_gis
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "checks/network_check.h"
#include "cli/scratch_folder.h"
#include "gis/gis_layers.h"
#include "gis/gis_network.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"
#include "output/output_blocks.h"
#include "run_data_set.h"

namespace {

namespace fs = std::filesystem;
using namespace terravel;

#ifndef TERRAVEL_SOURCE_DIR
#define TERRAVEL_SOURCE_DIR "."
#endif

// The example, its run and its network, made once for all benchmarks.
struct RunExample {
    cli::ScratchFolder folder{"terravel-bench-gis-"};
    fs::path input, output;
    gis::GisNetwork network;

    RunExample() {
        if (!folder.ok()) throw std::runtime_error("no temporary folder could be made for the example");
        input = folder.path() / "grid_190.inp";
        output = folder.path() / "grid_190.out";
        fs::copy_file(fs::path(TERRAVEL_SOURCE_DIR) / "examples" / "grid_190.inp", input);
        TextRunInterface ui;
        const datasets::RunResult run = datasets::runAllMonths(input, folder.path(), ui);
        if (!run.problem.empty()) throw std::runtime_error("the example did not run: " + run.problem);

        const fs::path work = folder.path() / "work";
        fs::create_directories(work);
        TDataMod data;
        data.files.InputFileOpened = input;
        WorkFiles workFiles(work, data, ui);
        if (!readInputFile(input, workFiles).ok || !prepareForEditing(workFiles) ||
            !workFiles.readNetwork(NetworkRead::AsStored) ||
            !checkNetworkAndConductivities(data, GroupCode::Overall, ui).accepted)
            throw std::runtime_error("the network of the example could not be read");
        auto found = gis::gisNetworkOf(workFiles);
        if (!found) throw std::runtime_error("the internal system properties of the example could not be read");
        network = std::move(*found);
    }
};

const RunExample& example() {
    static const RunExample made;
    return made;
}

void writeLayer(benchmark::State& state, std::optional<int> month, const std::string& fileName,
                const std::optional<gis::Georeference>& georeference) {
    const RunExample& e = example();
    const fs::path file = e.folder.path() / fileName;
    int features = 0;
    for (auto _ : state) {
        const BlockReadResult read = readOutputBlocks(e.output, {e.network.internalNodes, month, '.'});
        if (!read.ok() || read.months.empty()) {
            state.SkipWithError("the output of the example could not be read");
            return;
        }
        const gis::GisWriteResult written = gis::writeGisLayers(e.network, read.months, file, georeference);
        if (!written.ok()) {
            state.SkipWithError(written.error.c_str());
            return;
        }
        features = written.polygonFeatures;
    }
    state.counters["features"] = features;
}

const gis::Georeference utm{"EPSG:32636", 500000, 3300000, 0};

void Month24GeoPackage(benchmark::State& state) { writeLayer(state, 24, "month24.gpkg", utm); }
void AllMonthsGeoPackage(benchmark::State& state) { writeLayer(state, std::nullopt, "all.gpkg", utm); }
void AllMonthsFlatGeobuf(benchmark::State& state) { writeLayer(state, std::nullopt, "all.fgb", std::nullopt); }

BENCHMARK(Month24GeoPackage)->Name("GisLayer/month24_gpkg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AllMonthsGeoPackage)->Name("GisLayer/all_months_gpkg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AllMonthsFlatGeobuf)->Name("GisLayer/all_months_fgb")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
