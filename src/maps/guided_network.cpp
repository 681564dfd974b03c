#include "maps/guided_network.h"

#include "model/number_forms.h"

namespace terravel::maps {

namespace {

size_t indexOf(const GuidedNetwork& network, int row, int column) {
    return static_cast<size_t>((row - 1) * network.columns + (column - 1));
}

bool inside(const GuidedNetwork& network, int row, int column) {
    return row >= 1 && row <= network.rows && column >= 1 && column <= network.columns;
}

// The boundary column b(r) of an inner row, the column of its leftmost
// external node: the row's first node; but a row that starts two or more
// columns further left than the row below it has its boundary on the column
// just left of that row's first node, so that no internal polygon lies above
// a position left of the first node of the row below.
int boundaryOf(const RegularGrid& grid, int row) {
    const int own = offsetOf(grid, row), below = offsetOf(grid, row - 1);
    return own < below - 1 ? below : own + 1;
}

}  // namespace

GridPosition GuidedNetwork::at(int row, int column) const {
    return inside(*this, row, column) ? mark[indexOf(*this, row, column)] : GridPosition::Empty;
}

int GuidedNetwork::nodeAt(int row, int column) const {
    return inside(*this, row, column) ? nodeNumber[indexOf(*this, row, column)] : 0;
}

int columnAt(const std::vector<double>& X, double x) {
    for (size_t c = 0; c < X.size(); ++c)
        if (X[c] == x) return static_cast<int>(c) + 1;
    return 0;
}

GuidedNetwork constructNetwork(const RegularGrid& grid) {
    GuidedNetwork network;
    const int R = grid.rows(), C = grid.columns();
    network.rows = R;
    network.columns = C;
    network.mark.assign(static_cast<size_t>(R * C), GridPosition::Empty);
    network.nodeNumber.assign(static_cast<size_t>(R * C), 0);
    auto mark = [&](int r, int c) -> GridPosition& { return network.mark[indexOf(network, r, c)]; };

    // Internal positions: inner rows and columns only, strictly between the
    // row's boundary and its last column.
    for (int r = 2; r <= R - 1; ++r) {
        const int boundary = boundaryOf(grid, r), last = lastColumnOf(grid, r);
        for (int c = 2; c <= C - 1; ++c)
            if (boundary < c && c < last) mark(r, c) = GridPosition::Internal;
    }
    // External positions: the grid neighbours of internal ones.
    const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // west, north, east, south
    for (int r = 2; r <= R - 1; ++r)
        for (int c = 2; c <= C - 1; ++c) {
            if (mark(r, c) != GridPosition::Internal) continue;
            for (const auto& step : steps) {
                GridPosition& next = mark(r + step[0], c + step[1]);
                if (next == GridPosition::Empty) next = GridPosition::External;
            }
        }

    // Numbers column by column, from the lowest row up: internal positions
    // first, then external ones.
    for (GridPosition kind : {GridPosition::Internal, GridPosition::External})
        for (int c = 1; c <= C; ++c)
            for (int r = 1; r <= R; ++r) {
                if (mark(r, c) != kind) continue;
                network.X.push_back(grid.X[static_cast<size_t>(c - 1)]);
                network.Y.push_back(grid.Y[static_cast<size_t>(r - 1)]);
                network.nodeNumber[indexOf(network, r, c)] = static_cast<int>(network.X.size());
                if (kind == GridPosition::Internal) ++network.NrOfIntPoly;
                else ++network.NrOfExtPoly;
            }

    network.neighbours.resize(static_cast<size_t>(network.NrOfIntPoly));
    for (int r = 2; r <= R - 1; ++r)
        for (int c = 2; c <= C - 1; ++c) {
            if (mark(r, c) != GridPosition::Internal) continue;
            auto& sides = network.neighbours[static_cast<size_t>(network.nodeAt(r, c) - 1)];
            for (size_t s = 0; s < 4; ++s) sides[s] = network.nodeAt(r + steps[s][0], c + steps[s][1]);
        }
    return network;
}

std::string guidedGeometryText(const GuidedNetwork& network) {
    const int internal = network.NrOfIntPoly, total = network.TotNrOfPoly();
    std::string text;
    auto pair = [&](auto value) {
        for (int n = 1; n <= internal; ++n) text += value(n);
        text += "\n";
        for (int n = internal + 1; n <= total; ++n) text += value(n);
        text += "\n";
    };
    pair([](int n) { return formatIntSeparated(n, 5); });
    pair([&](int n) { return formatFixedSeparated(network.X[static_cast<size_t>(n - 1)], 8, 2); });
    pair([&](int n) { return formatFixedSeparated(network.Y[static_cast<size_t>(n - 1)], 8, 2); });
    pair([&](int n) { return std::string(n <= internal ? "   0  " : "   0 "); });
    pair([&](int n) { return std::string(n <= internal ? " 1 " : " 2 "); });
    return text;
}

std::string guidedNetworkText(const GuidedNetwork& network) {
    constexpr const char* zero = "     0  ";
    std::string text;
    for (int n = 1; n <= network.NrOfIntPoly; ++n) {
        text += formatIntSeparated(n, 3);
        for (int neighbour : network.neighbours[static_cast<size_t>(n - 1)])
            text += formatIntSeparated(neighbour, 5) + zero + zero;
        text += "\n";
    }
    for (int line = 0; line < 2; ++line) {
        for (int n = 1; n <= network.NrOfIntPoly; ++n) text += zero;
        text += "\n";
    }
    return text;
}

}  // namespace terravel::maps
