/*
 * Builds the monthly water and salt balance of each polygon from running sums that the engine's
 * steps feed. A season opens with beginSeason, which clears the sums and takes a snapshot of the
 * stored salt; endSeason combines the sums, the constant step inputs and a second snapshot into
 * one record and adds it to the month. endMonth then hands out the month and clears it. Until
 * endSeason everything is per unit of total area, and only there is it scaled by the polygon's
 * area. A season begun again before endSeason therefore leaves no trace in the month.
 */
#include "engine/run_balance.h"

#include <algorithm>

#include "engine/output_files.h"

namespace terravel {

namespace {

// A list shorter than the polygons counts as 0 for the rest.
double valueAt(const std::vector<double>& values, size_t p) { return p < values.size() ? values[p] : 0.0; }

}  // namespace

// The size of `poly` fixes the length of every per-polygon vector. The later loops run over that
// length and index their arguments unchecked, so those must cover as many polygons, in the same
// order.
RunBalance::RunBalance(const std::vector<PolygonData>& poly, const std::vector<double>& Cinf) {
    const size_t NI = poly.size();
    Cinf_.assign(NI, 0.0);
    // A salinity that does not apply (-1 in the data) carries no salt.
    for (size_t p = 0; p < NI; ++p) Cinf_[p] = std::max(valueAt(Cinf, p), 0.0);
    sums_.assign(NI, StepSums{});
    seasonStart_.assign(NI, Contents{});
    lastSeasonEnd_.assign(NI, {});
    haveLastSeasonEnd_.assign(NI, 0);
    month_.assign(NI, BalanceRecord{});
}

// Salt is salinity times layer thickness times pore fraction, with each root zone weighted by its
// land-use fraction. Slots 4 and 5-6 exclude each other: `Kd` decides whether the transition zone
// is one layer or two, and the unused slots stay 0.
RunBalance::Contents RunBalance::saltContents(const PolygonData& d, const StepInputs& in, const CarriedState& state,
                                              int p) {
    // The pore volumes the salt step divides by (a layer of no volume keeps its salinity).
    const double rootZone = d.perRootZone > 0 ? d.Ptr * d.Dr : 0.0;
    Contents c{};
    c[0] = state.Zs[p];
    c[1] = in.A * state.CrA[p] * rootZone;
    c[2] = in.B * state.CrB[p] * rootZone;
    c[3] = in.U * state.CrU[p] * rootZone;
    if (d.Kd == 1) {
        c[5] = d.perAboveDrains > 0 ? state.Cxa[p] * (d.Dd - d.Dr) * d.Ptx : 0.0;
        c[6] = d.perBelowDrains > 0 ? state.Cxb[p] * d.Ptx * (d.Dr + d.Dx - d.Dd) : 0.0;
    } else {
        c[4] = d.perTransitionZone > 0 ? state.Cxf[p] * d.Dx * d.Ptx : 0.0;
    }
    c[7] = d.perAquifer > 0 ? state.Cqf[p] * d.Ptq * d.Dq : 0.0;
    return c;
}

void RunBalance::beginSeason(const std::vector<PolygonData>& poly, const std::vector<StepInputs>& in,
                             const CarriedState& state) {
    for (size_t p = 0; p < sums_.size(); ++p) {
        sums_[p] = StepSums{};
        const Contents c = saltContents(poly[p], in[p], state, static_cast<int>(p));
        seasonStart_[p] = c;
        // The root zones keep their salinities when the land-use fractions of
        // the new season differ: their salt grows or shrinks with the areas.
        const auto& last = lastSeasonEnd_[p];
        // Example with a root-zone volume of 0.5, CrA 4 and CrU 8: moving A from 0.5 to 0.6 and U
        // from 0.5 to 0.4 turns 1.0 + 2.0 into 1.2 + 1.6, a change of -0.2. The start snapshot
        // already holds the 2.8, so the storage terms miss this change and it needs its own term.
        if (haveLastSeasonEnd_[p] && (last[3] != in[p].A || last[4] != in[p].B || last[5] != in[p].U))
            sums_[p].landUseChange = (c[1] + c[2] + c[3]) - (last[0] + last[1] + last[2]);
    }
}

// Belongs between beginSeason, which clears the sum, and endSeason, which reads it.
void RunBalance::rootZoneSaltRemoved(int p, double amount) { sums_[static_cast<size_t>(p)].rootZoneRemoved += amount; }

void RunBalance::endSeason(int nrOfSteps, const std::vector<PolygonData>& poly, const std::vector<StepInputs>& in,
                           const std::vector<SeasonSums>& season, const CarriedState& state) {
    const double n = nrOfSteps;
    for (size_t p = 0; p < sums_.size(); ++p) {
        const PolygonData& d = poly[p];
        const StepInputs& i = in[p];
        const StepSums& s = sums_[p];
        const SeasonSums& e = season[p];
        const double FwGw = i.Fw * i.Gw;
        // Per unit of total area first: m of water, dS/m x m of salt. The
        // inputs of a season are the same in every step.
        BalanceRecord r;
        using W = WaterTerm;
        r[W::Rain] = n * i.Pp;
        r[W::Irrigation] = n * (i.IaA0 * i.A + i.IaB0 * i.B);
        r[W::CanalSeepage] = e.LcEff;
        r[W::SurfaceInflow] = n * (i.SiU * i.U);
        // The season sums hold the total flow, so the internal part is what remains after the
        // external one.
        r[W::TransitionInInternal] = e.Gti - s.GtiExternal;
        r[W::TransitionInExternal] = s.GtiExternal;
        r[W::AquiferInInternal] = e.Gqi - s.GqiExternal;
        r[W::AquiferInExternal] = s.GqiExternal;
        r[W::Qinf] = n * i.Qinf;
        r[W::EvapotranspirationA] = e.EpA * i.A;  // actual, per unit area of each land use
        r[W::EvapotranspirationB] = e.EpB * i.B;
        r[W::EvapotranspirationU] = e.EpU * i.U;
        r[W::SurfaceRunoff] = n * (i.SoA * i.A + i.SoB * i.B + i.SoU * i.U);
        // Re-used water is taken off here and off the wells, and comes back in AdjustReuse: with
        // 0.10 drained and 0.03 re-used, 0.07 counts as drainage and 0.03 as the adjustment.
        r[W::Drainage] = (e.Ga + e.Gb) - s.Gu;
        r[W::Wells] = n * (i.Gw - FwGw);
        r[W::TransitionOutInternal] = e.Gto - s.GtoExternal;
        r[W::TransitionOutExternal] = s.GtoExternal;
        r[W::AquiferOutInternal] = e.Gqo - s.GqoExternal;
        r[W::AquiferOutExternal] = s.GqoExternal;
        r[W::Qout] = n * i.Qout;
        r[W::StorageGroundWater] = s.storageGroundWater;
        r[W::StoragePonded] = s.storagePonded;
        // A land use below 0.001 of the area takes no part in the root zone:
        // its rain, irrigation and surface drainage do not reach the ground water.
        double absent = 0;
        if (!landUsePresent(i.A)) absent += i.A * (i.Pp + i.IaA0 - i.SoA);
        if (!landUsePresent(i.B)) absent += i.B * (i.Pp + i.IaB0 - i.SoB);
        if (!landUsePresent(i.U)) absent += i.U * (i.Pp + i.SiU - i.SoU);
        r[W::AdjustAbsentLandUse] = n * absent;
        r[W::AdjustCapillaryRise] = s.capillaryRise;
        r[W::AdjustReuse] = s.Gu + n * FwGw;
        r[W::AdjustSemiConfinedTransition] = s.semiConfinedTransition;
        r[W::SemiConfinedSeepage] = s.Vs;

        using S = SaltTerm;
        const SaltStepTerms& t = s.salt;
        // Entered both as an inflow and as an adjustment that removes it, because the salt step
        // has no term for Qinf.
        const double QinfSalt = n * i.Qinf * Cinf_[p];
        r[S::Irrigation] = t.irrigation;
        r[S::SurfaceInflow] = t.surfaceInflow;
        r[S::CanalSeepage] = t.canalSeepage;
        r[S::AquiferInInternal] = t.aquiferInInternal;
        r[S::AquiferInExternal] = t.aquiferInExternal;
        r[S::Qinf] = QinfSalt;
        r[S::SurfaceRunoff] = t.runoff;
        r[S::Drainage] = t.drainage;
        r[S::Wells] = t.wells;
        r[S::AquiferOutInternal] = t.aquiferOutInternal;
        r[S::AquiferOutExternal] = t.aquiferOutExternal;
        // Uses the same fractions as the snapshot at the start, so the difference shows only
        // changes in the salinities and the surface salt.
        const Contents end = saltContents(d, i, state, static_cast<int>(p));
        // Relies on the storage terms of SaltTerm being consecutive, starting at StorageSurface,
        // in the slot order of saltContents.
        for (int layer = 0; layer < LayerCount; ++layer)
            r.salt[static_cast<size_t>(S::StorageSurface) + static_cast<size_t>(layer)] =
                end[static_cast<size_t>(layer)] - seasonStart_[p][static_cast<size_t>(layer)];
        // The step's own changes add salt; as adjustments they count what the engine removes.
        r[S::AdjustSurfaceRoot] = -t.surfaceRoot;
        r[S::AdjustRootTransition] = -t.rootTransition;
        r[S::AdjustDrainLevels] = -t.drainLevels;
        r[S::AdjustTransitionAquifer] = -t.transitionAquifer;
        r[S::AdjustSeepage] = -t.seepage;
        r[S::AdjustReductionU] = -t.reductionU;
        r[S::AdjustFloors] = -t.floors;
        r[S::AdjustAquiferMean] = -t.aquiferMean;
        r[S::AdjustQinf] = QinfSalt;
        r[S::AdjustAbsentLandUse] = s.rootZoneRemoved;
        r[S::AdjustLandUseChange] = -s.landUseChange;

        const double saltScale = d.Area * TonnesPerDsmCubicMetre;
        // Scaling comes after the last term is set and before the record joins the month, so
        // seasons add up in the same units.
        for (double& value : r.water) value *= d.Area;
        for (double& value : r.salt) value *= saltScale;
        month_[p].add(r);

        // Kept unscaled, in the order beginSeason reads: three root-zone salts, then the three
        // fractions.
        lastSeasonEnd_[p] = {end[1], end[2], end[3], i.A, i.B, i.U};
        haveLastSeasonEnd_[p] = 1;
    }
}

MonthBalance RunBalance::endMonth(int month, MonthBalance reuse) {
    MonthBalance balance = std::move(reuse);
    balance.month = month;
    // Copied, not moved: month_ must keep its length for the next month, and the network record
    // below still reads it before it is cleared.
    balance.polygons.assign(month_.begin(), month_.end());
    balance.network = networkRecord(month_);
    std::fill(month_.begin(), month_.end(), BalanceRecord{});
    return balance;
}

}  // namespace terravel
