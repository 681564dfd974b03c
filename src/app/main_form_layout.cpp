// The controls of the main window: menu bar, the general input tab, the
// polygonal and monthly input tabs and the output and graphics tabs.
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "app/main_form_texts.h"

namespace terravel::app {

using namespace texts;

namespace {

// The parent owns the button, so callers need not delete it. The object name lets the button be
// found with findChild, and with an empty hint no tooltip is set.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

// The text given here is only the box's first content; as with the buttons, the parent owns the
// box.
QLineEdit* edit(QWidget* parent, const char* name, const QString& text = {}) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

}  // namespace

// --- building the window ---------------------------------------------------

void TMainForm::buildMenu() {
    QMenu* file = menuBar()->addMenu("File");
    // The action is kept in a member so that it can be reached after the menu is built, for
    // example to disable it.
    OpenInput_Action = file->addAction("Open input", QKeySequence("Ctrl+I"), this, [this] { openInput(); });
    OpenInput_Action->setToolTip("Open an existing datafile");
    OpenInput_Action->setStatusTip("Open an existing datafile");
    SaveInput_Action = file->addAction("Save input", QKeySequence("Ctrl+S"), this, [this] { saveAllCalculate(); });
    SaveInput_Action->setToolTip("Save the data into a datafile");
    SaveInput_Action->setStatusTip("Save the data into a datafile");
    // Output, output groups and graphs are opened from the output and graphics tabs.
    file->addAction("Open output", QKeySequence("Ctrl+O"), this, [this] { showTab(OutputSheet); });
    file->addAction("Open output group", QKeySequence("Ctrl+U"), this, [this] { showTab(OutputSheet); });
    file->addAction("Open graph", QKeySequence("Ctrl+G"), this, [this] { showTab(GraphicsSheet); });
    file->addAction("Print", QKeySequence("Ctrl+P"));
    // Ctrl+X is the shortcut of Cut; two actions cannot share it.
    file->addAction("Exit", this, [this] { close(); });

    QMenu* editMenu = menuBar()->addMenu("&Edit");
    // The target is looked up when the action fires, not when the menu is built, since the focus
    // moves all the time. At most one of the two helpers returns a widget, as no widget is both a
    // QLineEdit and a QPlainTextEdit.
    auto focusedEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    auto focusedText = [] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); };
    // Capturing by value copies the helper lambdas into the action, which outlives this method.
    editMenu->addAction("Cut", QKeySequence("Ctrl+X"), this, [=] {
        if (auto* e = focusedEdit()) e->cut();
        if (auto* t = focusedText()) t->cut();
    });
    editMenu->addAction("Copy", QKeySequence("Ctrl+C"), this, [=] {
        if (auto* e = focusedEdit()) e->copy();
        if (auto* t = focusedText()) t->copy();
    });
    editMenu->addAction("Paste", QKeySequence("Ctrl+V"), this, [=] {
        if (auto* e = focusedEdit()) e->paste();
        if (auto* t = focusedText()) t->paste();
    });
    editMenu->addAction("Delete", QKeySequence(Qt::Key_Delete), this, [=] {
        if (auto* e = focusedEdit()) e->del();
        // textCursor returns a copy, but a cursor edits the document it points into, so the
        // selected text goes without the cursor being set back.
        if (auto* t = focusedText()) t->textCursor().removeSelectedText();
    });
}

