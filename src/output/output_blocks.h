// Whole blocks of the monthly output file: every quantity of a polygon and
// month, as the layers of a GIS carry them. Unlike the group tables, a value
// that does not apply (a dash in the file) is kept apart from every number as
// NaN, since -1 is a real value of some quantities (a net flow, a head).
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terravel {

// The value lines of a block (its lines 5 to 21), each with the symbols of its
// value fields in order.
struct BlockValueLine {
    std::array<std::string_view, 4> symbols;
    int count = 0;
};
inline constexpr std::array<BlockValueLine, 17> blockValueLines{{
    {{"It", "Is", "IaA", "IaB"}, 4},
    {{"FfA", "FfB", "FfT", "Io"}, 4},
    {{"JsA", "JsB", "EaU"}, 3},
    {{"LrA", "LrB", "LrU", "LrT"}, 4},
    {{"RrA", "RrB", "RrU", "RrT"}, 4},
    {{"Gti", "Gto", "Qv"}, 3},
    {{"Gqi", "Gqo", "Gaq", "Gnt"}, 4},
    {{"Gd", "Ga", "Gb", "Gw"}, 4},
    {{"Dw", "Hw", "Hq"}, 3},
    {{"Sto", "Zs"}, 2},
    {{"A", "B", "U"}, 3},
    {{"Uc", "Kr"}, 2},
    {{"CrA", "CrB", "CrU", "Cr4"}, 4},
    {{"C1*", "C2*", "C3*"}, 3},
    {{"Cxf", "Cxa", "Cxb", "Cqf"}, 4},
    {{"Cti", "Cqi"}, 2},
    {{"Ci", "Cd", "Cw"}, 3},
}};

inline constexpr std::size_t blockQuantityCount = 56;

// The symbols of all quantities of a block, in the order they stand in it.
const std::array<std::string_view, blockQuantityCount>& blockQuantitySymbols();
// The index of a symbol among them; nothing for an unknown symbol.
std::optional<std::size_t> blockQuantityIndex(std::string_view symbol);

using BlockValues = std::array<double, blockQuantityCount>;  // NaN: does not apply, or not found

// The blocks of one month, one entry per internal polygon in the order asked for.
struct OutputMonth {
    int month = 0;
    std::vector<char> present;        // 1 when the polygon's block was found
    std::vector<BlockValues> values;  // all NaN for a polygon whose block was not found
};

struct BlockReadRequest {
    std::vector<int> internalNodes;  // node numbers of the internal polygons, in order
    std::optional<int> month;        // nothing: every month in the file
    char decimalSeparator = '.';
};

struct BlockReadResult {
    bool opened = false;
    // Set when a value could not be converted: the reading stops with it.
    std::string error;
    // Problems that did not stop the reading, one line each, naming the file and line.
    std::vector<std::string> notes;
    std::vector<OutputMonth> months;  // in the order of the file, each month once
    int lastMonth = -1;               // the highest month number met; -1 when none
    bool ok() const { return opened && error.empty(); }
};

// One pass over the file. The first block of a polygon and month counts; with
// one month asked for, the reading stops once every polygon of it is found.
BlockReadResult readOutputBlocks(const std::filesystem::path& outputFile, const BlockReadRequest& request);

}  // namespace terravel
