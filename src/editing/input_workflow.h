// The input workflow of the desktop program, without a window: opening and
// saving input, the general data, "Restart", running the model, returning to
// input, the workflow states of the polygonal and monthly tabs, and closing.
//
// It holds the window state (start folder, data folder, the marks of a loaded
// data set, of output and of a network being set up, the tab states and the
// group being edited), owns the run session, and works on the data module and
// the work files of the data folder. Every message and question goes through
// the run interface, every file name through the file dialogs. Each operation
// returns an Outcome: what the window has to do besides showing view(). The
// window applies it; the command line and the tests drive the same operations.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/workflow_state.h"
#include "engine/run.h"
#include "model/data_mod.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace terravel::editing {

// What the output tab shows after a run: the output file, or the lines of
// the error list with what to do about them.
struct OutputShown {
    std::filesystem::path file;     // the output file, when it is shown
    std::vector<std::string> lines; // otherwise these lines
};

// What the window does after an operation, besides showing view().
struct Outcome {
    std::optional<MainTab> showTab;     // make this tab the current one
    bool fillGeneralBoxes = false;      // the general boxes show the data set again
    std::optional<std::string> boxText; // the text the box just left shows now
    bool openGuidedConstruction = false;
    bool showNetworkMap = false;        // draw the network of the data module and show the map
    bool hideNetworkMap = false;
    bool hideWarnings = false;
    std::optional<OutputShown> output;  // show this in the output tab
    // A data set was opened, started afresh or left: the group editors drop
    // their grid and marks.
    bool editorsReset = false;
};

// Everything the window shows of the workflow, for the tab on show.
struct WorkflowView {
    std::array<bool, MainTabCount> tabVisible{};
    std::string status;                 // the status line
    SaveAction saveAction = SaveAction::SaveGeneralInput;
    bool openInputEnabled = true;
    bool generalBoxesEnabled = true;    // added, scale, months, accuracy
    bool nrRemovedEnabled = false;
    bool firstAidShown = true;
    std::string fileName;               // of the data set, in the file labels; empty: hidden
    ExplanationLines explanation;
    TabState polygonalState = TabState::ToSetUpNetwork;
    TabState monthlyState = TabState::ToGroupSelection;
    std::optional<GroupCode> group;     // the group being edited
    bool networkMapButtons = false;     // "Show network map" of the input tabs
    bool goToInputEnabled = false;      // output and graphics tabs
    bool waitPanelShown = false;
    std::vector<std::string> waitLines;
    bool progressBarShown = false;
};

class InputWorkflow {
public:
    // `startFolder`: the folder current when the program started; runs work
    // there and the work files of a new data set live there.
    InputWorkflow(std::filesystem::path startFolder, TDataMod& data, RunInterface& ui, FileDialogs& dialogs);
    ~InputWorkflow();
    InputWorkflow(const InputWorkflow&) = delete;
    InputWorkflow& operator=(const InputWorkflow&) = delete;

    // --- what the window shows
    WorkflowView view(MainTab current) const;
    MainTab currentTab() const { return currentTab_; }

