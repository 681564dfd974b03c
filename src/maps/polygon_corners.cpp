#include "maps/polygon_corners.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace terravel::maps {

namespace {

bool small(double v) { return std::fabs(v) < cornerTolerance; }
bool large(double v) { return std::fabs(v) > cornerTolerance; }

// The perpendicular bisector y = m·x + c of the line from the node to a
// neighbour, through the midpoint M. A bisector that is (nearly) vertical has
// no slope; it gets the placeholder m = c = 1 and the rules below do not use it.
struct Bisector {
    double m = 1, c = 1;
};

Bisector bisectorOf(MapPoint h, MapPoint M) {
    Bisector b;
    if (std::fabs(h.y) > cornerTolerance) {
        b.m = -h.x / h.y;
        b.c = M.y - b.m * M.x;
    }
    return b;
}

}  // namespace

Corner constructCorner(MapPoint S, MapPoint N1, MapPoint N2, const MapRange& range, MapPoint previous) {
    const MapPoint h1{(N1.x - S.x) / 2, (N1.y - S.y) / 2};
    const MapPoint h2{(N2.x - S.x) / 2, (N2.y - S.y) / 2};
    const MapPoint M1{S.x + h1.x, S.y + h1.y};
    const MapPoint M2{S.x + h2.x, S.y + h2.y};
    const Bisector b1 = bisectorOf(h1, M1);
    const Bisector b2 = bisectorOf(h2, M2);

    Corner corner{previous, 0};
    auto set = [&corner](int rule, double x, double y) { corner = Corner{MapPoint{x, y}, rule}; };

    // The rules are tested in this order; a later rule that matches overrides
    // an earlier one.
    // 1, 2: one neighbour level with the node: its bisector is the vertical
    // line through its midpoint, which meets the other bisector.
    if (small(h1.y) && large(h1.x) && large(h2.y) && large(h2.x)) set(1, M1.x, b2.m * M1.x + b2.c);
    if (small(h2.y) && large(h1.x) && large(h1.y) && large(h2.x)) set(2, M2.x, b1.m * M2.x + b1.c);
    // 3, 4: one neighbour straight above or below: its bisector is horizontal.
    if (small(h1.x) && large(h1.y) && large(h2.x) && large(h2.y)) set(3, (M1.y - b2.c) / b2.m, M1.y);
    if (small(h2.x) && large(h2.y) && large(h1.x) && large(h1.y)) set(4, (M2.y - b1.c) / b1.m, M2.y);
    // 5: two general bisectors meet, unless they run parallel.
    if (large(h1.x) && large(h1.y) && large(h2.x) && large(h2.y)) {
        if (b1.m == b2.m) {
            set(5, range.Xmax, range.Ymin);
        } else {
            const double x = (b2.c - b1.c) / (b1.m - b2.m);
            set(5, x, b1.m * x + b1.c);
        }
    }
    // 6, 7: one neighbour level with the node, the other straight above or below.
    if (small(h1.y) && large(h1.x) && large(h2.y) && small(h2.x)) set(6, M1.x, b2.m * M1.x + b2.c);
    if (small(h2.y) && large(h2.x) && large(h1.y) && small(h1.x)) set(7, M2.x, b1.m * M2.x + b1.c);
    // 8: a neighbour on top of the node.
    if ((small(h1.x) && small(h1.y)) || (small(h2.x) && small(h2.y))) set(8, range.Xmin, range.Ymax);
    // 9: both neighbours level with the node, or both straight above or below it.
    if ((small(h1.x) && small(h2.x)) || (small(h1.y) && small(h2.y))) set(9, N1.x, N2.y);
    return corner;
}

MapPoint clampToRange(MapPoint p, const MapRange& range) {
    // A corner that is not a number (from absurd coordinates) is put at the
    // lower left corner rather than carried into the picture.
    if (!std::isfinite(p.x)) p.x = range.Xmin;
    if (!std::isfinite(p.y)) p.y = range.Ymin;
    p.x = std::max(range.Xmin, std::min(p.x, range.Xmax));
    p.y = std::max(range.Ymin, std::min(p.y, range.Ymax));
    return p;
}

std::vector<PolygonOutline> constructOutlines(const NetworkMapData& network, const MapRange& range) {
    const double unit = range.drawingUnit();
    const size_t total = std::min({network.Node.size(), network.X.size(), network.Y.size()});
    std::unordered_map<int, size_t> positionOf;
    for (size_t p = 0; p < total; ++p) positionOf.emplace(network.Node[p], p);
    auto pointAt = [&](size_t p) { return MapPoint{network.X[p] / unit, network.Y[p] / unit}; };

    std::vector<PolygonOutline> outlines;
    // The corner of the previous construction carries over from polygon to
    // polygon within one drawing.
    MapPoint previous{0, 0};
    const size_t internal = std::min({static_cast<size_t>(std::max(network.NrOfIntPoly, 0)), total,
                                      network.NrOfSides.size(), network.neighbours.size()});
    for (size_t p = 0; p < internal; ++p) {
        const int n = network.NrOfSides[p];
        if (n < 3 || n > 6) continue;
        std::vector<MapPoint> around;
        for (int side = 0; side < n; ++side) {
            const auto found = positionOf.find(network.neighbours[p][static_cast<size_t>(side)]);
            if (found == positionOf.end()) break;
            around.push_back(pointAt(found->second));
        }
        if (static_cast<int>(around.size()) != n) continue;
        around.push_back(around.front());  // the list closes on its first neighbour
        PolygonOutline outline;
        outline.position = static_cast<int>(p);
        const MapPoint S = pointAt(p);
        for (int k = 0; k < n; ++k) {
            Corner c = constructCorner(S, around[static_cast<size_t>(k)], around[static_cast<size_t>(k) + 1], range,
                                       previous);
            c.point = clampToRange(c.point, range);
            previous = c.point;
            outline.corners.push_back(c);
        }
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

}  // namespace terravel::maps
