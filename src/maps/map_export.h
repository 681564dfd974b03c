// Maps as files for other programs: a picture as SVG, and the network as a
// GeoJSON FeatureCollection whose polygons are the outlines the map draws.
#pragma once

#include <string>

#include "maps/map_picture.h"
#include "maps/network_map.h"

namespace terravel::maps {

// The picture as an SVG document of the same size in pixels.
std::string pictureToSvg(const MapPicture& picture);

// One Polygon feature per drawn internal polygon (its clamped corners in map
// cm, in drawing order, the ring closed on its first corner) and one Point
// feature per external node; properties "node", "internal" and "Scale".
std::string networkToGeoJson(const NetworkMapData& network, const NetworkMapDrawing& drawing);

}  // namespace terravel::maps
