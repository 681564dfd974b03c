// The balance-file readers: bytes of any content are read as the balance
// tables (NAME.bal) and as the balance CSV (NAME_balance.csv) of a run, as
// the output tab reads them, and the tables of the sums are built for a month
// and a polygon that the CSV holds.
#include "fuzz_support.h"
#include "output/balance_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terravel;
    readBalanceText(fuzz::writeInput("f.bal", data, size));
    const BalanceCsv csv = readBalanceCsv(fuzz::writeInput("f_balance.csv", data, size));
    const std::vector<int> months = csv.months();
    const std::vector<int> polygons = csv.polygons();
    const std::size_t pick = size > 0 ? data[0] : 0;
    if (!months.empty()) balanceTableLines(csv, BalanceTableKind::PerMonth, months[pick % months.size()]);
    balanceTableLines(csv, BalanceTableKind::PerPolygon, polygons.empty() ? 0 : polygons[pick % polygons.size()]);
    // A month and a polygon the file does not hold.
    balanceTableLines(csv, BalanceTableKind::PerMonth, -1);
    balanceTableLines(csv, BalanceTableKind::PerPolygon, -7);
    return 0;
}
