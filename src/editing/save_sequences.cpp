/*
 * Keeps the save behaviour of the groups as constant data, so that a change of order or wording is
 * a change of a row and not of code. A save looks up its row by group code, runs the check, writes
 * the file and then takes one of two pairs of message and continuation, depending on whether the
 * row's mark is set. Rows with the same mark form a chain, because the marked continuation of one
 * opens the next.
 */
#include "editing/save_sequences.h"

#include <array>

#include "editing/editor_texts.h"

namespace terravel::editing {

namespace {

using G = GroupCode;
using W = WorkFile;
using C = SaveCheck;
using M = Mark;
using K = Continuation::Kind;
using S = SaveSpecial;
namespace t = texts;

// The group is a filler here and in the two other constants, since just Open and OpenMonthly lead
// to a particular group.
constexpr Continuation list{K::GroupList, G::Overall};
constexpr Continuation open(GroupCode group) { return {K::Open, group}; }
constexpr Continuation openMonthly(GroupCode group) { return {K::OpenMonthly, group}; }
constexpr Continuation polygonalTab{K::PolygonalTab, G::Overall};
constexpr Continuation networkMap{K::NetworkMap, G::Overall};

// Rows must stand in the order of GroupCode, because the lookup goes by position and does not
// compare the group field. Fields left out at the end of a row mean no mark to clear, no second
// pass to clear and nothing special. For example, Resist without its mark shows ResistSaved and
// returns to the list; with AquiferChanged set it shows ResistSavedAquifer, opens Hydhead and
// clears the mark, which ends that chain.
const std::array<SaveSequence, GroupCodeCount> table{{
    {G::Overall, C::OverallAndNetwork, W::Name01, M::None, t::OverallSaved, {}, list, list},
    {G::Network, C::Network, W::Name03, M::None, t::NetworkSaved, {}, networkMap, networkMap},
    {G::Internal, C::InternalSystem, W::Name02, M::AquiferChanged, t::InternalSaved, t::InternalSavedAquifer, list,
     open(G::Conduct)},
    {G::Conduct, C::None, W::Name03, M::AquiferChanged, t::ConductSaved, t::ConductSavedAquifer, list,
     open(G::Resist), M::None, false, S::LoadsInternalFirst},
    {G::Resist, C::None, W::Name03, M::AquiferChanged, t::ResistSaved, t::ResistSavedAquifer, list, open(G::Hydhead),
     M::AquiferChanged, false, S::LoadsInternalFirst},
    {G::Totpor, C::TotalPorosity, W::Name04, M::None, t::TotporSaved, {}, list, list},
    {G::Effpor, C::EffectivePorosity, W::Name05, M::None, t::EffporSaved, {}, list, list},
    {G::Leaching, C::LeachingEfficiency, W::Name06, M::None, t::LeachingSaved, {}, list, list},
    {G::Agricult, C::AgriculturalKeys, W::Name08, M::DrainageChanged, t::AgricultSaved, t::AgricultSavedDrainage, list,
     open(G::Drainage), M::None, false, S::RotationFlagStored},
    {G::Drainage, C::DrainageSystem, W::Name09, M::DrainageChanged, t::DrainageSaved, t::DrainageSavedDrainage, list,
     open(G::Saltdeep)},
    {G::Saltroot, C::NonNegative, W::Name10, M::None, t::SaltrootSaved, {}, list, list},
    {G::Saltdeep, C::SubsoilSalinity, W::Name11, M::DrainageChanged, t::SaltdeepSaved, t::SaltdeepSavedDrainage, list,
     openMonthly(G::Welldis)},
    {G::Extsal, C::ExternalSalinity, W::Name14, M::None, t::ExtsalSaved, {}, list, list},
    {G::Critdepth, C::CriticalDepth, W::Name12, M::None, t::CritdepthSaved, {}, list, list},
    {G::Hydhead, C::None, W::Name12, M::None, t::HydheadSaved, {}, list, list},
    {G::Qinflow, C::NonNegative, W::Name13, M::InflowChanged, t::QinflowSaved, {}, list, list, M::None, false,
     S::ShownAgainOnMark},
    {G::Areas, C::MonthlyNegativesAndAreas, W::Name18, M::AreasChanged, t::AreasSaved, t::AreasSavedCascade, list,
     open(G::Climate), M::None, true, S::StoresRefused},
    {G::Climate, C::MonthlyNegatives, W::Name15, M::AreasChanged, t::ClimateSaved, t::ClimateSavedCascade, list,
     open(G::Surfdrain), M::None, false, S::TwoPressesOnMark},
    {G::Surfdrain, C::MonthlyNegatives, W::Name16, M::AreasChanged, t::SurfdrainSaved, t::SurfdrainSavedCascade, list,
     open(G::Irrigation), M::None, false, S::TwoPressesOnMark},
    {G::Irrigation, C::MonthlyNegatives, W::Name19, M::AreasChanged, t::IrrigationSaved, t::IrrigationSavedCascade,
     list, open(G::Storeff), M::None, false, S::TwoPressesOnMark},
    {G::Storeff, C::MonthlyNegatives, W::Name07, M::AreasChanged, t::StoreffSaved, t::StoreffSavedCascade, list, list,
     M::AreasChanged, false, S::TwoPressesOnMark},
    {G::Welldis, C::None, W::Name17, M::DrainageChanged, t::WelldisSaved, t::WelldisSavedDrainage, list,
     open(G::Reuse)},
    {G::Reuse, C::Reuse, W::Name20, M::DrainageChanged, t::ReuseSaved, t::ReuseSaved, list, polygonalTab,
     M::DrainageChanged, true},
    {G::Exthead, C::ExternalLevels, W::Name14, M::None, t::ExtheadSaved, {}, list, list, M::None, false,
     S::NetworkLoaded},
}};

}  // namespace

// The code is used as an index without a range check, so it must be a real group code. The
// reference stays valid as long as the program runs.
const SaveSequence& saveSequence(GroupCode group) { return table[static_cast<size_t>(group)]; }

}  // namespace terravel::editing
