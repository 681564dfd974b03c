/*
 * Resets the data set in memory, sizes its per-polygon arrays and finds polygons by node number. A
 * reset empties the arrays, so they must be sized again before they are indexed.
 */
#include "model/data_mod.h"

#include <algorithm>

namespace terravel {

namespace {

template <typename T>
void resizeTo(std::vector<T>& values, int size) {
    // A negative size counts as 0; the cast alone would turn -1 into a huge size.
    values.resize(static_cast<size_t>(size < 0 ? 0 : size));
}

}  // namespace

void TDataMod::resetToNewDataSet() {
    general = GeneralData{};
    geometry = PolygonGeometry{};
    network = NetworkRelations{};
    index = IndexArrays{};
    polyBuffer = PolygonalBuffer{};
    monthBuffer = MonthlyBuffer{};
    copies = GroupCopies{};
    format.reset();
    editor.reset();
}

void TDataMod::sizeGeometry(int nrOfPolygons) {
    resizeTo(geometry.Node, nrOfPolygons);
    resizeTo(geometry.X, nrOfPolygons);
    resizeTo(geometry.Y, nrOfPolygons);
    resizeTo(geometry.BL, nrOfPolygons);
    resizeTo(geometry.Kie, nrOfPolygons);
}

void TDataMod::sizeNetwork(int nrOfInternal) {
    resizeTo(network.NrOfSides, nrOfInternal);
    // Sides 4 to 6 get entries for a triangle too.
    for (int side = 0; side < MaxSides; ++side) {
        resizeTo(network.Neighbour[side], nrOfInternal);
        resizeTo(network.Kaq[side], nrOfInternal);
        resizeTo(network.Ktop[side], nrOfInternal);
    }
    resizeTo(network.Kvert, nrOfInternal);
    resizeTo(network.Dtop, nrOfInternal);
}

int TDataMod::positionOfNode(int node, int count) const {
    // After a reset TotNrOfPoly is 5 but Node is empty; the smaller limit then gives -1.
    const int n = std::min<int>(count, static_cast<int>(geometry.Node.size()));
    for (int p = 0; p < n; ++p)
        if (geometry.Node[static_cast<size_t>(p)] == node) return p;
    return -1;
}

}  // namespace terravel
