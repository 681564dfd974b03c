// Reading the monthly output file back. Values are taken from the column grid
// of the value lines (a first label of 8 characters, then value fields of 12
// and label fields of 8 characters), never by splitting on blanks, so labels
// and values may touch. Every reader makes one pass over the file, stops as
// soon as it has what it looks for, and survives files that end early,
// missing months or polygons and damaged lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_layout.h"

namespace terravel {

// The column grid of a value line. Label field 0 is the first 8 characters;
// value field i follows label field i. Fields past the end of the line are
// short or empty.
std::string_view labelField(std::string_view line, int index);
std::string_view valueField(std::string_view line, int index);
std::string withoutBlanks(std::string_view text);
// Numbers in ascending order as ranges: 3, 4, 5, 9 give "3-5, 9".
std::string numberRanges(const std::vector<int>& numbers);

// The number parser of every reader of output files: blanks are removed, then
// the text is converted with `decimalSeparator` and, when that fails, with the
// other one of "." and ",".
std::optional<double> ParseOutputValue(std::string_view text, char decimalSeparator = '.');

// A block begins at "  MONTH: ..." and ends at " #" (first 10 characters,
// blanks removed).
bool isBlockStart(std::string_view line);
bool isBlockEnd(std::string_view line);
// The month number of a block's first line (characters 9 to 18, blanks and
// colons removed) and the node number on its third line (characters 11 to 18).
std::optional<int> blockMonthNumber(std::string_view line);
std::optional<int> blockPolygonNumber(std::string_view line);

// The month scan: the last month number found in the file is N, the number of
// months of the file.
struct MonthScan {
    bool opened = false;
    int lastMonth = -1;          // N; -1 when no month block was found
    long long monthLines = 0;    // number of block first lines found
    long long lines = 0;
};
MonthScan scanMonths(const std::filesystem::path& outputFile);

struct GroupReadRequest {
    std::string_view readKey;     // a group key of the output file (It, FfA, EaU, ..., Cti)
    TableType type = TableType::PerMonth;
    int month = 0;                // per month: the wanted month
    int polygon = 0;              // per polygon: the node number of the wanted polygon
    int lastMonth = 0;            // per polygon: N, entries are months 0..N
    std::vector<int> internalNodes;  // per month: node numbers of the internal polygons, in order
    char decimalSeparator = '.';
};

struct GroupReadResult {
    bool opened = false;
    // Set when a value could not be converted: the retrieval stops with it.
    std::string error;
    // Problems that did not stop the reading (missing months or polygons,
    // damaged blocks), one line each, naming the file and line.
    std::vector<std::string> notes;
    int entryCount = 0;
    // values[q][entry]: quantity q of the group in its storage order; -1 where
    // the quantity does not apply or the entry was not found.
    std::vector<std::vector<double>> values;
    std::vector<char> present;  // 1 when the entry was found in the file
    bool ok() const { return opened && error.empty(); }
};
GroupReadResult readOutputGroup(const std::filesystem::path& outputFile, const GroupReadRequest& request);

// The polygon areas (m2) of the first block of every internal polygon, in the
// order of `internalNodes`; nothing where no block gives it.
std::vector<std::optional<double>> readPolygonAreas(const std::filesystem::path& outputFile,
                                                    const std::vector<int>& internalNodes);

// The whole file as lines; false when it cannot be opened.
bool readAllLines(const std::filesystem::path& file, std::vector<std::string>& lines);

}  // namespace terravel
