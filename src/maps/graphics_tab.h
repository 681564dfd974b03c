// The graphics tab without its widgets: the group drawn as a graph (all its
// entries or a polygon selection), the controls on show, the polygon
// selection window, "See map" with its column choice and class window, and
// saving the graph. The tab applies view() and paints drawing(); the command
// line and the tests drive the same operations.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "maps/colour_map.h"
#include "maps/graph.h"
#include "maps/polygon_selection.h"
#include "model/run_interface.h"
#include "output/output_tab.h"

namespace terravel::maps {

struct GraphicsTabView {
    bool graphShown = false;
    bool saltPictureShown = true;
    bool useSelectionShown = false;
    bool selectionHintShown = false;
    bool seeMapShown = false;
    bool seeMapEnabled = false;
    ControlState goToInput{false, false};
    ControlState symbols{false, false};
    ControlState saveGraph{false, false};
    std::string statusLine;
};

class GraphicsTab {
public:
    // "See graph" on the output tab hands over the group and the internal
    // nodes of the network, with what the output tab offers: "Use a
    // selection" and its hint. The selection of an earlier group is dropped.
    void setGroup(const OutputGroup& group, const std::vector<int>& internalNodes, const SeeGraphOutcome& offers);
    const std::optional<OutputGroup>& group() const { return group_; }
    // The group the graph draws: the selected polygons in selection order, or all.
    std::optional<OutputGroup> drawnGroup() const;
    const std::optional<std::vector<int>>& selection() const { return selection_; }

    // The tab comes on show: with a group ready it draws the graph.
    // `goToInputEnabled` is the state of the output tab's "Go to input".
    void show(bool groupReady, bool goToInputEnabled);
    const GraphicsTabView& view() const { return view_; }
    // The graph on show; its message says why nothing was drawn.
    const GraphDrawing& drawing() const { return drawing_; }

    // "Use a selection", or the selection "See graph" asks for: the window
    // opens with the internal polygons.
    void openSelection();
    PolygonSelectionWindow& selectionWindow() { return selectionWindow_; }
    // "Ready" of the selection window: a selection becomes the drawn group;
    // too few polygons lead back to the output tab (the outcome says so).
    SelectionOutcome selectionReady();
    // The selection window closed without "Ready": the message to show; the
    // output tab comes back.
    std::string selectionClosed();

    // "See map" and its windows.
    ColourMapSequence& colourMaps() { return colourMaps_; }
    ColourMapSequence::SeeMapOutcome seeMap();

    // "Save graph" after the save dialogue (BMP, PNG or SVG by the extension).
    bool saveGraph(const std::filesystem::path& chosen, RunInterface& ui) const;
    // "Open graph" after the open dialogue: true when the window may load the
    // picture; the graph image then shows it instead of a drawn graph.
    bool openGraph(const std::filesystem::path& chosen, RunInterface& ui);

private:
    std::optional<OutputGroup> group_;
    std::vector<int> internalNodes_;
    std::optional<std::vector<int>> selection_;
    SeeGraphOutcome offers_;
    GraphDrawing drawing_;
    GraphicsTabView view_;
    PolygonSelectionWindow selectionWindow_;
    ColourMapSequence colourMaps_;
};

}  // namespace terravel::maps
