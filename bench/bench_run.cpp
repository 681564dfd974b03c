// Speed and memory of whole runs without a window.
//
//   WholeRun/grid_190      the large example (190 internal polygons, 99 months)
//                          end to end: input check, set-up, every month, output
//                          (written on the output files' own thread, as in a run)
//                          and the water and salt balance files
//   WholeRunWithoutBalance/grid_190
//                          the same run without the balance (terravel-cli run
//                          --no-balance): what the balance costs is the Time of
//                          WholeRun over this one (on a machine whose speed
//                          drifts, the medians of repetitions taken in turns:
//                          --benchmark_repetitions=9
//                          --benchmark_enable_random_interleaving=true)
//   MonthLoop/grid_190     the month loop alone (steps and output), the input
//                          check and the set-up pass outside the timing
//   EngineSteps/grid_190   the month loop without writing the output files: the
//                          engine's steps (blocks formed, checkpoint written)
//   EngineStepsWithBalance/grid_190
//                          the same with the water and salt balance kept (no
//                          files): what the balance costs the engine's thread
//   OutputOnly/grid_190    formatting and writing the three output files of the
//                          same run alone: 190 blocks for each of months 0..99
//                          through the output file writers, in this thread
//   OutputText/grid_190    formatting alone, into memory (month by month)
//   WholeRun/grid_2500     a grid of 50 x 50 internal polygons, 12 months
//
// Time is wall-clock time; the CPU column of WholeRun and MonthLoop is the
// CPU time of the whole process (both threads), of the others that of the
// benchmark's thread. The whole run against the output alone is the Time of
// WholeRun/grid_190 over the Time of OutputOnly/grid_190.
//
// Counters: polygon_steps/s (internal polygons x time steps computed, as the
// engine counts them, per second of the CPU column; for the output benchmarks
// the 30 steps a month of the run whose files they write; the engine's speed
// on one core is that of EngineSteps) and peak_rss_MB (the
// peak resident memory of the whole process so far; run one benchmark per
// process with --benchmark_filter for the figure of that benchmark alone).
//
// Run from the build folder:
//   bench/bench_run --benchmark_filter=grid_190
//   bench/bench_run --benchmark_filter=WholeRun/grid_2500
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks/input_check.h"
#include "cli/scratch_folder.h"
#include "engine/engine.h"
#include "engine/output_files.h"
#include "grid_data_set.h"
#include "model/run_interface.h"
#include "run_data_set.h"

namespace {

namespace fs = std::filesystem;
using namespace terravel;

#ifndef TERRAVEL_SOURCE_DIR
#define TERRAVEL_SOURCE_DIR "."
#endif

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kB on Linux
}

// A new folder of its own under the temporary folder, removed at the end.
std::unique_ptr<cli::ScratchFolder> scratchFolder(const std::string& name) {
    auto folder = std::make_unique<cli::ScratchFolder>("terravel-bench-" + name + "-");
    if (!folder->ok()) throw std::runtime_error("no temporary folder could be made for " + name);
    return folder;
}

// The input file of a benchmark in its scratch folder: the large example is
// copied from examples/, the 2,500-polygon grid is generated.
struct BenchInput {
    std::unique_ptr<cli::ScratchFolder> folder;
    fs::path input;
    int NrOfIntPoly = 0;
    int NrOfMonths = 0;
};

BenchInput grid190() {
    BenchInput b;
    b.folder = scratchFolder("grid190");
    b.input = b.folder->path() / "grid_190.inp";
    fs::copy_file(fs::path(TERRAVEL_SOURCE_DIR) / "examples" / "grid_190.inp", b.input);
    b.NrOfIntPoly = 190;
    b.NrOfMonths = 99;
    return b;
}

BenchInput grid2500() {
    BenchInput b;
    b.folder = scratchFolder("grid2500");
    b.input = b.folder->path() / "grid_2500.inp";
    datasets::GridOptions options;
    options.nrOfColumns = 50;
    options.nrOfRows = 50;
    options.NrOfMonths = 12;
    const fs::path scratch = b.folder->path() / "work";
    fs::create_directories(scratch);
    datasets::QuietRunInterface ui;
    const std::string error = datasets::writeDataSet(datasets::regularGridDataSet(options), b.input, scratch, ui);
    if (!error.empty()) throw std::runtime_error(error);
    b.NrOfIntPoly = 2500;
    b.NrOfMonths = 12;
    return b;
}

