// The polygon selection of a per-month graph: the user types serial numbers
// beside the node numbers of the internal polygons, and the graph shows the
// selected polygons in the order of those numbers (a cross-section through
// the network). The selection window drives it; the command line gives the
// nodes in order and passes the same checks.
#pragma once

#include <string>
#include <vector>

#include "output/output_tables.h"

namespace terravel::maps {

// A network with more internal polygons than this needs a selection for a
// per-month graph; a selection holds at least 3 and at most this many.
inline constexpr int maximumGraphPolygons = 20;
inline constexpr int minimumSelection = 3;

struct SelectionOutcome {
    enum class Result {
        Selected,    // `nodes` holds the selection; the window closes and the graph is drawn
        Refused,     // `message` says what is wrong; the window stays open
        NotEnough,   // fewer than 3: the window closes, back to the output tab, no graph
    };
    Result result = Result::Refused;
    std::string message;
    std::vector<int> nodes;  // in the order of the serial numbers
};

// "Ready": reads the serial number cells beside the node numbers (an empty
// cell leaves its row out).
SelectionOutcome readSelection(const std::vector<int>& nodes, const std::vector<std::string>& serialCells);

// The same selection given as node numbers in order (the command line's
// --select): each must be an internal polygon, none twice.
SelectionOutcome selectNodes(const std::vector<int>& internalNodes, const std::vector<int>& chosen);

// The group of the selected polygons, in selection order, its column flags
// set anew from their values.
OutputGroup selectedEntries(const OutputGroup& group, const std::vector<int>& nodes);

// Whether "See graph" on a group asks for a selection first: a per-month group
// of a network with more than 20 internal polygons.
bool graphNeedsSelection(const OutputGroup& group, int internalPolygons);

// The selection window: its rows (node number, serial number cell), the
// example window beside it, "Ready" and closing.
class PolygonSelectionWindow {
public:
    // Opens with one row per internal polygon and every serial cell empty.
    void open(const std::vector<int>& internalNodes);
    bool isOpen() const { return open_; }

    const std::vector<int>& nodes() const { return nodes_; }
    const std::vector<std::string>& serialCells() const { return cells_; }
    void setSerialCell(int row, std::string text);  // row counted from 0

    // "See example" / "Close example": toggles the example window; the caption
    // the button shows next.
    bool exampleShown() const { return exampleShown_; }
    void toggleExample() { exampleShown_ = !exampleShown_; }
    std::string exampleButtonCaption() const;

    // "Ready": a selection closes the window, so does a refusal for too few
    // polygons; other refusals leave it open.
    SelectionOutcome ready();
    // The window closed otherwise: the message that the selection is interrupted.
    std::string close();

private:
    bool open_ = false;
    bool exampleShown_ = false;
    std::vector<int> nodes_;
    std::vector<std::string> cells_;
};

// The example window's grid: 30 rows of node numbers 1 to 30, and the serial
// numbers 1 to 9 beside the nodes 4, 6, 8, 19, 17, 29, 26, 11 and 9 (0 where
// the cell is empty).
struct ExampleRow {
    int node = 0;
    int serial = 0;
};
std::vector<ExampleRow> selectionExampleRows();

}  // namespace terravel::maps
