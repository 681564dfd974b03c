// The terms of the water and salt balance of a run: what enters and leaves
// an internal polygon, what it stores, and what the engine's own clamps and
// repairs add or remove, each with the name of its column in the balance CSV
// and its text in the balance tables.
//
// Signs: every term is a positive amount in its direction (in, out), a
// storage change is positive when the polygon stores more, and an adjustment
// is positive when the engine removes water or salt (negative: it adds some),
// so that
//     closure error = in - out - storage change - adjustments.
#pragma once

#include <array>
#include <string_view>

namespace terravel {

enum class BalanceGroup { In, Out, Storage, Adjustment, Shown };

struct BalanceTermInfo {
    std::string_view column;  // column name in the CSV without the unit: "water_rain"
    std::string_view label;   // text in the tables of the balance file
    BalanceGroup group;
};

enum class WaterTerm : int {
    // In.
    Rain,
    Irrigation,            // field irrigation from the canals, without re-used water
    CanalSeepage,          // the effective canal percolation LcEff
    SurfaceInflow,         // SiU onto the non-irrigated land
    TransitionInInternal,  // lateral inflow of the transition zone from internal polygons
    TransitionInExternal,
    AquiferInInternal,
    AquiferInExternal,
    Qinf,
    // Out.
    EvapotranspirationA,
    EvapotranspirationB,
    EvapotranspirationU,
    SurfaceRunoff,  // SoA, SoB, SoU
    Drainage,       // Gd less the re-used drainage water Gu
    Wells,          // Gw less the re-used well water Fw x Gw
    TransitionOutInternal,
    TransitionOutExternal,
    AquiferOutInternal,
    AquiferOutExternal,
    Qout,
    // Storage change.
    StorageGroundWater,  // level change x storage coefficient, below the soil surface
    StoragePonded,       // the same for the water standing on the surface
    // Adjustments.
    AdjustAbsentLandUse,        // a land use below 0.001 of the area: its water is left out of the root zone
    AdjustCapillaryRise,        // capillary rise taken from the ground water a second time, as negative percolation
    AdjustReuse,                // re-used drainage and well water, not added to the root-zone water balance
    AdjustSemiConfinedTransition,  // transition-zone flow of a semi-confined polygon whose water table is below the aquifer top
    AdjustInternalExchange,     // network only: exchange between internal polygons that does not cancel
    // Shown, not part of the sums (it moves water within the polygon).
    SemiConfinedSeepage,  // through the semi-confining layer, upward positive
    Count
};

enum class SaltTerm : int {
    // In.
    Irrigation,     // with the water on the fields, without the salt of re-used water
    SurfaceInflow,  // with SiU, at the salinity of the irrigation water
    CanalSeepage,
    AquiferInInternal,
    AquiferInExternal,
    Qinf,  // Qinf x Cinf
    // Out.
    SurfaceRunoff,
    Drainage,  // less the salt of the re-used drainage water
    Wells,     // less the salt of the re-used well water
    AquiferOutInternal,
    AquiferOutExternal,
    // Storage change.
    StorageSurface,  // Zs
    StorageRootA,
    StorageRootB,
    StorageRootU,
    StorageTransition,         // the whole transition zone of a polygon without drains
    StorageTransitionAbove,    // above the drains
    StorageTransitionBelow,    // below the drains
    StorageAquifer,
    // Adjustments.
    AdjustSurfaceRoot,         // what the surface and the root zone count of their exchange does not agree
    AdjustRootTransition,      // the same between the root zone and the transition zone
    AdjustDrainLevels,         // between the parts above and below the drains
    AdjustTransitionAquifer,   // between the transition zone and the aquifer
    AdjustSeepage,             // the seepage through the semi-confining layer, counted by the aquifer only
    AdjustReductionU,          // salt kept out of the root zone of U land above 16 dS/m
    AdjustFloors,              // a new salinity not above 0 set to 0.1 x the old one (0.001 at least)
    AdjustAquiferMean,         // the aquifer's salinity after a decrease: the geometric mean of old and new
    AdjustQinf,                // the salt of Qinf, which the engine does not add
    AdjustAbsentLandUse,       // the root-zone salinity of a land use below 0.001 set to 0 by the output
    AdjustLandUseChange,       // root-zone salt moved by a change of the land-use fractions between seasons
    AdjustInternalExchange,    // network only
    Count
};

inline constexpr int WaterTermCount = static_cast<int>(WaterTerm::Count);
inline constexpr int SaltTermCount = static_cast<int>(SaltTerm::Count);

// The terms in their order: column name, label, group.
inline constexpr std::array<BalanceTermInfo, WaterTermCount> waterTermTable = {{
    {"water_rain", "rain", BalanceGroup::In},
    {"water_irrigation", "field irrigation from the canals (without re-use)", BalanceGroup::In},
    {"water_canal_seepage", "canal seepage (effective, LcEff)", BalanceGroup::In},
    {"water_surface_inflow", "surface inflow onto U land (SiU)", BalanceGroup::In},
    {"water_transition_in_internal", "transition zone inflow from internal polygons", BalanceGroup::In},
    {"water_transition_in_external", "transition zone inflow from external polygons", BalanceGroup::In},
    {"water_aquifer_in_internal", "aquifer inflow from internal polygons", BalanceGroup::In},
    {"water_aquifer_in_external", "aquifer inflow from external polygons", BalanceGroup::In},
    {"water_qinf", "deep aquifer inflow (Qinf)", BalanceGroup::In},
    {"water_et_a", "actual evapotranspiration of A land", BalanceGroup::Out},
    {"water_et_b", "actual evapotranspiration of B land", BalanceGroup::Out},
    {"water_et_u", "actual evapotranspiration of U land", BalanceGroup::Out},
    {"water_surface_runoff", "surface runoff and surface drainage", BalanceGroup::Out},
    {"water_drainage", "subsurface drainage less re-used water (Gd - Gu)", BalanceGroup::Out},
    {"water_wells", "well discharge less re-used water (Gw - Fw Gw)", BalanceGroup::Out},
    {"water_transition_out_internal", "transition zone outflow to internal polygons", BalanceGroup::Out},
    {"water_transition_out_external", "transition zone outflow to external polygons", BalanceGroup::Out},
    {"water_aquifer_out_internal", "aquifer outflow to internal polygons", BalanceGroup::Out},
    {"water_aquifer_out_external", "aquifer outflow to external polygons", BalanceGroup::Out},
    {"water_qout", "deep aquifer outflow (Qout)", BalanceGroup::Out},
    {"water_storage_ground", "ground water (level change x storage coeff.)", BalanceGroup::Storage},
    {"water_storage_ponded", "ponded water above the soil surface", BalanceGroup::Storage},
    {"water_adj_absent_land_use", "water of a land use below 0.001, left out", BalanceGroup::Adjustment},
    {"water_adj_capillary_rise", "capillary rise taken twice (also as percolation)", BalanceGroup::Adjustment},
    {"water_adj_reuse", "re-used water not added to the root zone", BalanceGroup::Adjustment},
    {"water_adj_semi_confined_transition", "semi-confined: transition flow not stored", BalanceGroup::Adjustment},
    {"water_adj_internal_exchange", "exchange of internal polygons not cancelling", BalanceGroup::Adjustment},
    {"water_semi_confined_seepage", "seepage up through the semi-confining layer", BalanceGroup::Shown},
}};

inline constexpr std::array<BalanceTermInfo, SaltTermCount> saltTermTable = {{
    {"salt_irrigation", "irrigation water on the fields (without re-use)", BalanceGroup::In},
    {"salt_surface_inflow", "surface inflow onto U land (SiU)", BalanceGroup::In},
    {"salt_canal_seepage", "canal seepage", BalanceGroup::In},
    {"salt_aquifer_in_internal", "aquifer inflow from internal polygons", BalanceGroup::In},
    {"salt_aquifer_in_external", "aquifer inflow from external polygons", BalanceGroup::In},
    {"salt_qinf", "deep aquifer inflow (Qinf x Cinf)", BalanceGroup::In},
    {"salt_surface_runoff", "surface runoff and surface drainage", BalanceGroup::Out},
    {"salt_drainage", "subsurface drainage less re-used water", BalanceGroup::Out},
    {"salt_wells", "well water less re-used water", BalanceGroup::Out},
    {"salt_aquifer_out_internal", "aquifer outflow to internal polygons", BalanceGroup::Out},
    {"salt_aquifer_out_external", "aquifer outflow to external polygons", BalanceGroup::Out},
    {"salt_storage_surface", "above the soil surface (Zs)", BalanceGroup::Storage},
    {"salt_storage_root_a", "root zone of A land", BalanceGroup::Storage},
    {"salt_storage_root_b", "root zone of B land", BalanceGroup::Storage},
    {"salt_storage_root_u", "root zone of U land", BalanceGroup::Storage},
    {"salt_storage_transition", "transition zone (no drains)", BalanceGroup::Storage},
    {"salt_storage_transition_above", "transition zone above the drains", BalanceGroup::Storage},
    {"salt_storage_transition_below", "transition zone below the drains", BalanceGroup::Storage},
    {"salt_storage_aquifer", "aquifer", BalanceGroup::Storage},
    {"salt_adj_surface_root", "surface / root zone exchange unequal", BalanceGroup::Adjustment},
    {"salt_adj_root_transition", "root zone / transition zone exchange unequal", BalanceGroup::Adjustment},
    {"salt_adj_drain_levels", "above / below the drains exchange unequal", BalanceGroup::Adjustment},
    {"salt_adj_transition_aquifer", "transition zone / aquifer exchange unequal", BalanceGroup::Adjustment},
    {"salt_adj_seepage", "semi-confining layer seepage, aquifer side only", BalanceGroup::Adjustment},
    {"salt_adj_reduction_u", "U root zone change reduced above 16 dS/m", BalanceGroup::Adjustment},
    {"salt_adj_floors", "repairs: salinity not above 0 set to 0.1 x old", BalanceGroup::Adjustment},
    {"salt_adj_aquifer_mean", "aquifer after a decrease: geometric mean", BalanceGroup::Adjustment},
    {"salt_adj_qinf", "salt of Qinf, not added by the engine", BalanceGroup::Adjustment},
    {"salt_adj_absent_land_use", "root zone of a land use below 0.001 set to 0", BalanceGroup::Adjustment},
    {"salt_adj_land_use_change", "land-use fractions changed between seasons", BalanceGroup::Adjustment},
    {"salt_adj_internal_exchange", "exchange of internal polygons not cancelling", BalanceGroup::Adjustment},
}};

inline const BalanceTermInfo& termInfo(WaterTerm term) { return waterTermTable[static_cast<size_t>(term)]; }
inline const BalanceTermInfo& termInfo(SaltTerm term) { return saltTermTable[static_cast<size_t>(term)]; }

// 1 dS/m of salinity is taken as 0.64 kg of salt per m3 of water: a salt
// amount of 1 dS/m x m3 is 0.64e-3 t.
inline constexpr double TonnesPerDsmCubicMetre = 0.64e-3;

// The salt moved in the steps of one polygon, as the salt step counts it, in
// dS/m x m per unit of total area (the unit of Zs), summed over the steps of a
// season. The salt step adds to it while a balance is kept; the water comes
// from the other values of the step.
struct SaltStepTerms {
    // Across the polygon's boundary. The salt of re-used drainage and well
    // water leaves with them and comes back with the irrigation: it is left
    // out of both.
    double irrigation = 0;     // with the water on the fields: Ci x (IaA A + IaB B)
    double surfaceInflow = 0;  // Ci x SiU x U
    double canalSeepage = 0;   // Lcs x Ci, where a layer takes it up
    double aquiferInInternal = 0, aquiferInExternal = 0;
    double runoff = 0;         // Ci x (SoA A + SoB B + SoU U)
    double drainage = 0;       // given up by the transition zone with Ga and Gb
    double wells = 0;          // Gw x Flq x Cqf
    double aquiferOutInternal = 0, aquiferOutExternal = 0;
    // Between the layers of the polygon: what each layer gains from or gives
    // to its neighbour layer, summed over both layers; 0 when both agree.
    double surfaceRoot = 0, rootTransition = 0, drainLevels = 0, transitionAquifer = 0;
    double seepage = 0;  // the salt the aquifer gains by the seepage through the semi-confining layer
    // Salt added by the salt step's own changes (negative: removed).
    double reductionU = 0;   // the reduction of the root-zone change of U land above 16 dS/m
    double floors = 0;       // the repairs of a new salinity not above 0
    double aquiferMean = 0;  // the geometric mean of the aquifer after a decrease
};

}  // namespace terravel
