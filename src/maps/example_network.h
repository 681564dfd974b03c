// The example network of the help windows and of the guided construction:
// 5 rows and 7 columns of grid lines, 9 internal and 12 external nodes, each
// internal node with its neighbours north, east, south and west.
#pragma once

#include "maps/guided_network.h"
#include "maps/polygon_corners.h"

namespace terravel::maps {

// The grid of the example: rows at Y = 2, 4, 5, 6, 8 with 5, 7, 5, 3, 1
// nodes; columns at X = 1, 3, 5, 6, 7, 8, 9; the rows' first nodes at
// X = 3, 1, 3, 5, 6.
RegularGrid exampleGrid();

NetworkMapData exampleNetwork();

}  // namespace terravel::maps
