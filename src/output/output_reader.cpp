/*
 * Turns a text file of month blocks into arrays of numbers, taking fields by their column
 * position. For a group of quantities, readOutputGroup looks up the layout and hands it to
 * GroupReader, which walks the file once, keeps the wanted lines of the current block and converts
 * them when that block closes. The entry index of the arrays is the position in the list of
 * internal nodes for a table per month, and the month itself for a table per polygon. Problems in
 * single blocks become notes, while a value that cannot be converted in a complete block ends the
 * reading with an error. The month scan and the area reader recognise blocks by the same helpers,
 * so a change to these affects all three.
 */
#include "output/output_reader.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "model/number_forms.h"
#include "output/line_reader.h"
#include "output/output_messages.h"

namespace terravel {

namespace {

using namespace output_messages;

std::string_view slice(std::string_view line, std::size_t start, std::size_t length) {
    // std::string_view::substr throws when the start lies beyond the end, so short lines are
    // caught here and give an empty field.
    if (start >= line.size()) return {};
    return line.substr(start, length);
}

std::string removeChars(std::string_view text, std::string_view unwanted) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (unwanted.find(c) == std::string_view::npos) result.push_back(c);
    return result;
}

std::optional<int> readSmallInteger(std::string_view text) {
    const auto value = parseInteger(text);
    // The limits lie within a 32-bit int, so the cast below cannot change the number. 3000000000
    // gives nothing instead of a wrong month or polygon.
    if (!value || *value < -1000000000LL || *value > 1000000000LL) return std::nullopt;
    return static_cast<int>(*value);
}


// The state of the block being read.
struct Block {
    bool inside = false;
    long long firstLine = 0;
    int lineInBlock = 0;
    std::optional<int> month;
    std::optional<int> polygon;
    int entry = -1;  // the entry it fills, -1 when the block is not wanted
    int groupLinesFound = 0;
    // Sets the limit for a layout: lineCount may not exceed 2 unless this array and the next one
    // grow with it.
    std::string groupLines[2];
    long long groupLineNumbers[2] = {0, 0};
};

class GroupReader {
public:
    // The three arguments are kept as references and must outlive the reader. An object serves for
    // one read(), because the node map is not emptied between calls.
    GroupReader(const std::filesystem::path& file, const GroupReadRequest& request, const OutputGroupLayout& layout)
        : file_(file), request_(request), layout_(layout) {}

    GroupReadResult read() {
        GroupReadResult result;
        const bool perMonth = request_.type == TableType::PerMonth;
        // A table per polygon has the months 0 to lastMonth: 12 gives 13 entries. With lastMonth
        // -1 there are no entries, and the loop below then reads nothing.
        result.entryCount = perMonth ? static_cast<int>(request_.internalNodes.size())
                                     : std::max(0, request_.lastMonth + 1);
        // Filled with -1 before the file is opened, so an entry that is never found already holds
        // the mark for "no value".
        result.values.assign(static_cast<std::size_t>(layout_.quantityCount),
                             std::vector<double>(static_cast<std::size_t>(result.entryCount), -1.0));
        result.present.assign(static_cast<std::size_t>(result.entryCount), 0);
        for (std::size_t i = 0; i < request_.internalNodes.size(); ++i)
            entryOfNode_.emplace(request_.internalNodes[i], static_cast<int>(i));
        firstLabel_ = std::string(layout_.firstLabel) + "=";

        LineReader reader(file_);
        result.opened = reader.isOpen();
        if (!result.opened) return result;
        result_ = &result;
        remaining_ = result.entryCount;

        std::string_view line;
        // Ends as soon as all entries are filled, so the rest of a long file is not read.
        while (remaining_ > 0 && result.error.empty() && reader.next(line)) {
            const long long number = reader.lineNumber();
            if (reader.lineWasCut()) note(damagedLineNote(fileText(), number, "too long, only its start was read"));
            if (isBlockStart(line)) {
                // A new block while the previous one is open means that its end line is missing.
                // It has to be finished first, because startBlock overwrites block_.
                if (block_.inside) finishBlock(false);
                startBlock(line, number);
                continue;
            }
            if (!block_.inside) continue;
            if (isBlockEnd(line)) {
                finishBlock(true);
                continue;
            }
            ++block_.lineInBlock;
            if (block_.lineInBlock == 3) takePolygon(line, number);
            else if (block_.entry >= 0 && block_.lineInBlock > 3) takeGroupLine(line, number);
        }
        // The file ended inside a block. Its values still count if the needed lines are there and
        // can be converted.
        if (block_.inside && result.error.empty()) finishBlock(false);
        if (result.error.empty()) noteMissingEntries();
        return result;
    }

private:
    std::string fileText() const { return file_.string(); }

    void startBlock(std::string_view line, long long number) {
        block_ = Block{};
        block_.inside = true;
        block_.firstLine = number;
        block_.lineInBlock = 1;
        block_.month = blockMonthNumber(line);
        if (!block_.month) note(damagedLineNote(fileText(), number, "no month number"));
    }