// `polygonSteps`: per iteration; 0 for the nominal count (30 steps a month).
void setCounters(benchmark::State& state, const BenchInput& b, long long polygonSteps = 0) {
    const double steps = polygonSteps > 0 ? static_cast<double>(polygonSteps)
                                          : static_cast<double>(b.NrOfIntPoly) * 30.0 * b.NrOfMonths;
    state.counters["polygon_steps/s"] =
        benchmark::Counter(steps * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakRssMegabytes();
}

void wholeRun(benchmark::State& state, BenchInput b, bool balance = true) {
    datasets::QuietRunInterface ui;
    long long polygonSteps = 0;
    for (auto _ : state) {
        const datasets::RunResult result = datasets::runAllMonths(b.input, b.folder->path(), ui, balance);
        if (result.outcome != RunOutcome::Completed) {
            state.SkipWithError(result.problem.c_str());
            break;
        }
        polygonSteps = result.polygonSteps;
    }
    setCounters(state, b, polygonSteps);
}

void BM_WholeRun_grid_190(benchmark::State& state) { wholeRun(state, grid190()); }
void BM_WholeRunWithoutBalance_grid_190(benchmark::State& state) { wholeRun(state, grid190(), false); }
void BM_WholeRun_grid_2500(benchmark::State& state) { wholeRun(state, grid2500()); }

// The month loop of the large example, the check and the set-up outside the
// timing; with `writeOutput` false the blocks are formed but not written, which
// leaves the engine's steps (with the checkpoint of every season).
// With `balance` (and without `writeOutput`) the engine keeps the water and
// salt balance of every month but writes no files: what the balance costs
// the engine's own thread.
void monthLoop(benchmark::State& state, bool writeOutput, bool balance = false) {
    BenchInput b = grid190();
    datasets::QuietRunInterface ui;
    long long polygonSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        InputCheckSettings settings;
        settings.inputFile = b.input;
        settings.workingFolder = b.folder->path();
        RunInput run;
        const InputCheckResult check = runFullInputCheck(settings, run);
        readBackErrorList(b.folder->path());
        EngineFiles files{b.input, b.folder->path()};
        files.outputFiles = writeOutput;
        auto engine = std::make_unique<Engine>(run, ui, files);
        BalanceSeries series;
        if (balance) engine->keepBalance(&series);
        if (check.errorsFound() || !engine->setUp()) {
            state.SkipWithError("the input check or the set-up failed");
            break;
        }
        MonthLoopOptions options;
        options.nrOfMonths = run.settings.NrOfMonths;
        options.writeOutput = writeOutput || balance;
        state.ResumeTiming();
        const MonthStatus status = engine->runMonths(options);
        state.PauseTiming();
        polygonSteps = engine->polygonSteps();
        engine.reset();
        state.ResumeTiming();
        if (status != MonthStatus::Done) {
            state.SkipWithError("the month loop did not complete");
            break;
        }
    }
    setCounters(state, b, polygonSteps);
}

void BM_MonthLoop_grid_190(benchmark::State& state) { monthLoop(state, true); }
void BM_EngineSteps_grid_190(benchmark::State& state) { monthLoop(state, false); }
void BM_EngineStepsWithBalance_grid_190(benchmark::State& state) { monthLoop(state, false, true); }

// The blocks of the last month of one run of the large example, which the
// output benchmarks write for months 0..99.
std::vector<OutputBlock> blocksOfOneRun(const BenchInput& b) {
    datasets::QuietRunInterface ui;
    InputCheckSettings settings;
    settings.inputFile = b.input;
    settings.workingFolder = b.folder->path();
    RunInput run;
    runFullInputCheck(settings, run);
    readBackErrorList(b.folder->path());
    Engine engine(run, ui, EngineFiles{b.input, b.folder->path()});
    engine.setUp();
    MonthLoopOptions options;
    options.nrOfMonths = 1;
    engine.runMonths(options);
    return engine.lastBlocks();
}

void BM_OutputOnly_grid_190(benchmark::State& state) {
    BenchInput b = grid190();
    const std::vector<OutputBlock> blocks = blocksOfOneRun(b);
    const int NI = static_cast<int>(blocks.size());
    for (auto _ : state) {
        OutputFiles files(OutputWriting::CallerThread);
        if (!files.create(b.input, NI)) {
            state.SkipWithError(files.errorText().c_str());
            break;
        }
        for (int month = 0; month <= b.NrOfMonths; ++month) {
            for (int p = 0; p < NI; ++p) {
                OutputBlock block = blocks[static_cast<size_t>(p)];
                files.writeBlock(p + 1, block, month);
            }
        }
        if (!files.close()) {
            state.SkipWithError(files.errorText().c_str());
            break;
        }
    }
    setCounters(state, b);
}

void BM_OutputText_grid_190(benchmark::State& state) {
    BenchInput b = grid190();
    const std::vector<OutputBlock> blocks = blocksOfOneRun(b);
    const int NI = static_cast<int>(blocks.size());
    const std::string outPath = (b.folder->path() / "grid_190.out").string();
    std::string out, frq, gwt;
    size_t bytes = 0;
    for (auto _ : state) {
        out.clear(), frq.clear(), gwt.clear();
        appendOutputHeader(out);
        bytes = 0;
        for (int month = 0; month <= b.NrOfMonths; ++month) {
            // One month at a time, as the writers flush their buffers: the
            // text of a whole run is not kept in memory.
            bytes += out.size() + frq.size() + gwt.size();
            out.clear(), frq.clear(), gwt.clear();
            appendFrequencyHeading(frq, month);
            appendFlowHeading(gwt, month);
            for (int p = 0; p < NI; ++p) {
                OutputBlock block = blocks[static_cast<size_t>(p)];
                applyOutputAdjustments(block);
                appendOutputBlockText(out, block, month, outPath);
                appendFrequencyLines(frq, block, p + 1);
                appendFlowLines(gwt, block);
            }
            appendMonthEnd(frq);
            appendMonthEnd(gwt);
        }
        bytes += out.size() + frq.size() + gwt.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    setCounters(state, b);
}

}  // namespace

BENCHMARK(BM_WholeRun_grid_190)->Name("WholeRun/grid_190")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WholeRunWithoutBalance_grid_190)
    ->Name("WholeRunWithoutBalance/grid_190")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_MonthLoop_grid_190)->Name("MonthLoop/grid_190")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_EngineSteps_grid_190)->Name("EngineSteps/grid_190")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStepsWithBalance_grid_190)
    ->Name("EngineStepsWithBalance/grid_190")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputOnly_grid_190)->Name("OutputOnly/grid_190")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputText_grid_190)->Name("OutputText/grid_190")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRun_grid_2500)
    ->Name("WholeRun/grid_2500")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

BENCHMARK_MAIN();
