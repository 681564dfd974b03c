#include "engine/balance_files.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/run_output_file.h"
#include "model/atomic_file.h"
#include "model/number_forms.h"

namespace terravel {

namespace {

constexpr std::size_t labelWidth = 50;
// The CSV holds the numbers to the precision of the tables: water to 0.1 m3,
// salt to the kilogram, closure errors to 1e-6 % of the inflow.
constexpr int csvWaterDecimals = 1;  // m3
constexpr int csvSaltDecimals = 3;   // t
constexpr int csvPercentDecimals = 6;

std::string fullPathText(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) return path.string();
    return full.lexically_normal().string();
}

void appendLine(std::string& text, std::string_view line) {
    text.append(line);
    text += '\n';
}

void appendPadded(std::string& text, std::string_view value, std::size_t width) {
    text.append(value);
    if (value.size() < width) text.append(width - value.size(), ' ');
}

// The terms the network table leaves out: the exchange between internal
// polygons, which moves water and salt within the network.
bool onlyPerPolygon(WaterTerm term) {
    return term == WaterTerm::TransitionInInternal || term == WaterTerm::AquiferInInternal ||
           term == WaterTerm::TransitionOutInternal || term == WaterTerm::AquiferOutInternal;
}
bool onlyPerPolygon(SaltTerm term) { return term == SaltTerm::AquiferInInternal || term == SaltTerm::AquiferOutInternal; }

const char* groupHeading(BalanceGroup group) {
    switch (group) {
        case BalanceGroup::In: return "In";
        case BalanceGroup::Out: return "Out";
        case BalanceGroup::Storage: return "Storage";
        case BalanceGroup::Adjustment: return "Adjustments";
        case BalanceGroup::Shown: return "Within";
    }
    return "";
}

const char* groupTotal(BalanceGroup group) {
    switch (group) {
        case BalanceGroup::In: return "total in";
        case BalanceGroup::Out: return "total out";
        case BalanceGroup::Storage: return "total storage change";
        case BalanceGroup::Adjustment: return "total adjustments";
        case BalanceGroup::Shown: return "";
    }
    return "";
}

// One row of a table: group heading (13), label (50), the amount and the
// amount over the area, each after a blank, so that a wide number never runs
// into the one before it.
void appendRow(std::string& text, std::string_view heading, std::string_view label, double amount, int amountDecimals,
               double perArea, int perAreaDecimals) {
    text += ' ';
    appendPadded(text, heading, 12);
    appendPadded(text, label, labelWidth);
    text += ' ';
    appendFixed(text, amount, 15, amountDecimals);
    text += ' ';
    appendFixed(text, perArea, 13, perAreaDecimals);
    text += '\n';
}

void appendClosureRow(std::string& text, double closure, double perArea, double percent) {
    text += ' ';
    appendPadded(text, "Closure error (in - out - storage - adjustments)", 12 + labelWidth);
    text += "     ";
    appendE(text, closure, 11);
    text += "   ";
    appendE(text, perArea, 11);
    text += "   ";
    appendE(text, percent, 11);
    text += " % of the inflow\n";
}

// The table of one record: water in m3 and mm, salt in t and dS/m x m over `area`.
void appendRecordTables(std::string& text, const BalanceRecord& r, double area, bool network) {
    const double perArea = area > 0 ? 1.0 / area : 0.0;
    text += ' ';
    appendPadded(text, "WATER", 12 + labelWidth);
    text += "              m3            mm\n";
    for (BalanceGroup group : {BalanceGroup::In, BalanceGroup::Out, BalanceGroup::Storage, BalanceGroup::Adjustment}) {
        const char* heading = groupHeading(group);
        for (int i = 0; i < WaterTermCount; ++i) {
            const auto term = static_cast<WaterTerm>(i);
            const BalanceTermInfo& info = termInfo(term);
            if (info.group != group || (network && onlyPerPolygon(term))) continue;
            appendRow(text, heading, info.label, r[term], 1, 1000.0 * r[term] * perArea, 3);
            heading = "";
        }
        const double sum = r.waterSum(group);
        appendRow(text, "", groupTotal(group), sum, 1, 1000.0 * sum * perArea, 3);
    }
    const BalanceSums water = r.waterSums();
    appendClosureRow(text, water.closure, 1000.0 * water.closure * perArea, water.percent);
    const double seepage = r[WaterTerm::SemiConfinedSeepage];
    appendRow(text, groupHeading(BalanceGroup::Shown), termInfo(WaterTerm::SemiConfinedSeepage).label, seepage, 1,
              1000.0 * seepage * perArea, 3);
    text += '\n';

    const double perSaltArea = area > 0 ? 1.0 / (area * TonnesPerDsmCubicMetre) : 0.0;
    text += ' ';
    appendPadded(text, "SALT", 12 + labelWidth);
    text += "               t      dS/m x m\n";
    for (BalanceGroup group : {BalanceGroup::In, BalanceGroup::Out, BalanceGroup::Storage, BalanceGroup::Adjustment}) {
        const char* heading = groupHeading(group);
        for (int i = 0; i < SaltTermCount; ++i) {
            const auto term = static_cast<SaltTerm>(i);
            const BalanceTermInfo& info = termInfo(term);
            if (info.group != group || (network && onlyPerPolygon(term))) continue;
            appendRow(text, heading, info.label, r[term], 3, r[term] * perSaltArea, 4);
            heading = "";
        }
        const double sum = r.saltSum(group);
        appendRow(text, "", groupTotal(group), sum, 3, sum * perSaltArea, 4);
    }
    const BalanceSums salt = r.saltSums();
    appendClosureRow(text, salt.closure, salt.closure * perSaltArea, salt.percent);
}

double areaOf(const std::vector<BalancePolygon>& polygons) {
    double area = 0;
    for (const BalancePolygon& polygon : polygons) area += polygon.Area;
    return area;
}

void appendNetworkLine(std::string& text, const std::vector<BalancePolygon>& polygons) {
    text += "    network of ";
    appendInt(text, static_cast<long long>(polygons.size()), 1);
    text += " internal polygons, area ";
    appendFixed(text, areaOf(polygons), 1, 1);
    text += " m2\n";
}

// Written into a buffer of the record's own, the many numbers of a run's CSV
// cost little.
char* writeCsvValues(char* at, const double* values, size_t count, const BalanceSums& sums, int decimals) {
    at = writeFixedList(at, values, count, decimals);
    const double totals[] = {sums.in, sums.out, sums.storage, sums.adjustments, sums.closure};
    at = writeFixedList(at, totals, std::size(totals), decimals);
    return writeFixedList(at, &sums.percent, 1, csvPercentDecimals);
}

void appendCsvRecord(std::string& text, const BalanceRecord& r) {
    // At most 33 characters a number.
    char buffer[(WaterTermCount + SaltTermCount + 12) * 33 + 1];
    char* at = writeCsvValues(buffer, r.water.data(), r.water.size(), r.waterSums(), csvWaterDecimals);
    at = writeCsvValues(at, r.salt.data(), r.salt.size(), r.saltSums(), csvSaltDecimals);
    *at++ = '\n';
    text.append(buffer, static_cast<size_t>(at - buffer));
}

}  // namespace

