/*
 * Reads the monthly output file in one pass and collects the wanted blocks by month and internal
 * polygon. Each line goes through a small state machine: a block start resets the state, the third
 * line decides by its polygon number whether the block is wanted, and value lines then fill a
 * scratch record. That record is copied into the result only when the block finishes, so a block
 * cut short leaves no half-filled entry behind. The value lines are described by the table in the
 * header, from which the symbol list and the start offsets are derived.
 */
#include "output/output_blocks.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "output/line_reader.h"
#include "output/output_messages.h"
#include "output/output_reader.h"

namespace terravel {

namespace {

using namespace output_messages;

// NaN compares unequal even to itself, so a value must be tested with std::isnan and not with ==.
constexpr double notApplicable = std::numeric_limits<double>::quiet_NaN();
constexpr int valueLineCount = static_cast<int>(blockValueLines.size());

// Flattens the symbols of the value lines into one list. It runs at compile time, so a table with
// more than blockQuantityCount symbols does not compile; that constant has to change along with
// the table.
constexpr std::array<std::string_view, blockQuantityCount> collectSymbols() {
    std::array<std::string_view, blockQuantityCount> symbols{};
    std::size_t next = 0;
    for (const BlockValueLine& line : blockValueLines)
        for (int i = 0; i < line.count; ++i) symbols[next++] = line.symbols[static_cast<std::size_t>(i)];
    return symbols;
}

// Where the quantities of each value line begin among all quantities of a block.
constexpr std::array<std::size_t, blockValueLines.size()> lineStarts() {
    std::array<std::size_t, blockValueLines.size()> starts{};
    std::size_t next = 0;
    for (std::size_t l = 0; l < blockValueLines.size(); ++l) {
        // A running sum of the counts: the first three lines hold 4, 4 and 3 quantities, so the
        // lines start at 0, 4, 8 and 11. The CrA line starts at 40, which puts CrB at 41.
        starts[l] = next;
        next += static_cast<std::size_t>(blockValueLines[l].count);
    }
    return starts;
}

constexpr std::array<std::string_view, blockQuantityCount> symbols = collectSymbols();
constexpr std::array<std::size_t, blockValueLines.size()> starts = lineStarts();

// A label as it stands in the file with its blanks removed: "CrA=".
std::string labelOf(std::string_view symbol) { return std::string(symbol) + "="; }

// Serves a single read: the result is moved out at the end. The file path and the request are held
// by reference and must outlive the reader.
class BlockReader {
public:
    BlockReader(const std::filesystem::path& file, const BlockReadRequest& request)
        : file_(file), fileText_(file.string()), request_(request) {
        for (std::size_t i = 0; i < request_.internalNodes.size(); ++i)
            entryOfNode_.emplace(request_.internalNodes[i], i);
        for (int l = 0; l < valueLineCount; ++l) {
            const BlockValueLine& line = blockValueLines[static_cast<std::size_t>(l)];
            // Value lines are recognised by their first label and not by their position, so a
            // missing or extra line in a block does not shift the others.
            lineOfFirstLabel_.emplace(labelOf(line.symbols[0]), l);
        }
    }

    BlockReadResult read() {
        LineReader reader(file_);
        result_.opened = reader.isOpen();
        if (!result_.opened) return std::move(result_);
        std::string_view line;
        while (!finished() && reader.next(line)) {
            const long long number = reader.lineNumber();
            if (reader.lineWasCut()) note(damagedLineNote(fileText_, number, "too long, only its start was read"));
            if (isBlockStart(line)) {
                // A new block begins before the last one ended. The last one is still kept if all
                // its value lines were found and converted.
                if (inside_) finishBlock(false);
                startBlock(line, number);
            } else if (!inside_) {
                continue;
            } else if (isBlockEnd(line)) {
                finishBlock(true);
            } else if (++lineInBlock_ == 3) {
                takePolygon(line, number);
            } else if (wanted_) {
                takeValueLine(line, number);
            }
            if (!result_.error.empty()) break;
        }
        // The file may stop inside a block; that block gets the same treatment as one interrupted
        // by a new start.
        if (inside_ && result_.error.empty()) finishBlock(false);
        if (result_.error.empty()) noteMissingPolygons();
        return std::move(result_);
    }

private:
    bool finished() const {
        // Until the first block of the month asked for is met, remaining_ is still 0 without
        // meaning that all is found, hence the test for an empty list.
        if (!request_.month || result_.months.empty()) return false;
        return remaining_ == 0;
    }

    void startBlock(std::string_view line, long long number) {
        inside_ = true;
        wanted_ = false;
        blockLine_ = number;
        lineInBlock_ = 1;
        linesFound_ = 0;
        pendingError_.clear();
        month_ = blockMonthNumber(line);
        // Without a month number the block stays unwanted, as takePolygon returns early. The
        // highest month also counts blocks of months not asked for, but only as far as the file is
        // read.
        if (!month_) note(damagedLineNote(fileText_, number, "no month number"));
        else if (*month_ > result_.lastMonth) result_.lastMonth = *month_;
    }

    void takePolygon(std::string_view line, long long number) {
        const auto polygon = blockPolygonNumber(line);
        if (!polygon) {
            note(damagedLineNote(fileText_, number, "no polygon number"));
            return;
        }
        if (!month_ || (request_.month && *month_ != *request_.month)) return;
        const auto found = entryOfNode_.find(*polygon);
        if (found == entryOfNode_.end()) {
            note(notInternalPolygonNote(fileText_, number, *polygon));
            return;
        }
        OutputMonth& month = monthEntry(*month_);
        // Only a stored block sets this mark, so a later block can still fill in for an earlier
        // one that was cut short.
        if (month.present[found->second]) return;  // the first block of a polygon and month counts
        // Kept as an index, because a reference into the months does not survive the list growing.
        monthIndex_ = static_cast<std::size_t>(&month - result_.months.data());
        entry_ = found->second;
        values_.fill(notApplicable);
        wanted_ = true;
    }

