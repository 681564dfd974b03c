/*
 * Builds irrigation data sets in memory and writes them out as input files. A grid is first turned
 * into numbered polygons with neighbour lists, then each internal polygon starts from one standard
 * set of values that small helpers adjust for missing drains, wells or a semi-confined aquifer.
 * The finished set is copied into the program's own data module, whose edit buffers are refilled
 * and saved group by group before the work files are joined. Internal polygons come first in the
 * polygon list, and the internal, external and neighbour lists follow that same order, so position
 * alone links them.
 */
#include "grid_data_set.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/work_files.h"

namespace terravel::datasets {

namespace fs = std::filesystem;

// Numbers the cells in two passes over the grid, then looks up the neighbours by grid position. An
// internal cell must not lie on the outermost column or row: its outer neighbour would have no
// node, and the lookup with at() would throw std::out_of_range.
GridNetwork buildGridNetwork(const std::vector<double>& columnX, const std::vector<double>& rowY,
                             const std::function<bool(int, int)>& isInternal) {
    const int C = static_cast<int>(columnX.size());
    const int R = static_cast<int>(rowY.size());
    // The range test comes first, so isInternal is never asked about a position outside the grid,
    // although externalAt probes cells such as column 0.
    auto internalAt = [&](int c, int r) { return c >= 1 && c <= C && r >= 1 && r <= R && isInternal(c, r); };
    auto externalAt = [&](int c, int r) {
        // A cell that touches internal cells only diagonally fails the test below, which is why a
        // rectangular block gets a ring without corners.
        if (c < 1 || c > C || r < 1 || r > R || internalAt(c, r)) return false;
        return internalAt(c - 1, r) || internalAt(c + 1, r) || internalAt(c, r - 1) || internalAt(c, r + 1);
    };

    GridNetwork net;
    std::map<std::pair<int, int>, int> nodeAt;
    // Internal cells take the first pass and external cells the second, so all internal node
    // numbers are lower than the external ones. Callers index the polygon list with the position
    // in the neighbour list and rely on this.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 1; c <= C; ++c) {
            for (int r = 1; r <= R; ++r) {
                const bool take = pass == 0 ? internalAt(c, r) : externalAt(c, r);
                if (!take) continue;
                NetworkPolygon polygon;
                // Nodes count from 1 while the vector counts from 0, so node n stands at
                // polygons[n - 1].
                polygon.node = static_cast<int>(net.polygons.size()) + 1;
                polygon.X = columnX[static_cast<size_t>(c - 1)];
                polygon.Y = rowY[static_cast<size_t>(r - 1)];
                polygon.internal = pass == 0;
                polygon.column = c;
                polygon.row = r;
                nodeAt[{c, r}] = polygon.node;
                net.polygons.push_back(polygon);
            }
        }
    }
    // Runs after both passes because a neighbour can have a higher number than the polygon itself
    // or be external. In the guided example node 1 at column 2, row 2 gets {10, 12, 2, 11}: three
    // external polygons, and node 2 to the east.
    for (const NetworkPolygon& polygon : net.polygons) {
        if (!polygon.internal) continue;
        const int c = polygon.column, r = polygon.row;
        net.neighbours.push_back({nodeAt.at({c - 1, r}), nodeAt.at({c, r + 1}), nodeAt.at({c + 1, r}),
                                  nodeAt.at({c, r - 1})});
    }
    return net;
}

