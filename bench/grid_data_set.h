// Data sets built in code: the example data sets of examples/ and the large
// networks of the benchmarks. A data set is described value by value and then
// written the way the program itself writes an input file: every group goes
// through its work file (as the group editors save it) and the input file is
// joined from the work files by the input file writer.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/run_interface.h"

namespace terravel::datasets {

// One side of an internal polygon.
struct Side {
    int neighbour = 0;   // node number
    double Kaq = 0;      // m/day
    double Ktop = -1;    // m/day, semi-confined polygons only
};

// Every value of one internal polygon, named by its symbol. A value that does
// not apply keeps -1, as a newly created group holds it. Monthly values are
// those of the one seasonal block.
struct InternalPolygon {
    // Internal, network relations, semi-confining layer.
    double SL = 0, Dr = 0, Dt = 0;
    int Ksc = 0;
    std::vector<Side> sides;
    double Kvert = -1, Dtop = -1;
    // Porosities and leaching efficiencies.
    double Ptr = 0, Ptx = 0, Ptq = 0;
    double Per = 0, Pex = 0, Peq = 0, Psq = -1;
    double Flr = 0, Flx = 0, Flq = 0, Fls = 0;
    // Storage efficiencies.
    double FsA = -1, FsB = -1, FsU = -1;
    // Agricultural keys and drainage.
    int Kd = 0, Kf = 0, Kr = 0, Krf = 1;
    double Dd = -1, QH1 = -1, QH2 = -1;
    // Climate, irrigation, surface flows, areas.
    double Pp = 0, EpA = -1, EpB = -1, EpU = -1;
    double Lc = 0, Cic = 0, IaA = -1, IaB = -1;
    double SiU = -1, SoU = -1, SoA = -1, SoB = -1;
    double A = 0, B = 0, RcA = -1, RcB = -1;
    // Re-use and wells.
    double Gu = -1, Fw = -1;
    double Gw = 0, Frd = -1;
    // Initial levels and critical depth.
    double Hw = 0, Dc = 0, Hp = -1;
    // Initial salinities.
    double CrA = 0, CrB = 0, CrU = 0;
    double Cxa = -1, Cxb = -1, Cx = -1, Cq = 0;
    // Aquifer inflow and outflow (m/year).
    double Qinf = 0, Cinf = 0, Qout = 0;
};

struct ExternalPolygon {
    double Cq = 0;   // aquifer salinity, dS/m
    double Hw = 0;   // boundary water level, m
};

// A polygon of the network: internal polygons first, numbered 1..NT in list order.
struct NetworkPolygon {
    int node = 0;
    double X = 0, Y = 0;  // cm on the map
    double BL = 0;        // bottom level of the aquifer, m
    bool internal = false;
    int column = 0, row = 0;  // grid position (1-based)
};

struct DataSet {
    std::string Title1, Title2;
    int NrOfMonths = 1;
    int Scale = 10000;
    int Accuracy = 1;
    std::vector<NetworkPolygon> polygons;   // internal first
    std::vector<InternalPolygon> internal;  // one per internal polygon, same order
    std::vector<ExternalPolygon> external;  // one per external polygon, same order

    int NrOfIntPoly() const { return static_cast<int>(internal.size()); }
    int NrOfExtPoly() const { return static_cast<int>(external.size()); }
};

// A network on grid lines: column X values and row Y values (cm on the map),
// and which grid positions hold internal polygons. Every grid neighbour of an
// internal position that is not internal itself becomes an external polygon.
// Polygons are numbered column by column, bottom to top, internal ones first;
// each internal polygon gets its four neighbours west, north, east, south.
struct GridNetwork {
    std::vector<NetworkPolygon> polygons;             // internal first
    std::vector<std::array<int, 4>> neighbours;       // per internal polygon: node numbers W, N, E, S
};
GridNetwork buildGridNetwork(const std::vector<double>& columnX, const std::vector<double>& rowY,
                             const std::function<bool(int column, int row)>& isInternal);

// The network of the guided-construction example (9 internal and 12 external
// polygons) with drained and undrained, phreatic and semi-confined polygons,
// wells and re-use.
DataSet guidedExampleDataSet();

// A regular grid of nrOfColumns x nrOfRows internal polygons surrounded by one
// ring of external polygons (without the corners). Most polygons have drains;
// every fifth column is undrained with wells, and a block in the middle has a
// semi-confined aquifer.
struct GridOptions {
    int nrOfColumns = 10;
    int nrOfRows = 19;
    int NrOfMonths = 99;
    double spacing = 5.0;   // cm on the map between grid lines
    int Scale = 10000;      // 5 cm at 1:10000 is 500 m
    std::string Title1;
    std::string Title2;
};
DataSet regularGridDataSet(const GridOptions& options);

// Writes the data set as an input file. `scratchFolder` receives the group
// work files on the way (it must exist; the work files are removed at the
// end). Returns an empty text on success, else what went wrong.
std::string writeDataSet(const DataSet& dataSet, const std::filesystem::path& target,
                         const std::filesystem::path& scratchFolder, RunInterface& ui);

}  // namespace terravel::datasets
