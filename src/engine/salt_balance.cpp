// The salt balances of one polygon in one step: the salt above the soil
// surface, the root zone of the three land uses, the transition zone (one
// layer without drains, the parts above and below drain level with drains)
// and the aquifer, and the salinities of the drainage, well and irrigation water.
//
// The balances are explicit: each uses the salinities of the start of the step
// and the water amounts of the step. The salinity that leaves with the water
// is the arithmetic mean of the old and new values where the salinity rises,
// the geometric mean where it falls.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/run_balance.h"

namespace terravel {

namespace {

// The mean salinity of a layer over the step. A new salinity that would fall
// to 0 or below is replaced by a tenth of the old one.
double meanSalinity(double Xo, double& Xn, double D) {
    if (Xn == 0 || Xo == 0) return 0;
    if (D >= 0) return 0.5 * (Xo + Xn);
    if (!(Xo > 0)) Xo = 0.001;
    if (!(Xn > 0)) Xn = 0.1 * Xo;
    return std::sqrt(Xo * Xn);
}

}  // namespace

void Engine::saltStep(int p, const StepInputs& in, StepValues& v) {
    if (balance_)
        saltStepOf<true>(p, in, v);
    else
        saltStepOf<false>(p, in, v);
}

// KeepBalance: the salt each layer gains and gives is noted beside the
// computation, which is the same in both forms.
template <bool KeepBalance>
void Engine::saltStepOf(int p, const StepInputs& in, StepValues& v) {
    const PolygonData& d = poly_[p];
    double& CrA = state_.CrA[p];
    double& CrB = state_.CrB[p];
    double& CrU = state_.CrU[p];
    double& Cxa = state_.Cxa[p];
    double& Cxb = state_.Cxb[p];
    double& Cxf = state_.Cxf[p];
    double& Cqf = state_.Cqf[p];
    double& Zs = state_.Zs[p];
    double& Csurf = state_.Csurf[p];

    const double A = in.A, B = in.B, U = in.U;
    const double Gw = in.Gw, Gu = in.Gu, FwGw = in.Fw * in.Gw;
    const double Dw = v.Dw;
    const double Ci0 = v.Ci;
    // The salt noted is added to the polygon's sums of the season; what several
    // layers note of one exchange is first gathered in the locals below.
    SaltStepTerms unused;
    SaltStepTerms& t = KeepBalance ? balance_->saltSums(p) : unused;
    double surfaceRoot = 0, rootTransition = 0, floors = 0;

    // Drainage, well and irrigation water.
    const bool drainWater = d.Kd == 1 && v.Gd > 0.001;
    const double perGd = drainWater ? 1.0 / v.Gd : 0.0;
    v.Cd = 0;
    if (drainWater) v.Cd = (v.Ga * Cxa + v.Gb * Cxb) * d.Flx * perGd;
    v.Cw = d.Flq * Cqf;
    if (Gw < 0.001) v.Cw = 0;
    const double Isn = v.It - Gu - FwGw;
    // Without re-used water the canal water keeps its own salinity.
    if (Isn + FwGw + Gu > 0.001 && FwGw + Gu != 0)
        v.Ci = (Isn * v.Ci + FwGw * v.Cw + Gu * v.Cd) / (Isn + FwGw + Gu);
    const double Ci = v.Ci;
    // The salt of the re-used water goes round: it leaves with the drainage
    // and the wells and comes back with the irrigation.
    const double reusedDrainage = KeepBalance ? Gu * v.Cd : 0.0;
    const double reusedWells = KeepBalance ? FwGw * v.Cw : 0.0;

    double Lcs = in.Lc;  // canal percolation reaching the subsoil
    if (Dw < d.Dr) Lcs *= 0.5;
    if (Dw < 0) Lcs = 0;
    const double Up = std::max(v.Gqi - v.Gqo - Gw - v.Gd, 0.0);
    const double Down = std::max(v.Gqo + Gw + v.Gd - v.Gqi, 0.0);

    // Salt above the soil surface.
    {
        const double Win = v.IaA * A + v.IaB * B + in.SiU * U;
        const double Wout = in.SoA * A + in.SoB * B + in.SoU * U;
        const double Crm = A * CrA + B * CrB + U * CrU;
        const double saltIn = Ci * Win + Crm * Up;
        if (Csurf == 0) Csurf = Ci;
        const double saltOut = Ci * Wout + Csurf * Down;
        Zs += saltIn - saltOut;
        if constexpr (KeepBalance) {
            t.irrigation += Ci * (v.IaA * A + v.IaB * B) - reusedDrainage - reusedWells;
            t.surfaceInflow += Ci * (in.SiU * U);
            t.runoff += Ci * Wout;
            surfaceRoot = Crm * Up - Csurf * Down;
        }
        // Only water standing above the surface has a salinity of its own; a
        // zero depth of that water is taken as none.
        Csurf = 0;
        if (Dw < 0) {
            const double water = Win + in.Pp - Wout - Dw;
            if (water != 0) Csurf = Zs / water;
            if (Csurf < 0) Csurf = 0;
        }
    }

    const double Ccap = d.Kd == 1 ? Cxa : Cxf;  // salinity of the water rising into the root zone

    // With water above the surface the surface flows of the root zone stop.
    double WA = v.IaA, WB = v.IaB, WU = in.SiU;
    double SA = in.SoA, SB = in.SoB, SU = in.SoU;
    if (Dw < 0) {
        WA = WB = WU = SA = SB = SU = 0;
        v.LrA = v.LrB = v.LrU = v.RrA = v.RrB = v.RrU = 0;
    }

    // Root zone of each land use.
    auto rootZone = [&](double W, double S, double Lr, double Rr, double& Cr, bool nonIrrigated, double X) {
        const double Crs = Cr;
        // G: what the root zone takes up from the surface and from below; H:
        // what it gives to them.
        double fromSurface, fromBelow, toSurface, toBelow;
        if (Dw >= 0) {
            fromSurface = W * Ci;
            fromBelow = Rr * d.Flx * Ccap;
            toBelow = Crs * d.Flr * Lr;
        } else {
            fromSurface = Down * Ci;
            fromBelow = Up * d.Flx * Ccap;
            toBelow = Down * Crs * d.Flr;
        }
        toSurface = Crs * S * d.Fls;
        const double G = fromSurface + fromBelow;
        const double H = toSurface + toBelow;
        double D = G - H;
        const bool reduced = nonIrrigated && Crs > 16;
        if (reduced) D *= 4.0 / std::sqrt(Crs);
        Cr = Crs + D * d.perRootZone;
        const double computed = Cr;
        const double mean = meanSalinity(Crs, Cr, D);
        if constexpr (KeepBalance) {
            surfaceRoot += X * (fromSurface - toSurface);
            rootTransition += X * (fromBelow - toBelow);
            if (reduced) t.reductionU += X * (D - (G - H));
            if (Cr != computed) floors += X * (Cr - computed) * d.Ptr * d.Dr;
        }
        return mean;
    };
    const double CrAm = rootZone(WA, SA, v.LrA, v.RrA, CrA, false, A);
    const double CrBm = rootZone(WB, SB, v.LrB, v.RrB, CrB, false, B);
    const double CrUm = rootZone(WU, SU, v.LrU, v.RrU, CrU, true, U);
    if constexpr (KeepBalance) t.surfaceRoot += surfaceRoot;

    double Sr;  // salt leaving the root zone downward
    if (Dw >= 0)
        Sr = d.Flr * (v.LrA * CrAm * A + v.LrB * CrBm * B + v.LrU * CrUm * U);
    else
        Sr = d.Flr * Down * (CrAm * A + CrBm * B + CrUm * U);

    const double NetIn = std::max(v.Gqi - v.Gqo - Gw, 0.0);
    const double NetOut = std::max(v.Gqo + Gw - v.Gqi, 0.0);
    const double LrT = v.LrT, RrT = v.RrT;
    const bool belowTop = d.Dr + d.Dx > Dw;  // the water table stands above the aquifer top

    double Ct;  // mean salinity of the transition zone above the aquifer
    double Cxam = 0, Cxbm = 0;
    if (d.Kd != 1) {
        double D;
        if (belowTop)
            D = Lcs * Ci + Sr + NetIn * d.Flq * Cqf - (RrT + NetOut) * d.Flx * Cxf;
        else
            D = Sr - Cxf * d.Flx * LrT - RrT * (d.Flx * Cxf - d.Flq * Cqf);
        if constexpr (KeepBalance) {
            t.rootTransition += rootTransition + (Sr - RrT * d.Flx * Cxf);
            if (belowTop) {
                t.canalSeepage += Lcs * Ci;
                t.transitionAquifer += NetIn * d.Flq * Cqf - NetOut * d.Flx * Cxf;
            } else {
                t.transitionAquifer += RrT * d.Flq * Cqf - Cxf * d.Flx * LrT;
            }
        }
        const double old = Cxf;
        Cxf = old + D * d.perTransitionZone;
        const double computed = Cxf;
        Ct = meanSalinity(old, Cxf, D);
        if (KeepBalance && Cxf != computed) floors += (Cxf - computed) * d.Dx * d.Ptx;
    } else {
        const double Ub = std::max(NetIn - v.Gb, 0.0);
        const double Bb = v.Gb + NetOut + Ub;
        const double Ua = std::max(LrT - v.Ga, 0.0);
        const double Da = v.Ga + RrT + Ua;
        double D;
        if (Dw >= d.Dd)
            D = Sr - LrT * d.Flx * Cxa + RrT * d.Flx * (Cxb - Cxa);
        else
            D = Sr + Cxb * d.Flx * Ub - Cxa * d.Flx * Da;
        // The salt the part above the drains gives to the drains and takes
        // from (gives to) the part below, as it counts it.
        double drained = 0, drainLevels = 0;
        if constexpr (KeepBalance) {
            t.rootTransition += rootTransition + (Sr - RrT * d.Flx * Cxa);
            if (Dw >= d.Dd) {
                drainLevels = RrT * d.Flx * Cxb - LrT * d.Flx * Cxa;
            } else {
                drained = v.Ga * d.Flx * Cxa;
                drainLevels = Cxb * d.Flx * Ub - Ua * d.Flx * Cxa;
            }
        }
        double old = Cxa;
        Cxa = old + D * d.perAboveDrains;
        double computed = Cxa;
        Cxam = meanSalinity(old, Cxa, D);
        if (KeepBalance && Cxa != computed) floors += (Cxa - computed) * (d.Dd - d.Dr) * d.Ptx;

        if (belowTop)
            D = Cxam * d.Flx * Ua + Lcs * Ci + NetIn * d.Flq * Cqf - Cxb * d.Flx * Bb;
        else
            D = LrT * d.Flx * (Cxam - Cxb) + (d.Flq * Cqf - d.Flx * Cxb) * RrT;
        if constexpr (KeepBalance) {
            if (belowTop) {
                t.canalSeepage += Lcs * Ci;
                t.drainage += drained + v.Gb * d.Flx * Cxb;
                t.drainLevels += drainLevels + (Cxam * d.Flx * Ua - Ub * d.Flx * Cxb);
                t.transitionAquifer += NetIn * d.Flq * Cqf - NetOut * d.Flx * Cxb;
            } else {
                t.drainage += drained;
                t.drainLevels += drainLevels + (LrT * d.Flx * Cxam - RrT * d.Flx * Cxb);
                t.transitionAquifer += RrT * d.Flq * Cqf - LrT * d.Flx * Cxb;
            }
        }
        old = Cxb;
        Cxb = old + D * d.perBelowDrains;
        computed = Cxb;
        Cxbm = meanSalinity(old, Cxb, D);
        if (KeepBalance && Cxb != computed) floors += (Cxb - computed) * d.Ptx * (d.Dr + d.Dx - d.Dd);
        Ct = Cxbm;
    }

    v.Cd = 0;
    if (drainWater) v.Cd = (v.Ga * Cxam + v.Gb * Cxbm) * d.Flx * perGd;

    // Aquifer.
    {
        const double L = v.Gqi * v.Cqi - (Gw * d.Flq + v.Gqo) * Cqf;
        double D;
        if (d.Dr + d.Dx >= Dw)
            D = NetOut * d.Flx * Ct + L - NetIn * d.Flq * Cqf;
        else
            D = L + Ct * LrT * d.Flx + Lcs * Ci - RrT * d.Flq * Cqf;
        if constexpr (KeepBalance) {
            // The aquifer takes up its inflow as Gqi x Cqi: the salt of the
            // lateral inflow, less the salt that leaves with upward seepage (or
            // plus the salt that downward seepage brings) while there is
            // lateral inflow; the transition zone does not count the seepage.
            const double inflow = v.Gqi * v.Cqi;
            double seepage = 0, external = 0;
            if (v.Gqi > 0) {
                seepage = -v.seepageSalt;
                external = v.SqiExternal;
            }
            t.seepage += seepage;
            t.aquiferInExternal += external;
            t.aquiferInInternal += inflow - external - seepage;
            t.wells += Gw * d.Flq * Cqf - reusedWells;
            const double outExternal = v.GqoExternal * Cqf;
            t.aquiferOutExternal += outExternal;
            t.aquiferOutInternal += v.Gqo * Cqf - outExternal;
            if (d.Dr + d.Dx >= Dw) {
                t.transitionAquifer += NetOut * d.Flx * Ct - NetIn * d.Flq * Cqf;
            } else {
                t.canalSeepage += Lcs * Ci;
                t.transitionAquifer += Ct * LrT * d.Flx - RrT * d.Flq * Cqf;
            }
        }
        double So = Cqf;
        Cqf = So + D * d.perAquifer;
        if (D < 0) {
            const double computed = Cqf;
            if (!(So > 0)) So = 0.001;
            if (Cqf < 0) Cqf = 0.1 * So;
            const double floored = Cqf;
            Cqf = std::sqrt(Cqf * So);
            if constexpr (KeepBalance) {
                floors += (floored - computed) * d.Ptq * d.Dq;
                t.aquiferMean += (Cqf - floored) * d.Ptq * d.Dq;
            }
        }
    }

    v.Ci = Ci0;
    if constexpr (KeepBalance) {
        t.drainage -= reusedDrainage;
        if (floors != 0) t.floors += floors;
    }
}

}  // namespace terravel
