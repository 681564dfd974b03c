// The network as a GIS layer carries it: the outline the network map draws
// around every internal polygon, the area the engine gives it, the properties
// a GIS user filters by, and the nodes of the external polygons.
// Plain C++; coordinates are still map cm here, the layer writer puts them on
// the ground.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "maps/polygon_corners.h"
#include "model/work_files.h"

namespace terravel::gis {

struct GisPolygon {
    std::size_t position = 0;            // polygon position, 0-based (internal polygons come first)
    int node = 0;
    std::vector<maps::MapPoint> outline;  // corners in map cm, in drawing order (clockwise)
    double area_m2 = 0;                  // the area the engine uses
    double SL = 0;                       // level of the soil surface, m
    int Kd = 0;                          // 1: subsurface drains
    int Ksc = 0;                         // 1: semi-confined aquifer
};

struct GisNode {
    int node = 0;
    maps::MapPoint at;  // map cm
};

struct GisNetwork {
    long long Scale = 10000;          // 1 cm on the map is Scale cm on the ground
    std::vector<int> internalNodes;   // every internal polygon, in order (also those without an outline)
    std::vector<GisPolygon> polygons; // the internal polygons the map draws
    std::vector<GisNode> external;
};

// The properties of the internal polygons, one entry each, in order.
struct InternalProperties {
    std::vector<double> SL;
    std::vector<int> Kd;
    std::vector<int> Ksc;
};

// The areas the engine gives the internal polygons (m2), from the node
// coordinates, the neighbour lists and the scale alone.
std::vector<double> engineAreas(const maps::NetworkMapData& network);

// The network of the map with the engine's areas and the given properties
// (a missing entry counts as 0). A polygon the map cannot draw (fewer than
// three sides, an unknown neighbour) is left out of `polygons`.
GisNetwork gisNetwork(const maps::NetworkMapData& network, const InternalProperties& properties);

// The network of a data set opened into its work files, after the network
// check has accepted it (and left the neighbours clockwise). The surface
// levels are read by loading the Internal group into the polygonal edit
// buffer, which therefore must hold nothing unsaved. Nothing, after the work
// files' own message, when that group cannot be read.
std::optional<GisNetwork> gisNetworkOf(WorkFiles& workFiles);

}  // namespace terravel::gis
