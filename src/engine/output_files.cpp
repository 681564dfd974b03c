/*
 * Turns the computed values of each polygon and month into text for three files, and takes those
 * files from opening to their final state. A block is first adjusted, then formatted into one
 * buffer per file, and a buffer is written out once it is large enough. This happens either in the
 * caller's thread or in a worker thread that receives batches of copied blocks through a bounded
 * queue. While the worker runs, the files and buffers belong to it, so the code that opens, closes
 * or drops files ends the thread first. Failures on the writing side reach the caller through an
 * atomic flag and a stored message.
 */
#include "engine/output_files.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/run_output_file.h"
#include "model/atomic_file.h"
#include "model/number_forms.h"

namespace terravel {

namespace {

// The header lines shared by the three files: the product lines and the four
// credit lines of this program.
constexpr const char* productLines[] = {
    " TERRAVEL: A predictive computation method for soil and groundwater,",
    " salinity and the watertable depth in agricultural lands using",
    " varying hydrologic conditions and watermanagement options.",
};
constexpr const char* creditLines[] = {
    " Terravel keeps monthly water and salt balances of irrigated land, polygon by polygon,",
    " for the root zone, the transition zone and the aquifer of every internal polygon.",
    " Ground water flows between neighbouring polygons; drains, wells and re-use are included.",
    " The results are estimates: check the input data and the warnings of the run.",
};

// Ten characters, the same width as a printed value, so the columns after it stay in place.
constexpr const char* dash = "     -    ";  // in place of a value that does not apply

// Builds one value line of a block: the first label is "  Sym = " (8
// characters), every further label "    Sym = " (10), each value 10 wide, so
// that a reader finds the values on a grid of 8- and 12-character fields.
class ValueLine {
public:
    explicit ValueLine(std::string& text) : text_(text) {}
    // The line break comes from the destructor, so each ValueLine needs its own scope: the next
    // line may only start after the previous object is gone. Text appended directly to the same
    // string before that, as done for Kr, still lands on this line.
    ~ValueLine() { text_ += '\n'; }
    ValueLine(const ValueLine&) = delete;
    ValueLine& operator=(const ValueLine&) = delete;

