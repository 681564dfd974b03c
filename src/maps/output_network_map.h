// The network of an output file as its maps draw it: the node numbers,
// coordinates and neighbour lists of the input file beside the output file,
// checked as the network map checks a data set.
#pragma once

#include <filesystem>
#include <optional>

#include "maps/polygon_corners.h"
#include "model/run_interface.h"
#include "output/output_network.h"

namespace terravel::maps {

// The map data of the network the output retrieval read from `inputFile`.
// The network check also leaves the neighbours of every polygon clockwise, as
// the outlines need them. Nothing, after the check's message, when the check
// refuses the network.
std::optional<NetworkMapData> outputNetworkMapData(const OutputNetwork& network,
                                                   const std::filesystem::path& inputFile, RunInterface& ui);

}  // namespace terravel::maps
