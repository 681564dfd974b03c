// Season bookkeeping: the monthly inputs of a season as amounts per time
// step, the sums of the step results over the season, and the season values
// formed from those sums.
//
// The season inputs themselves are never scaled in place: the step amounts are
// derived from them at the start of every season, so that repeated seasons and
// months do not accumulate rounding, and the inputs the run changes (re-use
// and well discharge) are kept as season amounts in the season tables.
#include "engine/engine.h"

namespace terravel {

double Engine::seasonValue(const SeasonValues& table, int s, int p) {
    if (s < 0 || s >= static_cast<int>(table.size())) return 0.0;
    const auto& row = table[s];
    return p >= 0 && p < static_cast<int>(row.size()) ? row[p] : 0.0;
}

double Engine::seasonLength(int s) const {
    const auto& Ts = input_.settings.Ts;
    return s >= 0 && s < static_cast<int>(Ts.size()) ? Ts[s] : 1.0;
}

// The inputs of (s, p), per time step when `perStep` (divided by
// StepsPerMonth x Ts(s); Qinf and Qout, given per year, by 12 x StepsPerMonth),
// otherwise as season amounts.
StepInputs Engine::seasonInputs(int s, int p, bool perStep) const {
    const SeasonInputs& in = input_.season;
    double divisor = 1.0;
    double perYear = 12.0 / seasonLength(s);
    if (perStep) {
        divisor = stepsInSeason(s);
        perYear = 12.0 * StepsPerMonth_;
    }
    // A season of no length has no steps; its amounts are kept as they are.
    if (!(divisor > 0)) divisor = 1.0;
    if (!(perYear > 0)) perYear = 12.0;

    StepInputs r;
    r.A = seasonValue(in.A, s, p);
    r.B = seasonValue(in.B, s, p);
    r.U = seasons_.U[s][p];
    r.FsA = seasonValue(in.FsA, s, p);
    r.FsB = seasonValue(in.FsB, s, p);
    r.FsU = seasonValue(in.FsU, s, p);
    r.Cic = seasonValue(in.Cic, s, p);
    r.Fw = seasons_.Fw[s][p];
    r.Frd = seasonValue(in.Frd, s, p);

    r.Pp = seasonValue(in.Pp, s, p) / divisor;
    r.EpA0 = seasons_.EpA0[s][p] / divisor;
    r.EpB0 = seasons_.EpB0[s][p] / divisor;
    r.EpU0 = seasons_.EpU0[s][p] / divisor;
    r.IaA0 = seasons_.IaA0[s][p] / divisor;
    r.IaB0 = seasons_.IaB0[s][p] / divisor;
    r.SoA = seasonValue(in.SoA, s, p) / divisor;
    r.SoB = seasonValue(in.SoB, s, p) / divisor;
    r.SiU = seasonValue(in.SiU, s, p) / divisor;
    r.SoU = seasonValue(in.SoU, s, p) / divisor;
    r.Lc = seasonValue(in.Lc, s, p) / divisor;
    r.Gu = seasons_.Gu[s][p] / divisor;
    r.Gw = seasons_.Gw[s][p] / divisor;
    r.Io = seasons_.Io[s][p] / divisor;
    // Without irrigated land there is no canal water: its losses and its
    // salinity do not apply (the editors keep -1 there) and are taken as 0.
    if (r.A + r.B == 0) r.Lc = r.Cic = 0;
    r.Qinf = poly_[p].QinfYear / perYear;
    r.Qout = poly_[p].QoutYear / perYear;
    return r;
}

void Engine::toStepRates(int s) {
    for (int p = 0; p < NI_; ++p) stepInputs_[p] = seasonInputs(s, p, true);
}

void Engine::clearSeasonSums() {
    for (SeasonSums& sum : sums_) sum = SeasonSums{};
}

void Engine::addStepToSums(int p, const StepInputs& in, const StepValues& v) {
    SeasonSums& sum = sums_[p];
    sum.Gqi += v.Gqi;
    sum.Gqo += v.Gqo;
    sum.Gti += v.Gti;
    sum.Gto += v.Gto;
    sum.Sqi += v.Sqi;
    sum.Sti += v.Sti;
    sum.It += v.It;
    sum.Is += v.Is;
    sum.RrA += v.RrA;
    sum.RrB += v.RrB;
    sum.RrU += v.RrU;
    sum.Ga += v.Ga;
    sum.Gb += v.Gb;
    sum.EpA += v.EpA;
    sum.EpB += v.EpB;
    sum.EpU += v.EpU;
    sum.IaA += v.IaA;
    sum.IaB += v.IaB;
    sum.LrA += v.LrA;
    sum.LrB += v.LrB;
    sum.LrU += v.LrU;
    sum.LcEff += v.LcEff;
    sum.Qv += v.Qv;
    sum.Io += in.Io;
    sum.Dw += v.Dw;
    sum.CdGd += v.Cd * v.Gd;
    sum.CiIt += v.Ci * v.It;
    sum.CwGw += v.Cw * in.Gw;
    if (v.Vs > 0) sum.Vup += v.Vs;
}

// Replaces the step values of p by its season values. The canal percolation
// of the season is reported but does not replace the input canal losses: the
// next months start again from the input.
void Engine::takeSeasonValues(int s, int p, StepValues& v) {
    const SeasonSums& sum = sums_[p];
    seasons_.Io[s][p] = sum.Io;
    v.RrA = sum.RrA;
    v.RrB = sum.RrB;
    v.RrU = sum.RrU;
    v.Is = sum.Is;
    v.It = sum.It;
    v.Ga = sum.Ga;
    v.Gb = sum.Gb;
    v.Gd = v.Ga + v.Gb;
    v.EpA = sum.EpA;
    v.EpB = sum.EpB;
    v.EpU = sum.EpU;
    v.Gqi = sum.Gqi;
    v.Gqo = sum.Gqo;
    v.Gti = sum.Gti;
    v.Gto = sum.Gto;
    v.IaA = sum.IaA;
    v.IaB = sum.IaB;
    v.LcEff = sum.LcEff;
    v.LrA = sum.LrA;
    v.LrB = sum.LrB;
    v.LrU = sum.LrU;
    v.Qv = sum.Qv;
    v.Sti = sum.Sti;
    v.Sqi = sum.Sqi;
    netPercolation(v.LrA, v.RrA);
    netPercolation(v.LrB, v.RrB);
    netPercolation(v.LrU, v.RrU);
}

}  // namespace terravel