    ValueLine& label(const char* symbol) {
        text_.append(first_ ? "  " : "    ");
        first_ = false;
        std::size_t n = 0;
        for (; symbol[n] != '\0'; ++n) text_ += symbol[n];
        // Symbols are padded to three characters, which gives 2 + 3 + 3 = 8 for the first label
        // and 4 + 3 + 3 = 10 for the others. A symbol of four or more characters would push the
        // rest of the line to the right.
        if (n < 3) text_.append(3 - n, ' ');
        text_.append(" = ");
        return *this;
    }
    // The value in E-form, or a dash when it does not apply.
    void e(const char* symbol, double value, bool applies = true) {
        label(symbol);
        if (applies)
            appendE(text_, value);
        else
            text_.append(dash);
    }
    // The value in fixed-point form with 3 decimals, or a dash.
    void fixed(const char* symbol, double value, bool applies = true) {
        label(symbol);
        if (applies)
            appendFixed(text_, value, 10, 3);
        else
            text_.append(dash);
    }

private:
    std::string& text_;
    bool first_ = true;
};

void appendLine(std::string& text, const char* line) {
    text.append(line);
    text += '\n';
}

}  // namespace

void applyOutputAdjustments(OutputBlock& block) {
    // The two irrigation values are cleared before they are tested below, so an amount left on an
    // absent land use cannot keep It and Is alive. With A and B both absent and IaA = 0.5, IaA
    // becomes 0 first and It and Is follow.
    if (!landUsePresent(block.A)) block.IaA = 0;
    if (!landUsePresent(block.B)) block.IaB = 0;
    if (!applicability::irrigationApplied(block.IaA, block.IaB)) {
        block.It = 0;
        block.Is = 0;
    }
    // Only with key 0 do the three arrays belong to A, B and U. With key 1, for example, CrA holds
    // the value printed as C1*, and clearing it because A is absent would lose a valid salinity.
    if (block.Kr == 0) {
        if (!landUsePresent(block.A)) block.CrA = 0;
        if (!landUsePresent(block.B)) block.CrB = 0;
        if (!landUsePresent(block.U)) block.CrU = 0;
    }
}

std::array<double, 4> frequencyValues(double C, double area) {
    // A Gumbel distribution with location s*C and scale r*C; larger polygons
    // spread their salinity more widely.
    double r = 0.52, s = 0.69;
    if (area <= 100) {
        r = 0.25;
        s = 0.84;
    } else if (area <= 1000) {
        r = 0.32;
        s = 0.81;
    } else if (area <= 10000) {
        r = 0.41;
        s = 0.76;
    }
    constexpr double probabilities[4] = {0.2, 0.4, 0.6, 0.8};
    std::array<double, 4> values{};
    // This is the inverse of the Gumbel distribution function, location - scale * ln(-ln(p)). For
    // C = 4 and an area of 50 m2 (r = 0.25, s = 0.84), p = 0.2 gives 4 * (0.84 - 0.25 * 0.476) =
    // 2.88 and p = 0.8 gives 4 * (0.84 + 0.25 * 1.5) = 4.86. The results rise with p and scale
    // with C, so C = 0 gives four zeros.
    for (int i = 0; i < 4; ++i) values[i] = C * (s - r * std::log(-std::log(probabilities[i])));
    return values;
}

// Only the last extension is replaced: "area.v2.inp" leads to "area.v2.out". A name without an
// extension gets one added.
OutputFileNames OutputFileNames::besideInput(const std::filesystem::path& inputFile) {
    OutputFileNames names;
    names.out = inputFile;
    names.out.replace_extension(".out");
    names.frq = inputFile;
    names.frq.replace_extension(".frq");
    names.gwt = inputFile;
    names.gwt.replace_extension(".gwt");
    return names;
}

std::vector<std::filesystem::path> OutputFileNames::all() const { return {out, frq, gwt}; }

// ---------------------------------------------------------------- file text

void appendOutputHeader(std::string& text) {
    text += '\n';
    for (const char* line : productLines) appendLine(text, line);
    for (const char* line : creditLines) appendLine(text, line);
    text += '\n';
}

void appendSpreadsheetHeader(std::string& text, const std::string& filePath) {
    text += '\n';
    for (const char* line : productLines) appendLine(text, line);
    for (const char* line : creditLines) appendLine(text, line);
    appendLine(text, " This file is meant for spreadsheet use.");
    text += '\n';
    text.append(" \"Name of this file: ");
    text.append(filePath);
    text += '\n';
    text += '\n';
}

// Formats one polygon's block for the monthly output file. Each line prints the same labels in the
// same order whatever applies, with a dash for a value that does not, so a reader can find a value
// by its position. The block is taken as already adjusted; nothing is corrected here.
void appendOutputBlockText(std::string& text, const OutputBlock& b, int month, const std::string& outPath) {
    const bool pA = landUsePresent(b.A), pB = landUsePresent(b.B), pU = landUsePresent(b.U);
    const bool irrigated = pA || pB;
    const bool drains = applicability::drained(b.Kd, applicability::Use::Output);

    text.append("  MONTH: ");
    appendInt(text, month, 5);
    text.append("    Name of output file:   ");
    text.append(outPath);
    text += '\n';
    appendLine(text, " *************");
    text.append("  Polygon: ");
    appendInt(text, b.node, 3);
    text.append("    X (cm): ");
    appendFixed(text, b.X, 8, 3);
    text.append("      Y (cm): ");
    appendFixed(text, b.Y, 8, 3);
    text += '\n';
    text.append(36, ' ');
    text.append(" Area (m2): ");
    appendFixed(text, b.Area, 10, 3);
    text += '\n';
    {
        ValueLine line(text);
        line.e("It", b.It, irrigated);
        line.e("Is", b.Is, irrigated);
        line.e("IaA", b.IaA, pA);
        line.e("IaB", b.IaB, pB);
    }
    {
        ValueLine line(text);
        line.e("FfA", b.FfA, pA);
        line.e("FfB", b.FfB, pB);
        line.e("FfT", b.FfT, irrigated);
        line.e("Io", b.Io);
    }
    {
        ValueLine line(text);
        line.e("JsA", b.JsA, pA);
        line.e("JsB", b.JsB, pB);
        line.e("EaU", b.EaU, pU);
    }
    // Percolation and capillary rise: with only B and U land these two lines
    // are written in fixed-point form.
    const bool onlyBandU = !pA && pB && pU;
    // Writes the four columns of one quantity: A, B, U and the total. In the fixed-point case A is
    // known to be absent and B and U present, so the dash and the three values need no further
    // test. Otherwise each land use is tested on its own and the total is always printed.
    auto landUseLine = [&](const char* const (&symbols)[4], double A, double B, double U, double T) {
        ValueLine line(text);
        if (onlyBandU) {
            line.e(symbols[0], 0, false);
            line.fixed(symbols[1], B);
            line.fixed(symbols[2], U);
            line.fixed(symbols[3], T);
        } else {
            line.e(symbols[0], A, pA);
            line.e(symbols[1], B, pB);
            line.e(symbols[2], U, pU);
            line.e(symbols[3], T);
        }
    };
    landUseLine({"LrA", "LrB", "LrU", "LrT"}, b.LrA, b.LrB, b.LrU, b.LrT);
    landUseLine({"RrA", "RrB", "RrU", "RrT"}, b.RrA, b.RrB, b.RrU, b.RrT);
    {
        ValueLine line(text);
        line.e("Gti", b.Gti);
        line.e("Gto", b.Gto);
        line.e("Qv", b.Qv);
    }
    // Gaq is the net aquifer inflow after the wells, and Gnt adds the net flow Gti - Gto and
    // subtracts the drain discharge. With Gqi = 0.05, Gqo = 0.03 and Gw = 0.01, Gaq is 0.01; with
    // Gti = 0.02, Gto = 0.01 and Gd = 0.015, Gnt is 0.005.
    const double Gaq = b.Gqi - b.Gqo - b.Gw;
    const double Gnt = Gaq + b.Gti - b.Gto - b.Gd;
    {
        ValueLine line(text);
        line.e("Gqi", b.Gqi);
        line.e("Gqo", b.Gqo);
        line.e("Gaq", Gaq);
        line.e("Gnt", Gnt);
    }
    {
        ValueLine line(text);
        line.e("Gd", b.Gd, drains);
        line.e("Ga", b.Ga, drains);
        line.e("Gb", b.Gb, drains);
        line.e("Gw", b.Gw);
    }
    {
        ValueLine line(text);
        line.e("Dw", b.Dw);
        line.e("Hw", b.Hw);
        line.e("Hq", b.Hq, applicability::semiConfined(b.Ksc, applicability::Use::Output));
    }
    {
        ValueLine line(text);
        // Both values depend on Zs alone: without surface storage depth, Sto is a dash even if the
        // block holds a number for it.
        line.e("Sto", b.Sto, b.Zs > 0);
        line.e("Zs", b.Zs, b.Zs > 0);
    }
    {
        ValueLine line(text);
        line.e("A", b.A, pA);
        line.e("B", b.B, pB);
        line.e("U", b.U, pU);
    }
    {
        ValueLine line(text);
        line.fixed("Uc", b.Uc, b.Kr == 1);
        // Kr is an integer, so only its label comes from ValueLine and the number is appended
        // directly. This must happen inside the scope, before the destructor ends the line.
        line.label("Kr");
        appendInt(text, b.Kr, 3);
    }
    // Root zone salinities: the rotation key tells which symbol each of the
    // three arrays carries.
    {
        ValueLine line(text);
        // Each case writes the same four labels, so the line keeps its layout for every key. With
        // key 4 the single value is taken from the CrA array but printed as Cr4. Values that share
        // an array under another meaning appear in the starred line below.
        switch (b.Kr) {
            case 1:
                line.e("CrA", 0, false);
                line.e("CrB", 0, false);
                line.e("CrU", b.CrU);
                line.e("Cr4", 0, false);
                break;
            case 2:
                line.e("CrA", b.CrA);
                line.e("CrB", 0, false);
                line.e("CrU", 0, false);
                line.e("Cr4", 0, false);
                break;
            case 3:
                line.e("CrA", 0, false);
                line.e("CrB", b.CrB);
                line.e("CrU", 0, false);
                line.e("Cr4", 0, false);
                break;
            case 4:
                line.e("CrA", 0, false);
                line.e("CrB", 0, false);
                line.e("CrU", 0, false);
                line.e("Cr4", b.CrA);
                break;
            default:
                line.e("CrA", b.CrA, pA);
                line.e("CrB", b.CrB, pB);
                line.e("CrU", b.CrU, pU);
                line.e("Cr4", 0, false);
                break;
        }
    }
    {
        ValueLine line(text);
        // The array behind a starred symbol differs by key: CrA for keys 1 and 3, CrB for key 2.
        // With Kr = 2, CrA = 3, CrB = 5 and Ac = 0.4, the line above shows CrA = 3 and this one
        // C2* = 5. When the permanent land use fills the whole area (fraction 1), no rotated land
        // is left and a dash is printed.
        line.e("C1*", b.CrA, b.Kr == 1 && b.Uc < 1);
        line.e("C2*", b.CrB, b.Kr == 2 && b.Ac < 1);
        line.e("C3*", b.CrA, b.Kr == 3 && b.Bc < 1);
    }
    {
        ValueLine line(text);
        // The drains decide how this salinity is shown: one value, Cxf, without them, or the pair
        // Cxa and Cxb with them. One of the two forms is therefore dashes.
        line.e("Cxf", b.Cxf, !drains);
        line.e("Cxa", b.Cxa, drains);
        line.e("Cxb", b.Cxb, drains);
        line.e("Cqf", b.Cqf);
    }
    {
        ValueLine line(text);
        line.e("Cti", b.Cti);
        line.e("Cqi", b.Cqi);
    }
    {
        ValueLine line(text);
        line.e("Ci", b.Ci, b.U < 1);
        line.e("Cd", b.Cd, drains);
        line.e("Cw", b.Cw, b.Gw > 0.0005);
    }
    appendLine(text, " #");
}

void appendFrequencyHeading(std::string& text, int month) {
    text.append("  MONTH:  ");
    appendInt(text, month, 4);
    text += '\n';
    appendLine(text, " *************");
    appendLine(text, "- - -                \"Cumulative frequency of soil salinity\"");
    appendLine(text, "- Salinity-type/node -" "  20%   " "    40%   " "    60%   " "    80%    ");
    appendLine(text, "- -----------------------------" "-------------------------------");
}

// Writes one line per salinity that the rotation key makes meaningful: two for keys 1 to 3, one
// for key 4 and three otherwise. The choice of array per symbol must match
// appendOutputBlockText(). No land use is tested here; with key 0 an absent one was set to 0 by
// the adjustment and prints as zeros.
void appendFrequencyLines(std::string& text, const OutputBlock& b, int position) {
    auto line = [&](const char* symbol, double C) {
        text.append("  \"");
        text.append(symbol);
        text.append(" in NODE\"");
        appendInt(text, position, 4);
        text.append("  ");
        const std::array<double, 4> values = frequencyValues(C, b.Area);
        // The first value is 8 wide because two spaces were written just before it; together they
        // fill the same 10 characters as each later value.
        appendE(text, values[0], 8);
        for (int i = 1; i < 4; ++i) appendE(text, values[i], 10);
        text += '\n';
    };
    switch (b.Kr) {
        case 1:
            line("C1*", b.CrA);
            line("CrU", b.CrU);
            break;
        case 2:
            line("C2*", b.CrB);
            line("CrA", b.CrA);
            break;
        case 3:
            line("C3*", b.CrA);
            line("CrB", b.CrB);
            break;
        case 4:
            line("Cr4", b.CrA);
            break;
        default:
            line("CrA", b.CrA);
            line("CrB", b.CrB);
            line("CrU", b.CrU);
            break;
    }
}

void appendFlowHeading(std::string& text, int month) {
    text.append("  MONTH:  ");
    appendInt(text, month, 4);
    text += '\n';
    appendLine(text, " ************");
    appendLine(text, "- - -                \"Flow of the groundwater (m3/season)\"");
    appendLine(text, "- - -             \"------------" "---------------------------\"");
}

void appendFlowLines(std::string& text, const OutputBlock& b) {
    // The count is limited to the six elements of sideNode and sideFlow, so a wrong count cannot
    // read past them. A count of 0 or less leaves both lines with just their lead text.
    const int sides = b.nrOfSides < 0 ? 0 : (b.nrOfSides > 6 ? 6 : b.nrOfSides);
    text.append("  \"from node\"");
    appendInt(text, b.node, 4);
    text += '\n';
    text.append("- - \"to node:\"");
    // Nodes and flows are written by two loops over the same index and width, so the nth flow
    // belongs to the nth node.
    for (int i = 0; i < sides; ++i) appendInt(text, b.sideNode[i], 11);
    text += '\n';
    text.append("- - -             ");
    for (int i = 0; i < sides; ++i) appendE(text, b.sideFlow[i], 11);
    text += '\n';
}

void appendMonthEnd(std::string& text) {
    appendLine(text, " #");
    text += '\n';
}

// ---------------------------------------------------------------- the open files


namespace {

std::string fullPathText(const std::filesystem::path& path) {
    // The error code overload keeps a failure to find the current directory from throwing; the
    // path is then printed as it was given. The normal form is worked out from the text alone,
    // without looking at the disk.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) return path.string();
    return full.lexically_normal().string();
}

}  // namespace

// ---------------------------------------------------------------- the writing thread

// Formats and writes the months handed to it, in the order they were handed,
// through the writing side of its OutputFiles. Between its start and the end
// of its thread, only this thread touches the files and their buffers.
class OutputFiles::Worker {
public:
    // The thread starts in the constructor body, when every member it uses exists. std::thread
    // throws std::system_error if no thread can be started, and openAll() then falls back to
    // writing in the caller's thread.
    explicit Worker(OutputFiles& owner) : owner_(owner) { thread_ = std::thread([this] { run(); }); }
    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Takes the blocks of a month; waits while maxMonthsInFlight months are
    // handed over and not yet written. `entries` is left empty, with the
    // storage of a month already written when there is one.
    void handOver(std::vector<Entry>& entries) {
        std::unique_lock lock(mutex_);
        // The count includes the batch being written, not just the queued ones, since it drops
        // only after the writing. This limits the memory held in copies when the disk is slower
        // than the computation.
        room_.wait(lock, [this] { return inFlight_ < maxMonthsInFlight; });
        queue_.push_back(std::move(entries));
        ++inFlight_;
        // A vector that was moved from is valid but its content is unspecified, so it is cleared
        // before the caller fills it again.
        entries.clear();
        if (!spare_.empty()) {
            entries = std::move(spare_.back());
            spare_.pop_back();
        }
        // The lock is released before the signal, so the woken thread does not run straight into a
        // mutex that is still held.
        lock.unlock();
        ready_.notify_one();
    }