    OutputMonth& monthEntry(int month) {
        const auto found = indexOfMonth_.find(month);
        if (found != indexOfMonth_.end()) return result_.months[found->second];
        indexOfMonth_.emplace(month, result_.months.size());
        OutputMonth& added = result_.months.emplace_back();
        added.month = month;
        added.present.assign(request_.internalNodes.size(), 0);
        BlockValues empty;
        empty.fill(notApplicable);
        added.values.assign(request_.internalNodes.size(), empty);
        // Counts down only when one month is asked for; with every month read, each new month
        // overwrites it and nothing uses it.
        remaining_ = request_.internalNodes.size();
        return added;
    }

    void takeValueLine(std::string_view line, long long number) {
        const auto found = lineOfFirstLabel_.find(withoutBlanks(labelField(line, 0)));
        if (found == lineOfFirstLabel_.end()) return;
        const int l = found->second;
        // One bit per value line: the first line with a given label counts and a repeat is
        // ignored.
        if (linesFound_ & (1u << l)) return;
        linesFound_ |= 1u << l;
        const BlockValueLine& layout = blockValueLines[static_cast<std::size_t>(l)];
        for (int i = 0; i < layout.count; ++i) {
            const std::string_view symbol = layout.symbols[static_cast<std::size_t>(i)];
            // A field under another label than its own (an older form of the
            // line) holds no value of this quantity.
            if (withoutBlanks(labelField(line, i)) != labelOf(symbol)) continue;
            const std::string text = withoutBlanks(valueField(line, i));
            // A dash leaves the NaN set in takePolygon, and so does a field skipped for its label.
            if (text == "-") continue;
            const auto value = ParseOutputValue(text, request_.decimalSeparator);
            if (!value) {
                // A block the file cuts short may end in half a line: the error
                // counts only when the block turns out to be whole.
                if (pendingError_.empty()) pendingError_ = conversionErrorMessage(text, fileText_, number);
                continue;
            }
            values_[starts[static_cast<std::size_t>(l)] + static_cast<std::size_t>(i)] = *value;
        }
    }

    void finishBlock(bool complete) {
        inside_ = false;
        if (!wanted_) return;
        wanted_ = false;
        constexpr unsigned allLines = (1u << valueLineCount) - 1;
        // A whole block with an unreadable value ends the reading. In a block cut short the same
        // value only leaves the polygon missing, through the returns below.
        if (complete && !pendingError_.empty()) {
            result_.error = pendingError_;
            return;
        }
        if (linesFound_ != allLines) {
            if (!complete) return;  // a block cut short: the polygon stays missing
            // A whole block that lacks lines is still stored: each absent line gives a note and
            // its quantities stay NaN.
            for (int l = 0; l < valueLineCount; ++l)
                if (!(linesFound_ & (1u << l)))
                    note(groupLinesMissingNote(fileText_, blockLine_, blockValueLines[static_cast<std::size_t>(l)].symbols[0]));
        } else if (!pendingError_.empty()) {
            return;
        }
        OutputMonth& month = result_.months[monthIndex_];
        month.values[entry_] = values_;
        month.present[entry_] = 1;
        if (request_.month) --remaining_;
    }

    void noteMissingPolygons() {
        // Covers only months that have an entry; a month asked for but never met has none and
        // gives no note here.
        for (const OutputMonth& month : result_.months) {
            std::vector<int> missing;
            for (std::size_t e = 0; e < month.present.size(); ++e)
                if (!month.present[e]) missing.push_back(request_.internalNodes[e]);
            if (!missing.empty()) note(missingPolygonsNote(fileText_, month.month, numberRanges(missing)));
        }
    }

    void note(std::string text) {
        // A badly damaged file could give a note per line; a few tell enough.
        constexpr std::size_t maxNotes = 20;
        // Notes 1 to 20 are kept, the next one is replaced by the closing remark, and later ones
        // are dropped.
        if (result_.notes.size() < maxNotes) result_.notes.push_back(std::move(text));
        else if (result_.notes.size() == maxNotes) result_.notes.push_back(moreProblemsNote());
    }

    const std::filesystem::path& file_;
    const std::string fileText_;
    const BlockReadRequest& request_;
    std::unordered_map<int, std::size_t> entryOfNode_;
    std::unordered_map<std::string, int> lineOfFirstLabel_;
    std::unordered_map<int, std::size_t> indexOfMonth_;
    BlockReadResult result_;
    std::size_t remaining_ = 0;

    // The block being read.
    bool inside_ = false;
    // True from the polygon line of a block to be stored until that block finishes; while false,
    // value lines are passed over.
    bool wanted_ = false;
    long long blockLine_ = 0;
    int lineInBlock_ = 0;
    std::optional<int> month_;
    std::size_t monthIndex_ = 0;
    std::size_t entry_ = 0;
    unsigned linesFound_ = 0;
    BlockValues values_{};
    std::string pendingError_;
};

}  // namespace

const std::array<std::string_view, blockQuantityCount>& blockQuantitySymbols() { return symbols; }

// The index fits both the symbol list and BlockValues. The match is exact, including case and the
// star in "C1*".
std::optional<std::size_t> blockQuantityIndex(std::string_view symbol) {
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (symbols[i] == symbol) return i;
    return std::nullopt;
}

BlockReadResult readOutputBlocks(const std::filesystem::path& outputFile, const BlockReadRequest& request) {
    return BlockReader(outputFile, request).read();
}

}  // namespace terravel
