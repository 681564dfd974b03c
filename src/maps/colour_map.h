// Colour maps of output values: the column of a per-month group that is
// mapped, its values per internal polygon, and the picture data that the
// network map draws; and "See map" step by step, with its column choice and
// class window, as the graphics tab drives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/class_window.h"
#include "maps/map_classes.h"
#include "maps/network_map.h"
#include "output/output_tables.h"

namespace terravel::maps {

// A button of the column choice window: its caption and the column (1-based).
struct MapColumnButton {
    std::string_view caption;
    int column = 1;
};

// The buttons of a category's panel, in order; empty for the categories of
// one quantity (depth of the water table, salt storage, evaporation), whose
// column is 1 without asking.
std::vector<MapColumnButton> mapColumnButtons(OutputCategory category);

// The map group whose titles a category's maps carry; nothing for the
// categories that are no per-month table.
std::optional<MapGroup> mapGroupOf(OutputCategory category);

// The values of a column of a per-month group for the internal polygons of
// the drawn network, in its order: NaN where the group has no value that
// applies (the polygon is missing, or a negative value marks "does not
// apply"); the depth of the water table as a positive depth below the surface.
std::vector<double> mappedValues(const OutputGroup& group, int column, const std::vector<int>& internalNodes);

// The smallest and largest mapped value, found as the map range finds its
// extremes (the largest starts from 0, the smallest from 10 000 000), and
// whether the column holds data to colour.
struct MappedRange {
    double min = 0;
    double max = 0;
    bool hasData = false;
};
MappedRange mappedRange(const std::vector<double>& values, OutputCategory category);

// The colour map of a column with its classes: values, title and legend form.
ColourMapData colourMapData(const OutputGroup& group, int column, const ClassLimits& classes,
                            const std::vector<int>& internalNodes);

// "See map", step by step. The graphics tab calls seeMap(); when the category
// has several columns the column choice window is shown first and its "Go"
// (chooseColumn) leads to seeMap() again; then the class window is shown, and
// its "Ready" gives the map to draw.
class ColourMapSequence {
public:
    enum class Step {
        ChooseColumn,     // show the column choice window with `buttons`
        ShowClassWindow,  // the class window shows the automatic limits
        NotMappable,      // no per-month group: `message` says so
    };
    struct SeeMapOutcome {
        Step step = Step::NotMappable;
        std::vector<MapColumnButton> buttons;
        std::string message;
    };

    // The group is the current per-month table, built anew from the output
    // file where there is one; `internalNodes` those of the drawn network.
    SeeMapOutcome seeMap(const OutputGroup& group, const std::vector<int>& internalNodes);
    // "Go" of the column choice window.
    void chooseColumn(int column);
    int mappedColumn() const { return column_; }

    ClassLimitWindow& classWindow() { return classWindow_; }
    const ClassLimitWindow& classWindow() const { return classWindow_; }

    struct ReadyOutcome {
        std::optional<ColourMapData> map;  // set: the network map draws it in colour-map mode
        std::string message;               // the class window's refusal, the window stays open
    };
    // "Ready" of the class window.
    ReadyOutcome ready() const;
    // A new retrieval or "See graph": the class window returns to 6 limits.
    void reset() { classWindow_.resetLimitCount(); }

private:
    int column_ = 1;
    bool columnChosen_ = false;
    ClassLimitWindow classWindow_;
    std::optional<OutputGroup> group_;
    std::vector<int> internalNodes_;
};

}  // namespace terravel::maps