    // Writes every month handed over, then ends the thread.
    void finish() { end(false); }

    // Drops the months not yet written and ends the thread.
    void stop() { end(true); }

private:
    void end(bool drop) {
        // Makes a second call do nothing: after finish() the destructor still calls stop(), and
        // joining a thread twice would throw.
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so that the thread cannot miss it between testing its wait
            // condition and going to sleep.
            ending_ = true;
            if (drop) queue_.clear();
        }
        ready_.notify_one();
        thread_.join();
    }

    void run() {
        for (;;) {
            std::vector<Entry> entries;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty() || ending_; });
                // An end request alone does not leave the loop while batches are queued. That is
                // how finish() gets everything written, while stop() empties the queue first and
                // waits at most for the batch in progress.
                if (queue_.empty()) return;
                entries = std::move(queue_.front());
                queue_.pop_front();
            }
            // The batch is written without the lock, so the caller can queue another one
            // meanwhile. An exception leaving the thread function would end the whole program, so
            // it is turned into a write failure; the first file stands for all three in the
            // message.
            try {
                owner_.writeEntries(entries);
            } catch (const std::exception&) {  // no memory for the text: the run's output fails
                owner_.failWriting(*owner_.files_[0]);
            }
            // Clearing keeps the capacity, so the storage can go back to the caller through spare_
            // without a new allocation. No more than two such vectors are kept.
            entries.clear();
            {
                std::lock_guard lock(mutex_);
                --inFlight_;
                if (spare_.size() < 2) spare_.push_back(std::move(entries));
            }
            room_.notify_one();
        }
    }

    OutputFiles& owner_;
    // Guards queue_, spare_, inFlight_ and ending_. The files are not under it; they are kept
    // apart by who may use them at which time.
    std::mutex mutex_;
    std::condition_variable ready_;  // a month was handed over, or the end was asked for
    std::condition_variable room_;   // a month was written
    std::deque<std::vector<Entry>> queue_;
    std::vector<std::vector<Entry>> spare_;  // storage of written months, for reuse
    int inFlight_ = 0;                       // handed over, not yet written
    bool ending_ = false;
    std::thread thread_;  // last: starts when everything above is ready
};

