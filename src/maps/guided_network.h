// The guided construction of a regular network: from horizontal grid lines
// (rows, row 1 the lowest) and vertical grid lines (columns, column 1 the
// leftmost), the number of nodes on each row and the column of each row's
// first node, decide which grid positions hold internal and which external
// polygons, number them and give every internal polygon its four neighbours.
// Also the geometry and network work files of the result.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace terravel::maps {

// Rows and columns of a guided network: at least 3 and at most 59 of each.
inline constexpr int MinGridLines = 3;
inline constexpr int MaxGridLines = 59;
// A row between the first and the last has at least this many nodes.
inline constexpr int MinNodesOfInnerRow = 3;

// The grid as the five steps give it, every value checked.
struct RegularGrid {
    std::vector<double> Y;         // per row, cm on the map, increasing
    std::vector<double> X;         // per column, cm on the map, increasing
    std::vector<int> nodes;        // n(r): nodes on row r (an inner row at least 3)
    std::vector<int> firstColumn;  // f(r): column of the first node of row r, from 1

    int rows() const { return static_cast<int>(Y.size()); }
    int columns() const { return static_cast<int>(X.size()); }
};

enum class GridPosition : unsigned char { Empty = 0, Internal = 1, External = 2 };

struct GuidedNetwork {
    int rows = 0;
    int columns = 0;
    // Per grid position, at (r - 1) * columns + (c - 1).
    std::vector<GridPosition> mark;
    std::vector<int> nodeNumber;  // 0 where the position holds no polygon
    int NrOfIntPoly = 0;
    int NrOfExtPoly = 0;
    // Per node, node n at index n - 1 (internal nodes first).
    std::vector<double> X, Y;  // cm on the map
    // Per internal node, the neighbours at sides 1..4: west, north, east, south.
    std::vector<std::array<int, 4>> neighbours;

    int TotNrOfPoly() const { return NrOfIntPoly + NrOfExtPoly; }
    GridPosition at(int row, int column) const;  // Empty outside the grid
    int nodeAt(int row, int column) const;       // 0 outside the grid or where no polygon is
};

// Derived per row: the offset o(r) = f(r) - 1 (columns left of the first
// node) and the last column l(r) = o(r) + n(r).
inline int offsetOf(const RegularGrid& grid, int row) { return grid.firstColumn[static_cast<size_t>(row - 1)] - 1; }
inline int lastColumnOf(const RegularGrid& grid, int row) {
    return offsetOf(grid, row) + grid.nodes[static_cast<size_t>(row - 1)];
}

// The column (from 1) whose X is exactly `x`, or 0.
int columnAt(const std::vector<double>& X, double x);

GuidedNetwork constructNetwork(const RegularGrid& grid);

// The geometry work file of the network: node numbers, X and Y per node,
// aquifer bottom levels 0 (to be entered next) and Ki/e, internal nodes on
// the first line of each pair.
std::string guidedGeometryText(const GuidedNetwork& network);
// The network work file: per internal node its number and, per side, the
// neighbour and conductivities 0; then the Kvert and Dtop lines of zeros.
std::string guidedNetworkText(const GuidedNetwork& network);

}  // namespace terravel::maps
