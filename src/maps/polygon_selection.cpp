/*
 * Turns serial numbers typed beside node numbers into an ordered list of polygons, and cuts an
 * output group down to such a list. readSelection holds the rules; the window's ready() and
 * selectNodes both go through it, the latter by first writing the chosen nodes as serial cells.
 * The resulting nodes can go to selectedEntries, which keeps their order. The window keeps its
 * rows and cells between calls, so open() must create them before cells are set or ready() is
 * called.
 */
#include "maps/polygon_selection.h"

#include <algorithm>
#include <unordered_map>

#include "maps/maps_messages.h"
#include "model/number_forms.h"

namespace terravel::maps {

SelectionOutcome readSelection(const std::vector<int>& nodes, const std::vector<std::string>& serialCells) {
    SelectionOutcome outcome;
    auto refuse = [&](std::string message) {
        outcome.result = SelectionOutcome::Result::Refused;
        outcome.message = std::move(message);
        outcome.nodes.clear();
        return outcome;
    };
    const std::size_t rows = std::min(nodes.size(), serialCells.size());
    std::vector<long long> serials(rows, 0);
    long long count = 0;  // N: rows with a serial number above 0
    // The cells are all parsed before a range or duplicate is judged, so an unreadable cell is
    // reported first. Blank cells keep serial 0 and do not count.
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view cell = trimBlanks(serialCells[row]);
        if (cell.empty()) continue;
        const auto serial = parseInteger(cell);
        if (!serial) return refuse(messages::notValidInteger(static_cast<int>(row) + 1));
        serials[row] = *serial;
        if (*serial > 0) ++count;
    }
    // A serial number below 1 or beyond the rows of the grid; one inside the
    // rows but beyond N shows as a missing serial number below.
    std::vector<int> rowOfSerial(rows + 1, -1);
    for (std::size_t row = 0; row < rows; ++row) {
        // A blank cell and a typed 0 both have serial 0, so the text is looked at again: blank is
        // skipped, 0 is refused.
        if (trimBlanks(serialCells[row]).empty()) continue;
        if (serials[row] < 1 || serials[row] > static_cast<long long>(rows))
            return refuse(std::string(messages::serialOutOfRange));
        int& seen = rowOfSerial[static_cast<std::size_t>(serials[row])];
        if (seen >= 0) return refuse(std::string(messages::duplicateSerials));
        seen = static_cast<int>(row);
    }
    // The serials must run from 1 to N without a gap. Nodes 12, 15 and 18 with serials 2, 1 and 3
    // come out as 15, 12, 18; serials 1, 2 and 4 in a grid of four rows give N = 3 and fail at 3.
    for (long long serial = 1; serial <= count; ++serial) {
        const int row = rowOfSerial[static_cast<std::size_t>(serial)];
        if (row < 0) return refuse(messages::serialMissing(static_cast<int>(count)));
        outcome.nodes.push_back(nodes[static_cast<std::size_t>(row)]);
    }
    if (count > maximumGraphPolygons) return refuse(std::string(messages::tooManySelected));
    // An all-blank grid gets this far with N = 0 and ends as NotEnough, not as Refused.
    if (count < minimumSelection) {
        outcome.result = SelectionOutcome::Result::NotEnough;
        outcome.message = std::string(messages::tooFewSelected);
        outcome.nodes.clear();
        return outcome;
    }
    outcome.result = SelectionOutcome::Result::Selected;
    return outcome;
}

SelectionOutcome selectNodes(const std::vector<int>& internalNodes, const std::vector<int>& chosen) {
    std::unordered_map<int, std::size_t> rowOfNode;
    for (std::size_t row = 0; row < internalNodes.size(); ++row) rowOfNode.emplace(internalNodes[row], row);
    std::vector<std::string> cells(internalNodes.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const auto found = rowOfNode.find(chosen[i]);
        SelectionOutcome refused;
        if (found == rowOfNode.end()) {
            refused.message = "The node " + std::to_string(chosen[i]) + " is not an internal polygon of the network.";
            return refused;
        }
        // Filled cells double as the record of nodes already chosen. For internal nodes 1 to 4 and
        // the choice 3, 1, 4 the cells become "2", "", "1", "3".
        if (!cells[found->second].empty()) {
            refused.message = "The node " + std::to_string(chosen[i]) + " is selected twice.";
            return refused;
        }
        cells[found->second] = std::to_string(i + 1);
    }
    return readSelection(internalNodes, cells);
}

OutputGroup selectedEntries(const OutputGroup& group, const std::vector<int>& nodes) {
    std::unordered_map<int, std::size_t> entryOfNode;
    for (std::size_t e = 0; e < group.rowNumbers.size(); ++e) entryOfNode.emplace(group.rowNumbers[e], e);
    OutputGroup selected = group;
    selected.entryCount = static_cast<int>(nodes.size());
    selected.rowNumbers = nodes;
    // The selected rows start as not present with -1.0 in each column, and a node the group does
    // not hold stays that way.
    selected.present.assign(nodes.size(), 0);
    for (auto& column : selected.values) column.assign(nodes.size(), -1.0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto found = entryOfNode.find(nodes[i]);
        if (found == entryOfNode.end()) continue;
        const std::size_t e = found->second;
        selected.present[i] = e < group.present.size() ? group.present[e] : 1;
        for (std::size_t q = 0; q < selected.values.size(); ++q)
            if (e < group.values[q].size()) selected.values[q][i] = group.values[q][e];
    }
    setColumnFlags(selected);
    return selected;
}

bool graphNeedsSelection(const OutputGroup& group, int internalPolygons) {
    return group.type == TableType::PerMonth && internalPolygons > maximumGraphPolygons;
}

void PolygonSelectionWindow::open(const std::vector<int>& internalNodes) {
    open_ = true;
    nodes_ = internalNodes;
    cells_.assign(internalNodes.size(), std::string());
}

void PolygonSelectionWindow::setSerialCell(int row, std::string text) {
    // A row outside the grid is ignored, so nothing is stored before open() has made the rows.
    if (row < 0 || static_cast<std::size_t>(row) >= cells_.size()) return;
    cells_[static_cast<std::size_t>(row)] = std::move(text);
}

std::string PolygonSelectionWindow::exampleButtonCaption() const {
    return std::string(exampleShown_ ? messages::closeExample : messages::seeExample);
}

SelectionOutcome PolygonSelectionWindow::ready() {
    SelectionOutcome outcome = readSelection(nodes_, cells_);
    if (outcome.result != SelectionOutcome::Result::Refused) {
        open_ = false;
        exampleShown_ = false;
    }
    return outcome;
}

std::string PolygonSelectionWindow::close() {
    open_ = false;
    exampleShown_ = false;
    return std::string(messages::selectionInterrupted);
}

std::vector<ExampleRow> selectionExampleRows() {
    std::vector<ExampleRow> rows;
    for (int node = 1; node <= 30; ++node) rows.push_back({node, 0});
    constexpr int selected[] = {4, 6, 8, 19, 17, 29, 26, 11, 9};
    // Node numbers start at 1 and rows at 0, hence the two subtractions: serial 1 reads
    // selected[0] = 4 and lands in rows[3].
    for (int serial = 1; serial <= 9; ++serial) rows[static_cast<std::size_t>(selected[serial - 1] - 1)].serial = serial;
    return rows;
}

}  // namespace terravel::maps
