// The GUI tests' way into the private widgets of the main window and its
// tabs (each class names MainFormTester its friend).
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "app/auxiliary_forms.h"
#include "app/fill_column_form.h"
#include "app/general_input_tab.h"
#include "app/grid_view.h"
#include "app/guided_form.h"
#include "app/group_editor_tab.h"
#include "app/group_grid_model.h"
#include "app/main_form.h"
#include "app/colour_map_forms.h"
#include "app/graphics_tab.h"
#include "app/lines_view.h"
#include "app/network_form.h"
#include "app/output_tab.h"
#include "app/picture_view.h"
#include "app/selection_forms.h"

namespace terravel::app {

class MainFormTester {
public:
    explicit MainFormTester(TMainForm& form) : form_(form) {}

    QTabWidget* tabs() const { return form_.Tabs; }
    QWidget* page(editing::MainTab tab) const { return form_.pages_[editing::tabIndex(tab)]; }
    bool tabVisible(editing::MainTab tab) const { return form_.Tabs->isTabVisible(editing::tabIndex(tab)); }
    editing::MainTab currentTab() const { return static_cast<editing::MainTab>(form_.Tabs->currentIndex()); }
    void clickTab(editing::MainTab tab) const { form_.Tabs->setCurrentIndex(editing::tabIndex(tab)); }
    QAction* saveInputAction() const { return form_.SaveInput_Action; }
    QAction* openInputAction() const { return form_.OpenInput_Action; }

    // The general input tab.
    TGeneralInputTab& general() const { return *form_.GeneralTab; }
    QLineEdit* title1() const { return general().Title1_Edit; }
    QLineEdit* title2() const { return general().Title2_Edit; }
    QLabel* fileName() const { return general().FileName_Label; }
    QLineEdit* explanation1() const { return general().Explanation1_Edit; }
    QLineEdit* explanation2() const { return general().Explanation2_Edit; }
    QLineEdit* total() const { return general().TotNrOfPoly_Edit; }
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
    static QWidget* networkChoice(TGroupEditorTab& tab) { return tab.NetworkChoice_Panel; }
    static QWidget* groupList(TGroupEditorTab& tab) { return tab.Groups_Panel; }
    static QWidget* editingPanel(TGroupEditorTab& tab) { return tab.Editing_Panel; }
    static QLabel* groupCaption(TGroupEditorTab& tab) { return tab.GroupCaption_Label; }
    static QRadioButton* networkAvailable(TGroupEditorTab& tab) { return tab.NetworkAvailable_Radio; }
    static QPushButton* networkOK(TGroupEditorTab& tab) { return tab.NetworkOK_Button; }
    static QPushButton* networkCancel(TGroupEditorTab& tab) { return tab.NetworkCancel_Button; }
    static QRadioButton* networkGuidance(TGroupEditorTab& tab) { return tab.NetworkGuidance_Radio; }
    static QPushButton* go(TGroupEditorTab& tab) { return tab.Go_Button; }
    static QPushButton* groupsCancel(TGroupEditorTab& tab) { return tab.GroupsCancel_Button; }
    static QPushButton* cancelGroup(TGroupEditorTab& tab) { return tab.GroupCancel_Button; }
    static void checkGroup(TGroupEditorTab& tab, GroupCode group) {
        for (QRadioButton* radio : tab.Group_Radios)
            if (radio->property("groupCode").toInt() == static_cast<int>(group)) radio->setChecked(true);
    }
    // The grid editor of a tab.
    static TGridView* grid(TGroupEditorTab& tab) { return tab.Grid; }
    static QTableView* fixedColumns(TGridView& grid) { return grid.fixedView_; }
    static TGroupGridModel* gridModel(TGroupEditorTab& tab) { return tab.model_; }
    static QPushButton* saveGroup(TGroupEditorTab& tab) { return tab.GroupSave_Button; }
    static QLineEdit* explanation1(TGroupEditorTab& tab) { return tab.Explanation1_Edit; }
    static QLineEdit* explanation2(TGroupEditorTab& tab) { return tab.Explanation2_Edit; }
    static QLabel* comment(TGroupEditorTab& tab) { return tab.Comment_Label; }
    static QLabel* annualNote(TGroupEditorTab& tab) { return tab.AnnualNote_Label; }
    static QWidget* fillPanel(TGroupEditorTab& tab) { return tab.Fill_Panel; }
    static QPushButton* fillButton(TGroupEditorTab& tab) { return tab.Fill_Button; }
    static QPushButton* showMap(TGroupEditorTab& tab) { return tab.ShowMap_Button; }
    static QPushButton* rotationKey(TGroupEditorTab& tab) { return tab.RotationKey_Button; }
    static TFillColumnForm& fillForm(TGroupEditorTab& tab) { return *tab.fillForm_; }
    static QTableView* fillGrid(TFillColumnForm& form) { return form.Fill_StringGrid; }
    static QPushButton* fillOK(TFillColumnForm& form) { return form.FillOK_Button; }

