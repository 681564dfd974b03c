/*
 * Holds the cells of a data group as text and changes them through edits that can be undone. The
 * cells lie row after row in one vector; index() finds a place in it without checking, so the
 * editing methods ask editable() first. Typing, filling several cells and pasting each gather the
 * old and new texts of the changed cells and hand them to record(), which puts them on the undo
 * stack. undo() and redo() move whole edits between the two stacks and write the old or new texts
 * back.
 */
#include "editing/group_grid.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "editing/editor_texts.h"
#include "model/number_forms.h"

namespace terravel::editing {

namespace {

// The characters a pasted value keeps: digits, both decimal separators, the
// signs and the exponent letters (a spreadsheet may write 2E3).
bool keptInPaste(char ch) {
    return (ch >= '0' && ch <= '9') || ch == ',' || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
}

}  // namespace

bool keepsStoredValue(std::string_view text) {
    text = trimBlanks(text);
    return text.empty() || text == "-";
}

// Members are initialised in the order of their declaration, so cells_ is sized from columns_ and
// rows_ once they are filled. Declared before them, it would be sized from members that do not
// exist yet.
GroupGrid::GroupGrid(GroupCode group, std::vector<ColumnText> columns, std::vector<GridRow> rows, bool unitRow)
    : group_(group),
      columns_(std::move(columns)),
      rows_(std::move(rows)),
      cells_(rows_.size() * columns_.size()),
      unitRow_(unitRow) {}

bool GroupGrid::editable(int r, int c) const {
    // Comes first because column() indexes without a check.
    if (!contains(r, c)) return false;
    switch (column(c).role) {
        case ColumnRole::Value:
        case ColumnRole::Side: return true;
        case ColumnRole::Node: return group_ == GroupCode::Overall;
        case ColumnRole::Block:
        case ColumnRole::ToNode: return false;
    }
    return false;
}

void GroupGrid::record(Edit edit) {
    // An edit that changed nothing leaves both stacks alone, so a redo stays possible. A real edit
    // empties redo_, because the texts kept there belong to a state that has just been left.
    if (edit.empty()) return;
    undo_.push_back(std::move(edit));
    redo_.clear();
}

bool GroupGrid::setCell(int r, int c, std::string text) {
    if (!editable(r, c)) return false;
    std::string& cellText = cells_[index(r, c)];
    if (cellText == text) return true;
    record({CellChange{r, c, cellText, text}});
    cellText = std::move(text);
    return true;
}

int GroupGrid::setCells(const std::vector<CellText>& cells) {
    Edit edit;
    for (const CellText& cellText : cells) {
        if (!editable(cellText.r, cellText.c)) continue;
        std::string& text = cells_[index(cellText.r, cellText.c)];
        if (text == cellText.text) continue;
        edit.push_back(CellChange{cellText.r, cellText.c, text, cellText.text});
        // Written at once, so a cell listed twice gives two changes in a row, such as "1" to "2"
        // and then "2" to "3".
        text = cellText.text;
    }
    const int changed = static_cast<int>(edit.size());
    record(std::move(edit));
    return changed;
}

PasteResult GroupGrid::paste(int r0, int c0, std::string_view text) {
    PasteResult result;
    if (text.find_first_of("\t\r\n") == std::string_view::npos) {
        // One value: it goes into the cell as typed.
        if (setCell(r0, c0, std::string(text))) result.cellsWritten = 1;
        else result.incompatible = true;
        return result;
    }
    // The paste works on the new texts of the cells it touches, and becomes one edit.
    Edit edit;
    // Entry k of `written` and entry k of `edit` are the same cell, and entryOf keeps each cell to
    // one entry. The grid itself stays unchanged until the loop that fills in `after`.
    std::vector<std::pair<size_t, std::string>> written;  // cell index, new text
    std::unordered_map<size_t, size_t> entryOf;           // cell index -> entry of `written`
    auto textOf = [&](int r, int c) -> std::string& {
        const size_t i = index(r, c);
        const auto [found, added] = entryOf.try_emplace(i, written.size());
        if (added) {
            written.emplace_back(i, std::string());
            edit.push_back(CellChange{r, c, cells_[i], {}});
        }
        return written[found->second].second;
    };
    bool outside = false;
    bool anyData = false;
    int r = r0, c = c0;
    auto clear = [&] {
        if (editable(r, c)) textOf(r, c).clear();
    };
    clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool last = i + 1 == text.size();
        if (ch == '\t') {
            ++c;
            if (!last) clear();
        } else if (ch == '\r' || ch == '\n') {
            // The skip moves i onto the LF, so the test below looks past the whole line end:
            // "5\r\n" does not clear the cell in the row below.
            if (ch == '\r' && !last && text[i + 1] == '\n') ++i;  // CR LF is one line end
            ++r;
            c = c0;
            if (i + 1 < text.size()) clear();
        } else if (keptInPaste(ch)) {
            anyData = true;
            if (editable(r, c)) textOf(r, c).push_back(ch);
            else if (!contains(r, c)) outside = true;
            // a character on a label cell is dropped
        }
    }
    // Rows that gained no node number get their row number.
    if (!monthly()) {
        // The numbering runs from the first row of the paste to the last row it touched. A paste
        // into column 1 of rows 2 to 4 of Overall, with empty node cells, numbers them 3, 4 and 5.
        // Where column 0 is a label, the loop stops at once.
        int lastRow = r0;
        for (const CellChange& change : edit) lastRow = std::max(lastRow, change.r);
        for (int row = r0; row < rowCount() && row <= lastRow; ++row) {
            if (!editable(row, 0)) break;
            const size_t i = index(row, 0);
            const auto entry = entryOf.find(i);
            const std::string& now = entry != entryOf.end() ? written[entry->second].second : cells_[i];
            if (trimBlanks(now).empty()) textOf(row, 0) = std::to_string(row + 1);
        }
    }
    for (size_t k = 0; k < edit.size(); ++k) {
        edit[k].after = written[k].second;
        cells_[written[k].first] = written[k].second;
        // Counts the touched cells that now hold text, including those that held the same text
        // before; cells left empty are not counted.
        if (!written[k].second.empty()) ++result.cellsWritten;
    }
    // Cells that end up as they were are no change.
    std::erase_if(edit, [](const CellChange& change) { return change.before == change.after; });
    record(std::move(edit));
    result.incompatible = !anyData || outside;
    return result;
}

