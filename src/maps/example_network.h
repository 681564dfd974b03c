// The example network of the help windows: 5 rows and 7 columns of grid
// lines, 9 internal and 12 external nodes, each internal node with its
// neighbours north, east, south and west.
#pragma once

#include "maps/polygon_corners.h"

namespace terravel::maps {

NetworkMapData exampleNetwork();

}  // namespace terravel::maps
