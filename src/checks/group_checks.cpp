/*
 * Decides whether the edited values of a data group may be saved, showing a message when they may
 * not. checkGroupSave picks the checks for the group, and each check first limits its loops to the
 * polygons present in all the buffers it reads. Checks that take the data module as non-const also
 * change it: they mark cells with -1, recount the polygons or store the area fractions. Those
 * stored fractions link the groups, because the monthly checks of the other groups read them to
 * decide which cells apply. The result of a climate or irrigation check therefore depends on the
 * area fractions checked before it.
 */
#include "checks/group_checks.h"

#include <algorithm>
#include <string>

#include "checks/check_messages.h"
#include "checks/network_check.h"

namespace terravel {

namespace msg = messages;

namespace {

// A negative mark makes a cell fail as soon as it applies again. If A rises from 0 to 0.3, the
// cells marked while A was 0 still hold -1, and their group is refused until real values are
// entered.
constexpr double NotApplicable = -1.0;

// Returns false so that a check can show its message and leave in one statement.
bool refuse(RunInterface& ui, std::string_view message) {
    ui.showMessage(std::string(message));
    return false;
}

// A negative count becomes 0, so the loops over polygons do not run and no negative size is
// formed.
int internalCount(const TDataMod& data) { return std::max(data.general.NrOfIntPoly, 0); }
int externalCount(const TDataMod& data) { return std::max(data.general.NrOfExtPoly, 0); }
// Kept within 1 and MaxSeasons because the result indexes arrays of MaxSeasons entries. A season
// count of 0 is treated as one season.
int seasonCount(const TDataMod& data) { return std::clamp(data.general.NrOfSeasons, 1, MaxSeasons); }

// The number of polygons whose values are present in all the given slots.
int polygonsIn(const TDataMod& data, std::initializer_list<int> slots, int count) {
    // The shortest slot decides: a count of 20 with slots of 20 and 18 values gives 18. An empty
    // slot gives 0, and a check that loops up to this number then finds nothing to refuse.
    for (int v : slots) count = std::min(count, static_cast<int>(data.polyBuffer.Slot[static_cast<size_t>(v)].size()));
    return count;
}

// There is no bounds test here. Callers keep p below the number polygonsIn returned for a list
// that includes v.
double& slot(TDataMod& data, int v, int p) {
    return data.polyBuffer.Slot[static_cast<size_t>(v)][static_cast<size_t>(p)];
}
double slot(const TDataMod& data, int v, int p) {
    return data.polyBuffer.Slot[static_cast<size_t>(v)][static_cast<size_t>(p)];
}


// The comparison is exact, which works for keys because 0 and 1 have exact double values. An entry
// such as 0.999 is refused, not rounded.
bool isZeroOrOne(double value) { return value == 0.0 || value == 1.0; }

// The polygons of the monthly buffer present in variables 0..variables-1 of every season.
int monthlyPolygons(const TDataMod& data, int variables) {
    // The count can only shrink from here, to the shortest column of the variables and seasons
    // tested, so month() may be called for each polygon below the result.
    int count = internalCount(data);
    for (int v = 0; v < variables; ++v)
        for (int s = 0; s < seasonCount(data); ++s)
            count = std::min(count, static_cast<int>(data.monthBuffer.Value[static_cast<size_t>(v)][static_cast<size_t>(s)].size()));
    return count;
}
// Returns a reference so that a check can write the -1 mark into the cell it has just tested.
// Indices are not tested here.
double& month(TDataMod& data, int v, int s, int p) {
    return data.monthBuffer.Value[static_cast<size_t>(v)][static_cast<size_t>(s)][static_cast<size_t>(p)];
}
double month(const TDataMod& data, int v, int s, int p) {
    return data.monthBuffer.Value[static_cast<size_t>(v)][static_cast<size_t>(s)][static_cast<size_t>(p)];
}

// A saved copy (A, B or Gw) of season s; 0 where the copy does not reach.
double copyOf(const std::array<std::vector<double>, MaxSeasons>& copy, int s, int p) {
    return valueAt(copy[static_cast<size_t>(s)], p);
}

}  // namespace

bool checkPolygonCount(const TDataMod& data, RunInterface& ui) {
    // The sum is made in long long, since three large int values could overflow before they are
    // compared. Both limits are themselves accepted.
    const long long n = static_cast<long long>(data.general.TotNrOfPoly) + data.general.NrAdded - data.general.NrRemoved;
    if (n > MaxTotalPolygons) return refuse(ui, msg::GDTooMany);
    if (n < MinTotalPolygons) return refuse(ui, msg::GDTooFew);
    return true;
}

// Tests the node numbers first, then the internal/external index, and rewrites the two polygon
// counts of the general data only when all is accepted. A refusal leaves the earlier counts in
// place.
bool checkOverallGeometry(TDataMod& data, RunInterface& ui) {
    const auto& geo = data.geometry;
    // The entries the geometry work file holds: while removing, all of them
    // before the removal.
    int count = data.removingPolygons() ? data.editor.TotNrOfPolyBeforeRemoval : data.general.TotNrOfPoly;
    // The stored count may exceed what either array holds, so it is cut to the shorter one. The
    // loops and the iterator range at the end rely on this.
    count = std::clamp(count, 0, static_cast<int>(std::min(geo.Node.size(), geo.Kie.size())));

    for (int p = 0; p < count; ++p)
        if (geo.Node[static_cast<size_t>(p)] < 0) return refuse(ui, msg::OVNegativeNode);
    // The removal index is a valid value only in this branch. The entries carrying it are counted
    // and must match the announced number: with NrRemoved 2, three marked entries are refused.
    if (data.removingPolygons()) {
        int removed = 0;
        for (int p = 0; p < count; ++p) {
            const int Kie = geo.Kie[static_cast<size_t>(p)];
            if (Kie != KieInternal && Kie != KieExternal && Kie != KieRemove) return refuse(ui, msg::OVIndex);
            if (Kie == KieRemove) ++removed;
        }
        if (removed != data.general.NrRemoved) return refuse(ui, msg::OVRemovalCount);
    } else {
        for (int p = 0; p < count; ++p) {
            const int Kie = geo.Kie[static_cast<size_t>(p)];
            if (Kie != KieInternal && Kie != KieExternal) return refuse(ui, msg::OVIndex);
        }
    }
    const auto first = geo.Kie.begin();
    // Entries marked for removal fall in neither count, so while removing the two numbers already
    // describe the network that remains.
    data.general.NrOfIntPoly = static_cast<int>(std::count(first, first + count, KieInternal));
    data.general.NrOfExtPoly = static_cast<int>(std::count(first, first + count, KieExternal));
    return true;
}

// Both thicknesses are tested for all polygons before any aquifer key, so a thickness fault in the
// last polygon is shown ahead of a wrong key in the first. Slot 0 is not tested, and its length
// does not limit the loop.
bool checkInternalSystem(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {1, 2, 3}, internalCount(data));
    for (int p = 0; p < n; ++p)
        if (slot(data, 1, p) < 0.1 || slot(data, 2, p) < 0.1) return refuse(ui, msg::INThickness);
    for (int p = 0; p < n; ++p)
        if (!isZeroOrOne(slot(data, 3, p))) return refuse(ui, msg::INAquiferType);
    return true;
}

