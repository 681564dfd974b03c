/*
 * Turns an output group into a picture of lines on two axes, with a list of the series beside it.
 * drawGraph takes the columns the group flags, scales each by a multiplier of its own and merges
 * their limits into one vertical axis. That axis has to be settled before anything is placed,
 * since ticks and points are both measured against it. Symbols, colours and captions come from
 * constant tables, looked up by the group's key or the 1-based column number.
 */
#include "maps/graph.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "maps/maps_messages.h"
#include "maps/map_range.h"
#include "maps/raster_font.h"
#include "model/number_forms.h"
#include "output/output_layout.h"

namespace terravel::maps {

namespace {

// Ties go to the even number, and graphAxisLimits depends on it: a smallest value of 0 comes out
// at exactly -0.5 in each of its ranges, which has to round to 0 and not to -1. Otherwise the axis
// of non-negative data would start below zero.
double near(double x) { return roundHalfEven(x); }

// The caption and note of each category above the graph.
struct GraphCaption {
    std::string_view key;
    std::string_view caption;
    std::string_view note;
    PixelPoint noteAt;
};

constexpr std::string_view dependingOnParameters = "Only applicable values are shown depending on the parameter values employed";
constexpr std::string_view dependingOnGiven = "Only applicable values are shown depending on the parameter values given";

constexpr GraphCaption captions[] = {
    {"CrA", "Soil salinity, EC in dS/m",
     "Only applicable values are shown depending on the value of rotation key Kr", {290, 40}},
    {"Cxf", "Subsoil salinities, EC in dS/m",
     "Only applicable values are shown depending on the value of drainage key Kd", {290, 40}},
    {"Cti", "Other salinities, EC in dS/m",
     "Only applicable values are shown depending on the operation of drains/wells", {290, 35}},
    {"Zs", "Salt storage Zs in m.dS/m", "", {}},
    {"Gti", "Groundwater flow, m/month", "Only applicable values are shown", {290, 40}},
    {"Gd", "Drain/well discharge (m/month)", dependingOnParameters, {293, 45}},
    {"Dw", "", "", {}},
    {"A", "Area fractions (%)", dependingOnParameters, {293, 45}},
    {"LrA", "Percolation in m/month", dependingOnGiven, {300, 45}},
    {"RrA", "Capillary rise in m/month", dependingOnGiven, {300, 45}},
    {"It", "Irrigation data in m/month", "", {}},
    {"FfA", "Efficiency/sufficiency in %", "", {}},
    {"EaU", "Actual evaporation from unirrigated land, m/month", "", {}},
};

const GraphCaption* captionOf(std::string_view key) {
    for (const GraphCaption& c : captions)
        if (c.key == key) return &c;
    return nullptr;
}

// A column's symbol stands at its number minus one. Rows with fewer than seven names end in empty
// views, so a column past the last name gets an empty symbol.
struct GraphSymbols {
    std::string_view key;
    std::array<std::string_view, 7> symbols;
};

constexpr GraphSymbols symbolTable[] = {
    {"CrA", {"CrA", "CrB", "CrU", "Cr4", "C1*", "C2*", "C3*"}},
    {"Cxf", {"Cxf", "Cxa", "Cxb", "Cqf"}},
    {"Cti", {"Cti", "Cqi", "Ci", "Cd", "Cw"}},
    {"Zs", {"Zs"}},
    {"Gti", {"Gti", "Gto", "Gtv", "Gqi", "Gqo", "Gaq", "Gnt"}},
    {"Gd", {"Gd", "Ga", "Gb", "Gw"}},
    {"Dw", {"Dw"}},
    {"LrA", {"LrA", "LrB", "LrU", "LrAve"}},
    {"RrA", {"RrA", "RrB", "RrU", "RrAve"}},
    {"It", {"It", "Is", "IaA", "IaB", "Io"}},
    {"FfA", {"FfA", "FfB", "FfT", "JsA", "JsB"}},
    {"EaU", {"EaU"}},
    {"A", {"A", "B", "U", "Uc"}},
};

// One colour per column position, so a quantity keeps its colour when other columns of the group
// are switched off.
constexpr Rgb seriesColours[] = {{0, 0, 255},     {0, 128, 0},     {255, 0, 0},    {0, 255, 0},
                                 {192, 192, 192}, {255, 0, 255},   {253, 214, 138}};
constexpr Rgb dwLabelColour{0, 0, 128};

// For these keys scaleGraphColumn keeps values below zero and takes the multiplier from the
// largest absolute value; for the others it raises negatives to 0.
bool negativesDrawn(std::string_view key) { return key == "Dw" || key == "Gti"; }
bool drawnInPercent(std::string_view key) { return key == "FfA" || key == "A"; }
bool singleQuantity(std::string_view key) { return key == "Zs" || key == "Dw" || key == "EaU"; }

MapFont titleFont() { return MapFont{"Tahoma", 8, true}; }
MapFont captionFont() { return MapFont{"Tahoma", 8, true}; }
MapFont noteFont() { return MapFont{"Tahoma", 8, false}; }
MapFont labelFont() { return MapFont{"Tahoma", 10, true}; }
MapFont axisFont() { return MapFont{"Tahoma", 8, false}; }
MapFont axisCaptionFont() { return MapFont{"Tahoma", 10, false}; }

// A title line of a table is a quoted spreadsheet cell; the picture shows its text.
std::string withoutQuotes(std::string_view line) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    return std::string(line);
}

// The step between labelled ticks of the vertical axis: 1, 2 or 5 times a
// power of ten, giving at most 10 intervals.
double tickStep(double range) {
    // A range of 30 fails with steps 1 and 2 (30 and 15 intervals) and passes with 5 (6
    // intervals). A range of 300 needs a second round and ends at 50. A range of 10 or less keeps
    // step 1.
    double step = 1;
    while (range / step > 10) {
        if (range / (step * 2) <= 10) return step * 2;
        if (range / (step * 5) <= 10) return step * 5;
        step *= 10;
    }
    return step;
}

std::string axisNumber(double v) { return formatGeneral(v); }

void drawVerticalAxis(PicturePainter& paint, const GraphAxis& axis) {
    paint.line(frameLeft, frameBottom, frameLeft, frameTop, colourBlack);
    const double range = axis.maximum - axis.minimum;
    // Pixel rows count downward: on an axis from 0 to 20 the value 5 lies 75 pixels above the
    // bottom of the frame, at y = 295. drawGraph places the points by the same formula, so both
    // have to change together.
    auto pixelOf = [&](double v) {
        return frameBottom - static_cast<int>(near((v - axis.minimum) * frameHeight / range));
    };
    auto tick = [&](double v) {
        const int y = pixelOf(v);
        paint.line(frameLeft, y, frameLeft - 4, y, colourBlack);
        paint.text(frameLeft - 6, y, axisNumber(v), colourBlack, axisFont(), TextAnchor::RightMiddle);
    };
    // Ticks at both ends of the axis and at the multiples of the step between
    // them that leave room for their labels.
    tick(axis.minimum);
    tick(axis.maximum);
    if (!std::isfinite(range)) return;
    const double step = tickStep(range);
    const int room = textHeight(axisFont());
    const double first = std::ceil(axis.minimum / step) * step;
    // At most 10 intervals fit in the range, so 12 rounds are enough to reach the maximum, where
    // the loop breaks.
    for (int k = 0; k <= 11; ++k) {
        const double v = first + k * step;
        if (v >= axis.maximum) break;
        const int y = pixelOf(v);
        if (pixelOf(axis.minimum) - y < room || y - pixelOf(axis.maximum) < room) continue;
        tick(v);
    }
}

void drawHorizontalAxis(PicturePainter& paint, const OutputGroup& group, const std::vector<int>& entryX) {
    paint.line(frameLeft, frameBottom, frameRight, frameBottom, colourBlack);
    paint.text(625, 395, group.type == TableType::PerMonth ? "Polygon" : "Month", colourBlack, axisCaptionFont());
    // Every entry gets a short tick; so many get a longer one with their month
    // or node number as leave room between the numbers.
    int widest = 0;
    for (int number : group.rowNumbers) widest = std::max(widest, textWidth(std::to_string(number), axisFont()));
    const double spacing = entryX.size() > 1 ? static_cast<double>(frameWidth) / static_cast<double>(entryX.size()) : frameWidth;
    int every = 1;
    // Takes the first candidate whose spacing holds the widest number plus 6 pixels. With 100
    // entries at 6 pixels each and a widest number of 18 pixels, 24 are needed: 1 and 2 are too
    // narrow, 5 gives 30. If none fits, 5000 stays.
    for (const int candidate : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000}) {
        every = candidate;
        if (candidate * spacing >= widest + 6) break;
    }
    for (std::size_t i = 0; i < entryX.size(); ++i) {
        const bool labelled = i % static_cast<std::size_t>(every) == 0;
        paint.line(entryX[i], frameBottom, entryX[i], frameBottom + (labelled ? 6 : 4), colourBlack);
        if (labelled && i < group.rowNumbers.size())
            paint.text(entryX[i], 380, std::to_string(group.rowNumbers[i]), colourBlack, axisFont(), TextAnchor::TopCentre);
    }
}

}  // namespace

