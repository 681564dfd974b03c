// The fill-column window: a small grid of the same columns as the group grid
// in which the user types a value under a column to fill that whole column
// with it (per seasonal block in the monthly grids). The filled values are
// saved only by "Save group".
#pragma once

#include <string>
#include <vector>

#include "editing/group_grid.h"

namespace terravel::editing {

class FillColumns {
public:
    // The small grid for a group grid: a header row and one value row (one
    // per block in a monthly grid); fixed columns " Nodes" / "  All" (Conduct
    // also " Sides" / "  All"; monthly " Nodes " / "  All  " and " Season"
    // with the block numbers).
    explicit FillColumns(const GroupGrid& grid);

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(headers_.size()); }
    const std::string& header(int c) const { return headers_[static_cast<size_t>(c)]; }
    int fixedColumns() const { return fixed_; }
    const std::string& cell(int r, int c) const { return cells_[index(r, c)]; }
    bool editable(int r, int c) const;
    void setCell(int r, int c, std::string text);

    // "OK": every column with a value fills that column of the group grid
    // (all rows; in a monthly grid the rows of that block), as one edit that
    // can be undone; then the small grid is cleared. Returns the number of
    // cells filled.
    int apply(GroupGrid& grid);

private:
    size_t index(int r, int c) const { return static_cast<size_t>(r) * headers_.size() + static_cast<size_t>(c); }

    std::vector<std::string> headers_;
    std::vector<int> gridColumn_;  // the column of the group grid below each small-grid column (-1: fixed)
    std::vector<std::string> cells_;
    int rows_ = 1;
    int fixed_ = 1;
};

}  // namespace terravel::editing
