#include "app/grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

#include "app/group_grid_model.h"

namespace terravel::app {

namespace {

constexpr int cellHeight = 22;
constexpr int cellPadding = 18;

bool isBlockPaste(const QString& text) {
    return text.contains('\t') || text.contains('\r') || text.contains('\n');
}

bool isRedo(const QKeyEvent* key) {
    return key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
}

// The keys the grid answers itself, before any shortcut of the window.
bool isGridKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
           key->matches(QKeySequence::Undo) || isRedo(key) || key->key() == Qt::Key_Delete;
}

}  // namespace

// The delegate remembers the cell editor it made, so that a cell being typed
// in can be taken into the grid before the group is saved.
class TGridView::CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TGridView* view) : QStyledItemDelegate(view), view_(view) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A block pasted into a cell is spread over the grid by the view.
        if (editor) editor->installEventFilter(view_);
        editor_ = editor;
        return editor;
    }
    QWidget* openEditor() const { return editor_; }

private:
    TGridView* view_;
    mutable QPointer<QWidget> editor_;
};

TGridView::TGridView(QWidget* parent) : QTableView(parent), fixedView_(new QTableView(this)) {
    delegate_ = new CellDelegate(this);
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(cellHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);

    // The fixed columns lie over the left edge of the grid while it is
    // scrolled sideways; they share its model, selection and vertical scroll.
    fixedView_->setObjectName("FixedColumns");
    fixedView_->setFocusPolicy(Qt::NoFocus);
    fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedView_->verticalHeader()->hide();
    fixedView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedView_->verticalHeader()->setDefaultSectionSize(cellHeight);
    fixedView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedView_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    fixedView_->horizontalHeader()->setHighlightSections(false);
    fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixedView_->setFrameStyle(QFrame::NoFrame);
    fixedView_->hide();
    viewport()->stackUnder(fixedView_);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixedView_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(fixedView_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { placeFixedColumns(); });
    // A click on a fixed cell makes it the current cell of the grid.
    connect(fixedView_, &QTableView::pressed, this, [this](const QModelIndex& index) {
        setCurrentIndex(index);
        setFocus();
    });
    watchHeader(horizontalHeader());
    watchHeader(fixedView_->horizontalHeader());
}

void TGridView::watchHeader(QHeaderView* header) {
    header->setMouseTracking(true);
    header->viewport()->setMouseTracking(true);
    header->viewport()->installEventFilter(this);
}

void TGridView::setGridModel(TGroupGridModel* model) {
    model_ = model;
    setModel(model);
    fixedView_->setModel(model);
    fixedView_->setSelectionModel(selectionModel());
    gridChanged();
}

void TGridView::gridChanged() {
    if (!model_) return;
    // Every column as wide as its label or a long number, whichever is wider.
    const QFontMetrics labels(horizontalHeader()->font());
    const QFontMetrics cells(font());
    const int valueWidth = cells.horizontalAdvance("-0.0000000");
    for (int c = 0; c < model_->columnCount(); ++c) {
        int width = valueWidth;
        for (const QString& line : model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n'))
            width = std::max(width, labels.horizontalAdvance(line));
        setColumnWidth(c, width + cellPadding);
        fixedView_->setColumnWidth(c, width + cellPadding);
        fixedView_->setColumnHidden(c, c >= model_->fixedColumns());
    }
    hoveredColumn_ = -1;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (model_->rowCount() > 0 && model_->columnCount() > 0) {
        int first = 0;
        while (first + 1 < model_->columnCount() && !(model_->flags(model_->index(0, first)) & Qt::ItemIsEditable)) ++first;
        setCurrentIndex(model_->index(0, first));
    }
    placeFixedColumns();
}

int TGridView::fixedWidth() const {
    int width = 0;
    if (model_)
        for (int c = 0; c < model_->fixedColumns(); ++c) width += columnWidth(c);
    return width;
}

int TGridView::fullWidth() const {
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    if (model_)
        for (int c = 0; c < model_->columnCount(); ++c) width += columnWidth(c);
    return width;
}

QSize TGridView::sizeHint() const { return {fullWidth(), QTableView::sizeHint().height()}; }

void TGridView::placeFixedColumns() {
    // The fixed columns are laid over the grid only while it is scrolled
    // sideways: otherwise the grid shows them in their place itself, and a
    // node number of the overall data is typed into the grid as any value.
    const bool scrolled = horizontalScrollBar()->value() > 0;
    fixedView_->setVisible(model_ && model_->fixedColumns() > 0 && scrolled);
    fixedView_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fixedView_->setGeometry(frameWidth(), frameWidth(), fixedWidth(), viewport()->height() + horizontalHeader()->height());
}

void TGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFixedColumns();
}

QModelIndex TGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell to the left must not end up under the fixed columns.
    if (model_ && current.column() >= model_->fixedColumns() && fixedView_->isVisible()) {
        const int left = visualRect(current).left();
        if (left < fixedWidth()) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - fixedWidth());
    }
    return current;
}

void TGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (model_ && index.column() < model_->fixedColumns() && !(index.flags() & Qt::ItemIsEditable)) {
        // A fixed column is always in view: only the rows scroll.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (model_ && index.column() >= model_->fixedColumns() && fixedView_->isVisible()) {
        const int left = visualRect(index).left();
        if (left < fixedWidth()) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - fixedWidth());
    }
}

// --- keys ---------------------------------------------------------------------------------

bool TGridView::event(QEvent* event) {
    // Copy, paste, undo and redo belong to the grid while it has the focus.
    if (event->type() == QEvent::ShortcutOverride && isGridKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TGridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) return copySelection();
    if (event->matches(QKeySequence::Paste)) return pasteClipboard();
    if (event->matches(QKeySequence::Undo)) return undoEdit();
    if (isRedo(event)) return redoEdit();
    const Qt::KeyboardModifiers extend = Qt::ControlModifier | Qt::ShiftModifier;
    if ((event->key() == Qt::Key_End || event->key() == Qt::Key_Home) && (event->modifiers() & extend) == extend &&
        model_ && currentIndex().isValid()) {
        // Ctrl+Shift+End and Ctrl+Shift+Home select up to the last or first cell, as in a spreadsheet.
        const QModelIndex to = event->key() == Qt::Key_End
                                   ? model_->index(model_->rowCount() - 1, model_->columnCount() - 1)
                                   : model_->index(0, 0);
        selectionModel()->select(QItemSelection(currentIndex(), to), QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
        scrollTo(to);
        return;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && state() != EditingState) {
        // The selected cells are emptied, as in a spreadsheet.
        if (model_) model_->clear(selectionModel()->selectedIndexes());
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        // Enter moves down, as in a spreadsheet.
        moveTo(currentIndex().row() + 1, currentIndex().column());
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Enter in a cell being typed in takes the text and moves down.
    if (hint == QAbstractItemDelegate::SubmitModelCache) moveTo(currentIndex().row() + 1, currentIndex().column());
}

void TGridView::moveTo(int row, int column) {
    if (!model_ || row < 0 || column < 0 || row >= model_->rowCount() || column >= model_->columnCount()) return;
    setCurrentIndex(model_->index(row, column));
}

bool TGridView::eventFilter(QObject* watched, QEvent* event) {
    // The pointer over a column label.
    for (QHeaderView* header : {horizontalHeader(), fixedView_->horizontalHeader()}) {
        if (watched != header->viewport()) continue;
        if (event->type() == QEvent::MouseMove) {
            const int column = header->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (column != hoveredColumn_) {
                hoveredColumn_ = column;
                if (column >= 0)
                    emit columnEntered(column);
                else
                    emit columnLeft();
            }
        } else if (event->type() == QEvent::Leave) {
            hoveredColumn_ = -1;
            emit columnLeft();
        }
        return false;
    }
    // A block pasted into a cell being typed in is spread over the grid.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
        isBlockPaste(QApplication::clipboard()->text())) {
        if (auto* editor = qobject_cast<QWidget*>(watched)) {
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            pasteClipboard();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// --- commands --------------------------------------------------------------------------------

QModelIndex TGridView::pasteTarget() const {
    // The top left cell of the selection, else the current cell.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty()) return currentIndex();
    int row = selected.front().row(), column = selected.front().column();
    for (const QModelIndex& index : selected) {
        row = std::min(row, index.row());
        column = std::min(column, index.column());
    }
    return model()->index(row, column);
}

void TGridView::copySelection() {
    if (!model_) return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty() && !currentIndex().isValid()) return;
    int r0 = currentIndex().row(), c0 = currentIndex().column(), r1 = r0, c1 = c0;
    if (!selected.isEmpty()) {
        r0 = r1 = selected.front().row();
        c0 = c1 = selected.front().column();
        for (const QModelIndex& index : selected) {
            r0 = std::min(r0, index.row());
            r1 = std::max(r1, index.row());
            c0 = std::min(c0, index.column());
            c1 = std::max(c1, index.column());
        }
    }
    QApplication::clipboard()->setText(model_->copy(r0, c0, r1, c1));
}

void TGridView::pasteClipboard() {
    if (!model_) return;
    const QModelIndex target = pasteTarget();
    if (!target.isValid()) return;
    commitOpenEditor();
    model_->paste(target.row(), target.column(), QApplication::clipboard()->text());
}

void TGridView::undoEdit() {
    if (model_ && state() != EditingState) model_->undo();
}

void TGridView::redoEdit() {
    if (model_ && state() != EditingState) model_->redo();
}

void TGridView::commitOpenEditor() {
    QWidget* editor = delegate_->openEditor();
    if (!editor || state() != EditingState) return;
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace terravel::app
