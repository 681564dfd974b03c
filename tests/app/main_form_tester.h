// The GUI tests' way into the private widgets of the main window and its
// tabs (each class names MainFormTester its friend).
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "app/auxiliary_forms.h"
#include "app/fill_column_form.h"
#include "app/general_input_tab.h"
#include "app/grid_view.h"
#include "app/group_editor_tab.h"
#include "app/group_grid_model.h"
#include "app/main_form.h"
#include "app/network_form.h"
#include "app/output_tabs.h"

namespace terravel::app {

// Gives GUI tests direct access to private widgets, so that they can click, type and read as a
// user would. It owns nothing and keeps no state but a reference to the main window. Members that
// need only that window are plain methods; those for a group editor tab or a separate window are
// static and take it as an argument, so one function serves both the polygonal and the monthly
// tab. The pointers and references returned belong to the window and are valid only as long as it
// exists.
class MainFormTester {
public:
    // The form is borrowed, so it must outlive the tester. A fixture that holds both should
    // declare the form first, since members are destroyed in reverse order.
    explicit MainFormTester(TMainForm& form) : form_(form) {}

    QTabWidget* tabs() const { return form_.Tabs; }
    QWidget* page(editing::MainTab tab) const { return form_.pages_[editing::tabIndex(tab)]; }
    // Tells whether the tab is offered in the tab bar, not whether its page is the current one;
    // currentTab answers that.
    bool tabVisible(editing::MainTab tab) const { return form_.Tabs->isTabVisible(editing::tabIndex(tab)); }
    // Casts the index straight to MainTab, so the tabs must be added in the order of the enum's
    // values.
    editing::MainTab currentTab() const { return static_cast<editing::MainTab>(form_.Tabs->currentIndex()); }
    // Sets the index instead of sending a mouse event. Qt signals the change only when the index
    // differs, so choosing the tab that is already current triggers nothing.
    void clickTab(editing::MainTab tab) const { form_.Tabs->setCurrentIndex(editing::tabIndex(tab)); }
    QAction* saveInputAction() const { return form_.SaveInput_Action; }
    QAction* openInputAction() const { return form_.OpenInput_Action; }

    // The general input tab.
    TGeneralInputTab& general() const { return *form_.GeneralTab; }
    QLineEdit* title1() const { return general().Title1_Edit; }
    QLineEdit* title2() const { return general().Title2_Edit; }
    QLabel* fileName() const { return general().FileName_Label; }
    // Belongs to the general input tab. The static overload that takes a tab returns the
    // explanation line of a group editor instead.
    QLineEdit* explanation1() const { return general().Explanation1_Edit; }
    QLineEdit* explanation2() const { return general().Explanation2_Edit; }
    QLineEdit* total() const { return general().TotNrOfPoly_Edit; }
    // Setting text from a test does not signal the end of editing; a test that needs the window to
    // react emits editingFinished itself, and the same goes for removed.
    QLineEdit* added() const { return general().NrAdded_Edit; }
    QLineEdit* removed() const { return general().NrRemoved_Edit; }
    QLineEdit* scale() const { return general().Scale_Edit; }
    QLineEdit* months() const { return general().NrOfMonths_Edit; }
    QComboBox* accuracy() const { return general().Accuracy_ComboBox; }
    QPushButton* saveButton() const { return general().Save_Button; }
    QPushButton* openInputButton() const { return general().OpenInput_Button; }
    QPushButton* restartButton() const { return general().Restart_Button; }
    QPushButton* firstAidButton() const { return general().FirstAid_Button; }
    QPushButton* calculateButton() const { return general().Calculate_Button; }
    QPlainTextEdit* waitPanel() const { return general().Wait_Memo; }
    QProgressBar* progressBar() const { return general().Progress_Bar; }
    QWidget* generalDataBox() const { return general().GeneralData_GroupBox; }