namespace {

// Irrigated land with subsurface drains over a phreatic aquifer: the most
// common polygon of both examples. Half the area under group A crops (e.g.
// wheat, cotton), 30 % under group B crops, the rest fallow.
InternalPolygon drainedIrrigated(double SL) {
    // Sides, Kvert, Dtop and Psq are not set here and keep their defaults, which suit a phreatic
    // polygon; the helpers below fill them in where needed.
    InternalPolygon p;
    p.SL = SL;
    p.Dr = 1.0;
    p.Dt = 4.0;
    p.Ksc = 0;
    p.Ptr = 0.45, p.Ptx = 0.40, p.Ptq = 0.35;
    p.Per = 0.08, p.Pex = 0.06, p.Peq = 0.12;
    p.Flr = 0.8, p.Flx = 0.9, p.Flq = 1.0, p.Fls = 0.3;
    p.FsA = 0.8, p.FsB = 0.8, p.FsU = 0.6;
    p.Kd = 1, p.Kf = 0, p.Kr = 0, p.Krf = 1;
    p.Dd = 1.8, p.QH1 = 0.005, p.QH2 = 0.002;
    p.Pp = 0.03, p.EpA = 0.15, p.EpB = 0.12, p.EpU = 0.06;
    p.Lc = 0.02, p.Cic = 1.0, p.IaA = 0.20, p.IaB = 0.18;
    p.SiU = 0.0, p.SoU = 0.005, p.SoA = 0.01, p.SoB = 0.01;
    p.A = 0.5, p.B = 0.3, p.RcA = 0, p.RcB = 0;
    // Gu is 0 rather than -1 because re-use of drain water applies to a drained polygon even when
    // none takes place. Fw stays -1 as long as there are no wells.
    p.Gu = 0.0, p.Fw = -1, p.Gw = 0.0, p.Frd = 0.0;
    // The water level starts 1.4 m below the surface, so above the drains, which lie at 1.8 m.
    p.Hw = SL - 1.4, p.Dc = 2.0;
    // A phreatic polygon keeps its pressure level at its water level: the flow
    // to a semi-confined neighbour takes it as the head of this aquifer.
    p.Hp = p.Hw;
    p.CrA = 2.0, p.CrB = 2.5, p.CrU = 4.0;
    // With drains the salinity below the root zone is given in two parts, Cxa and Cxb, and the
    // single value Cx does not apply. Removing the drains swaps the two forms.
    p.Cxa = 3.0, p.Cxb = 3.5, p.Cx = -1, p.Cq = 3.0;
    p.Qinf = 0, p.Cinf = 0, p.Qout = 0;
    return p;
}

// Turns a drained polygon into an undrained one by switching the key off and setting to -1 what
// depends on it, the re-use of drain water included. Changing Kd alone would leave drain values
// behind that no longer apply.
void removeDrains(InternalPolygon& p) {
    p.Kd = 0;
    p.Dd = p.QH1 = p.QH2 = -1;
    p.Frd = -1;
    p.Gu = -1;
    p.Cx = 3.5;
    p.Cxa = p.Cxb = -1;
}

// Gw is the well discharge and Fw the part of it that is used again for irrigation: 0.3 re-uses 30
// %, 1.0 all of it. The two belong together, since a polygon without wells has Gw 0 and Fw -1.
void addWells(InternalPolygon& p, double Gw, double Fw) {
    p.Gw = Gw;
    p.Fw = Fw;
}

// A semi-confined aquifer under a clay layer from 2 m depth, with an upward
// pressure of `overpressure` m.
void makeSemiConfined(InternalPolygon& p, double overpressure) {
    // Needs a polygon whose water level and sides are already filled in: Hp is derived from Hw,
    // and Ktop is set only on sides that exist.
    p.Ksc = 1;
    p.Kvert = 0.01;
    p.Dtop = 2.0;
    p.Psq = 0.01;
    // Replaces the phreatic setting in which Hp equals Hw. With Hw at SL - 1.4 and an overpressure
    // of 0.3 the pressure level becomes SL - 1.1.
    p.Hp = p.Hw + overpressure;
    for (Side& side : p.sides) side.Ktop = 1.0;
}

// Rebuilds the side list with one conductivity for all four directions. Ktop is reset to -1, so
// this has to run before makeSemiConfined; the other way round would wipe the Ktop values.
void sideConductivities(InternalPolygon& p, const std::array<int, 4>& neighbours, double Kaq) {
    p.sides.clear();
    for (int n : neighbours) p.sides.push_back(Side{n, Kaq, -1});
}

}  // namespace

