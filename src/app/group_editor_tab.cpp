/*
 * Builds one tab of the group editor, in a polygonal or a monthly form chosen by the kind given to
 * the constructor, over an editor session shared with the grid model and the fill form. The user
 * picks a group and presses GO; the tab itself opens and saves nothing, but emits signals and
 * waits to be told the outcome. gridChanged() brings a new grid into the model, the view and the
 * side panel, in that order, while showView() chooses which panels are on show for the workflow
 * state. The network choice and the Kr Help button exist on the polygonal tab alone.
 */
#include "app/group_editor_tab.h"
#include "app/controls.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/fill_column_form.h"
#include "app/grid_view.h"
#include "app/group_grid_model.h"
#include "editing/editor_texts.h"
#include "model/number_forms.h"

namespace terravel::app {

using editing::TabState;
namespace texts = editing::texts;

namespace {

// The length is passed along because a string_view need not end in a null character; the bytes are
// read as UTF-8.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

// The builders create the panels first and the layout takes them afterwards, so the order on
// screen is set here, not by the order of the build calls. The model must exist before
// buildEditingPanel(), which hands it to the grid.
TGroupEditorTab::TGroupEditorTab(Kind kind, editing::EditorSession& editor, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      editor_(editor),
      model_(new TGroupGridModel(editor, kind == Kind::Monthly, this)),
      fillForm_(std::make_unique<TFillColumnForm>(editor)) {
    const bool polygonal = kind == Kind::Polygonal;
    setObjectName(polygonal ? "PolygonalSheet" : "MonthlySheet");
    auto* layout = new QVBoxLayout(this);
    FileName_Label = new QLabel(this);
    FileName_Label->setObjectName(polygonal ? "PolyFileName_Label" : "MonthFileName_Label");
    keepPlaceWhenHidden(FileName_Label);  // the grid stays where it is, file or no file
    layout->addWidget(FileName_Label);
    if (polygonal) buildNetworkChoice();
    buildGroupList();
    buildEditingPanel();
    // The monthly tab never builds this panel, so its pointer has to stay null there; showView()
    // relies on the same test.
    if (NetworkChoice_Panel) layout->addWidget(NetworkChoice_Panel);
    layout->addWidget(Groups_Panel);
    // The editing panel has the stretch and so takes the spare height while it is shown.
    layout->addWidget(Editing_Panel, 1);

    auto* bottom = new QHBoxLayout;
    ShowMap_Button = makeButton(this, polygonal ? "PolyShowMap_Button" : "MonthShowMap_Button", "Show network map");
    ShowSymbols_Button = makeButton(this, polygonal ? "PolyShowSymbols_Button" : "MonthShowSymbols_Button", "Show symbols");
    bottom->addWidget(ShowMap_Button);
    bottom->addWidget(ShowSymbols_Button);
    if (polygonal) {
        RotationKey_Button = makeButton(this, "KrHelp_Button", "Kr Help");
        bottom->addWidget(RotationKey_Button);
        connect(RotationKey_Button, &QPushButton::clicked, this, &TGroupEditorTab::rotationKeyClicked);
    }
    bottom->addStretch(1);
    layout->addLayout(bottom);
    // With the editing panel hidden nothing else here has a stretch factor, and this spacer takes
    // the free height, which keeps the group list at the top.
    layout->addStretch(0);

    connect(ShowMap_Button, &QPushButton::clicked, this, &TGroupEditorTab::showNetworkMapClicked);
    connect(ShowSymbols_Button, &QPushButton::clicked, this, &TGroupEditorTab::showSymbolsClicked);
}

void TGroupEditorTab::buildNetworkChoice() {
    NetworkChoice_Panel = new QGroupBox("Nodal coordinates", this);
    NetworkChoice_Panel->setObjectName("NetworkChoice_Panel");
    auto* choice = new QVBoxLayout(NetworkChoice_Panel);
    NetworkAvailable_Radio = new QRadioButton("Network map is available", NetworkChoice_Panel);
    NetworkAvailable_Radio->setObjectName("NetworkAvailable_Radio");
    NetworkAvailable_Radio->setChecked(true);
    NetworkGuidance_Radio = new QRadioButton("Network guidance required", NetworkChoice_Panel);
    NetworkGuidance_Radio->setObjectName("NetworkGuidance_Radio");
    // Guidance cannot be picked until setGuidedConstructionAvailable() enables it, so OK reports
    // MapAvailable until then.
    NetworkGuidance_Radio->setEnabled(false);
    NetworkOK_Button = makeButton(NetworkChoice_Panel, "NetworkOK_Button", "OK");
    NetworkCancel_Button = makeButton(NetworkChoice_Panel, "NetworkCancel_Button", "Cancel");
    choice->addWidget(NetworkAvailable_Radio);
    choice->addWidget(NetworkGuidance_Radio);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NetworkOK_Button);
    buttons->addWidget(NetworkCancel_Button);
    buttons->addStretch(1);
    choice->addLayout(buttons);
    connect(NetworkOK_Button, &QPushButton::clicked, this, [this] {
        emit networkChoiceClicked(NetworkGuidance_Radio->isChecked() ? editing::NetworkChoice::GuidanceRequired
                                                                     : editing::NetworkChoice::MapAvailable);
    });
    connect(NetworkCancel_Button, &QPushButton::clicked, this, &TGroupEditorTab::networkChoiceCancelClicked);
}

// Fills the list with the groups of this tab's kind and leaves the first one chosen. GO reads the
// group code back from the checked button, so the buttons need no table beside them.
void TGroupEditorTab::buildGroupList() {
    const bool polygonal = kind_ == Kind::Polygonal;
    Groups_Panel = new QGroupBox(polygonal ? "Polygonal data" : "Seasonal data", this);
    Groups_Panel->setObjectName(polygonal ? "PolyGroups_Panel" : "MonthGroups_Panel");
    auto* groups = new QGridLayout(Groups_Panel);
    // One button per group of this tab's kind, in the order of the group table.
    const int rowsPerColumn = polygonal ? 8 : 4;
    // Counts the buttons placed, not the codes passed, so groups of the other kind leave no holes
    // in the list.
    int n = 0;
    for (int code = 0; code < GroupCodeCount; ++code) {
        const GroupInfo& info = groupInfo(static_cast<GroupCode>(code));
        if (isPolygonalGroup(info.code) != polygonal) continue;
        auto* radio = new QRadioButton(qs(info.caption), Groups_Panel);
        radio->setObjectName(qs(info.name) + "_Radio");
        // The position in Group_Radios differs from the group code once a group of the other kind
        // has been skipped, so the code travels with its button.
        radio->setProperty("groupCode", code);
        // The list fills downwards, then to the right. With 8 rows the button with n = 9 lands in
        // row 9 % 8 = 1 of column 9 / 8 = 1.
        groups->addWidget(radio, n % rowsPerColumn, n / rowsPerColumn);
        Group_Radios.push_back(radio);
        ++n;
    }
    // front() needs at least one group of this kind in the table. Radio buttons with one parent
    // exclude each other, so from here on one stays checked and GO has a group to report.
    Group_Radios.front()->setChecked(true);
    Go_Button = makeButton(Groups_Panel, polygonal ? "PolyGo_Button" : "MonthGo_Button", "GO");
    GroupsCancel_Button = makeButton(Groups_Panel, polygonal ? "PolyGroupsCancel_Button" : "MonthGroupsCancel_Button", "Cancel");
    // Row numbers of the radio buttons end at rowsPerColumn - 1, so this row is free below them.
    groups->addWidget(Go_Button, rowsPerColumn, 0);
    groups->addWidget(GroupsCancel_Button, rowsPerColumn, 1);
    connect(Go_Button, &QPushButton::clicked, this, [this] {
        for (QRadioButton* radio : Group_Radios)
            if (radio->isChecked()) emit goClicked(static_cast<GroupCode>(radio->property("groupCode").toInt()));
    });
    connect(GroupsCancel_Button, &QPushButton::clicked, this, &TGroupEditorTab::groupListCancelClicked);
}

// Defined here because the unique_ptr to the fill form needs the complete TFillColumnForm to
// delete it.
TGroupEditorTab::~TGroupEditorTab() = default;

// Builds the caption, explanation lines, grid with side panel and group buttons, then connects
// them. The explanation edits must exist before the explain() call at the end, which puts them in
// their resting state.
void TGroupEditorTab::buildEditingPanel() {
    const bool polygonal = kind_ == Kind::Polygonal;
    Editing_Panel = new QWidget(this);
    Editing_Panel->setObjectName(polygonal ? "PolyEditing_Panel" : "MonthEditing_Panel");
    auto* editing = new QVBoxLayout(Editing_Panel);
    editing->setContentsMargins(0, 0, 0, 0);
    GroupCaption_Label = new QLabel(Editing_Panel);
    GroupCaption_Label->setObjectName(polygonal ? "PolyGroupCaption_Label" : "MonthGroupCaption_Label");
    QFont bold = GroupCaption_Label->font();
    bold.setBold(true);
    GroupCaption_Label->setFont(bold);
    editing->addWidget(GroupCaption_Label);

    // The explanation of the column label under the pointer.
    auto* lines = new QGridLayout;
    Explanation1_Edit = makeEdit(Editing_Panel, polygonal ? "PolyExplanation1_Edit" : "MonthExplanation1_Edit");
    Explanation2_Edit = makeEdit(Editing_Panel, polygonal ? "PolyExplanation2_Edit" : "MonthExplanation2_Edit");
    for (QLineEdit* line : {Explanation1_Edit, Explanation2_Edit}) {
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::NoFocus);
    }
    // explain() may hide this line while the second one stays; keeping its place stops the grid
    // below from jumping as the pointer moves over the labels.
    keepPlaceWhenHidden(Explanation1_Edit);
    lines->addWidget(new QLabel("Explanation", Editing_Panel), 0, 0);
    lines->addWidget(Explanation1_Edit, 0, 1);
    lines->addWidget(new QLabel("of item", Editing_Panel), 1, 0);
    lines->addWidget(Explanation2_Edit, 1, 1);
    editing->addLayout(lines);

