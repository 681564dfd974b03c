// The three output files of a run: the monthly output file (".out"), the
// frequency file of soil salinity (".frq") and the ground-water flow file
// (".gwt"), all written beside the input file and named after it.
//
// The engine fills one OutputBlock per internal polygon and month from its
// state and hands it to OutputFiles::writeBlock, which writes the block of the
// monthly output file, the frequency lines and the flow lines of that polygon.
// The files stay open for the whole month loop; close() makes them final.
// By default the text is formatted and written on a thread of the OutputFiles
// object, a month at a time, while the engine computes the next month.
//
// Which values are written as a dash follows from the keys and the land-use
// fractions held in the block (Kd, Ksc, Kr, A, B, U, Ac, Bc, Uc, Zs, Gw): the
// engine always fills every value and the writer decides what applies.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/applicability.h"

namespace terravel {

class AtomicFile;

// All values of one block: one internal polygon in one reported month.
// Water amounts are m per month per m2 (of total area, or of the land use the
// symbol names), salinities dS/m, levels m above the reference level.
struct OutputBlock {
    // The polygon.
    int node = 0;      // node number printed on the block
    double X = 0;      // map coordinates, cm
    double Y = 0;
    double Area = 0;   // m2; also selects the coefficients of the frequency values

    // Keys.
    int Kd = 0;   // 1: subsurface drains
    int Ksc = 0;  // 1: semi-confined aquifer (Hq applies)
    int Kr = 0;   // rotation key 0..4 (selects which symbols the three root zone arrays carry)

    // Land use of the month (fractions). A land use counts as present from 0.001 up.
    double A = 0, B = 0, U = 0;
    double Ac = 0, Bc = 0, Uc = 0;  // permanently under A crops, B crops, not irrigated

    // Irrigation, efficiencies, sufficiencies.
    double It = 0, Is = 0, IaA = 0, IaB = 0;
    double FfA = 0, FfB = 0, FfT = 0, Io = 0;
    double JsA = 0, JsB = 0, EaU = 0;

    // Percolation and capillary rise.
    double LrA = 0, LrB = 0, LrU = 0, LrT = 0;
    double RrA = 0, RrB = 0, RrU = 0, RrT = 0;

    // Ground-water flows and discharge (Gaq and Gnt are formed by the writer).
    double Gti = 0, Gto = 0, Qv = 0;
    double Gqi = 0, Gqo = 0;
    double Gd = 0, Ga = 0, Gb = 0, Gw = 0;

    // Water table and surface storage.
    double Dw = 0, Hw = 0, Hq = 0;
    double Sto = 0, Zs = 0;

    // The three root zone salinity arrays of the polygon (first, second, third).
    // With Kr = 0 they are CrA, CrB, CrU; other keys give them other symbols.
    double CrA = 0, CrB = 0, CrU = 0;

    // Subsoil, incoming ground water and water salinities.
    double Cxf = 0, Cxa = 0, Cxb = 0, Cqf = 0;
    double Cti = 0, Cqi = 0;
    double Ci = 0, Cd = 0, Cw = 0;

    // Sides, for the ground-water flow file: the neighbour node of each side in
    // side order and the flow from that neighbour into the polygon over the
    // season (m3, as summed by the ground-water flow step).
    int nrOfSides = 0;  // 0..6
    std::array<int, 6> sideNode{};
    std::array<double, 6> sideFlow{};
};

// The adjustments made before a block is written; the root zone salinities
// belong to the engine state too (the engine copies CrA, CrB, CrU back after
// writing; It and Is are values of the season only):
// IaA / IaB become 0 when A / B is absent; It and Is become 0 when IaA + IaB is
// below 0.001; with Kr = 0 the root zone salinity of an absent land use becomes 0.
void applyOutputAdjustments(OutputBlock& block);

// The soil salinity not exceeded on 20, 40, 60 and 80 % of a polygon's area,
// for a root zone salinity C and the polygon area in m2.
std::array<double, 4> frequencyValues(double C, double area);

// The names of the three files beside an input file: its extension replaced
// by ".out", ".frq" and ".gwt".
struct OutputFileNames {
    std::filesystem::path out;
    std::filesystem::path frq;
    std::filesystem::path gwt;
    static OutputFileNames besideInput(const std::filesystem::path& inputFile);
};

// Where the text of the files is formatted and written.
enum class OutputWriting {
    OwnThread,     // on a thread of the OutputFiles object, a month behind the caller
    CallerThread,  // in writeBlock itself
};

// The three open output files of a run. One object per run; it owns the
// streams, the text buffers and its writing thread, nothing is shared between
// runs.
//
// A fresh run writes into temporary files that replace the previous output
// only at close(). Appending (later months of the stepwise calculation)
// writes at the end of the existing files; if it fails or the object goes
// without close(), the files are cut back to their previous length.
//
// With OutputWriting::OwnThread, writeBlock adjusts the block and keeps a copy;
// the blocks of a month (at most maxBlocksPerHandOver) go to the writing thread
// together, which formats and writes them in the order they were given, so the
// files are the same bytes as with CallerThread. At most maxMonthsInFlight
// months wait for it: writeBlock waits when the thread lags that far behind. A
// write failure on the thread is reported by the next writeBlock or by close().
// The thread ends in close(), discard() and the destructor.
class OutputFiles {
public:
    static constexpr int maxMonthsInFlight = 3;
    static constexpr std::size_t maxBlocksPerHandOver = 1024;

