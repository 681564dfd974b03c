// The water and salt balance of one internal polygon, or of the network,
// over a month or a run: every term of balance_terms.h, water in m3 and salt
// in tonnes, with the sums and the closure error formed from them.
#pragma once

#include <array>
#include <vector>

#include "engine/balance_terms.h"

namespace terravel {

// The sums of a balance: in, out, storage change and adjustments, the
// closure error (in - out - storage change - adjustments) and that error as %
// of the inflow (0 without inflow).
struct BalanceSums {
    double in = 0, out = 0, storage = 0, adjustments = 0;
    double closure = 0, percent = 0;
};

struct BalanceRecord {
    std::array<double, WaterTermCount> water{};  // m3
    std::array<double, SaltTermCount> salt{};    // t

    double& operator[](WaterTerm term) { return water[static_cast<size_t>(term)]; }
    double operator[](WaterTerm term) const { return water[static_cast<size_t>(term)]; }
    double& operator[](SaltTerm term) { return salt[static_cast<size_t>(term)]; }
    double operator[](SaltTerm term) const { return salt[static_cast<size_t>(term)]; }

    BalanceSums waterSums() const;
    BalanceSums saltSums() const;
    // The sum of the terms of one group.
    double waterSum(BalanceGroup group) const;
    double saltSum(BalanceGroup group) const;
    double waterClosure() const { return waterSums().closure; }
    double saltClosure() const { return saltSums().closure; }

    void add(const BalanceRecord& other);
};

// The closure error as % of an inflow (0 without inflow).
double closurePercent(double closure, double inflow);

// An internal polygon as the balance names it.
struct BalancePolygon {
    int node = 0;
    double Area = 0;  // m2
};

// The balance of one month: every internal polygon in list order, and the
// network. The network is the sum of the polygons, except that the lateral
// exchange between internal polygons is left out of its terms; what of that
// exchange does not cancel is its adjustment AdjustInternalExchange.
struct MonthBalance {
    int month = 0;
    std::vector<BalanceRecord> polygons;
    BalanceRecord network;
};

// The network record of a set of polygon records.
BalanceRecord networkRecord(const std::vector<BalanceRecord>& polygons);

// The balance of a run, or of the months of a stepwise calculation so far:
// the totals of every polygon and of the network, and per polygon the month
// with the largest closure error.
class BalanceSeries {
public:
    struct Largest {
        double closure = 0;  // m3 or t
        double percent = 0;  // % of that month's inflow
        int month = 0;       // 0: no month yet
    };

    void start(std::vector<BalancePolygon> polygons);
    bool started() const { return started_; }
    void addMonth(const MonthBalance& month);
    // Keep every month's balance as well (for tests and tools: the files hold
    // them rounded); kept through start().
    void keepMonths(bool keep) { keepMonths_ = keep; }
    const std::vector<MonthBalance>& months() const { return months_; }

    const std::vector<BalancePolygon>& polygons() const { return polygons_; }
    int firstMonth() const { return firstMonth_; }
    int lastMonth() const { return lastMonth_; }
    int monthCount() const { return monthCount_; }
    const BalanceRecord& network() const { return network_; }
    const std::vector<BalanceRecord>& polygonTotals() const { return totals_; }
    const std::vector<Largest>& largestWaterClosure() const { return largestWater_; }
    const std::vector<Largest>& largestSaltClosure() const { return largestSalt_; }
    double networkArea() const;

private:
    bool started_ = false;
    std::vector<BalancePolygon> polygons_;
    std::vector<BalanceRecord> totals_;
    BalanceRecord network_;
    std::vector<Largest> largestWater_, largestSalt_;
    int firstMonth_ = 0, lastMonth_ = 0, monthCount_ = 0;
    bool keepMonths_ = false;
    std::vector<MonthBalance> months_;
};

}  // namespace terravel
