/*
 * Fixed tables describe how each work file is laid out, in which order files are handled and which
 * file holds which data group; small functions look them up. A caller goes from a group code to
 * its GroupInfo, from there to a work file, and on to that file's layout and number formats. The
 * enum value is the subscript, so rows must stand in enum order. The tables are constant and
 * static, so the references, views and spans handed out stay valid.
 */
#include "model/data_groups.h"

namespace terravel {

namespace {

// The position is the WorkFile value: 0 gives "Name0", 1 gives "Name01". A name left out would
// shift those after it and leave an empty name at the end.
constexpr std::array<std::string_view, WorkFileCount> workFileNames{
    "Name0",  "Name01", "Name02", "Name03", "Name04", "Name05", "Name06", "Name07", "Name08", "Name09", "Name10",
    "Name11", "Name12", "Name13", "Name14", "Name15", "Name16", "Name17", "Name18", "Name19", "Name20"};

using W = WorkFile;
using L = FileLayout;
using A = Applies;
using S = NotApplicableOnSave;

// Eight characters with three decimals hold 9999.999 at most, or -999.999 with a sign.
constexpr NumberField f83 = fixedField(8, 3);
constexpr NumberField f103 = fixedField(10, 3);

// A variable of a polygonal group: saved 8 : 3, and in the add/remove format `change`.
constexpr StoredVariable polygonal(std::string_view symbol, NumberField change, Applies applies = A::Always) {
    // With `change` 7 : 2, as CrA has it, 1.234 is saved in full but becomes 1.23 when polygons
    // are added or removed, so the third decimal is lost there.
    return StoredVariable{symbol, f83, change, applies};
}
// A variable of a monthly group: saved 10 : 3 and added or removed 8 : 3.
constexpr StoredVariable monthly(std::string_view symbol, Applies applies = A::Always) {
    // Both formats keep three decimals, so only the padding differs: 12.5 is 12.500 after four
    // blanks when saved, and after two when polygons are added or removed.
    return StoredVariable{symbol, f103, f83, applies};
}

// workFileLayout does not look at the `file` field, so a row out of place would give another
// file's layout. Name14 counts one variable but describes two: the first entry formats the Cq
// line, the second the Hw lines. Loading and saving are separate choices: Name09 marks the values
// of undrained polygons on loading but keeps the buffer as it stands on saving, while Name17 and
// Name20 also write " -1 " on saving.
const std::array<WorkFileLayout, WorkFileCount> layouts{{
    {W::Name0, L::GeneralData, 0, {}, S::Kept, false, "general data"},
    {W::Name01, L::Geometry, 0, {}, S::Kept, false, "Overall"},
    {W::Name02, L::PerPolygon, 4,
     {polygonal("SL", f83), polygonal("Dr", f83), polygonal("Dt", f83),
      StoredVariable{"Ksc", fixedField(8, 0), fixedField(4, 0)}},
     S::Kept, false, "Internal"},
    {W::Name03, L::Network, 0, {}, S::Kept, false, "Network"},
    {W::Name04, L::PerPolygon, 3, {polygonal("Ptr", f83), polygonal("Ptx", f83), polygonal("Ptq", f83)}, S::Kept, false,
     "Totpor"},
    {W::Name05, L::PerPolygon, 4,
     {polygonal("Per", f83), polygonal("Pex", f83), polygonal("Peq", f83), polygonal("Psq", f83)}, S::Kept, false,
     "Effpor"},
    {W::Name06, L::PerPolygon, 4,
     {polygonal("Flr", f83), polygonal("Flx", f83), polygonal("Flq", f83), polygonal("Fls", f83)}, S::Kept, false,
     "Leaching"},
    {W::Name07, L::PerBlock, 3, {monthly("FsA", A::ALand), monthly("FsB", A::BLand), monthly("FsU", A::ULand)},
     S::MarkedMinusOne, false, "Storeff"},
    {W::Name08, L::PerPolygon, 4,
     {StoredVariable{"Kd", fixedField(3, 0), fixedField(4, 0)}, StoredVariable{"Kf", fixedField(3, 0), fixedField(4, 0)},
      StoredVariable{"Kr", fixedField(3, 0), fixedField(4, 0)}, StoredVariable{"Krf", fixedField(3, 0), fixedField(4, 0)}},
     S::Kept, false, "Agricult"},
    {W::Name09, L::PerPolygon, 3,
     {polygonal("Dd", fixedField(10, 5), A::Drained), polygonal("QH1", fixedField(10, 5), A::Drained),
      polygonal("QH2", fixedField(10, 5), A::Drained)},
     S::Kept, true, "Drainage"},
    {W::Name10, L::PerPolygon, 3,
     {polygonal("CrA", fixedField(7, 2)), polygonal("CrB", fixedField(7, 2)), polygonal("CrU", fixedField(7, 2))},
     S::Kept, false, "Saltroot"},
    {W::Name11, L::PerPolygon, 4,
     {polygonal("Cxa", fixedField(7, 2)), polygonal("Cxb", fixedField(7, 2)), polygonal("Cx", fixedField(7, 2)),
      polygonal("Cq", fixedField(7, 2))},
     S::Kept, false, "Saltdeep"},
    {W::Name12, L::PerPolygon, 3,
     {polygonal("Hw", fixedField(8, 2)), polygonal("Dc", fixedField(8, 2)), polygonal("Hp", fixedField(8, 2))}, S::Kept,
     false, "Hydhead"},
    {W::Name13, L::PerPolygon, 3, {polygonal("Qinf", f83), polygonal("Cinf", f83), polygonal("Qout", f83)}, S::Kept,
     false, "Qinflow"},
    // Line 1 Cq, then one line of heads Hw per block.
    {W::Name14, L::External, 1,
     {StoredVariable{"Cq", fixedField(10, 3), fixedField(7, 2)}, StoredVariable{"Hw", f83, fixedField(8, 2)}}, S::Kept,
     false, "Extsal"},
    {W::Name15, L::PerBlock, 4,
     {monthly("Pp"), monthly("EpA", A::ALand), monthly("EpB", A::BLand), monthly("EpU", A::ULand)}, S::MarkedMinusOne,
     false, "Climate"},
    {W::Name16, L::PerBlock, 4,
     {monthly("SiU", A::ULand), monthly("SoU", A::ULand), monthly("SoA", A::ALand), monthly("SoB", A::BLand)},
     S::MarkedMinusOne, false, "Surfdrain"},
    {W::Name17, L::PerBlock, 2,
     {StoredVariable{"Gw", f83, f83, A::Always}, StoredVariable{"Frd", f83, f83, A::Drained}}, S::WrittenNotGiven, true,
     "Welldis"},
    {W::Name18, L::PerBlock, 4,
     {monthly("A"), monthly("B"), StoredVariable{"RcA", f103, fixedField(4, 0), A::ALand},
      StoredVariable{"RcB", f103, fixedField(4, 0), A::BLand}},
     S::MarkedMinusOne, true, "Areas"},
    {W::Name19, L::PerBlock, 4,
     {monthly("Lc"), monthly("Cic"), monthly("IaA", A::ALand), monthly("IaB", A::BLand)}, S::MarkedMinusOne, false,
     "Irrigation"},
    {W::Name20, L::PerBlock, 2,
     {StoredVariable{"Gu", f83, f83, A::Drained}, StoredVariable{"Fw", f83, f83, A::Wells}}, S::WrittenNotGiven, true,
     "Reuse"},
}};

// Kd (Name08) comes before the files with values for drained polygons. Storeff, Climate,
// Irrigation and Surfdrain, however, come before the area fractions A and B of Name18, and Reuse
// before the Gw of Name17, so their rules cannot be judged from what precedes them here.
constexpr WorkFile inputOrder[] = {W::Name01, W::Name02, W::Name03, W::Name04, W::Name05, W::Name06, W::Name07,
                                   W::Name08, W::Name09, W::Name15, W::Name19, W::Name16, W::Name18, W::Name20,
                                   W::Name17, W::Name12, W::Name10, W::Name11, W::Name13, W::Name14};

// Eighteen files: besides Name0, Name01 and Name03 are absent, whose layouts list no variables and
// so no add/remove format. Name08 with Kd again precedes the values for drained polygons, and
// Name07 comes after the areas of Name18.
constexpr WorkFile changeOrder[] = {W::Name02, W::Name04, W::Name05, W::Name06, W::Name08, W::Name09,
                                    W::Name10, W::Name11, W::Name12, W::Name13, W::Name14, W::Name15,
                                    W::Name16, W::Name17, W::Name18, W::Name19, W::Name20, W::Name07};

// Differs from changeOrder in two places: Name03 is added before Name14, and Name17 follows Name18
// and Name19.
constexpr WorkFile blankOrder[] = {W::Name02, W::Name04, W::Name05, W::Name06, W::Name08, W::Name09, W::Name10,
                                   W::Name11, W::Name12, W::Name13, W::Name03, W::Name14, W::Name15, W::Name16,
                                   W::Name18, W::Name19, W::Name17, W::Name20, W::Name07};

using G = GroupCode;
using R = RowKind;

// Several groups can share a file: Network, Conduct and Resist use Name03, Critdepth and Hydhead
// use Name12, Extsal and Exthead use Name14. The variable count here is therefore the group's own:
// Conduct has 2, though variablesOf(Name03) is 0. Exthead is monthly here, yet
// isMonthlyFile(Name14) is false because that file has the External layout. The first 16 rows must
// stay the polygonal ones, since isPolygonalGroup compares the code with that number.
const std::array<GroupInfo, GroupCodeCount> groups{{
    {G::Overall, "Overall", "Overall system geometry", W::Name01, false, 5, {"Node", "X", "Y", "BL", "Ki/e"},
     R::EveryPolygon},
    {G::Network, "Network", "Nodal network relations", W::Name03, false, 1, {"Side"}, R::InternalPolygon},
    {G::Internal, "Internal", "Internal system properties", W::Name02, false, 4, {"SL", "Dr", "Dt", "Aq. type"},
     R::InternalPolygon},
    {G::Conduct, "Conduct", "Hydraulic conductivity", W::Name03, false, 2, {"Kaq", "Ktop"}, R::Side},
    {G::Resist, "Resist", "Hydraulic resistance", W::Name03, false, 2, {"Kvert", "Dtop"}, R::InternalPolygon},
    {G::Totpor, "Totpor", "Total porosity in soil strata", W::Name04, false, 3, {"Ptr", "Ptx", "Ptq"},
     R::InternalPolygon},
    {G::Effpor, "Effpor", "Effective porosity soil strata ", W::Name05, false, 4, {"Per", "Pex", "Peq", "Psq"},
     R::InternalPolygon},
    {G::Leaching, "Leaching", "Leaching efficiency in strata", W::Name06, false, 4, {"Flr", "Flx", "Flq", "Fls"},
     R::InternalPolygon},
    {G::Agricult, "Agricult", "Subsurface drainage yes/no", W::Name08, false, 4, {"Kd", "Kf", "Kr", "Krf"},
     R::InternalPolygon},
    {G::Drainage, "Drainage", "Subs. dr. system properties", W::Name09, false, 3, {"Dd", "QH1", "QH2"},
     R::InternalPolygon},
    {G::Saltroot, "Saltroot", "Initial salinity rootzone", W::Name10, false, 3, {"CrA", "CrB", "CrU"},
     R::InternalPolygon},
    {G::Saltdeep, "Saltdeep", "Initial salinity subsoil", W::Name11, false, 4, {"Cxa", "Cxb", "Cx", "Cq"},
     R::InternalPolygon},
    {G::Extsal, "Extsal", "External aquifer salinity", W::Name14, false, 1, {"Cq"}, R::ExternalPolygon},
    {G::Critdepth, "Critdepth", "Critical depth capillary rise", W::Name12, false, 3, {"Hw", "Dc", "Hp"},
     R::InternalPolygon},
    {G::Hydhead, "Hydhead", "Initial water level/pressure", W::Name12, false, 3, {"Hw", "Dc", "Hp"},
     R::InternalPolygon},
    {G::Qinflow, "Qinflow", "Aquifer inflow/outflow conditions ", W::Name13, false, 3, {"Qinf", "Cinf", "Qout"},
     R::InternalPolygon},
    {G::Areas, "Areas", "Irrigated area fractions and rice crop", W::Name18, true, 4, {"A", "B", "RcA", "RcB"},
     R::InternalPolygonByBlock},
    {G::Climate, "Climate", "Rainfall and crop evaporation", W::Name15, true, 4, {"Pp", "EpA", "EpB", "EpU"},
     R::InternalPolygonByBlock},
    {G::Surfdrain, "Surfdrain", "Surface inflow/outflow/drainage", W::Name16, true, 4, {"SiU", "SoU", "SoA", "SoB"},
     R::InternalPolygonByBlock},
    {G::Irrigation, "Irrigation", "Irrigation and field applications", W::Name19, true, 4, {"Lc", "Cic", "IaA", "IaB"},
     R::InternalPolygonByBlock},
    {G::Storeff, "Storeff", "Storage/irrigation efficiency", W::Name07, true, 3, {"FsA", "FsB", "FsU"},
     R::InternalPolygonByBlock},
    {G::Welldis, "Welldis", "Well discharge, drainage control", W::Name17, true, 2, {"Gw", "Frd"},
     R::InternalPolygonByBlock},
    {G::Reuse, "Reuse", "Re-use of drain and well water", W::Name20, true, 2, {"Gu", "Fw"}, R::InternalPolygonByBlock},
    {G::Exthead, "Exthead", "External boundary conditions", W::Name14, true, 1, {"Hw"}, R::ExternalPolygonByBlock},
}};

}  // namespace

std::string_view workFileName(WorkFile file) { return workFileNames[static_cast<size_t>(file)]; }

// The cast checks nothing: the index must be 0 to 20, as 21 would give a value past the end of the
// file tables.
WorkFile workFileByIndex(int index) { return static_cast<WorkFile>(index); }

const WorkFileLayout& workFileLayout(WorkFile file) { return layouts[static_cast<size_t>(file)]; }

// Each span carries its own length, 20, 18 and 19 files in turn, so callers need no count and must
// not assume WorkFileCount.
std::span<const WorkFile> inputFileOrder() { return inputOrder; }
std::span<const WorkFile> polygonChangeOrder() { return changeOrder; }
std::span<const WorkFile> blankSetOrder() { return blankOrder; }

// Codes count from 0 at Overall, so Areas, the first monthly group, is row 16.
const GroupInfo& groupInfo(GroupCode code) { return groups[static_cast<size_t>(code)]; }

std::string_view groupName(GroupCode code) { return groupInfo(code).name; }

}  // namespace terravel
