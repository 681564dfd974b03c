// Output tables of a large monthly output file: about 190 internal polygons
// over months 0 to 100, written with the run's own block writer. Every
// per-month or per-polygon table must build in well under 0.3 s: the readers
// make one pass over the file and stop as soon as they have what they need.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/scratch_folder.h"
#include "engine/output_files.h"
#include "output/output_reader.h"
#include "output/output_tables.h"

namespace {

using namespace terravel;

constexpr int polygons = 190;
// Inclusive: with month 0 the file holds 101 months, so 190 * 101 = 19,190 blocks.
constexpr int lastMonth = 100;

struct LargeOutputFile {
    cli::ScratchFolder folder{"terravel-bench-output-"};
    std::filesystem::path file;
    std::vector<int> nodes;

    // Writes the file month by month and, within a month, node by node from 1 to 190. The header
    // goes into the same buffer as month 0 and so stands once, at the top.
    LargeOutputFile() {
        if (!folder.ok()) throw std::runtime_error("no temporary folder could be made for the output file");
        file = folder.path() / "large.out";
        for (int p = 0; p < polygons; ++p) nodes.push_back(p + 1);
        std::string text;
        appendOutputHeader(text);
        // Binary, so line ends reach the file as the block writer made them. The stream is local
        // and closes when the constructor ends, before a benchmark reads the file.
        std::ofstream out(file, std::ios::binary);
        for (int month = 0; month <= lastMonth; ++month) {
            for (int node : nodes) {
                OutputBlock b;
                b.node = node;
                b.X = node % 20, b.Y = node / 20.0, b.Area = 250000;
                b.Kd = node % 3 == 0 ? 0 : 1;
                // Every fifth node has no A part. U takes the remainder, so the three add up to 1:
                // node 1 gets 0.4, 0.3 and 0.3, node 5 gets 0, 0.3 and 0.7.
                b.A = node % 5 == 0 ? 0.0 : 0.4, b.B = 0.3, b.U = 1 - b.A - b.B;
                // Makes the figures vary with month and node: from 1.001 (month 0, node 1) to 2.19
                // (month 100, node 190).
                const double k = 1 + 0.01 * month + 0.001 * node;
                b.It = 0.2 * k, b.Is = 0.18 * k, b.IaA = 0.25 * k, b.IaB = 0.3 * k, b.Io = 0.01 * k;
                b.FfA = 0.7, b.FfB = 0.8, b.FfT = 0.75, b.JsA = 0.9, b.JsB = 0.95, b.EaU = 0.05 * k;
                b.LrA = 0.1 * k, b.LrB = 0.12 * k, b.LrU = 0.01 * k, b.LrT = 0.09 * k;
                b.RrA = 0.001 * k, b.RrB = 0.002 * k, b.RrU = 0.003 * k, b.RrT = 0.002 * k;
                b.Gti = 0.01 * k, b.Gto = 0.02 * k, b.Qv = 0.003 * k, b.Gqi = 0.0005 * k, b.Gqo = 0.0006 * k;
                b.Gd = 0.004 * k, b.Ga = 0.003 * k, b.Gb = 0.001 * k, b.Gw = 0.001 * k;
                // Dw and Hw add up to 10 in each block; at the largest k, 2.19, they are 2.628 and
                // 7.372.
                b.Dw = 1.2 * k, b.Hw = 10 - b.Dw, b.Sto = 0.001, b.Zs = 0;
                b.CrA = 2 * k, b.CrB = 3 * k, b.CrU = 4 * k;
                b.Cxf = 5, b.Cxa = 5.5, b.Cxb = 6, b.Cqf = 7 * k, b.Cti = 1.2, b.Cqi = 0.7, b.Ci = 0.9, b.Cd = 4.4;
                b.Cw = 1;
                appendOutputBlockText(text, b, month, file.string());
            }
            // Written once a month, so the buffer never holds more than one month of text.
            out << text;
            text.clear();
        }
    }
};

const LargeOutputFile& largeFile() {
    static const LargeOutputFile data;
    return data;
}

// Does all the work of one table: reads the group from the file, arranges it by rows and formats
// the lines. The benchmarks call it inside the timed loop, so the file is read anew in each
// iteration.
std::vector<std::string> buildTable(OutputCategory category, TableType type, int monthOrPolygon) {
    const LargeOutputFile& data = largeFile();
    const OutputCategoryInfo& info = categoryInfo(category);
    GroupReadRequest request;
    request.readKey = info.readKey;
    request.type = type;
    std::vector<int> rows;
    if (type == TableType::PerMonth) {
        request.month = monthOrPolygon;
        request.internalNodes = data.nodes;
        rows = data.nodes;
    } else {
        request.polygon = monthOrPolygon;
        request.lastMonth = lastMonth;
        // One row per month, 0 to 100, matching the range requested above.
        for (int m = 0; m <= lastMonth; ++m) rows.push_back(m);
    }
    const GroupReadResult read = readOutputGroup(data.file, request);
    return buildTableLines(makeOutputGroup(category, type, monthOrPolygon, rows, read));
}

// The last month lies at the end of the file: the longest per-month read.
void BM_PerMonthTableLastMonth(benchmark::State& state) {
    // Called before the loop so that making the file is not counted in the first iteration.
    largeFile();
    for (auto _ : state) benchmark::DoNotOptimize(buildTable(OutputCategory::SoilSalinities, TableType::PerMonth, lastMonth));
}
BENCHMARK(BM_PerMonthTableLastMonth)->Unit(benchmark::kMillisecond);

void BM_PerMonthTableMiddleMonth(benchmark::State& state) {
    largeFile();
    // Month 50 has about half the file before it. The category differs from that of the last-month
    // benchmark too, so the two times do not compare position alone.
    for (auto _ : state) benchmark::DoNotOptimize(buildTable(OutputCategory::GroundwaterFlows, TableType::PerMonth, 50));
}
BENCHMARK(BM_PerMonthTableMiddleMonth)->Unit(benchmark::kMillisecond);

// A per-polygon table always reads up to the last month.
void BM_PerPolygonTable(benchmark::State& state) {
    largeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildTable(OutputCategory::GroundwaterFlows, TableType::PerPolygon, polygons));
}
BENCHMARK(BM_PerPolygonTable)->Unit(benchmark::kMillisecond);

void BM_MonthScan(benchmark::State& state) {
    largeFile();
    // The scan alone, without building a table; largeFile() here just returns the file already
    // made.
    for (auto _ : state) benchmark::DoNotOptimize(scanMonths(largeFile().file));
}
BENCHMARK(BM_MonthScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
