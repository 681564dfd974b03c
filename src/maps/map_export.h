// Maps as files for other programs: a picture as SVG, and the network as a
// GeoJSON FeatureCollection whose polygons are the outlines the map draws.
#pragma once

#include <string>

#include "maps/map_picture.h"
#include "maps/network_map.h"

namespace terravel::maps {

// The picture as an SVG document of the same size in pixels.
std::string pictureToSvg(const MapPicture& picture);

// What a colour map adds to the GeoJSON: the mapped values and classes, and
// the names of what was mapped.
struct GeoJsonColourMap {
    const ColourMapData* map = nullptr;
    std::string category;  // the table key of the output category
    std::string symbol;    // the symbol of the mapped column
    int column = 1;
    int month = 0;
};

// One Polygon feature per drawn internal polygon (its clamped corners in map
// cm, in drawing order, the ring closed on its first corner) and one Point
// feature per external node; properties "node", "internal" and "Scale".
// With a colour map every polygon also has "value" (null where no value
// applies), "class" (1 = lowest; null where the map leaves it white for want
// of data) and "fill" ("#RRGGBB" as drawn), and the collection "category",
// "symbol", "column", "month" and "limits".
std::string networkToGeoJson(const NetworkMapData& network, const NetworkMapDrawing& drawing,
                             const GeoJsonColourMap* colourMap = nullptr);

}  // namespace terravel::maps
