// The network geometry of a run. Every internal polygon is taken as the area
// around its node that is closer to it than to any neighbour; from the node
// coordinates and the neighbour lists alone this gives, per side, the length of
// the shared boundary (edge length) and the distance to the neighbour (node
// distance), whose ratio turns the side's conductivities into conductances,
// and the area of every internal polygon.
#pragma once

#include <string>
#include <vector>

#include "checks/run_input.h"

namespace terravel {

// nodePosition[node number] = position (0-based) for node numbers 1..NT; -1
// where no polygon carries the number. Numbers outside 1..NT have no entry.
std::vector<int> buildNodePosition(const std::vector<int>& Node, int NT);

// Position of the polygon with this node number, or -1 (also for numbers
// outside the map).
inline int positionOf(const std::vector<int>& nodePosition, long long node) {
    if (node < 1 || node >= static_cast<long long>(nodePosition.size())) return -1;
    return nodePosition[static_cast<size_t>(node)];
}

// Fills the side counts (NT long, externals 0), the edge
// lengths and node distances, multiplies Kaq and Ktop of every side whose
// geometry could be built by edge length / node distance, and sets Area (m2).
// A side whose geometry cannot be built gets the two-line coordinate message
// in `lines`. Needs settings (NI, NT, Scale), geometry (Node, X, Y, NrOfSides of
// the internal polygons) and network (neighbour, Kaq, Ktop, and nodePosition
// filled by buildNodePosition), all sized.
void computeNetworkGeometry(RunInput& run, std::vector<std::string>& lines);

}  // namespace terravel
