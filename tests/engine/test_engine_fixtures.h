// Small run inputs built directly in C++ for the engine tests: one internal
// polygon with three external neighbours, and regular grids of internal
// polygons inside a ring of external ones. Every value starts from a plain,
// hand-checkable default that a test changes where it matters.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "checks/run_input.h"
#include "engine/engine.h"
#include "model/run_interface.h"
#include "test_support.h"

namespace terravel::test {

struct FixtureDefaults {
    double SL = 10, Dr = 1, Dx = 2, BL = 0;
    double Hw = 8;            // internal water level; external levels the same unless changed
    double Kaq = 1, Ktop = 1; // conductances per day
    double Area = 10000;      // m2
    int NrOfMonths = 1;
};

// Fills every per-polygon and per-season array of `r` for NI internal and NE
// external polygons with the defaults; sides are set by the caller.
inline void fillDefaults(RunInput& r, int NI, int NE, const FixtureDefaults& f) {
    const int NT = NI + NE;
    r.settings.NrOfMonths = f.NrOfMonths;
    r.settings.NrOfSeasons = 1;
    r.settings.Ts = {1.0};
    r.settings.CalcIndex = 0;
    r.settings.TotNrOfPoly = NT;
    r.settings.NrOfIntPoly = NI;
    r.settings.NrOfExtPoly = NE;
    r.settings.Scale = 10000;
    r.settings.TimeStep = 1;
    r.settings.Accuracy = 1;

    auto ni = [NI](double v) { return std::vector<double>(NI, v); };
    auto nt = [NT](double v) { return std::vector<double>(NT, v); };
    r.geometry.Node.resize(NT);
    for (int p = 0; p < NT; ++p) r.geometry.Node[p] = p + 1;
    r.geometry.X = nt(0);
    r.geometry.Y = nt(0);
    r.geometry.BL = nt(f.BL);
    r.geometry.Kie.assign(NT, 2);
    for (int p = 0; p < NI; ++p) r.geometry.Kie[p] = 1;
    r.geometry.NrOfSides.assign(NT, 0);
    r.geometry.Area = nt(0);
    for (int p = 0; p < NI; ++p) r.geometry.Area[p] = f.Area;

    r.network.neighbour.assign(NT, {});
    r.network.Kaq.assign(NT, {});
    r.network.Ktop.assign(NT, {});
    r.network.edgeLength.assign(NT, {});
    r.network.nodeDistance.assign(NT, {});
    r.network.conductanceFactor.assign(NT, {});
    r.network.Kvert = ni(0.01);
    r.network.Dtop = ni(1.5);
    r.network.sideCounts.assign(NT, 0);
    r.network.neighbourTable.assign(NT, {});
    r.network.nodePosition.assign(NT + 1, -1);
    for (int p = 0; p < NT; ++p) r.network.nodePosition[p + 1] = p;

    r.internal.SL = ni(f.SL);
    r.internal.Dr = ni(f.Dr);
    r.internal.Dx = ni(f.Dx);
    r.internal.Ksc.assign(NI, 0);
    r.internal.Dq = ni(f.SL - f.BL - f.Dr - f.Dx);
    r.porosities.Ptr = ni(0.4);
    r.porosities.Ptx = ni(0.4);
    r.porosities.Ptq = ni(0.35);
    r.porosities.Per = ni(0.1);
    r.porosities.Pex = ni(0.1);
    r.porosities.Peq = ni(0.1);
    r.porosities.Psq = ni(0.05);
    r.leaching.Flr = ni(1);
    r.leaching.Flx = ni(1);
    r.leaching.Flq = ni(1);
    r.leaching.Fls = ni(1);
    r.keys.Kd.assign(NI, 0);
    r.keys.Kf.assign(NI, 0);
    r.keys.Kr.assign(NI, 0);
    r.keys.Krf.assign(NI, 0);
    r.drainage.Dd = ni(1.5);
    r.drainage.QH1 = ni(0.01);
    r.drainage.QH2 = ni(0.001);
    r.initial.Hw = ni(f.Hw);
    r.initial.Dc = ni(1.5);
    r.initial.Hp = ni(f.Hw);
    r.initial.CrA = ni(2);
    r.initial.CrB = ni(2);
    r.initial.CrU = ni(2);
    r.initial.Cxa = ni(3);
    r.initial.Cxb = ni(3);
    r.initial.Cx = ni(3);
    r.initial.Cq = nt(4);
    r.exchange.Qinf = ni(0);
    r.exchange.Cinf = ni(0);
    r.exchange.Qout = ni(0);

    auto season = [NI](double v) { return SeasonValues(1, std::vector<double>(NI, v)); };
    SeasonInputs& s = r.season;
    s.FsA = season(0.8);
    s.FsB = season(0.8);
    s.FsU = season(0.8);
    s.Pp = season(0);
    s.EpA = season(0);
    s.EpB = season(0);
    s.EpU = season(0);
    s.Lc = season(0);
    s.Cic = season(1);
    s.IaA = season(0);
    s.IaB = season(0);
    s.SiU = season(0);
    s.SoU = season(0);
    s.SoA = season(0);
    s.SoB = season(0);
    s.A = season(1);
    s.B = season(0);
    s.RcA = season(0);
    s.RcB = season(0);
    s.Gu = season(0);
    s.Fw = season(0);
    s.Gw = season(0);
    s.Frd = season(0);
    r.landUse.Ac = ni(1);
    r.landUse.Bc = ni(0);
    r.landUse.Uc = ni(0);
    r.boundary.Hw = SeasonValues(1, std::vector<double>(NT, 0.0));
    for (int p = NI; p < NT; ++p) r.boundary.Hw[0][p] = f.Hw;
}

inline void setSide(RunInput& r, int p, int k, int neighbourPosition, double Kaq, double Ktop) {
    r.network.neighbour[p][k] = neighbourPosition + 1;
    r.network.Kaq[p][k] = Kaq;
    r.network.Ktop[p][k] = Ktop;
    r.network.conductanceFactor[p][k] = 1;
    r.network.edgeLength[p][k] = 1;
    r.network.nodeDistance[p][k] = 1;
    r.network.sideCounts[p] = std::max(r.network.sideCounts[p], k + 1);
    r.geometry.NrOfSides[p] = r.network.sideCounts[p];
}

// One internal polygon (node 1) with three external neighbours (nodes 2, 3, 4).
inline RunInput oneInternalThreeExternal(const FixtureDefaults& f = {}) {
    RunInput r;
    fillDefaults(r, 1, 3, f);
    for (int k = 0; k < 3; ++k) setSide(r, 0, k, 1 + k, f.Kaq, f.Ktop);
    r.geometry.X = {10, 10, 0, 20};
    r.geometry.Y = {10, 20, 0, 0};
    return r;
}

// nx x ny internal polygons on a square grid (spacing 1 map cm), inside a ring
// of external polygons (no corners). Sides: north, east, south, west.
inline RunInput grid(int nx, int ny, const FixtureDefaults& f = {}) {
    const int NI = nx * ny;
    const int NE = 2 * nx + 2 * ny;
    RunInput r;
    fillDefaults(r, NI, NE, f);
    std::vector<std::pair<int, int>> at(NI + NE);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) at[j * nx + i] = {i, j};
    int e = NI;
    for (int i = 0; i < nx; ++i) at[e++] = {i, ny};
    for (int i = 0; i < nx; ++i) at[e++] = {i, -1};
    for (int j = 0; j < ny; ++j) at[e++] = {-1, j};
    for (int j = 0; j < ny; ++j) at[e++] = {nx, j};
    auto positionOf = [&](int i, int j) {
        for (int p = 0; p < NI + NE; ++p)
            if (at[p].first == i && at[p].second == j) return p;
        return -1;
    };
    for (int p = 0; p < NI + NE; ++p) {
        r.geometry.X[p] = at[p].first + 1;
        r.geometry.Y[p] = at[p].second + 1;
    }
    const int di[4] = {0, 1, 0, -1};
    const int dj[4] = {1, 0, -1, 0};
    for (int p = 0; p < NI; ++p)
        for (int k = 0; k < 4; ++k)
            setSide(r, p, k, positionOf(at[p].first + di[k], at[p].second + dj[k]), f.Kaq, f.Ktop);
    return r;
}

// Sets a per-internal-polygon season input of season 0 for every polygon.
inline void setAll(SeasonValues& table, double value) {
    for (auto& row : table)
        for (double& v : row) v = value;
}

// A whole run of the engine in a temporary working folder: set-up and the
// month loop over `months` months (the run input's number by default).
struct EngineRun {
    TempFolder folder;
    TextRunInterface ui;
    RunInput input;
    std::unique_ptr<Engine> engine;
    MonthStatus status = MonthStatus::Done;

    explicit EngineRun(RunInput in, int months = -1) : input(std::move(in)) {
        if (months < 0) months = input.settings.NrOfMonths;
        engine = std::make_unique<Engine>(input, ui, EngineFiles{folder / "case.inp", folder.path()});
        setUpDone = engine->setUp();
        status = engine->runMonths({months, false, 0});
    }
    double Hw(int p) const { return engine->state().Hw[p]; }
    bool setUpDone = false;
};

}  // namespace terravel::test