    // The output tab.
    TOutputTab& output() const { return *form_.OutputTab; }
    TLinesView* outputText() const { return output().Output_Memo; }
    QWidget* outputSaltPicture() const { return output().SaltPicture; }
    QPushButton* outputGoToInput() const { return output().GoToInput_Button; }
    QPushButton* outputShowMap() const { return output().ShowMap_Button; }
    QPushButton* openOutput() const { return output().OpenOutput_Button; }
    QPushButton* openGroup() const { return output().OpenGroup_Button; }
    QPushButton* selectData() const { return output().SelectData_Button; }
    QPushButton* outputSymbols() const { return output().Symbols_Button; }
    QPushButton* saveGroup() const { return output().SaveGroup_Button; }
    QPushButton* seeGraph() const { return output().SeeGraph_Button; }
    QPlainTextEdit* waitingText() const { return output().Waiting_Memo; }
    QWidget* categoriesPanel() const { return output().Categories_Panel; }
    QPushButton* categoryGo() const { return output().CategoryGo_Button; }
    void checkCategory(OutputCategory category) const {
        for (QRadioButton* radio : output().Category_Radios)
            if (radio->property("category").toInt() == static_cast<int>(category)) radio->setChecked(true);
    }
    std::vector<QRadioButton*> categoryRadios() const { return output().Category_Radios; }
    QWidget* typePanel() const { return output().Type_Panel; }
    QRadioButton* perMonthType() const { return output().PerMonth_Radio; }
    QRadioButton* perPolygonType() const { return output().PerPolygon_Radio; }
    QPushButton* typeGo() const { return output().TypeGo_Button; }
    QWidget* monthPanel() const { return output().Month_Panel; }
    QLabel* monthRange() const { return output().MonthRange_Label; }
    QLineEdit* monthField() const { return output().Month_Edit; }
    QPushButton* monthGo() const { return output().MonthGo_Button; }
    QWidget* polygonPanel() const { return output().Polygon_Panel; }
    QLabel* polygonRange() const { return output().PolygonRange_Label; }
    QLineEdit* polygonField() const { return output().Polygon_Edit; }
    QPushButton* polygonGo() const { return output().PolygonGo_Button; }
    QPushButton* outputCancel() const { return output().Cancel_Button; }
    QPushButton* mappingHelp() const { return output().MappingHelp_Button; }
    QLabel* groupHint() const { return output().GroupHint_Label; }

