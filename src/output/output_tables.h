// Output groups and their tables: the values of one output category for all
// internal polygons in one month or for one polygon over all months, and the
// text lines the output tab shows, saves and draws.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "output/output_layout.h"
#include "output/output_reader.h"

namespace terravel {

struct OutputGroup {
    OutputCategory category = OutputCategory::SoilSalinities;
    std::string key;  // the table key: CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU or A
    TableType type = TableType::PerMonth;
    int month = 0;    // per month: the month shown
    int polygon = 0;  // per polygon: the node number shown
    int quantityCount = 0;
    int entryCount = 0;
    std::vector<int> rowNumbers;  // node numbers (per month) or month numbers (per polygon)
    // values[q][entry]; -1 marks a value that does not apply.
    std::vector<std::vector<double>> values;
    // 1 when the entry was found; an entry missing from the file shows as n.a.
    std::vector<char> present;
    std::array<bool, 7> columnFlags{};
};

// The group of a category from what the reader took from the file: the shown
// quantities in order, the depth with its sign reversed, the column flags set.
OutputGroup makeOutputGroup(OutputCategory category, TableType type, int monthOrPolygon,
                            const std::vector<int>& rowNumbers, const GroupReadResult& read);

// The words of a text, split on blanks.
std::vector<std::string> splitOnBlanks(const std::string& text);

// A column's flag is set when one of its values is above 0; for the depth the
// first column's flag is always set.
void setColumnFlags(OutputGroup& group);

// The text of one cell (9 characters or more).
std::string tableCell(double value, bool columnFlag, TableType type, bool negativeIsReal, char decimalSeparator = '.');

// The table lines: heading, titles, header, dash lines and one row per entry.
std::vector<std::string> buildTableLines(const OutputGroup& group, char decimalSeparator = '.');

// The same table as RFC 4180 CSV: a header row of the symbols, one row per
// entry, empty cells where a value does not apply.
std::string tableCsv(const OutputGroup& group);

struct PolygonalCharacteristics {
    std::vector<int> nodes;  // internal polygons
    std::vector<double> X, Y;                  // cm on the map
    std::vector<std::optional<double>> areas;  // m2
};
std::vector<std::string> buildCharacteristicsTable(const PolygonalCharacteristics& data, char decimalSeparator = '.');
std::string characteristicsCsv(const PolygonalCharacteristics& data);

// The frequency file and the ground-water flow file as CSV rows:
// Month,Symbol,Polygon,P20,P40,P60,P80 and Month,From,To,Flow.
std::string frequencyFileCsv(const std::vector<std::string>& lines, const std::vector<int>& internalNodes);
std::string flowFileCsv(const std::vector<std::string>& lines);

// One CSV field, quoted when it holds a comma, a quotation mark or a line end.
std::string csvField(const std::string& text);

}  // namespace terravel