// Both bounds are accepted: 0.1 and 0.9 pass in each of the three slots.
bool checkTotalPorosity(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0, 1, 2}, internalCount(data));
    for (int p = 0; p < n; ++p)
        for (int v = 0; v < 3; ++v)
            if (slot(data, v, p) < 0.1 || slot(data, v, p) > 0.9) return refuse(ui, msg::TPRange);
    return true;
}

// The range test comes first and returns on a fault, so the storativity warning can only appear
// for values that have passed it.
bool checkEffectivePorosity(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0, 1, 2, 3}, internalCount(data));
    for (int p = 0; p < n; ++p)
        for (int v = 0; v < 3; ++v)
            if (slot(data, v, p) < 0.01 || slot(data, v, p) > 0.5) return refuse(ui, msg::EPRange);
    for (int p = 0; p < n; ++p) {
        // Looked at only for polygons whose Ksc key is 1. The loop ends after the first hit, so
        // one box is shown however many polygons exceed 0.01.
        if (valueAt(data.index.Ksc, p) == 1 && slot(data, 3, p) > 0.01) {
            ui.showMessage(std::string(msg::EPStorativityWarning));  // a warning: the group is saved
            break;
        }
    }
    return true;
}

bool checkLeachingEfficiency(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0, 1, 2}, internalCount(data));
    for (int p = 0; p < n; ++p)
        for (int v = 0; v < 3; ++v)  // Fls is not tested
            if (slot(data, v, p) < 0.01 || slot(data, v, p) > 2) return refuse(ui, msg::LERange);
    return true;
}

bool checkAgriculturalKeys(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0}, internalCount(data));
    for (int p = 0; p < n; ++p)
        if (!isZeroOrOne(slot(data, 0, p))) return refuse(ui, msg::AGDrainageIndex);
    return true;
}

