/*
 * Puts the editor session's two grids, the group grid and the fill columns, behind Qt's table
 * model interface. Neither model keeps cell texts: the session is asked for its grid on each call,
 * and only the row and column counts are held, as of the last reset. So gridChanged or reset has
 * to follow when the session opens or closes a grid, or the views keep the old shape. Edits go
 * down to the session or its grid and come back to the views as dataChanged, for one cell or for
 * the whole table.
 */
#include "app/group_grid_model.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include "model/number_forms.h"

namespace terravel::app {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Label and unit texts are padded with blanks for the fixed-width panels of
// old; the header centres them itself.
QString label(std::string_view text) { return qs(trimBlanks(text)); }

bool isLabelColumn(editing::ColumnRole role) {
    return role == editing::ColumnRole::Node || role == editing::ColumnRole::Block ||
           role == editing::ColumnRole::ToNode;
}

}  // namespace

// --- the group grid ---------------------------------------------------------------------

TGroupGridModel::TGroupGridModel(editing::EditorSession& editor, bool monthly, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), monthly_(monthly) {}

// No grid open and a grid of the other kind both give null here, so the methods below need a
// single test. The pointer is fetched anew each time and not kept, as the session can close or
// reopen its grid.
const editing::GroupGrid* TGroupGridModel::grid() const {
    const editing::GroupGrid* grid = editor_.grid();
    return grid && grid->monthly() == monthly_ ? grid : nullptr;
}

// The counts change between the begin and the end of the reset, so views drop their old indexes
// along with the old shape. Without a grid of this kind both become 0 and the table is empty.
void TGroupGridModel::gridChanged() {
    beginResetModel();
    const editing::GroupGrid* g = grid();
    rows_ = g ? g->rowCount() : 0;
    columns_ = g ? g->columnCount() : 0;
    endResetModel();
}

// Limited by the held column count: if the grid names 3 fixed columns while columns_ is still 0,
// the answer is 0, in step with columnCount.
int TGroupGridModel::fixedColumns() const {
    const editing::GroupGrid* g = grid();
    return g ? std::min(g->fixedColumns(), columns_) : 0;
}

int TGroupGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TGroupGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TGroupGridModel::data(const QModelIndex& index, int role) const {
    const editing::GroupGrid* g = grid();
    // A view never asks beyond the grid it was last shown; the check keeps it so.
    if (!g || !g->contains(index.row(), index.column())) return {};
    const int r = index.row(), c = index.column();
    const editing::ColumnText& column = g->column(c);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return qs(g->cell(r, c));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(isLabelColumn(column.role) ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        // Blank text keeps the default colour, having nothing to dim.
        case Qt::ForegroundRole:
            // A value that does not apply is shown, but quietly.
            if (editing::keepsStoredValue(g->cell(r, c)) && !trimBlanks(g->cell(r, c)).empty())
                return QBrush(QApplication::palette().color(QPalette::Active, QPalette::PlaceholderText));
            return {};
        case Qt::BackgroundRole:
            // The same test as in flags(), so the cells in the button colour are those that cannot
            // be edited.
            if (!g->editable(r, c)) return QBrush(QApplication::palette().color(QPalette::Button));
            return {};
        default: return {};
    }
}

QVariant TGroupGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const editing::GroupGrid* g = grid();
    if (!g || orientation != Qt::Horizontal || section < 0 || section >= g->columnCount()) return {};
    if (role != Qt::DisplayRole) return {};
    const editing::ColumnText& column = g->column(section);
    if (!g->hasUnitRow()) return label(column.header);
    // The two parts are trimmed separately, so blanks around either do not shift its line: " Area
    // " with " ha " shows as Area above ha.
    return label(column.header) + "\n" + label(column.unit);
}