BalanceFileNames BalanceFileNames::beside(const std::filesystem::path& inputOrOutputFile) {
    BalanceFileNames names;
    names.bal = inputOrOutputFile;
    names.bal.replace_extension(".bal");
    names.csv = inputOrOutputFile;
    names.csv.replace_filename(inputOrOutputFile.stem().string() + "_balance.csv");
    return names;
}

std::vector<std::string> balanceCsvColumns() {
    std::vector<std::string> columns = {"month", "polygon", "area_m2"};
    for (int i = 0; i < WaterTermCount; ++i) columns.push_back(std::string(termInfo(static_cast<WaterTerm>(i)).column) + "_m3");
    for (const char* sum : {"water_in_m3", "water_out_m3", "water_storage_change_m3", "water_adjustments_m3",
                            "water_closure_m3", "water_closure_pct"})
        columns.emplace_back(sum);
    for (int i = 0; i < SaltTermCount; ++i) columns.push_back(std::string(termInfo(static_cast<SaltTerm>(i)).column) + "_t");
    for (const char* sum : {"salt_in_t", "salt_out_t", "salt_storage_change_t", "salt_adjustments_t", "salt_closure_t",
                            "salt_closure_pct"})
        columns.emplace_back(sum);
    return columns;
}

void appendBalanceHeader(std::string& text, const std::string& balPath, const std::string& inputPath) {
    text += '\n';
    appendLine(text, " TERRAVEL: water and salt balance of the internal polygons");
    text.append(" \"Name of this file: ");
    appendLine(text, balPath);
    text.append(" \"Name of the input file: ");
    appendLine(text, inputPath);
    text += '\n';
    appendLine(text, " Water in m3, and in mm over the area of the polygons. Salt in tonnes, and in dS/m x m over");
    appendLine(text, " the area (a salinity times a depth of water, the unit of Zs); 1 dS/m is taken as 0.64 kg");
    appendLine(text, " of salt per m3 of water.");
    appendLine(text, " Storage change: positive when the polygons store more. Adjustments: the water and salt that");
    appendLine(text, " the engine's own rules remove (+) or add (-). Closure error = in - out - storage change");
    appendLine(text, " - adjustments, also in % of the inflow.");
    appendLine(text, " The network's terms leave out the exchange between internal polygons; what of that exchange");
    appendLine(text, " does not cancel is an adjustment. The engine moves no salt with the transition-zone flows");
    appendLine(text, " between polygons nor with Qout. Per polygon and month: the file " +
                         BalanceFileNames::beside(inputPath).csv.filename().string() + ".");
    text += '\n';
}

