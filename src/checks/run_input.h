// The input of one run: every value of the saved input file as the full input
// check read it, plus what the check derives from it (the neighbour table, the
// permanent land-use fractions, the aquifer thickness and the network geometry
// of the run). The engine starts from this structure; it lives for one run.
//
// Indexing (the same everywhere in this file):
//   - p is the polygon position, 0-based: 0..NI-1 are the internal polygons in
//     input-file order, NI..NT-1 the external polygons.
//   - s is the season block, 0-based: 0..NrOfSeasons-1 (block 1 is s = 0).
//   - k is the side, 0-based: 0..NrOfSides(p)-1 (side 1 is k = 0); slots beyond
//     NrOfSides(p) hold 0.
//   - Node numbers are the identifiers of the input file (positive). A network
//     that passed the check is numbered 1..NT in list order, so the polygon at
//     position p carries node number p + 1; nodePosition turns a node number
//     back into a position.
// "per internal polygon" arrays have NI entries, "per polygon" arrays NT.
// Season arrays are [s][p] with NrOfSeasons rows of NI entries.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/data_mod.h"  // MaxSides, MaxSeasons

namespace terravel {

// The longest run: a thousand years of months.
constexpr int MaxMonths = 12000;

using PolygonInts = std::vector<int>;                             // [p]
using PolygonValues = std::vector<double>;                        // [p]
using SeasonValues = std::vector<std::vector<double>>;            // [s][p]
using SideInts = std::vector<std::array<int, MaxSides>>;          // [p][k]
using SideValues = std::vector<std::array<double, MaxSides>>;     // [p][k]

// General data of the run (lines 3 to 7 of the input file).
struct RunSettings {
    int NrOfMonths = 0;
    int NrOfSeasons = 0;     // NS, 1..4
    std::vector<double> Ts;  // duration of each season block, months; NS entries
    int CalcIndex = 0;       // 1 = stepwise calculation (one month per run)
    int TotNrOfPoly = 0;     // NT
    int NrOfIntPoly = 0;     // NI
    int NrOfExtPoly = 0;     // NE
    int Scale = 0;           // 1 cm on the map is Scale cm in the field
    int TimeStep = 1;        // always 1 (month), whatever the file holds
    int Accuracy = 1;        // accuracy level of the ground-water flow, 1..3 (3 most accurate)
    std::string Title1;      // the two title lines of the input file
    std::string Title2;

    int NI() const { return NrOfIntPoly; }
    int NE() const { return NrOfExtPoly; }
    int NT() const { return TotNrOfPoly; }
};

// How the stepwise calculation changes the check. StepNr is given by the run
// (months already done in the stepwise calculation, 0 for a fresh run); the
// flags are derived by the check from StepNr and CalcIndex.
struct StepwiseRules {
    int StepNr = 0;
    bool stepwise = false;           // CalcIndex == 1
    bool readsInitialState = true;   // StepNr < 1: the lines of Hw, Hp and the initial
                                     // salinities are read and Z1..Z3 are tested;
                                     // otherwise those arrays keep the previous step's values
    bool testsKfKrf = true;          // outside the stepwise calculation only (parts of K1)
};

// Polygon geometry (group Overall) and the areas of the run.
struct RunGeometry {
    PolygonInts Node;       // [NT] node numbers
    PolygonValues X;        // [NT] cm on the map
    PolygonValues Y;        // [NT] cm on the map
    PolygonValues BL;       // [NT] bottom level of the aquifer, m
    PolygonInts Kie;        // [NT] Ki/e: 1 internal, 2 external
    PolygonInts NrOfSides;  // [NT] after the geometry step (externals 0); number of neighbours
    PolygonValues Area;     // [NT] m2, internal polygons only (externals 0)
};

// Network relations (group Network / Conduct / Resist) and the network geometry of the run.
struct RunNetwork {
    SideInts neighbour;       // [NT][k] neighbour node number at side k (internal rows only)
    SideValues Kaq;           // [NT][k] after the geometry step: conductance of the aquifer,
                              //   m/day times edge length / node distance (unscaled where the
                              //   side's geometry could not be built)
    SideValues Ktop;          // [NT][k] the same for the transition zone (semi-confined only)
    SideValues edgeLength;    // [NT][k] length of the shared boundary, cm on the map (0 = not built)
    SideValues nodeDistance;  // [NT][k] distance to the neighbour, cm on the map (0 = not built)
    SideValues conductanceFactor;  // [NT][k] edge length / node distance, 0 where not built
    PolygonValues Kvert;      // [NI] vertical conductivity of the semi-confining layer, m/day
    PolygonValues Dtop;       // [NI] depth of the top of the semi-confining layer, m
    PolygonInts sideCounts;   // [NT] the run's own copy of NrOfSides (externals 0)

    // Neighbour table: the row of an internal polygon holds its neighbour node
    // numbers by side; the row of an external polygon holds back-links: slot k
    // holds the node number of the internal polygon that has this external
    // polygon as neighbour at side k (a later internal polygon overwrites an
    // earlier one); 0 = no link. Used by the ground-water flow and its file.
    SideInts neighbourTable;  // [NT][k]

