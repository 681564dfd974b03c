// Ground-water flow between polygons through the transition zone and the
// aquifer, the storage of the inflow, the accuracy test of the step, and the
// movement of all levels after the step.
//
// The scheme is explicit: within a step every polygon uses the levels of the
// start of the step, and the levels move together once all polygons are done.
#include <cmath>

#include "engine/engine.h"
#include "engine/run_balance.h"

namespace terravel {

void Engine::lateralFlows(int p, StepValues& v) {
    const PolygonData& d = poly_[p];
    const std::vector<double>& Hw = state_.Hw;
    const std::vector<double>& Hq = state_.Hq;
    v.Gti = v.Gto = v.Gqi = v.Gqo = v.Sti = v.Sqi = 0;
    v.GtiExternal = v.GtoExternal = v.GqiExternal = v.GqoExternal = v.SqiExternal = 0;

    const bool semiP = d.Ksc == 1;
    const double Hwp = Hw[p];
    double Dqp = d.Dq;  // the flowing aquifer thickness of p
    double Dtp;         // the flowing transition-zone thickness of p
    if (!semiP) {
        Dtp = Hwp - d.AqTop;
        if (Hwp > d.SL) Dtp = d.SL - d.AqTop;
        if (Hwp < d.AqTop) Dqp = Hwp - d.BL;
    } else {
        Dtp = Hwp - (d.SL - d.Dtop);
        if (Hwp > d.SL) Dtp = d.SL - d.AqTop;
        if (Hwp < d.AqTop) Dqp = Hq[p] - d.BL;
    }
    if (Dtp < 0) Dtp = 0;
    const double Hpp = semiP ? Hq[p] : Hwp;  // head of p's aquifer
    const double perArea = d.perArea;

    auto& flows = sideFlow_[p];
    for (int k = 0; k < d.nrOfSides; ++k) {
        const PolygonSide& side = d.sides[k];
        const int n = side.neighbour;
        const double Hwn = Hw[n];
        double Dtn, Dqn;
        bool semiN = false;
        double Fx = 1.0, Fq = 1.0, Ct;  // leaching efficiencies and salinity of the water coming in
        if (side.external) {
            // The aquifer of an external polygon is taken as thick as that of p.
            const double L = side.neighbourBL + d.Dq;
            Dtn = Hwn - L;
            Dqn = d.Dq;
            if (Dtn < 0) Dqn = Hwn - side.neighbourBL;
            if (Hwn > d.SL) Dtn = d.SL - L;
            if (Hwn < L) Dqn = Hwn - side.neighbourBL;
            Ct = state_.Cqf[n];
        } else {
            const double Tn = side.neighbourAqTop;
            Dqn = Tn - side.neighbourBL;
            // The aquifer type of p, not of n, selects the rule.
            if (!semiP)
                Dtn = std::min(Hwn, side.neighbourSL) - Tn;
            else
                Dtn = Hwn > side.neighbourSL ? side.neighbourSL - Tn : Hwn - side.neighbourSemiTop;
            if (Hwn < Tn) Dqn = Hwn - side.neighbourBL;
            semiN = side.neighbourSemiConfined;
            Fx = side.neighbourFlx;
            Fq = side.neighbourFlq;
            // The water comes from the layer the neighbour has: below its drains
            // when it is drained, its whole transition zone otherwise.
            Ct = side.neighbourDrained ? state_.Cxb[n] : state_.Cxf[n];
        }
        if (Dtn < 0) Dtn = 0;
        const double Dt = 0.5 * (Dtp + Dtn);
        const double Dqm = 0.5 * (Dqp + Dqn);

        // The aquifer flow follows the difference of the heads of the two
        // aquifers, each by its own type: the piezometric level of a
        // semi-confined aquifer, the water table of a phreatic one (an external
        // polygon counts as phreatic). The same heads tell inflow from outflow.
        const double Hnn = semiN ? Hq[n] : Hwn;
        const double Qq = side.Kaq * Dqm * (Hnn - Hpp);

        double Qt = (semiP ? side.Ktop : side.Kaq) * Dt * (Hwn - Hwp);
        if (Dt < 0) Qt = 0;
        flows[k] += Qt + Qq;

        if (Hwn > Hwp) {
            v.Gti += Qt * perArea;
            v.Sti += Fx * Ct * Qt * perArea;
            if (side.external) v.GtiExternal += Qt * perArea;
        } else {
            v.Gto -= Qt * perArea;
            if (side.external) v.GtoExternal -= Qt * perArea;
        }
        if (Hnn > Hpp) {
            v.Gqi += Qq * perArea;
            v.Sqi += Fq * state_.Cqf[n] * Qq * perArea;
            if (side.external) {
                v.GqiExternal += Qq * perArea;
                v.SqiExternal += Fq * state_.Cqf[n] * Qq * perArea;
            }
        } else {
            v.Gqo -= Qq * perArea;
            if (side.external) v.GqoExternal -= Qq * perArea;
        }
    }
}

void Engine::groundWaterStep(int p, const StepInputs& in, StepValues& v) {
    lateralFlows(p, v);
    const PolygonData& d = poly_[p];
    const double Hw = state_.Hw[p];
    const bool semi = d.Ksc == 1;

    // Storage coefficient of the layer the water table stands in.
    const double a = Hw - d.BL;
    double Pst;
    if (a < d.Dq)
        Pst = d.Peq;
    else if (a < d.Dq + d.Dx)
        Pst = semi ? d.Psq : d.Pex;
    else if (a < d.Dq + d.Dx + d.Dr)
        Pst = d.Per;
    else
        Pst = 1.0;
    Pst_[p] = Pst;

    // Net inflow into the storage. The canal seepage reaches the storage once,
    // as part of the vertical recharge Qv.
    double Sto, StoQ = 0, Vs = 0;
    if (!semi) {
        Sto = v.Qv + v.Gqi + v.Gti + in.Qinf - v.Gqo - v.Gto - in.Gw - in.Qout;
    } else if (Hw > d.AqTop) {
        const double c = d.Kvert > 0 ? d.Dsc / d.Kvert : 0.0;  // resistance of the semi-confining layer, steps
        Vs = c > 0 ? (state_.Hq[p] - Hw) / c : 0.0;             // upward seepage
        StoQ = v.Gqi + in.Qinf - v.Gqo - Vs - in.Gw - in.Qout;
        Sto = v.Qv + v.Gti + Vs - v.Gto;
    } else {
        Sto = v.Qv + v.Gqi + in.Qinf - v.Gqo - in.Gw - in.Qout;
    }
    v.Vs = Vs;
    v.seepageSalt = 0;
    if (semi && Vs != 0) {
        // The seepage carries the salinity of the layer it leaves. Its salt
        // leaves or enters the aquifer with the aquifer inflow; only upward
        // seepage is water flowing into the transition zone, whose salinity
        // Cti reports.
        const double Cs = Vs > 0 ? state_.Cqf[p] : (d.Kd == 1 ? state_.Cxb[p] : state_.Cxf[p]);
        if (Vs > 0) v.Sti += Vs * d.Flx * Cs;
        v.Sqi -= Vs * d.Flx * Cs;
        v.seepageSalt = Vs * d.Flx * Cs;
    }
    const double before = StoQ_[p];  // of the step before
    Sto_[p] = Sto;
    StoQ_[p] = StoQ;

    // Written so that a storage change that is not a number (an overflowing
    // flow) also misses the accuracy.
    if (!(std::abs(Sto) <= accuracyLimit_)) flags_.restart = true;
    // A semi-confined aquifer stores little water for a change of its level:
    // where a step is too long for it, its level swings up and down from step
    // to step, farther each time, long before the amounts of water would miss
    // the accuracy. Two such swings in a row (each a storage change of the
    // other sign and larger than the one before, moving the level by more
    // than a micrometre) ask for shorter steps too; a single reversal is an
    // ordinary turn of the level.
    if (semi) {
        const bool swing = StoQ * before < 0 && std::abs(StoQ) > std::abs(before) && std::abs(StoQ) > 1e-6 * d.Psq;
        StoQSwings_[p] = swing ? StoQSwings_[p] + 1 : 0;
        if (StoQSwings_[p] >= 2) flags_.restart = true;
    }
    if (StepsPerMonth_ > 6000) flags_.accuracyFailure = true;
}

// A balance measures the storage change from the levels before and after.
void Engine::updateLevels() {
    for (int p = 0; p < NI_; ++p) {
        const double Hw = state_.Hw[p], Hq = state_.Hq[p];
        // Storage coefficients are porosities above 0 (checked input) or 1.
        if (Pst_[p] > 0) state_.Hw[p] += Sto_[p] / Pst_[p];
        if (poly_[p].Ksc == 1 && poly_[p].Psq > 0) state_.Hq[p] += StoQ_[p] / poly_[p].Psq;
        if (balance_) balance_->levelsMoved(p, poly_[p], Pst_[p], Hw, state_.Hw[p], Hq, state_.Hq[p]);
    }
}

}  // namespace terravel