void appendBalanceMonth(std::string& text, const MonthBalance& month, const std::vector<BalancePolygon>& polygons) {
    text.append("  MONTH: ");
    appendInt(text, month.month, 5);
    appendNetworkLine(text, polygons);
    appendLine(text, " *************");
    appendRecordTables(text, month.network, areaOf(polygons), true);
    appendLine(text, " #");
    text += '\n';
}

void appendBalanceTotals(std::string& text, const BalanceSeries& series) {
    const std::vector<BalancePolygon>& polygons = series.polygons();
    text.append("  RUN TOTALS: months ");
    appendInt(text, series.firstMonth(), 1);
    text.append(" to ");
    appendInt(text, series.lastMonth(), 1);
    appendNetworkLine(text, polygons);
    appendLine(text, " *************");
    appendRecordTables(text, series.network(), series.networkArea(), true);
    appendLine(text, " #");
    text += '\n';

    appendLine(text, "  PER POLYGON: run totals and the month of the largest closure error");
    appendLine(text, " *************");
    appendLine(text, "  Polygon        Water in    Adjustments  Largest closure  % of inflow  Month"
                     "         Salt in    Adjustments  Largest closure  % of inflow  Month");
    appendLine(text, "                       m3             m3               m3                     "
                     "               t              t                t");
    const auto& totals = series.polygonTotals();
    const auto& water = series.largestWaterClosure();
    const auto& salt = series.largestSaltClosure();
    // In, adjustments and the largest closure error, of the water or the salt.
    auto appendPart = [&text](double in, double adjustments, const BalanceSeries::Largest& largest, int decimals) {
        text += ' ';
        appendFixed(text, in, 15, decimals);
        text += ' ';
        appendFixed(text, adjustments, 14, decimals);
        text += "      ";
        appendE(text, largest.closure, 11);
        text += "  ";
        appendE(text, largest.percent, 11);
        appendInt(text, largest.month, 7);
    };
    for (size_t p = 0; p < polygons.size() && p < totals.size(); ++p) {
        appendInt(text, polygons[p].node, 9);
        const BalanceSums waterSums = totals[p].waterSums(), saltSums = totals[p].saltSums();
        appendPart(waterSums.in, waterSums.adjustments, water[p], 1);
        appendPart(saltSums.in, saltSums.adjustments, salt[p], 3);
        text += '\n';
    }
    appendLine(text, " #");
    text += '\n';
}

void appendBalanceCsvHeader(std::string& text) {
    bool first = true;
    for (const std::string& column : balanceCsvColumns()) {
        if (!first) text += ',';
        first = false;
        text += column;
    }
    text += '\n';
}

void appendBalanceCsvRows(std::string& text, const MonthBalance& month, const std::vector<BalancePolygon>& polygons) {
    const size_t n = std::min(month.polygons.size(), polygons.size());
    for (size_t p = 0; p < n; ++p) {
        appendInt(text, month.month, 1);
        text += ',';
        appendInt(text, polygons[p].node, 1);
        text += ',';
        appendFixed(text, polygons[p].Area, 0, csvWaterDecimals);
        appendCsvRecord(text, month.polygons[p]);
    }
    appendInt(text, month.month, 1);
    text += ",all,";
    appendFixed(text, areaOf(polygons), 0, csvWaterDecimals);
    appendCsvRecord(text, month.network);
}

// ---------------------------------------------------------------- the open files


