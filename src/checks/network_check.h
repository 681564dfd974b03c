// The network relation check, run on the network held in the data module
// whenever the overall or network group is saved and when the network map is
// opened: neighbour numbers are valid, every relation is mutual, no node sits
// on a neighbour, and the boundary between consecutive neighbours can be
// built. On its way it puts the neighbours of every internal polygon in
// clockwise order. It reports the first kind of fault in one message.
#pragma once

#include <vector>

#include "model/data_mod.h"
#include "model/run_interface.h"

namespace terravel {

// The bearing of the line from (x0, y0) to (x1, y1): the clockwise angle from
// the map's north (+Y), in radians from 0 up to 2 pi; 0 for two equal points.
double bearing(double x0, double y0, double x1, double y1);

struct NetworkCheckResult {
    bool accepted = false;
    // nodePosition[node number] = position (0-based), -1 where no polygon has
    // the number; filled when the check got as far as building it (empty
    // otherwise). Node numbers above MaxMappedNode get no entry.
    std::vector<int> nodePosition;
};
inline constexpr int MaxMappedNode = 1000000;

// The network check: at most one message; neighbours re-ordered in place by
// bearing when the check gets that far.
NetworkCheckResult checkNetwork(TDataMod& data, RunInterface& ui);

// The entry point of the callers (saving the overall and network groups,
// opening the network map): the network check, then, when `selectedGroup` is
// Conduct, the conductivity part, which refuses negative data and sets Ktop,
// Kvert and Dtop of phreatic polygons to -1 (not applicable). Accepted only
// when both accept.
NetworkCheckResult checkNetworkAndConductivities(TDataMod& data, GroupCode selectedGroup, RunInterface& ui);

}  // namespace terravel
