// The network map and the colour map as a picture: frame, ticks and labels,
// node numbers, polygon outlines, and on a colour map the class fills, the
// legend and the title.
#pragma once

#include <string>
#include <vector>

#include "maps/map_classes.h"
#include "maps/map_picture.h"
#include "maps/map_range.h"
#include "maps/polygon_corners.h"

namespace terravel::maps {

// Picture sizes: the window first shows an empty picture of the smaller size;
// a drawn map uses the taller one, which leaves room for the legend.
inline constexpr int pictureWidth = 689;
inline constexpr int emptyPictureHeight = 465;
inline constexpr int mapPictureHeight = 530;

// What a colour map adds to the network map.
struct ColourMapData {
    std::vector<double> values;  // per internal polygon
    ClassLimits classes;
    bool groundWaterFlowMap = false;
    std::string title;           // from mapTitle()
    double largestValue = 0;     // decides the number form of the class labels
};

struct MapOptions {
    bool showNodeNumbers = true;
    const ColourMapData* colourMap = nullptr;  // nullptr: the plain network map
    const MapRange* previousRange = nullptr;   // axis limits kept for absurd maxima
};

// The font of the node numbers, which shrinks for large networks.
MapFont nodeNumberFont(int NrOfIntPoly);
// Where the node number of a node at pixel p is written.
PixelPoint nodeNumberPosition(PixelPoint p, int NrOfIntPoly);

struct NetworkMapDrawing {
    MapPicture picture;
    MapRange range;
    std::vector<PolygonOutline> outlines;
};

NetworkMapDrawing drawNetworkMap(const NetworkMapData& network, const MapOptions& options = {});

// The picture of a window before any map is drawn: white, of the smaller size.
MapPicture emptyMapPicture();

}  // namespace terravel::maps
