/*
 * Picks a column of an output table, matches its values to the polygons of the drawn network and
 * makes the data of a colour map. One table says which categories can be mapped, under which title
 * group and with which column buttons. ColourMapSequence leads through the steps: seeMap may first
 * ask for a column, chooseColumn records it, a second seeMap stores the group and fills the class
 * window, and ready builds the map. Values that do not apply are NaN throughout, and the range
 * skips them.
 */
#include "maps/colour_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "maps/maps_messages.h"
#include "output/output_layout.h"

namespace terravel::maps {

namespace {

using C = OutputCategory;

// An empty button list marks a category with a single quantity, which is mapped from column 1
// without asking.
struct CategoryColumns {
    OutputCategory category;
    MapGroup group;
    std::vector<MapColumnButton> buttons;
};

const std::vector<CategoryColumns>& categoryColumns() {
    // Built on the first call and kept for the whole run, so the pointers that columnsOf returns
    // stay valid.
    static const std::vector<CategoryColumns> table{
        {C::SoilSalinities, MapGroup::SoilSalinities,
         {{"CrA", 1}, {"CrB", 2}, {"CrU", 3}, {"Cr4", 4}, {"C1*", 5}, {"C2*", 6}, {"C3*", 7}}},
        {C::UndergroundSalinities, MapGroup::UndergroundSalinities, {{"Cxf", 1}, {"Cxa", 2}, {"Cxb", 3}, {"Cqf", 4}}},
        {C::OtherSalinities, MapGroup::OtherSalinities, {{"Cti", 1}, {"Cqi", 2}, {"Ci", 3}, {"Cd", 4}, {"Cw", 5}}},
        {C::GroundwaterFlows, MapGroup::GroundWaterFlows,
         {{"Gti", 1}, {"Gto", 2}, {"Gtv", 3}, {"Gqi", 4}, {"Gqo", 5}, {"Gaq", 6}, {"Gnt", 7}}},
        {C::DrainWellDischarge, MapGroup::DrainAndWellDischarge, {{"Gd", 1}, {"Ga", 2}, {"Gb", 3}, {"Gw", 4}}},
        {C::Percolation, MapGroup::Percolation, {{"LrA", 1}, {"LrB", 2}, {"LrU", 3}, {"Lr", 4}}},
        {C::CapillaryRise, MapGroup::CapillaryRise, {{"RrA", 1}, {"RrB", 2}, {"RrU", 3}, {"Rr", 4}}},
        {C::Irrigation, MapGroup::Irrigation, {{"It", 1}, {"Is", 2}, {"IaA", 3}, {"IaB", 4}, {"Io", 5}}},
        {C::EfficiencySufficiency, MapGroup::IrrigationEfficiency,
         {{"FfA", 1}, {"FfB", 2}, {"Fft", 3}, {"JsA", 4}, {"JsB", 5}}},
        {C::AreaFractions, MapGroup::AreaFractions, {{"Area A", 1}, {"Area B", 2}, {"Area U", 3}, {"Area Uc", 4}}},
        {C::WaterTableDepth, MapGroup::WaterTableDepth, {}},
        {C::SaltStorage, MapGroup::SurfaceSaltStorage, {}},
        {C::Evaporation, MapGroup::Evaporation, {}},
    };
    return table;
}

const CategoryColumns* columnsOf(OutputCategory category) {
    for (const CategoryColumns& c : categoryColumns())
        if (c.category == category) return &c;
    // Null means the category cannot be mapped; mapColumnButtons turns it into an empty list and
    // mapGroupOf into nothing.
    return nullptr;
}

// NaN compares unequal even to itself, so this mark must be tested with std::isnan.
constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::vector<MapColumnButton> mapColumnButtons(OutputCategory category) {
    const CategoryColumns* c = columnsOf(category);
    return c ? c->buttons : std::vector<MapColumnButton>{};
}

std::optional<MapGroup> mapGroupOf(OutputCategory category) {
    const CategoryColumns* c = columnsOf(category);
    if (!c) return std::nullopt;
    return c->group;
}

// The result always has one value per internal node, in the order of internalNodes, whatever the
// order of the group's rows. It starts as all NaN and only values that pass each test are filled
// in; a column the group does not have leaves it so.
std::vector<double> mappedValues(const OutputGroup& group, int column, const std::vector<int>& internalNodes) {
    std::vector<double> values(internalNodes.size(), noValue);
    if (column < 1 || static_cast<std::size_t>(column) > group.values.size()) return values;
    const std::vector<double>& source = group.values[static_cast<std::size_t>(column - 1)];
    std::unordered_map<int, std::size_t> entryOfNode;
    // emplace does not replace an existing key, so if a node number occurs twice, its first row
    // counts.
    for (std::size_t e = 0; e < group.rowNumbers.size(); ++e) entryOfNode.emplace(group.rowNumbers[e], e);
    const bool negativesReal = negativeValuesAreReal(group.key);
    const bool depth = group.category == OutputCategory::WaterTableDepth;
    for (std::size_t p = 0; p < internalNodes.size(); ++p) {
        const auto found = entryOfNode.find(internalNodes[p]);
        if (found == entryOfNode.end()) continue;
        const std::size_t e = found->second;
        // The present flags may be fewer than the rows: a row without a flag counts as present,
        // one flagged false is skipped.
        if (e >= source.size() || (e < group.present.size() && !group.present[e])) continue;
        const double v = source[e];
        // The sign is tested on the stored value, before it is turned for the depth map. Where
        // negative values are real, a stored depth of -1.5 passes and is mapped as 1.5.
        if (!std::isfinite(v) || (v < 0 && !negativesReal)) continue;
        // The depth table shows a water table below the surface as a negative
        // value; the map shows the depth below the surface.
        values[p] = depth ? -v : v;
    }
    return values;
}

MappedRange mappedRange(const std::vector<double>& values, OutputCategory category) {
    MappedRange range;
    const bool flows = category == OutputCategory::GroundwaterFlows;
    // The starting values show through in the result: -3 and -1 give a range of -3 to 0, because
    // the largest starts at 0.
    double min = 10'000'000, max = 0;
    bool any = false;
    for (double v : values) {
        if (std::isnan(v)) continue;
        any = true;
        min = std::min(min, v);
        max = std::max(max, v);
        // A column of nothing but zeros has a range but no data to colour. Groundwater flows also
        // count negative values as data, other categories only positive ones.
        if (v > 0 || (flows && v != 0)) range.hasData = true;
    }
    // Without a single value the range is 0 to 0, not the starting 10 000 000.
    range.min = any ? min : 0;
    range.max = any ? max : 0;
    return range;
}

ColourMapData colourMapData(const OutputGroup& group, int column, const ClassLimits& classes,
                            const std::vector<int>& internalNodes) {
    ColourMapData map;
    map.values = mappedValues(group, column, internalNodes);
    const MappedRange range = mappedRange(map.values, group.category);
    map.classes = classes;
    map.groundWaterFlowMap = group.category == OutputCategory::GroundwaterFlows;
    map.largestValue = range.max;
    // The fallback only matters to a direct caller with a category outside the table; seeMap
    // refuses such a group before it gets here.
    const MapGroup mapGroup = mapGroupOf(group.category).value_or(MapGroup::SoilSalinities);
    map.title = mapTitle(mapGroup, column, group.month, range.hasData);
    return map;
}

// May be called twice for one map: the first call returns the buttons and stores nothing, the
// second, after chooseColumn, goes on to the class window.
ColourMapSequence::SeeMapOutcome ColourMapSequence::seeMap(const OutputGroup& group,
                                                           const std::vector<int>& internalNodes) {
    // The step starts as NotMappable, so the refusal below only has to add its message.
    SeeMapOutcome outcome;
    if (group.type != TableType::PerMonth || !mapGroupOf(group.category)) {
        outcome.message = std::string(messages::notMappable);
        return outcome;
    }
    const std::vector<MapColumnButton> buttons = mapColumnButtons(group.category);
    if (buttons.empty()) {
        // Sets the column back, since an earlier map of another category may have left, say, 5.
        column_ = 1;
    } else if (!columnChosen_) {
        outcome.step = Step::ChooseColumn;
        outcome.buttons = buttons;
        return outcome;
    }
    // The choice holds for this sequence; the next "See map" asks again.
    columnChosen_ = false;
    // Copies are kept because ready runs later, when the caller's group and node list may have
    // changed or gone.
    group_ = group;
    internalNodes_ = internalNodes;
    const MappedRange range = mappedRange(mappedValues(group, column_, internalNodes), group.category);
    classWindow_.show(range.min, range.max);
    outcome.step = Step::ShowClassWindow;
    return outcome;
}

void ColourMapSequence::chooseColumn(int column) {
    // Seven is the most columns a category in the table has. For a category with fewer, a column
    // the group lacks gives a map without values.
    column_ = std::clamp(column, 1, 7);
    columnChosen_ = true;
}

ColourMapSequence::ReadyOutcome ColourMapSequence::ready() const {
    ReadyOutcome outcome;
    // Before a seeMap has reached the class window there is nothing to draw, and the outcome has
    // neither map nor message.
    if (!group_) return outcome;
    const ClassWindowOutcome classes = classWindow_.ready();
    if (!classes.classes) {
        outcome.message = classes.message;
        return outcome;
    }
    // The values are worked out again from the stored group, so ready changes nothing and can be
    // repeated after the user corrects a cell or picks other limits.
    outcome.map = colourMapData(*group_, column_, *classes.classes, internalNodes_);
    return outcome;
}

}  // namespace terravel::maps