    // The graphics tab and its windows.
    TGraphicsTab& graphics() const { return *form_.GraphicsTab; }
    QPushButton* graphicsGoToInput() const { return graphics().GoToInput_Button; }
    TPictureView* graphImage() const { return graphics().Graph_Image; }
    QWidget* graphicsSaltPicture() const { return graphics().SaltPicture; }
    QPushButton* useSelection() const { return graphics().UseSelection_Button; }
    QLabel* selectionHint() const { return graphics().SelectionHint_Label; }
    QPushButton* seeMap() const { return graphics().SeeMap_Button; }
    QPushButton* saveGraph() const { return graphics().SaveGraph_Button; }
    QPushButton* openGraph() const { return graphics().OpenGraph_Button; }
    QPushButton* graphicsSymbols() const { return graphics().Symbols_Button; }
    TSelectionForm& selectionForm() const { return *graphics().SelectionForm; }
    TSelectExampleForm& selectExampleForm() const { return *graphics().SelectExampleForm; }
    TColumnForm& columnForm() const { return *graphics().ColumnForm; }
    TClassForm& classForm() const { return *graphics().ClassForm; }
    QTableView* selectionGrid() const { return selectionForm().Selection_Grid; }
    QPushButton* selectionReady() const { return selectionForm().Ready_Button; }
    QPushButton* selectionExample() const { return selectionForm().Example_Button; }
    QPushButton* selectionNetworkMap() const { return selectionForm().NetworkMap_Button; }
    QPushButton* columnGo() const { return columnForm().Go_Button; }
    QGroupBox* columnPanel() const { return columnForm().Column_Panel; }
    QTableView* limitsGrid() const { return classForm().Limits_Grid; }
    QComboBox* limitMode() const { return classForm().Mode_ComboBox; }
    QComboBox* limitCount() const { return classForm().Count_ComboBox; }
    QWidget* colourPanel() const { return classForm().Colour_Panel; }
    QPushButton* classReady() const { return classForm().Ready_Button; }
    QPushButton* classCancel() const { return classForm().Cancel_Button; }

    // The guided network window, once it has been opened.
    static TGuidedForm* guidedForm() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* guided = qobject_cast<TGuidedForm*>(window)) return guided;
        return nullptr;
    }
    // Steps 1 to 5; 0 for none.
    static QWidget* guidedStep(TGuidedForm& form, int step) {
        QWidget* panels[] = {form.NoStepPanel, form.Cols_Rows_Panel, form.NrOfNodesPanel, form.YcoordPanel,
                             form.XcoordPanel, form.FirstXPanel};
        return panels[step];
    }
    static QPushButton* guidedOK(TGuidedForm& form, int step) {
        QPushButton* buttons[] = {nullptr, form.RowsColsOK_Button, form.NrOfNodesOK_Button, form.YcoordOK_Button,
                                  form.XcoordOK_Button, form.FirstXOK_Button};
        return buttons[step];
    }
    // The grids of steps 2 to 5.
    static TGuidedGridView* guidedGrid(TGuidedForm& form, int step) {
        TGuidedGridView* grids[] = {nullptr, nullptr, form.NrOfNodesStringGrid, form.YcoordStringGrid,
                                    form.XcoordStringGrid, form.FirstXStringGrid};
        return grids[step];
    }
    static QLineEdit* rowsBox(TGuidedForm& form) { return form.NrOfRowsEdit; }
    static QLineEdit* columnsBox(TGuidedForm& form) { return form.NrOfColsEdit; }
    static QPushButton* guidedBack(TGuidedForm& form) { return form.BackButton; }
    static QPushButton* guidedExample(TGuidedForm& form) { return form.ExampleButton; }

    // The auxiliary windows.
    static QPlainTextEdit* inputSymbols(TSymbolsForm& form) { return form.InputSymbolsMemo; }
    static QPlainTextEdit* outputSymbols(TSymbolsForm& form) { return form.OutputSymbolsMemo; }
    static QPlainTextEdit* rotationKey(TSymbolsForm& form) { return form.KrMemo; }
    static QPlainTextEdit* warningText(TWarningForm& form) { return form.WarningMemo; }
    static QPushButton* finish(TCloseForm& form) { return form.Finish_Button; }
    static QPushButton* seeNetwork(TNodalHelpForm& form) { return form.SeeNetwork_Button; }
    static QPushButton* crossSection(TNetworkForm& form) { return form.SectionButton; }
    static QPushButton* nodeNumbers(TNetworkForm& form) { return form.Nodes_Button; }
    static QPushButton* saveMap(TNetworkForm& form) { return form.SaveNetw_Button; }

private:
    TMainForm& form_;
};

}  // namespace terravel::app