// The sheet is a grid of four columns: labels in column 0 and the boxes beside them across columns
// 1 to 3. Row 5 holds the general data, the buttons and the wait text side by side, and row 6 the
// progress bar across the full width. A new row has to go in before row 7, which takes the spare
// height.
void TMainForm::buildGeneralSheet() {
    auto* grid = new QGridLayout(GeneralSheet);
    Title1_Edit = edit(GeneralSheet, "Title1_Edit");
    Title2_Edit = edit(GeneralSheet, "Title2_Edit");
    FileName_Label = new QLabel(GeneralSheet);
    FileName_Label->setObjectName("FileName_Label");
    // Hidden widgets take no room in a Qt layout, so row 2 stays closed until the label is shown.
    FileName_Label->hide();
    grid->addWidget(new QLabel("Title 1", GeneralSheet), 0, 0);
    grid->addWidget(Title1_Edit, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Title 2", GeneralSheet), 1, 0);
    grid->addWidget(Title2_Edit, 1, 1, 1, 3);
    grid->addWidget(FileName_Label, 2, 1, 1, 3);

    Explanation1_Edit = edit(GeneralSheet, "Explanation1_Edit");
    Explanation2_Edit = edit(GeneralSheet, "Explanation2_Edit");
    // The labels of these two rows read on as "Explanation of item": the two lines hold one
    // explanation, which the user can read but not change.
    Explanation1_Edit->setReadOnly(true);
    Explanation2_Edit->setReadOnly(true);
    grid->addWidget(new QLabel("Explanation", GeneralSheet), 3, 0);
    grid->addWidget(Explanation1_Edit, 3, 1, 1, 3);
    grid->addWidget(new QLabel("of item", GeneralSheet), 4, 0);
    grid->addWidget(Explanation2_Edit, 4, 1, 1, 3);

    GeneralData_GroupBox = new QGroupBox("General data", GeneralSheet);
    GeneralData_GroupBox->setObjectName("GeneralData_GroupBox");
    // Qt's Tab key order follows the order of creation by default, so the boxes are created in the
    // same order as the rows added below. A new box should keep both orders alike.
    auto* form = new QFormLayout(GeneralData_GroupBox);
    TotNrOfPoly_Edit = edit(GeneralData_GroupBox, "TotNrOfPoly_Edit", "5");
    // The total cannot be typed; the user changes the number of polygons through the two boxes
    // that follow.
    TotNrOfPoly_Edit->setReadOnly(true);
    NrAdded_Edit = edit(GeneralData_GroupBox, "NrAdded_Edit", "0");
    NrRemoved_Edit = edit(GeneralData_GroupBox, "NrRemoved_Edit", "0");
    Scale_Edit = edit(GeneralData_GroupBox, "Scale_Edit", "10000");
    TimeStep_ComboBox = new QComboBox(GeneralData_GroupBox);
    TimeStep_ComboBox->setObjectName("TimeStep_ComboBox");
    // The first item added to an empty combo box becomes current, and the box is disabled
    // afterwards, so the user always sees "Month" and cannot choose another step.
    TimeStep_ComboBox->addItems({"Month", "Week", "Day"});
    TimeStep_ComboBox->setEnabled(false);
    NrOfMonths_Edit = edit(GeneralData_GroupBox, "NrOfMonths_Edit", "10");
    Accuracy_ComboBox = new QComboBox(GeneralData_GroupBox);
    Accuracy_ComboBox->setObjectName("Accuracy_ComboBox");
    // Positions count from 0 and levels from 1, so level 2, for example, is at index 1.
    Accuracy_ComboBox->addItems({"1", "2", "3"});
    form->addRow("Total number of polygons", TotNrOfPoly_Edit);
    form->addRow("Number to be added", NrAdded_Edit);
    form->addRow("Number to be removed", NrRemoved_Edit);
    form->addRow("Scale of polygonal map      1:", Scale_Edit);
    form->addRow("Time step", TimeStep_ComboBox);
    form->addRow("Number of months ", NrOfMonths_Edit);
    form->addRow("Accuracy level", Accuracy_ComboBox);
    grid->addWidget(GeneralData_GroupBox, 5, 0, 1, 2);

    TotNrOfPoly_Edit->setToolTip(hintTotal);
    NrAdded_Edit->setToolTip(hintAdded);
    NrRemoved_Edit->setToolTip(hintRemoved);
    Scale_Edit->setToolTip(hintScale);
    NrOfMonths_Edit->setToolTip(hintMonths);
    Accuracy_ComboBox->setToolTip(hintAccuracy);
    // With the filter installed, the window sees the events of these widgets before they do. The
    // total and the time step are left out, being closed to input. The list type is spelled out
    // because line edits and combo boxes have no common type the compiler could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{NrAdded_Edit, NrRemoved_Edit, Scale_Edit, NrOfMonths_Edit,
                                                       Accuracy_ComboBox, Title1_Edit, Title2_Edit})
        w->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    Save_Button = button(GeneralSheet, "Save_Button", "Save general input");
    OpenInput_Button = button(GeneralSheet, "OpenInput_Button", "Open input");
    Restart_Button = button(GeneralSheet, "Restart_Button", "Restart", "Abandon input data and start anew");
    ShowSymbols_Button = button(GeneralSheet, "ShowSymbols_Button", "Show symbols", "Show list of symbol explanations");
    FirstAid_Button = button(GeneralSheet, "FirstAid_Button", "First aid");
    Calculate_Button = button(GeneralSheet, "Calculate_Button", "Calculate",
                              "Do the calculations with the present data not saving the input data");
    // The button stays in the layout while hidden and leaves no gap, so showing it later is enough
    // to bring it in at the end of the column.
    Calculate_Button->hide();
    for (QPushButton* b : {Save_Button, OpenInput_Button, Restart_Button, ShowSymbols_Button, FirstAid_Button,
                           Calculate_Button})
        buttons->addWidget(b);
    // The stretch takes the height left over and keeps the buttons together at the top.
    buttons->addStretch(1);
    grid->addLayout(buttons, 5, 2);

    Wait_Memo = new QPlainTextEdit(GeneralSheet);
    Wait_Memo->setObjectName("Wait_Memo");
    Wait_Memo->setReadOnly(true);
    // The text is set once here, so the panel has something to say as soon as it is shown.
    Wait_Memo->setPlainText(" Working ...\n Please wait ");
    // Without a limit the text box would take as much height as row 5 gives it, far more than a
    // few lines of waiting text need.
    Wait_Memo->setMaximumHeight(140);
    Wait_Memo->hide();
    Progress_Bar = new QProgressBar(GeneralSheet);
    Progress_Bar->setObjectName("Progress_Bar");
    // The range makes the bar's value a percentage.
    Progress_Bar->setRange(0, 100);
    Progress_Bar->hide();
    grid->addWidget(Wait_Memo, 5, 3);
    grid->addWidget(Progress_Bar, 6, 0, 1, 4);
    // Row 7 holds nothing; being the only row with a stretch, it takes the spare height and keeps
    // the rows above it together.
    grid->setRowStretch(7, 1);

    connect(Save_Button, &QPushButton::clicked, this, &TMainForm::saveButtonClick);
    connect(OpenInput_Button, &QPushButton::clicked, this, [this] { openInput(); });
    connect(Restart_Button, &QPushButton::clicked, this, &TMainForm::restart);
    connect(ShowSymbols_Button, &QPushButton::clicked, this, [this] { showSymbols("Input"); });
    connect(FirstAid_Button, &QPushButton::clicked, this, [this] {
        // show does nothing for a window that is already visible, perhaps behind others; raise
        // brings it to the front in that case too.
        nodalHelpForm_->show();
        nodalHelpForm_->raise();
    });
    connect(Calculate_Button, &QPushButton::clicked, this, &TMainForm::calculate);
    // editingFinished comes when Enter is pressed or the box loses the focus, so these handlers
    // work on a finished entry and not on each key.
    connect(NrAdded_Edit, &QLineEdit::editingFinished, this, &TMainForm::NrAdded_EditExit);
    connect(NrRemoved_Edit, &QLineEdit::editingFinished, this, &TMainForm::NrRemoved_EditExit);
    connect(Scale_Edit, &QLineEdit::editingFinished, this, &TMainForm::Scale_EditExit);
    connect(NrOfMonths_Edit, &QLineEdit::editingFinished, this, &TMainForm::NrOfMonths_EditExit);
    connect(Title1_Edit, &QLineEdit::editingFinished, this, &TMainForm::Title_EditExit);
    connect(Title2_Edit, &QLineEdit::editingFinished, this, &TMainForm::Title_EditExit);
    // activated is emitted only when the user picks an item, even the one already current, and not
    // when the program sets the index. Filling the box from data therefore does not count as a
    // change.
    connect(Accuracy_ComboBox, &QComboBox::activated, this, [this] {
        showHint(hintAccuracy);
        Accuracy_ComboBoxChange();
    });
    // textEdited comes with the user's typing but not with setText, so numbers the program writes
    // do not trigger it. The flag tells the boxes apart: false for polygons to add, true for
    // polygons to remove.
    connect(NrAdded_Edit, &QLineEdit::textEdited, this, [this] { typingInNumberBox(false); });
    connect(NrRemoved_Edit, &QLineEdit::textEdited, this, [this] { typingInNumberBox(true); });
}

