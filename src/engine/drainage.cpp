// Subsurface drainage, the check of the drainage water re-used for
// irrigation, and the rule that reduces the well discharge when the water
// table keeps falling.
#include <string>

#include "engine/engine.h"

namespace terravel {

// The drain discharge depends only on the height of the water table above
// drain level at the start of the step.
void Engine::drainStep(int p, const StepInputs& in, StepValues& v) const {
    const PolygonData& d = poly_[p];
    const double h = d.Dd - v.Dw;
    if (d.Kd != 1 || h <= 0) {
        v.Ga = v.Gb = v.Gd = 0;
        return;
    }
    const double open = 1.0 - in.Frd;
    v.Ga = d.QH2 * h * h * open;  // flow above drain level
    v.Gb = d.QH1 * h * open;      // flow below drain level
    v.Gd = v.Ga + v.Gb;
}

// In the first month of the run the drainage water re-used for irrigation
// cannot exceed the drainage itself.
void Engine::reuseCheck(int p, int s, int l, const StepValues& v) {
    if (flags_.reuseChecksBlocked) return;
    StepInputs& in = stepInputs_[p];
    if (poly_[p].Kd != 1 || !(v.Gd < in.Gu) || l != 1) return;
    in.Gu = v.Gd;
    seasons_.Gu[s][p] = v.Gd * stepsInSeason(s);
    flags_.warningsAdded = true;
    flags_.reuseAdjustedThisSeason = true;
    ui_.addWarningLine("");
    ui_.addWarningLine(" The total drainage in year " + std::to_string(l) + " in season " + std::to_string(s + 1) +
                       " and node " + std::to_string(poly_[p].node) +
                       " is less than the drainage water re-used for irrigation.");
    ui_.addWarningLine("   The drainage re-use (DRR) is adjusted.");
}

// At the end of every season: the well discharge of a polygon whose water
// table falls below 90 % of its start level and below its lowest level so far
// is reduced (in one season of the run at most); afterwards it rises again by
// 10 % per season while the level is above its lowest value, never above the
// discharge the run started with.
void Engine::wellRule(int p, int s) {
    double& Gw = seasons_.Gw[s][p];
    const double G0 = seasons_.GwInput[s][p];
    const double Hw = state_.Hw[p];
    // A start level of exactly 0 gives no ratio to reduce by; the discharge is kept.
    if (!flags_.wellReductionMark && 0.9 * HwStart_[p] > Hw && Hw < HwLow_[p] && Gw > 0 && HwStart_[p] != 0) {
        flags_.warningsAdded = true;
        Gw = 1.1 * Gw * Hw / HwStart_[p];
        if (Gw < 0.001) Gw = 0;
        flags_.wellReducedThisSeason = true;
        ui_.addWarningLine("");
        ui_.addWarningLine(" As the water table drops in polygon: " + std::to_string(poly_[p].node) +
                           ", the well discharge is reduced here.");
        ui_.addWarningLine("");
    }
    if (Hw > HwLow_[p]) Gw = 1.1 * Gw;
    if (Gw > G0) Gw = G0;
    if (Hw < HwLow_[p]) HwLow_[p] = Hw;
}

}  // namespace terravel
