/*
 * Turns values read from an output file into groups, and groups into fixed-width text tables or
 * CSV. makeOutputGroup selects and orders the columns and sets the column flags; buildTableLines
 * then passes each found value with its flag to tableCell, so the flags must be set before a table
 * is built. The CSV of a group uses the same rows and columns but leaves cells empty where the
 * table shows a mark. Two further functions read the frequency and flow files line by line,
 * carrying the month forward from its heading line to the data lines below it.
 */
#include "output/output_tables.h"

#include <sstream>

#include "model/number_forms.h"

namespace terravel {

namespace {

std::string padCell(std::string text) {
    // A text that fills a cell gets one blank before it, so that it never runs
    // into the cell before it and a spreadsheet still reads two values.
    if (text.size() >= 9) return " " + text;
    // Blanks are added right and left in turn, starting on the right, so an odd blank ends up
    // there: "12.5" needs five and becomes two blanks, the number and three blanks.
    bool atEnd = true;
    while (text.size() < 9) {
        if (atEnd) text.push_back(' ');
        else text.insert(text.begin(), ' ');
        atEnd = !atEnd;
    }
    return text;
}

// The shortest decimal text, at most 12 characters. Cutting a longer fixed
// text drops decimals only; where a cut would change the size of the number
// (an exponent form or more than 12 digits before the point) the E-form of
// the output file is used instead.
std::string cellNumberText(double value, char decimalSeparator) {
    // The result has at most 12 characters only on the first two returns; the E-form is returned
    // at whatever length it has. padCell does not shorten it, so a long number widens its cell and
    // shifts the rest of the row.
    std::string text = formatGeneral(value, decimalSeparator);
    if (text.size() <= 12) return text;
    const std::size_t point = text.find(decimalSeparator);
    // The cut does not round: "1234.567890123" becomes "1234.5678901". The separator must stand at
    // index 11 or lower, otherwise the cut would remove digits of the whole part.
    if (text.find('E') == std::string::npos && point != std::string::npos && point < 12) return text.substr(0, 12);
    return std::string(trimBlanks(formatE(value, 10, decimalSeparator)));
}

// Each row, the last one included, ends in CR LF, and each field is quoted by csvField where
// needed, so callers pass plain text.
void appendCsvRow(std::string& csv, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        csv += csvField(fields[i]);
    }
    csv += "\r\n";
}

}  // namespace

// Reading with >> skips runs of white space, tabs included, so no word is ever empty, and a blank
// text gives an empty list.
std::vector<std::string> splitOnBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The caller's row numbers and the reader's result are matched by position: entry e has
// rowNumbers[e], present[e] and values[q][e]. The number given as monthOrPolygon goes to the field
// that fits the table type, and the other one keeps its 0.
OutputGroup makeOutputGroup(OutputCategory category, TableType type, int monthOrPolygon,
                            const std::vector<int>& rowNumbers, const GroupReadResult& read) {
    const OutputCategoryInfo& info = categoryInfo(category);
    OutputGroup group;
    group.category = category;
    group.key = std::string(info.tableKey);
    group.type = type;
    (type == TableType::PerMonth ? group.month : group.polygon) = monthOrPolygon;
    group.quantityCount = info.shownCount;
    group.entryCount = read.entryCount;
    group.rowNumbers = rowNumbers;
    // The table functions index rowNumbers up to entryCount, so the list is brought to that
    // length: surplus numbers are dropped and lacking ones become 0.
    group.rowNumbers.resize(static_cast<std::size_t>(read.entryCount), 0);
    group.present = read.present;
    for (int q = 0; q < info.shownCount; ++q) {
        // The position of the shown quantity among those the reader delivered. If the reader has
        // no such column, the group gets one filled with -1, so values always has quantityCount
        // columns.
        const auto source = static_cast<std::size_t>(info.shown[static_cast<std::size_t>(q)]);
        group.values.push_back(source < read.values.size()
                                   ? read.values[source]
                                   : std::vector<double>(static_cast<std::size_t>(read.entryCount), -1.0));
    }
    // The depth table shows a water table below the soil surface as a negative value.
    if (category == OutputCategory::WaterTableDepth && !group.values.empty())
        for (std::size_t e = 0; e < group.values[0].size(); ++e)
            if (group.present[e]) group.values[0][e] = -group.values[0][e];
    // Comes last because the flags depend on the values as they are shown, after the depth has
    // changed sign.
    setColumnFlags(group);
    return group;
}

// Flags are cleared first, so the function can be called again after the values change. Zero and
// -1 set no flag: a column of 0 and -1 stays unflagged, one of 0 and 0.3 is flagged. Entries
// beyond the end of present count as found, and columns after the seventh have no flag to set.
void setColumnFlags(OutputGroup& group) {
    group.columnFlags.fill(false);
    for (std::size_t q = 0; q < group.values.size() && q < 7; ++q)
        for (std::size_t e = 0; e < group.values[q].size(); ++e)
            if ((e >= group.present.size() || group.present[e]) && group.values[q][e] > 0) group.columnFlags[q] = true;
    // A depth column may hold nothing but negative values and still be in use, which the test for
    // values above 0 would miss.
    if (group.key == "Dw") group.columnFlags[0] = true;
}

