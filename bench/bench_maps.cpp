// Results you can see: the output file of the large example (190 polygons,
// 99 months, about 25 MB) opened in the output tab, a graph of it over its
// months and over a selection of polygons, colour maps of the same example
// and of a 2,500-polygon grid, each from the table to the painted picture,
// and the picture files. The output must open within a second, a graph or a
// colour map of the large example must be drawn within 50 ms, a colour map
// of 2,500 polygons within 0.3 s.
//
//   build/bench/bench_maps
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks/network_check.h"
#include "cli/scratch_folder.h"
#include "grid_data_set.h"
#include "maps/colour_map.h"
#include "maps/graph.h"
#include "maps/map_data.h"
#include "maps/network_map.h"
#include "maps/picture_files.h"
#include "maps/polygon_selection.h"
#include "maps/raster_picture.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/work_files.h"
#include "output/output_reader.h"
#include "output/output_tab.h"
#include "output/output_tables.h"
#include "run_data_set.h"

namespace {

using namespace terravel;
namespace fs = std::filesystem;

// The large example, run once: its network as the map draws it and its output file.
struct LargeExample {
    // Declared first, so the folder exists before the constructor body fills in the paths below
    // it, and it is destroyed after the other members.
    cli::ScratchFolder folder{"terravel-bench-maps-"};
    fs::path input, output;
    maps::NetworkMapData network;
    // Node numbers of the internal polygons: the row keys of a per-month table and the polygons a
    // colour map is asked for.
    std::vector<int> internalNodes;

    // The run comes first because it makes the output file; the network is then read separately
    // from the same input. A step that fails throws, so no benchmark gets a half-made example.
    LargeExample() {
        if (!folder.ok()) throw std::runtime_error("no temporary folder could be made for the example");
        input = folder.path() / "grid_190.inp";
        // The path is composed here, not returned by the run: the output takes the input's name
        // with .out and lies in the folder given to the run.
        output = folder.path() / "grid_190.out";
        fs::copy_file(fs::path(TERRAVEL_SOURCE_DIR) / "examples" / "grid_190.inp", input);
        datasets::QuietRunInterface ui;
        if (datasets::runAllMonths(input, folder.path(), ui).outcome != RunOutcome::Completed)
            throw std::runtime_error("the large example did not run");
        // The work files of this second reading get a folder of their own, apart from the files
        // the run left beside the input.
        const fs::path work = folder.path() / "work";
        fs::create_directories(work);
        TDataMod data;
        data.files.InputFileOpened = input;
        WorkFiles workFiles(work, data, ui);
        // The order matters: each step works on what the one before it put into the work files and
        // data, and || stops at the first that fails. The network may be taken from data only
        // after the check has accepted it.
        if (!readInputFile(input, workFiles).ok || !prepareForEditing(workFiles) ||
            !workFiles.readNetwork(NetworkRead::AsStored) ||
            !checkNetworkAndConductivities(data, GroupCode::Overall, ui).accepted)
            throw std::runtime_error("the network of the large example could not be read");
        network = maps::networkMapData(data);
        // Takes the first NrOfIntPoly entries, which relies on the internal polygons standing
        // before the external ones in Node.
        internalNodes.assign(network.Node.begin(), network.Node.begin() + network.NrOfIntPoly);
    }

