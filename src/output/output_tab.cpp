#include "output/output_tab.h"

#include <algorithm>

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

const std::vector<std::string>& OutputTab::shownText() const {
    return showingFile_ ? retrieval_.outputText() : shown_;
}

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
        v.saltPictureShown = !runFailed_ && !v.outputTextShown;
    }
    if (groupReady_ && groupFromFile_) {
        v.showSymbols = {true, true};
        v.goToInput = {true, true};
        v.seeGraph = {true, true};
        v.saveGroup = {true, true};
        v.selectData = {true, false};
    } else if (retrieval_.isOpen()) {
        v.outputTextShown = true;
        v.saltPictureShown = false;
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
        std::vector<std::string> lines = errorLines;
        lines.emplace_back();
        lines.emplace_back(texts::calculationsNotDone);
        if (end == RunEnd::InputErrors) lines.emplace_back(texts::correctTheInput);
        showRunFailure(std::move(lines));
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
    offerBalance();
}

void OutputTab::offerBalance() { view_.balanceOffered = retrieval_.balanceBeside(); }

void OutputTab::showRunFailure(std::vector<std::string> lines) {
    OutputTabView& v = view_;
    groupReady_ = false;
    step_ = DialogueStep::None;
    shown_ = std::move(lines);
    showingFile_ = false;
    runFailed_ = true;
    v.outputTextShown = true;
    v.saltPictureShown = false;
    v.showSymbols.shown = false;
    v.selectData.shown = false;
}

std::vector<int> OutputTab::networkNodes() const {
    return retrieval_.isOpen() ? retrieval_.network().internalNodes() : std::vector<int>{};
}

bool OutputTab::openOutput(const std::filesystem::path& file) {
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
    offerBalance();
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
    if (groupReady_) ++groupSerial_;
    groupFromFile_ = true;
    perMonth_ = groupReady_ && retrieval_.group()->type == TableType::PerMonth;
    show();
    return true;
}

bool OutputTab::saveGroup(const std::filesystem::path& file) { return retrieval_.saveGroup(file); }

void OutputTab::selectDataForGraphs() {
    OutputTabView& v = view_;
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
    offerBalance();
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
        if (!retrieval_.selectCategory(category)) return false;
        showTable();
        v.showSymbols = {true, true};
        v.selectData = {true, true};
        v.saveGroup = {true, true};
        return true;
    }
    // The balance files are read at once, so that a missing or damaged one is
    // said before the type is chosen.
    const bool read = retrieval_.selectCategory(category);
    if (category == OutputCategory::WaterSaltBalance && !read) return false;
    step_ = DialogueStep::Type;
    v.categoriesGoShown = false;
    v.typePanelShown = true;
    v.typeGoShown = true;
    v.monthPanelShown = v.polygonPanelShown = false;
    return true;
}

bool OutputTab::goType(TableType type) {
    if (!retrieval_.selectType(type)) return false;
    OutputTabView& v = view_;
    step_ = DialogueStep::MonthOrPolygon;
    v.typeGoShown = false;
    perMonth_ = type == TableType::PerMonth;
    v.monthPanelShown = perMonth_;
    v.polygonPanelShown = !perMonth_;
    (perMonth_ ? v.monthRange : v.polygonRange) = retrieval_.rangeText();
    if (retrieval_.category() == OutputCategory::WaterSaltBalance) {
        // The balance starts with month 1, and its polygon 0 is the network:
        // a field that names neither starts there.
        const std::vector<int>& months = retrieval_.balanceMonths();
        const auto month = parseInteger(trimBlanks(v.monthField));
        if (!month || std::find(months.begin(), months.end(), *month) == months.end())
            v.monthField = " " + std::to_string(months.front());
        if (!parseInteger(trimBlanks(v.polygonField))) v.polygonField = " 0";
    }
    return true;
}

void OutputTab::tableBuilt() {
    groupReady_ = true;
    ++groupSerial_;
    groupFromFile_ = false;
    tableShown();
    view_.seeGraph = {true, true};
}

void OutputTab::tableShown() {
    OutputTabView& v = view_;
    showTable();
    v.groupHintShown = true;
    v.saveGroup = {true, true};
    v.showSymbols = {true, true};
    v.showNetworkMapShown = false;
    v.mappingHelpShown = false;
}

// The balance's tables are no groups of the output file: they are shown and
// saved, but give no graph or map.
void OutputTab::balanceBuilt() {
    groupReady_ = false;
    perMonth_ = false;
    tableShown();
    view_.seeGraph = {false, false};
}

bool OutputTab::goMonth(std::string_view text) {
    view_.monthField = std::string(text);
    const bool balance = retrieval_.category() == OutputCategory::WaterSaltBalance;
    if (!retrieval_.giveMonth(text)) {
        // A month that is not a number starts afresh from " 0" (the balance's first month).
        if (!parseInteger(trimBlanks(text)))
            view_.monthField = balance && !retrieval_.balanceMonths().empty()
                                   ? " " + std::to_string(retrieval_.balanceMonths().front())
                                   : std::string(texts::monthFieldAtStart);
        return false;
    }
    if (balance) {
        balanceBuilt();
        return true;
    }
    perMonth_ = true;
    tableBuilt();
    return true;
}

bool OutputTab::goPolygon(std::string_view text) {
    view_.polygonField = std::string(text);
    const bool balance = retrieval_.category() == OutputCategory::WaterSaltBalance;
    if (!retrieval_.givePolygon(text)) {
        if (!parseInteger(trimBlanks(text)))
            view_.polygonField = balance ? std::string(" 0") : std::string(texts::polygonFieldAfterError);
        return false;
    }
    if (balance) {
        balanceBuilt();
        return true;
    }
    perMonth_ = false;
    tableBuilt();
    return true;
}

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
        outcome.offerSelection = group->entryCount > mostPolygons;
        outcome.offerSelectionHint = group->entryCount > mostPolygonsWithoutHint;
    }
    if (group->type == TableType::PerMonth && retrieval_.network().NrOfIntPoly > mostPolygons) {
        outcome.action = OutputTabAction::AskForSelection;
        outcome.message = std::string(output_messages::selectionNeeded);
        return outcome;
    }
    outcome.action = OutputTabAction::ShowGraphicsTab;
    return outcome;
}

}  // namespace terravel
