// Speed of the group editors on a data set of 2,500 internal polygons (a grid
// of 50 x 50, written as the program writes an input file and opened as the
// desktop program opens it). Each operation should take at most 0.3 s.
//
//   GroupEditor/Open/Internal      "GO": the work file loaded and the grid filled
//   GroupEditor/Fill/Internal      the grid filled from the edit buffer alone
//   GroupEditor/ReadBack/Internal  the grid read back into the edit buffer
//   GroupEditor/Save/Internal      "Save group": read back, checked, written
//   GroupEditor/Paste/Internal     2,500 rows of 4 values pasted from a spreadsheet
//   GroupEditor/Open/Climate, GroupEditor/Save/Climate   the same for a monthly group
//   GroupEditor/Open/Conduct, GroupEditor/Save/Conduct   a row per side (10,000 rows)
//
// The polygon count of the general data is limited to 300 where the user
// enters it; a larger file, as here, is still opened and edited.
//
// Run from the build folder:
//   bench/bench_group_editor
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "cli/scratch_folder.h"
#include "editing/editor_session.h"
#include "editing/grid_buffer.h"
#include "grid_data_set.h"
#include "run_data_set.h"
#include "model/run_interface.h"

namespace {

namespace fs = std::filesystem;
using namespace terravel;

// Answers yes and keeps nothing (the benchmarks' quiet run interface); the
// open dialog chooses the grid's input file.
class QuietUser : public datasets::QuietRunInterface, public editing::FileDialogs {
public:
    explicit QuietUser(fs::path file) : file_(std::move(file)) {}
    std::optional<fs::path> chooseInputToOpen(const fs::path&) override { return file_; }
    std::optional<fs::path> chooseInputToSave(const fs::path&) override { return std::nullopt; }

private:
    fs::path file_;
};

// The 2,500-polygon data set, opened with its polygonal and monthly tabs shown.
struct OpenedGrid {
    std::unique_ptr<cli::ScratchFolder> folder;
    TDataMod data;
    std::unique_ptr<QuietUser> user;
    std::unique_ptr<editing::InputWorkflow> workflow;
    std::unique_ptr<editing::EditorSession> editor;

    OpenedGrid() {
        folder = std::make_unique<cli::ScratchFolder>("terravel-bench-editor-");
        if (!folder->ok()) throw std::runtime_error("no temporary folder");
        const fs::path input = folder->path() / "grid_2500.inp";
        const fs::path scratch = folder->path() / "work";
        fs::create_directories(scratch);
        datasets::GridOptions options;
        options.nrOfColumns = 50;
        options.nrOfRows = 50;
        options.NrOfMonths = 12;
        datasets::QuietRunInterface quiet;
        const std::string error = datasets::writeDataSet(datasets::regularGridDataSet(options), input, scratch, quiet);
        if (!error.empty()) throw std::runtime_error(error);
        user = std::make_unique<QuietUser>(input);
        workflow = std::make_unique<editing::InputWorkflow>(folder->path(), data, *user, *user);
        workflow->openInput();
        if (!workflow->dataSetLoaded() || data.general.NrOfIntPoly != 2500) throw std::runtime_error("not opened");
        workflow->tabShown(editing::MainTab::Polygonal);
        workflow->tabShown(editing::MainTab::Monthly);
        editor = std::make_unique<editing::EditorSession>(*workflow, *user);
    }
    void open(GroupCode group) {
        workflow->tabShown(isPolygonalGroup(group) ? editing::MainTab::Polygonal : editing::MainTab::Monthly);
        editor->openGroup(group);
        if (!editor->grid()) throw std::runtime_error("the group did not open");
    }
};

OpenedGrid& grid2500() {
    static OpenedGrid opened;
    return opened;
}

void BM_Open(benchmark::State& state, GroupCode group) {
    OpenedGrid& g = grid2500();
    for (auto _ : state) {
        g.open(group);
        benchmark::DoNotOptimize(g.editor->grid());
    }
    state.counters["rows"] = g.editor->grid()->rowCount();
}

void BM_Fill(benchmark::State& state) {
    OpenedGrid& g = grid2500();
    g.open(GroupCode::Internal);
    editing::GridFilling filling;
    for (auto _ : state) benchmark::DoNotOptimize(editing::fillGroupGrid(GroupCode::Internal, g.data, filling));
}

void BM_ReadBack(benchmark::State& state) {
    OpenedGrid& g = grid2500();
    g.open(GroupCode::Internal);
    editing::GridReading reading;
    for (auto _ : state) benchmark::DoNotOptimize(editing::readGroupGrid(*g.editor->grid(), g.data, reading));
}

void BM_Save(benchmark::State& state, GroupCode group) {
    OpenedGrid& g = grid2500();
    for (auto _ : state) {
        state.PauseTiming();
        g.open(group);
        g.editor->setCell(0, g.editor->grid()->fixedColumns(), g.editor->grid()->cell(0, g.editor->grid()->fixedColumns()));
        state.ResumeTiming();
        if (g.editor->saveGroup().save != editing::SaveResult::Saved) state.SkipWithError("the group was not saved");
    }
}

void BM_Paste(benchmark::State& state) {
    OpenedGrid& g = grid2500();
    std::string text;
    for (int r = 0; r < 2500; ++r) text += std::to_string(9 + r % 7) + ".25\t1.2\t4.5\t" + std::to_string(r % 2) + "\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        g.open(GroupCode::Internal);
        state.ResumeTiming();
        const editing::PasteResult pasted = g.editor->paste(0, 1, text);
        if (pasted.cellsWritten != 10000) state.SkipWithError("not every value was pasted");
    }
}

BENCHMARK_CAPTURE(BM_Open, Internal, GroupCode::Internal)->Name("GroupEditor/Open/Internal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill)->Name("GroupEditor/Fill/Internal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBack)->Name("GroupEditor/ReadBack/Internal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, Internal, GroupCode::Internal)->Name("GroupEditor/Save/Internal")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->Name("GroupEditor/Paste/Internal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, Climate, GroupCode::Climate)->Name("GroupEditor/Open/Climate")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, Climate, GroupCode::Climate)->Name("GroupEditor/Save/Climate")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, Conduct, GroupCode::Conduct)->Name("GroupEditor/Open/Conduct")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, Conduct, GroupCode::Conduct)->Name("GroupEditor/Save/Conduct")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
