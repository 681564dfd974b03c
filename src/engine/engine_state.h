// The state the engine keeps for one run, grouped by how long each part lives:
// polygon data that stay fixed for the run, the season tables, the state
// carried from step to step (levels and salinities), the step inputs of the
// current season, the values of one polygon in one step and the season sums.
//
// Indexing: p is the polygon position, 0-based, internal polygons first
// (0..NI-1), then the external ones (NI..NT-1); s is the season block, 0-based.
// All reals are doubles; levels in m above the reference level, depths in m
// below the soil surface, salinities in dS/m, water amounts in m (m3 per m2).
#pragma once

#include <array>
#include <vector>

namespace terravel {

inline constexpr int EngineMaxSides = 6;

// One side of an internal polygon as the ground-water flow uses it. The
// neighbour is held by position, taken once when the run is prepared, so the
// step loop never looks up node numbers.
struct PolygonSide {
    int neighbour = 0;       // position of the neighbouring polygon
    int neighbourNode = 0;   // its node number (for the ground-water flow file)
    bool external = false;
    // What the flow needs of the neighbour, copied here so that a step reads
    // the polygon's own sides only (besides the neighbour's levels and salinities).
    bool neighbourSemiConfined = false;
    bool neighbourDrained = false;
    double neighbourBL = 0;      // bottom level of the neighbour's aquifer, m
    double neighbourSL = 0;      // its soil surface (internal neighbours)
    double neighbourAqTop = 0;   // the top of its aquifer (internal neighbours)
    double neighbourSemiTop = 0; // the top of its semi-confining layer, SL - Dtop (internal neighbours)
    double neighbourFlx = 1, neighbourFlq = 1;  // its leaching efficiencies (1 for external neighbours)
    double KaqDay = 0;       // aquifer conductance of the side per day (m2/day), from the network geometry
    double KtopDay = 0;      // transition-zone conductance per day (m2/day)
    double Kaq = 0;          // the same per time step: halved at every doubling of the steps
    double Ktop = 0;
};

// Data of an internal polygon that do not change during a run (apart from the
// rates per step, which follow the length of the step).
struct PolygonData {
    int node = 0;
    double X = 0, Y = 0;           // map coordinates, cm
    double SL = 0, Dr = 0, Dx = 0, BL = 0;
    int Ksc = 0;                   // 1: semi-confined aquifer
    double Dtop = 0;               // depth of the top of the semi-confining layer, m
    double KvertDay = 0, Kvert = 0;  // vertical conductivity of the semi-confining layer, per day / per step
    double Area = 0;               // m2
    double Ptr = 0, Ptx = 0, Ptq = 0, Per = 0, Pex = 0, Peq = 0, Psq = 0;
    double Flr = 0, Flx = 0, Flq = 0, Fls = 0;
    int Kd = 0;                    // 1: subsurface drains
    int Kr = 0;                    // rotation key of the run (0)
    double Dd = 0;                 // drain depth, m
    double QH1Day = 0, QH2Day = 0; // drainage factors per day
    double QH1 = 0, QH2 = 0;       // the same per time step
    double Dc = 0;                 // critical depth for capillary rise, m
    double QinfYear = 0, QoutYear = 0;  // aquifer exchange, m per year
    double Ac = 0, Bc = 0, Uc = 0; // permanent land-use fractions
    double AqTop = 0;              // level of the top of the aquifer: SL - Dr - Dx
    double Dq = 0;                 // thickness of the aquifer: AqTop - BL
    double Dsc = 0;                // thickness of the semi-confining layer: (SL - Dtop) - AqTop
    // 1 / Area (0 for a polygon of no area, which checked input cannot have
    // and which exchanges no ground water).
    double perArea = 0;
    // Reciprocals of the pore volumes of the layers (m), so that the salt
    // step multiplies instead of dividing: root zone Ptr x Dr, transition zone
    // Ptx x Dx, its parts above and below the drains, aquifer Ptq x Dq.
    double perRootZone = 0, perTransitionZone = 0, perAboveDrains = 0, perBelowDrains = 0, perAquifer = 0;
    int nrOfSides = 0;
    std::array<PolygonSide, EngineMaxSides> sides{};
};

// The season inputs of one internal polygon converted to amounts per time
// step at the start of a season (fractions, salinities and depths unchanged).
struct StepInputs {
    double A = 0, B = 0, U = 0;
    double Pp = 0;
    double EpA0 = 0, EpB0 = 0, EpU0 = 0;
    double IaA0 = 0, IaB0 = 0;
    double FsA = 1, FsB = 1, FsU = 1;
    double SoA = 0, SoB = 0, SiU = 0, SoU = 0;
    double Lc = 0;       // canal percolation per step, as given in the input
    double Cic = 0;
    double Gu = 0, Fw = 0, Gw = 0;
    double Frd = 0;
    double Io = 0;
    double Qinf = 0, Qout = 0;
};

// Levels and salinities carried from step to step, season to season and,
// in the stepwise calculation, from one month's run to the next.
struct CarriedState {
    std::vector<double> Hw;   // [NT] water-table level; externals hold their boundary level
    std::vector<double> Hq;   // [NT] piezometric level; externals hold their boundary level
    std::vector<double> Cqf;  // [NT] aquifer salinity; externals keep their boundary value
    std::vector<double> CrA, CrB, CrU;  // [NI] root-zone salinities of A, B and U land
    std::vector<double> Cxa, Cxb, Cxf;  // [NI] transition-zone salinities
    std::vector<double> Zs;             // [NI] salt stored above the soil surface, m.dS/m
    std::vector<double> Csurf;          // [NI] salinity of the water above the soil surface
};

// The values of one polygon in one step (or, after the season end, the season
// values of that polygon).
struct StepValues {
    double Dw = 0;
    double Ga = 0, Gb = 0, Gd = 0;
    double Fcap = 0, LcEff = 0;
    double EpA = 0, EpB = 0, EpU = 0;  // actual evapotranspiration
    double IaA = 0, IaB = 0;           // field irrigation including re-use
    double RrA = 0, RrB = 0, RrU = 0, RrT = 0;
    double LrA = 0, LrB = 0, LrU = 0, LrT = 0;
    double It = 0, Is = 0, Qv = 0;
    double Ci = 0, Cd = 0, Cw = 0, Cti = 0, Cqi = 0;
    double Gti = 0, Gto = 0, Gqi = 0, Gqo = 0;
    double Sti = 0, Sqi = 0;
    double FfA = 0, FfB = 0, Fft = 0, JsA = 0, JsB = 0;
    bool surfaceDrainageExcessive = false;

