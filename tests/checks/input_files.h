// Input files for the tests of the checks: the two-polygon fixture with lines
// replaced, the same fixture with more season blocks, and small networks
// written from a list of nodes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace terravel::test {

// Lines of the fixture two_polygons.inp (1-based), by the quantity they hold.
namespace line {
inline constexpr int Line3 = 3, Ts = 4, Line5 = 5, Sides = 6, Line7 = 7, NodeInt = 8, NodeExt = 9;
inline constexpr int BLInt = 14, KieInt = 16, KieExt = 17;
inline constexpr int SL = 18, Dr = 19, Dx = 20, Ksc = 21, Net1 = 22, Net2 = 23, Kvert = 24, Dtop = 25;
inline constexpr int Ptr = 26, Ptx = 27, Ptq = 28, Per = 29, Pex = 30, Peq = 31, Psq = 32;
inline constexpr int Flr = 33, Flx = 34, Flq = 35, Fls = 36, FsA = 37, FsB = 38, FsU = 39;
inline constexpr int Kd = 40, Kf = 41, Kr = 42, Krf = 43, Dd = 44, QH1 = 45, QH2 = 46;
inline constexpr int Pp = 47, EpA = 48, EpB = 49, EpU = 50, Lc = 51, Cic = 52, IaA = 53, IaB = 54;
inline constexpr int SiU = 55, SoU = 56, SoA = 57, SoB = 58, A = 59, B = 60, RcA = 61, RcB = 62;
inline constexpr int Gu = 63, Fw = 64, Gw = 65, Frd = 66, Hw = 67, Dc = 68, Hp = 69;
inline constexpr int CrA = 70, CrB = 71, CrU = 72, Cxa = 73, Cxb = 74, Cx = 75, Cq = 76;
inline constexpr int Qinf = 77, Cinf = 78, Qout = 79, CqExt = 80, HwExt = 81;
}  // namespace line

// The fixture's lines with some replaced: {line number, new text}.
using Edits = std::map<int, std::string>;
std::vector<std::string> fixtureLines(const std::string& name, const Edits& edits = {});

// The two-polygon fixture with `seasons` season blocks (each block a copy of
// block 1), then the edits, which name a fixture line and a season:
// {{line, season}, text}. Line 3 keeps CalcIndex 1.
using SeasonEdits = std::map<std::pair<int, int>, std::string>;
std::vector<std::string> seasonalFixture(int seasons, const SeasonEdits& edits);

// A small network: nodes in list order (internal first), coordinates, and the
// neighbours of each internal polygon. Every other value is one that passes
// every rule (phreatic aquifer, no drains, A = 0.5, B = 0.3).
struct TestNetwork {
    std::vector<int> Node;
    std::vector<double> X, Y;
    int NI = 0;
    std::vector<std::vector<int>> neighbours;  // per internal polygon
    int Scale = 10000;
};
std::vector<std::string> networkLines(const TestNetwork& network);

// One internal polygon 1 at (2, 2) with the external neighbours 2 north (2, 4),
// 3 east (4, 2), 4 south (2, 0) and 5 west (0, 2).
TestNetwork squareCross();

std::string joinLines(const std::vector<std::string>& lines);

}  // namespace terravel::test
