// The columns of every group grid, as a table: header label, unit-row text,
// explanation, when a cell is shown as not applicable, and which value of
// the edit buffer a column holds; with the comment panel beside the grid.
// What differs between the 24 grids is data here, not code in the grid.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "model/data_groups.h"

namespace terravel::editing {

// What a grid column holds.
enum class ColumnRole {
    Node,      // the node number (data in Overall, a label elsewhere)
    Block,     // the seasonal block of a monthly row (a label)
    ToNode,    // Conduct: the neighbour at the side of the row (a label)
    Side,      // Network: the neighbour at side k
    Value,     // a value of the edit buffer
};

// When a value cell shows " -" ("-" in Resist): the value does not apply to
// the polygon of its row. The rules are those of the applicability module,
// judged as the editors see the values.
enum class ShownWhen {
    Always,
    SemiConfined,  // Ksc 1: Ktop, Kvert, Dtop, Psq, Hp
    Drained,       // Kd 1: Dd, QH1, QH2, Cxa, Cxb, Frd, Gu
    Undrained,     // Kd 0: Cx
    Inflow,        // Qinf not 0: Cinf
    ALand,         // A above 0 (the copy of the last Areas load)
    BLand,         // B above 0
    ULand,         // unirrigated land present
    Irrigated,     // A + B above 0: Lc, Ci
    Wells,         // Gw above 0 (the copy of the last Welldis load): Fw
};

struct ColumnText {
    std::string_view header;       // the label above the column, padding blanks included
    std::string_view unit;         // the text of the unit row
    std::string_view explanation;  // shown while the pointer is on the label
    ColumnRole role = ColumnRole::Value;
    ShownWhen shown = ShownWhen::Always;
    int slot = 0;                  // the buffer variable (0-based) a value column reads and writes
};

struct GroupColumns {
    GroupCode group;
    std::span<const ColumnText> columns;            // every column, the node column first
    std::array<std::string_view, 7> comment;        // the comment panel; empty lines at the end are not shown
    bool unitRow = true;                            // the Network grid has none
};

// The columns of a group's grid. Network: the node column and six sides (the
// grid shows 1 + the largest number of sides, or all six).
const GroupColumns& groupColumns(GroupCode group);

// The explanation of the Ki/e column while polygons are removed.
inline constexpr std::string_view KieRemovingExplanation =
    "Index of internal/external polygons: 1=internal, 2=external, -1=remove";

// The name of a column on the command line and in a spreadsheet: its label
// without the padding blanks; every node column is called "Node" (Conduct:
// "from node").
std::string_view columnName(const ColumnText& column);

// A group by the name the editors, the checks and the command line use for
// it ("Overall", "Climate", ...), in any letter case.
std::optional<GroupCode> groupByName(std::string_view name);

}  // namespace terravel::editing
