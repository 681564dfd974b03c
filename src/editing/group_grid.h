// The grid of one data group as the editors show it: the column labels,
// units and explanations, one row per polygon (per side, per polygon and
// block, or per external polygon, by group), the cells as text, and the
// user's edits: typing, pasting a block from a spreadsheet, copying, undo and
// redo. Filling a grid from the edit buffer and reading it back are in
// grid_buffer.h; the window shows the grid through a table model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editing/group_columns.h"
#include "editing/workflow_state.h"

namespace terravel::editing {

// What a row of the grid stands for.
struct GridRow {
    int polygon = 0;  // position in the polygon list (external polygons follow the internal ones)
    int block = 0;    // seasonal block, from 0 (monthly groups)
    int side = 0;     // side, from 0 (Conduct)
};

// The text of a value that does not apply to the polygon of its row.
inline constexpr std::string_view NotShown = " -";
inline constexpr std::string_view NotShownResist = "-";

// Whether a cell's text stands for "keep the stored value": empty, or the
// not-applicable mark (" -" or "-", blanks aside).
bool keepsStoredValue(std::string_view text);

// The outcome of pasting a block of text.
struct PasteResult {
    int cellsWritten = 0;
    // Nothing could be pasted, or part of the text fell outside the grid or
    // on cells that cannot be edited: "There are no data to be pasted or the
    // data are incompatible".
    bool incompatible = false;
};

class GroupGrid {
public:
    GroupGrid() = default;
    GroupGrid(GroupCode group, std::vector<ColumnText> columns, std::vector<GridRow> rows, bool unitRow);

    GroupCode group() const { return group_; }
    bool monthly() const { return !isPolygonalGroup(group_); }
    bool hasUnitRow() const { return unitRow_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const ColumnText& column(int c) const { return columns_[static_cast<size_t>(c)]; }
    const GridRow& row(int r) const { return rows_[static_cast<size_t>(r)]; }
    const std::string& cell(int r, int c) const { return cells_[index(r, c)]; }
    bool contains(int r, int c) const { return r >= 0 && r < rowCount() && c >= 0 && c < columnCount(); }
    // The node column of Overall holds data; every value and side column can
    // be edited. The block column, the neighbour of a Conduct side and the
    // node labels cannot.
    bool editable(int r, int c) const;
    // Columns kept in view at the left when the grid scrolls: the node
    // column, and the block column of the monthly grids.
    int fixedColumns() const { return monthly() ? 2 : 1; }

    // The comment panel beside the grid (no empty lines at its end).
    const std::vector<std::string>& comment() const { return comment_; }
    void setComment(std::vector<std::string> lines) { comment_ = std::move(lines); }

    // Filling: a cell's text, outside the edit history.
    void put(int r, int c, std::string text) { cells_[index(r, c)] = std::move(text); }

    // --- the user's edits; each can be undone
    // Typing into a cell. Returns false for a cell that cannot be edited.
    bool setCell(int r, int c, std::string text);
    // Pasting text from a spreadsheet into cell (r, c). Text without a tab or
    // line end goes into the cell as it is. Otherwise it is spread over the
    // grid: the first cell is cleared; "0".."9", ",", ".", "-", "+", "e" and
    // "E" are appended to the current cell and every other character is
    // dropped; a tab moves one column on and clears that cell (unless it ends
    // the text); a line end (CR LF, CR or LF) moves one row down to the first
    // column of the paste and clears that cell (unless it ends the text).
    // Afterwards, in a polygonal grid, an empty node cell is numbered with
    // its row number (1, 2, 3, ...). The whole paste is one edit.
    PasteResult paste(int r, int c, std::string_view text);
    // Several cells typed at once (the fill-column window), as one edit.
    // Cells that cannot be edited are left alone. Returns the cells changed.
    struct CellText {
        int r, c;
        std::string text;
    };
    int setCells(const std::vector<CellText>& cells);
    // The cells of rows r0..r1 and columns c0..c1 as tab-separated lines, as
    // spreadsheets paste them.
    std::string copy(int r0, int c0, int r1, int c1) const;

    bool undo();
    bool redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

private:
    struct CellChange {
        int r, c;
        std::string before, after;
    };
    using Edit = std::vector<CellChange>;

    size_t index(int r, int c) const { return static_cast<size_t>(r) * columns_.size() + static_cast<size_t>(c); }
    void record(Edit edit);

    GroupCode group_ = GroupCode::Overall;
    std::vector<ColumnText> columns_;
    std::vector<GridRow> rows_;
    std::vector<std::string> cells_;
    std::vector<std::string> comment_;
    bool unitRow_ = true;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
};

// The explanation lines while the pointer is on the label of column c, and
// after it has left.
ExplanationLines explainColumn(const GroupGrid& grid, int c);
ExplanationLines explanationLeft();

}  // namespace terravel::editing
