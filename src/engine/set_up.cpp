// Preparing the engine state from the run input, and the set-up pass that
// writes the month-0 blocks of a fresh run.
#include <algorithm>
#include <cmath>

#include "engine/balance_files.h"
#include "engine/engine.h"
#include "engine/run_balance.h"

namespace terravel {

namespace {

const char* const InitialWarningLine = "THE FOLLOWING INITIAL WARNING(S) ARE GIVEN. THESE ARE NO ERRORS.";

double valueAt(const std::vector<double>& values, int p) {
    return p >= 0 && p < static_cast<int>(values.size()) ? values[p] : 0.0;
}

int intAt(const std::vector<int>& values, int p) {
    return p >= 0 && p < static_cast<int>(values.size()) ? values[p] : 0;
}

}  // namespace

Engine::Engine(RunInput& input, RunInterface& ui, EngineFiles files, const CarriedState* carried)
    : input_(input), ui_(ui), files_(std::move(files)) {
    prepare(carried);
}

Engine::~Engine() = default;

void Engine::prepare(const CarriedState* carried) {
    const RunSettings& settings = input_.settings;
    NI_ = std::max(settings.NrOfIntPoly, 0);
    NT_ = std::max(settings.TotNrOfPoly, NI_);
    NS_ = std::max(settings.NrOfSeasons, 0);

    poly_.assign(NI_, PolygonData{});
    for (int p = 0; p < NI_; ++p) {
        PolygonData& d = poly_[p];
        d.node = intAt(input_.geometry.Node, p);
        d.X = valueAt(input_.geometry.X, p);
        d.Y = valueAt(input_.geometry.Y, p);
        d.BL = valueAt(input_.geometry.BL, p);
        d.Area = valueAt(input_.geometry.Area, p);
        d.SL = valueAt(input_.internal.SL, p);
        d.Dr = valueAt(input_.internal.Dr, p);
        d.Dx = valueAt(input_.internal.Dx, p);
        d.Ksc = intAt(input_.internal.Ksc, p) == 1 ? 1 : 0;
        d.Dtop = valueAt(input_.network.Dtop, p);
        d.KvertDay = valueAt(input_.network.Kvert, p);
        d.Ptr = valueAt(input_.porosities.Ptr, p);
        d.Ptx = valueAt(input_.porosities.Ptx, p);
        d.Ptq = valueAt(input_.porosities.Ptq, p);
        d.Per = valueAt(input_.porosities.Per, p);
        d.Pex = valueAt(input_.porosities.Pex, p);
        d.Peq = valueAt(input_.porosities.Peq, p);
        d.Psq = valueAt(input_.porosities.Psq, p);
        d.Flr = valueAt(input_.leaching.Flr, p);
        d.Flx = valueAt(input_.leaching.Flx, p);
        d.Flq = valueAt(input_.leaching.Flq, p);
        d.Fls = valueAt(input_.leaching.Fls, p);
        d.Kd = intAt(input_.keys.Kd, p) == 1 ? 1 : 0;
        d.Kr = 0;  // every polygon is computed without rotation
        d.Dd = valueAt(input_.drainage.Dd, p);
        d.QH1Day = valueAt(input_.drainage.QH1, p);
        d.QH2Day = valueAt(input_.drainage.QH2, p);
        d.Dc = valueAt(input_.initial.Dc, p);
        d.QinfYear = valueAt(input_.exchange.Qinf, p);
        d.QoutYear = valueAt(input_.exchange.Qout, p);
        d.Ac = valueAt(input_.landUse.Ac, p);
        d.Bc = valueAt(input_.landUse.Bc, p);
        d.Uc = valueAt(input_.landUse.Uc, p);
        d.AqTop = d.SL - d.Dr - d.Dx;
        d.Dq = d.AqTop - d.BL;
        d.Dsc = (d.SL - d.Dtop) - d.AqTop;
        // Checked input keeps these volumes above 0 (porosities above 0, Dr and
        // Dx at least 0.1 m, the drains inside the transition zone, Dq at least
        // 0.1 m); a layer of no volume stores no salt.
        auto per = [](double volume) { return volume > 0 ? 1.0 / volume : 0.0; };
        d.perArea = d.Area > 0 ? 1.0 / d.Area : 0.0;
        d.perRootZone = per(d.Ptr * d.Dr);
        d.perTransitionZone = per(d.Dx * d.Ptx);
        d.perAboveDrains = per((d.Dd - d.Dr) * d.Ptx);
        d.perBelowDrains = per(d.Ptx * (d.Dr + d.Dx - d.Dd));
        d.perAquifer = per(d.Ptq * d.Dq);

        int sides = intAt(input_.geometry.NrOfSides, p);
        if (p < static_cast<int>(input_.network.sideCounts.size())) sides = input_.network.sideCounts[p];
        d.nrOfSides = std::clamp(sides, 0, EngineMaxSides);
        for (int k = 0; k < d.nrOfSides; ++k) {
            PolygonSide& side = d.sides[k];
            const int node = p < static_cast<int>(input_.network.neighbour.size()) ? input_.network.neighbour[p][k] : 0;
            side.neighbourNode = node;
            int position = -1;
            if (node >= 0 && node < static_cast<int>(input_.network.nodePosition.size()))
                position = input_.network.nodePosition[node];
            if (position < 0 || position >= NT_) {
                // A side whose neighbour is no polygon of the network carries no flow.
                side.neighbour = p;
                side.external = false;
                side.KaqDay = side.KtopDay = 0;
                continue;
            }
            side.neighbour = position;
            side.external = position >= NI_;
            side.neighbourBL = valueAt(input_.geometry.BL, position);
            if (p < static_cast<int>(input_.network.Kaq.size())) side.KaqDay = input_.network.Kaq[p][k];
            if (p < static_cast<int>(input_.network.Ktop.size())) side.KtopDay = input_.network.Ktop[p][k];
        }
    }

    // The neighbour data each side needs, once every polygon is known.
    for (PolygonData& d : poly_) {
        for (int k = 0; k < d.nrOfSides; ++k) {
            PolygonSide& side = d.sides[k];
            if (side.external || side.neighbour >= NI_) continue;
            const PolygonData& n = poly_[side.neighbour];
            side.neighbourSemiConfined = n.Ksc == 1;
            side.neighbourDrained = n.Kd == 1;
            side.neighbourSL = n.SL;
            side.neighbourAqTop = n.AqTop;
            side.neighbourSemiTop = n.SL - n.Dtop;
            side.neighbourFlx = n.Flx;
            side.neighbourFlq = n.Flq;
        }
    }

    // Levels and salinities: internal polygons from the initial state (or the
    // previous month of a stepwise calculation), external ones from the boundary.
    state_.Hw.assign(NT_, 0.0);
    state_.Hq.assign(NT_, 0.0);
    state_.Cqf.assign(NT_, 0.0);
    for (int p = 0; p < NT_; ++p) state_.Cqf[p] = valueAt(input_.initial.Cq, p);
    if (carried && static_cast<int>(carried->CrA.size()) == NI_ && static_cast<int>(carried->Hw.size()) >= NI_) {
        for (int p = 0; p < NI_; ++p) {
            state_.Hw[p] = carried->Hw[p];
            state_.Hq[p] = carried->Hq[p];
            state_.Cqf[p] = carried->Cqf[p];
        }
        state_.CrA = carried->CrA;
        state_.CrB = carried->CrB;
        state_.CrU = carried->CrU;
        state_.Cxa = carried->Cxa;
        state_.Cxb = carried->Cxb;
        state_.Cxf = carried->Cxf;
        state_.Zs = carried->Zs;
        state_.Csurf = carried->Csurf;
    } else {
        state_.CrA.assign(NI_, 0.0);
        state_.CrB.assign(NI_, 0.0);
        state_.CrU.assign(NI_, 0.0);
        state_.Cxa.assign(NI_, 0.0);
        state_.Cxb.assign(NI_, 0.0);
        state_.Cxf.assign(NI_, 0.0);
        for (int p = 0; p < NI_; ++p) {
            state_.Hw[p] = valueAt(input_.initial.Hw, p);
            state_.Hq[p] = valueAt(input_.initial.Hp, p);
            state_.CrA[p] = valueAt(input_.initial.CrA, p);
            state_.CrB[p] = valueAt(input_.initial.CrB, p);
            state_.CrU[p] = valueAt(input_.initial.CrU, p);
            state_.Cxa[p] = valueAt(input_.initial.Cxa, p);
            state_.Cxb[p] = valueAt(input_.initial.Cxb, p);
            state_.Cxf[p] = valueAt(input_.initial.Cx, p);
        }
        state_.Zs.assign(NI_, 0.0);
        state_.Csurf.assign(NI_, 0.0);
    }
    state_.Zs.resize(NI_, 0.0);
    state_.Csurf.resize(NI_, 0.0);
    if (NS_ > 0) setBoundaryLevels(0);

    // Season tables. The copies of the evapotranspiration and irrigation inputs
    // are taken from the input of this run, so that a month of the stepwise
    // calculation works with the input the user gave for it.
    auto table = [&](const SeasonValues* source) {
        std::vector<std::vector<double>> t(NS_, std::vector<double>(NI_, 0.0));
        if (source)
            for (int s = 0; s < NS_; ++s)
                for (int p = 0; p < NI_; ++p) t[s][p] = seasonValue(*source, s, p);
        return t;
    };
    const SeasonInputs& in = input_.season;
    seasons_.U = table(nullptr);
    for (int s = 0; s < NS_; ++s)
        for (int p = 0; p < NI_; ++p)
            seasons_.U[s][p] = 1.0 - seasonValue(in.A, s, p) - seasonValue(in.B, s, p);
    seasons_.Io = table(nullptr);
    seasons_.EpA0 = table(&in.EpA);
    seasons_.EpB0 = table(&in.EpB);
    seasons_.EpU0 = table(&in.EpU);
    seasons_.IaA0 = table(&in.IaA);
    seasons_.IaB0 = table(&in.IaB);
    seasons_.Gu = table(&in.Gu);
    seasons_.Fw = table(&in.Fw);
    // Negative re-use amounts and fractions count as none, for the rest of the run.
    for (int s = 0; s < NS_; ++s)
        for (int p = 0; p < NI_; ++p) {
            if (seasons_.Gu[s][p] < 0) seasons_.Gu[s][p] = 0;
            if (seasons_.Fw[s][p] < 0) seasons_.Fw[s][p] = 0;
        }
    seasons_.Gw = table(&in.Gw);
    seasons_.GwInput = seasons_.Gw;

    stepInputs_.assign(NI_, StepInputs{});
    sums_.assign(NI_, SeasonSums{});
    sideFlow_.assign(NI_, {});
    Sto_.assign(NI_, 0.0);
    StoQ_.assign(NI_, 0.0);
    StoQSwings_.assign(NI_, 0);
    Pst_.assign(NI_, 1.0);
    HwStart_.assign(NI_, 0.0);
    HwLow_.assign(NI_, 0.0);
    lastBlocks_.assign(NI_, OutputBlock{});
    StepsPerMonth_ = 30;
    setRates();
}

void Engine::setBoundaryLevels(int s) {
    for (int p = NI_; p < NT_; ++p) {
        const double level = seasonValue(input_.boundary.Hw, s, p);
        state_.Hw[p] = level;
        // An external polygon carries only its boundary level; it also stands
        // for the head of its aquifer where a semi-confined neighbour needs one.
        state_.Hq[p] = level;
    }
}

// Conductivities and drainage factors are rates per day, used directly as
// rates per step with 30 steps a month and scaled with the step length.
void Engine::setRates() {
    const double factor = 30.0 / StepsPerMonth_;
    for (PolygonData& d : poly_) {
        d.QH1 = d.QH1Day * factor;
        d.QH2 = d.QH2Day * factor;
        d.Kvert = d.KvertDay * factor;
        for (int k = 0; k < d.nrOfSides; ++k) {
            d.sides[k].Kaq = d.sides[k].KaqDay * factor;
            d.sides[k].Ktop = d.sides[k].KtopDay * factor;
        }
    }
}

bool Engine::setUp() {
    ui_.clearWarnings();
    ui_.addWarningLine(InitialWarningLine);

    if (files_.outputFiles) {
        output_ = std::make_unique<OutputFiles>();
        if (!output_->create(files_.inputFile, NI_)) {
            fileError_ = output_->errorText();
            output_.reset();
            return false;
        }
    }
    if (!openBalanceFiles(false)) {
        output_.reset();  // the new output files are dropped, earlier ones stay
        return false;
    }

    // A fresh run starts without salt above the soil surface, storage or shortened steps,
    // also when the engine was given the state of an earlier month.
    for (int p = 0; p < NI_; ++p) {
        state_.Zs[p] = 0.0;
        state_.Csurf[p] = 0.0;
        Sto_[p] = 0.0;
    }
    StepsPerMonth_ = 30;
    setRates();

    for (int s = 0; s < NS_; ++s) {
        setBoundaryLevels(s);
        for (auto& flows : sideFlow_) flows.fill(0.0);
        const double seasonSteps = 30.0 * seasonLength(s);
        for (int p = 0; p < NI_; ++p) {
            StepValues v;
            lateralFlows(p, v);  // per day, from the initial levels
            v.Gti *= seasonSteps;
            v.Gto *= seasonSteps;
            v.Gqi *= seasonSteps;
            v.Gqo *= seasonSteps;
            flags_.warningsAdded = false;
            v.Dw = poly_[p].SL - state_.Hw[p];
            const StepInputs in = seasonInputs(s, p, false);
            drainStep(p, in, v);
            rootZoneStep(p, in, true, v);
            OutputBlock block;
            fillBlock(p, s, v, block);
            if (!writeBlock(p, block, 0)) return false;
        }
    }
    return true;
}

}  // namespace terravel
