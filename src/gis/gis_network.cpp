/*
 * Builds the network that a GIS layer carries from the data of the network map, the engine's own
 * geometry step and the properties in the work files. Outlines, areas and properties are joined by
 * polygon position. Internal polygons come first and external ones follow, so the internal count
 * is the border between the two in the node lists.
 */
#include "gis/gis_network.h"

#include <algorithm>
#include <string>

#include "checks/network_geometry.h"
#include "checks/run_input.h"
#include "maps/map_data.h"
#include "maps/map_range.h"

namespace terravel::gis {

namespace {

template <typename T>
T entryOr0(const std::vector<T>& values, std::size_t p) {
    return p < values.size() ? values[p] : T{};
}

// Lists of unequal length are cut to the shortest, so a position below this count is valid in all
// three.
std::size_t polygonCount(const maps::NetworkMapData& network) {
    return std::min({network.Node.size(), network.X.size(), network.Y.size()});
}

// A negative number becomes 0 before the conversion, which would otherwise make it huge. With 10
// nodes, an NrOfIntPoly of 12 gives 10.
std::size_t internalCount(const maps::NetworkMapData& network) {
    return std::min(static_cast<std::size_t>(std::max(network.NrOfIntPoly, 0)), polygonCount(network));
}

}  // namespace

std::vector<double> engineAreas(const maps::NetworkMapData& network) {
    // The run's own geometry step, on a run input that holds the network only.
    const std::size_t NT = polygonCount(network);
    const std::size_t NI = internalCount(network);
    RunInput run;
    run.settings.TotNrOfPoly = static_cast<int>(NT);
    run.settings.NrOfIntPoly = static_cast<int>(NI);
    run.settings.Scale = static_cast<int>(network.Scale);
    run.geometry.Node.assign(network.Node.begin(), network.Node.begin() + static_cast<std::ptrdiff_t>(NT));
    run.geometry.X.assign(network.X.begin(), network.X.begin() + static_cast<std::ptrdiff_t>(NT));
    run.geometry.Y.assign(network.Y.begin(), network.Y.begin() + static_cast<std::ptrdiff_t>(NT));
    // External polygons keep 0 sides and no neighbours; the loop below fills in the internal ones
    // only.
    run.geometry.NrOfSides.assign(NT, 0);
    run.network.neighbour.assign(NT, {});
    for (std::size_t p = 0; p < NI; ++p) {
        run.geometry.NrOfSides[p] = std::clamp(entryOr0(network.NrOfSides, p), 0, MaxSides);
        if (p < network.neighbours.size()) run.network.neighbour[p] = network.neighbours[p];
    }
    run.network.Kaq.assign(NT, {});
    run.network.Ktop.assign(NT, {});
    // Needs the node list filled above, and must itself be ready before the geometry step runs.
    run.network.nodePosition = buildNodePosition(run.geometry.Node, static_cast<int>(NT));
    std::vector<std::string> unusedMessages;  // the network check has spoken already
    computeNetworkGeometry(run, unusedMessages);
    // Leaves one entry for each internal polygon, at the polygon's own position.
    run.geometry.Area.resize(NI);
    return run.geometry.Area;
}

GisNetwork gisNetwork(const maps::NetworkMapData& network, const InternalProperties& properties) {
    GisNetwork gis;
    gis.Scale = network.Scale;
    const std::size_t NT = polygonCount(network);
    const std::size_t NI = internalCount(network);
    gis.internalNodes.assign(network.Node.begin(), network.Node.begin() + static_cast<std::ptrdiff_t>(NI));

    const std::vector<double> areas = engineAreas(network);
    const maps::MapRange range = maps::computeMapRange(network.X, network.Y);
    const double unit = range.drawingUnit();
    for (const maps::PolygonOutline& outline : maps::constructOutlines(network, range)) {
        GisPolygon polygon;
        // The position comes from the outline and not from a counter, because polygons that cannot
        // be drawn are missing: if position 2 has no outline, the third outline belongs to
        // position 3.
        polygon.position = static_cast<std::size_t>(outline.position);
        const std::size_t p = polygon.position;
        polygon.node = network.Node[p];
        for (const maps::Corner& corner : outline.corners)
            polygon.outline.push_back({corner.point.x * unit, corner.point.y * unit});
        polygon.area_m2 = entryOr0(areas, p);
        polygon.SL = entryOr0(properties.SL, p);
        polygon.Kd = entryOr0(properties.Kd, p);
        polygon.Ksc = entryOr0(properties.Ksc, p);
        gis.polygons.push_back(std::move(polygon));
    }
    // Node coordinates are in map cm already, so they are not multiplied by the drawing unit as
    // the corners are.
    for (std::size_t p = NI; p < NT; ++p) gis.external.push_back({network.Node[p], {network.X[p], network.Y[p]}});
    return gis;
}

std::optional<GisNetwork> gisNetworkOf(WorkFiles& workFiles) {
    // The load must come first: it fills the buffer whose first slot is read below as the surface
    // levels, while Kd and Ksc come from the index.
    if (!workFiles.loadPolygonalGroup(WorkFile::Name02, variablesOf(WorkFile::Name02))) return std::nullopt;
    const TDataMod& data = workFiles.data();
    InternalProperties properties;
    properties.SL = data.polyBuffer.Slot[0];
    properties.Kd = data.index.Kd;
    properties.Ksc = data.index.Ksc;
    return gisNetwork(maps::networkMapData(data), properties);
}

}  // namespace terravel::gis
