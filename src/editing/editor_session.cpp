/*
 * Drives the editing of one data group at a time: a group is loaded into the shared data module,
 * shown as a grid, read back, checked, written to the work files and followed by the next group.
 * The input workflow holds the tab states and the session holds the grid, the current group and
 * the marks that outlive a grid, so the two must change together. Operations return outcomes that
 * are merged in the order of the steps, later requests taking precedence where they conflict. A
 * refused save usually reopens the grid from the edit buffer, whereas an ordinary opening reads
 * the files again.
 */
#include "editing/editor_session.h"

#include <algorithm>

#include "checks/check_messages.h"
#include "checks/group_checks.h"
#include "checks/network_check.h"
#include "editing/editor_texts.h"
#include "editing/grid_buffer.h"
#include "editing/group_preparation.h"
#include "editing/workflow_texts.h"

namespace terravel::editing {

// Optional values of the later step replace earlier ones, while the flags accumulate. An absent
// value in the later step leaves the earlier one standing.
void merge(Outcome& into, const Outcome& from) {
    if (from.showTab) into.showTab = from.showTab;
    into.fillGeneralBoxes = into.fillGeneralBoxes || from.fillGeneralBoxes;
    if (from.boxText) into.boxText = from.boxText;
    into.openGuidedConstruction = into.openGuidedConstruction || from.openGuidedConstruction;
    into.showNetworkMap = into.showNetworkMap || from.showNetworkMap;
    // A later request to show the map cancels an earlier one to hide it. This matters in
    // saveGroup, which asks for hiding first and may then merge a step that shows the map.
    into.hideNetworkMap = (into.hideNetworkMap || from.hideNetworkMap) && !from.showNetworkMap;
    into.hideWarnings = into.hideWarnings || from.hideWarnings;
    into.editorsReset = into.editorsReset || from.editorsReset;
    if (from.output) into.output = from.output;
}

namespace {

// Sets the save result last, so it replaces whatever result the given outcome carried.
EditorOutcome with(SaveResult result, EditorOutcome outcome = {}) {
    outcome.save = result;
    return outcome;
}

}  // namespace

// Opened and closed exclude each other and the later step wins: closing one group and opening the
// next comes out as opened. The save result is not joined, so a caller that needs it must copy it.
void merge(EditorOutcome& into, const EditorOutcome& from) {
    merge(into.workflow, from.workflow);
    if (from.gridOpened) {
        into.gridOpened = true;
        into.gridClosed = false;
    } else if (from.gridClosed) {
        into.gridClosed = true;
        into.gridOpened = false;
    }
}

EditorSession::EditorSession(InputWorkflow& workflow, RunInterface& ui) : workflow_(workflow), ui_(ui) {}

EditorSession::~EditorSession() = default;

TDataMod& EditorSession::data() { return workflow_.data(); }

// Made afresh for each operation, so it takes the data folder of that moment, and it works on the
// same data module as the session.
WorkFiles EditorSession::workFiles() { return WorkFiles(workflow_.existingDataFolder(), data(), ui_); }

std::optional<GroupCode> EditorSession::group() const { return group_; }

std::string EditorSession::groupCodeText() const {
    if (!group_) return "None";
    // Tested before the name because the relations of a changing network also have Network as
    // their group.
    if (finished_) return "Finished";
    return std::string(groupName(*group_));
}

bool EditorSession::annualNoteShown() const {
    if (!grid_ || finished_ || !group_) return false;
    if (*group_ != GroupCode::Overall && *group_ != GroupCode::Internal) return false;
    // The note needs a stepwise series in progress that has reached step 2; at step 1 the annual
    // data are still shown without it.
    const RunSession& run = workflow_.runSession();
    return workflow_.data().general.Stepwise && run.seriesInProgress() && run.StepNr() >= 2;
}

bool EditorSession::fillPanelShown() const { return grid_ && workflow_.data().general.NrOfIntPoly > 2; }

// Derived from the workflow and the data at each call, so it can change in the middle of an
// operation; callers take it once and keep it. Without a loaded data set it is a new network,
// unless the guided construction is building it.
EditorSession::NetworkStage EditorSession::networkStage() const {
    const TDataMod& d = workflow_.data();
    if (!workflow_.dataSetLoaded()) return guidedActive_ ? NetworkStage::None : NetworkStage::NewNetwork;
    if (d.addingPolygons()) return NetworkStage::Adding;
    if (d.removingPolygons() && d.editor.NetworkChanging) return NetworkStage::Removing;
    return NetworkStage::None;
}

// Clears what belongs to one data set. The decimal separator and the guided construction flag are
// set from outside and stay as they are.
void EditorSession::reset() {
    marks_ = EditorMarks{};
    grid_.reset();
    fill_.reset();
    group_.reset();
    relationsBefore_.reset();
    finished_ = false;
    mapAvailable_ = false;
    builtInEditors_ = false;
}

// --- opening a group ----------------------------------------------------------------------

bool EditorSession::readGeneralAndGeometry(WorkFiles& files) {
    // The general data are read for editing: one seasonal block of one
    // month, the stepwise mode as it was.
    TDataMod& d = files.data();
    // Reading the general data can replace the stepwise mode, so it is kept here and put back even
    // when the read fails.
    const bool stepwise = d.general.Stepwise;
    const bool read = files.readGeometry(GeometryRead::WithGeneralData);
    d.general.Stepwise = stepwise;
    editAsOneBlock(d);
    return read;
}

// Fills the data module with the group and whatever its grid and checks depend on. The
// prerequisites are loaded first and the group itself last; the first failed load ends the work
// with false.
bool EditorSession::loadGroup(GroupCode group, WorkFiles& files) {
    const NetworkStage stage = networkStage();
    if (!isPolygonalGroup(group)) {
        // The monthly grids judge their cells by the area fractions as stored.
        if (workflow_.dataSetLoaded() && !workflow_.outputLoaded() && !files.loadGroup(GroupCode::Areas)) return false;
        // The re-use of well water applies where wells pump: the pumping as stored.
        if (group == GroupCode::Reuse && !files.loadGroup(GroupCode::Welldis)) return false;
        return files.loadGroup(group);
    }
    // A new network keeps what the user entered: there are no files of it yet.
    if (stage == NetworkStage::NewNetwork && (group == GroupCode::Overall || group == GroupCode::Network)) return true;
    // The polygonal groups handled below need the polygon counts and geometry of this read before
    // their own data.
    if (!readGeneralAndGeometry(files)) return false;
    switch (group) {
        case GroupCode::Overall: return true;
        case GroupCode::Network:
            return files.readNetwork(stage == NetworkStage::NewNetwork ? NetworkRead::AsStored : NetworkRead::PhreaticMarked);
        case GroupCode::Conduct:
        case GroupCode::Resist:
            // The conductivity groups are edited on the network relations, so the internal system
            // and then the network are read instead of a file of the group itself.
            return files.loadGroup(GroupCode::Internal) &&
                   files.readNetwork(guidedActive_ ? NetworkRead::AsStored : NetworkRead::PhreaticMarked);
        case GroupCode::Drainage:
        case GroupCode::Saltdeep: return files.loadGroup(GroupCode::Agricult) && files.loadGroup(group);
        case GroupCode::Hydhead: return files.loadGroup(GroupCode::Internal) && files.loadGroup(group);
        default: return files.loadGroup(group);
    }
}

EditorOutcome EditorSession::openGroup(GroupCode group) {
    // The conductivities of a new network follow its aquifer types.
    if ((group == GroupCode::Conduct || group == GroupCode::Resist) && builtInEditors_ && !marks_.internalSaved) {
        // The request is redirected to the Internal group, and everything below then works with
        // that group, including the workflow's state.
        ui_.showMessage(texts::EditInternalFirst);
        group = GroupCode::Internal;
    }
    EditorOutcome outcome;
    outcome.workflow = workflow_.openGroup(group);
    group_ = group;
    finished_ = false;
    // The mark serves one opening. It is cleared before loading, so a failed load cannot leave it
    // behind for the next group.
    const bool keep = marks_.keepBuffer;
    marks_.keepBuffer = false;
    if (!keep) {
        WorkFiles files = workFiles();
        if (!loadGroup(group, files)) {
            // The message of the failed load has been shown.
            merge(outcome, closeGrid());
            return outcome;
        }
        // The state before editing is taken on a real load alone. A grid shown again from the
        // buffer after a refusal is still compared with what the files held.
        if (group == GroupCode::Network) rememberRelations();
        if (group == GroupCode::Overall) geometryBefore_ = data().geometry;
    }
    merge(outcome, showGrid(group));
    return outcome;
}

// Builds the grid from the data module without reading files, so the data must already be loaded
// or kept in the buffer.
EditorOutcome EditorSession::showGrid(GroupCode group) {
    const NetworkStage stage = networkStage();
    const TDataMod& d = data();
    GridFilling filling;
    filling.decimalSeparator = separator_;
    filling.zeros = !workflow_.dataSetLoaded() && !guidedActive_;
    filling.removing = stage == NetworkStage::Removing;
    filling.overallRows = d.general.TotNrOfPoly;
    if (stage == NetworkStage::NewNetwork) {
        // With 12 polygons and 3 added the grid gets 15 rows; a negative number added counts as 0
        // and leaves 12.
        filling.overallRows = d.general.TotNrOfPoly + std::max(d.general.NrAdded, 0);
        filling.emptyOverall = d.geometry.Node.empty();
    } else if (stage == NetworkStage::Adding) {
        // The edited counts are used here: 10 internal, 6 external and 2 added polygons give 18
        // rows.
        filling.overallRows = d.editor.NrOfIntPolyEdited + d.editor.NrOfExtPolyEdited + d.general.NrAdded;
    }
    grid_ = std::make_unique<GroupGrid>(fillGroupGrid(group, d, filling));
    // The fill columns are made from the grid, so the grid comes first and both are replaced
    // together.
    fill_ = std::make_unique<FillColumns>(*grid_);
    EditorOutcome outcome;
    outcome.gridOpened = true;
    return outcome;
}

// Shows the neighbour relations under the Network group with finished_ set, which is what sends
// the next save to the relations instead of the ordinary network. Nothing is loaded from files.
EditorOutcome EditorSession::openRelations(int sides) {
    TDataMod& d = data();
    EditorOutcome outcome;
    outcome.workflow = workflow_.openGroup(GroupCode::Network);
    group_ = GroupCode::Network;
    finished_ = true;
    // This path does not pass through openGroup, which would use up the mark, so it is cleared
    // here.
    marks_.keepBuffer = false;
    // A polygon whose sides are not known yet has none.
    growNetwork(d, std::max(d.general.NrOfIntPoly, 0));
    GridFilling filling;
    filling.decimalSeparator = separator_;
    filling.networkSides = sides;
    grid_ = std::make_unique<GroupGrid>(fillGroupGrid(GroupCode::Network, d, filling));
    fill_ = std::make_unique<FillColumns>(*grid_);
    outcome.gridOpened = true;
    return outcome;
}

// Shows the grid again from the data in memory. For relations the number of sides is one less than
// the columns, so a grid of 7 columns is reopened with 6 sides.
EditorOutcome EditorSession::reopen(GroupCode group) {
    if (finished_) return openRelations(grid_ ? grid_->columnCount() - 1 : MaxSides);
    marks_.keepBuffer = true;
    return openGroup(group);
}

// The marks are left alone, so a chain of groups that follow one another survives the closing of
// each grid.
EditorOutcome EditorSession::closeGrid() {
    grid_.reset();
    fill_.reset();
    group_.reset();
    finished_ = false;
    EditorOutcome outcome;
    outcome.workflow = workflow_.cancelGroup();  // back to the group list of the tab
    outcome.gridClosed = true;
    return outcome;
}

// Closes the present grid and then goes where the save sequence leads. When another group is
// opened, the merged outcome reports an opened grid and no closed one.
EditorOutcome EditorSession::proceed(const Continuation& next) {
    using K = Continuation::Kind;
    EditorOutcome outcome = closeGrid();
    switch (next.kind) {
        case K::GroupList: break;
        case K::Open: merge(outcome, openGroup(next.group)); break;
        case K::OpenMonthly: {
            merge(outcome.workflow, workflow_.tabShown(MainTab::Monthly));
            // Set after the merge so that the monthly tab is shown whatever tabShown asked for.
            outcome.workflow.showTab = MainTab::Monthly;
            merge(outcome, openGroup(next.group));
            break;
        }
        case K::PolygonalTab:
            merge(outcome.workflow, workflow_.tabShown(MainTab::Polygonal));
            outcome.workflow.showTab = MainTab::Polygonal;
            break;
        case K::NetworkMap: merge(outcome.workflow, workflow_.showNetworkMap()); break;
    }
    return outcome;
}

// Brings the grid in line with a workflow that has already changed. Calling it again without a
// further change does nothing while the same group is on show.
EditorOutcome EditorSession::followWorkflow() {
    const std::optional<GroupCode> current = workflow_.currentGroup();
    const bool editing =
        current && (isPolygonalGroup(*current) ? workflow_.polygonalState() : workflow_.monthlyState()) ==
                       TabState::ToGroupEditing;
    EditorOutcome outcome;
    if (!editing) {
        // The grid is dropped here without closeGrid, which would also cancel the group in the
        // workflow although that has already left group editing.
        if (grid_) {
            grid_.reset();
            fill_.reset();
            group_.reset();
            finished_ = false;
            outcome.gridClosed = true;
        }
        return outcome;
    }
    // The open grid is kept, with whatever the user has typed into it.
    if (grid_ && group_ == current) return outcome;
    if (*current == GroupCode::Overall && networkStage() == NetworkStage::NewNetwork) mapAvailable_ = true;
    return openGroup(*current);
}

EditorOutcome EditorSession::networkChoice(NetworkChoice choice) {
    EditorOutcome outcome;
    outcome.workflow = workflow_.networkChoice(choice);
    // Other choices, or a workflow that did not move to the Overall group, return the workflow's
    // outcome without opening a grid.
    if (choice == NetworkChoice::MapAvailable && workflow_.currentGroup() == GroupCode::Overall) {
        mapAvailable_ = true;
        merge(outcome, openGroup(GroupCode::Overall));
    }
    return outcome;
}

// --- cancelling -----------------------------------------------------------------------------

EditorOutcome EditorSession::cancelGroup() {
    if (!grid_) return {};
    if (grid_->monthly()) {
        ui_.showMessage(texts::GroupNotSaved);
        return closeGrid();
    }
    // A new network has no files to load from, so the next opening must show the buffer or the
    // entries would be lost.
    if (!workflow_.dataSetLoaded()) marks_.keepBuffer = true;
    if (workflow_.networkBeingSetUp()) {
        EditorOutcome outcome;
        outcome.workflow = workflow_.groupListCancel();  // asks whether to abandon the network
        // A network still being set up after the question means the user declined, so the
        // workflow's outcome is dropped and the window changes nothing.
        if (workflow_.networkBeingSetUp()) return {};     // "No": the grid stays
        reset();
        outcome.gridClosed = true;
        return outcome;
    }
    ui_.showMessage(texts::GroupNotSaved);
    // Noted before closeGrid, which clears the group.
    const bool agricult = group_ == GroupCode::Agricult;
    // A loaded data set, or a new one whose overall data and network are both saved, can go on
    // from its group list; otherwise the user returns to the general data.
    if (workflow_.dataSetLoaded() || (marks_.overallSaved && marks_.networkSaved)) {
        EditorOutcome outcome = closeGrid();
        if (agricult) marks_.keepBuffer = true;
        return outcome;
    }
    // Nothing of a new data set is kept: back to its general data.
    EditorOutcome outcome = closeGrid();
    merge(outcome.workflow, workflow_.tabShown(MainTab::General));
    outcome.workflow.showTab = MainTab::General;
    return outcome;
}

// --- editing ----------------------------------------------------------------------------------

bool EditorSession::setCell(int r, int c, const std::string& text) { return grid_ && grid_->setCell(r, c, text); }

PasteResult EditorSession::paste(int r, int c, const std::string& text) {
    if (!grid_) return {};
    const PasteResult result = grid_->paste(r, c, text);
    if (result.incompatible) ui_.showMessage(texts::PasteIncompatible);
    return result;
}

// Returns 0 when no grid is on show.
int EditorSession::applyFill() { return grid_ && fill_ ? fill_->apply(*grid_) : 0; }

// --- saving -----------------------------------------------------------------------------------

bool EditorSession::runCheck(SaveCheck check, GroupCode group, WorkFiles& files) {
    // The checks judge the data module and not the grid, so the grid must have been read into it
    // first. Where two checks are joined, the second does not run once the first refuses.
    TDataMod& d = data();
    switch (check) {
        case SaveCheck::None: return true;
        case SaveCheck::OverallAndNetwork:
            return checkOverallGeometry(d, ui_) && checkNetworkAndConductivities(d, group, ui_).accepted;
        case SaveCheck::Network: return checkNetworkAndConductivities(d, group, ui_).accepted;
        case SaveCheck::InternalSystem: return checkInternalSystem(d, ui_);
        case SaveCheck::TotalPorosity: return checkTotalPorosity(d, ui_);
        case SaveCheck::EffectivePorosity: return checkEffectivePorosity(d, ui_);
        case SaveCheck::LeachingEfficiency: return checkLeachingEfficiency(d, ui_);
        case SaveCheck::AgriculturalKeys: return checkAgriculturalKeys(d, ui_);
        case SaveCheck::DrainageSystem: return checkDrainageSystem(d, ui_);
        case SaveCheck::NonNegative: return checkNonNegative(d, ui_);
        case SaveCheck::SubsoilSalinity: return checkSubsoilSalinity(d, ui_);
        case SaveCheck::CriticalDepth: return checkCriticalDepth(d, ui_);
        case SaveCheck::ExternalSalinity: return checkExternalSalinity(d, ui_);
        case SaveCheck::MonthlyNegatives: return checkMonthlyNegatives(group, d, ui_);
        case SaveCheck::MonthlyNegativesAndAreas:
            return checkMonthlyNegatives(group, d, ui_) && checkAreaFractions(d, ui_);
        case SaveCheck::Reuse: return checkReuse(d, ui_);
        case SaveCheck::ExternalLevels: {
            // The external levels are judged with the aquifer types and the
            // network as saved; the levels being saved stay in the buffer.
            const PolygonalBuffer levels = d.polyBuffer;
            files.loadGroup(GroupCode::Internal);
            files.readNetwork(NetworkRead::PhreaticMarked);
            // Put back before the check, since the two loads above work on the same data module
            // and the levels would otherwise be judged, and later saved, from other data.
            d.polyBuffer = levels;
            return checkExternalLevels(d, ui_);
        }
    }
    return true;
}

// Chooses the way of saving from three things in turn: whether relations are on show, which group
// it is, and the stage of the network. Without a grid it does nothing and the save result stays
// None.
EditorOutcome EditorSession::saveGroup() {
    if (!grid_ || !group_) return {};
    EditorOutcome outcome;
    const GroupCode group = *group_;
    // The network map is put away while a polygonal group is saved.
    if (isPolygonalGroup(group)) outcome.workflow.hideNetworkMap = true;
    const NetworkStage stage = networkStage();
    EditorOutcome saved;
    // Must be asked before the group, because relations and an ordinary network both carry the
    // Network group.
    if (finished_) {
        switch (stage) {
            case NetworkStage::Adding: saved = saveAddingRelations(); break;
            case NetworkStage::Removing: saved = saveRemovingRelations(); break;
            default: saved = saveNewNetworkRelations(); break;
        }
    } else if (group == GroupCode::Overall) {
        switch (stage) {
            case NetworkStage::NewNetwork: saved = saveNewNetworkOverall(); break;
            case NetworkStage::Adding: saved = saveAddingOverall(); break;
            case NetworkStage::Removing: saved = saveRemovingOverall(); break;
            case NetworkStage::None: saved = saveLoadedOverall(); break;
        }
    } else if (group == GroupCode::Network) {
        saved = saveLoadedNetwork();
    } else {
        saved = saveBySequence(group);
    }
    merge(outcome, saved);
    // Copied by hand because merge leaves the save result out.
    outcome.save = saved.save;
    return outcome;
}

ReadBack EditorSession::readGrid() {
    GridReading reading;
    reading.decimalSeparator = separator_;
    // Rises of the drainage index are marked for data sets whose network was neither completed in
    // these editors nor is being built by the guided construction.
    reading.drainageMarks = !builtInEditors_ && !guidedActive_;
    const ReadBack read = readGroupGrid(*grid_, data(), reading);
    if (!read.ok && read.message) ui_.showMessage(read.message);
    return read;
}

// Saves a group by its entry in the table of sequences: read the grid, settle the marks, perhaps
// show it again, check, write, tell the user and move on. Each return before the write leaves the
// files untouched, apart from refused values that the sequence says to store.
EditorOutcome EditorSession::saveBySequence(GroupCode group) {
    const SaveSequence& sequence = saveSequence(group);
    TDataMod& d = data();
    WorkFiles files = workFiles();
    // Has to precede the reading of the grid, which puts the user's values into the same data
    // module that this load changes.
    if (sequence.special == SaveSpecial::LoadsInternalFirst) files.loadGroup(GroupCode::Internal);

    const ReadBack read = readGrid();
    if (!read.ok) {
        // Values that were read but refuse the save are shown again from the
        // buffer; a cell that could not be read stays as the user typed it.
        return with(SaveResult::Refused, read.valuesRefused ? reopen(group) : EditorOutcome{});
    }
    // These two marks add up over several presses until a sequence clears them, whereas the inflow
    // mark below follows the latest reading alone.
    marks_.aquiferChanged = marks_.aquiferChanged || read.aquiferChanged;
    marks_.drainageChanged = marks_.drainageChanged || read.drainageChanged;
    if (group == GroupCode::Qinflow) marks_.inflowChanged = read.inflowChanged;

    auto markSet = [&](Mark mark) {
        switch (mark) {
            case Mark::None: return false;
            case Mark::DrainageChanged: return marks_.drainageChanged && !guidedActive_;
            case Mark::AquiferChanged: return marks_.aquiferChanged;
            case Mark::InflowChanged: return marks_.inflowChanged;
            case Mark::AreasChanged: return marks_.areasChanged;
        }
        return false;
    };
    // Settled once, before any mark is cleared, so that the message and the continuation below
    // agree.
    const bool marked = markSet(sequence.mark);
    if (sequence.special == SaveSpecial::ShownAgainOnMark && marked) return with(SaveResult::ShownAgain, reopen(group));
    // The first press sets secondPass and shows the grid again without checking or saving; the
    // second finds it set and goes on to the check.
    if (sequence.special == SaveSpecial::TwoPressesOnMark && marked && !marks_.secondPass) {
        marks_.secondPass = true;
        return with(SaveResult::ShownAgain, reopen(group));
    }
    if (!runCheck(sequence.check, group, files)) {
        if (sequence.special == SaveSpecial::StoresRefused) {
            // The refused fractions are stored so that the groups that depend
            // on them can follow; the cascade starts.
            marks_.areasChanged = true;
            // The save is still reported as Refused and the grid is reopened, although the values
            // are now in the work file.
            files.saveGroup(group);
            files.loadGroup(group);
        }
        return with(SaveResult::Refused, reopen(group));
    }
    // A work file that cannot be written has shown its message.
    if (!files.saveGroup(group)) return with(SaveResult::Refused);
    // From here on openGroup lets the user into the conductivities of a network completed in these
    // editors.
    if (group == GroupCode::Internal) marks_.internalSaved = true;

    ui_.showMessage(std::string(marked ? sequence.messageWithMark : sequence.message));
    if (sequence.special == SaveSpecial::RotationFlagStored && !marked) d.format.KrfPresent = true;
    // Cleared after the save has succeeded, so a refusal on the second press does not ask for an
    // extra press again.
    if (sequence.clearsSecondPass || (sequence.special == SaveSpecial::TwoPressesOnMark && marked))
        marks_.secondPass = false;
    if (marked) {
        switch (sequence.clearsWithMark) {
            case Mark::DrainageChanged:
                // With the buffer mark cleared as well, the group that follows is loaded from the
                // files and not shown from the buffer of the group just saved.
                marks_.drainageChanged = false;
                marks_.keepBuffer = false;
                break;
            case Mark::AquiferChanged: marks_.aquiferChanged = false; break;
            case Mark::AreasChanged: marks_.areasChanged = false; break;
            case Mark::InflowChanged: marks_.inflowChanged = false; break;
            case Mark::None: break;
        }
    }
    // Moves on after the marks are cleared, so the next group opens with their new state.
    return with(SaveResult::Saved, proceed(marked ? sequence.thenWithMark : sequence.then));
}

}  // namespace terravel::editing
