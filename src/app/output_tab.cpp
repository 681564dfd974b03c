/*
 * Turns the user's clicks into calls on the core's OutputTab and paints the widgets from the view
 * that it leaves. Nearly all operations go through act(), which runs the call on state_, takes
 * down the waiting panel and then calls showState(). While a call runs, the core speaks back
 * through Voice: progress and waiting lines land on this widget, and questions, messages and
 * errors go on to ui_. The widgets hold only what is typed or ticked, so a change of state_ shows
 * only once showState() has run. The text view is given the address of the core's own lines, so it
 * must be detached before state_ is replaced.
 */
#include "app/output_tab.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/controls.h"
#include "app/lines_view.h"
#include "app/picture_view.h"
#include "app/qt_run_interface.h"
#include "maps/output_network_map.h"
#include "output/output_tab_texts.h"

namespace terravel::app {

namespace fs = std::filesystem;
namespace texts = output_tab_texts;

namespace {

// The captions keep the trailing blanks of the system's texts; only the
// visible text is shown.
QString visible(std::string_view text) { return qText(text).trimmed(); }

// QLineEdit::setText moves the cursor to the end and drops the selection and undo history.
// showState() runs after each operation, so equal text is left alone and the field keeps the
// user's place in it.
void setTextKeepingCursor(QLineEdit* edit, const std::string& text) {
    if (edit->text() != QString::fromStdString(text)) edit->setText(QString::fromStdString(text));
}

}  // namespace

// The tab speaks through the program's run interface, but the waiting texts
// and the progress of a long read show on the tab itself, where the user
// waits for the file.
class TOutputTab::Voice : public RunInterface {
public:
    // Only stores the references: it runs in the tab's initializer list, before any of the tab's
    // widgets exist.
    Voice(QtRunInterface& ui, TOutputTab& tab) : ui_(ui), tab_(tab) {}
    void addProgressLine(const std::string& text) override { tab_.addWaitingLine(QString::fromStdString(text)); }
    void setProgress(int percent) override { tab_.showProgress(percent); }
    // Showing the bar is the same as progress 0: showProgress() brings up the bar and the panel if
    // the bar is still hidden.
    void showProgressBar() override { tab_.showProgress(0); }
    bool confirm(const std::string& question) override { return ui_.confirm(question); }
    void showMessage(const std::string& text) override { ui_.showMessage(text); }
    void addWarningLine(const std::string& text) override { ui_.addWarningLine(text); }
    void showWarnings() override { ui_.showWarnings(); }
    void showErrors(const std::vector<std::string>& lines) override { ui_.showErrors(lines); }

private:
    QtRunInterface& ui_;
    TOutputTab& tab_;
};

// voice_ must exist before state_, which is built on it. The members are declared in that order,
// so the state is also destroyed before the voice. The widgets are Qt children of the tab and are
// deleted by the QWidget base, after the members are gone.
TOutputTab::TOutputTab(QtRunInterface& ui, fs::path startFolder, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      voice_(std::make_unique<Voice>(ui, *this)),
      state_(std::make_unique<OutputTab>(*voice_)),
      startFolder_(std::move(startFolder)) {
    setObjectName("OutputSheet");
    auto* layout = new QVBoxLayout(this);

    // Above: the dialogue's categories, its steps over the text, the text or the picture.
    auto* top = new QHBoxLayout;
    Categories_Panel = buildCategoriesPanel();
    top->addWidget(Categories_Panel, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    Steps_Panel = buildStepsPanel();
    right->addWidget(Steps_Panel);
    // The text and the picture have the same stretch in one column. showState() shows at most one
    // of them, and that one takes the whole room.
    Output_Memo = new TLinesView(this);
    Output_Memo->setObjectName("Output_Memo");
    right->addWidget(Output_Memo, 1);
    SaltPicture = new TPictureView(this);
    SaltPicture->setObjectName("SaltPicture");
    SaltPicture->setPicture(saltPicture());
    right->addWidget(SaltPicture, 1);
    top->addLayout(right, 1);
    layout->addLayout(top, 1);

    // Below: the buttons.
    buildButtons();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {OpenOutput_Button, OpenGroup_Button, SelectData_Button, Symbols_Button, GoToInput_Button,
                           SaveGroup_Button, SeeGraph_Button})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The waiting text and the progress of a long read lie over the top right
    // corner of the tab while they show, so that nothing moves for them.
    Waiting_Panel = new QFrame(this);
    Waiting_Panel->setObjectName("Waiting_Panel");
    Waiting_Panel->setFrameShape(QFrame::StyledPanel);
    // A child widget paints no background by default; without this, the controls underneath would
    // show through the panel.
    Waiting_Panel->setAutoFillBackground(true);
    auto* waiting = new QVBoxLayout(Waiting_Panel);
    Waiting_Memo = new QPlainTextEdit(Waiting_Panel);
    Waiting_Memo->setObjectName("Waiting_Memo");
    Waiting_Memo->setReadOnly(true);
    Waiting_Memo->setFocusPolicy(Qt::NoFocus);
    Waiting_Memo->setStyleSheet("QPlainTextEdit { background: #E8E8E8; color: #404040; }");
    // Room for five lines and 10 pixels over: with a line spacing of 16 the height is 16 * 5 + 10
    // = 90. Longer texts scroll.
    Waiting_Memo->setFixedHeight(Waiting_Memo->fontMetrics().lineSpacing() * 5 + 10);
    waiting->addWidget(Waiting_Memo);
    Progress_Bar = new QProgressBar(Waiting_Panel);
    Progress_Bar->setObjectName("OutputProgress_Bar");
    Progress_Bar->setRange(0, 100);
    waiting->addWidget(Progress_Bar);
    Waiting_Panel->setFixedWidth(320);
    Waiting_Panel->hide();
    // The bar is hidden by itself, not just with its panel, because showProgress() asks the bar's
    // own isHidden() whether it still has to bring up the bar and the panel.
    Progress_Bar->hide();

    // Comes last because it touches the buttons, both upper panels, the text view and the picture,
    // which must all have been made by then.
    showState();
}

// Defined here, where Voice is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
TOutputTab::~TOutputTab() = default;

void TOutputTab::buildButtons() {
    OpenOutput_Button = makeButton(this, "OpenOutput_Button", qText(texts::openOutput), qText(texts::openOutputHint));
    OpenGroup_Button = makeButton(this, "OpenGroup_Button", qText(texts::openGroup), qText(texts::openGroupHint));
    SelectData_Button = makeButton(this, "SelectData_Button", qText(texts::selectData), qText(texts::selectDataHint));
    Symbols_Button = makeButton(this, "OutputSymbols_Button", qText(texts::showSymbols), qText(texts::showSymbolsHint));
    GoToInput_Button = makeButton(this, "OutputGoToInput_Button", qText(texts::goToInput), qText(texts::goToInputHint));
    SaveGroup_Button = makeButton(this, "SaveGroup_Button", qText(texts::saveGroup), qText(texts::saveGroupHint));
    SeeGraph_Button = makeButton(this, "SeeGraph_Button", qText(texts::seeGraph), qText(texts::seeGraphHint));
    // The buttons that come and go keep their places in the row.
    for (QPushButton* b : {SelectData_Button, Symbols_Button, GoToInput_Button, SaveGroup_Button, SeeGraph_Button})
        keepPlaceWhenHidden(b);
    connect(OpenOutput_Button, &QPushButton::clicked, this, &TOutputTab::openOutput);
    connect(OpenGroup_Button, &QPushButton::clicked, this, &TOutputTab::openGroup);
    connect(SelectData_Button, &QPushButton::clicked, this, &TOutputTab::selectDataForGraphs);
    // Symbols, "Go to input" and the graph button are connected signal to signal: the click leaves
    // the tab for whoever listens, without passing through act() or changing the state.
    connect(Symbols_Button, &QPushButton::clicked, this, &TOutputTab::showSymbolsClicked);
    connect(GoToInput_Button, &QPushButton::clicked, this, &TOutputTab::goToInputClicked);
    connect(SaveGroup_Button, &QPushButton::clicked, this, &TOutputTab::saveGroup);
    connect(SeeGraph_Button, &QPushButton::clicked, this, &TOutputTab::seeGraphClicked);
}

QWidget* TOutputTab::buildCategoriesPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Categories_Panel");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The panel and its radio group share their caption: it is shown once.
    auto* group = new QGroupBox(visible(texts::categoriesGroup), panel);
    group->setObjectName("Categories_GroupBox");
    auto* radios = new QVBoxLayout(group);
    radios->setSpacing(1);
    Category_Group = new QButtonGroup(panel);
    // One button per category of the core's list, in its order.
    for (const OutputCategoryInfo& info : outputCategories()) {
        auto* radio = new QRadioButton(visible(info.caption), group);
        // showState() reads this property to find the balance button among the radios.
        radio->setProperty("category", static_cast<int>(info.category));
        if (info.category == OutputCategory::WaterSaltBalance) radio->setToolTip(qText(texts::balanceHint));
        // The category's number is also the button's id in the group, so goCategory() can cast
        // checkedId() straight back to an OutputCategory.
        Category_Group->addButton(radio, static_cast<int>(info.category));
        radios->addWidget(radio);
        Category_Radios.push_back(radio);
    }
    // One radio has to be checked from the start: with none, checkedId() would be -1 and
    // goCategory() would pass on a category that does not exist. The group is exclusive, so a
    // click can move the mark but not remove it. This relies on the core's list having at least
    // one entry.
    Category_Radios.front()->setChecked(true);
    layout->addWidget(group);
    CategoryGo_Button = makeButton(panel, "CategoryGo_Button", qText(texts::go));
    QFont bold = CategoryGo_Button->font();
    bold.setBold(true);
    CategoryGo_Button->setFont(bold);
    keepPlaceWhenHidden(CategoryGo_Button);
    layout->addWidget(CategoryGo_Button, 0, Qt::AlignLeft);
    connect(CategoryGo_Button, &QPushButton::clicked, this, &TOutputTab::goCategory);
    return panel;
}

QWidget* TOutputTab::buildStepsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Steps_Panel");
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    Type_Panel = new QGroupBox(visible(texts::typeGroup), panel);
    Type_Panel->setObjectName("Type_Panel");
    auto* type = new QGridLayout(Type_Panel);
    PerPolygon_Radio = new QRadioButton(qText(texts::perPolygonType), Type_Panel);
    PerMonth_Radio = new QRadioButton(qText(texts::perMonthType), Type_Panel);
    // Agrees with goType(), which takes per polygon whenever the month radio is not checked.
    PerPolygon_Radio->setChecked(true);
    TypeGo_Button = makeButton(Type_Panel, "TypeGo_Button", qText(texts::go));
    keepPlaceWhenHidden(TypeGo_Button);
    type->addWidget(PerPolygon_Radio, 0, 0);
    type->addWidget(PerMonth_Radio, 1, 0);
    type->addWidget(TypeGo_Button, 0, 1, 2, 1, Qt::AlignVCenter);
    keepPlaceWhenHidden(Type_Panel);
    layout->addWidget(Type_Panel, 0, Qt::AlignTop);