// A largest value of 0.05 gets 100 and is drawn as 5. A column of zeros falls under the first
// limit and gets 1000.
int graphMultiplier(double largest) {
    if (largest < 0.01) return 1000;
    if (largest < 0.1) return 100;
    if (largest < 1) return 10;
    return 1;
}

// With M = 17 and m = 0 the first row applies: the minimum is 4 * near(-2 / 4) = 0 and the maximum
// 4 * near(19 / 4) = 20. The margin is half a step in every row, so a tie can put a limit on the
// value itself: M = 16 gives 18 / 4 = 4.5, rounded to 4, and a maximum of 16. M alone picks the
// row, however negative m is.
GraphAxis graphAxisLimits(double M, double m) {
    struct Row {
        double below, step, margin;
    };
    // M below `below`: limits are multiples of `step`, `margin` beyond m and M.
    static constexpr Row rows[] = {{25, 4, 2},       {50, 5, 2.5},     {125, 10, 5},   {250, 25, 12.5},
                                   {500, 50, 25},    {1000, 100, 50}};
    if (M < 10) return GraphAxis{near(m - 0.5), near(M + 1)};
    for (const Row& row : rows)
        if (M < row.below) return GraphAxis{row.step * near((m - row.margin) / row.step), row.step * near((M + row.margin) / row.step)};
    return GraphAxis{1000 * near((m - 500) / 1000), 1000 * near((M + 500) / 1000)};
}

