/*
 * Leads the user through building a nodal network in five input steps, one panel at a time. The
 * form does not decide the order of the steps: OK and Back hand over to the guided session, which
 * shares the main window's workflow, editor and run interface, and apply turns each result into a
 * prepared grid, a visible panel and an update of the main window. Typed values stay in the small
 * grid models until OK passes them on as text. showForm disables the main window for the length of
 * the construction, and leave enables it again.
 */
#include "app/guided_form.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "app/auxiliary_forms.h"
#include "app/controls.h"
#include "app/main_form.h"
#include "app/network_form.h"
#include "app/window_placement.h"

namespace terravel::app {

using maps::GuidedFollowUp;
using maps::GuidedStep;

namespace {

// Heading and rows share this height, which lets prepare work out the height of the whole grid by
// multiplication.
constexpr int gridRowHeight = 20;
// Serves the "Step 2 of 5" headings only; the panels themselves are listed in the constructor and
// in showStep.
constexpr int stepCount = 5;
// Up to this many grid lines the grid shows them all; more scroll.
constexpr int rowsShownWhole = 9;

// The number is used as an index into the panel list of showStep, so None has to be 0 and the
// steps have to run from 1 in the order of that list.
int stepNumber(GuidedStep step) { return static_cast<int>(step); }

}  // namespace

// --- the two-column grid --------------------------------------------------------------------

class TGuidedGridModel : public QAbstractTableModel {
public:
    // Holds the typed texts of one step, one for each grid line; only the headings are fixed at
    // construction.
    TGuidedGridModel(QString numberHeading, QString valueHeading, QObject* parent)
        : QAbstractTableModel(parent), headings_{std::move(numberHeading), std::move(valueHeading)} {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(values_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // The number column is not stored but counted from the row, so row 0 shows as 1.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return index.column() == 0 ? QVariant(QString::number(index.row() + 1)) : QVariant(values_[static_cast<size_t>(index.row())]);
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && index.column() == 0) return QApplication::palette().button();
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2) return headings_[static_cast<size_t>(section)];
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // The numbers of the grid lines are the grid's own.
        if (index.column() == 0) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || index.column() != 1 || role != Qt::EditRole) return false;
        // Blanks around the value are dropped, so " 3.5 " is kept as "3.5". Whether it is a number
        // is not tested here; the text goes to the session as it stands.
        values_[static_cast<size_t>(index.row())] = value.toString().trimmed();
        emit dataChanged(index, index);
        return true;
    }

    // Resizing keeps what was typed before: going from 5 to 7 lines adds two empty ones, going
    // from 7 to 5 drops the last two. A negative count is taken as 0, as the cast would otherwise
    // make it a huge size.
    void prepare(int rows) {
        beginResetModel();
        values_.resize(static_cast<size_t>(std::max(rows, 0)));
        endResetModel();
    }
    std::vector<std::string> values() const {
        std::vector<std::string> cells;
        for (const QString& value : values_) cells.push_back(value.toStdString());
        return cells;
    }

private:
    std::array<QString, 2> headings_;
    std::vector<QString> values_;
};

TGuidedGridView::TGuidedGridView(const QString& numberHeading, const QString& valueHeading, QWidget* parent)
    : QTableView(parent), model_(new TGuidedGridModel(numberHeading, valueHeading, this)) {
    setModel(model_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(gridRowHeight);
    horizontalHeader()->setFixedHeight(gridRowHeight);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The number column as wide as its heading ("Column nr." is the widest).
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    horizontalHeader()->resizeSection(0, std::max(56, horizontalHeader()->fontMetrics().horizontalAdvance(numberHeading) + padding));
    // Kept for prepare, which needs the width of both headings; the value column itself stretches
    // over whatever is left.
    valueWidth_ = horizontalHeader()->fontMetrics().horizontalAdvance(valueHeading) + padding;
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    // Gives the grid a size before its step is first reached; with no rows there is no current
    // cell yet.
    prepare(0);
}

void TGuidedGridView::prepare(int rows) {
    model_->prepare(rows);
    // All grid lines in view up to nine of them; more scroll in a grid of fixed size.
    // Both headings in full, however large the user's font.
    const int headings = horizontalHeader()->sectionSize(0) + valueWidth_ + 2 * frameWidth();
    // With 5 lines the grid is 20 * 6 = 120 pixels high plus its frame, the sixth row being the
    // heading. With 12 lines it stays at 230 and scrolls, and the scroll bar's width is added so
    // that it does not cover the values.
    if (rows > rowsShownWhole) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFixedSize(std::max(185, headings + verticalScrollBar()->sizeHint().width()), 230);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedSize(std::max(167, headings), gridRowHeight * (rows + 1) + 2 * frameWidth());
    }
    // The cursor starts in the first value cell, so that typing can begin as soon as the grid has
    // the focus.
    if (rows > 0) setCurrentIndex(model_->index(0, 1));
}

