/*
 * Builds the window of a small grid whose typed values go through the editor session into the
 * columns of the group grid. The constructor lays out the window once; openFor then resets the
 * model, fits the grid to its cells and places the window for each showing. Typing reaches the
 * model at every keystroke through the delegate, so the button has no open cell editor to wait
 * for. The "OK" button runs fill, which applies the values, hides the window, brings the owner
 * back and sends columnsFilled with the number that applyFill returned.
 */
#include "app/fill_column_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "app/controls.h"
#include "app/group_grid_model.h"
#include "app/window_placement.h"
#include "editing/editor_texts.h"

namespace terravel::app {

namespace texts = editing::texts;

namespace {

// A value is in the small grid as soon as it is typed, so that "OK" fills
// with what the user sees.
class TypedAtOnce : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor is the standard one. When it is a line edit, each change by the user also sends
    // commitData, which makes the view write the text to the model while the editor stays open.
    // Other kinds of editor commit in the usual way.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // createEditor is const but commitData is a non-const signal, hence the cast.
            // textEdited fires for the user's typing and not for setText, so a value written back
            // into the editor does not start another commit.
            auto* self = const_cast<TypedAtOnce*>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }
};

}  // namespace

TFillColumnForm::TFillColumnForm(editing::EditorSession& editor, QWidget* parent)
    : TBaseForm(parent), editor_(editor), model_(new TFillColumnsModel(editor, this)) {
    setObjectName("FillColumnForm");
    setWindowTitle(texts::FillCaption);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* explanation = new QLabel(QString(texts::FillExplanation1) + texts::FillExplanation2 + "\n" +
                                       texts::FillExplanation3 + texts::FillExplanation4,
                                   central);
    explanation->setObjectName("FillExplanation_Label");
    layout->addWidget(explanation);
    Fill_StringGrid = new QTableView(central);
    Fill_StringGrid->setObjectName("Fill_StringGrid");
    Fill_StringGrid->setModel(model_);
    // A view does not own its delegate; the grid is given as parent so that the delegate is
    // deleted with it.
    Fill_StringGrid->setItemDelegate(new TypedAtOnce(Fill_StringGrid));
    Fill_StringGrid->verticalHeader()->hide();
    Fill_StringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Fill_StringGrid->verticalHeader()->setDefaultSectionSize(22);
    Fill_StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Fill_StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fill_StringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Fill_StringGrid->horizontalHeader()->setHighlightSections(false);
    Fill_StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    layout->addWidget(Fill_StringGrid, 0, Qt::AlignLeft);
    FillOK_Button = makeButton(central, "FillOK_Button", "OK");
    layout->addWidget(FillOK_Button, 0, Qt::AlignRight);
    setCentralWidget(central);
    connect(FillOK_Button, &QPushButton::clicked, this, &TFillColumnForm::fill);
}

void TFillColumnForm::openFor(QWidget* owner) {
    // The top-level window is kept, not the widget passed in, because fill has to bring that
    // window back to the front. Without an owner fill only hides this window.
    owner_ = owner ? owner->window() : nullptr;
    model_->reset();
    const QFontMetrics metrics(Fill_StringGrid->horizontalHeader()->font());
    int width = 2 * Fill_StringGrid->frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c) {
        // A column takes the wider of its caption and a sample number, plus 18 pixels of room.
        // With a caption of 40 pixels and a sample of 60, the column becomes 60 + 18 = 78.
        const int column = std::max(metrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()),
                                    metrics.horizontalAdvance("-0.0000000")) + 18;
        Fill_StringGrid->setColumnWidth(c, column);
        width += column;
    }
    // The height is the header, the frame above and below, and 22 pixels a row: a header of 24, a
    // frame of 1 and one row give 24 + 2 + 22 = 48. Above a width of 1000, 20 pixels are added for
    // the horizontal scroll bar, which would otherwise cover cells.
    const int height = Fill_StringGrid->horizontalHeader()->sizeHint().height() + 2 * Fill_StringGrid->frameWidth() +
                       Fill_StringGrid->verticalHeader()->defaultSectionSize() * model_->rowCount();
    // Wider than the screen it scrolls; otherwise it is exactly as large as its cells.
    Fill_StringGrid->setFixedSize(std::min(width, 1000), height + (width > 1000 ? 20 : 0));
    adjustSize();
    if (model_->rowCount() > 0 && model_->columnCount() > 0) {
        // Typing starts in the first column after the fixed ones. If there are no more columns
        // than fixed ones, the last column is taken, so that the index stays inside the model.
        const int first = editor_.fillColumns() ? editor_.fillColumns()->fixedColumns() : 0;
        Fill_StringGrid->setCurrentIndex(model_->index(0, std::min(first, model_->columnCount() - 1)));
    }
    openInsideScreen(this, owner_);
    Fill_StringGrid->setFocus();
}

void TFillColumnForm::fill() {
    // The values are applied before the model is reset for the next use. The signal goes out last,
    // when this window is hidden and the owner is active again.
    const int cells = editor_.applyFill();
    model_->reset();
    hide();
    // The main window comes back, with the filled grid.
    if (owner_) {
        QWidget* window = owner_->window();
        window->show();
        window->raise();
        window->activateWindow();
    }
    emit columnsFilled(cells);
}

}  // namespace terravel::app
