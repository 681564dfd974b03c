#include "output/output_network.h"

#include "model/data_mod.h"
#include "model/text_reader.h"
#include "model/work_files.h"

namespace terravel {

std::filesystem::path inputFileOfOutput(const std::filesystem::path& outputFile) {
    std::filesystem::path file = outputFile;
    return file.replace_extension(".inp");
}

// The retrieval needs only the general lines, the node numbers, the
// coordinates and the neighbour lists of the input file; it reads them with
// the input file's own readers and leaves the data groups alone, so opening
// an output file never touches the work files of the data set being edited.
bool loadOutputNetwork(const std::filesystem::path& inputFile, OutputNetwork& network, std::string& error) {
    auto reader = TextReader::open(inputFile);
    if (!reader) {
        error = "The input file " + inputFile.string() + " could not be read.";
        return false;
    }
    auto fail = [&]() {
        error = reader->lastError().message();
        return false;
    };
    TDataMod data;
    if (!readGeneralLines(*reader, data, true)) return fail();
    const GeneralData& g = data.general;
    network = OutputNetwork{};
    network.NrOfMonths = g.NrOfMonths;
    network.NrOfSeasons = g.NrOfSeasons;
    network.Ts.assign(g.Ts.begin(), g.Ts.begin() + g.NrOfSeasons);
    network.TotNrOfPoly = g.TotNrOfPoly;
    network.NrOfIntPoly = g.NrOfIntPoly;
    network.NrOfExtPoly = g.NrOfExtPoly;
    network.Scale = g.Scale;
    const auto total = static_cast<std::size_t>(g.TotNrOfPoly);
    network.Node.resize(total);
    network.X.resize(total);
    network.Y.resize(total);

    // Lines 8 to 13: node numbers, X and Y, internal polygons on the first
    // line of each pair and external ones on the second.
    auto readIntegers = [&](std::size_t from, std::size_t to, const char* what) {
        for (std::size_t p = from; p < to; ++p) {
            const auto value = reader->readInteger(what);
            if (!value) return false;
            network.Node[p] = static_cast<int>(*value);
        }
        reader->skipLine();
        return true;
    };
    auto readReals = [&](std::vector<double>& into, std::size_t from, std::size_t to, const char* what) {
        for (std::size_t p = from; p < to; ++p) {
            const auto value = reader->readReal(what);
            if (!value) return false;
            into[p] = *value;
        }
        reader->skipLine();
        return true;
    };
    const auto internal = static_cast<std::size_t>(g.NrOfIntPoly);
    if (!readIntegers(0, internal, "a node number (Node)") || !readIntegers(internal, total, "a node number (Node)") ||
        !readReals(network.X, 0, internal, "a real number (X)") ||
        !readReals(network.X, internal, total, "a real number (X)") ||
        !readReals(network.Y, 0, internal, "a real number (Y)") ||
        !readReals(network.Y, internal, total, "a real number (Y)"))
        return fail();

    // The eight lines that follow (BL, Ki/e and the group Internal), then one
    // network line per internal polygon: its node, and for each side the
    // neighbour node, Kaq and Ktop.
    for (int i = 0; i < 8; ++i) reader->skipLine();
    network.Neighbours.resize(internal);
    for (std::size_t p = 0; p < internal; ++p) {
        const auto node = reader->readInteger("a node number (network line)");
        if (!node) return fail();
        network.Node[p] = static_cast<int>(*node);
        const int sides = p < data.network.NrOfSides.size() ? data.network.NrOfSides[p] : 0;
        for (int s = 0; s < sides; ++s) {
            const auto neighbour = reader->readInteger("a neighbour node number");
            if (!neighbour || !reader->readReal("a real number (Kaq)") || !reader->readReal("a real number (Ktop)"))
                return fail();
            network.Neighbours[p].push_back(static_cast<int>(*neighbour));
        }
        reader->skipLine();
    }
    return true;
}

}  // namespace terravel