// Nodes 1 to 9 run column by column: column 2 holds node 1, column 3 nodes 2 and 3, column 4 nodes
// 4 to 6, column 5 nodes 7 and 8, and column 6 node 9.
DataSet guidedExampleDataSet() {
    // The example grid: rows at Y = 2, 4, 5, 6, 8 and columns at X = 1, 3, 5,
    // 6, 7, 8, 9; internal polygons on the middle rows.
    const std::vector<double> X{1, 3, 5, 6, 7, 8, 9};
    const std::vector<double> Y{2, 4, 5, 6, 8};
    auto internal = [](int c, int r) {
        if (r == 2) return c >= 2 && c <= 6;   // Y = 4: X = 3 .. 8
        if (r == 3) return c >= 3 && c <= 5;   // Y = 5: X = 5 .. 7
        if (r == 4) return c == 4;             // Y = 6: X = 6
        return false;
    };
    const GridNetwork net = buildGridNetwork(X, Y, internal);

    DataSet set;
    set.Title1 = "Guided-construction example: 9 internal and 12 external polygons";
    set.Title2 = "Drained and undrained, phreatic and semi-confined polygons with wells and re-use; 24 months";
    set.NrOfMonths = 24;
    set.Scale = 25000;  // 1 cm on the map is 250 m
    set.Accuracy = 1;
    set.polygons = net.polygons;

    // The land falls gently from west to east and from north to south.
    auto surface = [](double x, double y) { return 10.0 - 0.25 * (x - 1.0) + 0.05 * (y - 2.0); };
    for (NetworkPolygon& polygon : set.polygons) polygon.BL = -20.0;

    // The neighbour list has one entry per internal polygon, so its length is also the index of
    // the first external polygon. Node 1 at X = 3, Y = 4 gets a surface of 10 - 0.5 + 0.1 = 9.6 m
    // and a water level of 8.2 m.
    for (size_t i = 0; i < net.neighbours.size(); ++i) {
        const NetworkPolygon& polygon = set.polygons[i];
        InternalPolygon p = drainedIrrigated(surface(polygon.X, polygon.Y));
        sideConductivities(p, net.neighbours[i], 8.0);
        // The cases are tied to the numbering above. Adding or removing an internal position
        // shifts the later node numbers and would hand these variants to other polygons.
        switch (polygon.node) {
            case 1: p.Gu = 0.01; break;                   // drains, re-use of drain water
            case 2: break;                                // drains
            case 3: removeDrains(p); addWells(p, 0.12, 0.3); break;  // wells, part re-used
            case 4: p.Gu = 0.015; break;                  // drains, re-use of drain water
            case 5: makeSemiConfined(p, 0.3); break;      // drains over a semi-confined aquifer
            case 6:                                       // rainfed land over a semi-confined aquifer
                removeDrains(p);
                makeSemiConfined(p, 0.3);
                // Without irrigated crops the whole area falls under U, so the A and B values go
                // to -1 and only the U values are given.
                p.A = 0, p.B = 0;
                p.EpA = p.EpB = -1, p.IaA = p.IaB = -1, p.SoA = p.SoB = -1;
                p.FsA = p.FsB = -1, p.RcA = p.RcB = -1;
                p.Lc = 0, p.Cic = 0;
                p.EpU = 0.05;
                p.CrU = 5.0;
                break;
            case 7: break;                                // drains
            case 8:                                       // drains, semi-confined, wells, deep inflow
                makeSemiConfined(p, 0.2);
                addWells(p, 0.04, 0.5);
                p.Qinf = 0.05, p.Cinf = 8.0;
                break;
            case 9:                                       // rice only, no drains, wells fully re-used
                removeDrains(p);
                addWells(p, 0.10, 1.0);
                // Only group B is grown, on 0.6 of the area, so the A values go to -1 while the U
                // values still serve the remaining 0.4.
                p.A = 0, p.B = 0.6;
                p.EpA = -1, p.IaA = -1, p.SoA = -1, p.FsA = -1, p.RcA = -1;
                p.RcB = 1, p.EpB = 0.16, p.IaB = 0.24, p.SoB = 0.02, p.FsB = 0.7;
                p.CrB = 3.0;
                break;
            default: break;
        }
        set.internal.push_back(p);
    }
    // External polygons are appended in list order, with the boundary level 1.5 m below the local
    // surface. Node 10 at X = 1, Y = 4 has a surface of 10.1 m and so a level of 8.6 m.
    for (size_t i = net.neighbours.size(); i < set.polygons.size(); ++i) {
        const NetworkPolygon& polygon = set.polygons[i];
        set.external.push_back(ExternalPolygon{3.0, surface(polygon.X, polygon.Y) - 1.5});
    }
    return set;
}

