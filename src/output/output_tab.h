// The output tab without its widgets: which controls are shown and enabled,
// the retrieval dialogue (category, type, month or polygon, each "Go" a step
// and "Cancel" a step back), the text on show and whether a group is ready
// for a graph. The tab applies view() to its widgets after every operation;
// the command line and the tests drive the same operations.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/run_interface.h"
#include "output/output_retrieval.h"

namespace terravel {

struct ControlState {
    bool shown = true;
    bool enabled = true;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// The output tab as the user sees it.
struct OutputTabView {
    bool outputTextShown = false;
    bool saltPictureShown = true;
    ControlState openOutput{true, true};
    ControlState openGroup{true, true};
    ControlState selectData{true, false};
    ControlState showSymbols{true, false};
    ControlState goToInput{true, false};
    ControlState saveGroup{false, false};
    ControlState seeGraph{false, true};
    bool categoriesPanelShown = false;
    bool categoriesGoShown = true;
    bool typePanelShown = false;
    bool typeGoShown = true;
    bool monthPanelShown = false;
    bool polygonPanelShown = false;
    std::string monthRange, monthField, polygonRange, polygonField;
    bool cancelShown = false;
    bool showNetworkMapShown = false;
    bool mappingHelpShown = false;
    bool groupHintShown = false;
    std::string statusLine;
};

// The step the retrieval dialogue has reached.
enum class DialogueStep { None, Categories, Type, MonthOrPolygon };

// How a run that the tab shows ended.
enum class RunEnd { Completed, InputErrors, Stopped };

// What the window does besides showing the view.
enum class OutputTabAction {
    None,
    ShowInputTab,     // "Cancel" from the categories: back to the general input tab
    AskForSelection,  // "See graph" of a large network: the message, then the polygon selection window
    ShowGraphicsTab,  // "See graph": the graphics tab draws the group
};

struct SeeGraphOutcome {
    OutputTabAction action = OutputTabAction::None;
    std::string message;         // with AskForSelection
    bool offerSelection = false;  // the graphics tab shows "Use a selection"
    bool offerSelectionHint = false;
};

class OutputTab {
public:
    explicit OutputTab(RunInterface& ui, char decimalSeparator = '.');

    OutputRetrieval& retrieval() { return retrieval_; }
    const OutputRetrieval& retrieval() const { return retrieval_; }
    const OutputTabView& view() const { return view_; }
    DialogueStep step() const { return step_; }

    // The lines the output text shows: the output file, a table or a group
    // file, or the error lines of a run.
    const std::vector<std::string>& shownText() const;

    // Whether a group is ready for a graph, and whether it is a per-month table.
    bool groupReady() const { return groupReady_; }
    bool perMonthTable() const { return perMonth_; }

    // The tab comes on show.
    void show();
    // The tab shows the end of a run: the output file read whole, or the
    // error lines of a run that could not be done.
    void showRunEnd(RunEnd end, const std::filesystem::path& outputFile, const std::vector<std::string>& errorLines);

    // "Open output" after the file dialogue (empty: nothing chosen). Before the
    // dialogue, the window asks retrieval().askForNewOutputFile() when one is open.
    bool openOutput(const std::filesystem::path& file);
    // "Open group" and the save group button, after their file dialogues.
    bool openGroup(const std::filesystem::path& file);
    bool saveGroup(const std::filesystem::path& file);

    // The retrieval dialogue. "Select data for graphs" also hides the class
    // window, the farmers' responses window and the network map, and returns
    // the class window to 6 limits (GraphicsTab::colourMaps().reset()).
    void selectDataForGraphs();
    bool goCategory(OutputCategory category);
    bool goType(TableType type);
    bool goMonth(std::string_view text);
    bool goPolygon(std::string_view text);
    OutputTabAction cancel();

    // "See graph". Either way the class window returns to 6 limits and hides
    // (GraphicsTab::setGroup does so); the outcome says whether the graphics
    // tab follows or the polygon selection window first.
    SeeGraphOutcome seeGraph() const;

    // "See map" is enabled on the graphics tab for per-month tables only.
    bool seeMapEnabled() const { return perMonth_; }

private:
    void showTable();
    void tableBuilt();

    RunInterface& ui_;
    OutputRetrieval retrieval_;
    OutputTabView view_;
    DialogueStep step_ = DialogueStep::None;
    bool groupReady_ = false;
    bool groupFromFile_ = false;  // the group came from "Open group"
    bool perMonth_ = false;
    bool runFailed_ = false;
    std::vector<std::string> shown_;  // a table or error lines; empty: the output file
    bool showingFile_ = false;
};

}  // namespace terravel
