/*
 * Loads the .bal text into titled sections and the CSV into rows of numbers, and lays those rows
 * out as fixed-width tables. Both readers take one line at a time from a LineReader and report
 * trouble in the result's problems list; a CSV row that cannot be read is dropped and the reading
 * goes on. balanceTableLines opens no file: it works on a BalanceCsv read before and finds its
 * columns by header name, so their order in the file does not matter. The network travels through
 * all of this as polygon 0.
 */
#include "output/balance_reader.h"

#include <algorithm>
#include <array>
#include <set>

#include "model/number_forms.h"
#include "output/line_reader.h"
#include "output/output_messages.h"

namespace terravel {

namespace msg = output_messages;

namespace {

// Limits the notes in one result; note() adds one closing entry on top, so a list it fills ends at
// 21.
constexpr std::size_t maxProblems = 20;

// With 20 entries present the next call adds the closing note instead of its text. The size is
// then 21, which matches neither branch, so later calls change nothing.
void note(std::vector<std::string>& problems, std::string text) {
    if (problems.size() < maxProblems)
        problems.push_back(std::move(text));
    else if (problems.size() == maxProblems)
        problems.push_back(msg::moreProblemsNote());
}

// substr stops at the end of a shorter line, so such a line just compares unequal.
bool startsWith(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

// The title of the table that a line opens, or nothing.
std::string sectionTitle(std::string_view line) {
    // The prefix is 8 characters long, so position 8 exists even when nothing follows it. An
    // unreadable number still gives a title, "Month ?", and so still opens a section.
    if (startsWith(line, "  MONTH:")) {
        const auto month = parseInteger(line.substr(8, 6));
        return "Month " + (month ? std::to_string(*month) : std::string("?"));
    }
    // The prefix is 21 characters long. The months run up to the first four blanks in a row, or to
    // the end of the line when there are none.
    if (startsWith(line, "  RUN TOTALS: months ")) {
        std::string_view rest = line.substr(21);
        rest = rest.substr(0, rest.find("    "));
        return "Run totals, months " + std::string(trimBlanks(rest));
    }
    if (startsWith(line, "  PER POLYGON:")) return "Per polygon";
    return {};
}

// Empty fields are kept: "3,,5" gives three fields, a trailing comma gives an empty last one, and
// an empty line gives one empty field. The field count can therefore be compared with that of the
// header. The views point into the caller's line and are good only as long as its characters stay
// in place.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// The columns of the tables of sums: the CSV column, the heading, the unit,
// and the form of the numbers (decimals, or E-form for the small closure errors).
struct SumColumn {
    const char* csvColumn;
    const char* heading;
    const char* unit;
    int decimals;  // -1: E-form
};
// The order is fixed by balanceTableLines, which computes places 5 and 11 (the closures in %) from
// places 4 and 0 and from 10 and 6. Moving or inserting an entry means changing those indexes too.
constexpr std::array<SumColumn, 12> sumColumns = {{
    {"water_in_m3", "Water in", "m3", 1},
    {"water_out_m3", "Water out", "m3", 1},
    {"water_storage_change_m3", "Storage", "m3", 1},
    {"water_adjustments_m3", "Adjustments", "m3", 1},
    {"water_closure_m3", "Closure", "m3", -1},
    {"water_closure_pct", "Closure", "% of in", -1},
    {"salt_in_t", "Salt in", "t", 3},
    {"salt_out_t", "Salt out", "t", 3},
    {"salt_storage_change_t", "Storage", "t", 3},
    {"salt_adjustments_t", "Adjustments", "t", 3},
    {"salt_closure_t", "Closure", "t", -1},
    {"salt_closure_pct", "Closure", "% of in", -1},
}};
constexpr int cellWidth = 14;

// The number gets 13 of the 14 places; the leading blank keeps neighbouring columns apart.
std::string cell(double value, int decimals) {
    std::string text = " ";
    if (decimals < 0)
        appendE(text, value, cellWidth - 1);
    else
        appendFixed(text, value, cellWidth - 1, decimals);
    return text;
}

// A text wider than the column is kept whole, which shifts the rest of the line to the right.
std::string rightAligned(std::string_view text, std::size_t width) {
    std::string result;
    if (text.size() < width) result.append(width - text.size(), ' ');
    result.append(text);
    return result;
}

}  // namespace

// Only the last extension is taken off: "a.b.out" gives "a.b.bal" and "a.b_balance.csv", both in
// the folder of the output file.
BalanceFilePaths balanceFilesBeside(const std::filesystem::path& outputFile) {
    BalanceFilePaths paths;
    paths.bal = outputFile;
    paths.bal.replace_extension(".bal");
    paths.csv = outputFile;
    paths.csv.replace_filename(outputFile.stem().string() + "_balance.csv");
    return paths;
}

BalanceText readBalanceText(const std::filesystem::path& balFile) {
    BalanceText result;
    LineReader reader(balFile);
    if (!reader.isOpen()) {
        result.problems.push_back(msg::fileCouldNotBeOpened(balFile.string()));
        return result;
    }
    result.opened = true;
    // This section takes the lines before the first title. It also makes sure that sections.back()
    // below has something to refer to.
    result.sections.push_back({"About this file", {}});
    bool inTable = false;  // a table opened by its first line and not yet ended by " #"
    std::string_view line;
    while (reader.next(line)) {
        const std::string title = sectionTitle(line);
        // A title closes a table still open, with a note that gives the line before the title. The
        // title line itself goes on to the end of the loop and becomes the first line of its own
        // section.
        if (!title.empty()) {
            if (inTable) note(result.problems, msg::damagedLineNote(balFile.string(), reader.lineNumber() - 1, "the table before ends early"));
            result.sections.push_back({title, {}});
            inTable = true;
        }
        // The "#" line ends the table and is not stored. Outside a table it has no such meaning
        // and is kept like other text.
        if (inTable && trimBlanks(line) == "#") {
            inTable = false;
            continue;
        }
        // The blank line after a table belongs to no table.
        if (!inTable && trimBlanks(line).empty() && result.sections.size() > 1) continue;
        result.sections.back().lines.emplace_back(line);
    }
    if (inTable) note(result.problems, msg::damagedLineNote(balFile.string(), reader.lineNumber(), "the file ends within a table"));
    return result;
}

// Counts among the values, not among the fields of the line: with the header
// "month,polygon,area_m2,water_in_m3" the place of "water_in_m3" is 1, which indexes
// BalanceRow::values directly.
int BalanceCsv::column(std::string_view name) const {
    const auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

std::vector<int> BalanceCsv::months() const {
    std::vector<int> months;
    for (const BalanceRow& row : rows)
        if (std::find(months.begin(), months.end(), row.month) == months.end()) months.push_back(row.month);
    return months;
}

// The set only tells whether a number was met before; the vector keeps the order of the file.
std::vector<int> BalanceCsv::polygons() const {
    std::vector<int> polygons;
    std::set<int> seen;
    for (const BalanceRow& row : rows)
        if (row.polygon != 0 && seen.insert(row.polygon).second) polygons.push_back(row.polygon);
    return polygons;
}

BalanceCsv readBalanceCsv(const std::filesystem::path& csvFile) {
    BalanceCsv result;
    LineReader reader(csvFile);
    const std::string file = csvFile.string();
    if (!reader.isOpen()) {
        result.problems.push_back(msg::fileCouldNotBeOpened(file));
        return result;
    }
    result.opened = true;
    std::string_view line;
    // An empty file counts as opened and gives no columns, no rows and no problem.
    if (!reader.next(line)) return result;
    const std::vector<std::string_view> header = splitFields(line);
    // The names must match exactly, and at least one value column must follow. Without such a
    // header the places of the values are unknown, so nothing more is read.
    if (header.size() < 3 || header[0] != "month" || header[1] != "polygon") {
        note(result.problems, msg::damagedLineNote(file, reader.lineNumber(), "no header of a balance file"));
        return result;
    }
    for (std::size_t i = 2; i < header.size(); ++i) result.columns.emplace_back(header[i]);
    while (reader.next(line)) {
        if (trimBlanks(line).empty()) continue;
        const std::vector<std::string_view> fields = splitFields(line);
        // Together with the test of each value below, this makes every stored row hold exactly as
        // many values as there are columns.
        if (fields.size() != header.size()) {
            note(result.problems, msg::damagedLineNote(file, reader.lineNumber(), "it does not hold a value for every column"));
            continue;
        }
        BalanceRow row;
        const auto month = parseInteger(fields[0]);
        // "all" marks the row of the network, which is stored as polygon 0.
        const auto polygon = trimBlanks(fields[1]) == "all" ? std::optional<long long>(0) : parseInteger(fields[1]);
        if (!month || !polygon) {
            note(result.problems, msg::damagedLineNote(file, reader.lineNumber(), "no month or polygon number"));
            continue;
        }
        row.month = static_cast<int>(*month);
        row.polygon = static_cast<int>(*polygon);
        row.values.reserve(fields.size() - 2);
        bool readable = true;
        // Stops at the first unreadable value, so a bad row gives one note and is left out as a
        // whole.
        for (std::size_t i = 2; i < fields.size() && readable; ++i) {
            const auto value = parseNumber(fields[i]);
            if (!value) {
                note(result.problems, msg::conversionErrorMessage(fields[i], file, reader.lineNumber()));
                readable = false;
            } else {
                row.values.push_back(*value);
            }
        }
        if (readable) result.rows.push_back(std::move(row));
    }
    return result;
}

std::vector<std::string> balanceTableLines(const BalanceCsv& csv, BalanceTableKind kind, int monthOrPolygon) {
    std::vector<std::string> lines;
    const bool perMonth = kind == BalanceTableKind::PerMonth;
    if (perMonth)
        lines.push_back(" Water and salt balance of month " + std::to_string(monthOrPolygon));
    else if (monthOrPolygon == 0)
        lines.push_back(" Water and salt balance of the network");
    else
        lines.push_back(" Water and salt balance of polygon " + std::to_string(monthOrPolygon));

    std::array<int, sumColumns.size()> places{};
    for (std::size_t c = 0; c < sumColumns.size(); ++c) places[c] = csv.column(sumColumns[c].csvColumn);
    std::string heading = perMonth ? "   Polygon" : "     Month";
    // Ten blanks stand under the ten characters of "   Polygon" or "     Month", the width addRow
    // gives its label.
    std::string units(10, ' ');
    for (const SumColumn& column : sumColumns) {
        heading += rightAligned(column.heading, cellWidth);
        units += rightAligned(column.unit, cellWidth);
    }
    lines.push_back(heading);
    lines.push_back(units);
    lines.push_back(std::string(heading.size(), '-'));

    std::array<double, sumColumns.size()> totals{};
    // Takes either a row of the file or the sums; row is used only when sums is null. A column
    // that the file does not have shows "-" in a row.
    auto addRow = [&](std::string label, const BalanceRow* row, const std::array<double, sumColumns.size()>* sums) {
        std::string text = rightAligned(label, 10);
        for (std::size_t c = 0; c < sumColumns.size(); ++c) {
            const int place = places[c];
            double value = 0;
            if (sums)
                value = (*sums)[c];
            else if (place >= 0 && static_cast<std::size_t>(place) < row->values.size())
                value = row->values[static_cast<std::size_t>(place)];
            else {
                text += rightAligned("-", cellWidth);
                continue;
            }
            text += cell(value, sumColumns[c].decimals);
        }
        lines.push_back(text);
    };
    int count = 0;
    for (const BalanceRow& row : csv.rows) {
        // In a month table monthOrPolygon is a month and the network row is among the rows shown;
        // in a polygon table it is a polygon, with 0 selecting the network.
        if (perMonth ? row.month != monthOrPolygon : row.polygon != monthOrPolygon) continue;
        ++count;
        addRow(perMonth ? (row.polygon == 0 ? std::string("all") : std::to_string(row.polygon))
                        : std::to_string(row.month),
               &row, nullptr);
        // The sums are shown only in the table of one polygon, where each row is another month. A
        // month table gets no total line.
        for (std::size_t c = 0; c < sumColumns.size(); ++c) {
            const int place = places[c];
            if (place >= 0 && static_cast<std::size_t>(place) < row.values.size())
                totals[c] += row.values[static_cast<std::size_t>(place)];
        }
    }
    // Example: inflows of 100 and 300 m3 with closures of 1 m3 each give 100 * 2 / 400 = 0.5 %,
    // while adding the monthly 1 % and 0.33 % would give 1.33 %. Without inflow the percentage is
    // set to 0, which avoids a division by zero.
    if (!perMonth && count > 0) {
        // The closure in % of the whole inflow, not the sum of the months' %.
        totals[5] = totals[0] > 0 ? 100.0 * totals[4] / totals[0] : 0.0;
        totals[11] = totals[6] > 0 ? 100.0 * totals[10] / totals[6] : 0.0;
        lines.push_back(std::string(heading.size(), '-'));
        addRow("total", nullptr, &totals);
    }
    if (count == 0) lines.push_back(perMonth ? " The balance holds no data of this month."
                                             : " The balance holds no data of this polygon.");
    return lines;
}

}  // namespace terravel