// Stacks the choice for the nodal coordinates, the list of groups and the editing panel in one
// column, with a row of buttons below. Each panel is a widget with a layout of its own, so hiding
// it removes its whole content at once.
void TMainForm::buildPolygonalSheet() {
    auto* layout = new QVBoxLayout(PolygonalSheet);
    PolyFileName_Label = new QLabel(PolygonalSheet);
    PolyFileName_Label->setObjectName("PolyFileName_Label");
    layout->addWidget(PolyFileName_Label);

    NetworkChoice_Panel = new QGroupBox("Nodal coordinates", PolygonalSheet);
    NetworkChoice_Panel->setObjectName("NetworkChoice_Panel");
    auto* choice = new QVBoxLayout(NetworkChoice_Panel);
    // Radio buttons with the same parent exclude each other. The panel as parent makes these two a
    // pair of their own, independent of the group buttons further down.
    NetworkAvailable_Radio = new QRadioButton("Network map is available", NetworkChoice_Panel);
    NetworkAvailable_Radio->setObjectName("NetworkAvailable_Radio");
    NetworkAvailable_Radio->setChecked(true);
    NetworkGuidance_Radio = new QRadioButton("Network guidance required", NetworkChoice_Panel);
    NetworkGuidance_Radio->setObjectName("NetworkGuidance_Radio");
    // While this button is disabled, the checked "available" button is the only possible answer.
    NetworkGuidance_Radio->setEnabled(false);
    NetworkOK_Button = button(NetworkChoice_Panel, "NetworkOK_Button", "OK");
    NetworkCancel_Button = button(NetworkChoice_Panel, "NetworkCancel_Button", "Cancel");
    choice->addWidget(NetworkAvailable_Radio);
    choice->addWidget(NetworkGuidance_Radio);
    auto* choiceButtons = new QHBoxLayout;
    choiceButtons->addWidget(NetworkOK_Button);
    choiceButtons->addWidget(NetworkCancel_Button);
    choiceButtons->addStretch(1);
    choice->addLayout(choiceButtons);
    layout->addWidget(NetworkChoice_Panel);

    PolyGroups_Panel = new QGroupBox("Polygonal data", PolygonalSheet);
    PolyGroups_Panel->setObjectName("PolyGroups_Panel");
    auto* groups = new QGridLayout(PolyGroups_Panel);
    // The codes below GroupCode::Areas belong to this sheet, and those from Areas on to the
    // monthly sheet, so each group is listed on exactly one of them. This depends on the order of
    // the enumeration: a new polygonal group must stand before Areas.
    for (int code = 0; code < static_cast<int>(GroupCode::Areas); ++code) {
        const GroupInfo& info = groupInfo(static_cast<GroupCode>(code));
        // The length is passed along with the pointer, so the caption need not end with a null
        // character.
        auto* radio = new QRadioButton(QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size())),
                                       PolyGroups_Panel);
        radio->setObjectName(QString::fromUtf8(info.name.data(), static_cast<int>(info.name.size())) + "_Radio");
        // The button carries its group code, so the group can be read from the checked button
        // without working it out from its position.
        radio->setProperty("groupCode", code);
        // The buttons fill columns of eight from top to bottom: code 10 goes to row 2 of column 1.
        // The rows used are 0 to 7, which leaves row 8 free for "GO" and "Cancel".
        groups->addWidget(radio, code % 8, code / 8);
        PolyGroup_Radios.push_back(radio);
    }
    // front needs at least one button, which holds as long as Areas is not the first code.
    // Checking it at once means that a group is selected from the start.
    PolyGroup_Radios.front()->setChecked(true);
    PolyGo_Button = button(PolyGroups_Panel, "PolyGo_Button", "GO");
    PolyGroupsCancel_Button = button(PolyGroups_Panel, "PolyGroupsCancel_Button", "Cancel");
    groups->addWidget(PolyGo_Button, 8, 0);
    groups->addWidget(PolyGroupsCancel_Button, 8, 1);
    layout->addWidget(PolyGroups_Panel);

    PolyEditing_Panel = new QWidget(PolygonalSheet);
    PolyEditing_Panel->setObjectName("PolyEditing_Panel");
    auto* editing = new QVBoxLayout(PolyEditing_Panel);
    PolyGroupCaption_Label = new QLabel(PolyEditing_Panel);
    PolyGroupCaption_Label->setObjectName("PolyGroupCaption_Label");
    Poly_StringGrid = new QTableWidget(PolyEditing_Panel);
    Poly_StringGrid->setObjectName("Poly_StringGrid");
    auto* fill = new QLabel("Fill columns entirely \nwith the same value", PolyEditing_Panel);
    PolyGroupSave_Button = button(PolyEditing_Panel, "PolyGroupSave_Button", "Save group");
    PolyGroupCancel_Button = button(PolyEditing_Panel, "PolyGroupCancel_Button", "Cancel group");
    editing->addWidget(PolyGroupCaption_Label);
    // The grid is the only item here with a stretch factor, so it gets the spare height while the
    // caption and the buttons keep theirs.
    editing->addWidget(Poly_StringGrid, 1);
    auto* editingButtons = new QHBoxLayout;
    editingButtons->addWidget(fill);
    editingButtons->addWidget(PolyGroupSave_Button);
    editingButtons->addWidget(PolyGroupCancel_Button);
    editingButtons->addStretch(1);
    editing->addLayout(editingButtons);
    // The stretch factor passes the sheet's spare height on to this panel, and through it to the
    // grid.
    layout->addWidget(PolyEditing_Panel, 1);

    auto* bottom = new QHBoxLayout;
    PolyShowMap_Button = button(PolygonalSheet, "PolyShowMap_Button", "Show network map");
    PolyShowSymbols_Button = button(PolygonalSheet, "PolyShowSymbols_Button", "Show symbols");
    // This button needs no member: the sheet owns it, and it is used only in this method.
    auto* krHelp = button(PolygonalSheet, "KrHelp_Button", "Kr Help");
    bottom->addWidget(PolyShowMap_Button);
    bottom->addWidget(PolyShowSymbols_Button);
    bottom->addWidget(krHelp);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    // While the editing panel is in sight, its stretch factor of 1 takes the spare height and this
    // spacer gets none. With the panel hidden, the spacer takes it and keeps the rest at the top.
    layout->addStretch(0);

    connect(NetworkOK_Button, &QPushButton::clicked, this, &TMainForm::NetworkOK_ButtonClick);
    connect(NetworkCancel_Button, &QPushButton::clicked, this, [this] { showTab(GeneralSheet); });
    connect(PolyGo_Button, &QPushButton::clicked, this, &TMainForm::PolyGo_ButtonClick);
    // This handler and the one for "Cancel group" are also connected to the buttons of the monthly
    // sheet, so a change to either has to suit both sheets.
    connect(PolyGroupsCancel_Button, &QPushButton::clicked, this, &TMainForm::GroupListCancel_ButtonClick);
    connect(PolyGroupCancel_Button, &QPushButton::clicked, this, &TMainForm::CancelGroup_ButtonClick);
    connect(PolyShowMap_Button, &QPushButton::clicked, this, &TMainForm::showNetworkMap);
    connect(PolyShowSymbols_Button, &QPushButton::clicked, this, [this] { showSymbols("Input"); });
    connect(krHelp, &QPushButton::clicked, this, [this] { showSymbols("KrHelp"); });
}