    void takePolygon(std::string_view line, long long number) {
        block_.polygon = blockPolygonNumber(line);
        if (!block_.polygon || !block_.month) {
            // A missing month number was already noted by startBlock, so only the polygon number
            // is reported here.
            if (!block_.polygon) note(damagedLineNote(fileText(), number, "no polygon number"));
            return;
        }
        const int month = *block_.month;
        const int polygon = *block_.polygon;
        if (request_.type == TableType::PerMonth) {
            // Tested before the polygon is looked up, so an unknown polygon is noted only for the
            // month that was asked for.
            if (month != request_.month) return;
            const auto found = entryOfNode_.find(polygon);
            if (found == entryOfNode_.end()) {
                note(notInternalPolygonNote(fileText(), number, polygon));
                return;
            }
            block_.entry = found->second;
        } else {
            if (polygon != request_.polygon || month < 0 || month > request_.lastMonth) return;
            block_.entry = month;
        }
        // `present` is set only when a block was converted completely. A first block that was cut
        // short therefore leaves room for a later block of the same entry.
        if (result_->present[static_cast<std::size_t>(block_.entry)]) block_.entry = -1;  // the first block counts
    }

    void takeGroupLine(std::string_view line, long long number) {
        if (block_.groupLinesFound >= layout_.lineCount) return;
        if (block_.groupLinesFound == 0) {
            // Only the first group line is searched for by its label. Once it is found, the next
            // line of the block is taken as the second one without a look at its label.
            if (withoutBlanks(labelField(line, 0)) != firstLabel_) return;
        }
        const int index = block_.groupLinesFound++;
        // Copied, because the text is converted only in finishBlock, after more lines have been
        // read.
        block_.groupLines[index].assign(line);
        block_.groupLineNumbers[index] = number;
    }

    void finishBlock(bool complete) {
        const int entry = block_.entry;
        // Cleared before the early returns below, so that lines between blocks are skipped
        // whatever becomes of this one.
        block_.inside = false;
        if (entry < 0) return;
        if (block_.groupLinesFound < layout_.lineCount) {
            // A block that was cut short gets no note of its own. If no later block fills the
            // entry, noteMissingEntries reports it.
            if (complete) note(groupLinesMissingNote(fileText(), block_.firstLine, layout_.firstLabel));
            return;  // a block cut short: the entry stays missing
        }
        // Holds one block's values until all are converted. A layout may have at most 7 quantities
        // here.
        double values[7];
        for (int q = 0; q < layout_.quantityCount; ++q) {
            const QuantityPlace place = layout_.places[static_cast<std::size_t>(q)];
            const std::string& line = block_.groupLines[place.line];
            // One quantity of a group may share its place with another label. When the label found
            // is not the expected one, the quantity does not apply to this block and gets -1.
            if (q == layout_.checkedLabelQuantity &&
                withoutBlanks(labelField(line, place.field)) != layout_.checkedLabel) {
                values[q] = -1.0;
                continue;
            }
            const std::string text = withoutBlanks(valueField(line, place.field));
            if (text == "-") {
                values[q] = -1.0;
                continue;
            }
            // An empty field gives no value either, so a blank field in a complete block ends the
            // reading, whereas "-" is accepted above.
            const auto value = ParseOutputValue(text, request_.decimalSeparator);
            if (!value) {
                // A block that the file cuts short may end in half a line.
                if (!complete) return;
                result_->error = conversionErrorMessage(text, fileText(), block_.groupLineNumbers[place.line]);
                return;
            }
            values[q] = *value;
        }
        // Stored only after every quantity was converted, so an entry is never half filled.
        for (int q = 0; q < layout_.quantityCount; ++q)
            result_->values[static_cast<std::size_t>(q)][static_cast<std::size_t>(entry)] = values[q];
        result_->present[static_cast<std::size_t>(entry)] = 1;
        --remaining_;
    }

    void noteMissingEntries() {
        std::vector<int> missing;
        for (int e = 0; e < result_->entryCount; ++e) {
            if (result_->present[static_cast<std::size_t>(e)]) continue;
            // Entries are positions, so they are turned back into node numbers for a table per
            // month; per polygon the entry is the month itself.
            missing.push_back(request_.type == TableType::PerMonth ? request_.internalNodes[static_cast<std::size_t>(e)]
                                                                   : e);
        }
        if (missing.empty()) return;
        if (request_.type == TableType::PerMonth)
            note(missingPolygonsNote(fileText(), request_.month, numberRanges(missing)));
        else
            note(missingMonthsNote(fileText(), request_.polygon, numberRanges(missing)));
    }

    void note(std::string text) {
        // A badly damaged file could give a note per line; a few tell enough.
        constexpr std::size_t maxNotes = 20;
        // Notes 1 to 20 are kept, the 21st becomes the closing remark, and later ones are dropped
        // because the size is then 21.
        if (result_->notes.size() < maxNotes) result_->notes.push_back(std::move(text));
        else if (result_->notes.size() == maxNotes) result_->notes.push_back(moreProblemsNote());
    }

