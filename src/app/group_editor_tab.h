// A group editor tab: the polygonal input tab or the monthly input tab, one
// class for both. It shows the group list of its kind (built from the group
// table), the editing panel of the group being edited and, on the polygonal
// tab, the network choice; which of them shows follows the workflow state.
// The editing panel shows the grid of the editor session with its
// explanation lines, comment panel, annual-calculation note and fill-column
// panel; cell edits go to the editor session, the buttons to the window.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "editing/editor_session.h"
#include "editing/input_workflow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace terravel::app {

class MainFormTester;
class TFillColumnForm;
class TGridView;
class TGroupGridModel;

class TGroupEditorTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Polygonal, Monthly };
    TGroupEditorTab(Kind kind, editing::EditorSession& editor, QWidget* parent = nullptr);
    ~TGroupEditorTab() override;

    Kind kind() const { return kind_; }
    void showView(const editing::WorkflowView& view);
    void setGuidedConstructionAvailable(bool available);
    // The editor session opened, reopened or closed a grid.
    void gridChanged();
    // The Edit menu's commands, while the grid has the focus.
    bool gridHasFocus() const;
    void copyCells();
    void pasteCells();

signals:
    void goClicked(GroupCode group);
    void groupListCancelClicked();
    void saveGroupClicked();
    void cancelGroupClicked();
    void networkChoiceClicked(editing::NetworkChoice choice);
    void networkChoiceCancelClicked();
    void showNetworkMapClicked();
    void showSymbolsClicked();
    void rotationKeyClicked();

private:
    friend class MainFormTester;

    void buildNetworkChoice();
    void buildGroupList();
    void buildEditingPanel();
    QWidget* buildSidePanel(QWidget* parent);
    void explain(const editing::ExplanationLines& lines);
    void showPanels();

    Kind kind_;
    editing::EditorSession& editor_;
    TGroupGridModel* model_;
    std::unique_ptr<TFillColumnForm> fillForm_;
    QLabel* FileName_Label;
    QGroupBox* NetworkChoice_Panel = nullptr;
    QRadioButton* NetworkAvailable_Radio = nullptr;
    QRadioButton* NetworkGuidance_Radio = nullptr;
    QPushButton* NetworkOK_Button = nullptr;
    QPushButton* NetworkCancel_Button = nullptr;
    QGroupBox* Groups_Panel;
    std::vector<QRadioButton*> Group_Radios;
    QPushButton* Go_Button;
    QPushButton* GroupsCancel_Button;
    QWidget* Editing_Panel;
    QLabel* GroupCaption_Label;
    QLineEdit* Explanation1_Edit;
    QLineEdit* Explanation2_Edit;
    TGridView* Grid;
    QLabel* Comment_Label;
    QLabel* AnnualNote_Label;
    QWidget* Fill_Panel;
    QPushButton* Fill_Button;
    QPushButton* GroupSave_Button;
    QPushButton* GroupCancel_Button;
    QPushButton* ShowMap_Button;
    QPushButton* ShowSymbols_Button;
    QPushButton* RotationKey_Button = nullptr;
};

}  // namespace terravel::app