// The writing thread: writes the text of the months handed over while the
// engine computes the next ones. It is woken once a few months wait, not for
// every month, so that it takes little of the engine's time on a busy
// machine. Between a hand-over and wait() only this thread touches the files
// and their buffers.
class BalanceFiles::Writer {
public:
    explicit Writer(BalanceFiles& owner) : owner_(owner) { thread_ = std::thread([this] { run(); }); }
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        ready_.notify_one();
        thread_.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Waits while the queue is full. Returns a month already written, if
    // there is one, for its room.
    MonthBalance handOver(MonthBalance month) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return queue_.size() < maxQueuedMonths; });
        queue_.push_back(std::move(month));
        const bool wake = queue_.size() >= monthsPerWakeUp;
        MonthBalance spare;
        if (!written_.empty()) {
            spare = std::move(written_.back());
            written_.pop_back();
        }
        lock.unlock();
        if (wake) ready_.notify_one();
        return spare;
    }

    // Waits until every month handed over is written; the file that could
    // not be written, or none.
    const File* wait() {
        std::unique_lock lock(mutex_);
        finishing_ = true;
        ready_.notify_one();
        room_.wait(lock, [this] { return queue_.empty() && !writing_; });
        finishing_ = false;
        return failed_;
    }

private:
    // Months waiting before the thread is woken, and at most.
    static constexpr size_t monthsPerWakeUp = 4;
    static constexpr size_t maxQueuedMonths = 12;
    // Months written that are kept for their room: as many as the engine
    // takes back while the thread writes the next few.
    static constexpr size_t maxWrittenKept = monthsPerWakeUp + 1;

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] {
                return queue_.size() >= monthsPerWakeUp || ((finishing_ || ending_) && !queue_.empty()) || ending_;
            });
            if (queue_.empty()) return;  // ending
            std::deque<MonthBalance> months;
            months.swap(queue_);
            writing_ = true;
            const bool failedBefore = failed_ != nullptr;
            lock.unlock();
            room_.notify_all();
            const File* failed = nullptr;
            for (const MonthBalance& month : months) {
                if (failedBefore || failed) break;
                try {
                    failed = owner_.writeMonthText(month);
                } catch (const std::exception&) {  // no memory for the text
                    failed = owner_.bal_.get();
                }
            }
            lock.lock();
            while (!months.empty() && written_.size() < maxWrittenKept) {
                written_.push_back(std::move(months.back()));
                months.pop_back();
            }
            if (!months.empty()) {  // more than are kept: freed without holding up the engine
                lock.unlock();
                months.clear();
                lock.lock();
            }
            if (failed) failed_ = failed;
            writing_ = false;
            room_.notify_all();
        }
    }

    BalanceFiles& owner_;
    std::mutex mutex_;
    std::condition_variable ready_;  // months are waiting, or the end was asked for
    std::condition_variable room_;   // months were taken up or written
    std::deque<MonthBalance> queue_;
    std::vector<MonthBalance> written_;  // written, kept for their room
    bool writing_ = false;
    bool finishing_ = false;  // wait() asks for every month now
    bool ending_ = false;
    const File* failed_ = nullptr;
    std::thread thread_;  // last: starts when everything above is ready
};

BalanceFiles::BalanceFiles() = default;

BalanceFiles::~BalanceFiles() {
    writer_.reset();
    for (File* file : {bal_.get(), csv_.get()})
        if (file) file->dropNewText();
}

bool BalanceFiles::finishWriting() {
    if (writer_)
        if (const File* failed = writer_->wait()) fail(*failed, "written");
    return errorText_.empty();
}

bool BalanceFiles::create(const std::filesystem::path& inputFile, const std::vector<BalancePolygon>& polygons) {
    return openBoth(inputFile, polygons, false);
}

bool BalanceFiles::openForAppend(const std::filesystem::path& inputFile, const std::vector<BalancePolygon>& polygons) {
    return openBoth(inputFile, polygons, true);
}

bool BalanceFiles::openBoth(const std::filesystem::path& inputFile, const std::vector<BalancePolygon>& polygons,
                            bool append) {
    errorText_.clear();
    open_ = false;
    names_ = BalanceFileNames::beside(inputFile);
    polygons_ = polygons;
    bal_ = std::make_unique<File>();
    csv_ = std::make_unique<File>();
    bal_->path = names_.bal;
    csv_->path = names_.csv;
    if (!bal_->open(append)) {
        fail(*bal_, bal_->appending ? "opened for appending" : "created");
    } else if (!bal_->appending) {
        appendBalanceHeader(bal_->buffer, fullPathText(names_.bal), fullPathText(inputFile));
    }
    if (errorText_.empty()) {
        if (!csv_->open(append))
            fail(*csv_, csv_->appending ? "opened for appending" : "created");
        else if (!csv_->appending)
            appendBalanceCsvHeader(csv_->buffer);
    }
    if (!errorText_.empty()) {
        bal_->dropNewText();
        csv_->dropNewText();
        return false;
    }
    open_ = true;
    return true;
}

