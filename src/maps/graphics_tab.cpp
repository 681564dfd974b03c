/*
 * Keeps the group on show, an optional polygon selection, the state of the controls and the last
 * drawing in step. setGroup starts afresh with each group; selectionReady only stores the chosen
 * nodes, and show then builds the picture that saveGraph writes. The colour map works on the whole
 * group and the internal nodes, not on the selection.
 */
#include "maps/graphics_tab.h"

#include "maps/maps_messages.h"
#include "maps/picture_files.h"

namespace terravel::maps {

void GraphicsTab::setGroup(const OutputGroup& group, const std::vector<int>& internalNodes,
                           const SeeGraphOutcome& offers) {
    group_ = group;
    internalNodes_ = internalNodes;
    selection_.reset();
    offers_ = offers;
    colourMaps_.reset();
}

// Returns a copy, cut down to the selection only for a group of one month, where the entries are
// polygons; a polygon's months are drawn in full.
std::optional<OutputGroup> GraphicsTab::drawnGroup() const {
    if (!group_) return std::nullopt;
    if (selection_ && group_->type == TableType::PerMonth) return selectedEntries(*group_, *selection_);
    return group_;
}

void GraphicsTab::show(bool groupReady, bool goToInputEnabled) {
    GraphicsTabView& v = view_;
    v.statusLine = std::string(messages::graphicsStatus);
    v.goToInput = {true, goToInputEnabled};
    if (groupReady && group_) {
        v.symbols = {true, true};
        v.saveGraph = {true, true};
        v.graphShown = true;
        v.seeMapShown = true;
        v.seeMapEnabled = group_->type == TableType::PerMonth;
        v.saltPictureShown = false;
        v.useSelectionShown = offers_.offerSelection;
        v.selectionHintShown = offers_.offerSelectionHint;
        // drawnGroup has a value here, because group_ was tested above.
        drawing_ = drawGraph(*drawnGroup());
        return;
    }
    v.goToInput.shown = false;
    v.seeMapShown = false;
    v.symbols.shown = false;
    v.graphShown = false;
    v.saveGraph.shown = false;
    v.useSelectionShown = false;
    v.selectionHintShown = false;
    v.saltPictureShown = true;
    drawing_ = GraphDrawing{};
}

void GraphicsTab::openSelection() { selectionWindow_.open(internalNodes_); }

SelectionOutcome GraphicsTab::selectionReady() {
    SelectionOutcome outcome = selectionWindow_.ready();
    // Any other result leaves an earlier selection in force.
    if (outcome.result == SelectionOutcome::Result::Selected) selection_ = outcome.nodes;
    return outcome;
}

std::string GraphicsTab::selectionClosed() { return selectionWindow_.close(); }

ColourMapSequence::SeeMapOutcome GraphicsTab::seeMap() {
    if (!group_) {
        ColourMapSequence::SeeMapOutcome outcome;
        outcome.message = std::string(messages::notMappable);
        return outcome;
    }
    return colourMaps_.seeMap(*group_, internalNodes_);
}

bool GraphicsTab::saveGraph(const std::filesystem::path& chosen, RunInterface& ui) const {
    return savePicture(chosen, drawing_.picture, PictureKind::Graph, ui);
}

bool GraphicsTab::openGraph(const std::filesystem::path& chosen, RunInterface& ui) {
    // Only checks the file and switches the view; drawing_ stays, so saveGraph still writes the
    // drawn graph.
    if (!checkGraphFileToOpen(chosen, ui)) return false;
    view_.graphShown = true;
    view_.saltPictureShown = false;
    return true;
}

}  // namespace terravel::maps
