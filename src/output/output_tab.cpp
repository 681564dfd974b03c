/*
 * Decides what the output tab shows by passing each user action to the retrieval and then setting
 * flags in one view structure. An action that reaches its table takes category, type, then month
 * or polygon, with a step variable recording how far the dialogue has come so that cancelling can
 * go back. The text on show is either the retrieval's whole output file or a private copy of
 * lines, chosen by one flag. Whether a graph can follow depends on a second pair of flags, group
 * ready and group from file, which must be set before the tab is shown again.
 */
#include "output/output_tab.h"

#include "model/number_forms.h"
#include "output/output_messages.h"
#include "output/output_tab_texts.h"

namespace terravel {

namespace texts = output_tab_texts;

OutputTab::OutputTab(RunInterface& ui, char decimalSeparator) : ui_(ui), retrieval_(ui, decimalSeparator) {
    view_.monthRange = std::string(texts::monthRangeAtStart);
    view_.monthField = std::string(texts::monthFieldAtStart);
    view_.polygonRange = std::string(texts::polygonRangeAtStart);
}

// Returns a reference, not a copy: its lines change when the retrieval loads another file or the
// next table replaces the copied lines.
const std::vector<std::string>& OutputTab::shownText() const {
    return showingFile_ ? retrieval_.outputText() : shown_;
}

// Refreshes the view from the retrieval and the flags, so it can be called repeatedly. The two
// blocks are ordered: the first sets the state for no open file, the second may override it.
void OutputTab::show() {
    OutputTabView& v = view_;
    v.statusLine = std::string(texts::statusOnShow);
    v.selectData.enabled = true;
    v.groupHintShown = false;
    if (!retrieval_.isOpen()) {
        v.statusLine = std::string(texts::statusNothingOpen);
        v.showSymbols = {false, false};
        v.selectData = {false, false};
        v.goToInput = {false, false};
        v.seeGraph.shown = false;
        v.saveGroup.shown = false;
        v.categoriesPanelShown = false;
        // The picture gives way to any text on show, and stays away after a failed run so that it
        // cannot cover the error lines.
        v.saltPictureShown = !runFailed_ && !v.outputTextShown;
    }
    // A group file needs no open output file, so this turns back on the buttons that the block
    // above has just hidden. Selecting data stays disabled here.
    if (groupReady_ && groupFromFile_) {
        v.showSymbols = {true, true};
        v.goToInput = {true, true};
        v.seeGraph = {true, true};
        v.saveGroup = {true, true};
        v.selectData = {true, false};
    } else if (retrieval_.isOpen()) {
        v.outputTextShown = true;
        v.saltPictureShown = false;
        // With an output file open, coming back to the tab closes a half-finished dialogue; the
        // panels and the step must be reset together, or cancelling would act on a hidden panel.
        v.categoriesPanelShown = v.typePanelShown = v.monthPanelShown = v.polygonPanelShown = false;
        v.cancelShown = false;
        step_ = DialogueStep::None;
    }
}

void OutputTab::showRunEnd(RunEnd end, const std::filesystem::path& outputFile,
                           const std::vector<std::string>& errorLines) {
    OutputTabView& v = view_;
    groupReady_ = false;
    step_ = DialogueStep::None;
    if (end != RunEnd::Completed) {
        // The error lines are copied, followed by a blank line and the closing message; the advice
        // to correct the input is added for input errors but not for a stopped run.
        shown_ = errorLines;
        shown_.emplace_back();
        shown_.emplace_back(texts::calculationsNotDone);
        if (end == RunEnd::InputErrors) shown_.emplace_back(texts::correctTheInput);
        showingFile_ = false;
        runFailed_ = true;
        v.outputTextShown = true;
        v.saltPictureShown = false;
        v.showSymbols.shown = false;
        v.selectData.shown = false;
        return;
    }
    runFailed_ = false;
    ui_.showProgressBar();
    ui_.setProgress(90);
    const bool opened = retrieval_.openOutputFile(outputFile, true);
    ui_.setProgress(100);
    if (!opened) return;
    showingFile_ = true;
    v.outputTextShown = true;
    v.showSymbols = {true, true};
    v.selectData = {true, true};
    v.saltPictureShown = false;
    v.categoriesPanelShown = v.typePanelShown = v.monthPanelShown = v.polygonPanelShown = false;
    v.cancelShown = v.showNetworkMapShown = v.mappingHelpShown = false;
    v.seeGraph.shown = false;
    v.saveGroup.shown = false;
}

bool OutputTab::openOutput(const std::filesystem::path& file) {
    // Opening comes first, so a refused file or an empty choice returns with the view, the step
    // and the text on show untouched.
    if (!retrieval_.openOutputFile(file, true)) return false;
    OutputTabView& v = view_;
    groupReady_ = false;
    perMonth_ = false;
    runFailed_ = false;
    showingFile_ = true;
    step_ = DialogueStep::None;
    v.outputTextShown = true;
    v.saltPictureShown = false;
    v.selectData = {true, true};
    v.showSymbols = {true, true};
    v.goToInput = {true, true};
    v.seeGraph.shown = false;
    v.saveGroup.shown = false;
    v.categoriesPanelShown = v.typePanelShown = v.monthPanelShown = v.polygonPanelShown = false;
    v.cancelShown = v.showNetworkMapShown = v.mappingHelpShown = v.groupHintShown = false;
    return true;
}

bool OutputTab::openGroup(const std::filesystem::path& file) {
    if (!retrieval_.openGroup(file)) return false;
    shown_ = retrieval_.displayLines();
    showingFile_ = false;
    view_.outputTextShown = true;
    view_.saltPictureShown = false;
    // A file meant only for spreadsheets is shown without a graph.
    groupReady_ = retrieval_.group().has_value();
    // These flags must be set before the call to show(), which reads them to choose its buttons.
    // The test of groupReady_ below also keeps an empty group from being dereferenced.
    groupFromFile_ = true;
    perMonth_ = groupReady_ && retrieval_.group()->type == TableType::PerMonth;
    show();
    return true;
}

bool OutputTab::saveGroup(const std::filesystem::path& file) { return retrieval_.saveGroup(file); }

void OutputTab::selectDataForGraphs() {
    OutputTabView& v = view_;
    // Clearing this makes seeGraph() return no action until a new table is built or a group file
    // is opened.
    groupReady_ = false;
    step_ = DialogueStep::Categories;
    v.outputTextShown = false;
    v.seeGraph.enabled = false;
    v.saveGroup.enabled = false;
    v.selectData.enabled = false;
    v.showSymbols.enabled = false;
    v.categoriesPanelShown = true;
    v.categoriesGoShown = true;
    v.typePanelShown = v.monthPanelShown = v.polygonPanelShown = false;
    v.showNetworkMapShown = true;
    v.mappingHelpShown = true;
}

void OutputTab::showTable() {
    shown_ = retrieval_.displayLines();
    showingFile_ = false;
    view_.outputTextShown = true;
    view_.saltPictureShown = false;
}

bool OutputTab::goCategory(OutputCategory category) {
    OutputTabView& v = view_;
    v.cancelShown = true;
    if (isWholeTableCategory(category)) {
        // The step stays at Categories for a whole table, so cancelling afterwards leads to the
        // input tab, not to a type panel that was never opened.
        if (!retrieval_.selectCategory(category)) return false;
        showTable();
        v.showSymbols = {true, true};
        v.selectData = {true, true};
        v.saveGroup = {true, true};
        return true;
    }
    // The result is ignored because false is the normal answer for categories whose type is still
    // to be chosen.
    retrieval_.selectCategory(category);
    step_ = DialogueStep::Type;
    v.categoriesGoShown = false;
    v.typePanelShown = true;
    v.typeGoShown = true;
    v.monthPanelShown = v.polygonPanelShown = false;
    return true;
}

bool OutputTab::goType(TableType type) {
    // A file without month blocks stops here, leaving the type panel and the step as they were so
    // that another type can be tried.
    if (!retrieval_.selectType(type)) return false;
    OutputTabView& v = view_;
    step_ = DialogueStep::MonthOrPolygon;
    v.typeGoShown = false;
    perMonth_ = type == TableType::PerMonth;
    v.monthPanelShown = perMonth_;
    v.polygonPanelShown = !perMonth_;
    (perMonth_ ? v.monthRange : v.polygonRange) = retrieval_.rangeText();
    return true;
}

// Shared end of goMonth() and goPolygon(), which set perMonth_ first. The step and the entry panel
// are left alone, so a further month or polygon can be given straight away.
void OutputTab::tableBuilt() {
    OutputTabView& v = view_;
    groupReady_ = true;
    groupFromFile_ = false;
    showTable();
    v.seeGraph = {true, true};
    v.groupHintShown = true;
    v.saveGroup = {true, true};
    v.showSymbols = {true, true};
    v.showNetworkMapShown = false;
    v.mappingHelpShown = false;
}

bool OutputTab::goMonth(std::string_view text) {
    // The entry is stored before it is checked, so a refused number, say 40 where the range ends
    // at 12, stays in the field to be corrected.
    view_.monthField = std::string(text);
    if (!retrieval_.giveMonth(text)) {
        // A month that is not a number starts afresh from " 0".
        if (!parseInteger(trimBlanks(text))) view_.monthField = std::string(texts::monthFieldAtStart);
        return false;
    }
    perMonth_ = true;
    tableBuilt();
    return true;
}

bool OutputTab::goPolygon(std::string_view text) {
    view_.polygonField = std::string(text);
    if (!retrieval_.givePolygon(text)) {
        if (!parseInteger(trimBlanks(text))) view_.polygonField = std::string(texts::polygonFieldAfterError);
        return false;
    }
    perMonth_ = false;
    tableBuilt();
    return true;
}

// Goes back one step per call: from month or polygon to type, then to categories, and from there
// to the input tab. The table and groupReady_ are not touched.
OutputTabAction OutputTab::cancel() {
    OutputTabView& v = view_;
    switch (step_) {
    case DialogueStep::MonthOrPolygon:
        v.monthPanelShown = v.polygonPanelShown = false;
        v.typeGoShown = true;
        step_ = DialogueStep::Type;
        return OutputTabAction::None;
    case DialogueStep::Type:
        v.typePanelShown = false;
        v.categoriesGoShown = true;
        step_ = DialogueStep::Categories;
        return OutputTabAction::None;
    case DialogueStep::Categories:
    case DialogueStep::None:
        break;
    }
    return OutputTabAction::ShowInputTab;
}

SeeGraphOutcome OutputTab::seeGraph() const {
    SeeGraphOutcome outcome;
    const auto& group = retrieval_.group();
    if (!groupReady_ || !group) return outcome;
    constexpr int mostPolygons = 20;
    constexpr int mostPolygonsWithoutHint = 100;
    if (group->type == TableType::PerMonth) {
        // Counts the entries of the group itself: 20 offer no selection, 21 offer it, and 101 add
        // the hint. Both are set before the early return below, so they also reach a caller told
        // to ask for a selection.
        outcome.offerSelection = group->entryCount > mostPolygons;
        outcome.offerSelectionHint = group->entryCount > mostPolygonsWithoutHint;
    }
    // The network's polygon count, not the group's entry count, decides whether a selection must
    // come first. A table per polygon goes straight to the graph, however large the network.
    if (group->type == TableType::PerMonth && retrieval_.network().NrOfIntPoly > mostPolygons) {
        outcome.action = OutputTabAction::AskForSelection;
        outcome.message = std::string(output_messages::selectionNeeded);
        return outcome;
    }
    outcome.action = OutputTabAction::ShowGraphicsTab;
    return outcome;
}

}  // namespace terravel