// ---------------------------------------------------------------- the open files

OutputFiles::OutputFiles(OutputWriting writing) : writing_(writing) {}

// The thread must end before the new text is dropped, because it may still be filling the buffers
// or writing.
OutputFiles::~OutputFiles() {
    stopWorker();
    for (auto& file : files_)
        if (file) file->dropNewText();
}

// Ends the thread without writing what is queued and forgets the blocks not yet handed over. It
// does nothing harmful when there is no worker, so the callers need not test for one.
void OutputFiles::stopWorker() {
    if (worker_) {
        worker_->stop();
        worker_.reset();
    }
    pending_.clear();
}

bool OutputFiles::create(const std::filesystem::path& inputFile, int nrOfIntPoly) {
    return openAll(inputFile, nrOfIntPoly, false);
}

bool OutputFiles::openForAppend(const std::filesystem::path& inputFile, int nrOfIntPoly) {
    return openAll(inputFile, nrOfIntPoly, true);
}

// Common path of create() and openForAppend(). An earlier use of the object is undone first:
// thread, new text, error state. The plain members may be reset without a lock because no worker
// exists at this point.
bool OutputFiles::openAll(const std::filesystem::path& inputFile, int nrOfIntPoly, bool append) {
    stopWorker();
    for (auto& file : files_)
        if (file) file->dropNewText();
    errorText_.clear();
    writingError_.clear();
    writingFailed_.store(false);
    open_ = false;
    names_ = OutputFileNames::besideInput(inputFile);
    outPathText_ = fullPathText(names_.out);
    nrOfIntPoly_ = nrOfIntPoly;
    const std::filesystem::path* paths[3] = {&names_.out, &names_.frq, &names_.gwt};
    for (int i = 0; i < 3; ++i) {
        files_[i] = std::make_unique<File>();
        File& file = *files_[i];
        file.path = *paths[i];
        if (!file.open(append)) {
            fail(file, file.appending ? "opened for appending" : "created");
            break;
        }
        // Tests the state of this file, not the append argument: a file that is not being appended
        // to gets its header, even when the caller asked for appending.
        if (file.appending) continue;
        if (i == 0)
            appendOutputHeader(file.buffer);
        else
            appendSpreadsheetHeader(file.buffer, fullPathText(file.path));
    }
    // The files succeed or fail together: if one cannot be opened, the text of those already
    // opened is dropped as well and open_ stays false.
    if (failed()) {
        for (auto& file : files_)
            if (file) file->dropNewText();
        return false;
    }
    // Started last, after the headers are in the buffers, since from here on the files are the
    // worker's until it is joined.
    if (writing_ == OutputWriting::OwnThread) {
        // Without a thread (none can be started) the caller's thread writes.
        try {
            worker_ = std::make_unique<Worker>(*this);
        } catch (const std::system_error&) {
            worker_.reset();
        }
    }
    open_ = true;
    return true;
}

