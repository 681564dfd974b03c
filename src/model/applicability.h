// Whether a value applies to a polygon. A value that does not apply keeps a
// number in the data files all the same; the editors show it as " -", the
// input record as "n.a." and the output blocks leave it out.
//
// One rule can be judged with different strictness, by where it is used:
// - Editing: the editors and the work files see the values as typed: a land
//   use is present above 0, unirrigated land is absent where A + B reaches 1
//   and farmers' responses are off, a polygon is drained from Kd 1 up.
// - Loading: loading a work file clears what a fraction of exactly 0 rules out.
// - Record: the input record reads values stored with three decimals: a land
//   use counts from 0.001 up, the keys Kd and Ksc only when they are 1.
// - Output: the run's blocks, whose U = 1 - A - B carries rounding: a land use
//   counts from 0.001 up, with a margin for that rounding.
#pragma once

#include "model/data_groups.h"

namespace terravel {

// The run and the output blocks: a land-use fraction counts as present from
// 0.001 up. U is 1 - A - B, whose rounding leaves 0.00099999999999989 where
// A + B is 0.999: the small margin keeps such a fraction present, as the 0.001
// it stands for.
inline bool landUsePresent(double fraction) { return fraction >= 0.001 - 1e-12; }

namespace applicability {

enum class Use { Editing, Loading, Record, Output };

// Land under group A or group B crops (fraction A or B).
bool landUsePresent(double fraction, Use use);
// Unirrigated land U = 1 - A - B. Editing: absent where Kf is below 1 and
// A + B reaches 1. Record: present while A + B is at most 0.999 (Kf aside).
// Output: as landUsePresent of U itself.
bool unirrigatedPresent(double A, double B, int Kf, Use use);
// Irrigated land of either group.
bool irrigated(double A, double B, Use use);
// A subsurface drainage system (Kd). Editing and Loading: Kd from 1 up.
// Record and Output: Kd exactly 1.
bool drained(int Kd, Use use);
// A semi-confined aquifer (Ksc). Editing and Loading: Ksc from 1 up. Record:
// Ksc exactly 1.
bool semiConfined(int Ksc, Use use);
// Pumping from wells (Gw). Editing: above 0. Record: from 0.001 up.
bool wellsPresent(double Gw, Use use);
// Aquifer inflow (Qinf): its salinity Cinf applies only where there is one.
bool inflowPresent(double Qinf);
// Irrigation applied in the output blocks: It and Is are written only from
// IaA + IaB = 0.001 up.
bool irrigationApplied(double IaA, double IaB);

// The rule a stored variable follows (data_groups.h), judged for editing
// with the area fractions A and B, the keys Kd and Kf and the pumping Gw of
// the polygon.
struct PolygonKeys {
    double A = 0, B = 0, Gw = 0;
    int Kd = 0, Kf = 0;
};
bool applies(Applies rule, const PolygonKeys& keys, Use use);

}  // namespace applicability
}  // namespace terravel
