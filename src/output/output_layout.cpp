/*
 * Holds the fixed tables behind the output tab and the lookups into them. A category leads to its
 * entry, whose read key selects a group layout and whose shown indices pick quantities from that
 * group; its table key selects the titles and headers. The two keys are separate because a table
 * can be taken from a group that is read under another key. The lookups are linear searches with
 * exact, case-sensitive matches, and what they return refers to constant data that lasts as long
 * as the program.
 */
#include "output/output_layout.h"

namespace terravel {

namespace {

using C = OutputCategory;

// The fields are category, caption, name, table key, read key, shown indices and their count. The
// count must bound any use of the indices, since the unused slots are 0, which is itself a valid
// index. Salt storage has no group of its own: it reads group Dw and shows index 4, which that
// group places on its second line, field 1, where Zs stands. A read key needs a matching entry in
// the groups below, and a table key one in the texts. The four categories with empty keys use
// neither.
constexpr OutputCategoryInfo categories[] = {
    {C::PolygonalCharacteristics, "Polygonal characteristics", "poly", "", "", {}, 0},
    {C::SoilSalinities, "Soil salinities rootzone           ", "CrA", "CrA", "CrA", {0, 1, 2, 3, 4, 5, 6}, 7},
    {C::UndergroundSalinities, "Underground salinities               ", "Cxf", "Cxf", "Cxf", {0, 1, 2, 3}, 4},
    {C::OtherSalinities, "Irrigation and other salinities", "Cti", "Cti", "Cti", {0, 1, 2, 3, 4}, 5},
    {C::SaltStorage, "Salt storage at soil surface", "Zs", "Zs", "Dw", {4}, 1},
    {C::GroundwaterFlows, "Groundwater flows in m/season", "Gti", "Gti", "Gti", {0, 1, 2, 3, 4, 5, 6}, 7},
    {C::DrainWellDischarge, "Drain and well discharge     ", "Gd", "Gd", "Gd", {0, 1, 2, 3}, 4},
    {C::WaterTableDepth, "Depth of the water table", "Dw", "Dw", "Dw", {0}, 1},
    {C::Percolation, "Percolation from the root zone      ", "LrA", "LrA", "LrA", {0, 1, 2, 3}, 4},
    {C::CapillaryRise, "Capillary rise into the rootzone     ", "RrA", "RrA", "RrA", {0, 1, 2, 3}, 4},
    {C::Irrigation, "Canal and field irrigation, bypass   ", "It", "It", "It", {0, 1, 2, 3, 4}, 5},
    {C::EfficiencySufficiency, "Irrigation efficiency/sufficiency ", "FfA", "FfA", "FfA", {0, 1, 2, 3, 4}, 5},
    {C::Evaporation, "Evaporation from unirrigated land ", "EaU", "EaU", "EaU", {5}, 1},
    {C::AreaFractions, "Irrigated/unirrigated area fractions", "A", "A", "A", {0, 1, 2, 3}, 4},
    {C::FrequencyFile, "Frequency distribution soil salinity       ", "frq", "", "", {}, 0},
    {C::FlowFile, "Groundwater flows in m3/season     ", "gwt", "", "", {}, 0},
    {C::WaterSaltBalance, "Water and salt balance", "bal", "", "", {}, 0},
};

// Where each quantity of a group stands: line 0 is the group's first line
// (the one whose first label is the key), line 1 the line after it.
constexpr OutputGroupLayout groups[] = {
    {"It", "It", 2, 5, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}}, 4, "Io="},
    {"FfA", "FfA", 2, 5, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}}, -1, ""},
    {"EaU", "FfA", 2, 6, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}}, -1, ""},
    {"LrA", "LrA", 1, 4, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, -1, ""},
    {"RrA", "RrA", 1, 4, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, -1, ""},
    {"Gti", "Gti", 2, 7, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}}, -1, ""},
    {"Gd", "Gd", 1, 4, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, -1, ""},
    {"Dw", "Dw", 2, 5, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}}, -1, ""},
    {"A", "A", 2, 4, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}}}, -1, ""},
    {"CrA", "CrA", 2, 7, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}}, -1, ""},
    {"Cxf", "Cxf", 1, 4, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, -1, ""},
    {"Cti", "Cti", 2, 5, {{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}}, -1, ""},
};

