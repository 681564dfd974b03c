// The main window: a shell of tab sheets, a menu bar, shortcuts and a status
// line over the input workflow of the core. Each tab is a class of its own;
// the window passes what the user does to the workflow, applies the outcome
// and shows the workflow's view. Every message and question passes through
// the run interface.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/base_form.h"
#include "app/qt_run_interface.h"
#include "editing/editor_session.h"
#include "editing/input_workflow.h"
#include "maps/network_map.h"
#include "model/data_mod.h"

class QTabWidget;
class QAction;

namespace terravel::app {

class MainFormTester;
class TCloseForm;
class TExampleForm;
class TGeneralInputTab;
class TGraphicsTab;
class TGroupEditorTab;
class TMappingForm;
class TNetworkForm;
class TNodalHelpForm;
class TOutputTab;
class TSymbolsForm;
class TWarningForm;

class TMainForm : public TBaseForm {
    Q_OBJECT
public:
    // `startFolder`: the folder that is current when the program starts; the
    // working folder of runs and the first folder of every file dialog.
    // `ui`: the run interface (dialogs); the program's own when none is given.
    explicit TMainForm(std::filesystem::path startFolder, std::unique_ptr<QtRunInterface> ui = nullptr,
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    TDataMod& data() { return data_; }
    const editing::InputWorkflow& workflow() const { return *workflow_; }
    const editing::EditorSession& editor() const { return *editor_; }
    editing::InputWorkflow& workflow() { return *workflow_; }
    editing::EditorSession& editor() { return *editor_; }
    QtRunInterface& runInterface() { return *ui_; }
    TNetworkForm& networkForm() { return *networkForm_; }
    TSymbolsForm& symbolsForm() { return *symbolsForm_; }
    TWarningForm& warningForm() { return *warningForm_; }
    TCloseForm& closeForm() { return *closeForm_; }
    TExampleForm& exampleForm() { return *exampleForm_; }
    TNodalHelpForm& nodalHelpForm() { return *nodalHelpForm_; }
    TMappingForm& mappingForm() { return *mappingForm_; }

    // Connections to parts of the program that live elsewhere.
    struct Connections {
        // The guided network construction window.
        std::function<void(TMainForm&)> guidedConstruction;
    };
    void setConnections(Connections connections);
    // Another window of the program acted on the workflow or the editors
    // (the guided construction): the outcome is applied as the window's own.
    void applyOutcome(editing::EditorOutcome outcome);

signals:
    // Ends the program after the exit window ("Finish").
    void programFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class MainFormTester;

    void buildMenu();
    void connectTabs();
    void connectResultTabs();
    void connectRunInterface();
    // Passes what the user did to the workflow: the operation's outcome is
    // applied and the view shown again.
    void act(const std::function<editing::Outcome(editing::InputWorkflow&)>& operation);
    // The same for the group editors: "GO", "Save group", "Cancel group".
    void actInEditor(const std::function<editing::EditorOutcome(editing::EditorSession&)>& operation);
    void apply(const editing::EditorOutcome& outcome);
    void apply(const editing::Outcome& outcome);
    void showView();
    void showTab(editing::MainTab tab);
    void tabChanged(int index);
    void readTitles();
    void showNetworkMap();
    void showResultsNetworkMap();
    // The network of the output file on show, with a colour map of `month`'s
    // values or none.
    void showOutputNetworkMap(std::optional<int> month, std::optional<maps::ColourMapData> colourMap);
    void showSymbols(const QString& mode);
    void openInsideScreen(QWidget* window);

    TDataMod data_;
    std::unique_ptr<QtRunInterface> ui_;
    std::unique_ptr<editing::InputWorkflow> workflow_;
    std::unique_ptr<editing::EditorSession> editor_;
    Connections connections_;

    QTabWidget* Tabs;
    TGeneralInputTab* GeneralTab;
    TGroupEditorTab* PolygonalTab;
    TGroupEditorTab* MonthlyTab;
    TOutputTab* OutputTab;
    TGraphicsTab* GraphicsTab;
    QWidget* pages_[editing::MainTabCount] = {};
    QAction* OpenInput_Action;
    QAction* SaveInput_Action;

    std::unique_ptr<TSymbolsForm> symbolsForm_;
    std::unique_ptr<TExampleForm> exampleForm_;
    std::unique_ptr<TNodalHelpForm> nodalHelpForm_;
    std::unique_ptr<TMappingForm> mappingForm_;
    std::unique_ptr<TWarningForm> warningForm_;
    std::unique_ptr<TCloseForm> closeForm_;
    std::unique_ptr<TNetworkForm> networkForm_;

    bool applying_ = false;  // the window is showing the workflow: tab changes are its own
    bool closing_ = false;
};

}  // namespace terravel::app