    // Node position map: nodePosition[node number] = position p (0-based),
    // -1 where no polygon carries that number. Size NT + 1 (index 0 unused).
    std::vector<int> nodePosition;
};

// Group Internal and the derived aquifer thickness.
struct InternalSystem {
    PolygonValues SL;   // [NI] level of the soil surface, m
    PolygonValues Dr;   // [NI] depth of the root zone, m
    PolygonValues Dx;   // [NI] thickness of the transition zone, m
    PolygonInts Ksc;    // [NI] aquifer type: 0 phreatic, 1 semi-confined
    PolygonValues Dq;   // [NI] derived: SL - BL - Dr - Dx, thickness of the aquifer, m
};

struct Porosities {
    PolygonValues Ptr, Ptx, Ptq;  // [NI] total porosity of root zone, transition zone, aquifer
    PolygonValues Per, Pex, Peq;  // [NI] effective porosity of the same
    PolygonValues Psq;            // [NI] storativity of the semi-confined aquifer
};

struct LeachingEfficiencies {
    PolygonValues Flr, Flx, Flq;  // [NI] root zone, transition zone, aquifer
    PolygonValues Fls;            // [NI] surface drainage
};

// Group Agricult. Kr is set to 0 for every polygon by the check: the run works
// without rotation whatever the file holds.
struct AgriculturalKeys {
    PolygonInts Kd;   // [NI] subsurface drainage present: 0/1
    PolygonInts Kf;   // [NI] farmers' responses: 0/1 (not simulated)
    PolygonInts Kr;   // [NI] rotation key, 0 after the check
    PolygonInts Krf;  // [NI] rotation in farmers' responses: 0/1 (not simulated)
};

struct DrainageSystem {
    PolygonValues Dd;   // [NI] drain depth, m
    PolygonValues QH1;  // [NI] Q-H ratio below drain level, 1/day
    PolygonValues QH2;  // [NI] Q-H ratio above drain level, 1/(m day)
};

// Initial state of the run. Except Dc and the external Cq, these arrays are
// only read when StepNr < 1; in later steps of a stepwise calculation they
// keep what they hold (the values left by the previous step).
struct InitialState {
    PolygonValues Hw;   // [NI] initial water level, m
    PolygonValues Dc;   // [NI] critical depth for capillary rise, m (always read)
    PolygonValues Hp;   // [NI] initial pressure level of the semi-confined aquifer, m
    PolygonValues CrA, CrB, CrU;  // [NI] initial root-zone salinities, dS/m
    PolygonValues Cxa, Cxb;       // [NI] initial transition-zone salinity above / below drain level, dS/m
    PolygonValues Cx;             // [NI] initial transition-zone salinity without drains, dS/m
    PolygonValues Cq;   // [NT] aquifer salinity, dS/m: internal initial values (read when
                        //   StepNr < 1), external values of the boundary (always read)
};

struct AquiferExchange {
    PolygonValues Qinf;  // [NI] constant inflow into the aquifer, m per year
    PolygonValues Cinf;  // [NI] salinity of Qinf, dS/m
    PolygonValues Qout;  // [NI] constant outflow from the aquifer, m per year
};

// Monthly input per season block. Amounts in m per season block (m3 per m2),
// per m2 of the land use named in the symbol (A, B, U) or of the total area.
struct SeasonInputs {
    SeasonValues FsA, FsB, FsU;       // storage efficiencies, fraction
    SeasonValues Pp;                  // rainfall, m
    SeasonValues EpA, EpB, EpU;       // potential evapotranspiration, m
    SeasonValues Lc;                  // canal losses, m
    SeasonValues Cic;                 // salinity of the irrigation water, dS/m
    SeasonValues IaA, IaB;            // field irrigation, m
    SeasonValues SiU, SoU;            // surface inflow / outflow of U land, m
    SeasonValues SoA, SoB;            // surface drainage of A / B land, m
    SeasonValues A, B;                // irrigated area fractions
    SeasonValues RcA, RcB;            // rice crop indices 0/1
    SeasonValues Gu;                  // drainage water re-used, m
    SeasonValues Fw;                  // fraction of well water re-used
    SeasonValues Gw;                  // well pumpage, m
    SeasonValues Frd;                 // drainage reduction factor, fraction
};

// The unirrigated fraction U = 1 - A - B. Where A + B is 1 in decimal (0.7 and
// 0.3) the binary sum leaves a rest of about 1e-16, which is no land: such a
// rest counts as 0, as the editors count it when they mark U values "n.a.".
inline double unirrigatedFraction(double A, double B) {
    const double U = 1 - A - B;
    return U > -1e-9 && U < 1e-9 ? 0.0 : U;
}

// Permanent land-use fractions: the smallest A, B and 1 - A - B over the seasons.
struct PermanentLandUse {
    PolygonValues Ac, Bc, Uc;  // [NI] fractions
};

// Boundary conditions of the external polygons per season block.
struct BoundaryLevels {
    SeasonValues Hw;  // [s][NT] water level of each external polygon, m; internal entries 0
};

struct RunInput {
    RunSettings settings;
    StepwiseRules stepwise;
    RunGeometry geometry;
    RunNetwork network;
    InternalSystem internal;
    Porosities porosities;
    LeachingEfficiencies leaching;
    AgriculturalKeys keys;
    DrainageSystem drainage;
    InitialState initial;
    AquiferExchange exchange;
    SeasonInputs season;
    PermanentLandUse landUse;
    BoundaryLevels boundary;
};

}  // namespace terravel