// Built like the polygonal sheet, but without the choice for the nodal coordinates and with
// shorter columns in the list of groups. A change to the editing panel usually has to be made in
// both methods.
void TMainForm::buildMonthlySheet() {
    auto* layout = new QVBoxLayout(MonthlySheet);
    MonthFileName_Label = new QLabel(MonthlySheet);
    MonthFileName_Label->setObjectName("MonthFileName_Label");
    layout->addWidget(MonthFileName_Label);

    MonthGroups_Panel = new QGroupBox("Seasonal data", MonthlySheet);
    MonthGroups_Panel->setObjectName("MonthGroups_Panel");
    auto* groups = new QGridLayout(MonthGroups_Panel);
    // The loop starts where the one of the polygonal sheet stops and runs to the last group code.
    for (int code = static_cast<int>(GroupCode::Areas); code < GroupCodeCount; ++code) {
        const GroupInfo& info = groupInfo(static_cast<GroupCode>(code));
        auto* radio = new QRadioButton(QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size())),
                                       MonthGroups_Panel);
        radio->setObjectName(QString::fromUtf8(info.name.data(), static_cast<int>(info.name.size())) + "_Radio");
        radio->setProperty("groupCode", code);
        // Counting from the first group of this sheet makes the list start at the top left. The
        // sixth group has row 5 and lands in row 1 of column 1; with the bare code the list would
        // be shifted by the value of Areas.
        const int row = code - static_cast<int>(GroupCode::Areas);
        groups->addWidget(radio, row % 4, row / 4);
        MonthGroup_Radios.push_back(radio);
    }
    // These buttons have a different parent from the polygonal ones, so each sheet keeps a checked
    // group of its own.
    MonthGroup_Radios.front()->setChecked(true);
    MonthGo_Button = button(MonthGroups_Panel, "MonthGo_Button", "GO");
    MonthGroupsCancel_Button = button(MonthGroups_Panel, "MonthGroupsCancel_Button", "Cancel");
    // The list uses rows 0 to 3, so row 4 is the first one free below it.
    groups->addWidget(MonthGo_Button, 4, 0);
    groups->addWidget(MonthGroupsCancel_Button, 4, 1);
    layout->addWidget(MonthGroups_Panel);

    MonthEditing_Panel = new QWidget(MonthlySheet);
    MonthEditing_Panel->setObjectName("MonthEditing_Panel");
    auto* editing = new QVBoxLayout(MonthEditing_Panel);
    MonthGroupCaption_Label = new QLabel(MonthEditing_Panel);
    MonthGroupCaption_Label->setObjectName("MonthGroupCaption_Label");
    Month_StringGrid = new QTableWidget(MonthEditing_Panel);
    Month_StringGrid->setObjectName("Month_StringGrid");
    auto* fill = new QLabel("Fill columns entirely \nwith the same value", MonthEditing_Panel);
    MonthGroupSave_Button = button(MonthEditing_Panel, "MonthGroupSave_Button", "Save group");
    MonthGroupCancel_Button = button(MonthEditing_Panel, "MonthGroupCancel_Button", "Cancel group");
    editing->addWidget(MonthGroupCaption_Label);
    editing->addWidget(Month_StringGrid, 1);
    auto* editingButtons = new QHBoxLayout;
    editingButtons->addWidget(fill);
    editingButtons->addWidget(MonthGroupSave_Button);
    editingButtons->addWidget(MonthGroupCancel_Button);
    editingButtons->addStretch(1);
    editing->addLayout(editingButtons);
    layout->addWidget(MonthEditing_Panel, 1);

    auto* bottom = new QHBoxLayout;
    MonthShowMap_Button = button(MonthlySheet, "MonthShowMap_Button", "Show network map");
    MonthShowSymbols_Button = button(MonthlySheet, "MonthShowSymbols_Button", "Show symbols");
    bottom->addWidget(MonthShowMap_Button);
    bottom->addWidget(MonthShowSymbols_Button);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    connect(MonthGo_Button, &QPushButton::clicked, this, &TMainForm::MonthGo_ButtonClick);
    connect(MonthGroupsCancel_Button, &QPushButton::clicked, this, &TMainForm::GroupListCancel_ButtonClick);
    connect(MonthGroupCancel_Button, &QPushButton::clicked, this, &TMainForm::CancelGroup_ButtonClick);
    connect(MonthShowMap_Button, &QPushButton::clicked, this, &TMainForm::showNetworkMap);
    connect(MonthShowSymbols_Button, &QPushButton::clicked, this, [this] { showSymbols("Input"); });
}