    // The group editor tabs.
    TGroupEditorTab& polygonal() const { return *form_.PolygonalTab; }
    TGroupEditorTab& monthly() const { return *form_.MonthlyTab; }
    // The three panels of a group editor tab, this one, groupList and editingPanel, are where
    // tests see which step the tab is at, by asking which of them is hidden.
    static QWidget* networkChoice(TGroupEditorTab& tab) { return tab.NetworkChoice_Panel; }
    static QWidget* groupList(TGroupEditorTab& tab) { return tab.Groups_Panel; }
    static QWidget* editingPanel(TGroupEditorTab& tab) { return tab.Editing_Panel; }
    static QLabel* groupCaption(TGroupEditorTab& tab) { return tab.GroupCaption_Label; }
    static QRadioButton* networkAvailable(TGroupEditorTab& tab) { return tab.NetworkAvailable_Radio; }
    static QPushButton* networkOK(TGroupEditorTab& tab) { return tab.NetworkOK_Button; }
    static QPushButton* networkCancel(TGroupEditorTab& tab) { return tab.NetworkCancel_Button; }
    static QPushButton* go(TGroupEditorTab& tab) { return tab.Go_Button; }
    static QPushButton* groupsCancel(TGroupEditorTab& tab) { return tab.GroupsCancel_Button; }
    // Cancels the group being edited. It differs from groupsCancel, which returns the button of
    // almost the same name, GroupsCancel_Button.
    static QPushButton* cancelGroup(TGroupEditorTab& tab) { return tab.GroupCancel_Button; }
    // Finds the radio button by its "groupCode" property, not by its caption. A group without a
    // button on this tab changes nothing and reports nothing, so a test has to check the outcome
    // after pressing go. A button without the property would read as 0.
    static void checkGroup(TGroupEditorTab& tab, GroupCode group) {
        for (QRadioButton* radio : tab.Group_Radios)
            if (radio->property("groupCode").toInt() == static_cast<int>(group)) radio->setChecked(true);
    }
    // The grid editor of a tab.
    static TGridView* grid(TGroupEditorTab& tab) { return tab.Grid; }
    // The second table view inside the grid, which holds the columns that stay in view; it takes
    // the grid, not the tab.
    static QTableView* fixedColumns(TGridView& grid) { return grid.fixedView_; }
    // Tests read cells and set values through the model, which skips the keyboard and the cell
    // editor.
    static TGroupGridModel* gridModel(TGroupEditorTab& tab) { return tab.model_; }
    static QPushButton* saveGroup(TGroupEditorTab& tab) { return tab.GroupSave_Button; }
    static QLineEdit* explanation1(TGroupEditorTab& tab) { return tab.Explanation1_Edit; }
    // A short explanation appears here alone, with the first line hidden; a long one is split over
    // both.
    static QLineEdit* explanation2(TGroupEditorTab& tab) { return tab.Explanation2_Edit; }
    static QLabel* comment(TGroupEditorTab& tab) { return tab.Comment_Label; }
    static QLabel* annualNote(TGroupEditorTab& tab) { return tab.AnnualNote_Label; }
    static QWidget* fillPanel(TGroupEditorTab& tab) { return tab.Fill_Panel; }
    static QPushButton* fillButton(TGroupEditorTab& tab) { return tab.Fill_Button; }
    static QPushButton* showMap(TGroupEditorTab& tab) { return tab.ShowMap_Button; }
    static QPushButton* rotationKey(TGroupEditorTab& tab) { return tab.RotationKey_Button; }
    // Dereferences the tab's pointer, so the fill window must exist by then; the tests press
    // fillButton first.
    static TFillColumnForm& fillForm(TGroupEditorTab& tab) { return *tab.fillForm_; }
    // Returned as a plain table view, so its cells are reached through model().
    static QTableView* fillGrid(TFillColumnForm& form) { return form.Fill_StringGrid; }
    static QPushButton* fillOK(TFillColumnForm& form) { return form.FillOK_Button; }

    // The output and graphics tabs.
    QPlainTextEdit* outputText() const { return form_.OutputTab->Output_Memo; }
    // The output and graphics tabs each have a button of this name, hence the two methods.
    QPushButton* outputGoToInput() const { return form_.OutputTab->GoToInput_Button; }
    QPushButton* graphicsGoToInput() const { return form_.GraphicsTab->GoToInput_Button; }
    QPushButton* outputShowMap() const { return form_.OutputTab->ShowMap_Button; }

    // The auxiliary windows.
    static QPlainTextEdit* inputSymbols(TSymbolsForm& form) { return form.InputSymbolsMemo; }
    static QPlainTextEdit* outputSymbols(TSymbolsForm& form) { return form.OutputSymbolsMemo; }
    // Shares its name with the overload for a group editor tab: that one returns the button, this
    // one the text in the symbols window.
    static QPlainTextEdit* rotationKey(TSymbolsForm& form) { return form.KrMemo; }
    static QPlainTextEdit* warningText(TWarningForm& form) { return form.WarningMemo; }
    static QPushButton* finish(TCloseForm& form) { return form.Finish_Button; }
    static QPushButton* seeNetwork(TNodalHelpForm& form) { return form.SeeNetwork_Button; }
    static QPushButton* crossSection(TNetworkForm& form) { return form.SectionButton; }
    static QPushButton* nodeNumbers(TNetworkForm& form) { return form.Nodes_Button; }

private:
    // A reference, so a tester stays with one window for its whole life and cannot be assigned
    // another.
    TMainForm& form_;
};

}  // namespace terravel::app
