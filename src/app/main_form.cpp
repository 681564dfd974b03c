/*
 * Passes what the user does in the tabs, the menu and the auxiliary windows to the input workflow
 * or the editor session and puts the result on screen. An action usually goes through act or
 * actInEditor, which run one operation and receive an outcome; apply carries out the single
 * effects the outcome asks for and ends with showView, which redraws the tabs and the status line
 * from the workflow's current view. The workflow, the general boxes and the network window share
 * data_. While applying_ is set, tab changes come from the redraw itself and tabChanged ignores
 * them. Closing hides the windows and leaves the end of the program to the exit window.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>

#include "app/auxiliary_forms.h"
#include "app/general_input_tab.h"
#include "app/group_editor_tab.h"
#include "app/help_texts.h"
#include "app/lines_view.h"
#include "app/graphics_tab.h"
#include "app/network_form.h"
#include "app/output_tab.h"
#include "app/text_tab.h"
#include "app/window_placement.h"
#include "checks/network_check.h"

namespace terravel::app {

namespace fs = std::filesystem;
using editing::EditorOutcome;
using editing::MainTab;
using editing::Outcome;
using Editor = editing::EditorSession;
using Workflow = editing::InputWorkflow;

namespace {

// The captions of the tab sheets, in the order of MainTab.
const char* const tabCaptions[editing::MainTabCount] = {" Intro ", " Figure ", "General input ", "Polygonal input",
                                                        "Monthly input", " Output ", "Graphics "};

}  // namespace

// The order of construction matters: the workflow takes the run interface, the editor session
// takes the workflow, and the group tabs take the editor session, so each must exist before the
// next is made. A null `ui` is replaced by a new QtRunInterface, so ui_ can be dereferenced
// throughout.
TMainForm::TMainForm(fs::path startFolder, std::unique_ptr<QtRunInterface> ui, QWidget* parent)
    : TBaseForm(parent), ui_(ui ? std::move(ui) : std::make_unique<QtRunInterface>()) {
    setObjectName("MainForm");
    setWindowTitle("Terravel: salinity, water table and drainage of irrigated land over a polygonal network");
    QApplication::setApplicationName("Terravel");
    ui_->setMainWindow(this);
    workflow_ = std::make_unique<Workflow>(std::move(startFolder), data_, *ui_, *ui_);
    editor_ = std::make_unique<Editor>(*workflow_, *ui_);
    // Cells are shown with the decimal separator of the user's settings at start-up.
    editor_->setDecimalSeparator(QLocale().decimalPoint() == "," ? ',' : '.');

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    setCentralWidget(Tabs);
    GeneralTab = new TGeneralInputTab(Tabs);
    PolygonalTab = new TGroupEditorTab(TGroupEditorTab::Kind::Polygonal, *editor_, Tabs);
    MonthlyTab = new TGroupEditorTab(TGroupEditorTab::Kind::Monthly, *editor_, Tabs);
    // The output tab comes before the graphics tab, which takes a reference to it.
    OutputTab = new TOutputTab(*ui_, workflow_->startFolder(), Tabs);
    GraphicsTab = new TGraphicsTab(*OutputTab, *ui_, Tabs);
    pages_[editing::tabIndex(MainTab::Intro)] = new TTextTab("IntroSheet", introText(), Tabs);
    pages_[editing::tabIndex(MainTab::Figure)] = new TTextTab("FigureSheet", figureText(), Tabs);
    pages_[editing::tabIndex(MainTab::General)] = GeneralTab;
    pages_[editing::tabIndex(MainTab::Polygonal)] = PolygonalTab;
    pages_[editing::tabIndex(MainTab::Monthly)] = MonthlyTab;
    pages_[editing::tabIndex(MainTab::Output)] = OutputTab;
    pages_[editing::tabIndex(MainTab::Graphics)] = GraphicsTab;
    // Pages are added in array order, so a tab's position, its entry in pages_ and its caption
    // agree: " Output " is caption 5, and the output page must sit at index 5. tabChanged relies
    // on this when it casts a position back to MainTab.
    for (int t = 0; t < editing::MainTabCount; ++t) Tabs->addTab(pages_[t], tabCaptions[t]);

    buildMenu();

    // The auxiliary windows are created once and live as long as the main window.
    symbolsForm_ = std::make_unique<TSymbolsForm>();
    // The nodal help window keeps to this order because it takes the example window by reference.
    // Members are destroyed in reverse order of declaration, so the help window also goes first.
    exampleForm_ = std::make_unique<TExampleForm>();
    nodalHelpForm_ = std::make_unique<TNodalHelpForm>(*exampleForm_);
    mappingForm_ = std::make_unique<TMappingForm>();
    warningForm_ = std::make_unique<TWarningForm>();
    closeForm_ = std::make_unique<TCloseForm>();
    networkForm_ = std::make_unique<TNetworkForm>(data_, *ui_);
    connect(closeForm_.get(), &TCloseForm::finished, this, &TMainForm::programFinished);
    // The map is drawn only for a network the network check accepts; the check
    // also puts the neighbours in the clockwise order the outlines follow.
    networkForm_->setNetworkCheck([this] {
        // Only an open conductivity group is checked as such; with any other group, or none, the
        // check runs as for the overall data.
        const auto group = workflow_->currentGroup();
        const GroupCode selected = group == GroupCode::Conduct ? GroupCode::Conduct : GroupCode::Overall;
        return checkNetworkAndConductivities(data_, selected, *ui_).accepted;
    });

    // The auxiliary windows must exist by now, because connectResultTabs connects signals directly
    // to networkForm_.
    connectTabs();
    connectRunInterface();
    // Connected only after the pages are in: QTabWidget makes the first tab added current and
    // signals it, and tabChanged would hand that to the workflow as if the user had chosen the
    // tab.
    connect(Tabs, &QTabWidget::currentChanged, this, &TMainForm::tabChanged);

    resize(900, 640);
    // Starting goes through act like any user action, so its outcome is applied and the first view
    // drawn before the constructor returns.
    act([](Workflow& w) { return w.start(); });
}

// Members are destroyed before the base class, so if the tabs were left to Qt's parent ownership
// they would outlive editor_ and workflow_. takeCentralWidget gives up that ownership, which makes
// the delete here the only one.
TMainForm::~TMainForm() {
    // The tabs show the editor session's grids and the workflow's state: they
    // go while both still exist (the window closing would ask the grids for
    // their labels once more).
    delete takeCentralWidget();
}

// An empty std::function converts to false, so guided construction is offered only when a callback
// was given. apply tests the callback again before it calls it.
void TMainForm::setConnections(Connections connections) {
    connections_ = std::move(connections);
    PolygonalTab->setGuidedConstructionAvailable(static_cast<bool>(connections_.guidedConstruction));
}

// --- menu and tabs --------------------------------------------------------------------

void TMainForm::buildMenu() {
    // The open action is kept in a member because showView enables and disables it with the
    // workflow's view.
    QMenu* file = menuBar()->addMenu("File");
    OpenInput_Action = file->addAction("Open input", QKeySequence("Ctrl+I"), this,
                                       [this] { act([](Workflow& w) { return w.openInput(); }); });
    OpenInput_Action->setToolTip("Open an existing datafile");
    OpenInput_Action->setStatusTip("Open an existing datafile");
    SaveInput_Action = file->addAction("Save input", QKeySequence("Ctrl+S"), this, [this] {
        // A shortcut does not move the focus, so a title still being typed may not have reached
        // the workflow yet; it is read here before the save.
        readTitles();
        act([](Workflow& w) { return w.saveAllCalculate(); });
    });
    SaveInput_Action->setToolTip("Save the data into a datafile");
    SaveInput_Action->setStatusTip("Save the data into a datafile");
    // Output, output groups and graphs are opened from the output and graphics tabs.
    file->addAction("Open output", QKeySequence("Ctrl+O"), this, [this] {
        // Showing the tab runs tabChanged, even when the tab is already current, so the workflow
        // knows of the change before the output tab opens anything.
        showTab(MainTab::Output);
        OutputTab->openOutput();
    });
    file->addAction("Open output group", QKeySequence("Ctrl+U"), this, [this] {
        showTab(MainTab::Output);
        OutputTab->openGroup();
    });
    // No showTab is needed here: the graphics tab asks for the tab it wants with showTabWanted and
    // outputTabWanted, which connectResultTabs connects.
    file->addAction("Open graph", QKeySequence("Ctrl+G"), this, [this] { GraphicsTab->openGraph(); });
    file->addAction("Print", QKeySequence("Ctrl+P"));
    // Ctrl+X is the shortcut of Cut; two actions cannot share it.
    file->addAction("Exit", this, [this] { close(); });

    QMenu* editMenu = menuBar()->addMenu("&Edit");
    // qobject_cast gives null both when nothing has the focus and when the focused widget is of
    // another class, so an edit action without a fitting target does nothing.
    auto focusedEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    auto focusedText = [] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); };
    // The two helpers are locals of buildMenu and are gone when the action fires, so the edit
    // actions capture them by value.
    editMenu->addAction("Cut", QKeySequence("Ctrl+X"), this, [=] {
        if (auto* e = focusedEdit()) e->cut();
        if (auto* t = focusedText()) t->cut();
    });
    editMenu->addAction("Copy", QKeySequence("Ctrl+C"), this, [=, this] {
        if (auto* e = focusedEdit()) e->copy();
        if (auto* t = focusedText()) t->copy();
        // The lines view is a read-only widget of its own class, so it needs its own branch here
        // and has none in Cut and Paste.
        if (auto* lines = qobject_cast<TLinesView*>(QApplication::focusWidget())) lines->copy();
        for (TGroupEditorTab* tab : {PolygonalTab, MonthlyTab})
            if (tab->gridHasFocus()) tab->copyCells();
    });
    editMenu->addAction("Paste", QKeySequence("Ctrl+V"), this, [=, this] {
        if (auto* e = focusedEdit()) e->paste();
        if (auto* t = focusedText()) t->paste();
        for (TGroupEditorTab* tab : {PolygonalTab, MonthlyTab})
            if (tab->gridHasFocus()) tab->pasteCells();
    });
    editMenu->addAction("Delete", QKeySequence(Qt::Key_Delete), this, [=] {
        // Without a selection, QLineEdit::del removes the character to the right of the cursor,
        // whereas the text branch below removes selected text only.
        if (auto* e = focusedEdit()) e->del();
        if (auto* t = focusedText()) t->textCursor().removeSelectedText();
    });
}

// Each signal becomes one operation: act for those of the workflow, actInEditor for those of the
// editor session. Choosing the wrong one would skip either the followWorkflow step or the editor's
// own grid flags.
void TMainForm::connectTabs() {
    using editing::GeneralBox;
    TGeneralInputTab* g = GeneralTab;
    connect(g, &TGeneralInputTab::saveClicked, this, [this] {
        // saveButton gets no arguments, so the titles and the box texts must be in the workflow
        // before it runs.
        readTitles();
        workflow_->setGeneralBoxes(GeneralTab->boxes());
        act([](Workflow& w) { return w.saveButton(); });
    });
    connect(g, &TGeneralInputTab::openInputClicked, this, [this] { act([](Workflow& w) { return w.openInput(); }); });
    connect(g, &TGeneralInputTab::restartClicked, this, [this] { act([](Workflow& w) { return w.restart(); }); });
    connect(g, &TGeneralInputTab::calculateClicked, this, [this] { act([](Workflow& w) { return w.calculate(); }); });
    connect(g, &TGeneralInputTab::showSymbolsClicked, this, [this] { showSymbols("Input"); });
    connect(g, &TGeneralInputTab::firstAidClicked, this, [this] { openInsideScreen(nodalHelpForm_.get()); });
    connect(g, &TGeneralInputTab::boxEntered, this, [this](GeneralBox box) { act([box](Workflow& w) { return w.enterBox(box); }); });
    connect(g, &TGeneralInputTab::accuracyEntered, this, [this] { act([](Workflow& w) { return w.enterAccuracy(); }); });
    connect(g, &TGeneralInputTab::boxTyped, this, [this](GeneralBox box) { act([box](Workflow& w) { return w.typeInNumberBox(box); }); });
    // This does not use act because the outcome may hold a new text for the very box that was
    // left, and apply does not know which box that is. The text goes in before apply redraws the
    // window.
    connect(g, &TGeneralInputTab::boxLeft, this, [this](GeneralBox box, const QString& text) {
        const Outcome outcome = workflow_->leaveBox(box, text.toStdString());
        if (outcome.boxText) GeneralTab->setBoxText(box, QString::fromStdString(*outcome.boxText));
        apply(outcome);
    });
    connect(g, &TGeneralInputTab::accuracyChosen, this, [this](int level) { act([level](Workflow& w) { return w.chooseAccuracy(level); }); });
    connect(g, &TGeneralInputTab::titlesLeft, this, [this] { readTitles(); });

    // Both tabs work on the same editor session, so the same handlers serve either of them.
    for (TGroupEditorTab* tab : {PolygonalTab, MonthlyTab}) {
        connect(tab, &TGroupEditorTab::goClicked, this,
                [this](GroupCode group) { actInEditor([group](Editor& e) { return e.openGroup(group); }); });
        connect(tab, &TGroupEditorTab::saveGroupClicked, this, [this] { actInEditor([](Editor& e) { return e.saveGroup(); }); });
        connect(tab, &TGroupEditorTab::cancelGroupClicked, this, [this] { actInEditor([](Editor& e) { return e.cancelGroup(); }); });
        // Cancelling the list of groups is a step of the workflow, unlike cancelling an open
        // group, which the editor session handles.
        connect(tab, &TGroupEditorTab::groupListCancelClicked, this, [this] { act([](Workflow& w) { return w.groupListCancel(); }); });
        connect(tab, &TGroupEditorTab::showNetworkMapClicked, this, &TMainForm::showNetworkMap);
        connect(tab, &TGroupEditorTab::showSymbolsClicked, this, [this] { showSymbols("Input"); });
    }
    connect(PolygonalTab, &TGroupEditorTab::rotationKeyClicked, this, [this] { showSymbols("KrHelp"); });
    connect(PolygonalTab, &TGroupEditorTab::networkChoiceClicked, this, [this](editing::NetworkChoice choice) {
        actInEditor([choice](Editor& e) { return e.networkChoice(choice); });
    });
    connect(PolygonalTab, &TGroupEditorTab::networkChoiceCancelClicked, this,
            [this] { act([](Workflow& w) { return w.networkChoiceCancel(); }); });

    connect(OutputTab, &TOutputTab::goToInputClicked, this, [this] { act([](Workflow& w) { return w.returnToInput(); }); });
    connect(GraphicsTab, &TGraphicsTab::goToInputClicked, this, [this] { act([](Workflow& w) { return w.returnToInput(); }); });
    connect(OutputTab, &TOutputTab::showNetworkMapClicked, this, &TMainForm::showResultsNetworkMap);
    connect(OutputTab, &TOutputTab::showSymbolsClicked, this, [this] { showSymbols("Output"); });
    connect(OutputTab, &TOutputTab::mappingHelpClicked, this, [this] { openInsideScreen(mappingForm_.get()); });
    connect(GraphicsTab, &TGraphicsTab::showSymbolsClicked, this, [this] { showSymbols("Output"); });
    connectResultTabs();
}

void TMainForm::connectResultTabs() {
    connect(OutputTab, &TOutputTab::cancelledToInput, this, [this] { showTab(MainTab::General); });
    connect(OutputTab, &TOutputTab::outputOpened, this, [this] { act([](Workflow& w) { return w.outputOpened(); }); });
    // The network window can show a map coloured with values of the output, so it is hidden when
    // the group is dropped.
    connect(OutputTab, &TOutputTab::groupDropped, networkForm_.get(), &QWidget::hide);
    connect(GraphicsTab, &TGraphicsTab::showTabWanted, this, [this] { showTab(MainTab::Graphics); });
    connect(GraphicsTab, &TGraphicsTab::outputTabWanted, this, [this] { showTab(MainTab::Output); });
    connect(GraphicsTab, &TGraphicsTab::networkMapWanted, this, &TMainForm::showResultsNetworkMap);
    connect(GraphicsTab, &TGraphicsTab::networkMapHidden, networkForm_.get(), &QWidget::hide);
    connect(GraphicsTab, &TGraphicsTab::colourMapReady, this, [this](const maps::ColourMapData& map) {
        // Without an output group there is no month to pass on, and the layer source then gets an
        // empty one.
        const auto& group = GraphicsTab->state().group();
        showOutputNetworkMap(group ? std::optional<int>(group->month) : std::nullopt, map);
    });
    networkForm_->setCrossSectionAction([this] { GraphicsTab->crossSection(); });
}

// The run interface reports through these hooks and needs to know no widgets: progress goes to the
// general tab and warnings collect in the warning window. The hooks look the widgets up when they
// are called, not when they are set.
void TMainForm::connectRunInterface() {
    QtRunInterface::Hooks hooks;
    hooks.progressLine = [this](const QString& line) { GeneralTab->addWaitLine(line); };
    hooks.progress = [this](int percent) { GeneralTab->setProgressPercent(percent); };
    // A run starts: the window shows the workflow as it stands (the file just
    // saved, an empty wait panel) before the run holds the thread.
    hooks.showProgressBar = [this] {
        // A run begun by an operation is still inside act, which redraws only after the operation
        // returns, hence the extra redraw here.
        showView();
        GeneralTab->startProgress();
    };
    hooks.monthsDone = [this](int done, int months) { GeneralTab->setMonthsDone(done, months); };
    hooks.warningLine = [this](const QString& line) { warningForm_->addLine(line); };
    hooks.clearWarnings = [this] { warningForm_->clearLines(); };
    hooks.showWarnings = [this] { warningForm_->showLines(); };
    ui_->setHooks(std::move(hooks));
}

// --- applying the workflow -----------------------------------------------------------------

void TMainForm::act(const std::function<Outcome(Workflow&)>& operation) {
    // The workflow's plain outcome is wrapped in an editor outcome, so that the grid changes
    // merged in below travel with it to apply.
    EditorOutcome outcome;
    outcome.workflow = operation(*workflow_);
    // The reset comes before followWorkflow, so the editors follow the workflow from an empty
    // state. Setting gridClosed makes apply tell both group tabs that their grid is gone.
    if (outcome.workflow.editorsReset) {
        editor_->reset();
        outcome.gridClosed = true;
    }
    // The editors follow the workflow: a grid it opened by itself (the overall
    // data when polygons are added or removed) shows, one it left closes.
    editing::merge(outcome, editor_->followWorkflow());
    apply(outcome);
}

// The editor session returns a full EditorOutcome, with the workflow's part inside, so
// followWorkflow is not called here as it is in act.
void TMainForm::actInEditor(const std::function<EditorOutcome(Editor&)>& operation) { applyOutcome(operation(*editor_)); }

void TMainForm::applyOutcome(EditorOutcome outcome) {
    // A reset also discards a grid the operation has just opened, so gridOpened is cleared and
    // only the closing is reported.
    if (outcome.workflow.editorsReset) {
        editor_->reset();
        outcome.gridClosed = true;
        outcome.gridOpened = false;
    }
    apply(outcome);
}

void TMainForm::apply(const EditorOutcome& outcome) {
    // Both group tabs are told, whichever of them holds the grid, and before the workflow part is
    // applied, because that part ends with a redraw.
    if (outcome.gridOpened || outcome.gridClosed) {
        PolygonalTab->gridChanged();
        MonthlyTab->gridChanged();
    }
    apply(outcome.workflow);
}

// The flags are independent of each other, and an outcome with none set still redraws the window.
// showView stays last so that it shows the state left by all the steps before it.
void TMainForm::apply(const Outcome& outcome) {
    if (outcome.fillGeneralBoxes) GeneralTab->fillBoxes(data_.general);
    if (outcome.hideWarnings) warningForm_->hide();
    if (outcome.hideNetworkMap) networkForm_->hide();
    if (outcome.output) {
        // The output tab is on show while it reads the output file, its waiting texts in sight.
        if (outcome.showTab == MainTab::Output) {
            // showView has not run yet, so the tab is brought forward by hand; the flag keeps
            // tabChanged from reporting this to the workflow as a choice of the user.
            applying_ = true;
            Tabs->setCurrentIndex(editing::tabIndex(MainTab::Output));
            applying_ = false;
        }
        OutputTab->showOutput(*outcome.output);
    }
    if (outcome.openGuidedConstruction && connections_.guidedConstruction) connections_.guidedConstruction(*this);
    if (outcome.showNetworkMap) {
        // The same window also shows coloured maps of the output, so a colour map left from there
        // is removed before the data set's network is drawn.
        networkForm_->setColourMap(std::nullopt);
        networkForm_->setDialogFolder(QString::fromStdString(workflow_->existingDataFolder().string()));
        networkForm_->setLayerSource(gis::dataSetLayer(data_, workflow_->existingDataFolder()));
        networkForm_->openWindow();
    }
    showView();
}

void TMainForm::showView() {
    // The tab calls below can emit currentChanged. Without the flag, tabChanged would start
    // another act, whose apply comes back here and redraws again.
    applying_ = true;
    const editing::WorkflowView view = workflow_->view(workflow_->currentTab());
    // The current tab first, so that hiding another never moves the selection.
    Tabs->setTabVisible(editing::tabIndex(workflow_->currentTab()), true);
    Tabs->setCurrentIndex(editing::tabIndex(workflow_->currentTab()));
    // All tabs follow the view only now, when the current one is already selected.
    for (int t = 0; t < editing::MainTabCount; ++t) Tabs->setTabVisible(t, view.tabVisible[static_cast<size_t>(t)]);
    setStatusText(QString::fromStdString(view.status));
    OpenInput_Action->setEnabled(view.openInputEnabled);
    GeneralTab->showView(view);
    PolygonalTab->showView(view);
    MonthlyTab->showView(view);
    OutputTab->showView(view);
    GraphicsTab->showView(view);
    applying_ = false;
}

// The last view may have hidden the tab, so it is made visible before it is selected. QTabWidget
// emits nothing when the current index is set again, so in that case tabChanged is called directly
// and the page and the workflow are told all the same.
void TMainForm::showTab(MainTab tab) {
    Tabs->setTabVisible(editing::tabIndex(tab), true);
    if (Tabs->currentIndex() == editing::tabIndex(tab))
        tabChanged(editing::tabIndex(tab));
    else
        Tabs->setCurrentIndex(editing::tabIndex(tab));
}

// QTabWidget reports -1 when no tab is current, which must not be cast to a MainTab. The page
// hears of the change before the workflow does, and the act at the end redraws the whole window.
void TMainForm::tabChanged(int index) {
    if (applying_ || index < 0) return;
    if (index != editing::tabIndex(MainTab::Output)) mappingForm_->hide();
    if (index == editing::tabIndex(MainTab::Output)) OutputTab->tabShown();
    if (index == editing::tabIndex(MainTab::Graphics)) GraphicsTab->tabShown();
    act([index](Workflow& w) { return w.tabShown(static_cast<MainTab>(index)); });
}

// This only hands the texts over, without apply or a redraw, so it can be called ahead of another
// operation.
void TMainForm::readTitles() {
    workflow_->leaveTitles(GeneralTab->title1().toStdString(), GeneralTab->title2().toStdString());
}

// --- auxiliary windows ----------------------------------------------------------------------

void TMainForm::openInsideScreen(QWidget* window) { app::openInsideScreen(window, this); }

void TMainForm::showNetworkMap() { act([](Workflow& w) { return w.showNetworkMap(); }); }

void TMainForm::showResultsNetworkMap() {
    // The network of the output file on show; without one, the data set's.
    if (!OutputTab->outputOpen()) {
        showNetworkMap();
        return;
    }
    // With neither month nor colour map, the bare network of the output file is drawn.
    showOutputNetworkMap(std::nullopt, std::nullopt);
}

// The window is shared with the data set's map, so the folder and the layer source set by apply
// are replaced here, before the network is shown.
void TMainForm::showOutputNetworkMap(std::optional<int> month, std::optional<maps::ColourMapData> colourMap) {
    networkForm_->setDialogFolder(OutputTab->dialogFolder());
    networkForm_->setLayerSource(gis::outputLayer(OutputTab->state().retrieval().outputFile(), month));
    networkForm_->showNetwork(OutputTab->mapNetwork(), std::move(colourMap));
}

// One window serves the modes "Input", "Output" and "KrHelp", so the mode must be set before it is
// shown.
void TMainForm::showSymbols(const QString& mode) {
    symbolsForm_->setMode(mode);
    symbolsForm_->showSymbols();
}

// --- closing ------------------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
    // The window does not close by itself: the work files go, the edit buffers
    // are released and the exit window ends the program.
    event->ignore();
    workflow_->close();
    // From here on, showEvent can tell the window being shown again during the exit from an
    // ordinary showing.
    closing_ = true;
    hide();
    // These windows were created without a parent, so hiding the main window does not hide them.
    // The exit window is left out because it is shown next.
    for (QWidget* w : std::initializer_list<QWidget*>{symbolsForm_.get(), exampleForm_.get(), nodalHelpForm_.get(),
                                                       mappingForm_.get(), warningForm_.get(), networkForm_.get()})
        w->hide();
    closeForm_->showExit();
}

void TMainForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    // If the main window is shown again while the exit window is still up, the program ends
    // instead of resuming with a workflow that is already closed.
    if (closing_ && closeForm_->isVisible()) emit programFinished();
}

}  // namespace terravel::app