// The order of the tests matters. A negative value is first taken as a mark, unless negatives are
// real for this table: "n.a." when nothing in the column is above 0, a dash when other entries do
// have values. Only then is it treated as a number. The fixed texts are all 9 characters wide,
// like a padded number.
std::string tableCell(double value, bool columnFlag, TableType type, bool negativeIsReal, char decimalSeparator) {
    if (value < 0 && !negativeIsReal) {
        if (!columnFlag) return "  n.a.   ";
        return type == TableType::PerMonth ? "   -     " : "    -    ";
    }
    // A tiny positive value such as 0.0004 would otherwise take a long text; 0 and 0.001 itself go
    // on to the number text.
    if (value > 0 && value < 0.001 && columnFlag) return "  0.0    ";
    return padCell(cellNumberText(value, decimalSeparator));
}

// The group must be consistent: rowNumbers and each column need entryCount elements, values needs
// quantityCount columns, and quantityCount may not exceed the seven column flags. A key without
// table texts gives an empty list.
std::vector<std::string> buildTableLines(const OutputGroup& group, char decimalSeparator) {
    std::vector<std::string> lines;
    const TableTexts* texts = tableTexts(group.key);
    if (!texts) return lines;
    const bool perMonth = group.type == TableType::PerMonth;
    // Seven lines come before the rows and one dash line after them, so 9 covers them with one to
    // spare.
    lines.reserve(static_cast<std::size_t>(group.entryCount) + 9);
    lines.push_back(perMonth ? "MONTH" + std::to_string(group.month) : "POLYGON_Nr_" + std::to_string(group.polygon));
    lines.emplace_back();
    lines.emplace_back(perMonth ? texts->perMonthTitle1 : texts->perPolygonTitle1);
    lines.emplace_back(perMonth ? texts->perMonthTitle2 : texts->perPolygonTitle2);
    lines.emplace_back();
    lines.emplace_back(perMonth ? texts->perMonthHeader : texts->perPolygonHeader);
    const std::string dash(perMonth ? texts->perMonthDash : texts->perPolygonDash);
    lines.push_back(dash);
    const bool negativeIsReal = negativeValuesAreReal(group.key);
    for (int e = 0; e < group.entryCount; ++e) {
        const auto entry = static_cast<std::size_t>(e);
        std::string row = formatInt(group.rowNumbers[entry], 3) + "       ";
        const bool found = entry >= group.present.size() || group.present[entry];
        for (int q = 0; q < group.quantityCount; ++q) {
            const auto quantity = static_cast<std::size_t>(q);
            if (!found) row += "  n.a.   ";
            else
                row += tableCell(group.values[quantity][entry], group.columnFlags[quantity], group.type, negativeIsReal,
                                 decimalSeparator);
        }
        lines.push_back(std::move(row));
    }
    lines.push_back(dash);
    return lines;
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quotation mark inside the field is doubled, so a"b is written as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string tableCsv(const OutputGroup& group) {
    std::string csv;
    const TableTexts* texts = tableTexts(group.key);
    if (!texts) return csv;
    const bool perMonth = group.type == TableType::PerMonth;
    // Every blank-separated word of the table header becomes a column name, so the header must
    // have one word per column, the row number's included, to stay in line with the rows.
    std::vector<std::string> header = splitOnBlanks(std::string(perMonth ? texts->perMonthHeader : texts->perPolygonHeader));
    appendCsvRow(csv, header);
    const bool negativeIsReal = negativeValuesAreReal(group.key);
    for (int e = 0; e < group.entryCount; ++e) {
        const auto entry = static_cast<std::size_t>(e);
        std::vector<std::string> row{std::to_string(group.rowNumbers[entry])};
        const bool found = entry >= group.present.size() || group.present[entry];
        for (int q = 0; q < group.quantityCount; ++q) {
            const double value = group.values[static_cast<std::size_t>(q)][entry];
            // Empty where the text table shows "n.a." or a dash. Other values are written without
            // the table's cut to 12 characters and without its 0.0 for tiny values.
            row.push_back(!found || (value < 0 && !negativeIsReal) ? std::string() : formatGeneral(value));
        }
        appendCsvRow(csv, row);
    }
    return csv;
}

