// The water and salt balance read back for display: the files of a run read
// into the same numbers and tables, and damaged or missing files reported.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/balance_files.h"
#include "engine/run.h"
#include "model/run_interface.h"
#include "output/balance_reader.h"
#include "test_support.h"

namespace terravel::test {
namespace {

TEST(BalanceReader, TheFilesOfARunReadBackIntoTheSameNumbersAndTables) {
    TempFolder folder;
    std::vector<std::string> lines = readLines(sourcePath("examples/guided_example.inp"));
    lines[2] = "3 1 1  99";  // three months
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const auto input = folder / "guided.inp";
    writeText(input, text);
    TextRunInterface ui;
    RunSession session(ui);
    session.balance().keepMonths(true);
    ASSERT_EQ(session.run({input, input, folder.path(), RunMode::AllMonths}), RunOutcome::Completed);
    const BalanceSeries& series = session.balance();

    // Found beside the output file, by the names the run gives them.
    const BalanceFilePaths paths = balanceFilesBeside(folder / "guided.out");
    EXPECT_EQ(paths.bal, BalanceFileNames::beside(input).bal);
    EXPECT_EQ(paths.csv, BalanceFileNames::beside(input).csv);

    const BalanceCsv csv = readBalanceCsv(paths.csv);
    ASSERT_TRUE(csv.opened);
    EXPECT_TRUE(csv.problems.empty()) << csv.problems.front();
    const std::vector<std::string> columns = balanceCsvColumns();
    ASSERT_EQ(csv.columns, std::vector<std::string>(columns.begin() + 2, columns.end()));
    ASSERT_EQ(csv.rows.size(), 3u * 10);
    EXPECT_EQ(csv.months(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(csv.polygons().size(), 9u);
    // Every number as the run had it, to 0.1 m3, the kilogram and 1e-6 %.
    size_t row = 0;
    for (const MonthBalance& month : series.months()) {
        for (size_t p = 0; p <= month.polygons.size(); ++p, ++row) {
            const BalanceRecord& r = p < month.polygons.size() ? month.polygons[p] : month.network;
            const BalanceRow& read = csv.rows[row];
            EXPECT_EQ(read.month, month.month);
            EXPECT_EQ(read.polygon, p < month.polygons.size() ? series.polygons()[p].node : 0);
            for (int i = 0; i < WaterTermCount; ++i) {
                const auto term = static_cast<WaterTerm>(i);
                EXPECT_NEAR(read.values[static_cast<size_t>(csv.column(std::string(termInfo(term).column) + "_m3"))],
                            r[term], 0.05 + 1e-9)
                    << termInfo(term).column;
            }
            for (int i = 0; i < SaltTermCount; ++i) {
                const auto term = static_cast<SaltTerm>(i);
                EXPECT_NEAR(read.values[static_cast<size_t>(csv.column(std::string(termInfo(term).column) + "_t"))],
                            r[term], 0.0005 + 1e-12)
                    << termInfo(term).column;
            }
            const BalanceSums water = r.waterSums(), salt = r.saltSums();
            EXPECT_NEAR(read.values[static_cast<size_t>(csv.column("water_in_m3"))], water.in, 0.05 + 1e-9);
            EXPECT_NEAR(read.values[static_cast<size_t>(csv.column("water_closure_pct"))], water.percent, 5e-7);
            EXPECT_NEAR(read.values[static_cast<size_t>(csv.column("salt_adjustments_t"))], salt.adjustments, 0.0005 + 1e-12);
        }
    }

    const BalanceText bal = readBalanceText(paths.bal);
    ASSERT_TRUE(bal.opened);
    EXPECT_TRUE(bal.problems.empty()) << bal.problems.front();
    std::vector<std::string> titles;
    for (const BalanceSection& section : bal.sections) titles.push_back(section.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"About this file", "Month 1", "Month 2", "Month 3",
                                                "Run totals, months 1 to 3", "Per polygon"}));
    EXPECT_EQ(bal.sections[5].lines.size(), 4u + 9);  // heading, stars, two header lines, 9 polygons

    // One month: every polygon and the network; the network over the months with its total.
    const auto month2 = balanceTableLines(csv, BalanceTableKind::PerMonth, 2);
    ASSERT_EQ(month2.size(), 4u + 10);
    EXPECT_EQ(month2[0], " Water and salt balance of month 2");
    EXPECT_EQ(month2.back().substr(0, 10), "       all");
    const auto network = balanceTableLines(csv, BalanceTableKind::PerPolygon, 0);
    ASSERT_EQ(network.size(), 4u + 3 + 2);
    EXPECT_EQ(network.back().substr(0, 10), "     total");
    const double waterIn = series.network().waterSums().in;
    EXPECT_NEAR(std::stod(network.back().substr(10, 14)), waterIn, 0.15);
    EXPECT_EQ(balanceTableLines(csv, BalanceTableKind::PerMonth, 7).back(),
              " The balance holds no data of this month.");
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
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[1].polygon, 0);
    EXPECT_DOUBLE_EQ(csv.rows[1].values[1], 10.0);
    const std::string file = (folder / "run_balance.csv").string();
    ASSERT_EQ(csv.problems.size(), 2u);
    EXPECT_EQ(csv.problems[0], "Line 3 of the file \"" + file + "\" is damaged: it does not hold a value for every column.");
    EXPECT_EQ(csv.problems[1], "'five' is not a valid floating point value (line 4 of the file \"" + file + "\")");

    writeText(folder / "run.bal", "\n Header\n\n  MONTH:     1    network\n *************\n WATER\n");
    const BalanceText bal = readBalanceText(folder / "run.bal");
    ASSERT_EQ(bal.sections.size(), 2u);
    EXPECT_EQ(bal.sections[1].title, "Month 1");
    ASSERT_EQ(bal.problems.size(), 1u);
    EXPECT_NE(bal.problems[0].find("the file ends within a table"), std::string::npos);

    const BalanceText missing = readBalanceText(folder / "none.bal");
    EXPECT_FALSE(missing.opened);
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_NE(missing.problems[0].find("could not be opened"), std::string::npos);
    EXPECT_FALSE(readBalanceCsv(folder / "none_balance.csv").opened);
}

}  // namespace
}  // namespace terravel::test
