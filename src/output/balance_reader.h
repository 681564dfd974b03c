// Reading the water and salt balance of a run back for display. A run writes
// it beside its output file NAME.out: NAME.bal, readable tables, and
// NAME_balance.csv, one row per month and internal polygon plus one for the
// network (polygon "all"). The output tab shows the tables of the .bal file as
// they stand and builds tables of the sums from the CSV, for one month or for
// one polygon over all months.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace terravel {

struct BalanceFilePaths {
    std::filesystem::path bal;  // NAME.bal
    std::filesystem::path csv;  // NAME_balance.csv
};
// The balance files beside an output (or input) file NAME.xxx.
BalanceFilePaths balanceFilesBeside(const std::filesystem::path& outputFile);

// One table of the .bal file: its title and its lines as written.
struct BalanceSection {
    std::string title;  // "About this file", "Month 3", "Run totals, months 1 to 24", "Per polygon"
    std::vector<std::string> lines;
};

struct BalanceText {
    bool opened = false;
    std::vector<BalanceSection> sections;
    std::vector<std::string> problems;  // the file cannot be opened, a table ends early
};
BalanceText readBalanceText(const std::filesystem::path& balFile);

// One row of the CSV: month, polygon (its node number; 0 for the network) and
// the values of the columns after "polygon" (the area first).
struct BalanceRow {
    int month = 0;
    int polygon = 0;
    std::vector<double> values;
};

struct BalanceCsv {
    bool opened = false;
    std::vector<std::string> columns;  // the names of the values, from "area_m2" on
    std::vector<BalanceRow> rows;
    std::vector<std::string> problems;  // lines that could not be read, by file and line

    // The place of a column among the values; -1 when there is none.
    int column(std::string_view name) const;
    std::vector<int> months() const;    // in the order of the file, each once
    std::vector<int> polygons() const;  // node numbers, each once (the network not included)
};
BalanceCsv readBalanceCsv(const std::filesystem::path& csvFile);

// The tables of the sums: all polygons and the network in one month, or one
// polygon (0: the network) over all months with the totals at the end.
enum class BalanceTableKind { PerMonth, PerPolygon };
std::vector<std::string> balanceTableLines(const BalanceCsv& csv, BalanceTableKind kind, int monthOrPolygon);

}  // namespace terravel
