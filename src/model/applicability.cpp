/*
 * Answers yes or no from a polygon's numbers and the place of use, which sets the threshold. The
 * functions keep no state. A stored variable's rule enters through the dispatcher at the end,
 * which hands the matching key to one of the tests above it.
 */
#include "model/applicability.h"

namespace terravel::applicability {

namespace {

// Fractions typed as 1 - A or read back with three decimals may miss 1 by a
// rounding error only.
bool reachesOne(double sum) { return sum >= 1.0 - 1e-9; }

}  // namespace

bool landUsePresent(double fraction, Use use) {
    switch (use) {
        case Use::Editing: return fraction > 0;
        // A negative fraction counts as present here but not in editing.
        case Use::Loading: return fraction != 0.0;
        case Use::Record: return fraction >= 0.001;
        // The qualified name is needed, since the function of the same name in this namespace
        // hides the outer one.
        case Use::Output: return terravel::landUsePresent(fraction);
    }
    return true;
}

bool unirrigatedPresent(double A, double B, int Kf, Use use) {
    switch (use) {
        case Use::Editing:
        // With A = 0.6 and B = 0.4 the land is absent at Kf 0 but present at Kf 1.
        case Use::Loading: return !(Kf < 1 && reachesOne(A + B));
        case Use::Record: return A + B <= 0.999;
        case Use::Output: return terravel::landUsePresent(1.0 - A - B);
    }
    return true;
}

bool irrigated(double A, double B, Use use) { return landUsePresent(A, use) || landUsePresent(B, use); }

bool drained(int Kd, Use use) { return use == Use::Record || use == Use::Output ? Kd == 1 : Kd >= 1; }

bool semiConfined(int Ksc, Use use) { return use == Use::Record || use == Use::Output ? Ksc == 1 : Ksc >= 1; }

bool wellsPresent(double Gw, Use use) { return use == Use::Record || use == Use::Output ? Gw >= 0.001 : Gw > 0; }

bool inflowPresent(double Qinf) { return Qinf != 0.0; }

// Written as a negation, so a sum that is not a number counts as applied.
bool irrigationApplied(double IaA, double IaB) { return !(IaA + IaB < 0.001); }

bool applies(Applies rule, const PolygonKeys& keys, Use use) {
    switch (rule) {
        case Applies::Always: return true;
        case Applies::ALand: return landUsePresent(keys.A, use);
        case Applies::BLand: return landUsePresent(keys.B, use);
        case Applies::ULand: return unirrigatedPresent(keys.A, keys.B, keys.Kf, use);
        case Applies::Drained: return drained(keys.Kd, use);
        case Applies::Wells: return wellsPresent(keys.Gw, use);
    }
    return true;
}

}  // namespace terravel::applicability
