// The output retrieval: an opened monthly output file with the network data of
// its input file, the selection of category, table type and month or polygon
// with its messages, and the table on show. The output tab drives it step by
// step; the command line and the tests drive it the same way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/run_interface.h"
#include "output/balance_reader.h"
#include "output/group_file.h"
#include "output/output_layout.h"
#include "output/output_network.h"
#include "output/output_tables.h"

namespace terravel {

class OutputRetrieval {
public:
    explicit OutputRetrieval(RunInterface& ui, char decimalSeparator = '.');

    // Before a new file is chosen while one is open: asks whether to open a
    // new one. False keeps the present file.
    bool askForNewOutputFile();

    // Opens the chosen monthly output file (an empty path means no choice) and
    // loads the network data of its input file. With `keepText` the whole file
    // is kept for display. False, after a message, when nothing can be retrieved.
    bool openOutputFile(const std::filesystem::path& file, bool keepText = true);

    bool isOpen() const { return open_; }
    // Whether the run's water and salt balance (NAME.bal or NAME_balance.csv)
    // lies beside the open output file; a run without it offers no balance.
    bool balanceBeside() const;
    const std::filesystem::path& outputFile() const { return outputFile_; }
    const std::vector<std::string>& outputText() const { return outputText_; }
    const OutputNetwork& network() const { return network_; }

    // Chooses the category. The whole-table categories build their table at
    // once (true when it was built); for the others the type selection follows
    // and false is returned, except for the water and salt balance, whose
    // files are read here: true when there is a month to show.
    bool selectCategory(OutputCategory category);
    OutputCategory category() const { return category_; }

    // Chooses the table type and scans the file for its months; false when the
    // file holds no month block.
    bool selectType(TableType type);
    TableType type() const { return type_; }
    int lastMonth() const { return lastMonth_; }  // N
    // The months of the balance on show, in order.
    const std::vector<int>& balanceMonths() const { return balanceMonths_; }
    // "       0 - N" or "1- NI", the range shown with the month or polygon field.
    std::string rangeText() const;

    // The month or polygon field: checked, then the table is built. False,
    // after the system's message, leaves the present table unchanged.
    bool giveMonth(std::string_view text);
    bool givePolygon(std::string_view text);

    const ShownTable& table() const { return table_; }
    const std::optional<OutputGroup>& group() const { return group_; }
    // The output text area: "Data_from:_" and the output file, then the
    // table; for an opened group file, the whole file.
    std::vector<std::string> displayLines() const;
    // The table on show as RFC 4180 CSV (empty when none is on show).
    std::string tableAsCsv() const;

    // Output group files of the table on show.
    bool saveGroup(const std::filesystem::path& file);
    bool openGroup(const std::filesystem::path& file);

private:
    bool ensureMonthScan();
    bool buildGroupTable(int monthOrPolygon);
    bool loadBalance();
    void showBalance(BalanceTableKind kind, int monthOrPolygon);
    bool showWholeFile(const std::filesystem::path& file, ShownTableKind kind);
    void showWaitingText();
    void showNotes(const std::vector<std::string>& notes);

    RunInterface& ui_;
    char decimalSeparator_;
    bool open_ = false;
    std::filesystem::path outputFile_;
    std::vector<std::string> outputText_;
    OutputNetwork network_;
    OutputCategory category_ = OutputCategory::PolygonalCharacteristics;
    TableType type_ = TableType::PerMonth;
    bool scanned_ = false;
    int lastMonth_ = -1;
    ShownTable table_;
    std::optional<OutputGroup> group_;
    PolygonalCharacteristics characteristics_;
    std::vector<std::string> groupFileLines_;  // the group file on show, when one was opened
    // The water and salt balance, read when its category is chosen.
    BalanceText balanceText_;
    BalanceCsv balanceCsv_;
    std::vector<int> balanceMonths_;
    BalanceTableKind balanceKind_ = BalanceTableKind::PerMonth;
    int balanceShown_ = 0;  // the month or polygon on show
};

}  // namespace terravel