// Remembers a fault instead of returning at once, so that the cells of every polygon without
// drainage are marked even when another polygon causes a refusal.
bool checkDrainageSystem(TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0, 1, 2}, internalCount(data));
    bool fault = false;
    for (int p = 0; p < n; ++p) {
        for (int v = 0; v < 3; ++v) {
            if (valueAt(data.index.Kd, p) > 0) {
                if (slot(data, v, p) < 0) fault = true;
            } else {
                // Replaces whatever was entered. For a polygon whose Kd is not above 0 the values
                // are dropped without a message.
                slot(data, v, p) = NotApplicable;
            }
        }
    }
    return fault ? refuse(ui, msg::NegativeValues) : true;
}

bool checkNonNegative(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0, 1, 2}, internalCount(data));
    for (int p = 0; p < n; ++p)
        for (int v = 0; v < 3; ++v)
            if (slot(data, v, p) < 0) return refuse(ui, msg::NegativeValues);
    return true;
}

// Kd decides which slots count. With Kd above 0, slots 0 and 1 are tested and slot 2 is marked;
// otherwise slots 0 and 1 are marked and slot 2 is tested. As in checkDrainageSystem, the loop
// runs to the end so that the marks are complete whatever the answer.
bool checkSubsoilSalinity(TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {0, 1, 2, 3}, internalCount(data));
    bool fault = false;
    for (int p = 0; p < n; ++p) {
        if (valueAt(data.index.Kd, p) > 0) {
            if (slot(data, 0, p) < 0 || slot(data, 1, p) < 0) fault = true;
            slot(data, 2, p) = NotApplicable;
        } else {
            slot(data, 0, p) = NotApplicable;
            slot(data, 1, p) = NotApplicable;
            if (slot(data, 2, p) < 0 || slot(data, 3, p) < 0) fault = true;
        }
    }
    return fault ? refuse(ui, msg::NegativeValues) : true;
}

// Only slot 1 is tested, and only its length limits the loop. A value of 0 passes.
bool checkCriticalDepth(const TDataMod& data, RunInterface& ui) {
    const int n = polygonsIn(data, {1}, internalCount(data));
    for (int p = 0; p < n; ++p)
        if (slot(data, 1, p) < 0) return refuse(ui, msg::NegativeValues);
    return true;
}

bool checkExternalSalinity(const TDataMod& data, RunInterface& ui) {
    // The index here runs over the external polygons, so the limit is their count and not the
    // internal one.
    const int n = polygonsIn(data, {0}, externalCount(data));
    for (int e = 0; e < n; ++e)
        if (slot(data, 0, e) < 0) return refuse(ui, msg::NegativeValues);
    return true;
}

// Tests only cells that apply to the land use of the polygon and season, and marks those whose
// area is absent. It goes through every cell even after a fault, so all marks are set before the
// answer, and then shows one message for all faults together.
bool checkMonthlyNegatives(GroupCode group, TDataMod& data, RunInterface& ui) {
    const int variables = groupInfo(group).nrOfVariables;
    // The number of variables is limited to MaxMonthlyVariables because it is used to index the
    // monthly buffer.
    const int n = monthlyPolygons(data, std::min(variables, MaxMonthlyVariables));
    const bool areas = group == GroupCode::Areas;
    bool fault = false;
    for (int s = 0; s < seasonCount(data); ++s) {
        for (int p = 0; p < n; ++p) {
            // The areas group tests its own fractions; the others the fractions last saved.
            const double A = areas ? month(data, 0, s, p) : copyOf(data.copies.A, s, p);
            const double B = areas ? month(data, 1, s, p) : copyOf(data.copies.B, s, p);
            const int Kf = valueAt(data.index.Kf, p);
            // The reference lets one expression serve both for testing and for marking the cell.
            auto value = [&](int v) -> double& { return month(data, v, s, p); };
            switch (group) {
                case GroupCode::Areas:
                    // For the areas group the fractions themselves may not be negative. The rice
                    // index of a crop is tested only where that crop has area.
                    if (A < 0 || B < 0 || (A > 0 && value(2) < 0) || (B > 0 && value(3) < 0)) fault = true;
                    if (A == 0) value(2) = NotApplicable;
                    if (B == 0) value(3) = NotApplicable;
                    break;
                case GroupCode::Climate:
                    // Variable 3 applies where part of the polygon lies outside A and B, or where
                    // Kf is 1. With A 0.75, B 0.25 and Kf 0 it is marked; with Kf 1 the same cell
                    // is tested.
                    if (value(0) < 0 || (A > 0 && value(1) < 0) || (B > 0 && value(2) < 0) ||
                        (A + B < 1 && value(3) < 0) || (Kf == 1 && value(3) < 0))
                        fault = true;
                    if (A == 0) value(1) = NotApplicable;
                    if (B == 0) value(2) = NotApplicable;
                    if (A + B == 1 && Kf == 0) value(3) = NotApplicable;
                    break;
                case GroupCode::Surfdrain:
                    // Variables 0 and 1 follow the same condition as variable 3 of the climate
                    // group, while 2 and 3 belong to A and B.
                    if ((A + B < 1 || Kf == 1) && (value(0) < 0 || value(1) < 0)) fault = true;
                    if ((A > 0 && value(2) < 0) || (B > 0 && value(3) < 0)) fault = true;
                    if (A + B == 1 && Kf == 0) value(0) = value(1) = NotApplicable;
                    if (A == 0) value(2) = NotApplicable;
                    if (B == 0) value(3) = NotApplicable;
                    break;
                case GroupCode::Irrigation:
                    // Variables 0 and 1 are shared by both crops, so one crop with area is enough
                    // to test them. Where neither has area they are left as entered.
                    if ((A > 0 || B > 0) && (value(0) < 0 || value(1) < 0)) fault = true;
                    if ((A > 0 && value(2) < 0) || (B > 0 && value(3) < 0)) fault = true;
                    if (A == 0) value(2) = NotApplicable;
                    if (B == 0) value(3) = NotApplicable;
                    break;
                case GroupCode::Storeff:
                    if ((A > 0 && value(0) < 0) || (B > 0 && value(1) < 0) || (A + B < 1 && value(2) < 0) ||
                        (A + B == 1 && Kf >= 1 && value(2) < 0))
                        fault = true;
                    if (A == 0) value(0) = NotApplicable;
                    if (B == 0) value(1) = NotApplicable;
                    if (A + B == 1 && Kf < 1) value(2) = NotApplicable;
                    break;
                default:
                    // Leaves at the first cell, before anything has been marked.
                    return true;  // no monthly negatives for the other groups
            }
        }
    }
    if (!fault) return true;
    return refuse(ui, areas ? msg::MNAreas : msg::MNOther);
}

