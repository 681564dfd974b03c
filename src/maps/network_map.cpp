/*
 * Paints a network into a picture as text, lines and filled rectangles at pixel positions.
 * drawNetworkMap works out the map range first, because the outlines, the axis labels and the
 * conversion to pixels depend on it. The frame comes next, and then one of two endings: a colour
 * map gets fills, outlines and a legend, a plain map gets outlines and, if asked for, coloured
 * node numbers. The helpers share only the painter, which is bound to the returned picture.
 */
#include "maps/network_map.h"

#include <algorithm>
#include <filesystem>

#include "maps/raster_font.h"
#include "model/number_forms.h"

namespace terravel::maps {

namespace {

MapFont frameFont() { return MapFont{"Tahoma", 10, true}; }
MapFont regularFont() { return MapFont{"Tahoma", 10, false}; }
MapFont legendFont() { return MapFont{"Tahoma", 8, false}; }
MapFont smallLegendFont() { return MapFont{"Tahoma", 6, false}; }

std::string fileNameOnly(const std::string& path) {
    if (path.empty()) return {};
    return std::filesystem::path(path).filename().string();
}

void drawFrame(PicturePainter& paint, const NetworkMapData& network, const MapRange& range, const MapOptions& options) {
    const bool colourMap = options.colourMap != nullptr;
    paint.text(365, 396, range.dividedBy1000 ? "X-coord.*1000" : "X-coord. (cm)", colourDarkRed, frameFont());
    paint.text(66, 40, range.dividedBy1000 ? "Y-coord.*1000" : "Y-coord. (cm)", colourDarkRed, frameFont());
    paint.text(275, 25, "NODAL NETWORK, Scale=1:" + std::to_string(network.Scale), colourDarkRed, frameFont());

    const int decimals = range.decimals;
    const int ny = drawnIntervals(range.yAxis);
    // The loop includes ny itself, so ny intervals give ny + 1 ticks. Pixel rows grow downwards,
    // so k = 0 lies at the top with the high value: for limits 0 and 100 and four intervals, k = 1
    // sits a quarter of the way down and reads 75.
    for (int k = 0; k <= ny; ++k) {
        const double fraction = static_cast<double>(k) / ny;
        const int py = frameTop + static_cast<int>(roundHalfEven(fraction * frameHeight));
        paint.line(frameLeft, py, frameLeft - 4, py, colourBlue);
        const double value = range.yAxis.high - fraction * (range.yAxis.high - range.yAxis.low);
        paint.text(frameLeft - 6, py, formatFixed(value, decimals + 2, decimals), colourDarkRed, frameFont(),
                   TextAnchor::RightMiddle);
    }
    // Equal limits leave nothing to divide, so the x axis gets a single tick at its left end,
    // labelled with Xmax.
    if (range.xAxis.low == range.xAxis.high) {
        paint.line(frameLeft, frameBottom, frameLeft, frameBottom + 4, colourBlue);
        paint.text(62, 356, formatFixed(range.Xmax, 1, 2), colourDarkRed, frameFont());
    } else {
        const int nx = drawnIntervals(range.xAxis);
        for (int k = 0; k <= nx; ++k) {
            const double fraction = static_cast<double>(k) / nx;
            const int px = frameLeft + static_cast<int>(roundHalfEven(fraction * frameWidth));
            paint.line(px, frameBottom, px, frameBottom + 4, colourBlue);
            const double value = range.xAxis.low + fraction * (range.xAxis.high - range.xAxis.low);
            paint.text(px - 8, 382, formatFixed(value, decimals + 2, decimals), colourDarkRed, frameFont());
        }
    }
    paint.line(frameLeft, frameBottom + 4, frameLeft, frameTop, colourBlue);
    paint.line(frameLeft, frameBottom, frameRight, frameBottom, colourBlue);

    const std::string name = fileNameOnly(network.inputFileName);
    const std::string fileLine = name.empty() ? "Terravel: new network" : "Terravel: " + name;
    // The key to the two number colours belongs to the plain map only, since a colour map writes
    // its node numbers in black and needs the space below for its title and legend.
    if (colourMap) {
        paint.text(70, 415, fileLine, colourDarkRed, frameFont());
    } else if (options.showNodeNumbers) {
        paint.text(70, 420, fileLine, colourDarkRed, frameFont());
        paint.text(70, 435, "* internal node", colourDarkRed, regularFont());
        paint.text(190, 435, "* external node", colourMagenta, regularFont());
    } else {
        paint.text(45, 440, " " + fileLine, colourDarkRed, frameFont());
    }
}

void drawLegend(PicturePainter& paint, const ColourMapData& colour) {
    paint.text(70, 445, colour.title, colourDarkRed, frameFont());
    const std::vector<std::string> labels = classLabels(colour.classes.limits, colour.largestValue);
    static constexpr int firstRow[] = {90, 180, 270, 360, 450, 540, 630};
    static constexpr int secondRow[] = {90, 180, 270, 360};
    // The two rows hold 7 + 4 = 11 boxes. The limit keeps the index into secondRow within bounds;
    // labels beyond the eleventh are not drawn.
    const size_t boxes = std::min(labels.size(), std::size(firstRow) + std::size(secondRow));
    // A box ends inside the picture; its label is written small where the
    // usual size would run out of its box.
    auto boxRight = [](int x) { return std::min(x + 86, pictureWidth - 3); };
    MapFont font = legendFont();
    // The font is settled before anything is drawn, so one label that is too wide makes them all
    // small. A full box is 86 wide and leaves 83 for text; the one at 630 is cut off at 686 and
    // leaves 53.
    for (size_t k = 0; k < boxes; ++k) {
        const int x = k < std::size(firstRow) ? firstRow[k] : secondRow[k - std::size(firstRow)];
        if (textWidth(labels[k], font) > boxRight(x) - x - 3) font = smallLegendFont();
    }
    for (size_t k = 0; k < boxes; ++k) {
        const bool first = k < std::size(firstRow);
        const int x = first ? firstRow[k] : secondRow[k - std::size(firstRow)];
        const int y = first ? 465 : 485;
        paint.rect({x, y}, {boxRight(x), y + 18}, classColour(static_cast<int>(k) + 1, colour.classes), true,
                   colourBlack);
        paint.text(x + 2, y + 9 - textHeight(font) / 2, labels[k], colourBlack, font);
    }
    const std::string note = colour.classes.userClasses ? " White color: no data present in the classes defined."
                                                        : " White color: no data of this kind present";
    // An eighth box opens the second row, which reaches down to 503, so the note moves from 485 to
    // 505 to stay clear of it.
    paint.text(70, boxes > std::size(firstRow) ? 505 : 485, note, colourDarkRed, frameFont());
}

}  // namespace

MapFont nodeNumberFont(int NrOfIntPoly) {
    if (NrOfIntPoly >= 201) return MapFont{"Terminal", 6, false};
    if (NrOfIntPoly >= 101) return MapFont{"Tahoma", 6, false};
    return MapFont{"Tahoma", 10, false};
}

// The threshold of 201 is the one at which nodeNumberFont changes to Terminal, so the two must
// change together. A node at (100, 200) gets its number at (95, 191) with 200 internal polygons
// and at (95, 195) with 201.
PixelPoint nodeNumberPosition(PixelPoint p, int NrOfIntPoly) {
    return PixelPoint{p.x - 5, NrOfIntPoly >= 201 ? p.y - 5 : p.y - 9};
}

MapPicture emptyMapPicture() { return MapPicture{pictureWidth, emptyPictureHeight, {}}; }

NetworkMapDrawing drawNetworkMap(const NetworkMapData& network, const MapOptions& options) {
    NetworkMapDrawing drawing;
    drawing.picture.width = pictureWidth;
    drawing.picture.height = mapPictureHeight;
    drawing.range = computeMapRange(network.X, network.Y, options.previousRange);
    drawing.outlines = constructOutlines(network, drawing.range);
    const MapRange& range = drawing.range;
    PicturePainter paint(drawing.picture);

    drawFrame(paint, network, range, options);

    const size_t total = std::min({network.Node.size(), network.X.size(), network.Y.size()});
    const double unit = range.drawingUnit();
    auto nodePixel = [&](size_t p) { return range.toPixel(network.X[p] / unit, network.Y[p] / unit); };
    const MapFont numberFont = nodeNumberFont(network.NrOfIntPoly);
    // Corners are already in drawing units, as constructOutlines divided by the same unit, so
    // unlike the node coordinates they go to toPixel undivided.
    auto cornerPixels = [&](const PolygonOutline& outline) {
        std::vector<PixelPoint> points;
        for (const Corner& c : outline.corners) points.push_back(range.toPixel(c.point.x, c.point.y));
        return points;
    };

    if (const ColourMapData* colour = options.colourMap) {
        for (const PolygonOutline& outline : drawing.outlines) {
            const auto p = static_cast<size_t>(outline.position);
            const double value = p < colour->values.size() ? colour->values[p] : 0.0;
            const std::vector<PixelPoint> points = cornerPixels(outline);
            // The fill is the rectangle spanned by the first and third corners; index 2 exists
            // because constructOutlines leaves out polygons with fewer than 3 sides. Number and
            // outline follow the fill so that it does not cover them.
            paint.rect(points[0], points[2], fillColour(value, colour->classes, colour->groundWaterFlowMap));
            if (options.showNodeNumbers) {
                const PixelPoint at = nodeNumberPosition(nodePixel(p), network.NrOfIntPoly);
                paint.text(at.x, at.y, std::to_string(network.Node[p]), colourBlack, numberFont);
            }
            paint.outline(points, colourDarkRed);
        }
        drawLegend(paint, *colour);
        return drawing;
    }

    if (options.showNodeNumbers) {
        for (size_t p = 0; p < total; ++p) {
            const PixelPoint at = nodeNumberPosition(nodePixel(p), network.NrOfIntPoly);
            // Internal polygons come first in the lists, so the position alone decides the colour,
            // matching the key that drawFrame writes: with NrOfIntPoly = 30, positions 0 to 29 are
            // dark red and 30 onwards magenta.
            const bool internal = static_cast<int>(p) < network.NrOfIntPoly;
            paint.text(at.x, at.y, std::to_string(network.Node[p]), internal ? colourDarkRed : colourMagenta,
                       numberFont);
        }
    }
    for (const PolygonOutline& outline : drawing.outlines) paint.outline(cornerPixels(outline), colourBlue);
    return drawing;
}

}  // namespace terravel::maps