std::string GroupGrid::copy(int r0, int c0, int r1, int c1) const {
    if (r0 > r1) std::swap(r0, r1);
    if (c0 > c1) std::swap(c0, c1);
    std::string text;
    // The corners may come in either order and reach beyond the grid; only the part inside is
    // copied. Each row ends with a line end, so even a single copied cell goes through the
    // spreading branch of paste().
    for (int r = std::max(r0, 0); r <= r1 && r < rowCount(); ++r) {
        for (int c = std::max(c0, 0); c <= c1 && c < columnCount(); ++c) {
            if (c > std::max(c0, 0)) text += '\t';
            text += trimBlanks(cell(r, c));
        }
        text += '\n';
    }
    return text;
}

bool GroupGrid::undo() {
    if (undo_.empty()) return false;
    Edit edit = std::move(undo_.back());
    undo_.pop_back();
    // Backwards, so that a cell changed twice in one edit ends with its oldest text; redo() goes
    // forwards to end with the newest.
    for (auto it = edit.rbegin(); it != edit.rend(); ++it) cells_[index(it->r, it->c)] = it->before;
    redo_.push_back(std::move(edit));
    return true;
}

bool GroupGrid::redo() {
    if (redo_.empty()) return false;
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    for (const CellChange& change : edit) cells_[index(change.r, change.c)] = change.after;
    undo_.push_back(std::move(edit));
    return true;
}

ExplanationLines explainColumn(const GroupGrid& grid, int c) {
    if (c < 0 || c >= grid.columnCount()) return explanationLeft();
    return splitHint(std::string(grid.column(c).explanation));
}

ExplanationLines explanationLeft() {
    ExplanationLines lines;
    lines.line2 = texts::MoveMouseOverSymbol;
    return lines;
}

}  // namespace terravel::editing
