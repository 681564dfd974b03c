// The range of a network map: the extent of all nodes with margins, the axis
// limits and tick intervals, and the conversion of map coordinates to pixels of
// the plot frame (x from 70 to 670, y from 370 at the bottom up to 70).
#pragma once

#include <vector>

#include "maps/map_picture.h"
#include "model/number_forms.h"  // roundHalfEven

namespace terravel::maps {

// The plot frame of every map picture, in pixels.
inline constexpr int frameLeft = 70;
inline constexpr int frameRight = 670;
inline constexpr int frameTop = 70;
inline constexpr int frameBottom = 370;
inline constexpr int frameWidth = frameRight - frameLeft;   // 600
inline constexpr int frameHeight = frameBottom - frameTop;  // 300

// One axis: limits, number of tick intervals, decimals of the tick labels.
struct MapAxis {
    double low = 0;
    double high = 10;
    int intervals = 10;
    int decimals = 1;
};

struct MapRange {
    // Extent of the nodes with margins, in drawing units (map cm, or map cm / 1000).
    double Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
    MapAxis xAxis, yAxis;
    // Coordinates above 10 000 are drawn divided by 1000 (axis titles "*1000").
    bool dividedBy1000 = false;
    // Decimals of the tick labels of both axes (found for the horizontal axis).
    int decimals = 1;

    double drawingUnit() const { return dividedBy1000 ? 1000.0 : 1.0; }
    PixelPoint toPixel(double x, double y) const;  // x, y in drawing units
};

// Computes the map range of the nodes (X, Y in map cm). `previous` is the
// range of the previous drawing; its axis limits stay in place for an axis
// whose maximum is 1 000 000 or more.
MapRange computeMapRange(const std::vector<double>& X, const std::vector<double>& Y,
                         const MapRange* previous = nullptr);

// The tick intervals actually drawn: at least 1, and not so many that the
// labels run into each other.
int drawnIntervals(const MapAxis& axis);

}  // namespace terravel::maps
