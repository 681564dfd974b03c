// Table models over the grids of the group editors: the grid of the group
// being edited (the editor session's) and the small grid of the fill-column
// window. The cells are the core's texts; every edit goes to the editor
// session, which keeps the edit history and shows the message of a paste
// that does not fit.
#pragma once

#include <QAbstractTableModel>

#include "editing/editor_session.h"

namespace terravel::app {

class TGroupGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `monthly`: the model shows the grid only while it is a monthly one (the
    // monthly tab), else only while it is a polygonal one.
    TGroupGridModel(editing::EditorSession& editor, bool monthly, QObject* parent = nullptr);

    // The grid of this model's kind, or nothing.
    const editing::GroupGrid* grid() const;
    // The editor session opened, reopened or closed a grid: show it afresh.
    void gridChanged();
    // Columns kept in view at the left while the grid scrolls.
    int fixedColumns() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Horizontal: the column label and, below it, the unit row.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text with a tab or a line end is a block pasted from a spreadsheet.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The user's edits, each one step of the edit history.
    editing::PasteResult paste(int r, int c, const QString& text);
    QString copy(int r0, int c0, int r1, int c1) const;
    // Delete: the cells become empty, as one edit (an empty cell keeps the stored value).
    int clear(const QModelIndexList& cells);
    bool undo();
    bool redo();
    // Cells changed outside the model (the fill-column window): shown again.
    void cellsChanged();

private:
    editing::EditorSession& editor_;
    bool monthly_;
    int rows_ = 0;     // as last reset
    int columns_ = 0;
};

// The small grid of the fill-column window.
class TFillColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFillColumnsModel(editing::EditorSession& editor, QObject* parent = nullptr);
    // The grid on show changed: its fill columns are shown afresh.
    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    editing::FillColumns* fill() const { return editor_.fillColumns(); }

    editing::EditorSession& editor_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace terravel::app