void BalanceFiles::fail(const File& file, const char* what) {
    if (errorText_.empty()) errorText_ = "The balance file \"" + file.path.string() + "\" could not be " + what + ".";
}

void BalanceFiles::flushIfFull(File& file) {
    if (file.buffer.size() >= File::flushSize && !file.writeBuffer()) fail(file, "written");
}

const BalanceFiles::File* BalanceFiles::writeMonthText(const MonthBalance& month) {
    const std::size_t before[2] = {bal_->buffer.size(), csv_->buffer.size()};
    appendBalanceMonth(bal_->buffer, month, polygons_);
    appendBalanceCsvRows(csv_->buffer, month, polygons_);
    File* files[2] = {bal_.get(), csv_.get()};
    for (int i = 0; i < 2; ++i) {
        // A month goes into the buffer whole: the buffer is written at the
        // flush size, or sooner when the next month (as long as this one)
        // would not fit in the room it has, which it then keeps.
        std::string& text = files[i]->buffer;
        const std::size_t monthLength = text.size() - before[i];
        const bool full = text.size() >= File::flushSize || text.size() + monthLength > text.capacity();
        if (full && !files[i]->writeBuffer()) return files[i];
    }
    return nullptr;
}

bool BalanceFiles::writeMonth(MonthBalance month, MonthBalance& spare) {
    if (!open_ || !errorText_.empty()) return false;
    if (!writer_) {
        try {
            writer_ = std::make_unique<Writer>(*this);
        } catch (const std::system_error&) {  // no thread to be had: this one writes
            if (const File* failed = writeMonthText(month)) fail(*failed, "written");
            spare = std::move(month);
            return errorText_.empty();
        }
    }
    spare = writer_->handOver(std::move(month));
    return true;
}

bool BalanceFiles::writeTotals(const BalanceSeries& series) {
    if (!open_ || !finishWriting()) return false;
    appendBalanceTotals(bal_->buffer, series);
    flushIfFull(*bal_);
    return errorText_.empty();
}

bool BalanceFiles::close() {
    finishWriting();
    writer_.reset();
    if (!open_) return errorText_.empty();
    open_ = false;
    // Both files are written and flushed before either replaces its old copy.
    for (File* file : {bal_.get(), csv_.get()}) {
        if (!errorText_.empty()) break;
        if (!file->finish()) fail(*file, "written");
    }
    for (File* file : {bal_.get(), csv_.get()}) {
        if (!errorText_.empty()) break;
        if (!file->commit()) fail(*file, "written");
    }
    for (File* file : {bal_.get(), csv_.get()})
        if (!errorText_.empty()) file->dropNewText();
    bal_.reset();
    csv_.reset();
    return errorText_.empty();
}

void BalanceFiles::abandon() {
    writer_.reset();
    open_ = false;
    for (File* file : {bal_.get(), csv_.get()})
        if (file) file->dropNewText();
    bal_.reset();
    csv_.reset();
}

void BalanceFiles::discard() {
    writer_.reset();
    open_ = false;
    for (File* file : {bal_.get(), csv_.get()}) {
        if (!file) continue;
        const bool appending = file->appending;
        file->dropNewText();
        // A file this series of months created goes; a fresh run leaves the
        // balance of an earlier run as it was, beside that run's output.
        std::error_code ignored;
        if (appending) std::filesystem::remove(file->path, ignored);
    }
    bal_.reset();
    csv_.reset();
}

bool appendBalanceTotalsToFile(const std::filesystem::path& inputFile, const BalanceSeries& series, std::string& error) {
    const BalanceFileNames names = BalanceFileNames::beside(inputFile);
    RunOutputFile file;
    file.path = names.bal;
    // The totals go after the months in a copy of the file, which replaces it
    // whole: the file holds them all or none.
    if (!file.open(true) || !file.appending) {
        error = "The balance file \"" + names.bal.string() + "\" could not be opened for appending.";
        return false;
    }
    appendBalanceTotals(file.buffer, series);
    if (!file.finish() || !file.commit()) {
        file.dropNewText();
        error = "The balance file \"" + names.bal.string() + "\" could not be written.";
        return false;
    }
    return true;
}

}  // namespace terravel