// The nodes decide the number of rows. Coordinates and areas are matched by position and may be
// shorter lists; what is lacking shows as "n.a.".
std::vector<std::string> buildCharacteristicsTable(const PolygonalCharacteristics& data, char decimalSeparator) {
    const std::string dash = "\"- - - - - - - - - - - - - - - - - - - - - - - - - -\"";
    std::vector<std::string> lines{"Polygonal_coordinates", "",
                                   " Polygon      Nodal_coordinates in_cm.     Polygonal",
                                   " number          X              Y          area(m2)", dash};
    auto field = [](const std::string& text, int blanks) {
        // Right-aligned in blanks + 5 characters; a longer text extends to the right.
        std::string out(static_cast<std::size_t>(blanks), ' ');
        // With 8 blanks, "12.5" gets one more and fills 13 characters.
        if (text.size() < 5) out.append(5 - text.size(), ' ');
        return out + text;
    };
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        std::string row = formatInt(data.nodes[i], 5);
        row += field(i < data.X.size() ? formatGeneral(data.X[i], decimalSeparator) : "n.a.", 8);
        row += field(i < data.Y.size() ? formatGeneral(data.Y[i], decimalSeparator) : "n.a.", 10);
        row += "           ";
        // The length is tested before the element is read, and the element may itself be empty;
        // both cases give "n.a.".
        row += i < data.areas.size() && data.areas[i] ? formatGeneral(*data.areas[i], decimalSeparator) : "n.a.";
        lines.push_back(std::move(row));
    }
    lines.push_back(dash);
    return lines;
}

std::string characteristicsCsv(const PolygonalCharacteristics& data) {
    std::string csv;
    appendCsvRow(csv, {"Polygon", "X", "Y", "Area"});
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        appendCsvRow(csv, {std::to_string(data.nodes[i]), i < data.X.size() ? formatGeneral(data.X[i]) : "",
                           i < data.Y.size() ? formatGeneral(data.Y[i]) : "",
                           i < data.areas.size() && data.areas[i] ? formatGeneral(*data.areas[i]) : ""});
    }
    return csv;
}

std::string frequencyFileCsv(const std::vector<std::string>& lines, const std::vector<int>& internalNodes) {
    std::string csv;
    appendCsvRow(csv, {"Month", "Symbol", "Polygon", "P20", "P40", "P60", "P80"});
    std::string month;
    for (const std::string& line : lines) {
        // The month applies to all salinity lines until the next month line; 8 is the length of
        // the prefix.
        if (line.rfind("  MONTH:", 0) == 0) {
            month = std::string(trimBlanks(std::string_view(line).substr(8)));
            continue;
        }
        // A salinity line: the name field "  \"CrA in NODE\"", then the
        // polygon's sequence number and the four values.
        if (line.size() < 15 || line.compare(0, 3, "  \"") != 0 || line.compare(6, 9, " in NODE\"") != 0) continue;
        // The name field fills characters 0 to 14, with the symbol at 3 to 5. The length test
        // above also keeps compare and substr within the line.
        const std::vector<std::string> words = splitOnBlanks(line.substr(15));
        if (words.size() < 5) continue;
        std::string polygon = words[0];
        // The file counts polygons from 1: with internal nodes 1, 2 and 5, sequence 3 becomes node
        // 5. A number out of range, or a word that is no number, stays as written.
        if (const auto sequence = parseInteger(words[0]); sequence && *sequence >= 1 &&
                                                          *sequence <= static_cast<long long>(internalNodes.size()))
            polygon = std::to_string(internalNodes[static_cast<std::size_t>(*sequence - 1)]);
        std::vector<std::string> row{month, line.substr(3, 3), polygon};
        for (int i = 1; i <= 4; ++i) {
            const auto value = parseNumber(words[static_cast<std::size_t>(i)]);
            // A word that does not parse as a number is passed on unchanged, so the row keeps its
            // seven fields.
            row.push_back(value ? formatGeneral(*value) : words[static_cast<std::size_t>(i)]);
        }
        appendCsvRow(csv, row);
    }
    return csv;
}

// Works as a small state machine: a month line, then for each node a "from node" line, a "to
// node:" line and a line of flows. Flows 0.5 and -0.2 from node 3 with neighbours 1 and 4 give two
// rows, 3 to 1 and 3 to 4.
std::string flowFileCsv(const std::vector<std::string>& lines) {
    std::string csv;
    appendCsvRow(csv, {"Month", "From", "To", "Flow"});
    std::string month, from;
    std::vector<std::string> neighbours;
    for (const std::string& line : lines) {
        if (line.rfind("  MONTH:", 0) == 0) {
            month = std::string(trimBlanks(std::string_view(line).substr(8)));
        } else if (line.rfind("  \"from node\"", 0) == 0) {
            from = std::string(trimBlanks(std::string_view(line).substr(13)));
            // Forgets the former node's neighbours, so flows without a "to node:" line of their
            // own give no rows.
            neighbours.clear();
        } else if (line.rfind("- - \"to node:\"", 0) == 0) {
            neighbours = splitOnBlanks(line.substr(14));
        } else if (line.rfind("- - -  ", 0) == 0 && !from.empty()) {
            const std::vector<std::string> flows = splitOnBlanks(line.substr(5));
            // Flows and neighbours are paired by position; whatever is left over on either side is
            // dropped.
            for (std::size_t i = 0; i < flows.size() && i < neighbours.size(); ++i) {
                const auto value = parseNumber(flows[i]);
                appendCsvRow(csv, {month, from, neighbours[i], value ? formatGeneral(*value) : flows[i]});
            }
            // Only the first flow line after a "from node" line counts; later lines that begin
            // with dashes are skipped until a new node is named.
            from.clear();
        }
    }
    return csv;
}

}  // namespace terravel