// Applies its rules in the order range, rice indices, sum. A fraction above 1 is refused before
// the saved copies are touched; later refusals leave the new fractions in the copies, where the
// other monthly checks will read them.
bool checkAreaFractions(TDataMod& data, RunInterface& ui) {
    // Asks for all four variables, because the rice indices in 2 and 3 are read besides the
    // fractions.
    const int n = monthlyPolygons(data, 4);
    const int NS = seasonCount(data);
    for (int s = 0; s < NS; ++s)
        for (int p = 0; p < n; ++p)
            if (month(data, 0, s, p) > 1 || month(data, 1, s, p) > 1) return refuse(ui, msg::ARRange);

    // The saved fractions follow the values being saved, also when the rice
    // indices or the sum refuse them.
    auto copyFractions = [&] {
        for (int s = 0; s < NS; ++s) {
            const size_t ss = static_cast<size_t>(s);
            data.copies.A[ss] = data.monthBuffer.Value[0][ss];
            data.copies.B[ss] = data.monthBuffer.Value[1][ss];
        }
    };
    copyFractions();
    for (int s = 0; s < NS; ++s) {
        for (int p = 0; p < n; ++p) {
            const double A = month(data, 0, s, p), B = month(data, 1, s, p);
            // An index is tested only where its crop has area, so the -1 that
            // checkMonthlyNegatives has set for an area of 0 is not taken for a wrong index.
            if ((A > 0 && !isZeroOrOne(month(data, 2, s, p))) || (B > 0 && !isZeroOrOne(month(data, 3, s, p))))
                return refuse(ui, msg::ARRice);
        }
    }
    for (int s = 0; s < NS; ++s)
        for (int p = 0; p < n; ++p)
            if (month(data, 0, s, p) + month(data, 1, s, p) > 1) return refuse(ui, msg::ARSum);
    copyFractions();
    return true;
}

// The drainage rule is tested for every season before the well rule, so a negative re-use of
// drainage water anywhere is shown first.
bool checkReuse(const TDataMod& data, RunInterface& ui) {
    const int n = monthlyPolygons(data, 2);
    for (int s = 0; s < seasonCount(data); ++s)
        for (int p = 0; p < n; ++p)
            if (valueAt(data.index.Kd, p) > 0 && month(data, 0, s, p) < 0) return refuse(ui, msg::RUDrainage);
    for (int s = 0; s < seasonCount(data); ++s) {
        for (int p = 0; p < n; ++p) {
            const double Fw = month(data, 1, s, p);
            // The discharge comes from the saved copy of another group. Where it is 0, Fw is not
            // tested and may hold any value.
            if (copyOf(data.copies.Gw, s, p) > 0 && (Fw < 0 || Fw > 1)) return refuse(ui, msg::RUWells);
        }
    }
    return true;
}

