/*
 * Copies the network out of the data module into plain lists for the map. The number of usable
 * nodes is settled first, and the later copies rely on it to stay inside the lists.
 */
#include "maps/map_data.h"

#include <algorithm>

namespace terravel::maps {

NetworkMapData networkMapData(const TDataMod& data) {
    NetworkMapData map;
    const auto& g = data.geometry;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // A count of 12 with 10 X values gives 10.
    const size_t total = std::min({static_cast<size_t>(std::max(data.general.TotNrOfPoly, 0)), g.Node.size(),
                                   g.X.size(), g.Y.size()});
    map.Node.assign(g.Node.begin(), g.Node.begin() + static_cast<std::ptrdiff_t>(total));
    map.X.assign(g.X.begin(), g.X.begin() + static_cast<std::ptrdiff_t>(total));
    map.Y.assign(g.Y.begin(), g.Y.begin() + static_cast<std::ptrdiff_t>(total));
    map.NrOfIntPoly = std::clamp(data.general.NrOfIntPoly, 0, static_cast<int>(total));
    const auto& n = data.network;
    for (size_t p = 0; p < static_cast<size_t>(map.NrOfIntPoly); ++p) {
        // A missing entry becomes 0, so positions stay aligned with the nodes.
        map.NrOfSides.push_back(p < n.NrOfSides.size() ? n.NrOfSides[p] : 0);
        std::array<int, 6> around{};
        for (size_t side = 0; side < static_cast<size_t>(MaxSides); ++side)
            around[side] = p < n.Neighbour[side].size() ? n.Neighbour[side][p] : 0;
        map.neighbours.push_back(around);
    }
    map.Scale = data.general.Scale;
    const auto& files = data.files;
    const std::filesystem::path& name =
        !files.CurrentInputFile.empty() ? files.CurrentInputFile : files.InputFileOpened;
    map.inputFileName = name.string();
    return map;
}

}  // namespace terravel::maps
