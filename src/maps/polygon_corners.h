// The boundary of an internal polygon, constructed around its node from the
// perpendicular bisectors of the lines to its neighbours. Each corner lies
// between two consecutive neighbours (in their clockwise order); the cases
// cover neighbours level with the node or straight above or below it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "maps/map_range.h"

namespace terravel::maps {

struct MapPoint {
    double x = 0, y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

// Which rule gave a corner (0: none matched, the corner of the previous
// construction was kept). Numbers as in the table of corner cases.
struct Corner {
    MapPoint point;
    int rule = 0;
};

// A half-vector component counts as small below this size and as large above
// it, in drawing units; a component of exactly this size is neither.
inline constexpr double cornerTolerance = 0.4;

// The corner between neighbours N1 and N2 of the node S, before clamping.
// `previous` is kept when no rule applies; `range` gives the fall-back corners
// of the degenerate cases.
Corner constructCorner(MapPoint S, MapPoint N1, MapPoint N2, const MapRange& range, MapPoint previous);

// The corner clamped into the extent of the map range.
MapPoint clampToRange(MapPoint p, const MapRange& range);

// The network as the map needs it: all polygons (internal first), the
// neighbour node numbers of the internal polygons in their stored (clockwise)
// order. Coordinates in map cm.
struct NetworkMapData {
    std::vector<int> Node;
    std::vector<double> X, Y;
    int NrOfIntPoly = 0;
    std::vector<int> NrOfSides;                // per internal polygon
    std::vector<std::array<int, 6>> neighbours;  // node numbers per internal polygon and side
    long long Scale = 10000;
    std::string inputFileName;                 // empty for a new network
};

// The corners of every internal polygon, clamped, in drawing units. A polygon
// with fewer than 3 sides, or naming a neighbour that is no node, gets no
// corners (it is not drawn).
struct PolygonOutline {
    int position = 0;  // 0-based polygon position
    std::vector<Corner> corners;
};

std::vector<PolygonOutline> constructOutlines(const NetworkMapData& network, const MapRange& range);

}  // namespace terravel::maps