    // The month and the polygon panels share one place.
    MonthOrPolygon_Slot = new QWidget(panel);
    // A stacked layout shows one of its pages at a time and is sized for the larger, so changing
    // between month and polygon moves nothing beside it. showState() picks the page.
    MonthOrPolygon_Layout = new QStackedLayout(MonthOrPolygon_Slot);
    auto* month = new QGroupBox(visible(texts::monthGroup), MonthOrPolygon_Slot);
    Month_Panel = month;
    Month_Panel->setObjectName("Month_Panel");
    auto* monthLayout = new QGridLayout(month);
    monthLayout->addWidget(new QLabel(visible(texts::monthLabel), month), 0, 0);
    MonthRange_Label = new QLabel(month);
    MonthRange_Label->setObjectName("MonthRange_Label");
    monthLayout->addWidget(MonthRange_Label, 0, 1);
    Month_Edit = makeEdit(month, "Month_Edit");
    Month_Edit->setMaximumWidth(90);
    monthLayout->addWidget(Month_Edit, 1, 0);
    MonthGo_Button = makeButton(month, "MonthGo_Button", qText(texts::go));
    monthLayout->addWidget(MonthGo_Button, 1, 1);
    auto* polygon = new QWidget(MonthOrPolygon_Slot);
    Polygon_Panel = polygon;
    Polygon_Panel->setObjectName("Polygon_Panel");
    auto* polygonLayout = new QGridLayout(polygon);
    polygonLayout->setContentsMargins(0, 0, 0, 0);
    polygonLayout->addWidget(new QLabel(qText(texts::polygonLabel), polygon), 0, 0);
    PolygonRange_Label = new QLabel(polygon);
    PolygonRange_Label->setObjectName("PolygonRange_Label");
    polygonLayout->addWidget(PolygonRange_Label, 0, 1);
    auto* polygonGroup = new QGroupBox(qText(texts::polygonGroup), polygon);
    auto* polygonGroupLayout = new QHBoxLayout(polygonGroup);
    Polygon_Edit = makeEdit(polygonGroup, "Polygon_Edit");
    Polygon_Edit->setMaximumWidth(90);
    PolygonGo_Button = makeButton(polygonGroup, "PolygonGo_Button", qText(texts::go));
    polygonGroupLayout->addWidget(Polygon_Edit);
    polygonGroupLayout->addWidget(PolygonGo_Button);
    polygonLayout->addWidget(polygonGroup, 1, 0, 1, 2);
    MonthOrPolygon_Layout->addWidget(Month_Panel);
    MonthOrPolygon_Layout->addWidget(Polygon_Panel);
    keepPlaceWhenHidden(MonthOrPolygon_Slot);
    layout->addWidget(MonthOrPolygon_Slot, 0, Qt::AlignTop);

