/*
 * Turns the per-term amounts of a balance into sums, a network record and run totals. The group of
 * each term comes from the tables of balance_terms.h, whose bounds are worked out at compile time,
 * so every sum is a loop over one index range. A month's polygon records can be merged by
 * networkRecord; the resulting month then goes to BalanceSeries::addMonth, which has an effect
 * only after start().
 */
#include "engine/balance_record.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace terravel {

namespace {

// The terms of a table come group by group (In, Out, Storage, Adjustment,
// Shown): where each group starts, and the end.
template <size_t N>
constexpr std::array<size_t, 6> groupBounds(const std::array<BalanceTermInfo, N>& table) {
    // One pass suffices because the scan never goes back: the water table gives {0, 9, 20, 22, 27,
    // 28}. An empty group gets equal bounds, as Shown does for salt (31, 31).
    std::array<size_t, 6> bounds{};
    size_t i = 0;
    for (int group = 0; group < 5; ++group) {
        bounds[static_cast<size_t>(group)] = i;
        while (i < N && static_cast<int>(table[i].group) == group) ++i;
    }
    bounds[5] = i;
    return bounds;
}

constexpr auto waterGroups = groupBounds(waterTermTable);
constexpr auto saltGroups = groupBounds(saltTermTable);
// A row out of group order stops the scan early, so the last bound falls short of the count and
// the build fails. Order within a group is not checked: each row must stand at the place of its
// enumerator.
static_assert(waterGroups[5] == WaterTermCount && saltGroups[5] == SaltTermCount,
              "the balance terms are listed group by group");

template <size_t N>
double rangeSum(const std::array<double, N>& values, const std::array<size_t, 6>& bounds, BalanceGroup group) {
    const auto g = static_cast<size_t>(group);
    double sum = 0;
    for (size_t i = bounds[g]; i < bounds[g + 1]; ++i) sum += values[i];
    return sum;
}

template <size_t N>
BalanceSums sumsOf(const std::array<double, N>& values, const std::array<size_t, 6>& bounds) {
    BalanceSums s;
    s.in = rangeSum(values, bounds, BalanceGroup::In);
    s.out = rangeSum(values, bounds, BalanceGroup::Out);
    s.storage = rangeSum(values, bounds, BalanceGroup::Storage);
    s.adjustments = rangeSum(values, bounds, BalanceGroup::Adjustment);
    // Shown terms stay out. With in 100, out 70, storage 25 and adjustments 3, the closure is 2,
    // or 2 %.
    s.closure = s.in - s.out - s.storage - s.adjustments;
    s.percent = closurePercent(s.closure, s.in);
    return s;
}

}  // namespace

double closurePercent(double closure, double inflow) { return inflow > 0 ? 100.0 * closure / inflow : 0.0; }

BalanceSums BalanceRecord::waterSums() const { return sumsOf(water, waterGroups); }
BalanceSums BalanceRecord::saltSums() const { return sumsOf(salt, saltGroups); }
double BalanceRecord::waterSum(BalanceGroup group) const { return rangeSum(water, waterGroups, group); }
double BalanceRecord::saltSum(BalanceGroup group) const { return rangeSum(salt, saltGroups, group); }

void BalanceRecord::add(const BalanceRecord& other) {
    for (size_t i = 0; i < water.size(); ++i) water[i] += other.water[i];
    for (size_t i = 0; i < salt.size(); ++i) salt[i] += other.salt[i];
}

BalanceRecord networkRecord(const std::vector<BalanceRecord>& polygons) {
    BalanceRecord network;
    for (const BalanceRecord& record : polygons) network.add(record);
    // Between internal polygons the exchange moves water and salt within the
    // network: it leaves the network's terms, and what of it does not cancel
    // (each polygon works out its own side) becomes an adjustment.
    auto moveExchange = [](auto& values, std::initializer_list<size_t> in, std::initializer_list<size_t> out,
                           size_t adjust) {
        // Each term is read and set to zero in one step, so the exchange cannot be counted both in
        // its group and in the adjustment.
        double exchangedIn = 0, exchangedOut = 0;
        for (size_t i : in) exchangedIn += std::exchange(values[i], 0.0);
        for (size_t i : out) exchangedOut += std::exchange(values[i], 0.0);
        // Out minus in keeps the network's closure unchanged: 10 in and 12 out contributed -2
        // before, and an adjustment of +2 is subtracted to give -2 again.
        values[adjust] += exchangedOut - exchangedIn;
    };
    auto w = [](WaterTerm term) { return static_cast<size_t>(term); };
    auto s = [](SaltTerm term) { return static_cast<size_t>(term); };
    moveExchange(network.water, {w(WaterTerm::TransitionInInternal), w(WaterTerm::AquiferInInternal)},
                 {w(WaterTerm::TransitionOutInternal), w(WaterTerm::AquiferOutInternal)},
                 w(WaterTerm::AdjustInternalExchange));
    moveExchange(network.salt, {s(SaltTerm::AquiferInInternal)}, {s(SaltTerm::AquiferOutInternal)},
                 s(SaltTerm::AdjustInternalExchange));
    return network;
}

void BalanceSeries::start(std::vector<BalancePolygon> polygons) {
    started_ = true;
    polygons_ = std::move(polygons);
    // Sized from the member, since the parameter has been moved from.
    totals_.assign(polygons_.size(), BalanceRecord{});
    network_ = BalanceRecord{};
    largestWater_.assign(polygons_.size(), Largest{});
    largestSalt_.assign(polygons_.size(), Largest{});
    firstMonth_ = lastMonth_ = monthCount_ = 0;
    months_.clear();
}

void BalanceSeries::addMonth(const MonthBalance& month) {
    if (!started_) return;
    if (monthCount_ == 0) firstMonth_ = month.month;
    lastMonth_ = month.month;
    ++monthCount_;
    if (keepMonths_) months_.push_back(month);
    network_.add(month.network);
    // Records beyond the polygons given to start() are ignored, and missing ones leave their
    // totals unchanged.
    const size_t n = std::min(month.polygons.size(), totals_.size());
    for (size_t p = 0; p < n; ++p) {
        const BalanceRecord& record = month.polygons[p];
        totals_[p].add(record);
        auto keep = [&month](Largest& largest, double closure, double percent) {
            // Sizes are compared without sign, but the signed value is kept: -5 replaces 3, and a
            // later 5 does not replace -5, so the earliest month wins a tie.
            if (largest.month == 0 || std::abs(closure) > std::abs(largest.closure)) largest = {closure, percent, month.month};
        };
        const BalanceSums water = record.waterSums();
        const BalanceSums salt = record.saltSums();
        keep(largestWater_[p], water.closure, water.percent);
        keep(largestSalt_[p], salt.closure, salt.percent);
    }
}

double BalanceSeries::networkArea() const {
    double area = 0;
    for (const BalancePolygon& polygon : polygons_) area += polygon.Area;
    return area;
}

}  // namespace terravel
