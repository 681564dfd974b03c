/*
 * Holds the layout of the group grids as constant data, plus three lookups over it. Each group has
 * an array of column descriptions, and one table ties a group to its array, its comment panel and
 * its unit-row setting. A caller turns a typed name into a group code with groupByName, gets the
 * layout with groupColumns, and gets the plain label of a column with columnName. The table is
 * indexed by the numeric group code, so its row order is part of the contract. Nothing here
 * changes at run time, and the spans and text views refer to static data.
 */
#include "editing/group_columns.h"

#include <cctype>

#include "model/number_forms.h"

namespace terravel::editing {

namespace {

using R = ColumnRole;
using W = ShownWhen;

// The node column of most polygonal grids.
constexpr ColumnText node{" Node     ", "Number", "Node number of internal polygon", R::Node};
// The node and block columns of the monthly grids.
constexpr ColumnText monthNode{"  Node nr  ", "  -   ", "Identification number of internal polygon", R::Node};
// Shared by the monthly grids, where it stands second, after monthNode. The first value column of
// those grids is therefore at index 2, although its slot may be 0.
constexpr ColumnText block{"  Season   ", " number ",
                           "Season number depending on the number of seasons per year, see general data", R::Block};

// Builds a column with the Value role, so the arrays below name a role only for node, block,
// neighbour and side columns. The slot is given explicitly and is not the position in the array:
// it must match the variable's place in the group's buffer, and a wrong number would show and
// store another variable under this label.
constexpr ColumnText value(std::string_view header, std::string_view unit, std::string_view explanation, int slot,
                           ShownWhen shown = W::Always) {
    // The struct wants role, shown, slot in that order, while the parameters end with slot, shown,
    // so that the condition can be left out for columns that always apply.
    return ColumnText{header, unit, explanation, R::Value, shown, slot};
}

// The node column is data in this grid, not just a label. The explanation of the index column
// covers 1 and 2; KieRemovingExplanation is the variant that also covers -1.
constexpr ColumnText overall[] = {
    {"Node nr.", " -", "Identification number of polygonal nodal point", R::Node},
    value(" X-coord.", "cm map", "X coordinate as measured on the map in cm", 0),
    value(" Y-coord.", "cm map", "Y coordinate as measured on the map in cm", 1),
    value(" Bottom", "m level", "Bottom level of the aquifer in m", 2),
    value("  K i/e", "index", "Index of internal/external polygons: 1=internal, 2=external", 3),
};

constexpr std::string_view sideExplanation = "Neighbor node number at this side";
// These entries are written out in full because value() would give them the Value role. The last
// number is the side, counted from 0, so "Side 1" has slot 0 and "Side 6" slot 5. The unit texts
// are empty, in line with the unit row being switched off for this group in the table.
constexpr ColumnText network[] = {
    {"Poly nr.  ", "", "Identification number of polygonal nodal point", R::Node},
    {" Side 1   ", "", sideExplanation, R::Side, W::Always, 0},
    {" Side 2   ", "", sideExplanation, R::Side, W::Always, 1},
    {" Side 3   ", "", sideExplanation, R::Side, W::Always, 2},
    {" Side 4   ", "", sideExplanation, R::Side, W::Always, 3},
    {" Side 5   ", "", sideExplanation, R::Side, W::Always, 4},
    {" Side 6   ", "", sideExplanation, R::Side, W::Always, 5},
};

// The aquifer type in slot 3 is the index that the SemiConfined condition of other groups depends
// on: with 0 there, Ktop, Kvert, Dtop, Psq and Hp do not apply to that polygon. Long explanations
// are split into adjacent literals that the compiler joins without a separator, so the blank
// between two words has to stand inside one of the pieces.
constexpr ColumnText internal[] = {
    node,
    value(" SL       ", " (m)  ", "Level of the soil surface (m)", 0),
    value(" Dr       ", " (m)  ",
          "Depth of the root zone (m) equalling the depth to which evaporation   can occur", 1),
    value(" Dt       ", " (m)  ",
          "Thickness of the transition zone (m) where flow can be intermediate   between vertical as in the root "
          "zone and horizontal as in the aquifer",
          2),
    value("Aq. type  ", " (-)  ",
          "Index for phreatic or semi-confined aquifer:  0 = phreatic (free),    1 = semi-confined", 3),
};

// Two label columns come first, so Kaq is at column index 2 with slot 0. The header text of the
// first entry also matters to columnName, which compares against it to tell this node column from
// the others.
constexpr ColumnText conduct[] = {
    {"from node ", "number", "Node number of internal polygon", R::Node},
    {" to node  ", "number", "Neighbor node number", R::ToNode},
    value(" Kaq      ", " m/day", "Horizontal hydraulic conductivity of aquifer (m/day)", 0),
    value(" Ktop     ", " m/day", "Horizontal hydraulic conductivity of transition zone (m/day)", 1, W::SemiConfined),
};

// Both values need a semi-confined aquifer, so the row of a phreatic polygon has no applicable
// value at all.
constexpr ColumnText resist[] = {
    {" Node     ", "number", "Node number of internal polygon", R::Node},
    value(" Kvert    ", " m/day", "Vertical hydraulic conductivity of semi-confining layer", 0, W::SemiConfined),
    value(" Dtop     ", "  m", "Depth at which the semi-confining layer starts", 1, W::SemiConfined),
};

constexpr ColumnText totpor[] = {
    node,
    value(" Ptr      ", " (-)  ", "Total porosity root zone (fraction)  0.1<Ptr<0.9", 0),
    value(" Ptx       ", " (-)  ", "Total porosity transition zone (fraction)  0.1<Ptx<0.9", 1),
    value(" Ptq       ", " (-)  ", "Total porosity aquifer (fraction)  0.1<Ptq<0.9", 2),
};

// The three porosities always apply; only the storativity in slot 3 depends on the aquifer type.
constexpr ColumnText effpor[] = {
    node,
    value(" Per      ", " (-)  ", "Effective porosity root zone (fraction)  0.01<Per<Ptr<0.5", 0),
    value(" Pex       ", " (-)  ", "Effective porosity transition zone (fraction)  0.01<Pex<Ptx<0.5", 1),
    value(" Peq       ", " (-)  ", "Effective porosity aquifer (fraction)  0.1<Peq<Ptq<0.5", 2),
    value(" Psq       ", " (-)  ", "Storativity of the semi-confined aquifer (fraction),  <Psq<Peq<0.5", 3,
          W::SemiConfined),
};

constexpr ColumnText leaching[] = {
    node,
    value(" Flr      ", " (-)  ", "Leaching efficiency root zone (ratio)  0.01<Flr<2", 0),
    value(" Flx      ", " (-)  ", "Leaching efficiency transition zone (ratio)  0.01<Flx<2", 1),
    value(" Flq      ", " (-)  ", "Leaching efficiency aquifer (ratio)  0.01<Flq<2", 2),
    value(" Fls      ", " (-)  ", "Leaching efficiency surface drainage  0.01<Fls<1", 3),
};

// Kd has no condition of its own, since it is the index that the Drained and Undrained columns of
// other groups are judged by.
constexpr ColumnText agricult[] = {
    node,
    value(" Kd      ", " (-)  ",
          "Index for the presence of a horizontal subsurface drainage system:    0=No, 1=Yes", 0),
};

// All three values share one condition, so a polygon with Kd 0 has nothing to enter here.
constexpr ColumnText drainage[] = {
    node,
    value(" Dd      ", " (m)  ", "Drain depth (m), Dd > root zone depth", 0, W::Drained),
    value(" QH1      ", " 1/day", "Q-H ratio for flow below drain level, Hooghoudt equation, see symbols list", 1,
          W::Drained),
    value(" QH2      ", " 1/day", "Q-H ratio for flow above drain level, Hooghoudt equation, see symbols list", 2,
          W::Drained),
};

constexpr ColumnText saltroot[] = {
    node,
    value(" CrA      ", " dS/m ", "Initial soil salinity of the root zone in irrigated land under group A crops", 0),
    value(" CrB      ", " dS/m ", "Initial soil salinity of the root zone in irrigated land under group B crops", 1),
    value(" CrU      ", " dS/m ", "Initial soil salinity of the root zone in unirrigated (U) land ", 2),
};

// The transition zone columns exclude each other. With Kd 1 a row uses Cxa and Cxb and marks Cx as
// not applicable; with Kd 0 it is the other way round. Cq applies in both cases.
constexpr ColumnText saltdeep[] = {
    node,
    value(" Cxa      ", " dS/m ", "Initial soil salinity of the transition zone above drain level", 0, W::Drained),
    value(" Cxb      ", " dS/m ", "Initial soil salinity of the transition zone below drain level", 1, W::Drained),
    value(" Cx       ", " dS/m ", "Initial soil salinity of the transition zone without drainage system", 2,
          W::Undrained),
    value(" Cq       ", " dS/m ", "Initial soil salinity of the aquifer", 3),
};

// Has its own node entry because the rows are external polygons. The label Cq also occurs in
// Saltdeep, with slot 3 there and slot 0 here, so a column name identifies a value only together
// with its group.
constexpr ColumnText extsal[] = {
    {" Node     ", "Number", "Node number of external polygon", R::Node},
    value(" Cq       ", " dS/m ",
          "Salt concentration of the ground water in the aquifer of the      external polygons", 0),
};

// The single value sits in slot 1, not 0; numbering it by its position among the value columns
// would address another variable.
constexpr ColumnText critdepth[] = {
    node,
    value(" Dc       ", " (m) ",
          "Critical depth of the water table for capillary rise: below this depth capillary rise is absent. Dc > "
          "rootzone depth",
          1),
};

// The slots skip 1: Hw is 0 and Hp is 2. Code that counted value columns instead of using the slot
// would take 1 for Hp.
constexpr ColumnText hydhead[] = {
    node,
    value(" Hw       ", " (m) ", "Initial water level with respect to reference level", 0),
    value(" Hp       ", " (m) ",
          "Initial water pressure in semi-confined aquifer with respect to       reference level", 2, W::SemiConfined),
};

// Cinf depends on Qinf in the same row of the same grid; Qinf and Qout always apply, so an inflow
// can be entered where there was none.
constexpr ColumnText qinflow[] = {
    node,
    value(" Qinf     ", " m/year",
          "Constant inflow condition into the aquifer. The inflow may come from  an external polygon, a deeper "
          "aquifer, or a geological fault",
          0),
    value(" Cinf     ", " dS/m ", "Salt concentration of the aquifer inflow Qinf", 1, W::Inflow),
    value(" Qout     ", " m/year",
          "Constant outflow condition from the aquifer. The outflow may go into  an external polygon, a deeper "
          "aquifer, or a geological fault",
          2),
};

// The area fractions always apply, because the A, B and U land conditions in the other monthly
// grids follow from them. Each rice index depends on its own fraction: with A 0.4 and B 0, Rice A
// applies and Rice B does not.
constexpr ColumnText areas[] = {
    monthNode,
    block,
    value("  Area A   ", "fraction", "Irrigated area fraction under group A crops 0 < A < 1,  0 < A+B < 1", 0),
    value("  Area B   ", "fraction", "Irrigated area fraction under group B crops 0 < B < 1,  0 < A+B < 1", 1),
    value("  Rice A   ", "  -   ",
          "Rice cropping index A: whether the group A crop is submerged rice     (paddy).  1 = Yes,  0 = No", 2,
          W::ALand),
    value("  Rice B   ", "  -   ",
          "Rice cropping index B: whether the group B crop is submerged rice     (paddy).  1 = Yes,  0 = No", 3,
          W::BLand),
};

// Rain applies to every row, whereas each evaporation value needs land of its own kind.
constexpr ColumnText climate[] = {
    monthNode,
    block,
    value("  Rain     ", "m/month", "Seasonal rainfall/precipitation, m/month", 0),
    value("  EpA      ", "m/month",
          "Seasonal potential evapotranspiration from the land under group A     crops,  m3/season per m2 A area", 1,
          W::ALand),
    value("  EpB      ", "m/month",
          "Seasonal potential evapotranspiration from the land under group B     crops,  m3/season per m2 B land", 2,
          W::BLand),
    value("  EpU      ", "m/month",
          "Seasonal potential evapotranspiration from the fallow or unirrigated U land,  m3/season per m2 U area", 3,
          W::ULand),
};

// The U land values come first here, in slots 0 and 1, followed by A and B in 2 and 3. Climate and
// Storeff put U last, so slots cannot be carried over from one group to another.
constexpr ColumnText surfdrain[] = {
    monthNode,
    block,
    value("  SiU      ", "m/month",
          "Seasonal surface inflow into the fallow or unirrigated U land,        m3/month per m2 U area", 0, W::ULand),
    value("  SoU      ", "m/month",
          "Seasonal surface outflow (runoff) from the fallow or unirrigated U    land,  m3/month per m2 U area", 1,
          W::ULand),
    value("  SdA      ", "m/month",
          "Seasonal surface drainage from the irrigated land under group A crops, m3/month per m2 A area", 2,
          W::ALand),
    value("  SdB      ", "m/month",
          "Seasonal surface drainage from the irrigated land under group B crops, m3/month per m2 B area", 3,
          W::BLand),
};

// Lc and Ci need any irrigated land, the field applications their own crop group. With A 0.4 and B
// 0 the sum is above 0, so Lc, Ci and IaA apply and IaB does not.
constexpr ColumnText irrigation[] = {
    monthNode,
    block,
    value("  Lc       ", "m/month",
          "Deep percolation losses from the irrigation canal system (leakage) to the underground,  m3/month per m2 "
          "total area",
          0, W::Irrigated),
    value("  Ci       ", " dS/m   ", "Salt concentration of the irrigation water", 1, W::Irrigated),
    value("  IaA      ", "m/month",
          "Seasonal field irrigation application to the land under group A crops, m3/month per m2 A area, reuse of "
          "drain and well water excluded",
          2, W::ALand),
    value("  IaB      ", "m/month",
          "Seasonal field irrigation application to the land under group B crops, m3/month per m2 B area, reuse of "
          "drain and well water excluded",
          3, W::BLand),
};

constexpr ColumnText storeff[] = {
    monthNode,
    block,
    value("  FsA      ", "fraction",
          "Storage efficiency of water in the root zone of the irrigated land    under A group crops, 0<FsA<1", 0,
          W::ALand),
    value("  FsB      ", "fraction",
          "Storage efficiency of water in the root zone of the irrigated land    under B group crops, 0<FsB<1", 1,
          W::BLand),
    value("  FsU      ", "fraction",
          "Storage efficiency of water in the root zone of unirrigated or fallow U land,  0<FsU<1", 2, W::ULand),
};

// Gw always applies, and the Wells condition of Fw in the Reuse group is judged by it. Frd depends
// on Kd instead.
constexpr ColumnText welldis[] = {
    monthNode,
    block,
    value("  Gw       ", "m/month", "Pumpage from wells tapping the aquifer, m3/month per m2 total area", 0),
    value("  Frd      ", "fraction",
          "Drainage reduction factor to check excessive drainage (0<Frd<1).      Frd=0 : no reduction,  Frd=1 : 100% "
          "restricted",
          1, W::Drained),
};

// The two values have unrelated conditions: Gu needs a drainage system, Fw needs pumping. A row
// can therefore have either one, both or neither.
constexpr ColumnText reuse[] = {
    monthNode,
    block,
    value("  Gu       ", "m/month",
          "Gu: Subsurface drainage water used for irrigation (m3/month per m2 total area).  At first, use first Gu=0 "
          "to judge the amount available.",
          0, W::Drained),
    value("  Fw       ", "fraction",
          "Fw: Seasonal fraction of pumped well water (Gw) used for irrigation.  (0 < Fw < 1).  Only applicable to "
          "nodes with Gw > 0",
          1, W::Wells),
};

// The only value uses slot 1, as in Critdepth. Its label Hw is shared with Hydhead, where the slot
// is 0.
constexpr ColumnText exthead[] = {
    monthNode,
    block,
    value("  Hw       ", "  m",
          "Level of the water table in the external polygons, boundary condition (m above reference level)", 1),
};

using G = GroupCode;
// Seven empty lines, for groups without a comment panel text.
constexpr std::array<std::string_view, 7> none{};

// Rows must stand in the numeric order of GroupCode, because groupColumns uses the code as the
// index and does not look at the group field. A swapped pair would give both groups the wrong
// columns. The column count comes from the array itself, so a column added above needs no change
// here. The optional last entry is the unit row, switched off for Network alone.
const std::array<GroupColumns, GroupCodeCount> table{{
    {G::Overall, overall, none},
    {G::Network, network, none, false},
    {G::Internal, internal, none},
    {G::Conduct, conduct,
     {"   \" - \" = n.a.", "The transition zone", "conductivity is only", "applicable when the", "  aquifer is semi-",
      " confined, see the", "internal system data"}},
    {G::Resist, resist,
     {"   \" - \" = n.a.", "Values in the table", "are only applicable", "when the aquifer is", "  semi-confined,   ",
      " see the internal  ", " system properties "}},
    {G::Totpor, totpor, none},
    {G::Effpor, effpor,
     {"   \" - \" = n.a.", "The storativity Psq", "is only applicable", " when the aquifer", " is semi-confined, ",
      " see the internal", "    system data"}},
    {G::Leaching, leaching, none},
    {G::Agricult, agricult,
     {" After setting the Kd", " index to 1, meaning ", " that a subsurface   ", " drainage system is  ",
      " present, go to the  ", " \"Subsurface drainage", " properties\" group.  "}},
    {G::Drainage, drainage,
     {"    \" - \" = n.a.", "The properties of the", "drain system are only", " applicable when the",
      "Kd drainage index is 1,", " see \"Presence of subs.", " drainage\" group       "}},
    {G::Saltroot, saltroot, none},
    {G::Saltdeep, saltdeep,
     {"   \" - \" = n.a.", "The transition zone", "salinity data needed", " depend on presence", "of a drainage system",
      " See drainage index", "in Agric. Practices"}},
    {G::Extsal, extsal, none},
    {G::Critdepth, critdepth, none},
    {G::Hydhead, hydhead,
     {"  \" - \" = n.a.", " The water pressure", " data needed depend", " on the presence of", " a semi-confined",
      " aquifer, see under", " internal system"}},
    {G::Qinflow, qinflow,
     {"  \" - \" = n.a.", "", " The data on salt", " concentration are", " only needed when", " inflow Qi is > 0",
      " "}},
    {G::Areas, areas,
     {"   \" - \" = n.a.", " Rice crop indices", "are only applicable", "if the corresponding", " area fraction is",
      " greater than zero", ""}},
    {G::Climate, climate,
     {"   \" - \" = n.a.", "The evaporation data", "are only applicable", "if the area fraction",
      "concerned is greater", " than zero, see the", "area fractions data"}},
    {G::Surfdrain, surfdrain,
     {"    \" - \" = n.a.", "Surface runoff data", "are only applicable", "if the area fraction",
      "concerned is greater", "than zero, see the", "area fractions data"}},
    {G::Irrigation, irrigation,
     {"   \" - \" = n.a.", "Field irrig. data", "are only applicable", "if the area fraction", "concerned is greater",
      " than zero, see the", "area fractions data"}},
    {G::Storeff, storeff,
     {"   \" - \" = n.a.", "Storage effic. data", "are only applicable", "if the area fraction",
      "concerned is greater", " than zero, see the", "area fractions data"}},
    {G::Welldis, welldis,
     {"The drainage control", " is only applicable", "if a drainage system", "is present, see agr.",
      "  practices on the", " polygonal tabsheet", ""}},
    {G::Reuse, reuse,
     {"The re-use data are", "required when well", " pumping>0 resp. a", "dr. syst. is present", "See data previously ",
      "    provided", ""}},
    {G::Exthead, exthead, none},
}};

// Compares two texts without regard to letter case, character by character.
bool sameLetters(std::string_view a, std::string_view b) {
    // Equal lengths are required first, which also keeps b[i] within range in the loop below.
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// There is no range check: the code must be a real group, from 0 to GroupCodeCount - 1. The
// reference stays valid for the whole run.
const GroupColumns& groupColumns(GroupCode group) { return table[static_cast<size_t>(group)]; }

// Turns the padded label into the name used outside the grid, with node columns given a uniform
// name whatever their label says: "Poly nr.  " and "  Node nr  " both become "Node".
std::string_view columnName(const ColumnText& column) {
    // The header is compared by its text, padding included, so a copied ColumnText works too.
    // Changing the label in the conduct array keeps this working, but giving another group's node
    // column the same label would rename that one as well.
    if (column.role == ColumnRole::Node) return column.header == conduct[0].header ? "from node" : "Node";
    // Blanks inside a label remain: "  K i/e" gives "K i/e", and "Aq. type  " gives "Aq. type".
    return trimBlanks(column.header);
}

// Tries the group names in code order and returns the first match. For example, " climate " is
// trimmed to "climate" and then matches "Climate".
std::optional<GroupCode> groupByName(std::string_view name) {
    name = trimBlanks(name);
    // Relies on the group codes running from 0 without gaps, the same assumption the table index
    // makes.
    for (int g = 0; g < GroupCodeCount; ++g) {
        const auto code = static_cast<GroupCode>(g);
        if (sameLetters(name, groupName(code))) return code;
    }
    // An unknown name is an ordinary result, not an error; the caller has to test for it before
    // using the code as an index.
    return std::nullopt;
}

}  // namespace terravel::editing