std::vector<std::string> TGuidedGridView::values() const { return model_->values(); }

// Called before a step's values are read: text in a cell editor that is still open has not reached
// the model yet. The base class closes the editor, because the override below could move the
// cursor or the focus.
void TGuidedGridView::commitOpenEditor() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editor || state() != EditingState) return;
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TGuidedGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Enter takes the text and moves down, ready for the next value; after
    // the last value to the step's "OK", which the next Enter presses.
    if (hint != QAbstractItemDelegate::SubmitModelCache) return;
    // In a grid of 4 lines, Enter in row 1 goes to row 2; in row 3 the test 3 + 1 < 4 fails and
    // the focus moves on. Other hints, such as that of Escape, have returned before this.
    if (currentIndex().row() + 1 < model_->rowCount())
        setCurrentIndex(model_->index(currentIndex().row() + 1, 1));
    else
        focusNextChild();
}

void TGuidedGridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return;
    }
    // Outside an editor these keys empty the current cell at once. Without a current cell the row
    // is -1, the index is invalid and setData changes nothing.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && state() != EditingState) {
        model_->setData(model_->index(currentIndex().row(), 1), QString(), Qt::EditRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGuidedGridView::pasteClipboard() {
    // A column copied from a spreadsheet: one value a line, from the current cell down.
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // The pair "\r\n" stands first in the pattern, so that it counts as one line break; otherwise
    // an empty line would appear after each value.
    const QStringList lines = QApplication::clipboard()->text().split(QRegularExpression("\r\n|\n|\r"));
    for (const QString& line : lines) {
        // Lines beyond the last row are dropped: with 5 rows and the cursor in row 3, three pasted
        // lines fill rows 3 and 4 and the third is left out.
        if (row >= model_->rowCount()) break;
        if (line.isEmpty() && &line == &lines.back()) break;  // the line break after the last value
        // Of several columns only the first is taken, so "12.5", a tab and "30" gives 12.5. An
        // empty line in the middle empties its cell and still uses up a row, which keeps the later
        // values on their lines.
        model_->setData(model_->index(row++, 1), line.section('\t', 0, 0), Qt::EditRole);
    }
}

// --- the window ---------------------------------------------------------------------------------

TGuidedForm::TGuidedForm(TMainForm& main)
    : main_(main), session_(main.workflow(), main.editor(), main.runInterface()) {
    setObjectName("GuidedForm");
    setWindowTitle("Terravel: guided nodal network input");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    ExampleButton = makeButton(central, "ExampleButton", "Example", "The example network with its rows and columns");
    BackButton = makeButton(central, "BackButton", "Back", "Back to the step before");
    // A look at the example leaves the keyboard in the box or cell being typed in.
    ExampleButton->setFocusPolicy(Qt::TabFocus);
    top->addWidget(ExampleButton);
    top->addStretch(1);
    top->addWidget(BackButton);
    layout->addLayout(top);

    Steps = new QStackedWidget(central);
    Steps->setObjectName("Steps");
    // An empty page for the time when no step is open, as during the review of the map.
    NoStepPanel = new QWidget(Steps);
    NoStepPanel->setObjectName("NoStepPanel");
    Steps->addWidget(NoStepPanel);

    // Step 1: two boxes.
    auto* boxes = new QWidget;
    auto* form = new QFormLayout(boxes);
    form->setContentsMargins(0, 0, 0, 0);
    NrOfRowsEdit = makeEdit(boxes, "NrOfRowsEdit");
    NrOfColsEdit = makeEdit(boxes, "NrOfColsEdit");
    for (QLineEdit* edit : {NrOfRowsEdit, NrOfColsEdit}) {
        edit->setFixedWidth(60);
        edit->setAlignment(Qt::AlignRight);
    }
    form->addRow("Number of horizontal (nodal) grid lines: rows", NrOfRowsEdit);
    form->addRow("Number of vertical (nodal) grid lines: columns", NrOfColsEdit);
    // The range given here is only a text for the user; the form does not test it, so it has to
    // agree with what the session accepts.
    Cols_Rows_Panel = buildStep(1, "Cols_Rows_Panel", "Rows and columns of the regular grid, 3 to 59 of each.", {}, boxes,
                                "RowsColsOK_Button", RowsColsOK_Button);

    // The grids are created without a parent; buildStep puts them into their panel, which then
    // owns them.
    NrOfNodesStringGrid = new TGuidedGridView("Row nr.", "Nr. of Nodes");
    NrOfNodesStringGrid->setObjectName("NrOfNodesStringGrid");
    NrOfNodesPanel = buildStep(2, "NrOfNodesPanel", "Number of nodes per horizontal grid line (row)",
                               "Begin with lowermost grid line Nr. 1", NrOfNodesStringGrid, "NrOfNodesOK_Button", NrOfNodesOK_Button);
    YcoordStringGrid = new TGuidedGridView("Row nr.", "Y-coordinate");
    YcoordStringGrid->setObjectName("YcoordStringGrid");
    YcoordPanel = buildStep(3, "YcoordPanel", "Y coordinates of rows as measured in cm on the map.",
                            "Start with smallest Y value corresponding to row 1.", YcoordStringGrid, "YcoordOK_Button", YcoordOK_Button);
    XcoordStringGrid = new TGuidedGridView("Column nr.", "X-coordinate");
    XcoordStringGrid->setObjectName("XcoordStringGrid");
    XcoordPanel = buildStep(4, "XcoordPanel", "X coordinates of columns as measured in cm on the map.",
                            "Start with smallest X value corresponding to column 1.", XcoordStringGrid, "XcoordOK_Button", XcoordOK_Button);
    FirstXStringGrid = new TGuidedGridView("Row nr.", "First X-coord");
    FirstXStringGrid->setObjectName("FirstXStringGrid");
    FirstXPanel = buildStep(5, "FirstXPanel", "X coordinate of first node in each row.", "See example",
                            FirstXStringGrid, "FirstXOK_Button", FirstXOK_Button);
    layout->addWidget(Steps, 1);
    setCentralWidget(central);

    connect(ExampleButton, &QPushButton::clicked, this, &TGuidedForm::ExampleButtonClick);
    connect(BackButton, &QPushButton::clicked, this, &TGuidedForm::BackButtonClick);
    // Each button names its own step, so the handler does not have to work out which panel is
    // showing.
    connect(RowsColsOK_Button, &QPushButton::clicked, this, [this] { StepOKClick(GuidedStep::RowsAndColumns); });
    connect(NrOfNodesOK_Button, &QPushButton::clicked, this, [this] { StepOKClick(GuidedStep::NodesPerRow); });
    connect(YcoordOK_Button, &QPushButton::clicked, this, [this] { StepOKClick(GuidedStep::YCoordinates); });
    connect(XcoordOK_Button, &QPushButton::clicked, this, [this] { StepOKClick(GuidedStep::XCoordinates); });
    connect(FirstXOK_Button, &QPushButton::clicked, this, [this] { StepOKClick(GuidedStep::FirstX); });
    // Enter in a box of step 1 is its "OK"; in the second box after the first.
    connect(NrOfRowsEdit, &QLineEdit::returnPressed, NrOfColsEdit, [this] { NrOfColsEdit->setFocus(); });
    connect(NrOfColsEdit, &QLineEdit::returnPressed, RowsColsOK_Button, &QPushButton::click);
    resize(460, 400);
    // Needed for eventFilter to learn that the main window has been hidden.
    main_.installEventFilter(this);
}

TGuidedForm::~TGuidedForm() = default;

// Builds the frame shared by all steps: heading, explanation, input and OK button, in that order
// from the top. The button is returned through ok, a reference to the member, so the constructor
// can connect it afterwards. The order of the calls does not matter for the display, since
// showStep picks a panel by its pointer.
QWidget* TGuidedForm::buildStep(int number, const QString& name, const QString& text1, const QString& text2,
                                QWidget* input, const QString& okName, QPushButton*& ok) {
    auto* panel = new QFrame(Steps);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    auto* heading = new QLabel(QString("Step %1 of %2").arg(number).arg(stepCount), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* explanation = new QLabel(text2.isEmpty() ? text1 : text1 + "\n" + text2, panel);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    input->setParent(panel);
    layout->addWidget(input, 0, Qt::AlignLeft);
    ok = makeButton(panel, okName, "OK");
    // Lets Enter press the button when it has the focus, which is what closeEditor counts on after
    // the last value.
    ok->setAutoDefault(true);
    layout->addWidget(ok, 0, Qt::AlignLeft);
    layout->addStretch(1);
    Steps->addWidget(panel);
    return panel;
}

void TGuidedForm::showForm() {
    main_.setEnabled(false);
    // The first step is applied before the window opens, so its panel and focus are already set
    // when the window appears.
    apply(session_.show());
    openInsideScreen(this, &main_);
}

// --- the buttons ----------------------------------------------------------------------------------

void TGuidedForm::ExampleButtonClick() {
    // Beside this window, to be looked at while the values are typed here:
    // the keyboard stays with this window.
    TExampleForm& example = main_.exampleForm();
    // Has to be set before show(), which would otherwise make the example the active window and
    // take the keyboard away.
    example.setAttribute(Qt::WA_ShowWithoutActivating);
    example.show();
    example.raise();
    placeBeside(example);
}

void TGuidedForm::BackButtonClick() {
    // The owner object lives to the end of the handler, so it also spans what apply sets off, such
    // as the review of the map.
    QtRunInterface::DialogOwner owner(main_.runInterface(), this);
    apply(session_.back());
}

void TGuidedForm::StepOKClick(GuidedStep step) {
    QtRunInterface::DialogOwner owner(main_.runInterface(), this);
    // Takes in the value still being typed before the grid is read below. Step 1 has no grid, and
    // its boxes can be read directly.
    if (TGuidedGridView* grid = gridOf(step)) grid->commitOpenEditor();
    switch (step) {
        case GuidedStep::RowsAndColumns:
            apply(session_.confirmRowsAndColumns(NrOfRowsEdit->text().toStdString(), NrOfColsEdit->text().toStdString()));
            break;
        case GuidedStep::NodesPerRow: apply(session_.confirmNodesPerRow(NrOfNodesStringGrid->values())); break;
        case GuidedStep::YCoordinates: apply(session_.confirmYCoordinates(YcoordStringGrid->values())); break;
        case GuidedStep::XCoordinates: apply(session_.confirmXCoordinates(XcoordStringGrid->values())); break;
        case GuidedStep::FirstX: apply(session_.confirmFirstX(FirstXStringGrid->values())); break;
        case GuidedStep::None: break;
    }
}

bool TGuidedForm::eventFilter(QObject* watched, QEvent* event) {
    // The main window closing (not merely minimised) takes this window with it.
    if (watched == &main_ && event->type() == QEvent::Hide && !event->spontaneous()) hide();
    // The event is only observed; passing it on lets the main window handle it as usual. The hide
    // above does not go through closeEvent, so the session is not asked to close in that case.
    return TBaseForm::eventFilter(watched, event);
}

void TGuidedForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing is reported to the session like a button, and its result goes through apply, so that
    // leave can enable the main window again.
    QtRunInterface::DialogOwner owner(main_.runInterface(), this);
    apply(session_.close());
}

// --- applying the construction ----------------------------------------------------------------------

void TGuidedForm::apply(const editing::GuidedResult& result) {
    const maps::GuidedOutcome& outcome = result.step;
    // The grid gets its lines before the step is shown, so showStep puts the focus into a grid
    // that already has a current cell. A count of 0 leaves the grid and its values as they are.
    if (outcome.gridRows > 0)
        if (TGuidedGridView* grid = gridOf(outcome.step)) grid->prepare(outcome.gridRows);
    switch (outcome.followUp) {
        case GuidedFollowUp::ShowStep:
            showStep(outcome.step);
            main_.applyOutcome(result.main);
            break;
        case GuidedFollowUp::ShowNetworkMap:
            // The map shows the network just built, beside this window, so
            // that the review question leaves it in view.
            showStep(GuidedStep::None);
            main_.applyOutcome(result.main);
            placeBeside(main_.networkForm());
            // Runs last, with the map already updated and moved aside. The answer is a new result,
            // which apply handles in a nested call: it may lead back to a step or out of the
            // construction.
            apply(session_.review());
            break;
        case GuidedFollowUp::LeaveConstruction:
        case GuidedFollowUp::HandOverToOverall:
        case GuidedFollowUp::OverallSelected:
        case GuidedFollowUp::Restart:
            // Comes before the outcome is applied, so that the main window is enabled and in front
            // when it changes.
            leave();
            main_.applyOutcome(result.main);
            break;
    }
}

void TGuidedForm::showStep(GuidedStep step) {
    // Listed by step number: index 0 is the empty page, index 2 the nodes per row. A new step
    // needs its panel at the matching place.
    QWidget* panels[] = {NoStepPanel, Cols_Rows_Panel, NrOfNodesPanel, YcoordPanel, XcoordPanel, FirstXPanel};
    Steps->setCurrentWidget(panels[stepNumber(step)]);
    setStatusText(step == GuidedStep::None ? QString() : QString("OK takes the values of this step; Back shows the step before."));
    // Without a step there is nothing to type in, and raising this window could cover the map
    // being reviewed.
    if (step == GuidedStep::None) return;
    // Back in front of the network map after a review, ready to be typed in.
    if (isVisible()) {
        raise();
        activateWindow();
    }
    if (step == GuidedStep::RowsAndColumns) {
        NrOfRowsEdit->setFocus();
        // With the old number selected, typing replaces it, which helps after coming back to this
        // step.
        NrOfRowsEdit->selectAll();
    } else if (TGuidedGridView* grid = gridOf(step)) {
        grid->setFocus();
    }
}

void TGuidedForm::placeBeside(QWidget& other) {
    // Before the window is shown there is no position worth arranging, so both windows stay where
    // they are.
    if (!isVisible() || !screen()) return;
    const QRect available = screen()->availableGeometry();
    // The frame less the inner size gives the borders and title bar: a frame of 476 by 439 around
    // 460 by 400 adds 16 by 39 to the other window's size.
    const QRect own = frameGeometry();
    // The other window's frame may not be known yet: this window's stands for it.
    const QSize otherSize = other.size() + (own.size() - geometry().size());
    // This window at the left edge, the other at the right, tops level: side by side when the screen is wide enough.
    if (own.width() + otherSize.width() > available.width()) return;
    move(placeInside(QRect(QPoint(available.left(), own.top()), own.size()), available).topLeft());
    // QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a window
    // 800 wide starts at 1919 - 800 + 1 = 1120 and ends at 1919. Beside an own width of 480 that
    // fits; on a screen 1200 wide the 1280 needed do not, and neither window is moved.
    const QRect beside(QPoint(available.right() - otherSize.width() + 1, own.top()), otherSize);
    other.move(placeInside(beside, available).topLeft());
}

// Null means that the step has no grid, and the callers test for it. The steps are listed without
// a default, so a compiler can warn when one is added and not handled here.
TGuidedGridView* TGuidedForm::gridOf(GuidedStep step) const {
    switch (step) {
        case GuidedStep::NodesPerRow: return NrOfNodesStringGrid;
        case GuidedStep::YCoordinates: return YcoordStringGrid;
        case GuidedStep::XCoordinates: return XcoordStringGrid;
        case GuidedStep::FirstX: return FirstXStringGrid;
        case GuidedStep::RowsAndColumns:
        case GuidedStep::None: break;
    }
    return nullptr;
}

// Hides the window rather than closing it, so closeEvent does not run and the session is not asked
// to close a second time. The main window is enabled before it is activated, as a disabled window
// takes no input.
void TGuidedForm::leave() {
    hide();
    main_.setEnabled(true);
    main_.raise();
    main_.activateWindow();
}

}  // namespace terravel::app
