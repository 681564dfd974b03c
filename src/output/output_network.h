// The network data the output retrieval takes from the input file that has the
// name of the output file and the extension ".inp".
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace terravel {

struct OutputNetwork {
    int NrOfMonths = 0;
    int NrOfSeasons = 0;
    std::vector<double> Ts;  // months per block
    int TotNrOfPoly = 0;
    int NrOfIntPoly = 0;
    int NrOfExtPoly = 0;
    std::vector<int> Node;     // internal polygons first, then the external ones
    std::vector<double> X, Y;  // cm on the map, same order
    std::vector<std::vector<int>> Neighbours;  // neighbour nodes of each internal polygon, side by side
    long long Scale = 10000;                   // 1 cm on the map = Scale cm in the field

    std::vector<int> internalNodes() const {
        return {Node.begin(), Node.begin() + std::min<std::ptrdiff_t>(NrOfIntPoly, static_cast<std::ptrdiff_t>(Node.size()))};
    }
};

// The input file beside an output file: the same name with the extension ".inp".
std::filesystem::path inputFileOfOutput(const std::filesystem::path& outputFile);

// Reads the network data of an input file. False, with a message naming the
// file and line, when it cannot be read.
bool loadOutputNetwork(const std::filesystem::path& inputFile, OutputNetwork& network, std::string& error);

}  // namespace terravel
