// The grid of a group editor: a table view over a TGroupGridModel that keeps
// its header (column labels and unit row) and its node column in view while
// it scrolls, and behaves as users of grid editors expect: arrow keys, Tab
// and Enter move between cells, Ctrl+V pastes a block copied from a
// spreadsheet, Ctrl+C copies the selected cells as tab-separated text, Delete
// empties the selected cells, Ctrl+Z and Ctrl+Y undo and redo the edits of
// the open group. The pointer entering
// and leaving a column label is reported, for the explanation lines.
#pragma once

#include <QPointer>
#include <QTableView>

namespace terravel::app {

class MainFormTester;
class TGroupGridModel;

class TGridView : public QTableView {
    Q_OBJECT
public:
    explicit TGridView(QWidget* parent = nullptr);

    void setGridModel(TGroupGridModel* model);
    // The model showed a new grid: the columns are sized and fixed afresh.
    void gridChanged();
    // The width that shows every column without a horizontal scroll bar.
    int fullWidth() const;
    QSize sizeHint() const override;

    // The commands of the keys, also for the Edit menu.
    void copySelection();
    void pasteClipboard();
    void undoEdit();
    void redoEdit();
    // A cell being typed in is taken into the grid (before "Save group").
    void commitOpenEditor();

signals:
    void columnEntered(int column);
    void columnLeft();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class MainFormTester;
    class CellDelegate;

    void watchHeader(QHeaderView* header);
    void placeFixedColumns();
    int fixedWidth() const;
    void moveTo(int row, int column);
    QModelIndex pasteTarget() const;

    TGroupGridModel* model_ = nullptr;
    QTableView* fixedView_;      // the node column (and block column) over the left edge
    CellDelegate* delegate_;
    int hoveredColumn_ = -1;
};

}  // namespace terravel::app
