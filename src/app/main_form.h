// The main window: tab sheets, menu bar, the general input tab, the workflow
// states of the polygonal and monthly input tabs, saving and opening input,
// runs, return to input and the close sequence. The window only sequences the
// operations of the core; every message and question passes through the run
// interface.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/auxiliary_forms.h"
#include "app/base_form.h"
#include "app/network_form.h"
#include "app/qt_run_interface.h"
#include "engine/run.h"
#include "model/data_mod.h"
#include "model/work_files.h"

namespace terravel::app {

// Workflow states of the polygonal and monthly input tabs.
enum class TabState { ToSetUpNetwork, ToGroupSelection, ToGroupEditing };

class TMainForm : public TBaseForm {
    Q_OBJECT
public:
    // `startFolder`: the folder that is current when the program starts; the
    // working folder of runs and the first folder of every file dialog.
    explicit TMainForm(std::filesystem::path startFolder, QWidget* parent = nullptr);
    ~TMainForm() override;

    TDataMod& data() { return data_; }
    QtRunInterface& runInterface() { return ui_; }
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

    // Window state.
    const std::filesystem::path& startFolder() const { return startFolder_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& seriesInputFile() const { return seriesInputFile_; }
    bool dataSetLoaded() const { return dataSetLoaded_; }
    bool outputLoaded() const { return outputLoaded_; }
    bool networkBeingSetUp() const { return networkBeingSetUp_; }
    TabState polygonalState() const { return polyState_; }
    TabState monthlyState() const { return monthState_; }
    QString currentGroupCode() const { return currentGroupCode_; }
    // The work files of the data folder.
    WorkFiles workFiles();

    // Commands (menu, buttons and shortcuts call these).
    void openInput(bool forCalculation = false);
    void saveButtonClick();
    void saveGeneralInput();
    void saveAllCalculate();
    void restart();
    void calculate();
    void returnToInput();
    void showNetworkMap();
    void showSymbols(const QString& mode);
    void showTab(QWidget* page);

    // Leaving the boxes of the general data.
    void NrAdded_EditExit();
    void NrRemoved_EditExit();
    void Scale_EditExit();
    void NrOfMonths_EditExit();
    void Accuracy_ComboBoxChange();
    void Title_EditExit();
    // Entering a box shows its hint in the explanation lines.
    void showHint(const QString& hint);

    // The polygonal and monthly tabs.
    void setPolygonalState(TabState state);
    void setMonthlyState(TabState state);
    void NetworkOK_ButtonClick();
    void PolyGo_ButtonClick();
    void MonthGo_ButtonClick();
    void GroupListCancel_ButtonClick();
    void CancelGroup_ButtonClick();

    // A new network completed in the editors or by the guided construction:
    // the data set counts as loaded and is kept when the general tab is shown.
    void networkCompleted();

    // After a run: show the output file, or the error lines, in the output tab.
    void showOutputFile(const std::filesystem::path& outputFile);
    void showErrorLines(const std::vector<std::string>& lines);
    // The run's progress panel and bar.
    void showWaitPanel(bool visible);
    // Runs the model on the current input file (the run driver of the core).
    RunOutcome runModel();
    const RunSession& runSession() const { return *runSession_; }

    // Ends the program after the exit window (emitted by "Finish").
    signals:
    void programFinished();

public:
    // Controls, named after their role.
    QTabWidget* Tabs;
    QWidget* IntroSheet;
    QWidget* FigureSheet;
    QWidget* GeneralSheet;
    QWidget* PolygonalSheet;
    QWidget* MonthlySheet;
    QWidget* OutputSheet;
    QWidget* GraphicsSheet;

    QLineEdit* Title1_Edit;
    QLineEdit* Title2_Edit;
    QLabel* FileName_Label;
    QLineEdit* Explanation1_Edit;
    QLineEdit* Explanation2_Edit;
    QGroupBox* GeneralData_GroupBox;
    QLineEdit* TotNrOfPoly_Edit;
    QLineEdit* NrAdded_Edit;
    QLineEdit* NrRemoved_Edit;
    QLineEdit* Scale_Edit;
    QComboBox* TimeStep_ComboBox;
    QLineEdit* NrOfMonths_Edit;
    QComboBox* Accuracy_ComboBox;
    QPushButton* Save_Button;
    QPushButton* OpenInput_Button;
    QPushButton* Restart_Button;
    QPushButton* ShowSymbols_Button;
    QPushButton* FirstAid_Button;
    QPushButton* Calculate_Button;
    QPlainTextEdit* Wait_Memo;
    QProgressBar* Progress_Bar;

    QLabel* PolyFileName_Label;
    QGroupBox* NetworkChoice_Panel;
    QRadioButton* NetworkAvailable_Radio;
    QRadioButton* NetworkGuidance_Radio;
    QPushButton* NetworkOK_Button;
    QPushButton* NetworkCancel_Button;
    QGroupBox* PolyGroups_Panel;
    std::vector<QRadioButton*> PolyGroup_Radios;
    QPushButton* PolyGo_Button;
    QPushButton* PolyGroupsCancel_Button;
    QWidget* PolyEditing_Panel;
    QLabel* PolyGroupCaption_Label;
    QTableWidget* Poly_StringGrid;
    QPushButton* PolyGroupSave_Button;
    QPushButton* PolyGroupCancel_Button;
    QPushButton* PolyShowMap_Button;
    QPushButton* PolyShowSymbols_Button;

    QLabel* MonthFileName_Label;
    QGroupBox* MonthGroups_Panel;
    std::vector<QRadioButton*> MonthGroup_Radios;
    QPushButton* MonthGo_Button;
    QPushButton* MonthGroupsCancel_Button;
    QWidget* MonthEditing_Panel;
    QLabel* MonthGroupCaption_Label;
    QTableWidget* Month_StringGrid;
    QPushButton* MonthGroupSave_Button;
    QPushButton* MonthGroupCancel_Button;
    QPushButton* MonthShowMap_Button;
    QPushButton* MonthShowSymbols_Button;

    QPlainTextEdit* Output_Memo;
    QPushButton* OutputGoToInput_Button;
    QPushButton* OutputShowMap_Button;
    QPushButton* OutputSymbols_Button;
    QPushButton* MappingHelp_Button;
    QPushButton* GraphicsGoToInput_Button;
    QPushButton* GraphicsSymbols_Button;

    QAction* OpenInput_Action;
    QAction* SaveInput_Action;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildGeneralSheet();
    void buildPolygonalSheet();
    void buildMonthlySheet();
    void buildOutputSheets();
    void connectRunInterface();

    void startUpSettings();
    void tabChanged(int index);
    void generalTabShown();
    void polygonalTabShown();
    void monthlyTabShown();
    void fillGeneralTab();
    void setTabVisible(QWidget* page, bool visible);
    void setOpenInputEnabled(bool enabled);
    void showFileName(const QString& name);
    void statusLoaded();
    void statusNotLoaded();
    void typingInNumberBox(bool removed);
    bool readIntegerBox(QLineEdit* box, long long& value);
    void deleteWorkFilesIn(const std::filesystem::path& folder);
    void pauseForWaitPanel(const QString& line);
    std::filesystem::path existingDataFolder() const;
    void showRunOutcome(RunOutcome outcome);

    TDataMod data_;
    QtRunInterface ui_;
    Connections connections_;

    std::unique_ptr<TSymbolsForm> symbolsForm_;
    std::unique_ptr<TExampleForm> exampleForm_;
    std::unique_ptr<TNodalHelpForm> nodalHelpForm_;
    std::unique_ptr<TMappingForm> mappingForm_;
    std::unique_ptr<TWarningForm> warningForm_;
    std::unique_ptr<TCloseForm> closeForm_;
    std::unique_ptr<TNetworkForm> networkForm_;

    std::filesystem::path startFolder_;
    std::filesystem::path dataFolder_;
    std::filesystem::path seriesInputFile_;
    std::filesystem::path lastSavedFile_;
    bool dataSetLoaded_ = false;
    bool outputLoaded_ = false;
    bool networkBeingSetUp_ = false;
    bool networkSetUpFromPolygonalTab_ = false;
    bool builtSinceRestart_ = false;
    bool firstGeneralShowing_ = true;  // after start-up, Restart or a save of the general input
    bool groupSelectionReached_ = false;
    bool groupsNormalised_ = false;  // drainage and aquifer groups loaded and saved once
    bool monthlyGroupEditing_ = false;
    bool closing_ = false;
    bool restarting_ = false;
    TabState polyState_ = TabState::ToSetUpNetwork;
    TabState monthState_ = TabState::ToGroupSelection;
    QString currentGroupCode_ = "None";
    QString currentTabCode_ = "Polygonal";
    std::filesystem::path lastOutputFile_;
    std::unique_ptr<RunSession> runSession_;
    std::vector<std::string> lastErrorLines_;
    struct { int StepNr = 0; bool StepwiseEnded = false; } legacy_;
};

}  // namespace terravel::app