    auto* more = new QVBoxLayout;
    Cancel_Button = makeButton(panel, "OutputCancel_Button", qText(texts::cancel));
    ShowMap_Button = makeButton(panel, "OutputShowMap_Button", qText(texts::showNetworkMap));
    MappingHelp_Button = makeButton(panel, "MappingHelp_Button", qText(texts::mappingHelp));
    for (QPushButton* b : {Cancel_Button, ShowMap_Button, MappingHelp_Button}) {
        keepPlaceWhenHidden(b);
        more->addWidget(b);
    }
    GroupHint_Label = new QLabel(visible(texts::groupHint), panel);
    GroupHint_Label->setObjectName("GroupHint_Label");
    GroupHint_Label->setWordWrap(true);
    // Wrapped to the width of the map button, so that a long hint grows downwards and does not
    // widen the column.
    GroupHint_Label->setMaximumWidth(ShowMap_Button->sizeHint().width());
    keepPlaceWhenHidden(GroupHint_Label);
    more->addWidget(GroupHint_Label);
    more->addStretch(1);
    layout->addLayout(more);
    layout->addStretch(1);

    connect(TypeGo_Button, &QPushButton::clicked, this, &TOutputTab::goType);
    // The field's text is copied into the operation before it runs, and goes to the core as typed,
    // without a check here. Afterwards showState() writes the core's own value back into the
    // field.
    connect(MonthGo_Button, &QPushButton::clicked, this,
            [this] { act([text = Month_Edit->text().toStdString()](OutputTab& s) { s.goMonth(text); }); });
    connect(PolygonGo_Button, &QPushButton::clicked, this,
            [this] { act([text = Polygon_Edit->text().toStdString()](OutputTab& s) { s.goPolygon(text); }); });
    // Enter in a field goes through the button's click(), so it takes the same path as the mouse
    // and does nothing while the button is disabled.
    connect(Month_Edit, &QLineEdit::returnPressed, MonthGo_Button, &QPushButton::click);
    connect(Polygon_Edit, &QLineEdit::returnPressed, PolygonGo_Button, &QPushButton::click);
    connect(Cancel_Button, &QPushButton::clicked, this, &TOutputTab::cancel);
    connect(ShowMap_Button, &QPushButton::clicked, this, &TOutputTab::showNetworkMapClicked);
    connect(MappingHelp_Button, &QPushButton::clicked, this, &TOutputTab::mappingHelpClicked);
    return panel;
}

