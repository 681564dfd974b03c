/*
 * Lays out the general input tab and turns the actions of its controls into signals. Data comes in
 * through showView, which sets what is enabled, visible and explained, and through fillBoxes,
 * which writes the stored values; boxes hands the current texts back unparsed. Entering, typing in
 * and leaving a box are reported separately, with the box named by its GeneralBox value. The
 * progress methods share monthsShown_, which decides whether the bar follows percentages or
 * counted months.
 */
#include "app/general_input_tab.h"
#include "app/controls.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editing/workflow_texts.h"

namespace terravel::app {

namespace texts = editing::texts;
using editing::GeneralBox;

namespace {

// The view and the general data hold std::string, read here as UTF-8.
QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TGeneralInputTab::TGeneralInputTab(QWidget* parent) : QWidget(parent) {
    setObjectName("GeneralSheet");
    auto* grid = new QGridLayout(this);
    Title1_Edit = makeEdit(this, "Title1_Edit");
    Title2_Edit = makeEdit(this, "Title2_Edit");
    FileName_Label = new QLabel(this);
    FileName_Label->setObjectName("FileName_Label");
    keepPlaceWhenHidden(FileName_Label);
    grid->addWidget(new QLabel("Title 1", this), 0, 0);
    grid->addWidget(Title1_Edit, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Title 2", this), 1, 0);
    grid->addWidget(Title2_Edit, 1, 1, 1, 3);
    grid->addWidget(FileName_Label, 2, 1, 1, 3);

    Explanation1_Edit = makeEdit(this, "Explanation1_Edit");
    Explanation2_Edit = makeEdit(this, "Explanation2_Edit");
    Explanation1_Edit->setReadOnly(true);
    Explanation2_Edit->setReadOnly(true);
    // showView can hide the first explanation line while the second stays. Its place is kept so
    // that the rows below do not move up.
    keepPlaceWhenHidden(Explanation1_Edit);
    grid->addWidget(new QLabel("Explanation", this), 3, 0);
    grid->addWidget(Explanation1_Edit, 3, 1, 1, 3);
    grid->addWidget(new QLabel("of item", this), 4, 0);
    grid->addWidget(Explanation2_Edit, 4, 1, 1, 3);

    GeneralData_GroupBox = new QGroupBox("General data", this);
    GeneralData_GroupBox->setObjectName("GeneralData_GroupBox");
    auto* form = new QFormLayout(GeneralData_GroupBox);
    // The texts given here, such as "5" and "10000", are only starting values; fillBoxes replaces
    // them with those of the data set.
    TotNrOfPoly_Edit = makeEdit(GeneralData_GroupBox, "TotNrOfPoly_Edit", "5");
    TotNrOfPoly_Edit->setReadOnly(true);
    NrAdded_Edit = makeEdit(GeneralData_GroupBox, "NrAdded_Edit", "0");
    NrRemoved_Edit = makeEdit(GeneralData_GroupBox, "NrRemoved_Edit", "0");
    Scale_Edit = makeEdit(GeneralData_GroupBox, "Scale_Edit", "10000");
    TimeStep_ComboBox = new QComboBox(GeneralData_GroupBox);
    TimeStep_ComboBox->setObjectName("TimeStep_ComboBox");
    TimeStep_ComboBox->addItems({"Month", "Week", "Day"});
    // The time step is for display: it is left out of the boxes that showView enables, and
    // fillBoxes sets it to the first entry, "Month".
    TimeStep_ComboBox->setEnabled(false);
    NrOfMonths_Edit = makeEdit(GeneralData_GroupBox, "NrOfMonths_Edit", "10");
    Accuracy_ComboBox = new QComboBox(GeneralData_GroupBox);
    Accuracy_ComboBox->setObjectName("Accuracy_ComboBox");
    Accuracy_ComboBox->addItems({"1", "2", "3"});
    form->addRow("Total number of polygons", TotNrOfPoly_Edit);
    form->addRow("Number to be added", NrAdded_Edit);
    form->addRow("Number to be removed", NrRemoved_Edit);
    form->addRow("Scale of polygonal map      1:", Scale_Edit);
    form->addRow("Time step", TimeStep_ComboBox);
    form->addRow("Number of months ", NrOfMonths_Edit);
    form->addRow("Accuracy level", Accuracy_ComboBox);
    grid->addWidget(GeneralData_GroupBox, 5, 0, 1, 2);

    TotNrOfPoly_Edit->setToolTip(texts::HintTotal);
    NrAdded_Edit->setToolTip(texts::HintAdded);
    NrRemoved_Edit->setToolTip(texts::HintRemoved);
    Scale_Edit->setToolTip(texts::HintScale);
    NrOfMonths_Edit->setToolTip(texts::HintMonths);
    Accuracy_ComboBox->setToolTip(texts::HintAccuracy);
    // Neither QLineEdit nor QComboBox has a signal for gaining the focus, so eventFilter watches
    // these controls for it. The total is read-only and is not watched.
    for (QWidget* w : std::initializer_list<QWidget*>{NrAdded_Edit, NrRemoved_Edit, Scale_Edit, NrOfMonths_Edit,
                                                       Accuracy_ComboBox})
        w->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    Save_Button = makeButton(this, "Save_Button", "Save general input");
    OpenInput_Button = makeButton(this, "OpenInput_Button", "Open input");
    Restart_Button = makeButton(this, "Restart_Button", "Restart", texts::HintRestart);
    ShowSymbols_Button = makeButton(this, "ShowSymbols_Button", "Show symbols", texts::HintShowSymbols);
    FirstAid_Button = makeButton(this, "FirstAid_Button", "First aid");
    Calculate_Button = makeButton(this, "Calculate_Button", "Calculate", texts::HintCalculate);
    Calculate_Button->hide();
    for (QPushButton* b : {Save_Button, OpenInput_Button, Restart_Button, ShowSymbols_Button, FirstAid_Button,
                           Calculate_Button}) {
        keepPlaceWhenHidden(b);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 5, 2);

    // The wait panel and the progress bar have places of their own, kept
    // while they are hidden: nothing jumps aside when they show.
    Wait_Memo = new QPlainTextEdit(this);
    Wait_Memo->setObjectName("Wait_Memo");
    Wait_Memo->setReadOnly(true);
    Wait_Memo->setMinimumWidth(200);
    Wait_Memo->setMaximumHeight(160);
    keepPlaceWhenHidden(Wait_Memo);
    Wait_Memo->hide();
    Progress_Bar = new QProgressBar(this);
    Progress_Bar->setObjectName("Progress_Bar");
    Progress_Bar->setRange(0, 100);
    keepPlaceWhenHidden(Progress_Bar);
    Progress_Bar->hide();
    grid->addWidget(Wait_Memo, 5, 3, Qt::AlignTop);
    grid->addWidget(Progress_Bar, 6, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);

    connect(Save_Button, &QPushButton::clicked, this, &TGeneralInputTab::saveClicked);
    connect(OpenInput_Button, &QPushButton::clicked, this, &TGeneralInputTab::openInputClicked);
    connect(Restart_Button, &QPushButton::clicked, this, &TGeneralInputTab::restartClicked);
    connect(ShowSymbols_Button, &QPushButton::clicked, this, &TGeneralInputTab::showSymbolsClicked);
    connect(FirstAid_Button, &QPushButton::clicked, this, &TGeneralInputTab::firstAidClicked);
    connect(Calculate_Button, &QPushButton::clicked, this, &TGeneralInputTab::calculateClicked);
    // editingFinished comes when Enter is pressed or the focus leaves, so boxLeft carries a
    // finished text and not each keystroke. The box is captured by value because the loop variable
    // is gone when the signal arrives.
    for (GeneralBox box : {GeneralBox::NrAdded, GeneralBox::NrRemoved, GeneralBox::Scale, GeneralBox::NrOfMonths})
        connect(boxOf(box), &QLineEdit::editingFinished, this, [this, box] { emit boxLeft(box, boxOf(box)->text()); });
    // textEdited is sent for typing only. Texts set by fillBoxes or setBoxText therefore do not
    // count as typed by the user.
    connect(NrAdded_Edit, &QLineEdit::textEdited, this, [this] { emit boxTyped(GeneralBox::NrAdded); });
    connect(NrRemoved_Edit, &QLineEdit::textEdited, this, [this] { emit boxTyped(GeneralBox::NrRemoved); });
    // activated answers the user's choice and not setCurrentIndex, so fillBoxes does not report a
    // level. List positions start at 0 and levels at 1: choosing "3" has index 2 and is sent as
    // level 3.
    connect(Accuracy_ComboBox, &QComboBox::activated, this, [this](int index) { emit accuracyChosen(index + 1); });
    // Leaving either title sends both, so the receiver has the pair without asking for the other
    // one.
    auto titles = [this] { emit titlesLeft(Title1_Edit->text(), Title2_Edit->text()); };
    connect(Title1_Edit, &QLineEdit::editingFinished, this, titles);
    connect(Title2_Edit, &QLineEdit::editingFinished, this, titles);
}

// Links a GeneralBox value to its edit box for the signals, the event filter and setBoxText. A new
// enum value needs a case here, or it ends at the last line and is taken for the box of added
// polygons.
QLineEdit* TGeneralInputTab::boxOf(GeneralBox box) const {
    switch (box) {
        case GeneralBox::NrAdded: return NrAdded_Edit;
        case GeneralBox::NrRemoved: return NrRemoved_Edit;
        case GeneralBox::Scale: return Scale_Edit;
        case GeneralBox::NrOfMonths: return NrOfMonths_Edit;
    }
    return NrAdded_Edit;
}

// Only a gain of focus is translated into a signal. The event then goes to the base class and on
// to the control, so that the cursor and selection behave as usual.
bool TGeneralInputTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Accuracy_ComboBox) emit accuracyEntered();
        for (GeneralBox box : {GeneralBox::NrAdded, GeneralBox::NrRemoved, GeneralBox::Scale, GeneralBox::NrOfMonths})
            if (watched == boxOf(box)) emit boxEntered(box);
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the whole view to the controls, so it can be called after any change of the workflow. The
// values in the data boxes are not touched here; that is left to fillBoxes and setBoxText.
void TGeneralInputTab::showView(const editing::WorkflowView& view) {
    Save_Button->setText(editing::saveButtonCaption(view.saveAction));
    OpenInput_Button->setEnabled(view.openInputEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{NrAdded_Edit, Scale_Edit, NrOfMonths_Edit, Accuracy_ComboBox})
        w->setEnabled(view.generalBoxesEnabled);
    // The number to remove has its own flag in the view, so it can be open or closed independently
    // of the other boxes.
    NrRemoved_Edit->setEnabled(view.nrRemovedEnabled);
    FirstAid_Button->setVisible(view.firstAidShown);
    FileName_Label->setText(qs(view.fileName));
    FileName_Label->setVisible(!view.fileName.empty());
    Explanation1_Edit->setText(qs(view.explanation.line1));
    Explanation1_Edit->setVisible(view.explanation.line1Shown);
    Explanation2_Edit->setText(qs(view.explanation.line2));
    QStringList lines;
    for (const std::string& line : view.waitLines) lines << qs(line);
    // The text is replaced only when it differs. Lines that addWaitLine already put there are thus
    // not written again, which would reset the scroll position of the panel.
    if (Wait_Memo->toPlainText() != lines.join('\n')) Wait_Memo->setPlainText(lines.join('\n'));
    Wait_Memo->setVisible(view.waitPanelShown);
    // Once the bar is off, the month count no longer applies. Without this, a later
    // setProgressPercent would be ignored until startProgress is called.
    if (!view.progressBarShown) monthsShown_ = false;
    Progress_Bar->setVisible(view.progressBarShown);
}

// Writes the data set's values into the boxes and drops whatever was typed there. The numbers to
// add and remove go back to "0", as they are changes still to be made and not stored values.
void TGeneralInputTab::fillBoxes(const GeneralData& general) {
    Title1_Edit->setText(qs(general.Title1));
    Title2_Edit->setText(qs(general.Title2));
    TotNrOfPoly_Edit->setText(QString::number(general.TotNrOfPoly));
    NrAdded_Edit->setText("0");
    NrRemoved_Edit->setText("0");
    Scale_Edit->setText(QString::number(general.Scale));
    NrOfMonths_Edit->setText(QString::number(general.NrOfMonths));
    // The level is forced into 1 to 3 before it becomes a list position: level 2 gives index 1, a
    // stored 0 gives index 0 and a stored 7 gives index 2.
    Accuracy_ComboBox->setCurrentIndex(std::clamp(general.Accuracy, 1, 3) - 1);
    TimeStep_ComboBox->setCurrentIndex(0);
}

void TGeneralInputTab::setBoxText(GeneralBox box, const QString& text) { boxOf(box)->setText(text); }

// The numbers stay as text, so an empty or malformed box reaches the caller exactly as typed. Only
// the accuracy is converted, from list position to level.
editing::InputWorkflow::GeneralBoxes TGeneralInputTab::boxes() const {
    editing::InputWorkflow::GeneralBoxes b;
    b.total = TotNrOfPoly_Edit->text().toStdString();
    b.added = NrAdded_Edit->text().toStdString();
    b.removed = NrRemoved_Edit->text().toStdString();
    b.scale = Scale_Edit->text().toStdString();
    b.months = NrOfMonths_Edit->text().toStdString();
    b.accuracy = Accuracy_ComboBox->currentIndex() + 1;
    return b;
}

QString TGeneralInputTab::title1() const { return Title1_Edit->text(); }
QString TGeneralInputTab::title2() const { return Title2_Edit->text(); }

// The line is painted at once with repaint, because work that does not return to the event loop
// would otherwise delay it. The same holds for the progress bar below.
void TGeneralInputTab::addWaitLine(const QString& line) {
    Wait_Memo->show();
    Wait_Memo->appendPlainText(line);
    Wait_Memo->repaint();
}

// Starts a new run in percent. The flag and the format are both set back because setMonthsDone may
// have left the bar on a month text; QProgressBar replaces %p by the percentage.
void TGeneralInputTab::startProgress() {
    monthsShown_ = false;
    Progress_Bar->setFormat("%p%");
    Progress_Bar->setValue(0);
    Progress_Bar->show();
    Progress_Bar->repaint();
}

void TGeneralInputTab::setProgressPercent(int percent) {
    // Once the months are counted, the stages of each month do not move the bar back.
    if (monthsShown_) return;
    // Values outside the bar's range are brought to its ends, so 120 shows as 100. QProgressBar
    // itself would ignore a value out of range.
    Progress_Bar->setValue(std::clamp(percent, 0, 100));
    Progress_Bar->repaint();
}

// Switches the bar from percentages to months, and it stays so until startProgress or until
// showView hides the bar.
void TGeneralInputTab::setMonthsDone(int done, int months) {
    monthsShown_ = true;
    Progress_Bar->setFormat(QString("Month %1 of %2").arg(done).arg(months));
    // Whole-number division rounds down: 3 of 10 months gives 30, 1 of 3 gives 33. With no months
    // the bar is shown full, which also avoids a division by zero.
    Progress_Bar->setValue(months > 0 ? std::clamp(100 * done / months, 0, 100) : 100);
    Progress_Bar->show();
    Progress_Bar->repaint();
}

}  // namespace terravel::app