// Each entry holds its key, then four texts for the per-month table and four for the per-polygon
// table: two titles, the column header and the dash line. A per-month table has one row per
// polygon, so its header starts with "Polygon"; a per-polygon table has one row per month and
// starts with "Month". Titles and dash lines carry their own double quotes as part of the text,
// while headers do not. The column names must follow the order of the category's shown indices:
// for Cti these are Cti, Cqi, Ci, Cd and Cw.
constexpr TableTexts texts[] = {
    {"CrA",
     "\"Soil salinities of the root zone CrA (irr. A crops), CrB (irr. B crops),\"",
     "\"CrU (not irr.), Cr4 (full rotation) and outside (C*) in dS/m, see symbols\"",
     " Polygon    CrA      CrB      CrU      Cr4      C1*      C2*      C3*",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Soil salinities of the root zone CrA (irr. A crops), CrB (irr. B crops),\"",
     "\"CrU (not irr.), Cr4 (full rotation) and outside (C*) in dS/m, see symbols\"",
     " Month      CrA      CrB      CrU      Cr4      C1*      C2*      C3*",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\""},
    {"Cxf",
     "\"Salinity of the trans. zone (Cxf, Cxa, Cxb), and aquifer (Cqf)\"",
     "\"EC in dS/m, see symbols list\"",
     " Polygon    Cxf      Cxa      Cxb      Cqf",
     "\"- - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Salinity of the trans. zone (Cxf, Cxa, Cxb), and aquifer (Cqf)\"",
     "\"EC in dS/m, see symbols list\"",
     " Month      Cxf      Cxa     Cxb     Cqf",
     "\"- - - - - - - - - - - - - - - - - - - - -\""},
    {"Cti",
     "\"Salinity of the incoming groundwater in trans. zone (Cti) and aquifer (Cqi), and of\"",
     "\"irrigation (Ci), drainage (Cd), and well (Cw) water, EC in dS/m, see symbols list\"",
     " Polygon    Cti      Cqi      Ci       Cd        Cw",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Salinity of the incoming groundwater in trans. zone (Cti) and aquifer (Cqi), and of\"",
     "\"irrigation (Ci), drainage (Cd), and well (Cw) water, EC in dS/m, see symbols list\"",
     " Month      Cti      Cqi      Ci       Cd       Cw",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - -\""},
    {"Zs",
     "\"Salt storage (Zs, m.dS/m)  above the soil surface in m.dS/m  per month\"",
     "\"only when the water table is above the \"surface, see symbols list\"",
     " Polygon       Zs",
     "\"- - - - - - - - - -\"",
     "\"Salt storage (Zs, m.dS/m) above the soil surface in m.dS/m  per season\"",
     "\"only when the water table is above the surface, see symbols list\"",
     " Month      Zs",
     "\"- - - - - - - - -\""},
    {"Gti",
     "\"Groundwater flow G in m/month, suffix t= transition zone, q=aquifer,\"",
     "\"i=incoming, o= outgoing, v=vertical nt=net, see symbols list\"",
     " Polygon    Gti      Gto      Gtv      Gqi      Gqo      Gaq      Gnt",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Groundwater flow G in m/month, suffix t= transition zone, q=aquifer,\"",
     "\"i=incoming, o= outgoing, v=vertical nt=net, see symbols list\"",
     " Month      Gti      Gto      Gtv      Gqi      Gqo      Gaq      Gnt",
     "\"- - - - - - - - - - - - - - - - - - -  -- - - - - - - - - - - - - - - -\""},
    {"Gd",
     "\"Drain (Gd, Ga, Gb) and well (Gw) discharge in m/month\"",
     "\"Ga and Gb are drainage flows above and below drain level, see symbols list\"",
     " Polygon    Gd       Ga        Gb       Gw ",
     "\"- - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Drain (Gd, Ga, Gb) and well (Gw) discharge in m/month\"",
     "\"Ga and Gb are drainage flows above and below drain level, see symbols list\"",
     " Month      Gd       Ga       Gb        Gw ",
     "\"- - - - - - - - - - - - - - - - - - - - - -\""},
    {"Dw",
     "\"Depth of the water table Dw in m\"",
     "\"When the watertable is below soil surface the depth is given a negative value\"",
     " Polygon      Dw",
     "\"- - - - - - - - -\"",
     "\"Depth of the water table Dw in m\"",
     "\"When the watertable is below soil surface the depth is given a negative value\"",
     " Month      Dw",
     "\"- - - - - - - - -\""},
    {"LrA",
     "\"Water percolating down to the water table in A land (LrA), B land (LrB),\"",
     "\"unirrigated land (LrU), and total area average (Lr) in m/month, see symbols list\"",
     " Polygon     LrA      LrB      LrU      Lr",
     "\"- - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Water percolating down to the water table in A land (LrA), B land (LrB),\"",
     "\"unirrigated land (LrU), and total area average (Lr) in m/month, see symbols list\"",
     " Month      LrA      LrB      LrU      Lr",
     "\"- - - - - - - - - - - - - - - - - - - - -\""},
    {"RrA",
     "\"Cap.rise from the water table up into the root zone of A-land(RrA), B-land(RrB),\"",
     "\"unirrigated land (RrU) and total average (Rr) in m/month, see symbols list\"",
     " Polygon     RrA      RrB      RrU      Rr",
     "\"- - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Cap.rise from the water table up into the root zone of A-land(RrA), B-land(RrB),\"",
     "\"unirrigated land (RrU) and total area average (Rr) in m/month, see symbols list\"",
     " Month      RrA      RrB      RrU      Rr",
     "\"- - - - - - - - - - - - - - - - - - - - -\""},
    {"It",
     "\"Amounts of irrigation water (m/month), It = total, Is = net\"",
     "\"IaA and IaB are field applications to land under A and B crops, see symbols\"",
     " Polygon     It       Is       IaA      IaB      Io",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Amounts of irrigation water (m/month), It = total, Is = net, Io=bypass\"",
     "\"IaA and IaB are field applications to land under A and B crops, see symbols\"",
     " Month       It       Is       IaA     IaB        Io",
     "\"- - - -  - - - - - - - - - - - - - - - - - - - - - -\""},
    {"FfA",
     "\"Irrigation efficiency in A (FfA) and B land (FfB) and total (Fft)\"",
     "\"sufficiency in A (JsA) and B land (JsB), fractions, see symbols list\"",
     " Polygon    FfA      FfB      Fft      JsA      JsB",
     "\"- - - - - - - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Irrigation efficiency in A (FfA) and B land (FfB) and total (Fft)\"",
     "\"sufficiency in A (JsA) and B land (JsB), fractions, see symbols list\"",
     " Month       FfA      FfB      Fft      JsA      JsB",
     "\"- - - - -  - - - - - - - - - - - - - - - - - - - - - -\""},
    {"EaU",
     "\"Actual evaporation from unirrigated land  EaU in m/month,\"",
     "\"see symbols list\"",
     " Polygon     EaU",
     "\"- - - - - - - - -\"",
     "\"Actual evaporation from unirrigated land  EaU in m/month,\"",
     "\"see symbols list\"",
     " Month      EaU",
     "\"- - - - -  - - -\""},
    {"A",
     "\"Area fraction of irrigated A land, B land,  un-irrigated land (U), and\"",
     "\"permanently fallow land (Uc), see symbols list\"",
     " Polygon    A        B        U        Uc",
     "\"- - - - - - - - - - - - - - - - - - - - - -\"",
     "\"Area fraction of irrigated A land, B land,  un-irrigated land (U), and\"",
     "\"permanently fallow land (Uc), see symbols list\"",
     " Month        A        B        U        Uc",
     "\"- - - - -  - - - - - - - - - - - - - - - - -\""},
};

}  // namespace