// The order matters: replace unusable values, find the extremes, choose the multiplier, scale
// values and extremes alike, and only then set the axis limits, which are meant for scaled
// numbers. A Gti column from -0.05 to 0.02 gets multiplier 100, values from -5 to 2 and an axis
// from -6 to 3.
ScaledColumn scaleGraphColumn(std::string_view key, int column, const std::vector<double>& values) {
    ScaledColumn scaled;
    scaled.column = column;
    scaled.values.reserve(values.size());
    const bool negatives = negativesDrawn(key);
    for (double v : values) {
        // A NaN or infinity would spread into the extremes and from there into the shared axis of
        // all lines.
        if (!std::isfinite(v)) v = 0;
        scaled.values.push_back(v < 0 && !negatives ? 0.0 : v);
    }
    double M = 0, m = 0;
    if (!scaled.values.empty()) {
        M = *std::max_element(scaled.values.begin(), scaled.values.end());
        m = *std::min_element(scaled.values.begin(), scaled.values.end());
    }
    if (drawnInPercent(key)) {
        scaled.multiplier = 100;
    } else {
        // Where negative values are drawn (depths below the surface, outgoing
        // flows) the multiplier follows the largest size of a value, so that a
        // depth of -1.5 m is drawn as it is, not times 1000.
        scaled.multiplier = graphMultiplier(negatives ? std::max(std::abs(M), std::abs(m)) : M);
    }
    for (double& v : scaled.values) v *= scaled.multiplier;
    M *= scaled.multiplier;
    m *= scaled.multiplier;
    scaled.axis = graphAxisLimits(M, m);
    // A largest value of 1.3 becomes 130 and widens the axis to 25 * near(142.5 / 25) = 150.
    if (drawnInPercent(key)) {
        // The % axis runs from 0 to 100; a sufficiency above 100 % widens it
        // rather than leave the frame.
        scaled.axis = GraphAxis{0, M > 100 ? scaled.axis.maximum : 100.0};
    }
    return scaled;
}

std::vector<int> drawnGraphColumns(const OutputGroup& group) {
    std::vector<int> columns;
    const int count = singleQuantity(group.key) ? std::min(group.quantityCount, 1) : group.quantityCount;
    // Seven is the length of the colour table and of each symbol row; columns after that are not
    // drawn.
    for (int q = 0; q < count && q < 7; ++q)
        if (group.columnFlags[static_cast<std::size_t>(q)]) columns.push_back(q + 1);
    return columns;
}

std::string_view graphSymbol(std::string_view key, int column) {
    for (const GraphSymbols& s : symbolTable)
        if (s.key == key && column >= 1 && column <= 7) return s.symbols[static_cast<std::size_t>(column - 1)];
    return {};
}

std::string graphLabel(std::string_view key, int column, int multiplier) {
    std::string label(graphSymbol(key, column));
    if (multiplier != 1) label += "*" + std::to_string(multiplier);
    return label;
}

Rgb seriesColour(int column) {
    return seriesColours[static_cast<std::size_t>(std::clamp(column, 1, 7) - 1)];
}