DataSet regularGridDataSet(const GridOptions& options) {
    // Two extra columns and rows make room for the external ring. The default 10 x 19 grid becomes
    // 12 x 21 lines with 2 x (10 + 19) = 58 external polygons.
    const int C = options.nrOfColumns + 2, R = options.nrOfRows + 2;
    std::vector<double> X, Y;
    for (int c = 1; c <= C; ++c) X.push_back(options.spacing * c);
    for (int r = 1; r <= R; ++r) Y.push_back(options.spacing * r);
    const GridNetwork net =
        buildGridNetwork(X, Y, [&](int c, int r) { return c > 1 && c < C && r > 1 && r < R; });

    DataSet set;
    set.Title1 = options.Title1.empty()
                     ? "Regular grid of " + std::to_string(options.nrOfColumns * options.nrOfRows) + " internal polygons"
                     : options.Title1;
    set.Title2 = options.Title2.empty()
                     ? "Drains in most columns, wells in every fifth, a semi-confined block in the middle"
                     : options.Title2;
    set.NrOfMonths = options.NrOfMonths;
    set.Scale = options.Scale;
    set.Accuracy = 1;
    set.polygons = net.polygons;

    // Field distance of one grid spacing, m.
    const double metres = options.spacing * options.Scale / 100.0;
    // A plain about 50 m above the reference level that falls 0.5 m per km
    // towards the east and 0.2 m per km towards the south. The levels stay far
    // above the reference level, as they do in the field: the well rule
    // compares the water level with nine tenths of its start value.
    auto surface = [&](int c, int r) { return 50.0 - 0.0005 * metres * (c - 1) + 0.0002 * metres * (r - 1); };
    // The aquifer bottom follows the land 30 m below it.
    for (NetworkPolygon& polygon : set.polygons) polygon.BL = surface(polygon.column, polygon.row) - 30.0;

    // For the default grid the middle is column 6 and row 11, so the semi-confined block covers
    // columns 5 to 7 and rows 9 to 13.
    const int midColumn = (C + 1) / 2, midRow = (R + 1) / 2;
    for (size_t i = 0; i < net.neighbours.size(); ++i) {
        const NetworkPolygon& polygon = set.polygons[i];
        const int c = polygon.column, r = polygon.row;
        InternalPolygon p = drainedIrrigated(surface(c, r));
        sideConductivities(p, net.neighbours[i], 10.0);
        // Small repeating differences keep the polygons from being identical: CrA runs from 1.5 to
        // 1.95 and Cq from 2.5 to 3.1. Column 11 gives 1.55 and row 9 gives 2.7.
        p.CrA = 1.5 + 0.05 * (c % 10);
        p.Cq = 2.5 + 0.1 * (r % 7);
        // The first matching branch wins, so a well column that crosses the middle block stays
        // phreatic. In the default grid the well columns are 3 and 8, which leaves the block
        // whole.
        if (c % 5 == 3) {
            removeDrains(p);
            addWells(p, 0.12, 0.3);
        } else if (std::abs(c - midColumn) <= 1 && std::abs(r - midRow) <= 2) {
            makeSemiConfined(p, 0.3);
        } else if (r % 4 == 0) {
            p.Gu = 0.01;
        }
        set.internal.push_back(p);
    }
    for (size_t i = net.neighbours.size(); i < set.polygons.size(); ++i) {
        const NetworkPolygon& polygon = set.polygons[i];
        set.external.push_back(ExternalPolygon{3.0, surface(polygon.column, polygon.row) - 1.5});
    }
    return set;
}