Qt::ItemFlags TGroupGridModel::flags(const QModelIndex& index) const {
    const editing::GroupGrid* g = grid();
    if (!g || !g->contains(index.row(), index.column())) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (g->editable(index.row(), index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TGroupGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !grid() || !grid()->contains(index.row(), index.column())) return false;
    const QString text = value.toString();
    // A block goes to paste, which notifies the views itself; the edit counts as taken if at least
    // one cell was written.
    if (text.contains('\t') || text.contains('\r') || text.contains('\n'))
        return paste(index.row(), index.column(), text).cellsWritten > 0;
    // When the session refuses the text no signal is sent, and the views go on showing what the
    // grid holds.
    if (!editor_.setCell(index.row(), index.column(), text.toStdString())) return false;
    emit dataChanged(index, index);
    return true;
}

editing::PasteResult TGroupGridModel::paste(int r, int c, const QString& text) {
    if (!grid()) return {};
    const editing::PasteResult result = editor_.paste(r, c, text.toStdString());
    cellsChanged();
    return result;
}

QString TGroupGridModel::copy(int r0, int c0, int r1, int c1) const {
    const editing::GroupGrid* g = grid();
    return g ? qs(g->copy(r0, c0, r1, c1)) : QString();
}

int TGroupGridModel::clear(const QModelIndexList& cells) {
    // grid() gives a const pointer, so the writable one comes from the session; it is used only
    // after grid() has confirmed that a grid is open and of this kind.
    editing::GroupGrid* g = editor_.grid();
    if (!grid()) return 0;
    std::vector<editing::GroupGrid::CellText> cleared;
    for (const QModelIndex& index : cells) cleared.push_back({index.row(), index.column(), {}});
    const int changed = g->setCells(cleared);
    cellsChanged();
    return changed;
}

bool TGroupGridModel::undo() {
    editing::GroupGrid* g = editor_.grid();
    if (!grid() || !g->undo()) return false;
    cellsChanged();
    return true;
}

bool TGroupGridModel::redo() {
    editing::GroupGrid* g = editor_.grid();
    if (!grid() || !g->redo()) return false;
    cellsChanged();
    return true;
}

void TGroupGridModel::cellsChanged() {
    // The corners come from the held counts: 12 rows and 5 columns give (0,0) to (11,4). An empty
    // table has no corner cells, so nothing is sent.
    if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

// --- the fill-column window ---------------------------------------------------------------

TFillColumnsModel::TFillColumnsModel(editing::EditorSession& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

// Works like gridChanged but without a test of the kind: whatever fill columns the session has are
// shown, and none at all gives an empty table.
void TFillColumnsModel::reset() {
    beginResetModel();
    rows_ = fill() ? fill()->rowCount() : 0;
    columns_ = fill() ? fill()->columnCount() : 0;
    endResetModel();
}

int TFillColumnsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TFillColumnsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TFillColumnsModel::data(const QModelIndex& index, int role) const {
    const editing::FillColumns* f = fill();
    if (!f || index.row() >= f->rowCount() || index.column() >= f->columnCount()) return {};
    // Fixed columns are treated as labels: trimmed, centred and on the button colour. The others
    // keep their text untrimmed.
    const bool fixed = index.column() < f->fixedColumns();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return fixed ? label(f->cell(index.row(), index.column())) : qs(f->cell(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(fixed ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        case Qt::BackgroundRole:
            if (fixed) return QBrush(QApplication::palette().color(QPalette::Button));
            return {};
        default: return {};
    }
}

QVariant TFillColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const editing::FillColumns* f = fill();
    if (!f || orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= f->columnCount())
        return {};
    return label(f->header(section));
}

Qt::ItemFlags TFillColumnsModel::flags(const QModelIndex& index) const {
    const editing::FillColumns* f = fill();
    if (!f || index.row() >= f->rowCount() || index.column() >= f->columnCount()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (f->editable(index.row(), index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TFillColumnsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    editing::FillColumns* f = fill();
    if (role != Qt::EditRole || !f || !f->editable(index.row(), index.column())) return false;
    // This writes to the fill columns only; the group grid is not touched here, so the group model
    // sends no signal.
    f->setCell(index.row(), index.column(), value.toString().toStdString());
    emit dataChanged(index, index);
    return true;
}

}  // namespace terravel::app
