/*
 * Puts the output network through the network check before it is drawn. The lists are copied into
 * a local TDataMod, checkNetwork judges it, and networkMapData turns the accepted module into map
 * data. The check must come before the conversion, because it also puts the neighbours in the
 * order the outlines need.
 */
#include "maps/output_network_map.h"

#include <algorithm>

#include "checks/network_check.h"
#include "maps/map_data.h"
#include "model/data_mod.h"

namespace terravel::maps {

std::optional<NetworkMapData> outputNetworkMapData(const OutputNetwork& network,
                                                   const std::filesystem::path& inputFile, RunInterface& ui) {
    // The check works on a data module: one that holds this network alone.
    TDataMod data;
    const auto total = std::min({network.Node.size(), network.X.size(), network.Y.size()});
    // A negative NrOfIntPoly counts as 0. With 10 node numbers but 8 coordinates and NrOfIntPoly =
    // 9, total and internal both become 8 (given enough neighbour lists) and no external polygon
    // remains.
    const auto internal = std::min({static_cast<std::size_t>(std::max(network.NrOfIntPoly, 0)), total,
                                    network.Neighbours.size()});
    data.general.TotNrOfPoly = static_cast<int>(total);
    data.general.NrOfIntPoly = static_cast<int>(internal);
    data.general.NrOfExtPoly = static_cast<int>(total - internal);
    data.general.Scale = static_cast<int>(network.Scale);
    data.geometry.Node.assign(network.Node.begin(), network.Node.begin() + static_cast<std::ptrdiff_t>(total));
    data.geometry.X.assign(network.X.begin(), network.X.begin() + static_cast<std::ptrdiff_t>(total));
    data.geometry.Y.assign(network.Y.begin(), network.Y.begin() + static_cast<std::ptrdiff_t>(total));
    data.network.NrOfSides.assign(internal, 0);
    for (auto& side : data.network.Neighbour) side.assign(internal, 0);
    for (std::size_t p = 0; p < internal; ++p) {
        const std::vector<int>& around = network.Neighbours[p];
        // NrOfSides keeps the full count even when only the first MaxSides neighbours are stored.
        data.network.NrOfSides[p] = static_cast<int>(around.size());
        for (std::size_t k = 0; k < around.size() && k < static_cast<std::size_t>(MaxSides); ++k)
            data.network.Neighbour[k][p] = around[k];
    }
    if (!checkNetwork(data, ui).accepted) return std::nullopt;
    data.files.CurrentInputFile = inputFile;
    return networkMapData(data);
}

}  // namespace terravel::maps
