#include "maps/example_network.h"

#include "maps/guided_network.h"

namespace terravel::maps {

RegularGrid exampleGrid() {
    RegularGrid grid;
    grid.Y = {2, 4, 5, 6, 8};
    grid.X = {1, 3, 5, 6, 7, 8, 9};
    grid.nodes = {5, 7, 5, 3, 1};
    for (double firstX : {3, 1, 3, 5, 6}) grid.firstColumn.push_back(columnAt(grid.X, firstX));
    return grid;
}

NetworkMapData exampleNetwork() {
    const GuidedNetwork built = constructNetwork(exampleGrid());
    NetworkMapData network;
    network.NrOfIntPoly = built.NrOfIntPoly;
    for (int n = 1; n <= built.TotNrOfPoly(); ++n) {
        network.Node.push_back(n);
        network.X.push_back(built.X[static_cast<size_t>(n - 1)]);
        network.Y.push_back(built.Y[static_cast<size_t>(n - 1)]);
    }
    // The map draws the neighbours clockwise from the north, as the network
    // check leaves them; the construction gives them from the west.
    for (const auto& sides : built.neighbours) {
        network.NrOfSides.push_back(4);
        network.neighbours.push_back({sides[1], sides[2], sides[3], sides[0], 0, 0});
    }
    network.Scale = 10000;
    network.inputFileName = "example network";
    return network;
}

}  // namespace terravel::maps