bool checkExternalLevels(const TDataMod& data, RunInterface& ui) {
    const int NI = internalCount(data);
    const int NE = externalCount(data);
    const auto& net = data.network;
    // An external polygon behind a side whose Kaq is exactly 0 is closed off
    // from the internal polygons, and its level is not tested.
    std::vector<bool> tested(static_cast<size_t>(NE), true);
    const int internal = std::min(NI, static_cast<int>(net.NrOfSides.size()));
    // Cut to the shorter geometry array, because both the node lookup and the bottom levels are
    // limited by this number.
    const int total = std::min({NI + NE, static_cast<int>(data.geometry.Node.size()),
                                static_cast<int>(data.geometry.BL.size())});
    for (int p = 0; p < internal; ++p) {
        for (int k = 0; k < std::clamp(net.NrOfSides[static_cast<size_t>(p)], 0, MaxSides); ++k) {
            const size_t sk = static_cast<size_t>(k);
            // The side arrays can be shorter than the number of polygons, and such a side is
            // passed over.
            if (static_cast<size_t>(p) >= net.Kaq[sk].size() || static_cast<size_t>(p) >= net.Neighbour[sk].size())
                continue;
            if (net.Kaq[sk][static_cast<size_t>(p)] != 0) continue;
            const int position = data.positionOfNode(net.Neighbour[sk][static_cast<size_t>(p)], total);
            // Positions from NI on are external polygons, so NI is subtracted to index the flags.
            // One closed side is enough to take the polygon out of the test.
            if (position >= NI) tested[static_cast<size_t>(position - NI)] = false;
        }
    }
    // Falls below 0 when the geometry arrays do not even hold the internal polygons. The loops
    // then do not run, and the group is accepted.
    const int n = std::min(NE, total - NI);
    for (int s = 1; s <= seasonCount(data); ++s) {
        const int m = polygonsIn(data, {s}, n);
        for (int e = 0; e < m; ++e) {
            if (!tested[static_cast<size_t>(e)]) continue;
            const double BL = data.geometry.BL[static_cast<size_t>(NI + e)];
            // A level equal to the bottom is refused as well: a bottom of 5 needs a level above 5.
            if (BL >= slot(data, s, e)) return refuse(ui, msg::EHLevels);
        }
    }
    return true;
}

bool checkGroupSave(GroupCode group, TDataMod& data, RunInterface& ui) {
    switch (group) {
        case GroupCode::Overall:
            // The geometry comes first because it refreshes the polygon counts in the general
            // data. If it is refused, the network check does not run and no second message
            // appears.
            if (!checkOverallGeometry(data, ui)) return false;
            return checkNetworkAndConductivities(data, group, ui).accepted;
        case GroupCode::Network:
            return checkNetworkAndConductivities(data, group, ui).accepted;
        case GroupCode::Internal: return checkInternalSystem(data, ui);
        case GroupCode::Totpor: return checkTotalPorosity(data, ui);
        case GroupCode::Effpor: return checkEffectivePorosity(data, ui);
        case GroupCode::Leaching: return checkLeachingEfficiency(data, ui);
        case GroupCode::Agricult: return checkAgriculturalKeys(data, ui);
        case GroupCode::Drainage: return checkDrainageSystem(data, ui);
        case GroupCode::Saltroot:
        case GroupCode::Qinflow: return checkNonNegative(data, ui);
        case GroupCode::Saltdeep: return checkSubsoilSalinity(data, ui);
        case GroupCode::Critdepth: return checkCriticalDepth(data, ui);
        case GroupCode::Extsal: return checkExternalSalinity(data, ui);
        case GroupCode::Areas:
            // The negatives go first, so the fractions stored by checkAreaFractions are known not
            // to be below 0 in the cells tested.
            if (!checkMonthlyNegatives(group, data, ui)) return false;
            return checkAreaFractions(data, ui);
        case GroupCode::Climate:
        case GroupCode::Surfdrain:
        case GroupCode::Irrigation:
        case GroupCode::Storeff: return checkMonthlyNegatives(group, data, ui);
        case GroupCode::Reuse: return checkReuse(data, ui);
        case GroupCode::Exthead: return checkExternalLevels(data, ui);
        case GroupCode::Conduct:
        case GroupCode::Resist:
        case GroupCode::Hydhead:
        case GroupCode::Welldis: return true;
    }
    // Reached only for a value that is none of the listed groups; such a value is accepted.
    return true;
}

}  // namespace terravel
