// The water and salt balance read back for display: the files of a run read
// into the same numbers and tables, and damaged or missing files reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/balance_files.h"
#include "engine/run.h"
#include "model/run_interface.h"
#include "output/balance_reader.h"
#include "output/output_tab.h"
#include "test_support.h"

namespace terravel::test {
namespace {

// The guided example shortened to three months, as guided.inp in `folder`.
std::filesystem::path threeMonthExample(const TempFolder& folder) {
    return writeExample(folder / "guided.inp", "guided_example.inp", 3);
}

// With position 0, rfind can match at the first character alone, so this is a prefix test: text
// further along a line is not found, and the leading blanks of `start` count.
bool contains(const std::vector<std::string>& lines, std::string_view start) {
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

TEST(BalanceReader, TheFilesOfARunReadBackIntoTheSameNumbersAndTables) {
    TempFolder folder;
    const auto input = threeMonthExample(folder);
    TextRunInterface ui;
    RunSession session(ui);
    // The comparison below walks series.months(), so the series is told to keep its months before
    // the run that fills it.
    session.balance().keepMonths(true);
    ASSERT_EQ(session.run({input, input, folder.path(), RunMode::AllMonths}), RunOutcome::Completed);
    const BalanceSeries& series = session.balance();

    // Found beside the output file, by the names the run gives them.
    const BalanceFilePaths paths = balanceFilesBeside(folder / "guided.out");
    // One side starts from the path of the output file, the other from that of the input; both
    // have to arrive at the same two files.
    EXPECT_EQ(paths.bal, BalanceFileNames::beside(input).bal);
    EXPECT_EQ(paths.csv, BalanceFileNames::beside(input).csv);

    const BalanceCsv csv = readBalanceCsv(paths.csv);
    ASSERT_TRUE(csv.opened);
    // The streamed part is evaluated when the check fails, thus when there is a problem to show,
    // so front() is not called on an empty list.
    EXPECT_TRUE(csv.problems.empty()) << csv.problems.front();
    const std::vector<std::string> columns = balanceCsvColumns();
    // Month and polygon are members of a row of their own, so the columns read start at the third
    // one of the file and index row.values directly.
    ASSERT_EQ(csv.columns, std::vector<std::string>(columns.begin() + 2, columns.end()));
    // Three months of ten rows: the nine polygons and the network. polygons() gives nine because
    // it leaves out the network's row.
    ASSERT_EQ(csv.rows.size(), 3u * 10);
    EXPECT_EQ(csv.months(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(csv.polygons().size(), 9u);
    // Every number as the run had it, to 0.1 m3, the kilogram and 1e-6 %.
    size_t row = 0;
    // `row` runs on over all months and is not set back, so the rows of the file must stand month
    // by month, within a month in the order of the polygons, with the network last.
    for (const MonthBalance& month : series.months()) {
        // The `<=` gives one pass more than there are polygons; that last pass takes
        // month.network, whose row reads back as polygon 0.
        for (size_t p = 0; p <= month.polygons.size(); ++p, ++row) {
            const BalanceRecord& r = p < month.polygons.size() ? month.polygons[p] : month.network;
            const BalanceRow& read = csv.rows[row];
            EXPECT_EQ(read.month, month.month);
            EXPECT_EQ(read.polygon, p < month.polygons.size() ? series.polygons()[p].node : 0);
            for (int i = 0; i < WaterTermCount; ++i) {
                const auto term = static_cast<WaterTerm>(i);
                // Written with one decimal, a volume may be off by half of 0.1, so 12.34 read as
                // 12.3 passes; the 1e-9 leaves room for floating-point error at exactly half.
                EXPECT_NEAR(read.values[static_cast<size_t>(csv.column(std::string(termInfo(term).column) + "_m3"))],
                            r[term], 0.05 + 1e-9)
                    << termInfo(term).column;
            }
            for (int i = 0; i < SaltTermCount; ++i) {
                const auto term = static_cast<SaltTerm>(i);
                // Salt is in tonnes with three decimals, so half a kilogram, 0.0005 t, is the
                // largest rounding error.
                EXPECT_NEAR(read.values[static_cast<size_t>(csv.column(std::string(termInfo(term).column) + "_t"))],
                            r[term], 0.0005 + 1e-12)
                    << termInfo(term).column;
            }
            // The sums are worked out again from the record of the run and compared with the sum
            // columns of the file, so a sum that does not fit its terms shows up here.
            const BalanceSums water = r.waterSums(), salt = r.saltSums();
            EXPECT_NEAR(read.values[static_cast<size_t>(csv.column("water_in_m3"))], water.in, 0.05 + 1e-9);
            // Percentages carry six decimals, hence half of 1e-6 as the tolerance.
            EXPECT_NEAR(read.values[static_cast<size_t>(csv.column("water_closure_pct"))], water.percent, 5e-7);
            EXPECT_NEAR(read.values[static_cast<size_t>(csv.column("salt_adjustments_t"))], salt.adjustments, 0.0005 + 1e-12);
        }
    }

    const BalanceText bal = readBalanceText(paths.bal);
    ASSERT_TRUE(bal.opened);
    EXPECT_TRUE(bal.problems.empty()) << bal.problems.front();
    std::vector<std::string> titles;
    for (const BalanceSection& section : bal.sections) titles.push_back(section.title);
    // The text ahead of the first month heading forms a section of its own, so month 1 is at index
    // 1 and the table per polygon at index 5.
    EXPECT_EQ(titles, (std::vector<std::string>{"About this file", "Month 1", "Month 2", "Month 3",
                                                "Run totals, months 1 to 3", "Per polygon"}));
    EXPECT_EQ(bal.sections[5].lines.size(), 4u + 9);  // heading, stars, two header lines, 9 polygons

    // One month: every polygon and the network; the network over the months with its total.
    // The water, then the salt, each with a blank line, heading, units and dashes.
    const auto month2 = balanceTableLines(csv, BalanceTableKind::PerMonth, 2);
    ASSERT_EQ(month2.size(), 1u + 2 * (4 + 10));
    EXPECT_EQ(month2[0], " Water and salt balance of month 2 per polygon (all: the network)");
    EXPECT_EQ(month2[2].substr(0, 24), "   Polygon      Water in");
    EXPECT_EQ(month2[16].substr(0, 24), "   Polygon       Salt in");
    EXPECT_EQ(month2.back().substr(0, 10), "       all");
    const auto network = balanceTableLines(csv, BalanceTableKind::PerPolygon, 0);
    // Three month rows and two closing lines follow the four lines that head a block, 19 lines in
    // all; the water total is therefore at 5 + 3 + 1 = 9.
    ASSERT_EQ(network.size(), 1u + 2 * (4 + 3 + 2));
    EXPECT_EQ(network[9].substr(0, 10), "     total");
    EXPECT_EQ(network.back().substr(0, 10), "     total");
    // The first 10 characters are the label and the next 14 the first value. The table is made
    // from the rounded CSV rows, so a total over three months may be off by 3 x 0.05 = 0.15 m3,
    // and for salt by 3 x 0.0005 = 0.0015 t.
    EXPECT_NEAR(std::stod(network[9].substr(10, 14)), series.network().waterSums().in, 0.15);
    EXPECT_NEAR(std::stod(network.back().substr(10, 14)), series.network().saltSums().in, 0.0015);
    // Month 7 lies outside the months 1 to 3 of the file; the caller gets a line to display, not
    // an empty list.
    EXPECT_EQ(balanceTableLines(csv, BalanceTableKind::PerMonth, 7).back(),
              " The balance holds no data of this month.");
}

// The output tab offers the balance of a run as one more category: a month
// shows the network's terms and the polygons' sums, polygon 0 the network's
// run totals; the tables are saved but give no graph. A run without its
// balance offers none.
TEST(BalanceInTheOutputTab, RetrievedByMonthOrPolygonAndOfferedOnlyWhenWritten) {
    TempFolder folder;
    const auto input = threeMonthExample(folder);
    TextRunInterface runUi;
    RunSession session(runUi);
    ASSERT_EQ(session.run({input, input, folder.path(), RunMode::AllMonths}), RunOutcome::Completed);

    TextRunInterface ui;
    OutputTab tab(ui);
    // A reference to the tab's live view: the checks below see the state after the latest call
    // without fetching it again.
    const OutputTabView& v = tab.view();
    ASSERT_TRUE(tab.openOutput(folder / "guided.out"));
    EXPECT_TRUE(v.balanceOffered);
    tab.selectDataForGraphs();
    ASSERT_TRUE(tab.goCategory(OutputCategory::WaterSaltBalance));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(tab.step(), DialogueStep::Type);

    ASSERT_TRUE(tab.goType(TableType::PerMonth));
    EXPECT_EQ(v.monthRange, "       1 - 3");
    EXPECT_EQ(v.monthField, " 1");  // the balance has no month 0
    // A refused month returns false and leaves its reason in the messages of the interface; the
    // dialogue goes on, so month 2 can be given next.
    EXPECT_FALSE(tab.goMonth("0"));
    EXPECT_EQ(ui.messages.back(), "The given year is out of range");
    ASSERT_TRUE(tab.goMonth("2"));
    const std::vector<std::string>& month = tab.shownText();
    EXPECT_EQ(month.front(), "Data_from:_" + (folder / "guided.bal").string());
    EXPECT_TRUE(contains(month, "  MONTH:     2    network of 9 internal polygons"));
    EXPECT_TRUE(contains(month, " Water and salt balance of month 2 per polygon"));
    EXPECT_TRUE(contains(month, " Storage change: positive when the polygons store more."));
    // Of the balance text, the part of the chosen month is shown and not that of the next one.
    EXPECT_FALSE(contains(month, "  MONTH:     3"));
    EXPECT_TRUE(v.outputTextShown);
    EXPECT_EQ(v.saveGroup, (ControlState{true, true}));
    EXPECT_FALSE(v.seeGraph.shown);
    EXPECT_FALSE(tab.groupReady());
    EXPECT_FALSE(tab.seeMapEnabled());
    // Asking for the graph all the same has no effect for the caller to carry out.
    EXPECT_EQ(tab.seeGraph().action, OutputTabAction::None);

    // Cancelling leaves the month table, after which the other kind of table can be chosen.
    tab.cancel();
    ASSERT_TRUE(tab.goType(TableType::PerPolygon));
    EXPECT_EQ(v.polygonRange, "0 (network), 1- 9");
    EXPECT_EQ(v.polygonField, " 0");
    // One past the last of the nine polygons, while 0 is accepted below as the network.
    EXPECT_FALSE(tab.goPolygon("10"));
    EXPECT_EQ(ui.messages.back(), "This is not an existing polygon number.");
    ASSERT_TRUE(tab.goPolygon("0"));
    const std::vector<std::string>& network = tab.shownText();
    EXPECT_EQ(network[1], "  RUN TOTALS: months 1 to 3    network of 9 internal polygons, area 921875.0 m2");
    EXPECT_TRUE(contains(network, " Water and salt balance of the network"));
    EXPECT_TRUE(contains(network, "  PER POLYGON: run totals"));
    ASSERT_TRUE(tab.goPolygon("4"));
    EXPECT_TRUE(contains(tab.shownText(), " Water and salt balance of polygon 4"));
    EXPECT_FALSE(contains(tab.shownText(), "  RUN TOTALS"));
    // As CSV, the rows of the file that the table shows.
    const std::string csv = tab.retrieval().tableAsCsv();
    EXPECT_EQ(csv.rfind("month,polygon,area_m2,", 0), 0u);
    // The line end in front ties the match to the start of a row: month 3, polygon 4, then its
    // area.
    EXPECT_NE(csv.find("\r\n3,4,93750,"), std::string::npos);
    // One line end for the header and one for each of the three months of polygon 4.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3);
    ASSERT_TRUE(tab.saveGroup(folder / "balance4.prn"));
    EXPECT_EQ(readLines(folder / "balance4.prn").size(), tab.shownText().size());

    // A run without its balance removes the old files: nothing is offered.
    RunRequest request{input, input, folder.path(), RunMode::AllMonths};
    request.balance = false;
    ASSERT_EQ(session.run(request), RunOutcome::Completed);
    // The same tab opens the output file again, so what it offered for the earlier run must not
    // linger.
    ASSERT_TRUE(tab.openOutput(folder / "guided.out"));
    EXPECT_FALSE(v.balanceOffered);
    tab.selectDataForGraphs();
    EXPECT_FALSE(v.balanceOffered);
}

TEST(BalanceReader, DamagedAndMissingFilesAreReportedByFileAndLine) {
    TempFolder folder;
    const std::string header = "month,polygon,area_m2,water_in_m3,water_closure_pct\n";
    writeText(folder / "run_balance.csv", header +
                                              "1,1,100.000,5.000,0.000000\n"
                                              "1,2,100.000,5.000\n"         // a value short
                                              "1,3,100.000,five,0.000000\n"  // not a number
                                              "1,all,200.000,10.000,0.000000\n");
    const BalanceCsv csv = readBalanceCsv(folder / "run_balance.csv");
    // A damaged row is left out and reading goes on: the rows of polygon 1 and of the network
    // remain. The word "all" is read as polygon 0, and values[1] is the water, since values[0]
    // holds the area.
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[1].polygon, 0);
    EXPECT_DOUBLE_EQ(csv.rows[1].values[1], 10.0);
    const std::string file = (folder / "run_balance.csv").string();
    ASSERT_EQ(csv.problems.size(), 2u);
    EXPECT_EQ(csv.problems[0], "Line 3 of the file \"" + file + "\" is damaged: it does not hold a value for every column.");
    EXPECT_EQ(csv.problems[1], "'five' is not a valid floating point value (line 4 of the file \"" + file + "\")");

    // The text stops right after the heading of the water table. The month keeps its section all
    // the same, and the early end is reported as a problem beside it.
    writeText(folder / "run.bal", "\n Header\n\n  MONTH:     1    network\n *************\n WATER\n");
    const BalanceText bal = readBalanceText(folder / "run.bal");
    ASSERT_EQ(bal.sections.size(), 2u);
    EXPECT_EQ(bal.sections[1].title, "Month 1");
    ASSERT_EQ(bal.problems.size(), 1u);
    EXPECT_NE(bal.problems[0].find("the file ends within a table"), std::string::npos);

    // A missing text file is told apart by `opened` and by one problem naming the cause; nothing
    // is thrown to the caller.
    const BalanceText missing = readBalanceText(folder / "none.bal");
    EXPECT_FALSE(missing.opened);
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_NE(missing.problems[0].find("could not be opened"), std::string::npos);
    EXPECT_FALSE(readBalanceCsv(folder / "none_balance.csv").opened);
}

}  // namespace
}  // namespace terravel::test