    Grid = new TGridView(Editing_Panel);
    Grid->setObjectName(polygonal ? "Poly_StringGrid" : "Month_StringGrid");
    Grid->setGridModel(model_);
    auto* gridRow = new QHBoxLayout;
    // Neither the grid nor the side panel stretches; the spacer after them takes the spare width,
    // so the panels stay next to the grid.
    gridRow->addWidget(Grid, 0);
    gridRow->addWidget(buildSidePanel(Editing_Panel), 0);
    gridRow->addStretch(1);
    editing->addLayout(gridRow, 1);

    GroupSave_Button = makeButton(Editing_Panel, polygonal ? "PolyGroupSave_Button" : "MonthGroupSave_Button", "Save group");
    GroupCancel_Button = makeButton(Editing_Panel, polygonal ? "PolyGroupCancel_Button" : "MonthGroupCancel_Button", "Cancel group");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(GroupSave_Button);
    buttons->addWidget(GroupCancel_Button);
    buttons->addStretch(1);
    editing->addLayout(buttons);

    connect(Grid, &TGridView::columnEntered, this, [this](int column) {
        // Without an open group there is no grid to explain, and the lines stay as they are.
        if (const editing::GroupGrid* grid = model_->grid()) explain(editing::explainColumn(*grid, column));
    });
    connect(Grid, &TGridView::columnLeft, this, [this] { explain(editing::explanationLeft()); });
    connect(GroupSave_Button, &QPushButton::clicked, this, [this] {
        // What is being typed in a cell belongs to the group that is saved.
        Grid->commitOpenEditor();
        emit saveGroupClicked();
    });
    connect(GroupCancel_Button, &QPushButton::clicked, this, &TGroupEditorTab::cancelGroupClicked);
    connect(Fill_Button, &QPushButton::clicked, this, [this] {
        // The text being typed goes into the grid before the form opens, so that a fill does not
        // run beside an open cell editor.
        Grid->commitOpenEditor();
        fillForm_->openFor(this);
    });
    // The form works on the session the model reads from, so the model is told here that cells
    // have changed. The focus returns to the grid so that its keys work at once.
    connect(fillForm_.get(), &TFillColumnForm::columnsFilled, this, [this] {
        model_->cellsChanged();
        Grid->setFocus();
    });
    explain(editing::explanationLeft());
}

// Creates the panels beside the grid without deciding whether they show; that is left to
// showPanels().
QWidget* TGroupEditorTab::buildSidePanel(QWidget* parent) {
    const bool polygonal = kind_ == Kind::Polygonal;
    auto* side = new QWidget(parent);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    Comment_Label = new QLabel(side);
    Comment_Label->setObjectName(polygonal ? "PolyComment_Label" : "MonthComment_Label");
    Comment_Label->setFrameShape(QFrame::StyledPanel);
    Comment_Label->setAlignment(Qt::AlignCenter);
    Comment_Label->setMargin(6);
    // Blanks around the texts would push the centred lines off the middle, so they are trimmed
    // before joining.
    AnnualNote_Label = new QLabel(QString(texts::AnnualNote1).trimmed() + "\n" + QString(texts::AnnualNote2).trimmed(), side);
    AnnualNote_Label->setObjectName(polygonal ? "PolyAnnualNote_Label" : "MonthAnnualNote_Label");
    AnnualNote_Label->setFrameShape(QFrame::StyledPanel);
    AnnualNote_Label->setAlignment(Qt::AlignCenter);
    AnnualNote_Label->setMargin(6);
    Fill_Panel = new QFrame(side);
    Fill_Panel->setObjectName(polygonal ? "PolyFill_Panel" : "MonthFill_Panel");
    static_cast<QFrame*>(Fill_Panel)->setFrameShape(QFrame::StyledPanel);
    auto* fill = new QVBoxLayout(Fill_Panel);
    auto* fillText = new QLabel(QString(texts::FillPanel1).trimmed() + "\n" + texts::FillPanel2, Fill_Panel);
    fillText->setAlignment(Qt::AlignCenter);
    Fill_Button = makeButton(Fill_Panel, polygonal ? "PolyFill_Button" : "MonthFill_Button", "OK");
    fill->addWidget(fillText);
    fill->addWidget(Fill_Button, 0, Qt::AlignCenter);
    layout->addWidget(Comment_Label);
    layout->addWidget(AnnualNote_Label);
    layout->addWidget(Fill_Panel);
    layout->addStretch(1);
    return side;
}

// Only the first line can be hidden. Setting a text leaves the cursor at its end, so both cursors
// go back to 0 and a long explanation shows its beginning.
void TGroupEditorTab::explain(const editing::ExplanationLines& lines) {
    Explanation1_Edit->setText(qs(lines.line1));
    Explanation1_Edit->setVisible(lines.line1Shown);
    Explanation2_Edit->setText(qs(lines.line2));
    Explanation1_Edit->setCursorPosition(0);
    Explanation2_Edit->setCursorPosition(0);
}

// To be called when the session has another grid or none. The order matters: the model takes the
// new grid first, the view then sizes its columns from the model, and the full width is read from
// those columns. The fill form is hidden because it was opened for the former grid.
void TGroupEditorTab::gridChanged() {
    fillForm_->hide();
    model_->gridChanged();
    Grid->gridChanged();
    // The grid is as wide as its columns; the panels stand beside it.
    Grid->setMaximumWidth(Grid->fullWidth());
    // The size hint follows the column widths, so the layout has to be told to ask for it again.
    Grid->updateGeometry();
    QStringList comment;
    // With no grid the comment stays empty, which makes showPanels() hide its label.
    if (const editing::GroupGrid* grid = model_->grid())
        for (const std::string& line : grid->comment()) comment << qs(trimBlanks(line));
    Comment_Label->setText(comment.join('\n'));
    explain(editing::explanationLeft());
    showPanels();
}

// Whether the comment shows depends on the label's text, so gridChanged() sets that text before
// calling this. Without a grid all three panels are hidden.
void TGroupEditorTab::showPanels() {
    const bool shown = model_->grid() != nullptr;
    Comment_Label->setVisible(shown && !Comment_Label->text().isEmpty());
    AnnualNote_Label->setVisible(shown && editor_.annualNoteShown());
    Fill_Panel->setVisible(shown && editor_.fillPanelShown());
}

// False while a cell is being typed in, since the cell editor then holds the focus instead of the
// grid.
bool TGroupEditorTab::gridHasFocus() const { return Grid->isVisible() && Grid->hasFocus(); }

void TGroupEditorTab::copyCells() { Grid->copySelection(); }

void TGroupEditorTab::pasteCells() { Grid->pasteClipboard(); }

// Does nothing on the monthly tab, which has no such button.
void TGroupEditorTab::setGuidedConstructionAvailable(bool available) {
    if (NetworkGuidance_Radio) NetworkGuidance_Radio->setEnabled(available);
}

// Sets the visible panels from this tab's own state in the view. It does not reload the grid; a
// changed grid needs gridChanged() as well.
void TGroupEditorTab::showView(const editing::WorkflowView& view) {
    const TabState state = kind_ == Kind::Polygonal ? view.polygonalState : view.monthlyState;
    const bool editing = state == TabState::ToGroupEditing;
    if (NetworkChoice_Panel) NetworkChoice_Panel->setVisible(state == TabState::ToSetUpNetwork);
    // The monthly tab has no network step, so its list shows whenever no group is being edited.
    // The polygonal list waits for ToGroupSelection: in ToSetUpNetwork the network choice stands
    // alone, with list and editing panel hidden.
    Groups_Panel->setVisible(state == TabState::ToGroupSelection || (kind_ == Kind::Monthly && !editing));
    Editing_Panel->setVisible(editing);
    ShowMap_Button->setVisible(state != TabState::ToSetUpNetwork && view.networkMapButtons);
    ShowSymbols_Button->setEnabled(editing);
    GroupSave_Button->setEnabled(editing);
    FileName_Label->setText(QString::fromStdString(view.fileName));
    FileName_Label->setVisible(!view.fileName.empty() && view.networkMapButtons);
    if (editing && view.group) GroupCaption_Label->setText(qs(groupInfo(*view.group).caption));
    // The session may show other notes by now even if the grid is the same, so the side panels are
    // asked again.
    if (editing) showPanels();
}

}  // namespace terravel::app