    // Reads one table from the output file. The type decides what monthOrPolygon means: with
    // PerMonth, 50 is month 50 and the rows are polygons; otherwise 77 is polygon 77 and the rows
    // are months. The file is read again on each call, so the benchmarks call this before their
    // timed loop.
    OutputGroup group(OutputCategory category, TableType type, int monthOrPolygon) const {
        const OutputCategoryInfo& info = categoryInfo(category);
        GroupReadRequest request;
        request.readKey = info.readKey;
        request.type = type;
        std::vector<int> rows;
        if (type == TableType::PerMonth) {
            request.month = monthOrPolygon;
            request.internalNodes = internalNodes;
            rows = internalNodes;
        } else {
            request.polygon = monthOrPolygon;
            // Must agree with the loop below: months 0 to 99 inclusive give 100 rows, month 0
            // being the state before the 99 computed months.
            request.lastMonth = 99;
            for (int month = 0; month <= 99; ++month) rows.push_back(month);
        }
        const GroupReadResult read = readOutputGroup(output, request);
        if (!read.ok()) throw std::runtime_error("the table could not be read");
        return makeOutputGroup(category, type, monthOrPolygon, rows, read);
    }
};

// The example is made on the first call, which each benchmark using it makes before its timed
// loop, so the run is not counted in a result.
const LargeExample& largeExample() {
    static const LargeExample example;
    return example;
}

// A grid of 50 x 50 internal polygons, 2 cm apart, with a ring of external ones.
maps::NetworkMapData grid2500() {
    std::vector<double> lines;
    for (int i = 0; i < 52; ++i) lines.push_back(2.0 * i);
    const datasets::GridNetwork grid = datasets::buildGridNetwork(
        lines, lines, [](int column, int row) { return column > 1 && column < 52 && row > 1 && row < 52; });
    maps::NetworkMapData network;
    // Node, X and Y stay parallel, one entry per polygon. gridValues takes the first NrOfIntPoly
    // nodes as the internal ones, so grid.polygons has to list those first.
    for (const datasets::NetworkPolygon& p : grid.polygons) {
        network.Node.push_back(p.node);
        network.X.push_back(p.X);
        network.Y.push_back(p.Y);
        if (p.internal) ++network.NrOfIntPoly;
    }
    for (const auto& around : grid.neighbours) {
        // A polygon of the square grid has four sides; the row of neighbours has six places, and
        // the two unused ones are 0.
        network.NrOfSides.push_back(4);
        network.neighbours.push_back({around[0], around[1], around[2], around[3], 0, 0});
    }
    network.Scale = 10000;
    network.inputFileName = "grid_2500.inp";
    return network;
}

// Makes a table in memory in the form a read from an output file would have, so the large grid
// needs no run. The row numbers are the network's own nodes, which lets the map match values to
// polygons.
OutputGroup gridValues(const maps::NetworkMapData& network) {
    OutputGroup group;
    group.category = OutputCategory::SoilSalinities;
    group.key = "CrA";
    group.type = TableType::PerMonth;
    group.month = 6;
    group.quantityCount = 7;
    group.rowNumbers.assign(network.Node.begin(), network.Node.begin() + network.NrOfIntPoly);
    group.entryCount = network.NrOfIntPoly;
    group.present.assign(group.rowNumbers.size(), 1);
    group.values.assign(7, std::vector<double>(group.rowNumbers.size(), -1.0));
    // The first quantity runs from 1 to 1 + 96 * 0.05 = 5.8 and starts again at p = 97. As 97 is
    // no multiple of the 50 polygons in a row, the pattern shifts from row to row. The other six
    // quantities keep -1.
    for (size_t p = 0; p < group.rowNumbers.size(); ++p) group.values[0][p] = 1 + static_cast<double>(p % 97) * 0.05;
    // Comes last, when the values it works from are complete.
    setColumnFlags(group);
    return group;
}

// The picture painted into pixels, as the window shows it.
void paint(const maps::MapPicture& picture) {
    const maps::RasterImage image = maps::rasterise(picture);
    // Keeps the compiler from dropping the painting, whose result is not used otherwise.
    benchmark::DoNotOptimize(image.bytes().data());
}

void BM_OpenOutput(benchmark::State& state) {
    const LargeExample& example = largeExample();
    datasets::QuietRunInterface ui;
    size_t lines = 0;
    for (auto _ : state) {
        // A new tab for each iteration, so no text from the previous opening is reused; making and
        // destroying the tab is part of the time.
        OutputTab tab(ui);
        if (!tab.openOutput(example.output)) {
            state.SkipWithError("the output file could not be opened");
            // SkipWithError only marks the benchmark as failed; the loop has to be left
            // explicitly.
            break;
        }
        lines = tab.shownText().size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_GraphOverMonths(benchmark::State& state) {
    // Polygon 77 over months 0 to 99. The table is read here, once, so the loop times drawing and
    // painting alone.
    const OutputGroup group = largeExample().group(OutputCategory::SoilSalinities, TableType::PerPolygon, 77);
    for (auto _ : state) paint(maps::drawGraph(group).picture);
}

void BM_GraphOfASelection(benchmark::State& state) {
    const LargeExample& example = largeExample();
    const OutputGroup group = example.group(OutputCategory::GroundwaterFlows, TableType::PerMonth, 50);
    const std::vector<int> selection(example.internalNodes.begin(), example.internalNodes.begin() + 20);
    // Picking the 20 polygons out of the table is timed with the drawing, since a new selection
    // needs both; reading the table is not.
    for (auto _ : state) paint(maps::drawGraph(maps::selectedEntries(group, selection)).picture);
}

// Times the whole chain on a table already in memory: values of the quantity, their range, class
// limits from that range, the class of each polygon, then the drawn and painted map.
void colourMap(benchmark::State& state, const maps::NetworkMapData& network, const OutputGroup& group,
               const std::vector<int>& internalNodes) {
    for (auto _ : state) {
        const std::vector<double> values = maps::mappedValues(group, 1, internalNodes);
        const maps::MappedRange range = maps::mappedRange(values, group.category);
        const maps::ClassLimits classes{maps::automaticLimits(range.min, range.max), false, {}};
        const maps::ColourMapData map = maps::colourMapData(group, 1, classes, internalNodes);
        maps::MapOptions options;
        // The options hold a pointer, so map has to live until drawNetworkMap has returned.
        options.colourMap = &map;
        paint(maps::drawNetworkMap(network, options).picture);
    }
}

void BM_ColourMap_grid_190(benchmark::State& state) {
    const LargeExample& example = largeExample();
    colourMap(state, example.network, example.group(OutputCategory::WaterTableDepth, TableType::PerMonth, 50),
              example.internalNodes);
}

void BM_ColourMap_grid_2500(benchmark::State& state) {
    const maps::NetworkMapData network = grid2500();
    const OutputGroup group = gridValues(network);
    colourMap(state, network, group, group.rowNumbers);
}

// The picture files of a colour map of 2,500 polygons.
void pictureFile(benchmark::State& state, maps::PictureFormat format) {
    const maps::NetworkMapData network = grid2500();
    const OutputGroup group = gridValues(network);
    // The limits are fixed, unlike in colourMap; 1 to 6 spans the values of gridValues, which lie
    // between 1 and 5.8.
    const maps::ColourMapData map =
        maps::colourMapData(group, 1, maps::ClassLimits{{1, 2, 3, 4, 5, 6}, false, {}}, group.rowNumbers);
    maps::MapOptions options;
    options.colourMap = &map;
    // Drawn once before the loop, so the formats are compared on the encoding of the same picture.
    const maps::MapPicture picture = maps::drawNetworkMap(network, options).picture;
    size_t bytes = 0;
    for (auto _ : state) {
        // Encoded in memory; no file is written, so disk speed plays no part.
        bytes = maps::encodePicture(picture, format).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}

void BM_Png_grid_2500(benchmark::State& state) { pictureFile(state, maps::PictureFormat::Png); }
void BM_Bmp_grid_2500(benchmark::State& state) { pictureFile(state, maps::PictureFormat::Bmp); }
void BM_Svg_grid_2500(benchmark::State& state) { pictureFile(state, maps::PictureFormat::Svg); }

}  // namespace

// The names given here appear in the report and are what --benchmark_filter matches.
BENCHMARK(BM_OpenOutput)->Name("OpenOutput/grid_190")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphOverMonths)->Name("Graph/grid_190/over_months")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphOfASelection)->Name("Graph/grid_190/selection")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourMap_grid_190)->Name("ColourMap/grid_190")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourMap_grid_2500)->Name("ColourMap/grid_2500")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png_grid_2500)->Name("PictureFile/grid_2500/png")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp_grid_2500)->Name("PictureFile/grid_2500/bmp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg_grid_2500)->Name("PictureFile/grid_2500/svg")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
