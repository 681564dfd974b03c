// The water balance of the root zone of one polygon in one step, on the
// three land uses (A crops, B crops, non-irrigated land), and the irrigation
// efficiencies and sufficiencies of a season.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"

namespace terravel {

namespace {

// Actual evapotranspiration and capillary rise of one land use: when the water
// at hand W cannot meet the demand, the shortage is partly supplied by
// capillary rise from the water table.
void limitByWater(double Ep0, double Fs, double W, double Fcap, double& Ep, double& Rr) {
    // Ep / Fs > W, written without the division (Fs > 0 wherever the land use exists).
    if (Ep > Fs * W) {
        Ep = Fs * W + (Ep0 - Fs * W) * Fcap;
        Rr = Ep - W;
        if (Rr < 0) Rr = 0;
    }
}

}  // namespace

void Engine::netPercolation(double& Lr, double& Rr) {
    if (Rr >= Lr) {
        Rr -= Lr;
        Lr = 0;
    } else {
        Lr -= Rr;
        Rr = 0;
    }
}

void Engine::rootZoneStep(int p, const StepInputs& in, bool setUpMode, StepValues& v) {
    const PolygonData& d = poly_[p];
    v.surfaceDrainageExcessive = false;

    // Irrigation starts from the input of the step, so that the re-used water
    // added below does not accumulate from step to step.
    v.IaA = in.IaA0;
    v.IaB = in.IaB0;
    if (setUpMode) v.Qv = 0;

    // The transition zone of a drained polygon is the layer below the drains;
    // its undivided salinity does not apply there.
    const double Cx = d.Kd == 1 ? state_.Cxb[p] : state_.Cxf[p];
    v.Ci = in.Cic;
    v.Cti = Cx;
    v.Cqi = state_.Cqf[p];
    v.Cd = Cx;
    v.Cw = state_.Cqf[p];

    const double Dw = v.Dw;
    v.LcEff = in.U > 0.999 ? 0.0 : in.Lc;
    if (Dw < d.Dr) v.LcEff *= 0.5;
    if (Dw < 0) v.LcEff = 0;

    const double K = d.Dc - 0.5 * d.Dr;
    v.Fcap = 0;
    if (K > 0) v.Fcap = std::clamp((d.Dc - Dw) / K, 0.0, 1.0);

    auto excessive = [&]() {
        if (setUpMode) return false;
        addError("");
        addError(" The surface drainage in polygon " + std::to_string(d.node) + " is excessive");
        addError("");
        v.surfaceDrainageExcessive = true;
        return true;
    };

    const double A = in.A, B = in.B;
    v.RrA = 0;
    v.EpA = in.EpA0;
    if (A > 0) {
        double W = in.Pp + v.IaA - in.SoA;
        if (Dw < 0) W -= Dw;  // ponded water is available
        if (W < 0 && excessive()) return;
        limitByWater(in.EpA0, in.FsA, W, v.Fcap, v.EpA, v.RrA);
    }
    v.RrB = 0;
    v.EpB = in.EpB0;
    if (B > 0) {
        double W = in.Pp + v.IaB - in.SoB;
        if (Dw < 0) W -= Dw;
        if (W < 0 && excessive()) return;
        limitByWater(in.EpB0, in.FsB, W, v.Fcap, v.EpB, v.RrB);
    }
    const double U = 1.0 - A - B;
    v.RrU = 0;
    v.EpU = in.EpU0;
    const double CrU = state_.CrU[p];
    if (CrU > 16) v.EpU *= 4.0 / std::sqrt(CrU);  // salinity reduction of the non-irrigated land
    if (U > 0) {
        double W = in.Pp + in.SiU - in.SoU;
        if (Dw < 0) W -= Dw;
        if (W < 0 && excessive()) return;
        limitByWater(v.EpU, in.FsU, W, v.Fcap, v.EpU, v.RrU);
    }

    v.LrA = in.Pp + v.IaA - v.EpA - in.SoA;
    if (!landUsePresent(A)) v.RrA = v.LrA = v.IaA = v.EpA = 0;
    v.LrB = in.Pp + v.IaB - v.EpB - in.SoB;
    if (!landUsePresent(B)) v.RrB = v.LrB = v.IaB = v.EpB = 0;
    v.LrU = in.Pp + in.SiU - v.EpU - in.SoU;
    if (!landUsePresent(U)) v.RrU = v.LrU = v.EpU = 0;

    const double Gu = in.Gu;        // negative values were set to 0 when the run was prepared
    const double FwGw = in.Fw * in.Gw;
    v.It = v.IaA * A + v.LcEff + v.IaB * B + Gu + FwGw;
    if (U >= 1) {
        v.IaA += Gu * A + FwGw * A;
        v.IaB += Gu * B + FwGw * B;
    } else {
        const double irrigated = 1.0 - U;
        v.IaA += Gu * A / irrigated + FwGw * A / irrigated;
        v.IaB += Gu * B / irrigated + FwGw * B / irrigated;
    }
    v.Is = v.It - Gu - FwGw;

    // Netting keeps LrX - RrX: where the evapotranspiration exceeds the water
    // at hand, the ground water gives the capillary rise and the negative
    // percolation both. The balance counts the rise given a second time.
    v.RrBeforeNetting = v.RrA * A + v.RrB * B + v.RrU * U;
    netPercolation(v.LrA, v.RrA);
    netPercolation(v.LrB, v.RrB);
    netPercolation(v.LrU, v.RrU);
    v.RrT = v.RrA * A + v.RrB * B + v.RrU * U;
    v.LrT = v.LrA * A + v.LrB * B + v.LrU * U;

    v.Qv = v.LcEff + v.LrT - v.RrT - v.Gd;

    if (Dw < 0) v.LrA = v.LrB = v.LrU = v.LrT = v.RrA = v.RrB = v.RrU = v.RrT = 0;
    for (double* x : {&v.LrA, &v.LrB, &v.LrU, &v.LrT, &v.RrA, &v.RrB, &v.RrU, &v.RrT})
        if (*x < 0) *x = 0;

    if (setUpMode) efficiencies(in, v);
}

// Efficiencies and sufficiencies from season values: `in` holds the season
// amounts, `v` the season values (actual evapotranspiration, netted capillary
// rise, irrigation including re-use).
void Engine::efficiencies(const StepInputs& in, StepValues& v) {
    const double A = in.A, B = in.B;
    // A denominator of 0 or less cannot come from checked input (irrigation and
    // rain are not negative); it gives an efficiency of 0.
    if (v.IaA != 0) v.FfA = v.IaA + in.Pp > 0 ? (v.EpA - v.RrA) / (v.IaA + in.Pp) : 0.0;
    if (v.IaA * A == 0) v.FfA = 0;
    if (v.FfA > 1) v.FfA = 1;
    if (v.IaB != 0) v.FfB = v.IaB + in.Pp > 0 ? (v.EpB - v.RrB) / (v.IaB + in.Pp) : 0.0;
    if (v.IaB * B == 0) v.FfB = 0;
    if (v.FfB > 1) v.FfB = 1;

    v.Fft = 0;
    if (v.It > 0.001 && v.It + in.Pp > 0) v.Fft = ((v.EpA - v.RrA) * A + (v.EpB - v.RrB) * B) / (v.It + in.Pp);
    if (v.Fft > 1) v.Fft = 1;
    if (v.IaA + v.IaB == 0) v.Fft = 0;

    v.JsA = 0;
    if (v.EpA > 0.001 && in.EpA0 > 0) v.JsA = v.EpA / in.EpA0;
    if (v.IaA == 0) v.JsA = 0;
    v.JsB = 0;
    if (v.EpB > 0.001 && in.EpB0 > 0) v.JsB = v.EpB / in.EpB0;
    if (v.IaB == 0) v.JsB = 0;
}

}  // namespace terravel
