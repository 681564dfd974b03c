#include "app/group_editor_tab.h"
#include "app/controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace terravel::app {

using editing::TabState;

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

TGroupEditorTab::TGroupEditorTab(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    const bool polygonal = kind == Kind::Polygonal;
    setObjectName(polygonal ? "PolygonalSheet" : "MonthlySheet");
    auto* layout = new QVBoxLayout(this);
    FileName_Label = new QLabel(this);
    FileName_Label->setObjectName(polygonal ? "PolyFileName_Label" : "MonthFileName_Label");
    layout->addWidget(FileName_Label);
    if (polygonal) buildNetworkChoice();
    buildGroupList();
    buildEditingPanel();
    if (NetworkChoice_Panel) layout->addWidget(NetworkChoice_Panel);
    layout->addWidget(Groups_Panel);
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

void TGroupEditorTab::buildGroupList() {
    const bool polygonal = kind_ == Kind::Polygonal;
    Groups_Panel = new QGroupBox(polygonal ? "Polygonal data" : "Seasonal data", this);
    Groups_Panel->setObjectName(polygonal ? "PolyGroups_Panel" : "MonthGroups_Panel");
    auto* groups = new QGridLayout(Groups_Panel);
    // One button per group of this tab's kind, in the order of the group table.
    const int rowsPerColumn = polygonal ? 8 : 4;
    int n = 0;
    for (int code = 0; code < GroupCodeCount; ++code) {
        const GroupInfo& info = groupInfo(static_cast<GroupCode>(code));
        if (isPolygonalGroup(info.code) != polygonal) continue;
        auto* radio = new QRadioButton(qs(info.caption), Groups_Panel);
        radio->setObjectName(qs(info.name) + "_Radio");
        radio->setProperty("groupCode", code);
        groups->addWidget(radio, n % rowsPerColumn, n / rowsPerColumn);
        Group_Radios.push_back(radio);
        ++n;
    }
    Group_Radios.front()->setChecked(true);
    Go_Button = makeButton(Groups_Panel, polygonal ? "PolyGo_Button" : "MonthGo_Button", "GO");
    GroupsCancel_Button = makeButton(Groups_Panel, polygonal ? "PolyGroupsCancel_Button" : "MonthGroupsCancel_Button", "Cancel");
    groups->addWidget(Go_Button, rowsPerColumn, 0);
    groups->addWidget(GroupsCancel_Button, rowsPerColumn, 1);
    connect(Go_Button, &QPushButton::clicked, this, [this] {
        for (QRadioButton* radio : Group_Radios)
            if (radio->isChecked()) emit goClicked(static_cast<GroupCode>(radio->property("groupCode").toInt()));
    });
    connect(GroupsCancel_Button, &QPushButton::clicked, this, &TGroupEditorTab::groupListCancelClicked);
}

void TGroupEditorTab::buildEditingPanel() {
    const bool polygonal = kind_ == Kind::Polygonal;
    Editing_Panel = new QWidget(this);
    Editing_Panel->setObjectName(polygonal ? "PolyEditing_Panel" : "MonthEditing_Panel");
    auto* editing = new QVBoxLayout(Editing_Panel);
    GroupCaption_Label = new QLabel(Editing_Panel);
    GroupCaption_Label->setObjectName(polygonal ? "PolyGroupCaption_Label" : "MonthGroupCaption_Label");
    Grid = new QTableView(Editing_Panel);
    Grid->setObjectName(polygonal ? "Poly_StringGrid" : "Month_StringGrid");
    auto* fill = new QLabel("Fill columns entirely \nwith the same value", Editing_Panel);
    GroupSave_Button = makeButton(Editing_Panel, polygonal ? "PolyGroupSave_Button" : "MonthGroupSave_Button", "Save group");
    GroupCancel_Button = makeButton(Editing_Panel, polygonal ? "PolyGroupCancel_Button" : "MonthGroupCancel_Button", "Cancel group");
    editing->addWidget(GroupCaption_Label);
    editing->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fill);
    buttons->addWidget(GroupSave_Button);
    buttons->addWidget(GroupCancel_Button);
    buttons->addStretch(1);
    editing->addLayout(buttons);
    connect(GroupSave_Button, &QPushButton::clicked, this, &TGroupEditorTab::saveGroupClicked);
    connect(GroupCancel_Button, &QPushButton::clicked, this, &TGroupEditorTab::cancelGroupClicked);
}

void TGroupEditorTab::setGuidedConstructionAvailable(bool available) {
    if (NetworkGuidance_Radio) NetworkGuidance_Radio->setEnabled(available);
}

void TGroupEditorTab::showView(const editing::WorkflowView& view) {
    const TabState state = kind_ == Kind::Polygonal ? view.polygonalState : view.monthlyState;
    const bool editing = state == TabState::ToGroupEditing;
    if (NetworkChoice_Panel) NetworkChoice_Panel->setVisible(state == TabState::ToSetUpNetwork);
    Groups_Panel->setVisible(state == TabState::ToGroupSelection || (kind_ == Kind::Monthly && !editing));
    Editing_Panel->setVisible(editing);
    ShowMap_Button->setVisible(state != TabState::ToSetUpNetwork && view.networkMapButtons);
    ShowSymbols_Button->setEnabled(editing);
    GroupSave_Button->setEnabled(editing);
    FileName_Label->setText(QString::fromStdString(view.fileName));
    FileName_Label->setVisible(!view.fileName.empty() && view.networkMapButtons);
    if (editing && view.group) GroupCaption_Label->setText(qs(groupInfo(*view.group).caption));
}

}  // namespace terravel::app
