// What the engine adds up for the water and salt balance while it runs. It
// only reads the values of the steps; no number of the run depends on it.
//
// Per internal polygon it sums the water and salt of the steps of the
// current season, measures the storage changes (the water per step from the
// level change and the storage coefficient of that step, the salt from the
// salinities and pore volumes at the start and the end of the season), and at
// the end of the season adds the season, converted to m3 and tonnes, to the
// month. A season repeated with shorter steps starts its sums afresh.
#pragma once

#include <array>
#include <vector>

#include "engine/balance_record.h"
#include "engine/engine_state.h"

namespace terravel {

class RunBalance {
public:
    // `Cinf`: the salinity of the deep inflow Qinf of each internal polygon.
    RunBalance(const std::vector<PolygonData>& poly, const std::vector<double>& Cinf);

    // At the start of a season (also of a repeated one), after the season's
    // step inputs are formed.
    void beginSeason(const std::vector<PolygonData>& poly, const std::vector<StepInputs>& in,
                     const CarriedState& state);
    // After the step of polygon p; `Hw` is its water level at the start of the step.
    void addStep(int p, const PolygonData& d, const StepInputs& in, const StepValues& v, double Hw);
    // The sums of the season of polygon p to which its salt step adds the salt
    // of every step, as it counts it.
    SaltStepTerms& saltSums(int p) { return sums_[static_cast<size_t>(p)].salt; }
    // The levels of polygon p moved at the end of a step, from Hw and Hq to
    // HwNew and HqNew; `Pst`: the storage coefficient of the step.
    void levelsMoved(int p, const PolygonData& d, double Pst, double Hw, double HwNew, double Hq, double HqNew);
    // The output set the root-zone salinity of an absent land use to 0: the
    // salt removed, dS/m x m per unit of total area.
    void rootZoneSaltRemoved(int p, double amount);
    // At the end of a season of `nrOfSteps` steps, after its output; `season`
    // holds the engine's own sums of the season (lateral flows, drainage,
    // evapotranspiration, canal seepage), which the balance does not repeat.
    void endSeason(int nrOfSteps, const std::vector<PolygonData>& poly, const std::vector<StepInputs>& in,
                   const std::vector<SeasonSums>& season, const CarriedState& state);
    // The balance of the month just completed (labelled `month`); the next
    // month starts from nothing. `reuse`: a balance done with, whose room
    // holds the new one (a new allocation every month would have the heap
    // grown and given back again, month after month).
    MonthBalance endMonth(int month, MonthBalance reuse);

private:
    // The layers whose salt is stored, in the order of the salt storage terms.
    static constexpr int LayerCount = 8;
    using Contents = std::array<double, LayerCount>;  // dS/m x m per unit of total area
    static Contents saltContents(const PolygonData& d, const StepInputs& in, const CarriedState& state, int p);

    // Sums over the steps of a season, per unit of total area (m of water,
    // dS/m x m of salt), of what changes from step to step and the engine does
    // not sum itself.
    struct StepSums {
        double Gu = 0;  // the re-use check may lower it within a season
        double GtiExternal = 0, GtoExternal = 0, GqiExternal = 0, GqoExternal = 0;
        double capillaryRise = 0, semiConfinedTransition = 0, Vs = 0;
        double storageGroundWater = 0, storagePonded = 0;
        SaltStepTerms salt;
        double rootZoneRemoved = 0, landUseChange = 0;
    };

    std::vector<double> Cinf_;
    std::vector<StepSums> sums_;
    std::vector<Contents> seasonStart_;
    // The root-zone salt and land-use fractions at the end of the last season,
    // to tell salt moved by a change of the fractions.
    std::vector<std::array<double, 6>> lastSeasonEnd_;
    std::vector<char> haveLastSeasonEnd_;
    std::vector<BalanceRecord> month_;
};

inline void RunBalance::addStep(int p, const PolygonData& d, const StepInputs& in, const StepValues& v, double Hw) {
    StepSums& s = sums_[static_cast<size_t>(p)];
    s.Gu += in.Gu;
    s.GtiExternal += v.GtiExternal;
    s.GtoExternal += v.GtoExternal;
    s.GqiExternal += v.GqiExternal;
    s.GqoExternal += v.GqoExternal;
    s.capillaryRise += v.RrBeforeNetting;
    // A semi-confined polygon whose water table is at or below the aquifer
    // top stores neither its transition-zone inflow nor its outflow.
    if (d.Ksc == 1 && !(Hw > d.AqTop)) s.semiConfinedTransition += v.Gti - v.Gto;
    s.Vs += v.Vs;
}

inline void RunBalance::levelsMoved(int p, const PolygonData& d, double Pst, double Hw, double HwNew, double Hq,
                                     double HqNew) {
    StepSums& s = sums_[static_cast<size_t>(p)];
    // The storage coefficient of the step is that of the layer the water
    // table stood in at its start; at or above the soil surface it is 1.
    const double change = Pst * (HwNew - Hw);
    if (Hw - d.BL < d.Dq + d.Dx + d.Dr)
        s.storageGroundWater += change;
    else
        s.storagePonded += change;
    if (d.Ksc == 1) s.storageGroundWater += d.Psq * (HqNew - Hq);
}

}  // namespace terravel