// Keeps the first message, because later failures are often just consequences of it. A non-empty
// errorText_ is also what failed() tests, so this call marks the whole output as failed.
void OutputFiles::fail(const File& file, const char* what) {
    if (errorText_.empty()) errorText_ = "The output file \"" + file.path.string() + "\" could not be " + what + ".";
}

void OutputFiles::failWriting(const File& file) {
    if (writingFailed_.load(std::memory_order_relaxed)) return;
    writingError_ = "The output file \"" + file.path.string() + "\" could not be written.";
    // The release store pairs with the acquire load in takeWritingError(): a caller that sees the
    // flag also sees the complete message. The early return above keeps the message from changing
    // after that.
    writingFailed_.store(true, std::memory_order_release);
}

// Carries a failure of the writing side over to errorText_, which belongs to the calling side. The
// return value tells whether writing has failed, also on later calls.
bool OutputFiles::takeWritingError() {
    if (!writingFailed_.load(std::memory_order_acquire)) return false;
    if (errorText_.empty()) errorText_ = writingError_;
    return true;
}

void OutputFiles::flushIfFull(File& file) {
    // Tested after whole blocks, so a buffer can pass the limit by the length of one block.
    // Smaller amounts wait in the buffer for later text.
    if (file.buffer.size() < File::flushSize) return;
    if (!file.writeBuffer()) failWriting(file);
}

