// Graphs of an output group: one line per quantity of the group, over the
// months of one polygon or over the polygons of one month. Each line gets a
// multiplier (1, 10, 100 or 1000) and axis limits of its own; the vertical
// axis spans those of all lines, so small and large quantities share a picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maps/map_picture.h"
#include "output/output_tables.h"

namespace terravel::maps {

// The picture of a graph. The drawing area is the frame of the maps: x from
// 70 to 670, y from 370 (axis minimum) up to 70 (axis maximum).
inline constexpr int graphPictureWidth = 760;
inline constexpr int graphPictureHeight = 465;

// The multiplier of a line whose largest value is `largest`: 1000 below 0.01,
// 100 below 0.1, 10 below 1, otherwise 1.
int graphMultiplier(double largest);

// Axis limits (integers) of a line whose largest and smallest values, after
// the multiplier, are M and m: rounded outward to steps that grow with M.
struct GraphAxis {
    double minimum = 0;
    double maximum = 1;
    friend bool operator==(const GraphAxis&, const GraphAxis&) = default;
};
GraphAxis graphAxisLimits(double M, double m);

// One line of a graph before it is placed: its values after the multiplier.
struct ScaledColumn {
    int column = 0;  // 1-based position of the quantity in the group
    int multiplier = 1;
    GraphAxis axis;
    std::vector<double> values;
};

// Scales the values of one column: negative values count as 0 except for the
// keys Dw and Gti; the fractions of the keys FfA and A are shown in % on an
// axis from 0 to 100.
ScaledColumn scaleGraphColumn(std::string_view key, int column, const std::vector<double>& values);

// The columns of a group that a graph draws (1-based, in order): those whose
// flag is set.
std::vector<int> drawnGraphColumns(const OutputGroup& group);

// The symbol of a column in the legend ("LrAve" and "RrAve" for the totals of
// percolation and capillary rise, "FfT" for the overall efficiency), and the
// label: the symbol with "*" and the multiplier when that is not 1.
std::string_view graphSymbol(std::string_view key, int column);
std::string graphLabel(std::string_view key, int column, int multiplier);

// The colour of the line of a column, by its position in the group.
Rgb seriesColour(int column);

struct GraphSeries {
    int column = 0;
    std::string label;
    int multiplier = 1;
    Rgb colour;
    std::vector<PixelPoint> points;  // one per entry, in entry order
};

struct GraphDrawing {
    MapPicture picture;
    // False when every drawn column holds only zeros: the picture then holds
    // the titles only and `message` says why.
    bool drawn = false;
    std::string message;
    GraphAxis axis;  // the vertical axis, spanning the axes of all lines
    std::vector<GraphSeries> series;
};

// The graph of a group: per polygon over its months, per month over its
// entries (all internal polygons, or a selection of them in selection order).
GraphDrawing drawGraph(const OutputGroup& group);

}  // namespace terravel::maps
