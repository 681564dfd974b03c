#include "maps/map_range.h"

#include <algorithm>
#include <cmath>

namespace terravel::maps {

namespace {

// Limits of the extent before any node is seen: the lowest values start high,
// the highest at zero.
constexpr double startLow = 10000000.0;
constexpr double startHigh = 0.0;

// The most tick intervals drawn on one axis; a longer list of ticks would only
// fill the axis with overlapping labels.
constexpr int maxIntervals = 60;

struct Extent {
    double min = startLow, max = startHigh;
};

Extent extentWithMargins(const std::vector<double>& values, double divisor) {
    Extent e;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        v /= divisor;
        e.max = std::max(e.max, v);
        e.min = std::min(e.min, v);
    }
    e.max = e.max + 0.05 * (e.max - e.min);
    e.min = e.min - 0.05 * (e.max - e.min);
    return e;
}

// Axis limits from the highest value M and the lowest m; nothing for maxima of
// 1 000 000 and above.
bool axisFor(double M, double m, MapAxis& axis) {
    const double d = 0.1 * M;
    auto limits = [&](double unit, double divisorOfIntervals, int decimals) {
        axis.low = unit * roundHalfEven((m - d) / unit);
        axis.high = unit * roundHalfEven((M + d) / unit);
        const double span = axis.high - axis.low;
        axis.intervals = static_cast<int>(std::min(std::trunc(span / divisorOfIntervals), 1.0e9));
        axis.decimals = decimals;
    };
    if (M < 10) {
        limits(1, 1, 1);
    } else if (M < 100) {
        limits(1, 10, 0);
    } else if (M < 1000) {
        limits(10, 100, 0);
    } else if (M < 10000) {
        limits(100, 1000, 0);
    } else if (M < 100000) {
        limits(1000, 10000, 0);
    } else if (M < 1000000) {
        limits(10000, 100000, 0);
    } else {
        return false;
    }
    return true;
}

int pixelOf(double value) {
    // Keeps absurd coordinates inside the range of an int.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(roundHalfEven(value), -1.0e6, 1.0e6));
}

}  // namespace

PixelPoint MapRange::toPixel(double x, double y) const {
    PixelPoint p{frameLeft, frameBottom};
    if (xAxis.high != xAxis.low) p.x = frameLeft + pixelOf((x - xAxis.low) * frameWidth / (xAxis.high - xAxis.low));
    if (yAxis.high != yAxis.low) p.y = frameBottom - pixelOf((y - yAxis.low) * frameHeight / (yAxis.high - yAxis.low));
    return p;
}

MapRange computeMapRange(const std::vector<double>& X, const std::vector<double>& Y, const MapRange* previous) {
    MapRange range;
    if (previous) {
        range.xAxis = previous->xAxis;
        range.yAxis = previous->yAxis;
        range.decimals = previous->decimals;
    }
    Extent ex = extentWithMargins(X, 1.0);
    Extent ey = extentWithMargins(Y, 1.0);
    if (ey.max > 10000 || ex.max > 10000) {
        range.dividedBy1000 = true;
        ex = extentWithMargins(X, 1000.0);
        ey = extentWithMargins(Y, 1000.0);
    }
    range.Xmin = ex.min;
    range.Xmax = ex.max;
    range.Ymin = ey.min;
    range.Ymax = ey.max;

    axisFor(ey.max, ey.min, range.yAxis);
    if (axisFor(ex.max, ex.min, range.xAxis)) range.decimals = range.xAxis.decimals;
    if (range.xAxis.low == range.xAxis.high) range.xAxis.low = 0;
    return range;
}

int drawnIntervals(const MapAxis& axis) { return std::clamp(axis.intervals, 1, maxIntervals); }

}  // namespace terravel::maps