// Positions must arrive in order from 1 to nrOfIntPoly_, because the first one opens the month in
// the frequency and flow files and the last one closes it. With a single polygon the same call
// does both. After a failure, further blocks are skipped.
void OutputFiles::writeEntry(int position, const OutputBlock& block, int month) {
    if (writingFailed_.load(std::memory_order_relaxed)) return;
    File& out = *files_[0];
    File& frq = *files_[1];
    File& gwt = *files_[2];
    appendOutputBlockText(out.buffer, block, month, outPathText_);
    if (position == 1) {
        appendFrequencyHeading(frq.buffer, month);
        appendFlowHeading(gwt.buffer, month);
    }
    appendFrequencyLines(frq.buffer, block, position);
    appendFlowLines(gwt.buffer, block);
    if (position == nrOfIntPoly_) {
        appendMonthEnd(frq.buffer);
        appendMonthEnd(gwt.buffer);
    }
    for (auto& file : files_) flushIfFull(*file);
}

void OutputFiles::writeEntries(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) writeEntry(entry.position, entry.block, entry.month);
}

void OutputFiles::handOver() {
    if (!pending_.empty()) worker_->handOver(pending_);
}

bool OutputFiles::writeBlock(int position, OutputBlock& block, int month) {
    if (!open_ || failed() || takeWritingError()) return false;
    // Done in the calling thread, before the copy is taken, so the caller can read the adjusted
    // values as soon as this returns and the worker never touches the caller's block.
    applyOutputAdjustments(block);
    if (!worker_) {
        writeEntry(position, block, month);
        return !takeWritingError();
    }
    // Reserves only when no storage came back from a written batch, which is the case for the
    // first batches.
    if (pending_.capacity() == 0) pending_.reserve(std::min<std::size_t>(maxBlocksPerHandOver, nrOfIntPoly_ > 0 ? nrOfIntPoly_ : 1));
    pending_.push_back(Entry{position, month, block});
    // A large month is split: 2500 polygons go over as batches of 1024, 1024 and 452. Each batch
    // counts as one against maxMonthsInFlight.
    if (position == nrOfIntPoly_ || pending_.size() >= maxBlocksPerHandOver) handOver();
    return true;
}

