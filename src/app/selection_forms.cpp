/*
 * Shows two grids of polygon numbers: one the user fills in and a fixed example of it. The first
 * grid keeps no data of its own: its model reads the rows from the selection window of the core
 * and passes typed text straight back to it. Clicks and closing go out as signals for the owner of
 * the forms to act on. After the core's rows have changed, showRows must be called, or the grid
 * may keep its old row count.
 */
#include "app/selection_forms.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/controls.h"
#include "maps/maps_messages.h"

namespace terravel::app {

namespace messages = maps::messages;

namespace {

// The headings stand on several lines; their own blanks only centred them.
template <size_t N>
QString heading(const std::array<std::string_view, N>& parts) {
    // Parts such as " node " and "number" become "node" above "number".
    QStringList list;
    for (std::string_view part : parts) list << qText(part).trimmed();
    return list.join('\n');
}

void setUpGrid(QTableView* grid) {
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

}  // namespace

// Column 1: the node numbers of the internal polygons; column 2: the serial
// numbers the user types, kept by the core.
class TSelectionForm::SelectionModel : public QAbstractTableModel {
public:
    SelectionModel(maps::PolygonSelectionWindow& window, QObject* parent) : QAbstractTableModel(parent), window_(window) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no rows below a cell, so a valid parent gets 0, as Qt expects of a flat
        // model.
        return parent.isValid() ? 0 : static_cast<int>(window_.nodes().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return section == 0 ? heading(messages::exampleNodeHeading) : heading(messages::exampleSerialHeading);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto row = static_cast<size_t>(index.row());
        // The row of an invalid index is -1, which becomes a huge number as size_t, so this one
        // test catches it as well as a row past the end.
        if (row >= window_.nodes().size()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (index.column() == 0) return window_.nodes()[row];
            return QString::fromStdString(window_.serialCells()[row]);
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 1) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != 1) return false;
        // The text goes to the core as typed, without a check here; dataChanged then makes the
        // view read it back.
        window_.setSerialCell(index.row(), value.toString().toStdString());
        emit dataChanged(index, index);
        return true;
    }

    // The rows live in the core, so a reset with nothing inside is enough to make the view ask for
    // them anew. It also drops the current cell, which is why showRows chooses one afterwards.
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    maps::PolygonSelectionWindow& window_;
};

// The core's window is held by reference and must outlive the form. Qt::Dialog makes the form a
// window of its own even when it has a parent.
TSelectionForm::TSelectionForm(maps::PolygonSelectionWindow& window, QWidget* parent)
    : QWidget(parent, Qt::Dialog), window_(window) {
    setObjectName("SelectionForm");
    setWindowTitle(qText(messages::selectionCaption));
    auto* layout = new QHBoxLayout(this);
    model_ = new SelectionModel(window_, this);
    Selection_Grid = new QTableView(this);
    Selection_Grid->setObjectName("Selection_Grid");
    Selection_Grid->setModel(model_);
    setUpGrid(Selection_Grid);
    // Moving to a cell is enough to open its editor, so the user can type without a double click.
    Selection_Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Selection_Grid->setMinimumWidth(200);
    layout->addWidget(Selection_Grid);

    auto* right = new QVBoxLayout;
    auto* instructions = new QLabel(qLines(messages::selectionInstructions), this);
    instructions->setObjectName("SelectionInstructions_Label");
    right->addWidget(instructions);
    right->addStretch(1);
    Ready_Button = makeButton(this, "SelectionReady_Button", qText(messages::selectionReady));
    NetworkMap_Button = makeButton(this, "SelectionNetworkMap_Button", qText(messages::selectionNetworkMap));
    Example_Button = makeButton(this, "SelectionExample_Button", qText(messages::seeExample));
    for (QPushButton* b : {Ready_Button, NetworkMap_Button, Example_Button}) right->addWidget(b);
    layout->addLayout(right);
    resize(520, 520);

    // Clearing the current cell makes the view commit its open editor through setData, so the
    // number is in the core before readyClicked goes out. In the other order a listener could read
    // the old cell.
    connect(Ready_Button, &QPushButton::clicked, this, [this] {
        // A number still being typed counts.
        Selection_Grid->setCurrentIndex(QModelIndex());
        emit readyClicked();
    });
    connect(NetworkMap_Button, &QPushButton::clicked, this, &TSelectionForm::networkMapClicked);
    connect(Example_Button, &QPushButton::clicked, this, &TSelectionForm::exampleClicked);
}

TSelectionForm::~TSelectionForm() = default;

void TSelectionForm::showRows() {
    model_->reload();
    showExampleState();
    // Column 1 is the one that can be edited. With no rows there is no cell to choose.
    if (model_->rowCount() > 0) Selection_Grid->setCurrentIndex(model_->index(0, 1));
}

void TSelectionForm::showExampleState() { Example_Button->setText(QString::fromStdString(window_.exampleButtonCaption())); }

// A close() called from code arrives here too and sends the signal; hide() does not.
void TSelectionForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closedByUser();
}

TSelectExampleForm::TSelectExampleForm(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName("SelectExampleForm");
    setWindowTitle(qText(messages::exampleCaption));
    auto* layout = new QHBoxLayout(this);
    const std::vector<maps::ExampleRow> rows = maps::selectionExampleRows();
    auto* model = new QStandardItemModel(static_cast<int>(rows.size()), 2, this);
    model->setHorizontalHeaderLabels({heading(messages::exampleNodeHeading), heading(messages::exampleSerialHeading)});
    for (size_t r = 0; r < rows.size(); ++r) {
        auto* node = new QStandardItem(QString::number(rows[r].node));
        // A serial number of 0 or less leaves the cell blank instead of showing the number.
        auto* serial = new QStandardItem(rows[r].serial > 0 ? QString::number(rows[r].serial) : QString());
        for (QStandardItem* item : {node, serial}) {
            item->setEditable(false);
            item->setTextAlignment(Qt::AlignCenter);
        }
        // The model takes ownership of the items, so nothing here deletes them.
        model->setItem(static_cast<int>(r), 0, node);
        model->setItem(static_cast<int>(r), 1, serial);
    }
    Example_Grid = new QTableView(this);
    Example_Grid->setObjectName("Example_Grid");
    Example_Grid->setModel(model);
    setUpGrid(Example_Grid);
    Example_Grid->setMinimumWidth(200);
    layout->addWidget(Example_Grid);
    // Joined with blanks into one paragraph, so the label wraps the text to its width of 220
    // pixels and not where the single lines end.
    QStringList explanationLines;
    for (std::string_view line : messages::exampleExplanation) explanationLines << qText(line);
    auto* explanation = new QLabel(explanationLines.join(' '), this);
    explanation->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    explanation->setWordWrap(true);
    explanation->setFixedWidth(220);
    layout->addWidget(explanation);
    resize(460, 520);
}

void TSelectExampleForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closedByUser();
}

}  // namespace terravel::app