    explicit OutputFiles(OutputWriting writing = OutputWriting::OwnThread);
    ~OutputFiles();  // without close(): the new text is dropped, earlier files stay as they were
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Creates the three files for the input file and writes their headers.
    // nrOfIntPoly tells which polygon positions open and close a month.
    // False when a file cannot be created (errorText() names it).
    bool create(const std::filesystem::path& inputFile, int nrOfIntPoly);

    // Opens the three files of an earlier step for appending the next month.
    // A file that is missing is started again with its header.
    bool openForAppend(const std::filesystem::path& inputFile, int nrOfIntPoly);

    // Writes the block of the internal polygon at `position` (1..nrOfIntPoly)
    // for month number `month` to the three files: the frequency and flow
    // files get their month heading with position 1 and their month end with
    // position nrOfIntPoly. Applies applyOutputAdjustments to `block` before
    // it returns. False once any write has failed (a failure on the writing
    // thread shows here at the next call, or at close()).
    bool writeBlock(int position, OutputBlock& block, int month);

    // Writes everything and makes the files final. False on a write failure
    // (then the previous files are left as they were).
    bool close();

    // Closes and deletes the three files (a run that failed for accuracy);
    // blocks not yet written are dropped.
    void discard();

    bool isOpen() const { return open_; }
    bool failed() const { return !errorText_.empty(); }
    // The first failure, naming the file: "The output file "..." could not be written."
    const std::string& errorText() const { return errorText_; }
    const OutputFileNames& names() const { return names_; }

private:
    struct File;
    struct Entry {
        int position;
        int month;
        OutputBlock block;  // as adjusted
    };
    class Worker;
    friend class Worker;

    bool openAll(const std::filesystem::path& inputFile, int nrOfIntPoly, bool append);
    // The writing side: formats a block into the buffers and writes full buffers.
    void writeEntry(int position, const OutputBlock& block, int month);
    void writeEntries(const std::vector<Entry>& entries);
    void flushIfFull(File& file);
    void failWriting(const File& file);
    // The calling side.
    void fail(const File& file, const char* what);
    bool takeWritingError();
    void handOver();
    void stopWorker();

    const OutputWriting writing_;
    std::unique_ptr<File> files_[3];  // out, frq, gwt; used by the writing thread while it runs
    OutputFileNames names_;
    std::string outPathText_;  // full path printed on every block
    int nrOfIntPoly_ = 0;
    bool open_ = false;
    std::string errorText_;

    // The first failure of the writing side; set once, before writingFailed_.
    std::string writingError_;
    std::atomic<bool> writingFailed_{false};

    std::unique_ptr<Worker> worker_;
    std::vector<Entry> pending_;  // blocks of the month being given, not yet handed over
};

// Text of the files, for the writer, the tests and the benchmarks. Each
// function appends to `text`.
void appendOutputHeader(std::string& text);
void appendSpreadsheetHeader(std::string& text, const std::string& filePath);
void appendOutputBlockText(std::string& text, const OutputBlock& block, int month, const std::string& outPath);
void appendFrequencyHeading(std::string& text, int month);
void appendFrequencyLines(std::string& text, const OutputBlock& block, int position);
void appendFlowHeading(std::string& text, int month);
void appendFlowLines(std::string& text, const OutputBlock& block);
void appendMonthEnd(std::string& text);  // " #" and an empty line

}  // namespace terravel
