// The guided construction of a regular network, step by step: the five steps
// with their checks, the construction, the completion that writes and reloads
// the geometry and network work files, the review question and the closing
// of the guided window. The guided window drives it; the command line and the
// tests drive it the same way. Messages and the question go through the run
// interface; each operation returns what the window does next.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "maps/guided_network.h"
#include "model/data_mod.h"
#include "model/run_interface.h"

namespace terravel::maps {

// The five steps, each with its area in the guided window. None: no step
// area is visible (after step 5, or when the completion stopped).
enum class GuidedStep { None, RowsAndColumns, NodesPerRow, YCoordinates, XCoordinates, FirstX };

// What the window does after an operation.
enum class GuidedFollowUp {
    ShowStep,           // show the area of `step` alone (none when `step` is None)
    LeaveConstruction,  // "Back" at step 1: back to the network choice, the data set untouched
    ShowNetworkMap,     // the network was built and reloaded: show the network map, then ask review()
    HandOverToOverall,  // the network was accepted: leave the window and open the Overall group
    OverallSelected,    // closed after acceptance: the Overall group is the group being edited
    Restart,            // closed before acceptance: "Restart" and the general input tab
};

struct GuidedOutcome {
    GuidedFollowUp followUp = GuidedFollowUp::ShowStep;
    GuidedStep step = GuidedStep::None;
    bool passed = false;  // an "OK": the step's checks passed (false for the other operations)
    std::string refusal;  // the message of a refused step, as shown
    // Data rows of the grid of `step`, prepared afresh by this operation (the
    // first column numbered 1, 2, ...; cells of rows that remain keep their
    // text); 0 when no grid was prepared.
    int gridRows = 0;
    // Titles the completion set because they were empty: to be shown in
    // their boxes on the general input tab.
    bool title1Set = false;
    bool title2Set = false;
    // False when a work file of the operation could not be written or read
    // back (its message was shown).
    bool filesComplete = true;
};

class GuidedConstruction {
public:
    // `decimalSeparator`: the separator tried first when coordinates are read.
    GuidedConstruction(TDataMod& data, RunInterface& ui, char decimalSeparator = '.');

    // The window is shown: step 1, the accepted mark cleared, TotNrOfPoly and
    // NrAdded remembered. The boxes and grids keep what they held.
    GuidedOutcome show();

    // "OK" of each step, with the text of its boxes or of its grid cells
    // (row 1 first; missing cells count as empty). A refused step shows its
    // message and stays; a passed one prepares the next step's grid.
    GuidedOutcome confirmRowsAndColumns(std::string_view rows, std::string_view columns);
    GuidedOutcome confirmNodesPerRow(const std::vector<std::string>& cells);
    GuidedOutcome confirmYCoordinates(const std::vector<std::string>& cells);
    GuidedOutcome confirmXCoordinates(const std::vector<std::string>& cells);
    // Passed, it builds the network and completes it in the data folder:
    // general data, geometry and network work files written and read back.
    GuidedOutcome confirmFirstX(const std::vector<std::string>& cells, const std::filesystem::path& dataFolder);

    // After the network map was shown: asks whether to review. Yes goes back
    // to step 1 with TotNrOfPoly and NrAdded as remembered; No accepts the
    // network and creates the blank set of group files.
    GuidedOutcome review(const std::filesystem::path& dataFolder);

    // "Back": from step 1 out of the construction, from steps 2 to 5 to the
    // step before; nothing when no step is shown.
    GuidedOutcome back();

    // The window's frame button.
    GuidedOutcome close(const std::filesystem::path& dataFolder);

    GuidedStep step() const { return step_; }
    bool accepted() const { return accepted_; }
    bool awaitingReview() const { return awaitingReview_; }
    int rememberedTotNrOfPoly() const { return rememberedTotNrOfPoly_; }
    int rememberedNrAdded() const { return rememberedNrAdded_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The values of the steps passed so far, and the network last built.
    const RegularGrid& grid() const { return grid_; }
    const GuidedNetwork& network() const { return network_; }

private:
    GuidedOutcome stay() const;
    GuidedOutcome refuse(std::string message);
    GuidedOutcome moveTo(GuidedStep next, int gridRows);
    GuidedOutcome complete(const std::filesystem::path& dataFolder);
    bool readCoordinates(const std::vector<std::string>& cells, int count, std::vector<double>& values) const;

    TDataMod& data_;
    RunInterface& ui_;
    char decimalSeparator_;

    GuidedStep step_ = GuidedStep::None;
    bool accepted_ = false;
    bool awaitingReview_ = false;
    int rememberedTotNrOfPoly_ = 0;
    int rememberedNrAdded_ = 0;
    int rows_ = 0;     // R, from step 1
    int columns_ = 0;  // C, from step 1
    RegularGrid grid_;
    std::vector<int> enteredNodes_;  // n(r) as entered, before inner rows are raised to 3
    GuidedNetwork network_;
};

}  // namespace terravel::maps
