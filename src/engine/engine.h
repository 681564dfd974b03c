// The simulation engine: one object per run, holding everything the run
// needs. It starts from the run input left by the full input check, speaks
// only through the run interface, and writes its files in the folders it is
// given (never in the process's current folder). Two engines can run side by
// side in two threads.
//
// It can be driven whole (setUp, beginMonths, runMonth until done, finish) or
// month by month, which is how the stepwise calculation uses it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "checks/run_input.h"
#include "engine/balance_record.h"
#include "engine/engine_state.h"
#include "engine/output_files.h"
#include "model/run_interface.h"

namespace terravel {

class BalanceFiles;
class RunBalance;

struct EngineFiles {
    std::filesystem::path inputFile;      // the current input file: names the output files and the error list
    std::filesystem::path workingFolder;  // "error.lst", "accuracy.err" and "Storage.dat" are written here
    // False: the run writes no output or balance files and removes none beside
    // the input file; its results are what it says and its balance series.
    bool outputFiles = true;

    // Every file a run writes: the output and balance files beside the input
    // file (with outputFiles), and the error list, the accuracy file and the
    // checkpoint in the working folder.
    std::vector<std::filesystem::path> written() const;
};

inline constexpr const char* CheckpointFileName = "Storage.dat";
inline constexpr const char* AccuracyFileName = "accuracy.err";

struct MonthLoopOptions {
    int nrOfMonths = 1;     // months computed by this month loop
    bool stepwise = false;  // the stepwise calculation: blocks labelled with StepNr, files appended
    int StepNr = 0;         // months done in the stepwise calculation, including this one
    bool writeOutput = true;  // false: the blocks are formed but not written (measuring the engine alone)
};

enum class MonthStatus {
    Done,             // the month was computed and written
    Stopped,          // a runtime error stopped the run (its lines are in the error list)
    AccuracyFailure,  // more steps per month were needed than allowed ("accuracy.err")
    OutputFailure,    // an output or work file could not be written
};

class Engine {
public:
    // `carried`, when given, supplies the levels and salinities of the previous
    // month of a stepwise calculation instead of the initial state of `input`.
    Engine(RunInput& input, RunInterface& ui, EngineFiles files, const CarriedState* carried = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Keep the water and salt balance of the run, each month added to
    // `series`, and write it beside the output files (NAME.bal,
    // NAME_balance.csv) when the run writes those. Called before setUp, or
    // before beginMonths in a later month of the stepwise calculation (whose
    // files are appended to). The balance only reads the run's values: the
    // output files are the same with or without it. A run of all months ends
    // its balance file with the run totals; in the stepwise calculation the
    // driver adds them when the series ends.
    void keepBalance(BalanceSeries* series) { balanceSeries_ = series; }

    // The set-up pass of a fresh run: creates the three output files (when the
    // run writes them) and writes the month-0 blocks. False when the output
    // files cannot be created.
    bool setUp();

    // Starts the month loop: the error list, the first checkpoint, the well
    // levels and the flags. In a later month of the stepwise calculation the
    // output files of the first month are opened for appending.
    bool beginMonths(const MonthLoopOptions& options);

    // Computes the next month of the loop and writes its output. The error list
    // is written by finish(), with everything the months added to it.
    MonthStatus runMonth();

    // True when every month of the loop has been computed or the run ended.
    bool monthsDone() const { return month_ >= options_.nrOfMonths || ended_; }

    // Ends the month loop: closes the error list and the output files, removes
    // the checkpoint and hands the levels and salinities back to the run input.
    // False when the output files could not be completed.
    bool finish();

    // The whole month loop in one call (beginMonths, all months, finish).
    MonthStatus runMonths(const MonthLoopOptions& options);

    const CarriedState& state() const { return state_; }
    const std::vector<double>& Sto() const { return Sto_; }
    const std::vector<double>& Pst() const { return Pst_; }
    int StepsPerMonth() const { return StepsPerMonth_; }
    int restartCount() const { return restartCount_; }  // seasons repeated with shorter steps
    long long polygonSteps() const { return polygonSteps_; }  // polygon-steps computed
    const RunFlags& flags() const { return flags_; }
    const std::vector<std::string>& errorList() const { return errorList_; }
    const std::vector<std::string>& accuracyLines() const { return accuracyLines_; }
    const std::string& fileError() const { return fileError_; }
    const SeasonTables& seasonTables() const { return seasons_; }
    // The last block written for each internal polygon (for tests and tables).
    const std::vector<OutputBlock>& lastBlocks() const { return lastBlocks_; }

private:
    // Preparation (set_up.cpp).
    void prepare(const CarriedState* carried);
    void setBoundaryLevels(int s);
    void setRates();

    // Season bookkeeping (season_bookkeeping.cpp).
    static double seasonValue(const SeasonValues& table, int s, int p);  // table[s][p], 0 outside the table
    double seasonLength(int s) const;  // Ts(s), months
    double stepsInSeason(int s) const { return StepsPerMonth_ * seasonLength(s); }
    StepInputs seasonInputs(int s, int p, bool perStep) const;
    void toStepRates(int s);
    void clearSeasonSums();
    void addStepToSums(int p, const StepInputs& in, const StepValues& v);
    void takeSeasonValues(int s, int p, StepValues& v);

    // The balances of one polygon in one step.
    void drainStep(int p, const StepInputs& in, StepValues& v) const;           // drainage.cpp
    void reuseCheck(int p, int s, int l, const StepValues& v);                   // drainage.cpp
    void wellRule(int p, int s);                                                 // drainage.cpp
    void rootZoneStep(int p, const StepInputs& in, bool setUpMode, StepValues& v);  // root_zone.cpp
    static void efficiencies(const StepInputs& in, StepValues& v);               // root_zone.cpp
    // Percolation and capillary rise of one land use netted against each other:
    // the smaller is taken from the larger and becomes 0 (root_zone.cpp).
    static void netPercolation(double& Lr, double& Rr);
    void lateralFlows(int p, StepValues& v);                                     // ground_water.cpp
    void groundWaterStep(int p, const StepInputs& in, StepValues& v);            // ground_water.cpp
    void updateLevels();                                                         // ground_water.cpp
    void saltStep(int p, const StepInputs& in, StepValues& v);                   // salt_balance.cpp
    template <bool KeepBalance>
    void saltStepOf(int p, const StepInputs& in, StepValues& v);

    // The month loop (month_loop.cpp).
    bool runSeason(int l, int s);  // false: the season must be repeated or the run ends
    void seasonEnd(int l, int s, int nrOfSteps);
    void fillBlock(int p, int s, const StepValues& v, OutputBlock& block) const;
    bool writeBlock(int p, OutputBlock& block, int month);
    void progress(int l);
    void addError(const std::string& line) { errorList_.push_back(line); }
    static std::string fileNotWritten(const std::filesystem::path& file);  // the failure text naming the file
    bool writeErrorList();
    void writeAccuracyFile();
    // How the output files of the run end: made final, left as they were
    // before the run (a file error), or dropped (an accuracy failure).
    enum class OutputEnd { Keep, Abandon, Discard };
    void endOutput(OutputEnd end);
    bool openBalanceFiles(bool append);
    bool writeBalanceMonth(int month);

    // The checkpoint "Storage.dat" (checkpoint.cpp).
    bool writeCheckpoint(bool first);
    void restoreCheckpoint();
    void removeCheckpoint();

    RunInput& input_;
    RunInterface& ui_;
    EngineFiles files_;
    int NI_ = 0, NT_ = 0, NS_ = 0;

    std::vector<PolygonData> poly_;          // [NI]
    CarriedState state_;
    SeasonTables seasons_;
    std::vector<StepInputs> stepInputs_;     // [NI] inputs of the current season per step
    std::vector<SeasonSums> sums_;           // [NI]
    std::vector<std::array<double, EngineMaxSides>> sideFlow_;  // [NI][k] m3 summed over the season
    std::vector<double> Sto_, StoQ_, Pst_;   // [NI] latest step
    std::vector<int> StoQSwings_;            // [NI] steps in a row whose StoQ swung wider (semi-confined)
    std::vector<double> HwStart_, HwLow_;    // [NI] levels for the well rule
    std::vector<OutputBlock> lastBlocks_;    // [NI]
    int StepsPerMonth_ = 30;
    double accuracyLimit_ = 0.1;  // the largest storage change of a step that meets the accuracy, m
    int restartCount_ = 0;
    long long polygonSteps_ = 0;
    RunFlags flags_;

    MonthLoopOptions options_;
    int month_ = 0;          // months of this loop computed so far
    bool ended_ = false;
    bool stillBusyShown_ = false, almostDoneShown_ = false;
    int lastProgress_ = 0;

    std::vector<std::string> errorList_;
    size_t errorLinesWritten_ = 0;  // the lines of errorList_ the file holds
    std::vector<std::string> accuracyLines_;
    std::string fileError_;
    std::unique_ptr<OutputFiles> output_;
    // The water and salt balance, while one is kept (keepBalance).
    BalanceSeries* balanceSeries_ = nullptr;
    std::unique_ptr<RunBalance> balance_;
    std::unique_ptr<BalanceFiles> balanceFiles_;
    MonthBalance spareMonth_;  // a month's balance done with, whose room the next month takes
    Checkpoint checkpoint_;
    // The text of every number of the checkpoint file as last written, so that
    // a value that has not changed since the previous season is not formatted again.
    struct CheckpointItem {
        double value = 0;
        bool valid = false;
        unsigned char length = 0;
        char text[31] = {};
    };
    std::vector<CheckpointItem> checkpointItems_;  // [NI x 13]
    std::string checkpointText_;  // the text of "Storage.dat" as last written
};

}  // namespace terravel