// The span views the constant table itself, so it can be kept, and its order is that of the
// entries above.
std::span<const OutputCategoryInfo> outputCategories() { return categories; }

// Returns a reference and so has no way to report a miss; callers need no null check.
const OutputCategoryInfo& categoryInfo(OutputCategory category) {
    for (const auto& info : categories)
        if (info.category == category) return info;
    // Every enumerator has an entry, so this is reached only by a value outside the enumeration or
    // by a new category not yet added to the table. It then yields the polygonal characteristics.
    return categories[0];
}

// Unlike the table key, the name is filled in for every category, so "poly", "frq", "gwt" and
// "bal" are found here but not by categoryByTableKey.
std::optional<OutputCategory> categoryByName(std::string_view name) {
    for (const auto& info : categories)
        if (info.name == name) return info.category;
    return std::nullopt;
}

std::optional<OutputCategory> categoryByTableKey(std::string_view key) {
    // The categories without a table key store an empty one. Without this test an empty key would
    // match the first of them, the polygonal characteristics.
    if (key.empty()) return std::nullopt;
    for (const auto& info : categories)
        if (info.tableKey == key) return info.category;
    return std::nullopt;
}

// Takes the read key of a category, not its table key: "Zs" finds nothing, while its read key "Dw"
// does. The group key and the first label can differ too. Group EaU begins at the line labelled
// FfA, because EaU is the last value of the line after it. Its category shows index 5, which is
// place {1, 2}: second line, third value. Group FfA starts at the same line but stops at five
// quantities, without EaU.
const OutputGroupLayout* groupLayout(std::string_view readKey) {
    for (const auto& group : groups)
        if (group.key == readKey) return &group;
    // Also the answer for the empty read key of the whole-table and balance categories, so the
    // pointer has to be tested before use.
    return nullptr;
}

// Takes the table key, so Zs has texts of its own although its values come from group Dw. One
// entry serves both table types, and the caller picks the per-month or the per-polygon half.
const TableTexts* tableTexts(std::string_view tableKey) {
    for (const auto& t : texts)
        if (t.key == tableKey) return &t;
    // Reached for an empty key as well as for names such as "poly" or "bal", which have no texts
    // here.
    return nullptr;
}

}  // namespace terravel
