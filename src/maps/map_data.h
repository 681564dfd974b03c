// The network of the data module as the map draws it.
#pragma once

#include "maps/polygon_corners.h"
#include "model/data_mod.h"

namespace terravel::maps {

// Node numbers, coordinates and the neighbours of the internal polygons in
// their stored order (the network check leaves them clockwise), the scale and
// the name of the input file last opened or saved (empty for a new network).
NetworkMapData networkMapData(const TDataMod& data);

}  // namespace terravel::maps