// --- operations ---------------------------------------------------------------------------------

template <typename Operation>
void TOutputTab::act(Operation operation) {
    // The operation may call back into the tab through Voice before it returns, so the waiting
    // panel can be up by now; it is cleared before the new view is painted. Callers get results
    // out through variables captured by reference and read them after act() returns.
    operation(*state_);
    endWaiting();
    showState();
}

void TOutputTab::showView(const editing::WorkflowView& view) {
    // The mark comes from the workflow and not from the core's view, so it is kept here for
    // showState() to apply again at each repaint.
    goToInputEnabled_ = view.goToInputEnabled;
    GoToInput_Button->setEnabled(goToInputEnabled_);
}

void TOutputTab::showOutput(const editing::OutputShown& output) {
    // Sent first in all three cases, before the state is changed or replaced, so that listeners
    // let go of the old group in time.
    emit groupDropped();
    if (!output.file.empty()) {
        act([&](OutputTab& s) { s.showRunEnd(RunEnd::Completed, output.file, {}); });
        // The folder is remembered only if the core really has the file open after the call.
        if (outputOpen()) lastFolder_ = output.file.parent_path();
        return;
    }
    if (!output.lines.empty()) {
        act([&](OutputTab& s) { s.showRunFailure(output.lines); });
        return;
    }
    // The output is left behind: the tab starts afresh.
    Output_Memo->setLines(nullptr);
    // The old address belongs with the state that is about to go. With null here, the comparison
    // in showState() is sure to take the new state's lines as new ones and hand them to the view.
    shownLines_ = nullptr;
    // The new state speaks through the same voice. The last folder and the "Go to input" mark are
    // members of the tab and outlive the change.
    state_ = std::make_unique<OutputTab>(*voice_);
    showState();
}

