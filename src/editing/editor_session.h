// The group editors of the polygonal and monthly tabs, without a window: the
// group being edited and its grid, the marks that lead the user from one
// group to the next, "GO", "Save group" and "Cancel group", the building of a
// new network (overall data, then the neighbour relations) and the adding and
// removing of polygons.
//
// The session works with the input workflow (tab states, the data set loaded,
// the data folder), the data module and the work files of the data folder.
// Every message and question goes through the run interface. Each operation
// returns an EditorOutcome that the window applies; the command line and the
// tests drive the same operations.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editing/fill_columns.h"
#include "editing/grid_buffer.h"
#include "editing/group_grid.h"
#include "editing/input_workflow.h"
#include "editing/save_sequences.h"

namespace terravel::editing {

// The marks of the editor session.
struct EditorMarks {
    bool keepBuffer = false;       // the next "GO" shows the edit buffer instead of loading the group
    bool drainageChanged = false;  // Agricult: a drainage index went from 0 to 1
    bool aquiferChanged = false;   // Internal: an aquifer type went from 0 to 1
    bool inflowChanged = false;    // Qinflow: an inflow went from 0 to above 0
    bool areasChanged = false;     // Areas: a save was refused; the dependent groups follow
    bool secondPass = false;       // the first press in a group of the areas cascade was made
    // The progress of a new network.
    bool overallSaved = false;
    bool networkSaved = false;
    bool internalSaved = false;
    bool operator==(const EditorMarks&) const = default;
};

// What "Save group" came to.
enum class SaveResult {
    None,        // no save was asked
    Saved,       // the group was checked and saved
    Refused,     // the grid could not be read or the check refused it: nothing was saved
    ShownAgain,  // the grid is shown again to be completed (a rising inflow, the first press in the areas cascade)
};

// What the window does after an operation of the group editors, besides
// showing the workflow's view and the grid.
struct EditorOutcome {
    Outcome workflow;          // tabs, general boxes, the network map
    bool gridOpened = false;   // a grid was (re)opened: lay it out again
    bool gridClosed = false;   // no grid is edited any more
    SaveResult save = SaveResult::None;
};
// Joins what a later step asks of the window to what an earlier one asked.
void merge(EditorOutcome& into, const EditorOutcome& from);
void merge(Outcome& into, const Outcome& from);

class EditorSession {
public:
    EditorSession(InputWorkflow& workflow, RunInterface& ui);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The decimal separator of the user's settings: cells are shown with it
    // and read with it first.
    void setDecimalSeparator(char separator) { separator_ = separator; }
    // The guided construction is building the network: the value cells are
    // not zeroed, the network is read as a new one and the drainage index
    // leads nowhere.
    void setGuidedConstructionActive(bool active) { guidedActive_ = active; }

    // --- what the editors show
    const GroupGrid* grid() const { return grid_.get(); }
    GroupGrid* grid() { return grid_.get(); }
    std::optional<GroupCode> group() const;
    // The neighbour relations of a new network, or of a network whose
    // polygons are added or removed (the group code "Finished").
    bool relationsOfChangingNetwork() const { return finished_; }
    std::string groupCodeText() const;  // "None", "Finished" or the group's name
    bool annualNoteShown() const;       // " For annual calculations " / " these data cannot be changed"
    bool fillPanelShown() const;        // more than two internal polygons
    bool mapAvailableMode() const { return mapAvailable_; }
    const EditorMarks& marks() const { return marks_; }
    EditorMarks& marks() { return marks_; }
    // The fill-column window of the grid on show (nothing when none is).
    FillColumns* fillColumns() { return fill_.get(); }

    // --- the group list and the buttons
    EditorOutcome openGroup(GroupCode group);                // "GO"
    EditorOutcome saveGroup();                               // "Save group"
    EditorOutcome cancelGroup();                             // "Cancel group"
    EditorOutcome networkChoice(NetworkChoice choice);       // "OK" of the network choice
    // Opens the group that the input workflow put into editing by itself
    // (the Overall group when polygons are to be added or removed).
    EditorOutcome followWorkflow();
    // A new data set, an opened one or a Restart: no marks, no grid.
    void reset();

    // --- editing the grid (the message of a paste that does not fit is shown here)
    bool setCell(int r, int c, const std::string& text);
    PasteResult paste(int r, int c, const std::string& text);
    int applyFill();  // "OK" of the fill-column window

private:
    enum class NetworkStage { None, NewNetwork, Adding, Removing };

    WorkFiles workFiles();
    TDataMod& data();
    NetworkStage networkStage() const;
    EditorOutcome showGrid(GroupCode group);
    EditorOutcome reopen(GroupCode group);  // with the keep-buffer mark
    EditorOutcome openRelations(int sides);
    EditorOutcome closeGrid();
    EditorOutcome proceed(const Continuation& next);
    bool loadGroup(GroupCode group, WorkFiles& files);
    bool runCheck(SaveCheck check, GroupCode group, WorkFiles& files);
    bool kieValid(bool removing);
    // Reads the grid on show; one that cannot be read shows its message.
    ReadBack readGrid();
    // Reads the Overall grid of a network being built or changed: nothing
    // when it was read, else what its refusal does.
    std::optional<EditorOutcome> readOverallGrid(NetworkStage stage);
    // The end of a new network, of adding and of removing polygons: the data
    // set is complete, the polygonal tab shows its group list and the
    // network map shows.
    EditorOutcome networkChanged(EditorOutcome outcome);
    static bool readGeneralAndGeometry(WorkFiles& files);

    EditorOutcome saveBySequence(GroupCode group);
    EditorOutcome saveNewNetworkOverall();
    EditorOutcome saveNewNetworkRelations();
    EditorOutcome saveAddingOverall();
    EditorOutcome saveAddingRelations();
    EditorOutcome saveRemovingOverall();
    EditorOutcome saveRemovingRelations();
    EditorOutcome saveLoadedOverall();
    EditorOutcome saveLoadedNetwork();
    // The network as loaded for editing; sides whose neighbour stays keep their Kaq and Ktop.
    void rememberRelations();
    void keepConductivitiesOfSameNeighbours();

    InputWorkflow& workflow_;
    RunInterface& ui_;
    char separator_ = '.';
    bool guidedActive_ = false;
    bool mapAvailable_ = false;
    bool builtInEditors_ = false;  // the network of the data set was completed here or by the guided construction
    bool finished_ = false;
    EditorMarks marks_;
    std::optional<GroupCode> group_;
    std::unique_ptr<GroupGrid> grid_;
    std::unique_ptr<FillColumns> fill_;
    std::unique_ptr<NetworkRelations> relationsBefore_;
    PolygonGeometry geometryBefore_;  // the Ki/e of a loaded data set's Overall grid
};

}  // namespace terravel::editing