GraphDrawing drawGraph(const OutputGroup& group) {
    GraphDrawing drawing;
    drawing.picture.width = graphPictureWidth;
    drawing.picture.height = graphPictureHeight;
    PicturePainter paint(drawing.picture);

    const bool perMonth = group.type == TableType::PerMonth;
    const TableTexts* texts = tableTexts(group.key);
    if (texts) {
        paint.text(120, 5, withoutQuotes(perMonth ? texts->perMonthTitle1 : texts->perPolygonTitle1), colourBlack, titleFont());
        paint.text(120, 20, withoutQuotes(perMonth ? texts->perMonthTitle2 : texts->perPolygonTitle2), colourBlack, titleFont());
    }

    // The lines: values of entries missing from the file count as 0.
    std::vector<ScaledColumn> columns;
    bool onlyZeros = true;
    for (int column : drawnGraphColumns(group)) {
        std::vector<double> values = group.values[static_cast<std::size_t>(column - 1)];
        // Gives each line exactly one value per entry; the loop that places the points indexes up
        // to entryCount without checking the length.
        values.resize(static_cast<std::size_t>(group.entryCount), 0.0);
        for (std::size_t e = 0; e < values.size(); ++e)
            if (e < group.present.size() && !group.present[e]) values[e] = 0;
        columns.push_back(scaleGraphColumn(group.key, column, values));
        for (double v : columns.back().values)
            if (v != 0) onlyZeros = false;
    }
    // The test looks at scaled values, so a column whose negatives were all raised to 0 counts as
    // zero. It also catches a group with no flagged column, which matters because columns.front()
    // below needs at least one.
    if (onlyZeros || group.entryCount <= 0) {
        drawing.message = std::string(messages::onlyZeroData);
        return drawing;
    }
    drawing.drawn = true;

    GraphAxis& axis = drawing.axis;
    axis = columns.front().axis;
    for (const ScaledColumn& c : columns) {
        axis.minimum = std::min(axis.minimum, c.axis.minimum);
        axis.maximum = std::max(axis.maximum, c.axis.maximum);
    }
    // A flat line can round both limits to the same number: with all values at 16, (16 - 2) / 4 =
    // 3.5 and (16 + 2) / 4 = 4.5 both become 4, and the axis would run from 16 to 16. It is
    // widened to 17, since the pixel formula divides by its length.
    if (!(axis.maximum > axis.minimum)) axis.maximum = axis.minimum + 1;

    const int entries = group.entryCount;
    // The first entry stands on the vertical axis and the last one spacing short of the right
    // edge: 12 months run from x = 70 to 620.
    std::vector<int> entryX;
    for (int i = 0; i < entries; ++i)
        entryX.push_back(frameLeft + static_cast<int>(near(static_cast<double>(i) * frameWidth / entries)));

    drawVerticalAxis(paint, axis);
    drawHorizontalAxis(paint, group, entryX);

    if (const GraphCaption* caption = captionOf(group.key)) {
        if (!caption->caption.empty()) paint.text(80, 55, std::string(caption->caption), colourDarkRed, captionFont());
        if (!caption->note.empty())
            paint.text(caption->noteAt.x, caption->noteAt.y, std::string(caption->note), colourBlack, noteFont());
    }

    int labelX = 85;
    for (const ScaledColumn& c : columns) {
        GraphSeries series;
        series.column = c.column;
        series.multiplier = c.multiplier;
        series.label = graphLabel(group.key, c.column, c.multiplier);
        series.colour = seriesColour(c.column);
        for (int i = 0; i < entries; ++i) {
            const double v = c.values[static_cast<std::size_t>(i)];
            // The position is clamped while still a double, because converting one beyond the
            // range of int is undefined.
            const double y = frameBottom - near((v - axis.minimum) * frameHeight / (axis.maximum - axis.minimum));
            series.points.push_back({entryX[static_cast<std::size_t>(i)], static_cast<int>(std::clamp(y, -1e6, 1e6))});
        }
        if (group.key == "Dw") {
            paint.text(80, 50, series.label, dwLabelColour, labelFont());
        } else {
            paint.text(labelX, 70, series.label, series.colour, labelFont());
            // The labels follow each other with a blank's room between them.
            labelX += textWidth(series.label + "  ", labelFont());
        }
        paint.polyline(series.points, series.colour, 2, std::string(graphSymbol(group.key, c.column)));
        drawing.series.push_back(std::move(series));
    }

    const std::string heading = perMonth ? "MONTH" + std::to_string(group.month) : "POLYGON_Nr_" + std::to_string(group.polygon);
    paint.text(70, 430, "Terravel: " + heading + " ", colourBlack, noteFont());
    return drawing;
}

}  // namespace terravel::maps
