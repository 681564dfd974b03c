// The output tab of the desktop program, offscreen: the output file of the
// large example (190 polygons, 99 months, about 25 MB, 418,000 lines) read
// at the end of a run and shown in the tab, as the user waits for it after
// "Calculate" or "Open output". It must be on show within a second.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_output_window
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <stdexcept>

#include "app/output_tab.h"
#include "app/qt_run_interface.h"
#include "cli/scratch_folder.h"
#include "run_data_set.h"

namespace {

using namespace terravel;
namespace fs = std::filesystem;

// The large example, run once.
struct LargeExample {
    cli::ScratchFolder folder{"terravel-bench-window-"};
    fs::path output;

    LargeExample() {
        if (!folder.ok()) throw std::runtime_error("no temporary folder could be made for the example");
        const fs::path input = folder.path() / "grid_190.inp";
        fs::copy_file(fs::path(TERRAVEL_SOURCE_DIR) / "examples" / "grid_190.inp", input);
        datasets::QuietRunInterface ui;
        if (datasets::runAllMonths(input, folder.path(), ui).outcome != RunOutcome::Completed)
            throw std::runtime_error("the large example did not run");
        output = folder.path() / "grid_190.out";
    }
};

void BM_OutputTabShowsTheRun(benchmark::State& state) {
    static const LargeExample example;
    app::QtRunInterface ui;  // the file is read without a question or a message
    app::TOutputTab tab(ui, example.folder.path());
    tab.resize(880, 560);
    tab.show();
    for (auto _ : state) {
        tab.showOutput(editing::OutputShown{example.output, {}});
        QCoreApplication::processEvents();  // and painted
    }
    if (!tab.outputOpen()) state.SkipWithError("the output file was not opened");
    state.counters["lines"] = static_cast<double>(tab.state().shownText().size());
}

}  // namespace

BENCHMARK(BM_OutputTabShowsTheRun)->Name("OutputTab/grid_190/run_end")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