bool OutputFiles::close() {
    // A repeated call does no work and reports the earlier outcome again.
    if (!open_) return !failed();
    open_ = false;
    if (worker_) {
        // The blocks of an unfinished month are written too.
        if (!failed() && !takeWritingError()) handOver();
        // Joining the thread gives the files back to this one, so the steps below can use them
        // directly. A failure in the last batches is only known after this, hence the further
        // takeWritingError() call.
        worker_->finish();
        worker_.reset();
        pending_.clear();
    }
    takeWritingError();
    // Everything is written and flushed before any file replaces its old copy.
    for (auto& file : files_) {
        if (failed()) break;
        if (!file->finish()) fail(*file, "written");
    }
    for (auto& file : files_) {
        if (failed()) break;
        if (!file->commit()) fail(*file, "written");
    }
    for (auto& file : files_) {
        if (failed()) {
            file->dropNewText();
        }
        file.reset();
    }
    return !failed();
}

// Ends the run's output without making it final. Unlike discard(), it does not go on to delete the
// files that were being appended to.
void OutputFiles::abandon() {
    stopWorker();
    open_ = false;
    for (auto& file : files_) {
        if (file) file->dropNewText();
        file.reset();
    }
}

void OutputFiles::discard() {
    // The thread must be gone before the files are dropped and removed, or it could still write to
    // them.
    stopWorker();
    open_ = false;
    for (auto& file : files_) {
        if (!file) continue;
        // Read before dropNewText(), so the decision to delete does not depend on the state that
        // call leaves behind.
        const bool appending = file->appending;
        file->dropNewText();
        // A file this series of months created goes; a fresh run leaves the
        // output of an earlier run as it was.
        std::error_code ignored;
        if (appending) std::filesystem::remove(file->path, ignored);
        file.reset();
    }
}

}  // namespace terravel
