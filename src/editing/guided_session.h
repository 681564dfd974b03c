// The guided construction of a regular network as the desktop program runs
// it: the steps of the construction (maps/guided_construction.h) in the data
// folder of the input workflow, and what each of them leads to in the main
// window — the network choice again after "Back" at the first step, the
// network map after the construction, the Overall group of the editors after
// the network was accepted, "Restart" after the window was closed before.
// The guided window shows `step`; the main window applies `main`. Tests drive
// it the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_session.h"
#include "editing/input_workflow.h"
#include "maps/guided_construction.h"

namespace terravel::editing {

struct GuidedResult {
    maps::GuidedOutcome step;  // what the guided window shows next
    EditorOutcome main;        // what the main window does
};

class GuidedSession {
public:
    GuidedSession(InputWorkflow& workflow, EditorSession& editor, RunInterface& ui);

    GuidedResult show();  // the window is shown (from the network choice)
    GuidedResult confirmRowsAndColumns(std::string_view rows, std::string_view columns);
    GuidedResult confirmNodesPerRow(const std::vector<std::string>& cells);
    GuidedResult confirmYCoordinates(const std::vector<std::string>& cells);
    GuidedResult confirmXCoordinates(const std::vector<std::string>& cells);
    // Passed, it builds the network: the main window shows its map, then the
    // window asks review().
    GuidedResult confirmFirstX(const std::vector<std::string>& cells);
    GuidedResult review();
    GuidedResult back();
    GuidedResult close();  // the window's frame button

    const maps::GuidedConstruction& construction() const { return construction_; }

private:
    // What the main window does after a step of the construction.
    GuidedResult follow(const maps::GuidedOutcome& step);

    InputWorkflow& workflow_;
    EditorSession& editor_;
    maps::GuidedConstruction construction_;
};

}  // namespace terravel::editing