void TOutputTab::tabShown() {
    act([](OutputTab& s) { s.show(); });
}

QString TOutputTab::statusLine() const { return QString::fromStdString(state_->view().statusLine); }

QString TOutputTab::dialogFolder() const {
    return QString::fromStdString((lastFolder_.empty() ? startFolder_ : lastFolder_).string());
}

bool TOutputTab::openOutput() {
    OutputRetrieval& retrieval = state_->retrieval();
    // The question is asked only when an output file is open; otherwise the file dialog comes at
    // once.
    if (retrieval.isOpen() && !retrieval.askForNewOutputFile()) {
        // No: the present file stays and shows again.
        tabShown();
        return false;
    }
    const auto chosen = ui_.chooseOpenFile(qText(texts::openOutput), qText(texts::outputFileFilter), dialogFolder());
    // When no file is chosen the path is empty and still goes to the core, whose answer alone
    // decides whether anything was opened. The same holds for group files.
    const fs::path file = chosen ? fs::path(chosen->toStdString()) : fs::path();
    bool opened = false;
    act([&](OutputTab& s) { opened = s.openOutput(file); });
    if (!opened) return false;
    lastFolder_ = file.parent_path();
    // The old group is dropped before the new file is announced, so a listener that reacts to
    // outputOpened() no longer has the former graph's windows.
    emit groupDropped();
    emit outputOpened();
    return true;
}

