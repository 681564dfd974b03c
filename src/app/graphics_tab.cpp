/*
 * Shows the graph of the output tab's current group and leads the user through the polygon
 * selection and the colour map. The decisions are made by state_; this code passes actions to it,
 * opens or hides the window that the outcome asks for, and copies the resulting view to the
 * controls in showState. A group enters through takeGroup, on "See graph", for a cross section or
 * when the tab is shown, and groupSerial_ records which one state_ holds. Changes of tab are
 * requested by signals.
 */
#include "app/graphics_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/colour_map_forms.h"
#include "app/controls.h"
#include "app/map_painter.h"
#include "app/output_tab.h"
#include "app/picture_view.h"
#include "app/qt_run_interface.h"
#include "app/selection_forms.h"
#include "app/window_placement.h"
#include "maps/maps_messages.h"
#include "maps/picture_files.h"
#include "output/output_tab_texts.h"

namespace terravel::app {

namespace fs = std::filesystem;
namespace messages = maps::messages;

TGraphicsTab::TGraphicsTab(TOutputTab& output, QtRunInterface& ui, QWidget* parent)
    : QWidget(parent), output_(output), ui_(ui) {
    setObjectName("GraphicsSheet");
    auto* layout = new QVBoxLayout(this);
    Graph_Image = new TPictureView(this);
    Graph_Image->setObjectName("Graph_Image");
    layout->addWidget(Graph_Image, 1);
    SaltPicture = new TPictureView(this);
    SaltPicture->setObjectName("GraphicsSaltPicture");
    // The salt picture is set once here; showState only decides whether it or the graph is
    // visible.
    SaltPicture->setPicture(saltPicture());
    layout->addWidget(SaltPicture, 1);

    UseSelection_Button = makeButton(this, "UseSelection_Button", qText(messages::useSelection));
    SeeMap_Button = makeButton(this, "SeeMap_Button", qText(messages::seeMap));
    GoToInput_Button = makeButton(this, "GraphicsGoToInput_Button", qText(messages::goToInput), qText(messages::goToInputHint));
    Symbols_Button = makeButton(this, "GraphicsSymbols_Button", qText(messages::symbols), qText(messages::symbolsHint));
    SaveGraph_Button = makeButton(this, "SaveGraph_Button", qText(messages::saveGraph), qText(messages::saveGraphHint));
    OpenOutput_Button = makeButton(this, "GraphicsOpenOutput_Button", qText(messages::openOutput),
                                   qText(output_tab_texts::openOutputHint));
    OpenGroup_Button = makeButton(this, "GraphicsOpenGroup_Button", qText(messages::openGroup), qText(messages::openGroupHint));
    OpenGraph_Button = makeButton(this, "OpenGraph_Button", qText(messages::openGraph).trimmed(), qText(messages::openGraphHint));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {UseSelection_Button, SeeMap_Button, GoToInput_Button, Symbols_Button, SaveGraph_Button,
                           OpenOutput_Button, OpenGroup_Button, OpenGraph_Button})
        buttons->addWidget(b);
    // These five can be hidden by showState and keep their places, so that the others do not
    // shift. The three open buttons stay visible and need no reserved place.
    for (QPushButton* b : {UseSelection_Button, SeeMap_Button, GoToInput_Button, Symbols_Button, SaveGraph_Button})
        keepPlaceWhenHidden(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    QStringList hint;
    for (std::string_view line : messages::selectionHint) hint << qText(line);
    SelectionHint_Label = new QLabel(hint.join(' '), this);
    SelectionHint_Label->setObjectName("SelectionHint_Label");
    keepPlaceWhenHidden(SelectionHint_Label);
    layout->addWidget(SelectionHint_Label);

    // The windows of the graph and the map: dialogs of the main window (not
    // modal), so that they stay above it and never fall behind it.
    SelectionForm = new TSelectionForm(state_.selectionWindow(), this);
    SelectExampleForm = new TSelectExampleForm(this);
    ColumnForm = new TColumnForm(this);
    // The form gets a reference to the class window inside state_, so limits set there are the
    // ones that classReady later asks the core to use.
    ClassForm = new TClassForm(state_.colourMaps().classWindow(), this);

    connect(UseSelection_Button, &QPushButton::clicked, this, &TGraphicsTab::openSelection);
    connect(SeeMap_Button, &QPushButton::clicked, this, &TGraphicsTab::seeMap);
    connect(GoToInput_Button, &QPushButton::clicked, this, &TGraphicsTab::goToInputClicked);
    connect(Symbols_Button, &QPushButton::clicked, this, &TGraphicsTab::showSymbolsClicked);
    connect(SaveGraph_Button, &QPushButton::clicked, this, &TGraphicsTab::saveGraph);
    // A file opened here is shown where files are shown: on the output tab.
    connect(OpenOutput_Button, &QPushButton::clicked, this, [this] {
        if (output_.openOutput()) emit outputTabWanted();
    });
    connect(OpenGroup_Button, &QPushButton::clicked, this, [this] {
        if (output_.openGroup()) emit outputTabWanted();
    });
    connect(OpenGraph_Button, &QPushButton::clicked, this, &TGraphicsTab::openGraph);

    connect(&output_, &TOutputTab::seeGraphClicked, this, &TGraphicsTab::seeGraph);
    // A dropped group is not taken again by its number: an output opened anew
    // numbers its groups from the start.
    connect(&output_, &TOutputTab::groupDropped, this, [this] {
        groupSerial_ = -1;
        hideGroupWindows();
    });
    connect(SelectionForm, &TSelectionForm::readyClicked, this, &TGraphicsTab::selectionReady);
    connect(SelectionForm, &TSelectionForm::closedByUser, this, &TGraphicsTab::selectionClosed);
    connect(SelectionForm, &TSelectionForm::networkMapClicked, this, &TGraphicsTab::networkMapWanted);
    connect(SelectionForm, &TSelectionForm::exampleClicked, this, &TGraphicsTab::toggleExample);
    connect(SelectExampleForm, &TSelectExampleForm::closedByUser, this, [this] {
        // Closing the example window by its own frame does not pass through toggleExample, so the
        // state still says it is shown. It is flipped only in that case; an unconditional toggle
        // could switch it on. The selection window then refreshes what it shows of this state.
        if (state_.selectionWindow().exampleShown()) state_.selectionWindow().toggleExample();
        SelectionForm->showExampleState();
    });
    connect(ColumnForm, &TColumnForm::goClicked, this, &TGraphicsTab::columnChosen);
    connect(ClassForm, &TClassForm::readyClicked, this, &TGraphicsTab::classReady);
    connect(ClassForm, &TClassForm::cancelClicked, ClassForm, &QWidget::hide);

    showState();
}

TGraphicsTab::~TGraphicsTab() = default;

const QImage& TGraphicsTab::graphPicture() const { return Graph_Image->picture(); }

// The flag is kept as well as applied, because tabShown passes it to state_ and showState sets the
// button from it again.
void TGraphicsTab::showView(const editing::WorkflowView& view) {
    goToInputEnabled_ = view.goToInputEnabled;
    GoToInput_Button->setEnabled(goToInputEnabled_);
}

// --- the graph ------------------------------------------------------------------------------------

void TGraphicsTab::takeGroup() {
    const OutputTab& output = output_.state();
    // The group is dereferenced without a test, so callers must know that there is one. tabShown
    // and crossSection check groupReady first, and seeGraph goes on only when the output tab
    // answers with an action.
    state_.setGroup(*output.retrieval().group(), output.networkNodes(), output.seeGraph());
    // Remembering the number lets tabShown leave a group alone that state_ already has. With
    // number 4 held and 4 on the output tab nothing is taken; with 5 there the new group is.
    groupSerial_ = output.groupSerial();
}

void TGraphicsTab::tabShown() {
    const OutputTab& output = output_.state();
    // The group of the output tab is drawn, whether or not "See graph" handed it over.
    if (output.groupReady() && output.groupSerial() != groupSerial_) takeGroup();
    // state_ works out the drawing and the view first; the picture and the controls are then taken
    // from it. Another order would show the results of the previous showing.
    state_.show(output.groupReady(), goToInputEnabled_);
    Graph_Image->setPicture(paintPicture(state_.drawing().picture));
    showState();
    const maps::GraphDrawing& drawing = state_.drawing();
    // The message is given only when the graph has its place on the tab but nothing could be drawn
    // and a reason is known. It comes last, with the tab already up to date behind it.
    if (state_.view().graphShown && !drawing.drawn && !drawing.message.empty()) ui_.showMessage(drawing.message);
}

void TGraphicsTab::seeGraph() {
    const SeeGraphOutcome outcome = output_.state().seeGraph();
    if (outcome.action == OutputTabAction::None) return;
    takeGroup();
    // Windows still open may belong to the group shown before, so they are closed before a
    // selection is opened or the tab is shown.
    hideGroupWindows();
    if (outcome.action == OutputTabAction::AskForSelection) {
        ui_.showMessage(outcome.message);
        openSelection();
        // The tab is not asked for yet: selectionReady does that when enough polygons are chosen.
        return;
    }
    emit showTabWanted();
}

// Needs a group that is ready and a table per month; otherwise the user gets a message and nothing
// changes. With both present the group is taken even if it is already held, and the selection
// opens straight away.
void TGraphicsTab::crossSection() {
    const OutputTab& output = output_.state();
    if (!output.groupReady() || !output.perMonthTable()) {
        ui_.showMessage(std::string(messages::crossSectionNeedsTable));
        return;
    }
    takeGroup();
    openSelection();
}

void TGraphicsTab::saveGraph() {
    const auto chosen = ui_.chooseSaveFile(qText(messages::saveGraph), pictureFileFilters().join(";;"), output_.dialogFolder(), "bmp");
    // Cancelling the file choice gives an empty path, which is handed to state_ like any other.
    // The folder is remembered only when saveGraph reports success, so a cancelled or failed save
    // leaves the dialog folder as it was.
    const fs::path file = chosen ? fs::path(chosen->toStdString()) : fs::path();
    if (state_.saveGraph(file, ui_)) output_.setDialogFolder(file.parent_path());
}

void TGraphicsTab::openGraph() {
    // The tab is on show first, so that showing it does not replace the picture.
    emit showTabWanted();
    const auto chosen = ui_.chooseOpenFile(qText(messages::openGraph).trimmed(), qText(messages::pictureFileFilter),
                                           output_.dialogFolder());
    const fs::path file = chosen ? fs::path(chosen->toStdString()) : fs::path();
    // state_ judges the path first, the empty one of a cancelled choice included. Only then is the
    // file read.
    if (!state_.openGraph(file, ui_)) return;
    const QImage picture = readPictureFile(QString::fromStdString(file.string()));
    // A null image means that the file could not be read as a picture. The old picture and the
    // dialog folder then stay as they are.
    if (picture.isNull()) {
        ui_.showMessage(messages::pictureNotReadable(file.string()));
        return;
    }
    output_.setDialogFolder(file.parent_path());
    Graph_Image->setPicture(picture);
    showState();
}

// --- the polygon selection ------------------------------------------------------------------------

void TGraphicsTab::openSelection() {
    // The state is opened before the form shows its rows, since both work on the same selection
    // window. The example window is put away so that each selection starts without it.
    state_.openSelection();
    SelectionForm->showRows();
    SelectExampleForm->hide();
    openInsideScreen(SelectionForm, window());
}

// Three outcomes are told apart. A refused selection leaves the window open to be corrected; one
// with not enough polygons closes it and leads back to the output tab; a good one closes it and
// asks for this tab, where the graph is shown.
void TGraphicsTab::selectionReady() {
    // Lives until the function returns, so the messages below are shown while the selection window
    // is the dialog owner.
    const QtRunInterface::DialogOwner owner(ui_, SelectionForm);
    const maps::SelectionOutcome outcome = state_.selectionReady();
    switch (outcome.result) {
    case maps::SelectionOutcome::Result::Refused:
        ui_.showMessage(outcome.message);
        return;
    case maps::SelectionOutcome::Result::NotEnough:
        ui_.showMessage(outcome.message);
        SelectionForm->hide();
        SelectExampleForm->hide();
        emit outputTabWanted();
        return;
    case maps::SelectionOutcome::Result::Selected:
        SelectionForm->hide();
        SelectExampleForm->hide();
        emit showTabWanted();
        return;
    }
}

// Closing the window without a selection counts as giving up the graph: state_ supplies the
// message and the user is taken to the output tab.
void TGraphicsTab::selectionClosed() {
    SelectExampleForm->hide();
    ui_.showMessage(state_.selectionClosed());
    emit outputTabWanted();
}

void TGraphicsTab::toggleExample() {
    // The state changes first, and both windows then follow it, so the selection window and the
    // example window agree on whether the example is on.
    state_.selectionWindow().toggleExample();
    SelectionForm->showExampleState();
    if (state_.selectionWindow().exampleShown())
        openBesideInsideScreen(SelectExampleForm, SelectionForm);
    else
        SelectExampleForm->hide();
}

// --- the colour map -------------------------------------------------------------------------------

void TGraphicsTab::seeMap() {
    // Each call starts from a clear screen: the network map and both windows of the colour map are
    // put away, and then state_ names the next step. With a column still to be chosen the column
    // window opens; columnChosen calls this function again, and the answer can then be the class
    // window.
    emit networkMapHidden();
    ClassForm->hide();
    ColumnForm->hide();
    const auto outcome = state_.seeMap();
    switch (outcome.step) {
    case maps::ColourMapSequence::Step::ChooseColumn:
        ColumnForm->showButtons(outcome.buttons);
        openInsideScreen(ColumnForm, window());
        return;
    case maps::ColourMapSequence::Step::ShowClassWindow:
        ClassForm->showLimits();
        openInsideScreen(ClassForm, window());
        return;
    // There is nothing to open in this case; the message tells why.
    case maps::ColourMapSequence::Step::NotMappable:
        ui_.showMessage(outcome.message);
        return;
    }
}

// The choice is recorded before seeMap runs again, so that the next step is worked out with the
// column known.
void TGraphicsTab::columnChosen(int column) {
    state_.colourMaps().chooseColumn(column);
    ColumnForm->hide();
    seeMap();
}

void TGraphicsTab::classReady() {
    const QtRunInterface::DialogOwner owner(ui_, ClassForm);
    const auto outcome = state_.colourMaps().ready();
    // Without a map the class window stays open, so the limits can be changed and tried again. An
    // empty message means that there is nothing to tell, and none is shown.
    if (!outcome.map) {
        if (!outcome.message.empty()) ui_.showMessage(outcome.message);
        return;
    }
    ClassForm->hide();
    // The map goes out after the window is hidden, so the receiver can show it without the class
    // window in front.
    emit colourMapReady(*outcome.map);
}

// Used when the group changes or is dropped. Hiding the windows is not enough: the example flag is
// switched off if it was on, and the colour map sequence is reset, so that choices made for the
// old group are not carried to the next one.
void TGraphicsTab::hideGroupWindows() {
    for (QWidget* w : std::initializer_list<QWidget*>{SelectionForm, SelectExampleForm, ColumnForm, ClassForm}) w->hide();
    if (state_.selectionWindow().exampleShown()) state_.selectionWindow().toggleExample();
    state_.colourMaps().reset();
}

// --- the view --------------------------------------------------------------------------------------

void TGraphicsTab::showState() {
    const maps::GraphicsTabView& v = state_.view();
    Graph_Image->setVisible(v.graphShown);
    // Graph and salt picture share the same area of the layout. If the view asks for both, the
    // graph wins, so the two are not shown together.
    SaltPicture->setVisible(v.saltPictureShown && !v.graphShown);
    UseSelection_Button->setVisible(v.useSelectionShown);
    SelectionHint_Label->setVisible(v.selectionHintShown);
    SeeMap_Button->setVisible(v.seeMapShown);
    SeeMap_Button->setEnabled(v.seeMapEnabled);
    GoToInput_Button->setVisible(v.goToInput.shown);
    // Whether this button is enabled comes from the input workflow through showView, while its
    // visibility comes from the view of this tab.
    GoToInput_Button->setEnabled(goToInputEnabled_);
    showControl(Symbols_Button, v.symbols);
    showControl(SaveGraph_Button, v.saveGraph);
}

}  // namespace terravel::app
