/*
 * Builds input files in memory as vectors of text lines, so that a test can change one value and
 * leave the rest valid. One path starts from a stored fixture and replaces lines by their 1-based
 * number, repeating the season lines where more seasons are wanted. The other writes a whole file
 * from a list of nodes, giving every polygon the same values. Both end in a vector that joinLines
 * turns into the text to write to disk.
 */
#include "input_files.h"

#include <set>
#include <sstream>

#include "test_support.h"

namespace terravel::test {

std::vector<std::string> fixtureLines(const std::string& name, const Edits& edits) {
    std::vector<std::string> lines = readLines(fixture("checks/" + name));
    // An edit replaces a line and never adds one, so the other line numbers stay valid; number 0
    // or one past the end makes at() throw.
    for (const auto& [number, text] : edits) lines.at(static_cast<size_t>(number - 1)) = text;
    return lines;
}

std::vector<std::string> seasonalFixture(int seasons, const SeasonEdits& edits) {
    const std::vector<std::string> base = fixtureLines("two_polygons.inp");
    std::set<int> seasonLines{line::FsA, line::FsB, line::FsU, line::HwExt};
    for (int l = line::Pp; l <= line::Frd; ++l) seasonLines.insert(l);
    std::vector<std::string> lines;
    for (int l = 1; l <= static_cast<int>(base.size()); ++l) {
        const int copies = seasonLines.count(l) ? seasons : 1;
        for (int s = 1; s <= copies; ++s) {
            const auto edit = edits.find({l, s});
            lines.push_back(edit != edits.end() ? edit->second : base[static_cast<size_t>(l - 1)]);
        }
    }
    lines[line::Line3 - 1] = "12 " + std::to_string(seasons) + " 1  99";
    std::string ts;
    for (int s = 0; s < seasons; ++s) ts += "  1.0";
    lines[line::Ts - 1] = ts;
    return lines;
}

namespace {

std::string repeat(const std::string& value, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += value + "  ";
    return text;
}

template <typename T>
std::string values(const std::vector<T>& all, size_t from, size_t to) {
    std::ostringstream text;
    for (size_t i = from; i < to; ++i) text << all[i] << "  ";
    return text.str();
}

}  // namespace

std::vector<std::string> networkLines(const TestNetwork& n) {
    // Node, X and Y run parallel with the internal nodes first. NI must not exceed the node count,
    // or the unsigned NE wraps round; squareCross gives 5, 1 and 4.
    const size_t NT = n.Node.size();
    const size_t NI = static_cast<size_t>(n.NI);
    const size_t NE = NT - NI;
    std::vector<std::string> l;
    l.push_back("A test network");
    l.push_back("written by the tests");
    l.push_back("12 1 0  99");
    l.push_back("    1.0");
    l.push_back(std::to_string(NT) + " " + std::to_string(NI) + " " + std::to_string(NE) + "   1");
    std::string sides;
    for (const auto& nb : n.neighbours) sides += std::to_string(nb.size()) + " ";
    l.push_back(sides);
    l.push_back(std::to_string(n.Scale) + " 1 1");
    l.push_back(values(n.Node, 0, NI));
    l.push_back(values(n.Node, NI, NT));
    l.push_back(values(n.X, 0, NI));
    l.push_back(values(n.X, NI, NT));
    l.push_back(values(n.Y, 0, NI));
    l.push_back(values(n.Y, NI, NT));
    l.push_back(repeat("-20", NI));
    l.push_back(repeat("-20", NE));
    l.push_back(repeat("1", NI));
    l.push_back(repeat("2", NE));
    for (const char* v : {"10", "1.0", "2.0", "0"}) l.push_back(repeat(v, NI));  // SL Dr Dx Ksc
    for (size_t j = 0; j < NI; ++j) {
        std::string network = std::to_string(n.Node[j]);
        for (int neighbour : n.neighbours[j]) network += "  " + std::to_string(neighbour) + "  1.0  -1.0";
        l.push_back(network);
    }
    l.push_back(repeat("-1", NI));  // Kvert
    l.push_back(repeat("-1", NI));  // Dtop
    for (const char* v : {"0.5", "0.5", "0.5", "0.1", "0.1", "0.1", "0.001"}) l.push_back(repeat(v, NI));
    for (const char* v : {"1", "1", "1", "0.8"}) l.push_back(repeat(v, NI));          // leaching
    for (const char* v : {"0.8", "0.8", "0.8"}) l.push_back(repeat(v, NI));           // storage efficiency
    for (const char* v : {"0", "0", "0", "1"}) l.push_back(repeat(v, NI));            // Kd Kf Kr Krf
    for (const char* v : {"-1", "-1", "-1"}) l.push_back(repeat(v, NI));              // Dd QH1 QH2
    for (const char* v : {"0.05", "0.15", "0.12", "0.08"}) l.push_back(repeat(v, NI));  // climate
    for (const char* v : {"0.01", "1.0", "0.2", "0.1"}) l.push_back(repeat(v, NI));     // irrigation
    for (const char* v : {"0", "0", "0", "0"}) l.push_back(repeat(v, NI));              // surface
    for (const char* v : {"0.5", "0.3", "0", "0"}) l.push_back(repeat(v, NI));          // areas
    for (const char* v : {"-1", "0", "0", "-1"}) l.push_back(repeat(v, NI));            // Gu Fw Gw Frd
    for (const char* v : {"8", "2", "-1"}) l.push_back(repeat(v, NI));                  // Hw Dc Hp
    for (const char* v : {"2", "2", "2", "-1", "-1", "2", "2"}) l.push_back(repeat(v, NI));
    for (const char* v : {"0", "0", "0"}) l.push_back(repeat(v, NI));                   // Qinf Cinf Qout
    // The last two lines hold one value per external node, hence NE.
    l.push_back(repeat("1", NE));
    l.push_back(repeat("8", NE));
    return l;
}

TestNetwork squareCross() {
    TestNetwork n;
    n.Node = {1, 2, 3, 4, 5};
    n.X = {2, 2, 4, 2, 0};
    n.Y = {2, 4, 2, 0, 2};
    n.NI = 1;
    // Neighbours are given by node number, not by index, with one list for each internal polygon.
    n.neighbours = {{2, 3, 4, 5}};
    return n;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace terravel::test