bool TOutputTab::openGroup() {
    const auto chosen = ui_.chooseOpenFile(qText(texts::openGroup), qText(texts::groupFileFilter), dialogFolder());
    const fs::path file = chosen ? fs::path(chosen->toStdString()) : fs::path();
    bool opened = false;
    // Unlike openOutput(), nothing is asked here first about a file that is already open.
    act([&](OutputTab& s) { opened = s.openGroup(file); });
    if (!opened) return false;
    lastFolder_ = file.parent_path();
    emit groupDropped();
    emit outputOpened();
    return true;
}

void TOutputTab::saveGroup() {
    const auto chosen = ui_.chooseSaveFile(qText(texts::saveGroup), qText(texts::groupFileFilter), dialogFolder(), "prn");
    const fs::path file = chosen ? fs::path(chosen->toStdString()) : fs::path();
    bool saved = false;
    act([&](OutputTab& s) { saved = s.saveGroup(file); });
    // A save that was abandoned or failed leaves the dialogs' folder as it was.
    if (saved) lastFolder_ = file.parent_path();
}

void TOutputTab::selectDataForGraphs() {
    act([](OutputTab& s) { s.selectDataForGraphs(); });
    // Sent whatever the core made of the request, and after the tab has been repainted.
    emit groupDropped();
}

void TOutputTab::goCategory() {
    const auto category = static_cast<OutputCategory>(Category_Group->checkedId());
    act([category](OutputTab& s) { s.goCategory(category); });
}

void TOutputTab::goType() {
    const TableType type = PerMonth_Radio->isChecked() ? TableType::PerMonth : TableType::PerPolygon;
    act([type](OutputTab& s) { s.goType(type); });
}

void TOutputTab::cancel() {
    // The core takes the step back and tells what is left for the tab to do. The signal goes out
    // only for ShowInputTab, and after act(), when the tab already shows its new state.
    OutputTabAction action = OutputTabAction::None;
    act([&](OutputTab& s) { action = s.cancel(); });
    if (action == OutputTabAction::ShowInputTab) emit cancelledToInput();
}

std::optional<maps::NetworkMapData> TOutputTab::mapNetwork() {
    if (!outputOpen()) return std::nullopt;
    const OutputRetrieval& retrieval = state_->retrieval();
    // The input file is worked out from the output file's path. The call gets ui_ and not voice_:
    // this is no act() operation, so nothing would take down a waiting panel raised from here.
    return maps::outputNetworkMapData(retrieval.network(), inputFileOfOutput(retrieval.outputFile()), ui_);
}

// --- waiting -------------------------------------------------------------------------------------

void TOutputTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel is in no layout and has to be moved by hand: 12 pixels from the right edge and 8
    // from the top. In a tab 1000 wide, the 320 wide panel starts at 1000 - 320 - 12 = 668; below
    // a width of 332 it stays at 0.
    Waiting_Panel->move(std::max(0, width() - Waiting_Panel->width() - 12), 8);
}

void TOutputTab::showWaitingPanel() {
    // No layout sizes the panel, and its height depends on whether the bar is shown, so it is
    // fitted anew each time before it is placed.
    Waiting_Panel->adjustSize();
    Waiting_Panel->move(std::max(0, width() - Waiting_Panel->width() - 12), 8);
    Waiting_Panel->show();
    Waiting_Panel->raise();
}

void TOutputTab::addWaitingLine(const QString& line) {
    // isHidden() tells of the panel's own mark. isVisible() would also be false while the whole
    // tab is out of sight, and the panel would be set up again for each line.
    if (Waiting_Panel->isHidden()) showWaitingPanel();
    Waiting_Memo->appendPlainText(line);
    Waiting_Memo->moveCursor(QTextCursor::End);
    Waiting_Memo->ensureCursorVisible();
    // The window paints while the file is read; what the user types waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TOutputTab::showProgress(int percent) {
    if (Progress_Bar->isHidden()) {
        // The bar is shown before the panel is fitted, so that its height counts. If waiting lines
        // have already brought up the panel, this second call enlarges it for the bar.
        Progress_Bar->show();
        showWaitingPanel();
    }
    Progress_Bar->setValue(percent);
    // Lets the bar repaint in the middle of the operation. Clicks and keys are held back, so the
    // user cannot start a second operation inside the running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TOutputTab::endWaiting() {
    // Runs after each operation, also when nothing was on show. Bar and panel are hidden together,
    // so a hidden bar is a sure sign that the next progress call must set up both.
    Waiting_Memo->clear();
    Progress_Bar->hide();
    Waiting_Panel->hide();
}