namespace {

// Fills the polygonal edit buffer with `count` values per variable.
template <typename... Getters>
void fillPolygonal(TDataMod& data, const std::vector<InternalPolygon>& polygons, Getters... getters) {
    // The comma fold runs the getters from left to right, so the position of a getter in the call
    // decides its slot. Reordering the arguments would store values under another variable.
    int v = 0;
    auto fill = [&](auto getter) {
        auto& slot = data.polyBuffer.Slot[static_cast<size_t>(v++)];
        slot.clear();
        for (const InternalPolygon& p : polygons) slot.push_back(static_cast<double>(getter(p)));
    };
    (fill(getters), ...);
}

// Works like fillPolygonal but fills the monthly buffer, always at block 0, as the data set has a
// single seasonal block.
template <typename... Getters>
void fillMonthly(TDataMod& data, const std::vector<InternalPolygon>& polygons, Getters... getters) {
    int v = 0;
    auto fill = [&](auto getter) {
        auto& block = data.monthBuffer.Value[static_cast<size_t>(v++)][0];
        block.clear();
        for (const InternalPolygon& p : polygons) block.push_back(static_cast<double>(getter(p)));
    };
    (fill(getters), ...);
}

}  // namespace

// The groups share the same edit buffers, so each one must be saved before the next fill
// overwrites them. On failure the first problem is returned and the remaining steps are skipped.
std::string writeDataSet(const DataSet& set, const fs::path& target, const fs::path& scratchFolder,
                         RunInterface& ui) {
    const int NI = set.NrOfIntPoly(), NE = set.NrOfExtPoly(), NT = NI + NE;
    // Checked before anything is created, because the loops below index the polygon list up to NT.
    if (static_cast<int>(set.polygons.size()) != NT) return "the polygon list does not match the groups";

    TDataMod data;
    GeneralData& g = data.general;
    g.Title1 = set.Title1;
    g.Title2 = set.Title2;
    g.NrOfMonths = set.NrOfMonths;
    g.NrOfSeasons = 1;
    g.Ts = {1.0, 1.0, 1.0, 1.0};
    g.CalcIndex = 1;
    g.TotNrOfPoly = NT;
    g.NrOfIntPoly = NI;
    g.NrOfExtPoly = NE;
    g.Scale = set.Scale;
    g.TimeStep = 1;
    g.Accuracy = set.Accuracy;
    data.format.StoredNrOfSeasons = 1;
    data.format.StorEffPerBlock = true;
    data.format.KrfPresent = true;
    data.editor.NrOfIntPolyEdited = NI;
    data.editor.NrOfExtPolyEdited = NE;

    data.sizeGeometry(NT);
    for (int p = 0; p < NT; ++p) {
        const NetworkPolygon& polygon = set.polygons[static_cast<size_t>(p)];
        const auto q = static_cast<size_t>(p);
        data.geometry.Node[q] = polygon.node;
        data.geometry.X[q] = polygon.X;
        data.geometry.Y[q] = polygon.Y;
        data.geometry.BL[q] = polygon.BL;
        data.geometry.Kie[q] = polygon.internal ? KieInternal : KieExternal;
    }
    data.sizeNetwork(NI);
    // Gives the key arrays their length, which the indexed writes in the loop below depend on.
    data.index.Ksc.assign(static_cast<size_t>(NI), 0);
    data.index.Kd.assign(static_cast<size_t>(NI), 0);
    data.index.Kf.assign(static_cast<size_t>(NI), 0);
    data.index.Krf.assign(static_cast<size_t>(NI), 1);
    for (int p = 0; p < NI; ++p) {
        const InternalPolygon& poly = set.internal[static_cast<size_t>(p)];
        const auto q = static_cast<size_t>(p);
        data.network.NrOfSides[q] = static_cast<int>(poly.sides.size());
        for (size_t k = 0; k < poly.sides.size() && k < MaxSides; ++k) {
            data.network.Neighbour[k][q] = poly.sides[k].neighbour;
            data.network.Kaq[k][q] = poly.sides[k].Kaq;
            data.network.Ktop[k][q] = poly.sides[k].Ktop;
        }
        data.network.Kvert[q] = poly.Kvert;
        data.network.Dtop[q] = poly.Dtop;
        data.index.Ksc[q] = poly.Ksc;
        data.index.Kd[q] = poly.Kd;
        data.index.Kf[q] = poly.Kf;
        data.index.Krf[q] = poly.Krf;
    }
    // The copies that the monthly group saves use to mark values that do not apply.
    for (int p = 0; p < NI; ++p) {
        const InternalPolygon& poly = set.internal[static_cast<size_t>(p)];
        data.copies.A[0].push_back(poly.A);
        data.copies.B[0].push_back(poly.B);
        data.copies.Gw[0].push_back(poly.Gw);
    }

    WorkFiles work(scratchFolder, data, ui);
    // Cleans up and builds the message in one step, so that an early return leaves no work files
    // behind.
    auto fail = [&](const std::string& what) {
        work.deleteAll();
        return "the work file of " + what + " could not be written in " + scratchFolder.string();
    };
    if (!work.writeGeneralData()) return fail("the general data");
    if (!work.writeGeometry(GeometryOrder::AsStored)) return fail("the geometry");
    if (!work.writeNetwork(NetworkWrite::AsItStands)) return fail("the network");

    const auto& P = set.internal;
    using IP = InternalPolygon;
    // Slot 0 gets SL, slot 1 Dr, slot 2 Dt and slot 3 Ksc; integer keys are stored as doubles like
    // the other values.
    fillPolygonal(data, P, [](const IP& p) { return p.SL; }, [](const IP& p) { return p.Dr; },
                  [](const IP& p) { return p.Dt; }, [](const IP& p) { return p.Ksc; });
    if (!work.saveGroup(GroupCode::Internal)) return fail("Internal");
    fillPolygonal(data, P, [](const IP& p) { return p.Ptr; }, [](const IP& p) { return p.Ptx; },
                  [](const IP& p) { return p.Ptq; });
    if (!work.saveGroup(GroupCode::Totpor)) return fail("Totpor");
    fillPolygonal(data, P, [](const IP& p) { return p.Per; }, [](const IP& p) { return p.Pex; },
                  [](const IP& p) { return p.Peq; }, [](const IP& p) { return p.Psq; });
    if (!work.saveGroup(GroupCode::Effpor)) return fail("Effpor");
    fillPolygonal(data, P, [](const IP& p) { return p.Flr; }, [](const IP& p) { return p.Flx; },
                  [](const IP& p) { return p.Flq; }, [](const IP& p) { return p.Fls; });
    if (!work.saveGroup(GroupCode::Leaching)) return fail("Leaching");
    fillPolygonal(data, P, [](const IP& p) { return p.Kd; }, [](const IP& p) { return p.Kf; },
                  [](const IP& p) { return p.Kr; }, [](const IP& p) { return p.Krf; });
    if (!work.saveGroup(GroupCode::Agricult)) return fail("Agricult");
    fillPolygonal(data, P, [](const IP& p) { return p.Dd; }, [](const IP& p) { return p.QH1; },
                  [](const IP& p) { return p.QH2; });
    if (!work.saveGroup(GroupCode::Drainage)) return fail("Drainage");
    fillPolygonal(data, P, [](const IP& p) { return p.CrA; }, [](const IP& p) { return p.CrB; },
                  [](const IP& p) { return p.CrU; });
    if (!work.saveGroup(GroupCode::Saltroot)) return fail("Saltroot");
    fillPolygonal(data, P, [](const IP& p) { return p.Cxa; }, [](const IP& p) { return p.Cxb; },
                  [](const IP& p) { return p.Cx; }, [](const IP& p) { return p.Cq; });
    if (!work.saveGroup(GroupCode::Saltdeep)) return fail("Saltdeep");
    fillPolygonal(data, P, [](const IP& p) { return p.Hw; }, [](const IP& p) { return p.Dc; },
                  [](const IP& p) { return p.Hp; });
    if (!work.saveGroup(GroupCode::Hydhead)) return fail("Hydhead");
    fillPolygonal(data, P, [](const IP& p) { return p.Qinf; }, [](const IP& p) { return p.Cinf; },
                  [](const IP& p) { return p.Qout; });
    if (!work.saveGroup(GroupCode::Qinflow)) return fail("Qinflow");

    // Filled by hand because fillPolygonal reads internal polygons only. Here a slot holds one
    // value per external polygon, 12 in the guided example.
    auto& slot = data.polyBuffer.Slot;
    slot[0].clear();
    slot[1].clear();
    for (const ExternalPolygon& e : set.external) {
        slot[0].push_back(e.Cq);
        slot[1].push_back(e.Hw);
    }
    if (!work.saveGroup(GroupCode::Extsal)) return fail("Extsal");

    fillMonthly(data, P, [](const IP& p) { return p.FsA; }, [](const IP& p) { return p.FsB; },
                [](const IP& p) { return p.FsU; });
    if (!work.saveGroup(GroupCode::Storeff)) return fail("Storeff");
    fillMonthly(data, P, [](const IP& p) { return p.Pp; }, [](const IP& p) { return p.EpA; },
                [](const IP& p) { return p.EpB; }, [](const IP& p) { return p.EpU; });
    if (!work.saveGroup(GroupCode::Climate)) return fail("Climate");
    fillMonthly(data, P, [](const IP& p) { return p.SiU; }, [](const IP& p) { return p.SoU; },
                [](const IP& p) { return p.SoA; }, [](const IP& p) { return p.SoB; });
    if (!work.saveGroup(GroupCode::Surfdrain)) return fail("Surfdrain");
    // The well values are split over two groups: the discharge Gw is saved here with Frd, the
    // re-used part Fw further down with Gu.
    fillMonthly(data, P, [](const IP& p) { return p.Gw; }, [](const IP& p) { return p.Frd; });
    if (!work.saveGroup(GroupCode::Welldis)) return fail("Welldis");
    fillMonthly(data, P, [](const IP& p) { return p.A; }, [](const IP& p) { return p.B; },
                [](const IP& p) { return p.RcA; }, [](const IP& p) { return p.RcB; });
    if (!work.saveGroup(GroupCode::Areas)) return fail("Areas");
    fillMonthly(data, P, [](const IP& p) { return p.Lc; }, [](const IP& p) { return p.Cic; },
                [](const IP& p) { return p.IaA; }, [](const IP& p) { return p.IaB; });
    if (!work.saveGroup(GroupCode::Irrigation)) return fail("Irrigation");
    fillMonthly(data, P, [](const IP& p) { return p.Gu; }, [](const IP& p) { return p.Fw; });
    if (!work.saveGroup(GroupCode::Reuse)) return fail("Reuse");

    const InputFileResult written = writeInputFile(target, work);
    // Deleted before the result is looked at, so the work files go whether or not the input file
    // was written.
    work.deleteAll();
    // An empty text means success to the caller, so a failure without a message must get one here.
    if (!written.ok) return written.message.empty() ? "the input file could not be written" : written.message;
    return {};
}

}  // namespace terravel::datasets