// Fills two sheets: the output sheet with the text of the results and its buttons, and the
// graphics sheet, which gets only a row of buttons.
void TMainForm::buildOutputSheets() {
    auto* layout = new QVBoxLayout(OutputSheet);
    Output_Memo = new QPlainTextEdit(OutputSheet);
    Output_Memo->setObjectName("Output_Memo");
    Output_Memo->setReadOnly(true);
    // Wrapping would break long output lines and push their columns out of line; the fixed-pitch
    // font below serves the same purpose.
    Output_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Output_Memo->setFont(QFont("Monospace"));
    // The memo is hidden until there is something to show, but it already has its place above the
    // buttons.
    Output_Memo->hide();
    layout->addWidget(Output_Memo, 1);
    auto* buttons = new QHBoxLayout;
    OutputGoToInput_Button = button(OutputSheet, "OutputGoToInput_Button", "Go to input");
    OutputShowMap_Button = button(OutputSheet, "OutputShowMap_Button", "Show network map");
    OutputSymbols_Button = button(OutputSheet, "OutputSymbols_Button", "Show symbols");
    MappingHelp_Button = button(OutputSheet, "MappingHelp_Button", "Mapping help");
    for (QPushButton* b : {OutputGoToInput_Button, OutputShowMap_Button, OutputSymbols_Button, MappingHelp_Button})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* graphics = new QVBoxLayout(GraphicsSheet);
    // The stretch comes before the buttons here and so pushes them to the bottom edge of the
    // otherwise empty sheet.
    graphics->addStretch(1);
    auto* graphicsButtons = new QHBoxLayout;
    GraphicsGoToInput_Button = button(GraphicsSheet, "GraphicsGoToInput_Button", "Go to input");
    GraphicsSymbols_Button = button(GraphicsSheet, "GraphicsSymbols_Button", "Symbols");
    graphicsButtons->addWidget(GraphicsGoToInput_Button);
    graphicsButtons->addWidget(GraphicsSymbols_Button);
    graphicsButtons->addStretch(1);
    graphics->addLayout(graphicsButtons);

    // Both sheets return to the input through the same handler, so it makes no difference from
    // which one the user comes.
    connect(OutputGoToInput_Button, &QPushButton::clicked, this, &TMainForm::returnToInput);
    connect(GraphicsGoToInput_Button, &QPushButton::clicked, this, &TMainForm::returnToInput);
    connect(OutputShowMap_Button, &QPushButton::clicked, this, &TMainForm::showNetworkMap);
    connect(OutputSymbols_Button, &QPushButton::clicked, this, [this] { showSymbols("Output"); });
    connect(GraphicsSymbols_Button, &QPushButton::clicked, this, [this] { showSymbols("Output"); });
    connect(MappingHelp_Button, &QPushButton::clicked, this, [this] {
        // As with the first aid window, raise is needed for a help window that is already open
        // behind another one.
        mappingForm_->show();
        mappingForm_->raise();
    });
}

}  // namespace terravel::app