// --- the view ------------------------------------------------------------------------------------

void TOutputTab::showState() {
    const OutputTabView& v = state_->view();
    // The lines on show: the output file itself is shown where the core keeps it.
    const std::vector<std::string>& lines = state_->shownText();
    // Other lines start at the top; lines of the same length keep their scrolling.
    if (&lines != shownLines_ || lines.size() != shownCount_) {
        // Lines count as new when the vector is another one or its length has changed: 200 lines
        // that become 201 are set again, while 200 that stay 200 are only refreshed, since their
        // content may differ. shownLines_ serves for this comparison only and is not read through.
        Output_Memo->setLines(&lines);
        shownLines_ = &lines;
        shownCount_ = lines.size();
    } else {
        Output_Memo->refresh();
    }
    Output_Memo->setVisible(v.outputTextShown);
    // The text goes before the picture when the view asks for both.
    SaltPicture->setVisible(v.saltPictureShown && !v.outputTextShown);

    showControl(OpenOutput_Button, v.openOutput);
    showControl(OpenGroup_Button, v.openGroup);
    showControl(SelectData_Button, v.selectData);
    showControl(Symbols_Button, v.showSymbols);
    showControl(SaveGroup_Button, v.saveGroup);
    showControl(SeeGraph_Button, v.seeGraph);
    // Whether the button shows is the core's decision; whether it can be pressed is the
    // workflow's, kept by showView().
    GoToInput_Button->setVisible(v.goToInput.shown);
    GoToInput_Button->setEnabled(goToInputEnabled_);

    Categories_Panel->setVisible(v.categoriesPanelShown);
    // The balance is offered only for an output that has it beside it.
    for (QRadioButton* radio : Category_Radios) {
        if (radio->property("category").toInt() != static_cast<int>(OutputCategory::WaterSaltBalance)) continue;
        radio->setVisible(v.balanceOffered);
        // A hidden radio can still be the checked one, and goCategory() would then ask for a
        // balance that is not offered. The mark goes back to the first category.
        if (!v.balanceOffered && radio->isChecked()) Category_Radios.front()->setChecked(true);
    }
    CategoryGo_Button->setVisible(v.categoriesGoShown);
    Type_Panel->setVisible(v.typePanelShown);
    TypeGo_Button->setVisible(v.typeGoShown);
    MonthOrPolygon_Slot->setVisible(v.monthPanelShown || v.polygonPanelShown);
    // The polygon page wins if both are asked for. With neither, the month page is current, but
    // the slot around it is hidden.
    MonthOrPolygon_Layout->setCurrentWidget(v.polygonPanelShown ? Polygon_Panel : Month_Panel);
    MonthRange_Label->setText(QString::fromStdString(v.monthRange));
    PolygonRange_Label->setText(QString::fromStdString(v.polygonRange));
    setTextKeepingCursor(Month_Edit, v.monthField);
    setTextKeepingCursor(Polygon_Edit, v.polygonField);
    Cancel_Button->setVisible(v.cancelShown);
    ShowMap_Button->setVisible(v.showNetworkMapShown);
    MappingHelp_Button->setVisible(v.mappingHelpShown);
    // The whole row goes when none of these four is shown. The month and polygon slot, the mapping
    // help and the group hint lie inside it, so they can be seen only together with one of the
    // four.
    Steps_Panel->setVisible(v.categoriesPanelShown || v.typePanelShown || v.cancelShown || v.showNetworkMapShown);
    GroupHint_Label->setVisible(v.groupHintShown);
}

}  // namespace terravel::app