    // For the water and salt balance (they enter no result of the step).
    // The parts of the lateral flows that come from or go to external
    // polygons, and the salt of the aquifer inflow from them.
    double GtiExternal = 0, GtoExternal = 0, GqiExternal = 0, GqoExternal = 0, SqiExternal = 0;
    double Vs = 0;           // seepage through the semi-confining layer, upward positive
    double seepageSalt = 0;  // the salt it carries (Vs x Flx x the salinity of the layer it leaves)
    double RrBeforeNetting = 0;  // capillary rise of the land uses before netting, per unit total area
};

// Sums over the steps of the current season, per internal polygon.
struct SeasonSums {
    double RrA = 0, RrB = 0, RrU = 0;
    double Is = 0, It = 0, Ga = 0, Gb = 0, Dw = 0;
    double EpA = 0, EpB = 0, EpU = 0;
    double Gqi = 0, Gqo = 0, Gti = 0, Gto = 0;
    double LrA = 0, LrB = 0, LrU = 0;
    double Sqi = 0, Sti = 0;
    double LcEff = 0, Qv = 0, Io = 0;
    double IaA = 0, IaB = 0;
    double CiIt = 0, CwGw = 0, CdGd = 0;
    double Vup = 0;  // upward seepage into the transition zone (semi-confined polygons)
};

// Season tables [s][p] the engine keeps beside the run input: the copies of
// the evapotranspiration and irrigation inputs, the non-irrigated fraction, the
// bypass, and the season inputs the run itself changes (re-use and wells).
struct SeasonTables {
    std::vector<std::vector<double>> U, Io;
    std::vector<std::vector<double>> EpA0, EpB0, EpU0, IaA0, IaB0;
    std::vector<std::vector<double>> Gu, Fw, Gw;  // as changed by the run (season amounts)
    std::vector<std::vector<double>> GwInput;     // the well discharge as the run started
};

// The state at the start of the season being computed, as written to the
// checkpoint. A repeated season takes the numbers read back from the
// checkpoint text; these unrounded values stand in only for a number that
// would not read. [NI] each.
struct Checkpoint {
    std::vector<double> Hw, Hq, Zs, CrA, CrB, CrU, Cxa, Cxb, Cxf, Cqf;
};

// Flags of a run, cleared at the start of the month loop.
struct RunFlags {
    bool warningsAdded = false;
    bool stop = false;
    bool restart = false;
    bool accuracyFailure = false;
    bool reuseAdjustedThisSeason = false;
    bool reuseChecksBlocked = false;
    bool wellReducedThisSeason = false;
    bool wellReductionMark = false;
};

}  // namespace terravel