    const std::filesystem::path& file_;
    const GroupReadRequest& request_;
    const OutputGroupLayout& layout_;
    std::unordered_map<int, int> entryOfNode_;
    std::string firstLabel_;
    GroupReadResult* result_ = nullptr;
    int remaining_ = 0;
    Block block_;
};

}  // namespace

std::string numberRanges(const std::vector<int>& numbers) {
    std::string text;
    // Only neighbours that rise by one are joined and nothing is sorted: 7, 3, 4 gives "7, 3-4".
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        if (j > i) {
            text += '-';
            text += std::to_string(numbers[j]);
        }
        i = j + 1;
    }
    return text;
}

std::string_view labelField(std::string_view line, int index) {
    if (index < 0) return {};
    if (index == 0) return slice(line, 0, 8);
    // Label and value together take 20 characters. Field 2 has its label at offsets 40 to 47 and
    // its value at 48 to 59.
    return slice(line, 20 * static_cast<std::size_t>(index), 8);
}

std::string_view valueField(std::string_view line, int index) {
    if (index < 0) return {};
    return slice(line, 8 + 20 * static_cast<std::size_t>(index), 12);
}

std::string withoutBlanks(std::string_view text) { return removeChars(text, " "); }

std::optional<double> ParseOutputValue(std::string_view text, char decimalSeparator) {
    const std::string plain = withoutBlanks(text);
    if (plain.empty()) return std::nullopt;
    return parseNumber(plain, decimalSeparator);
}

bool isBlockStart(std::string_view line) { return withoutBlanks(slice(line, 0, 10)) == "MONTH:"; }
bool isBlockEnd(std::string_view line) { return withoutBlanks(slice(line, 0, 10)) == "#"; }

std::optional<int> blockMonthNumber(std::string_view line) {
    // In "   MONTH: 12" the colon sits at offset 8 and so falls inside this slice, which is why
    // colons are removed as well as blanks.
    return readSmallInteger(removeChars(slice(line, 8, 10), " :"));
}

std::optional<int> blockPolygonNumber(std::string_view line) {
    return readSmallInteger(withoutBlanks(slice(line, 10, 8)));
}

MonthScan scanMonths(const std::filesystem::path& outputFile) {
    MonthScan scan;
    LineReader reader(outputFile);
    scan.opened = reader.isOpen();
    std::string_view line;
    while (reader.next(line)) {
        if (!isBlockStart(line)) continue;
        ++scan.monthLines;
        // Keeps the last readable number, not the greatest. A block line without one still counts
        // in monthLines, which ensureMonthScan compares with the month.
        if (const auto month = blockMonthNumber(line)) scan.lastMonth = *month;
    }
    scan.lines = reader.lineNumber();
    return scan;
}

GroupReadResult readOutputGroup(const std::filesystem::path& outputFile, const GroupReadRequest& request) {
    const OutputGroupLayout* layout = groupLayout(request.readKey);
    if (!layout) {
        GroupReadResult result;
        result.error = "unknown output group \"" + std::string(request.readKey) + "\"";
        return result;
    }
    return GroupReader(outputFile, request, *layout).read();
}

std::vector<std::optional<double>> readPolygonAreas(const std::filesystem::path& outputFile,
                                                    const std::vector<int>& internalNodes) {
    std::vector<std::optional<double>> areas(internalNodes.size());
    std::unordered_map<int, std::size_t> entryOfNode;
    for (std::size_t i = 0; i < internalNodes.size(); ++i) entryOfNode.emplace(internalNodes[i], i);
    std::size_t remaining = internalNodes.size();
    LineReader reader(outputFile);
    std::string_view line;
    int lineInBlock = 0;
    int entry = -1;
    while (remaining > 0 && reader.next(line)) {
        if (isBlockStart(line)) {
            lineInBlock = 1;
            entry = -1;
            continue;
        }
        // 0 means outside a block or done with it, so the lines after the fourth are passed over.
        if (lineInBlock == 0) continue;
        ++lineInBlock;
        if (lineInBlock == 3) {
            const auto polygon = blockPolygonNumber(line);
            const auto found = polygon ? entryOfNode.find(*polygon) : entryOfNode.end();
            // A polygon that already has its area is skipped. One whose area could not be read is
            // tried again at its next block.
            if (found != entryOfNode.end() && !areas[found->second]) entry = static_cast<int>(found->second);
        } else if (lineInBlock == 4 && entry >= 0) {
            constexpr std::string_view label = "Area (m2):";
            const std::size_t at = line.find(label);
            if (at != std::string_view::npos) {
                if (const auto area = ParseOutputValue(line.substr(at + label.size()))) {
                    areas[static_cast<std::size_t>(entry)] = *area;
                    --remaining;
                }
            }
            lineInBlock = 0;
        }
    }
    return areas;
}

bool readAllLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    LineReader reader(file);
    if (!reader.isOpen()) return false;
    std::string_view line;
    try {
        while (reader.next(line)) lines.emplace_back(line);
    } catch (const std::bad_alloc&) {  // more lines than the memory holds: as a file that cannot be read
        // The swap gives the memory back at once, whereas clear() may keep the capacity.
        std::vector<std::string>().swap(lines);
        return false;
    }
    return true;
}

}  // namespace terravel
