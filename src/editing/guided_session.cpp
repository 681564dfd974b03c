/*
 * Passes each action of the guided window to the construction and turns the outcome into what the
 * main window has to do. The public methods share one path: construction_ takes the step, and
 * follow() reads its follow-up and calls the workflow or the editor session where one is due. The
 * result carries both the step for the guided window and the outcome for the main window.
 */
#include "editing/guided_session.h"

namespace terravel::editing {

using maps::GuidedFollowUp;

// The construction gets the workflow's own data, so the network is built in the data set that the
// editors use.
GuidedSession::GuidedSession(InputWorkflow& workflow, EditorSession& editor, RunInterface& ui)
    : workflow_(workflow), editor_(editor), construction_(workflow.data(), ui, editor.decimalSeparator()) {}

GuidedResult GuidedSession::follow(const maps::GuidedOutcome& step) {
    GuidedResult result{step, {}};
    EditorOutcome& main = result.main;
    switch (step.followUp) {
        // `main` keeps its default values: the step concerns the guided window alone.
        case GuidedFollowUp::ShowStep: break;
        case GuidedFollowUp::LeaveConstruction: main.workflow = workflow_.guidedConstructionLeft(); break;
        case GuidedFollowUp::ShowNetworkMap: main.workflow = workflow_.guidedNetworkBuilt(); break;
        // The editor session gives a whole outcome here, so all of `main` is replaced; the other
        // cases set its workflow part only.
        case GuidedFollowUp::HandOverToOverall: main = editor_.guidedNetworkAccepted(); break;
        case GuidedFollowUp::OverallSelected: main.workflow = workflow_.guidedOverallSelected(); break;
        case GuidedFollowUp::Restart:
            // The input is abandoned: the editors start afresh with the new
            // data set, and the map of the abandoned network goes.
            main.workflow = workflow_.restart();
            // Set after the assignment above, which would otherwise overwrite both flags.
            main.workflow.editorsReset = true;
            main.workflow.hideNetworkMap = true;
            break;
    }
    return result;
}

GuidedResult GuidedSession::show() { return follow(construction_.show()); }

GuidedResult GuidedSession::confirmRowsAndColumns(std::string_view rows, std::string_view columns) {
    return follow(construction_.confirmRowsAndColumns(rows, columns));
}

GuidedResult GuidedSession::confirmNodesPerRow(const std::vector<std::string>& cells) {
    return follow(construction_.confirmNodesPerRow(cells));
}

GuidedResult GuidedSession::confirmYCoordinates(const std::vector<std::string>& cells) {
    return follow(construction_.confirmYCoordinates(cells));
}

GuidedResult GuidedSession::confirmXCoordinates(const std::vector<std::string>& cells) {
    return follow(construction_.confirmXCoordinates(cells));
}

GuidedResult GuidedSession::confirmFirstX(const std::vector<std::string>& cells) {
    // The data folder is asked for at each call and not kept, so the construction gets the
    // workflow's folder of that moment; review() and close() do the same.
    return follow(construction_.confirmFirstX(cells, workflow_.existingDataFolder()));
}

GuidedResult GuidedSession::review() { return follow(construction_.review(workflow_.existingDataFolder())); }

GuidedResult GuidedSession::back() { return follow(construction_.back()); }

GuidedResult GuidedSession::close() { return follow(construction_.close(workflow_.existingDataFolder())); }

}  // namespace terravel::editing
