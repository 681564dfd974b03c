#include "maps/example_network.h"

namespace terravel::maps {

NetworkMapData exampleNetwork() {
    NetworkMapData network;
    // Nodes 1..9 are internal, 10..21 external, each at the crossing of a
    // row and a column grid line.
    network.Node = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    network.X = {3, 5, 5, 6, 6, 6, 7, 7, 8, 1, 3, 3, 5, 5, 6, 6, 7, 7, 8, 8, 9};
    network.Y = {4, 4, 5, 4, 5, 6, 4, 5, 4, 4, 2, 5, 2, 6, 2, 8, 2, 6, 2, 5, 4};
    network.NrOfIntPoly = 9;
    const double columns[] = {1, 3, 5, 6, 7, 8, 9};
    const double rows[] = {2, 4, 5, 6, 8};
    auto indexOf = [](const double* lines, int count, double value) {
        for (int i = 0; i < count; ++i)
            if (lines[i] == value) return i;
        return -1;
    };
    auto nodeAt = [&](int column, int row) {
        for (size_t p = 0; p < network.Node.size(); ++p)
            if (network.X[p] == columns[column] && network.Y[p] == rows[row]) return network.Node[p];
        return 0;
    };
    for (int p = 0; p < network.NrOfIntPoly; ++p) {
        const int c = indexOf(columns, 7, network.X[static_cast<size_t>(p)]);
        const int r = indexOf(rows, 5, network.Y[static_cast<size_t>(p)]);
        network.NrOfSides.push_back(4);
        network.neighbours.push_back({nodeAt(c, r + 1), nodeAt(c + 1, r), nodeAt(c, r - 1), nodeAt(c - 1, r), 0, 0});
    }
    network.Scale = 10000;
    network.inputFileName = "example network";
    return network;
}

}  // namespace terravel::maps
