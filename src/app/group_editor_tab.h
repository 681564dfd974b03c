// A group editor tab: the polygonal input tab or the monthly input tab, one
// class for both. It shows the group list of its kind (built from the group
// table), the editing panel of the group being edited and, on the polygonal
// tab, the network choice; which of them shows follows the workflow state.
#pragma once

#include <QWidget>

#include <vector>

#include "editing/input_workflow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace terravel::app {

class MainFormTester;

class TGroupEditorTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Polygonal, Monthly };
    TGroupEditorTab(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void showView(const editing::WorkflowView& view);
    void setGuidedConstructionAvailable(bool available);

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

    Kind kind_;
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
    QTableView* Grid;
    QPushButton* GroupSave_Button;
    QPushButton* GroupCancel_Button;
    QPushButton* ShowMap_Button;
    QPushButton* ShowSymbols_Button;
    QPushButton* RotationKey_Button = nullptr;
};

}  // namespace terravel::app
