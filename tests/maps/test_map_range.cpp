// The map range: margins, axis limits, tick intervals and decimals, the
// division by 1000 of large coordinates, and the conversion to pixels.
#include <gtest/gtest.h>

#include "maps/map_range.h"

namespace terravel::maps {
namespace {

TEST(MapRange, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                               {2.4999, 2}, {2.51, 3}, {-0.36, 0}, {7, 7}};
    for (auto [v, expected] : cases) EXPECT_EQ(roundHalfEven(v), expected) << v;
}

struct AxisCase {
    const char* what;
    std::vector<double> X;
    double low, high;
    int intervals, decimals;
    bool dividedBy1000;
};

TEST(MapRange, AxisLimitsFollowTheSizeOfTheCoordinates) {
    const AxisCase cases[] = {
        // 9.4 with margins: one-decimal labels, one interval per unit.
        {"below 10", {1, 9}, 0, 10, 10, 1, false},
        {"tens", {20, 60}, 12, 68, 5, 0, false},
        // 250 with margins 260: limits in tens, one interval per 100.
        {"hundreds", {50, 250}, 10, 290, 2, 0, false},
        {"thousands", {1000, 5000}, 300, 5700, 5, 0, false},
        // Above 10 000 the drawing works in thousands: the tens case again.
        {"tens of thousands", {20000, 60000}, 12, 68, 5, 0, true},
    };
    for (const AxisCase& c : cases) {
        const MapRange r = computeMapRange(c.X, {1, 2});
        EXPECT_EQ(r.xAxis.low, c.low) << c.what;
        EXPECT_EQ(r.xAxis.high, c.high) << c.what;
        EXPECT_EQ(r.xAxis.intervals, c.intervals) << c.what;
        EXPECT_EQ(r.decimals, c.decimals) << c.what;
        EXPECT_EQ(r.dividedBy1000, c.dividedBy1000) << c.what;
    }
}

TEST(MapRange, MarginsAndPixelsOfTheFrameCorners) {
    const MapRange r = computeMapRange({3, 7}, {3, 7});
    EXPECT_NEAR(r.Xmax, 7.2, 1e-12);
    EXPECT_NEAR(r.Xmin, 2.79, 1e-12);
    EXPECT_EQ(r.yAxis.low, 2);  // R(2.79 - 0.72) = R(2.07)
    EXPECT_EQ(r.yAxis.high, 8);
    EXPECT_EQ(r.toPixel(r.xAxis.low, r.yAxis.low), (PixelPoint{70, 370}));
    EXPECT_EQ(r.toPixel(r.xAxis.high, r.yAxis.high), (PixelPoint{670, 70}));
    EXPECT_EQ(r.toPixel(5, 5), (PixelPoint{370, 220}));
}

TEST(MapRange, DegenerateRangesStayDrawable) {
    // All X equal to zero: the horizontal limits stay equal; the vertical
    // limits too; pixels fall on the frame instead of dividing by zero.
    const MapRange r = computeMapRange({0, 0}, {0, 0});
    EXPECT_EQ(r.xAxis.low, r.xAxis.high);
    EXPECT_EQ(r.toPixel(0, 0), (PixelPoint{70, 370}));
    // All Y within a few units between 10 and 100 gives no interval; one is drawn.
    const MapRange narrow = computeMapRange({1, 2}, {10, 10.5});
    EXPECT_EQ(narrow.yAxis.intervals, 0);
    EXPECT_EQ(drawnIntervals(narrow.yAxis), 1);
    // A wide spread of negative coordinates does not crowd the axis with ticks.
    const MapRange spread = computeMapRange({-190000, -10000}, {1, 2});
    EXPECT_GT(spread.xAxis.intervals, 200);
    EXPECT_LE(drawnIntervals(spread.xAxis), 60);
}

TEST(MapRange, MaximaOfAMillionKeepThePreviousLimits) {
    const MapRange previous = computeMapRange({50, 250}, {50, 250});
    const MapRange r = computeMapRange({1.0e9, 2.0e9}, {50, 250}, &previous);
    EXPECT_TRUE(r.dividedBy1000);
    EXPECT_EQ(r.xAxis.low, previous.xAxis.low);
    EXPECT_EQ(r.xAxis.high, previous.xAxis.high);
}

}  // namespace
}  // namespace terravel::maps
