// The saves of the editor session that change the network: the overall data
// and the neighbour relations of a new network, of a network whose polygons
// are added or removed, and of a loaded data set.
#include <algorithm>

#include "checks/check_messages.h"
#include "checks/group_checks.h"
#include "checks/network_check.h"
#include "editing/editor_session.h"
#include "editing/editor_texts.h"
#include "editing/grid_buffer.h"
#include "editing/group_preparation.h"
#include "editing/workflow_texts.h"

namespace terravel::editing {

namespace {

// Stamps the save result on an outcome that may already carry a group to open again; without one,
// the outcome keeps its defaults.
EditorOutcome with(SaveResult result, EditorOutcome outcome = {}) {
    outcome.save = result;
    return outcome;
}

// The counts that reading the Overall grid changes, to put back when the
// grid is refused.
struct Counts {
    int TotNrOfPoly, NrOfIntPoly, NrOfExtPoly;
    explicit Counts(const GeneralData& g) : TotNrOfPoly(g.TotNrOfPoly), NrOfIntPoly(g.NrOfIntPoly), NrOfExtPoly(g.NrOfExtPoly) {}
    // Puts back the three counts and nothing else; the geometry that was read stays as typed.
    void restore(GeneralData& g) const {
        g.TotNrOfPoly = TotNrOfPoly;
        g.NrOfIntPoly = NrOfIntPoly;
        g.NrOfExtPoly = NrOfExtPoly;
    }
};

}  // namespace

// Shows one message for the first fault found and returns false; it changes no data, so putting
// the counts back is left to the caller. KieRemove passes just in the removing stage.
bool EditorSession::kieValid(bool removing) {
    const PolygonGeometry& geo = data().geometry;
    // Limited by the shortest of the three: a grid of 12 rows over arrays of 10 is checked for
    // rows 0 to 9.
    const int rows = std::min({grid_->rowCount(), static_cast<int>(geo.Node.size()), static_cast<int>(geo.Kie.size())});
    for (int p = 0; p < rows; ++p) {
        if (geo.Node[static_cast<size_t>(p)] < 0) {
            ui_.showMessage(std::string(messages::OVNegativeNode));
            return false;
        }
    }
    // A second pass, so that a negative node in a late row is reported before a wrong index in an
    // early one.
    for (int p = 0; p < rows; ++p) {
        const int Kie = geo.Kie[static_cast<size_t>(p)];
        if (Kie != KieInternal && Kie != KieExternal && !(removing && Kie == KieRemove)) {
            ui_.showMessage(std::string(messages::OVIndex));
            return false;
        }
    }
    return true;
}

// Returns nothing when the sequence may go on, or the finished refusal, which the caller passes on
// as it is. The counts are copied first because readGrid changes them, and a grid whose node
// numbers or index fail must not leave its counts in the general data.
std::optional<EditorOutcome> EditorSession::readOverallGrid(NetworkStage stage) {
    TDataMod& d = data();
    const Counts counts(d.general);
    // A new network gets no extra message here, since nothing of it was stored before that could
    // be said to be unsaved.
    const bool announce = stage == NetworkStage::Adding || stage == NetworkStage::Removing;
    if (!readGrid().ok) {
        if (announce) ui_.showMessage(texts::OverallNotSaved);
        return with(SaveResult::Refused);
    }
    if (!kieValid(stage == NetworkStage::Removing)) {
        counts.restore(d.general);
        if (announce) ui_.showMessage(texts::OverallNotSaved);
        return with(SaveResult::Refused, reopen(GroupCode::Overall));
    }
    return std::nullopt;
}

// The common end of building, adding and removing: the workflow is told that the network is
// complete before the polygonal tab is asked for. What the caller already put in the outcome is
// kept and merged with both answers.
EditorOutcome EditorSession::networkChanged(EditorOutcome outcome) {
    merge(outcome.workflow, workflow_.networkCompleted());
    merge(outcome, proceed({Continuation::Kind::PolygonalTab, GroupCode::Overall}));
    // Set after the merges so that these values win: a request to hide the map that came with a
    // merged outcome would otherwise cancel showing it.
    outcome.workflow.fillGeneralBoxes = true;
    outcome.workflow.showNetworkMap = true;
    outcome.workflow.hideNetworkMap = false;
    outcome.save = SaveResult::Saved;
    return outcome;
}

// Takes a copy, not a reference, because the next relations grid is read into the same network
// data and would overwrite the neighbours and conductivities to compare with.
void EditorSession::rememberRelations() { relationsBefore_ = std::make_unique<NetworkRelations>(data().network); }

// Carries conductivities over by neighbour number, not by side position, as sides may have changed
// places. With old neighbours 4, 7, 9 and Kaq 1.0, 2.0, 3.0, the new neighbours 7, 5, 4 get 2.0,
// -1.0, 1.0. Needs rememberRelations to have run first; without a copy it leaves the network as it
// is.
void EditorSession::keepConductivitiesOfSameNeighbours() {
    if (!relationsBefore_) return;
    const NetworkRelations& before = *relationsBefore_;
    NetworkRelations& net = data().network;
    const int NI = std::min(data().general.NrOfIntPoly, static_cast<int>(net.NrOfSides.size()));
    for (int p = 0; p < NI; ++p) {
        // A polygon without old sides skips the search below, so its sides all end at -1. Clamping
        // keeps k and j within the MaxSides side arrays even when a stored number of sides is out
        // of range.
        const int oldSides = std::clamp(valueAt(before.NrOfSides, p, 0), 0, MaxSides);
        const int sides = std::clamp(net.NrOfSides[static_cast<size_t>(p)], 0, MaxSides);
        for (int k = 0; k < sides; ++k) {
            const auto sk = static_cast<size_t>(k);
            // A side whose conductivity arrays are too short for this polygon is passed over, as
            // the writes at the end of the loop index them directly.
            if (static_cast<size_t>(p) >= net.Kaq[sk].size() || static_cast<size_t>(p) >= net.Ktop[sk].size()) continue;
            const int neighbour = valueAt(net.Neighbour[sk], p, 0);
            double Kaq = -1.0, Ktop = -1.0;  // a new neighbour: not given yet
            for (int j = 0; j < oldSides; ++j) {
                const auto sj = static_cast<size_t>(j);
                if (valueAt(before.Neighbour[sj], p, 0) == neighbour) {
                    Kaq = valueAt(before.Kaq[sj], p, -1.0);
                    Ktop = valueAt(before.Ktop[sj], p, -1.0);
                    // The first match wins if a neighbour occurs twice among the old sides.
                    break;
                }
            }
            net.Kaq[sk][static_cast<size_t>(p)] = Kaq;
            net.Ktop[sk][static_cast<size_t>(p)] = Ktop;
        }
    }
}

// --- a new network ------------------------------------------------------------------------------

EditorOutcome EditorSession::saveNewNetworkOverall() {
    TDataMod& d = data();
    if (auto refused = readOverallGrid(NetworkStage::NewNetwork)) return *refused;
    // The rows were the polygons and those added: from here on they are all polygons.
    d.general.NrAdded = 0;
    WorkFiles files = workFiles();
    if (!files.writeGeometry(GeometryOrder::ByKie)) return with(SaveResult::Refused);
    ui_.showMessage(texts::OverallSavedEnterRelations);
    // Reads back what was just written in the order of Kie, so the relations are entered against
    // the same polygon order as the file has.
    files.readGeometry(GeometryRead::GeometryOnly);
    marks_.overallSaved = true;
    return with(SaveResult::Saved, openRelations(MaxSides));
}

EditorOutcome EditorSession::saveNewNetworkRelations() {
    TDataMod& d = data();
    if (!readGrid().ok) return with(SaveResult::Refused);
    WorkFiles files = workFiles();
    // Must come before the check: readGeneralAndGeometry below loads the general data from the
    // file again.
    if (!files.writeGeneralData()) return with(SaveResult::Refused);
    // Every polygon of a new network is new: its conductivities and aquifer
    // type are not given yet.
    d.editor.NrOfIntPolyEdited = 0;
    d.editor.NrOfExtPolyEdited = 0;
    if (!files.writeNetwork(NetworkWrite::NewPolygonsNotGiven)) return with(SaveResult::Refused);
    readGeneralAndGeometry(files);
    if (!checkNetworkAndConductivities(d, GroupCode::Network, ui_).accepted) {
        ui_.showMessage(texts::RestartWithOverall);
        files.writeGeneralData();
        marks_.keepBuffer = true;
        finished_ = false;
        return with(SaveResult::Refused, openGroup(GroupCode::Overall));
    }
    ui_.showMessage(texts::RelationsSavedGraphicCheck);
    // The network is accepted, so its polygons stop being new. With 20 internal and 8 external
    // polygons the edited counts go from 0 and 0 to 20 and 8 before the blank set is made and the
    // network is written again.
    d.general.NrAdded = 0;
    d.editor.NrOfIntPolyEdited = d.general.NrOfIntPoly;
    d.editor.NrOfExtPolyEdited = d.general.NrOfExtPoly;
    if (!files.createBlankSet()) return with(SaveResult::Refused);
    mapAvailable_ = false;
    builtInEditors_ = true;
    marks_.networkSaved = true;
    // The check put the neighbours in clockwise order.
    files.writeNetwork(NetworkWrite::AsItStands);
    d.format.StoredNrOfSeasons = d.general.NrOfSeasons;
    return networkChanged({});
}

// --- adding polygons ----------------------------------------------------------------------------

EditorOutcome EditorSession::saveAddingOverall() {
    TDataMod& d = data();
    // A copy of its own, because the one inside readOverallGrid is gone once that returns; it is
    // needed if writing the general data fails after the grid was accepted.
    const Counts counts(d.general);
    if (auto refused = readOverallGrid(NetworkStage::Adding)) return *refused;
    WorkFiles files = workFiles();
    if (!files.writeGeneralData()) {
        counts.restore(d.general);
        return with(SaveResult::Refused);
    }
    if (!files.writeGeometry(GeometryOrder::ByKie)) return with(SaveResult::Refused);
    ui_.showMessage(texts::OverallCheckedEnterRelations);
    if (!readGeneralAndGeometry(files)) return with(SaveResult::Refused);
    if (!files.readNetwork(NetworkRead::AsStored)) return with(SaveResult::Refused);
    // Has to stand between reading the stored network and opening the relations grid: earlier
    // there is nothing current to copy, later the typed neighbours would be compared with
    // themselves.
    rememberRelations();
    return with(SaveResult::Saved, openRelations(MaxSides));
}

EditorOutcome EditorSession::saveAddingRelations() {
    TDataMod& d = data();
    if (!readGrid().ok) return with(SaveResult::Refused);
    if (!checkNetworkAndConductivities(d, GroupCode::Network, ui_).accepted) {
        ui_.showMessage(texts::RestartWithOverall);
        finished_ = false;
        return with(SaveResult::Refused, openGroup(GroupCode::Overall));
    }
    // Runs after the check, which may reorder the sides, so that conductivities are placed on the
    // final side positions and then written with them.
    keepConductivitiesOfSameNeighbours();
    ui_.showMessage(texts::RelationsSavedGraphicCheck);
    WorkFiles files = workFiles();
    if (!files.writeGeneralData() || !files.writeNetwork(NetworkWrite::AsItStands)) return with(SaveResult::Refused);
    if (!files.writeGeneralData()) return with(SaveResult::Refused);
    if (!files.addPolygons()) return with(SaveResult::Refused);
    // Cleared after addPolygons has succeeded; a refusal above leaves the number of polygons to
    // add standing.
    d.general.NrAdded = 0;
    d.editor.NrOfIntPolyEdited = d.general.NrOfIntPoly;
    d.editor.NrOfExtPolyEdited = d.general.NrOfExtPoly;
    files.writeNetwork(NetworkWrite::AsItStands);
    EditorOutcome outcome;
    // Set here rather than left to networkChanged, because the branch for removal below returns
    // without calling it and the window still has to show the enlarged network.
    outcome.workflow.fillGeneralBoxes = true;
    outcome.workflow.showNetworkMap = true;
    ui_.showMessage(texts::PolygonsAdded);
    if (d.general.NrRemoved > 0) {
        // Polygons are to be removed too: that starts with the overall data.
        d.editor.NetworkChanging = true;
        // The total as it stands after adding and before any removal: with 23 polygons now and
        // NrRemoved 2, it remembers 23. The workflow hears of a completed network when the removal
        // has been saved too.
        d.editor.TotNrOfPolyBeforeRemoval = d.general.TotNrOfPoly;
        ui_.showMessage(texts::RemovePolygons);
        finished_ = false;
        merge(outcome, openGroup(GroupCode::Overall));
        outcome.save = SaveResult::Saved;
        return outcome;
    }
    return networkChanged(outcome);
}

// --- removing polygons --------------------------------------------------------------------------

EditorOutcome EditorSession::saveRemovingOverall() {
    TDataMod& d = data();
    if (auto refused = readOverallGrid(NetworkStage::Removing)) return *refused;
    WorkFiles files = workFiles();
    // Works on the grid just read, in which the polygons to drop carry KieRemove; the general data
    // and geometry are written after it, so that they describe the remaining polygons.
    if (!files.removePolygons()) return with(SaveResult::Refused);
    if (files.writeGeneralData()) files.writeGeometry(GeometryOrder::ByKie);
    if (d.editor.RemovalMismatch) {
        ui_.showMessage(texts::PolygonsRemovedMismatch);
        // Cleared once it has chosen the message, so that a later removal does not report this
        // mismatch again.
        d.editor.RemovalMismatch = false;
    } else {
        ui_.showMessage(texts::PolygonsRemoved);
    }
    // The geometry without the removed polygons, internal ones first.
    if (!readGeneralAndGeometry(files)) return with(SaveResult::Refused);
    if (!files.readNetwork(NetworkRead::AsStored)) return with(SaveResult::Refused);
    // Copied after the removal, so that old and new relations are compared over the remaining
    // polygons.
    rememberRelations();
    return with(SaveResult::Saved, openRelations(0));
}

EditorOutcome EditorSession::saveRemovingRelations() {
    TDataMod& d = data();
    if (!readGrid().ok) return with(SaveResult::Refused);
    WorkFiles files = workFiles();
    if (!files.writeGeneralData()) return with(SaveResult::Refused);
    if (!checkNetworkAndConductivities(d, GroupCode::Network, ui_).accepted) {
        ui_.showMessage(texts::RestartWithOverall);
        finished_ = false;
        return with(SaveResult::Refused, openGroup(GroupCode::Overall));
    }
    keepConductivitiesOfSameNeighbours();
    ui_.showMessage(texts::RelationsSavedGraphicCheck);
    files.writeNetwork(NetworkWrite::AsItStands);
    // Ends the removal: the remembered total becomes the present one, and NrRemoved and
    // NetworkChanging are reset before the workflow is told.
    d.editor.TotNrOfPolyBeforeRemoval = d.general.TotNrOfPoly;
    d.editor.NrOfIntPolyEdited = d.general.NrOfIntPoly;
    d.editor.NrOfExtPolyEdited = d.general.NrOfExtPoly;
    d.general.NrRemoved = 0;
    d.editor.NetworkChanging = false;
    files.writeNetwork(NetworkWrite::AsItStands);
    return networkChanged({});
}

// --- the overall data and the network of a loaded data set --------------------------------------------

EditorOutcome EditorSession::saveLoadedOverall() {
    TDataMod& d = data();
    const Counts counts(d.general);
    if (!readGrid().ok) return with(SaveResult::Refused);
    // The group files hold one value per polygon in the order of Ki/e: the
    // index changes only while polygons are added or removed.
    const int before = std::min(counts.TotNrOfPoly, static_cast<int>(geometryBefore_.Kie.size()));
    for (int p = 0; p < before; ++p) {
        if (geometryBefore_.Kie[static_cast<size_t>(p)] != valueAt(d.geometry.Kie, p, 0)) {
            counts.restore(d.general);
            ui_.showMessage(texts::KieChangedOutsideNetworkChange);
            return with(SaveResult::Refused);
        }
    }
    WorkFiles files = workFiles();
    if (!runCheck(SaveCheck::OverallAndNetwork, GroupCode::Overall, files)) {
        // Reading the grid may have changed the counts, so they go back before the group is opened
        // again.
        counts.restore(d.general);
        return with(SaveResult::Refused, reopen(GroupCode::Overall));
    }
    if (!files.writeGeometry(GeometryOrder::ByKie)) return with(SaveResult::Refused);
    ui_.showMessage(std::string(saveSequence(GroupCode::Overall).message));
    return with(SaveResult::Saved, proceed(saveSequence(GroupCode::Overall).then));
}

EditorOutcome EditorSession::saveLoadedNetwork() {
    if (!readGrid().ok) return with(SaveResult::Refused);  // the group stays open as typed
    WorkFiles files = workFiles();
    if (!runCheck(SaveCheck::Network, GroupCode::Network, files))
        return with(SaveResult::Refused, reopen(GroupCode::Network));
    // Follows the check and precedes the write, so the file holds the old conductivities for
    // unchanged neighbours and -1 for new ones.
    keepConductivitiesOfSameNeighbours();
    if (!files.writeNetwork(NetworkWrite::AsItStands)) return with(SaveResult::Refused);
    // The number of sides of a polygon is also in the general data.
    files.writeGeneralData();
    // The saved relations become the base for the next comparison; otherwise a second save would
    // still compare with the relations from before this one.
    rememberRelations();
    ui_.showMessage(std::string(saveSequence(GroupCode::Network).message));
    return with(SaveResult::Saved, proceed(saveSequence(GroupCode::Network).then));
}

}  // namespace terravel::editing
