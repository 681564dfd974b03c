/*
 * Builds a small entry grid from the columns of a group grid and spreads what is typed there over
 * whole columns. The constructor sets the fixed columns, the rows and the map back to the group
 * grid; setCell accepts text for editable cells only. apply gathers the filled cells into one
 * list, hands it to the group grid and empties the small grid.
 */
#include "editing/fill_columns.h"

#include <algorithm>

#include "model/number_forms.h"

namespace terravel::editing {

FillColumns::FillColumns(const GroupGrid& grid) {
    const bool monthly = grid.monthly();
    const bool conduct = grid.group() == GroupCode::Conduct;
    fixed_ = monthly || conduct ? 2 : 1;
    rows_ = 1;
    // Blocks count from 0, so the highest block plus one is the number of rows: blocks 0 to 3 give
    // four.
    if (monthly)
        for (int r = 0; r < grid.rowCount(); ++r) rows_ = std::max(rows_, grid.row(r).block + 1);

    headers_.push_back(monthly ? " Nodes " : " Nodes");
    gridColumn_.push_back(-1);
    if (fixed_ == 2) {
        headers_.push_back(monthly ? " Season" : " Sides");
        gridColumn_.push_back(-1);
    }
    for (int c = fixed_; c < grid.columnCount(); ++c) {
        headers_.emplace_back(grid.column(c).header);
        gridColumn_.push_back(c);
    }
    // index() multiplies by the number of headers, so all headers must be in place before this.
    cells_.assign(static_cast<size_t>(rows_) * headers_.size(), std::string());
    for (int r = 0; r < rows_; ++r) {
        cells_[index(r, 0)] = monthly ? "  All  " : "  All";
        if (fixed_ == 2) cells_[index(r, 1)] = monthly ? std::to_string(r + 1) : "  All";
    }
}

bool FillColumns::editable(int r, int c) const {
    return r >= 0 && r < rows_ && c >= fixed_ && c < columnCount();
}

void FillColumns::setCell(int r, int c, std::string text) {
    if (editable(r, c)) cells_[index(r, c)] = std::move(text);
}

int FillColumns::apply(GroupGrid& grid) {
    std::vector<GroupGrid::CellText> filled;
    for (int r = 0; r < rows_; ++r) {
        for (int c = fixed_; c < columnCount(); ++c) {
            const std::string value(trimBlanks(cells_[index(r, c)]));
            if (value.empty()) continue;
            const int target = gridColumn_[static_cast<size_t>(c)];
            // Outside the monthly grids the single row reaches all rows of the group grid; in a
            // monthly grid row 1 reaches block 1 alone.
            for (int row = 0; row < grid.rowCount(); ++row)
                if (!grid.monthly() || grid.row(row).block == r) filled.push_back({row, target, value});
        }
    }
    const int changed = grid.setCells(filled);
    for (int r = 0; r < rows_; ++r)
        for (int c = fixed_; c < columnCount(); ++c) cells_[index(r, c)].clear();
    return changed;
}

}  // namespace terravel::editing