    // --- the window state
    const std::filesystem::path& startFolder() const { return startFolder_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The data folder when it exists, else the start folder.
    std::filesystem::path existingDataFolder() const;
    const std::filesystem::path& seriesInputFile() const { return seriesInputFile_; }
    bool dataSetLoaded() const { return dataSetLoaded_; }
    bool outputLoaded() const { return outputLoaded_; }
    bool networkBeingSetUp() const { return networkBeingSetUp_; }
    TabState polygonalState() const { return polyState_; }
    TabState monthlyState() const { return monthState_; }
    std::optional<GroupCode> currentGroup() const { return currentGroup_; }
    const RunSession& runSession() const { return run_; }
    TDataMod& data() { return data_; }

    // --- commands of the general tab and the menu
    Outcome start();                       // the start-up settings; the Intro tab
    Outcome openInput();                   // "Open input", Ctrl+I
    Outcome saveButton();                  // the save button: by its caption
    Outcome saveGeneralInput();
    Outcome saveAllCalculate();            // also Ctrl+S and "Save input"
    Outcome restart();
    Outcome calculate();                   // the hidden "Calculate"
    Outcome returnToInput();               // "Go to input" of the output and graphics tabs
    Outcome close();                       // the main window is closed

    // --- the general data boxes
    Outcome enterBox(GeneralBox box);                       // shows its hint
    Outcome enterAccuracy();
    Outcome leaveBox(GeneralBox box, const std::string& text);
    Outcome typeInNumberBox(GeneralBox box);                // typing in "added" or "removed"
    Outcome chooseAccuracy(int level);                      // 1..3
    Outcome leaveTitles(const std::string& title1, const std::string& title2);
    // Reads the boxes of a new data set before "Save general input".
    struct GeneralBoxes {
        std::string total, added, removed, scale, months;
        int accuracy = 1;
    };
    void setGeneralBoxes(const GeneralBoxes& boxes) { boxes_ = boxes; }

    // --- the tabs
    Outcome tabShown(MainTab tab);
    Outcome networkChoice(NetworkChoice choice);            // "OK" of the network choice
    Outcome networkChoiceCancel();                          // "Cancel" of the network choice
    Outcome openGroup(GroupCode group);                     // "GO" of a group list
    Outcome cancelGroup();                                  // "Cancel group"
    Outcome groupListCancel();                              // "Cancel" of a group list
    Outcome networkCompleted();                             // a new network is complete
    Outcome showNetworkMap();                               // the network of the data set, for the map

private:
    class RunMessages;

    void startUpSettings();
    std::array<bool, MainTabCount> visibleTabs() const;
    Outcome generalTabShown();
    Outcome polygonalTabShown();
    Outcome monthlyTabShown();
    void setPolygonalState(TabState state);
    void setMonthlyState(TabState state);
    Outcome showTab(MainTab tab);
    // The open dialog: a chosen file that exists, or nothing after the message.
    std::optional<std::filesystem::path> chooseExistingInput();
    enum class Opening { ForEditing, ForCalculation };
    Outcome readInputFile(const std::filesystem::path& file, Opening opening);
    Outcome runModel();
    Outcome outcomeOfRun(RunOutcome outcome);
    void readNextMonthInput();
    void deleteWorkFilesIn(const std::filesystem::path& folder);
    WorkFiles workFiles();
    void waitLine(const std::string& line);
    void clearWaitPanel();

    std::filesystem::path startFolder_;
    TDataMod& data_;
    RunInterface& ui_;
    FileDialogs& dialogs_;
    std::unique_ptr<RunMessages> runMessages_;
    RunSession run_;

    std::filesystem::path dataFolder_;
    std::filesystem::path seriesInputFile_;
    std::vector<std::string> errorLines_;   // of the run in progress
    std::string fileName_;                  // shown in the file labels
    GeneralBoxes boxes_;

    bool dataSetLoaded_ = false;
    bool outputLoaded_ = false;
    bool networkBeingSetUp_ = false;
    bool networkSetUpFromPolygonalTab_ = false;
    bool builtSinceRestart_ = false;
    bool firstGeneralShowing_ = true;       // after start-up, Restart or a save of the general input
    bool groupSelectionReached_ = false;
    bool groupsPrepared_ = false;           // the drainage and aquifer groups loaded and saved once
    bool inputTabsHeld_ = false;            // the number of polygons is being changed: saved first
    bool polygonalTabOpen_ = false;         // a new network is set up on the polygonal tab
    bool restarting_ = false;
    bool firstAidShown_ = true;
    bool waitPanelShown_ = false;
    bool progressBarShown_ = false;
    std::vector<std::string> waitLines_;
    ExplanationLines explanation_;
    TabState polyState_ = TabState::ToSetUpNetwork;
    TabState monthState_ = TabState::ToGroupSelection;
    std::optional<GroupCode> currentGroup_;
    InputTab inputTab_ = InputTab::Polygonal;
    MainTab currentTab_ = MainTab::Intro;
    SaveAction saveAction_ = SaveAction::SaveGeneralInput;
    bool openInputEnabled_ = true;
    bool generalBoxesEnabled_ = true;
    bool nrRemovedEnabled_ = false;
};

}  // namespace terravel::editing
