/*
 * Runs the input side of a stepwise monthly model as a state machine without widgets: handlers
 * change flags and data, and return an Outcome that tells the user interface what to show or
 * refill. The view and the visible tabs are derived from those flags on request. Between opening
 * and saving, the data set lives in work files in dataFolder_, or in startFolder_ if that folder
 * is missing; opening an input file unpacks it into them and saving joins them again. A run calls
 * back through RunMessages while it is going on, and its result is then turned into the next tab
 * to show.
 */
#include "editing/input_workflow.h"

#include <algorithm>
#include <system_error>

#include "checks/check_messages.h"
#include "checks/group_checks.h"
#include "editing/group_preparation.h"
#include "editing/workflow_texts.h"
#include "engine/output_files.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/number_forms.h"

namespace terravel::editing {

namespace fs = std::filesystem;

namespace {

// The error_code overload returns false where the other one would throw, so an unreadable path
// counts as a missing folder, as an empty one does.
bool folderExists(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error);
}

// A folder is not a regular file, so picking one in a dialog counts as a file that does not exist.
bool fileExists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// The path is normalised by its text alone, so this also works for a file that has yet to be
// saved: /data/x/../a.inp becomes /data/a.inp. If the current folder cannot be found, the name
// comes back unchanged.
fs::path absolutePath(const fs::path& name) {
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    return error ? name : path.lexically_normal();
}

// Compares the folders on disk and not their spelling, so a link and its target match. A
// comparison that fails, for instance because a folder is missing, counts as different.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

}  // namespace

// The run interface the run session speaks to: everything reaches the user's
// interface, and the workflow keeps what it shows itself (the wait panel, the
// error lines for the output tab) and reads the input of the next month.
class InputWorkflow::RunMessages : public RunInterface {
public:
    // Keeps a reference to the workflow that owns this object, so the two have the same lifetime.
    explicit RunMessages(InputWorkflow& workflow) : w_(workflow) {}
    // The line is stored before the user interface is told, so a view() requested from within that
    // call already contains it.
    void addProgressLine(const std::string& text) override {
        w_.waitLines_.push_back(text);
        w_.waitPanelShown_ = true;
        w_.ui_.addProgressLine(text);
    }
    void setProgress(int percent) override { w_.ui_.setProgress(percent); }
    void showProgressBar() override {
        w_.progressBarShown_ = true;
        w_.ui_.showProgressBar();
    }
    void pause(int milliseconds) override { w_.ui_.pause(milliseconds); }
    bool confirm(const std::string& question) override { return w_.ui_.confirm(question); }
    void showMessage(const std::string& text) override { w_.ui_.showMessage(text); }
    void addWarningLine(const std::string& text) override { w_.ui_.addWarningLine(text); }
    void clearWarnings() override { w_.ui_.clearWarnings(); }
    void showWarnings() override { w_.ui_.showWarnings(); }
    // Lines are appended, so several calls during one run add up. runModel() empties the list
    // before a run and outcomeOfRun() shows it if the run fails.
    void showErrors(const std::vector<std::string>& lines) override {
        w_.errorLines_.insert(w_.errorLines_.end(), lines.begin(), lines.end());
        w_.ui_.showErrors(lines);
    }
    // The next month is read first, so the user interface finds the new data when it is told to
    // return to the input.
    void returnToInput() override {
        w_.readNextMonthInput();
        w_.ui_.returnToInput();
    }
    NextMonth chooseNextMonth(const std::string& question) override { return w_.ui_.chooseNextMonth(question); }
    void monthsDone(int done, int months) override { w_.ui_.monthsDone(done, months); }

private:
    InputWorkflow& w_;
};

// Members are initialised in the order of their declaration, so runMessages_ must be declared
// before run_, which is built from it. startUpSettings() comes last because it uses both data_ and
// run_.
InputWorkflow::InputWorkflow(fs::path startFolder, TDataMod& data, RunInterface& ui, FileDialogs& dialogs)
    : startFolder_(std::move(startFolder)),
      data_(data),
      ui_(ui),
      dialogs_(dialogs),
      runMessages_(std::make_unique<RunMessages>(*this)),
      run_(*runMessages_) {
    startUpSettings();
}

// Defined here and not in the header because the unique_ptr can delete a RunMessages only where
// that class is complete.
InputWorkflow::~InputWorkflow() = default;

fs::path InputWorkflow::existingDataFolder() const { return folderExists(dataFolder_) ? dataFolder_ : startFolder_; }

// The folder is worked out at the moment of the call, so ask for a new object after dataFolder_
// has changed.
WorkFiles InputWorkflow::workFiles() { return WorkFiles(existingDataFolder(), data_, ui_); }

// Many callers clear startFolder_ as well as dataFolder_, since work files end up in the first
// when the second is missing. A missing folder is passed over.
void InputWorkflow::deleteWorkFilesIn(const fs::path& folder) {
    if (!folderExists(folder)) return;
    WorkFiles(folder, data_, ui_).deleteAll();
}

// Has the effect of a progress line from a run, with half a second added so that the user can read
// it.
void InputWorkflow::waitLine(const std::string& line) {
    waitLines_.push_back(line);
    waitPanelShown_ = true;
    ui_.addProgressLine(line);
    ui_.pause(500);
}

// Changes only what view() reports and does not call the user interface. A caller that wants the
// progress bar must therefore set it after this call, as runModel() does.
void InputWorkflow::clearWaitPanel() {
    waitLines_.clear();
    waitPanelShown_ = false;
    progressBarShown_ = false;
}

// --- the view -------------------------------------------------------------------

WorkflowView InputWorkflow::view(MainTab current) const {
    // The status text follows the tab passed in, not currentTab_; the rest is a copy of the flags
    // at this moment.
    WorkflowView v;
    v.tabVisible = visibleTabs();
    v.saveAction = saveAction_;
    v.openInputEnabled = openInputEnabled_;
    v.generalBoxesEnabled = generalBoxesEnabled_;
    v.nrRemovedEnabled = nrRemovedEnabled_;
    v.firstAidShown = firstAidShown_;
    v.fileName = fileName_;
    v.explanation = explanation_;
    v.polygonalState = polyState_;
    v.monthlyState = monthState_;
    v.group = currentGroup_;
    v.networkMapButtons = dataSetLoaded_;
    v.goToInputEnabled = outputLoaded_;
    v.waitPanelShown = waitPanelShown_;
    v.waitLines = waitLines_;
    v.progressBarShown = progressBarShown_;
    switch (current) {
        case MainTab::Intro: v.status = texts::StatusIntro; break;
        case MainTab::Figure: v.status = texts::StatusFigure; break;
        case MainTab::General:
            // Judged by the save action and not by dataSetLoaded_. Typing a number sets the action
            // back to SaveGeneralInput, so the status then reads as not loaded even with a data
            // set in hand.
            v.status = saveAction_ == SaveAction::SaveAllCalculate ? texts::StatusLoaded : texts::StatusNotLoaded;
            break;
        case MainTab::Polygonal:
            v.status = polyState_ == TabState::ToSetUpNetwork    ? texts::StatusSetUpNetwork
                       : polyState_ == TabState::ToGroupEditing ? texts::StatusGroupEditing
                                                                : texts::StatusGroupSelection;
            break;
        case MainTab::Monthly:
            v.status = monthState_ == TabState::ToGroupEditing ? texts::StatusGroupEditing : texts::StatusGroupSelection;
            break;
        case MainTab::Output: v.status = outputLoaded_ ? texts::StatusOutput : texts::StatusNoOutput; break;
        case MainTab::Graphics: v.status = texts::StatusGraphics; break;
    }
    return v;
}

// The two group states are kept apart, and inputTab_ tells which of them counts. With no group
// being edited, a loaded data set that is held and polygonalTabOpen_ set, the polygonal tab shows
// and the monthly one does not.
std::array<bool, MainTabCount> InputWorkflow::visibleTabs() const {
    std::array<bool, MainTabCount> visible{};
    // While a group is edited its tab is the only one.
    if (polyState_ == TabState::ToGroupEditing && inputTab_ == InputTab::Polygonal) {
        visible[tabIndex(MainTab::Polygonal)] = true;
        return visible;
    }
    if (monthState_ == TabState::ToGroupEditing && inputTab_ == InputTab::Seasonal) {
        visible[tabIndex(MainTab::Monthly)] = true;
        return visible;
    }
    for (MainTab tab : {MainTab::Intro, MainTab::Figure, MainTab::General, MainTab::Output, MainTab::Graphics})
        visible[tabIndex(tab)] = true;
    // The hold hides the input tabs while a changed count has not been saved, so that groups are
    // not edited against a number that is still to change.
    const bool inputTabs = dataSetLoaded_ && !inputTabsHeld_;
    // polygonalTabOpen_ lets this tab appear before a data set is loaded, which is how a new
    // network gets built.
    visible[tabIndex(MainTab::Polygonal)] = inputTabs || polygonalTabOpen_;
    visible[tabIndex(MainTab::Monthly)] = inputTabs;
    return visible;
}

// --- start-up and the tabs ----------------------------------------------------------

void InputWorkflow::startUpSettings() {
    // dataFolder_ is left as it is on purpose of its users: restart() calls this first and then
    // deletes the work files in that folder. firstAidShown_ and seriesInputFile_ also keep their
    // values.
    saveAction_ = SaveAction::SaveGeneralInput;
    dataSetLoaded_ = false;
    outputLoaded_ = false;
    networkBeingSetUp_ = false;
    networkSetUpFromPolygonalTab_ = false;
    builtSinceRestart_ = false;
    groupSelectionReached_ = false;
    groupsPrepared_ = false;
    inputTabsHeld_ = false;
    polygonalTabOpen_ = false;
    firstGeneralShowing_ = true;
    polyState_ = TabState::ToSetUpNetwork;
    monthState_ = TabState::ToGroupSelection;
    currentGroup_.reset();
    data_.resetToNewDataSet();
    run_.reset();
    fileName_.clear();
    explanation_ = ExplanationLines{};
    explanation_.line2 = texts::ProvisionalValues;
    clearWaitPanel();
    openInputEnabled_ = true;
    generalBoxesEnabled_ = true;
    nrRemovedEnabled_ = false;
    currentTab_ = MainTab::Intro;
}

Outcome InputWorkflow::start() {
    startUpSettings();
    Outcome outcome;
    outcome.showTab = MainTab::Intro;
    outcome.fillGeneralBoxes = true;
    outcome.editorsReset = true;
    return outcome;
}

// A tab's handler may already have named a tab, as happens when showing General leads to
// restart(). The current tab is filled in only if it has not.
Outcome InputWorkflow::showTab(MainTab tab) {
    Outcome outcome = tabShown(tab);
    if (!outcome.showTab) outcome.showTab = currentTab_;
    return outcome;
}

// currentTab_ is set before the handler runs, so a handler that moves to another tab has the last
// word.
Outcome InputWorkflow::tabShown(MainTab tab) {
    currentTab_ = tab;
    switch (tab) {
        case MainTab::General: return generalTabShown();
        case MainTab::Polygonal: return polygonalTabShown();
        case MainTab::Monthly: return monthlyTabShown();
        case MainTab::Intro:
        case MainTab::Figure:
        case MainTab::Output:
        case MainTab::Graphics: break;
    }
    return {};
}

Outcome InputWorkflow::generalTabShown() {
    // Showing the general tab ends a removal of polygons and releases held tabs. Code that needs
    // to know whether a removal was going on must look at NetworkChanging before it shows this
    // tab.
    data_.editor.NetworkChanging = false;
    networkSetUpFromPolygonalTab_ = false;
    progressBarShown_ = false;
    inputTabsHeld_ = false;
    if (dataSetLoaded_) {
        explanation_ = ExplanationLines{};
        saveAction_ = SaveAction::SaveAllCalculate;
        nrRemovedEnabled_ = true;
    } else {
        saveAction_ = SaveAction::SaveGeneralInput;
        nrRemovedEnabled_ = false;
        polygonalTabOpen_ = false;
    }
    // The first showing passes through and clears firstGeneralShowing_; a second one, still
    // without data set, output or built network, restarts. restart() shows this tab again, and
    // restarting_ keeps that call from restarting once more.
    if (!dataSetLoaded_ && !outputLoaded_) {
        if (!builtSinceRestart_ && !firstGeneralShowing_ && !restarting_) {
            // A data set that was abandoned is cleared away.
            return restart();
        }
        if (!builtSinceRestart_) data_.general.Stepwise = false;
    }
    firstGeneralShowing_ = false;
    // Between the months of a series, opening another file and changing the general boxes are
    // blocked, as the later months build on the same series.
    const bool seriesLocked = data_.general.Stepwise && run_.seriesInProgress();
    openInputEnabled_ = !seriesLocked;
    generalBoxesEnabled_ = !seriesLocked;
    nrRemovedEnabled_ = nrRemovedEnabled_ && !seriesLocked;
    return {};
}

// groupSelectionReached_ stays set until startUpSettings(), so later visits go to the group list
// and not back to the network choice. Opening a file is blocked while a group is edited and
// allowed again in the other states.
void InputWorkflow::setPolygonalState(TabState state) {
    polyState_ = state;
    inputTab_ = InputTab::Polygonal;
    if (state == TabState::ToGroupSelection) groupSelectionReached_ = true;
    if (state != TabState::ToGroupEditing) polygonalTabOpen_ = polygonalTabOpen_ || !dataSetLoaded_;
    openInputEnabled_ = state != TabState::ToGroupEditing;
}

// Leaves polygonalTabOpen_ alone, because outside group editing the monthly tab depends on a
// loaded data set and has no flag of its own to open it.
void InputWorkflow::setMonthlyState(TabState state) {
    monthState_ = state;
    inputTab_ = InputTab::Seasonal;
    openInputEnabled_ = state != TabState::ToGroupEditing;
}

Outcome InputWorkflow::polygonalTabShown() {
    inputTab_ = InputTab::Polygonal;
    // A group that is being edited stays open when its tab is shown again, and so does the state
    // of a pending addition or removal. Otherwise a loaded data set goes straight to the group
    // list.
    if (dataSetLoaded_ && !data_.addingPolygons() && !data_.removingPolygons() &&
        polyState_ != TabState::ToGroupEditing)
        setPolygonalState(TabState::ToGroupSelection);
    if (!groupSelectionReached_) setPolygonalState(TabState::ToSetUpNetwork);
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    WorkFiles files = workFiles();
    if (!dataSetLoaded_ || !files.hasGroup(GroupCode::Internal)) return {};
    // The first time after opening the drainage and aquifer groups are
    // loaded and saved once, which writes their not-applicable values.
    if (groupsPrepared_) return {};
    // Set before the work is done, so the groups are prepared once per data set. Opening a file,
    // reading the next month and startUpSettings() clear the flag again.
    groupsPrepared_ = true;
    prepareDrainageAndAquiferGroups(files);
    return {};
}

Outcome InputWorkflow::monthlyTabShown() {
    inputTab_ = InputTab::Seasonal;
    if (monthState_ != TabState::ToGroupEditing) setMonthlyState(TabState::ToGroupSelection);
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    if (!dataSetLoaded_) return {};
    WorkFiles files = workFiles();
    // Unlike the polygonal groups, these are prepared at each showing of the tab with a loaded
    // data set, not once.
    prepareMonthlyGroups(files);
    return {};
}

// --- the general data boxes -----------------------------------------------------------

Outcome InputWorkflow::enterBox(GeneralBox box) {
    // Entering a box changes the hint and nothing else; the data follow when the box is left.
    switch (box) {
        case GeneralBox::NrAdded: explanation_ = splitHint(texts::HintAdded); break;
        case GeneralBox::NrRemoved: explanation_ = splitHint(texts::HintRemoved); break;
        case GeneralBox::Scale: explanation_ = splitHint(texts::HintScale); break;
        case GeneralBox::NrOfMonths: explanation_ = splitHint(texts::HintMonths); break;
    }
    return {};
}

Outcome InputWorkflow::enterAccuracy() {
    explanation_ = splitHint(texts::HintAccuracy);
    return {};
}

// From the first keystroke the save button saves the general input again. The input tabs are held
// if a data set is loaded, or for the number to be removed in either case; the hold ends on saving
// or on showing the general tab.
Outcome InputWorkflow::typeInNumberBox(GeneralBox box) {
    saveAction_ = SaveAction::SaveGeneralInput;
    if (box == GeneralBox::NrRemoved || dataSetLoaded_) inputTabsHeld_ = true;
    return {};
}

// Input that is refused returns before anything is stored, so the old value in data_ stays.
// boxText is the text the box is to show afterwards.
Outcome InputWorkflow::leaveBox(GeneralBox box, const std::string& text) {
    Outcome outcome;
    const std::optional<long long> parsed = parseInteger(text);
    GeneralData& g = data_.general;
    switch (box) {
        case GeneralBox::NrAdded:
            // The limit is tested on the long long, before the cast to int. Typing 3000000 gives
            // the message and a box with 0, while NrAdded keeps its value.
            if (!parsed || *parsed > 1000000) {
                ui_.showMessage(texts::AddedNotInteger);
                outcome.boxText = "0";
                return outcome;
            }
            outcome.boxText = std::to_string(*parsed);
            if (dataSetLoaded_) {
                if (*parsed < 0) {
                    ui_.showMessage(texts::NegativeNotPermitted);
                    return outcome;
                }
                // Leaving the box with 0 releases the tabs that typing had held; with 5 they stay
                // held until the general input is saved.
                inputTabsHeld_ = *parsed != 0;
            }
            g.NrAdded = static_cast<int>(*parsed);
            saveAction_ = SaveAction::SaveGeneralInput;
            return outcome;
        case GeneralBox::NrRemoved:
            if (!parsed || *parsed > 1000000) {
                ui_.showMessage(texts::RemovedNotInteger);
                outcome.boxText = "0";
                return outcome;
            }
            if (*parsed < 0) {
                ui_.showMessage(texts::NegativeNotPermitted);
                return outcome;
            }
            g.NrRemoved = static_cast<int>(*parsed);
            saveAction_ = SaveAction::SaveGeneralInput;
            return outcome;
        case GeneralBox::Scale:
            // The upper limit of 2000000000 fits in a 32-bit int, whose largest value is
            // 2147483647, so the cast below cannot overflow.
            if (!parsed || *parsed > 2000000000LL) {
                ui_.showMessage(texts::ScaleNotInteger);
                return outcome;
            }
            outcome.boxText = std::to_string(*parsed);
            if (*parsed < 0) {
                ui_.showMessage(texts::NegativeNotPermitted);
                return outcome;
            }
            g.Scale = static_cast<int>(*parsed);
            return outcome;
        case GeneralBox::NrOfMonths:
            // From 1 to 99 months are accepted. With 12 stored, "abc" puts 12 back in the box,
            // while 100 or 0 gives a message and leaves the stored 12 as it is.
            if (!parsed) {
                ui_.showMessage(texts::MonthsNotInteger);
                outcome.boxText = std::to_string(g.NrOfMonths);
                return outcome;
            }
            if (*parsed >= 100) {
                ui_.showMessage(texts::MonthsTooMany);
                return outcome;
            }
            if (*parsed < 1) {
                ui_.showMessage(texts::MonthsTooFew);
                return outcome;
            }
            g.NrOfMonths = static_cast<int>(*parsed);
            return outcome;
    }
    return outcome;
}

// A level outside the range is pulled to the nearest end: 0 becomes 1 and 7 becomes 3.
Outcome InputWorkflow::chooseAccuracy(int level) {
    explanation_ = splitHint(texts::HintAccuracy);
    data_.general.Accuracy = std::clamp(level, 1, 3);
    return {};
}

Outcome InputWorkflow::leaveTitles(const std::string& title1, const std::string& title2) {
    data_.general.Title1 = title1;
    data_.general.Title2 = title2;
    return {};
}

// --- open, save, restart ------------------------------------------------------------

Outcome InputWorkflow::openInput() {
    // Nothing of the data set in hand is touched before the user has agreed
    // and chosen a file that exists.
    if (data_.general.Stepwise && run_.StepNr() > 1 && run_.seriesInProgress()) {
        // Asked from the second step of a series on. This case comes first, so the user gets one
        // question and not the one about discarding as well.
        if (!ui_.confirm(texts::AskInterruptSeries)) return {};
    } else if (dataSetLoaded_) {
        if (!ui_.confirm(texts::AskOpenDiscards)) return {};
    }
    const std::optional<fs::path> file = chooseExistingInput();
    if (!file) return {};
    return readInputFile(*file, Opening::ForEditing);
}

// Tells the user itself why there is no file, so callers can simply stop on an empty result. The
// path is made absolute because its parent becomes dataFolder_, and a bare name like a.inp has an
// empty parent.
std::optional<fs::path> InputWorkflow::chooseExistingInput() {
    const std::optional<fs::path> chosen = dialogs_.chooseInputToOpen(existingDataFolder());
    if (!chosen) {
        ui_.showMessage(texts::NoInputSelected);
        return std::nullopt;
    }
    const fs::path file = absolutePath(*chosen);
    if (!fileExists(file)) {
        ui_.showMessage(texts::FileDoesNotExist);
        return std::nullopt;
    }
    return file;
}

// The old work files go before dataFolder_ moves to the new file's folder, since afterwards the
// old folder is no longer known. From that point the former data set cannot be recovered, so a
// failed read ends with none loaded.
Outcome InputWorkflow::readInputFile(const fs::path& file, Opening opening) {
    deleteWorkFilesIn(startFolder_);
    deleteWorkFilesIn(dataFolder_);
    data_.files.InputFileOpened = file;
    dataFolder_ = file.parent_path();
    // With this empty, runModel() falls back on the file just opened and not on one saved earlier.
    data_.files.CurrentInputFile.clear();
    run_.reset();
    clearWaitPanel();
    Outcome outcome;
    outcome.editorsReset = true;
    WorkFiles files(dataFolder_, data_, ui_);
    // The qualifier is needed: without it the name would mean this member function, which hides
    // the free function.
    const InputFileResult result = terravel::readInputFile(file, files);
    if (!result.ok) {
        ui_.showMessage(result.message);
        // A read that breaks off may have written part of the work files, so all are removed.
        files.deleteAll();
        nrRemovedEnabled_ = false;
        dataSetLoaded_ = false;
        fileName_.clear();
        return outcome;
    }
    // These are changes still to be made, not properties of the data set. A number left over from
    // the file would make saveGeneralInput() start adding or removing polygons.
    data_.general.NrAdded = 0;
    data_.general.NrRemoved = 0;
    // For a calculation the data are not prepared for editing and the boxes are not refilled.
    if (opening == Opening::ForEditing) {
        waitLine(texts::RetrievingData);
        prepareForEditing(files);
        outcome.fillGeneralBoxes = true;
    }
    fileName_ = file.filename().string();
    outputLoaded_ = false;
    saveAction_ = SaveAction::SaveAllCalculate;
    dataSetLoaded_ = true;
    groupsPrepared_ = false;
    inputTabsHeld_ = false;
    firstAidShown_ = false;
    clearWaitPanel();
    openInputEnabled_ = true;
    generalBoxesEnabled_ = true;
    nrRemovedEnabled_ = true;
    outcome.hideWarnings = true;
    outcome.hideNetworkMap = true;
    // An empty OutputShown takes the place of the output of the previous data set.
    outcome.output = OutputShown{};
    return outcome;
}

Outcome InputWorkflow::saveButton() {
    return saveAction_ == SaveAction::SaveGeneralInput ? saveGeneralInput() : saveAllCalculate();
}

Outcome InputWorkflow::saveGeneralInput() {
    clearWaitPanel();
    GeneralData& g = data_.general;
    // For a new data set the numbers come straight from the boxes, and all five must be integers
    // or none is stored. With a loaded data set, data_ already holds what leaveBox() accepted.
    if (!dataSetLoaded_) {
        const auto total = parseInteger(boxes_.total), added = parseInteger(boxes_.added),
                   removed = parseInteger(boxes_.removed), scale = parseInteger(boxes_.scale),
                   months = parseInteger(boxes_.months);
        if (!total || !added || !removed || !scale || !months) {
            ui_.showMessage(texts::InputError);
            return {};
        }
        // Clamping comes before the cast so that the value fits in an int: 3000000000 becomes
        // 2000000000, while -5 stays -5.
        auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1000000, 2000000000)); };
        g.TotNrOfPoly = clampInt(*total);
        g.NrAdded = clampInt(*added);
        g.NrRemoved = clampInt(*removed);
        g.Scale = clampInt(*scale);
        g.NrOfMonths = clampInt(*months);
        g.Accuracy = std::clamp(boxes_.accuracy, 1, 3);
    }
    // The check comes before writing, so a refused count does not reach the work files.
    if (!checkPolygonCount(data_, ui_)) return {};
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    WorkFiles files = workFiles();
    if (!files.writeGeneralData()) return {};
    ui_.showMessage(texts::GeneralInputSaved);
    // Lets the next showing of the general tab pass without a restart, which would throw away the
    // input just saved.
    firstGeneralShowing_ = true;
    inputTabsHeld_ = false;
    // This also sets groupSelectionReached_. Without it, showing the polygonal tab at the end
    // would replace the group editing chosen below by the network choice if that tab had not been
    // visited yet.
    if (dataSetLoaded_) setPolygonalState(TabState::ToGroupSelection);
    saveAction_ = SaveAction::SaveAllCalculate;
    // Adding goes before removing: with 3 to add and 2 to remove, the editor opens for the
    // addition.
    if (dataSetLoaded_ && g.NrAdded > 0) {
        networkBeingSetUp_ = true;
        currentGroup_ = GroupCode::Overall;
        setPolygonalState(TabState::ToGroupEditing);
        ui_.showMessage(texts::AddPolygons);
    } else if (dataSetLoaded_ && g.NrRemoved > 0) {
        networkBeingSetUp_ = true;
        // While this is set, calculate() does not use the data set in hand but asks for a file.
        data_.editor.NetworkChanging = true;
        data_.editor.TotNrOfPolyBeforeRemoval = g.TotNrOfPoly;
        currentGroup_ = GroupCode::Overall;
        setPolygonalState(TabState::ToGroupEditing);
        ui_.showMessage(texts::RemovePolygons);
    }
    // Without a loaded data set this flag is what makes the polygonal tab visible.
    polygonalTabOpen_ = true;
    return showTab(MainTab::Polygonal);
}

// Works in a fixed order: write the general data, settle on a file name, move the work files to
// its folder, join them into the input file, write the record, and then offer the run. A failure
// before the input file is written leaves CurrentInputFile as it was.
Outcome InputWorkflow::saveAllCalculate() {
    clearWaitPanel();
    // Ctrl+S or the menu before there is a data set: there are no group files
    // to join into an input file yet.
    if (!dataSetLoaded_) {
        ui_.showMessage(texts::NothingToSave);
        return {};
    }
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    if (!workFiles().writeGeneralData()) return {};

    fs::path target;
    for (;;) {
        ui_.showMessage(texts::ChooseSaveFile);
        const std::optional<fs::path> chosen = dialogs_.chooseInputToSave(existingDataFolder());
        if (!chosen) {
            ui_.showMessage(texts::NotSaved);
            return {};
        }
        target = absolutePath(*chosen);
        // Done before the questions below, so they concern the file that will really be written:
        // both "site" and "site.txt" become site.inp.
        target.replace_extension(".inp");
        if (fileExists(target) && !ui_.confirm(texts::AskOverwrite)) {
            ui_.showMessage(texts::NotSaved);
            return {};
        }
        checkPolygonCount(data_, ui_);  // its message only: the save goes on
        const std::string name = target.filename().string();
        // One dot is taken by the extension, so a name such as a.b.inp is refused and the user
        // chooses again.
        if (std::count(name.begin(), name.end(), '.') > 1) {
            ui_.showMessage(texts::TooManyDots);
            continue;
        }
        // Until the first step is done, the opened file stands for the start of the series; a
        // successful save below replaces it with the saved file.
        if (run_.StepNr() <= 0) seriesInputFile_ = data_.files.InputFileOpened;
        if (data_.general.Stepwise && run_.StepNr() >= 2) {
            // During a series the input stays in the folder of its first month.
            const fs::path seriesFolder = seriesInputFile_.has_parent_path() ? seriesInputFile_.parent_path() : startFolder_;
            if (!sameFolder(seriesFolder, target.parent_path())) {
                std::error_code error;
                if (fileExists(target)) fs::remove(target, error);
                ui_.showMessage(texts::PathFixedDuringSeries + seriesFolder.string());
                continue;
            }
        }
        break;
    }

    Outcome outcome;
    outcome.hideWarnings = true;
    waitLine(texts::SavingData);
    const fs::path chosenFolder = target.parent_path();
    // Remembered before dataFolder_ changes, as the files still have to be moved from there.
    const fs::path oldFolder = dataFolder_;
    dataFolder_ = chosenFolder;
    // The test for the same folder is essential: deleting from the old folder would otherwise
    // remove the work files that are about to be joined.
    if (folderExists(oldFolder) && !sameFolder(oldFolder, chosenFolder)) {
        // The work files go with the data set; none stay behind.
        moveWorkFiles(oldFolder, chosenFolder);
        deleteWorkFilesIn(oldFolder);
    }
    WorkFiles files(dataFolder_, data_, ui_);
    if (!files.hasGeneralData()) {
        ui_.showMessage(texts::MissingWorkFiles);
        clearWaitPanel();
        return outcome;
    }
    const InputFileResult written = writeInputFile(target, files);
    if (!written.ok) {
        ui_.showMessage(written.message);
        clearWaitPanel();
        return outcome;
    }
    // The input file is complete by now, so a failure of the record is reported and the save goes
    // on.
    const InputFileResult record = writeInputRecord(target, files);
    if (!record.ok) ui_.showMessage(record.message);
    data_.files.CurrentInputFile = target;
    if (run_.StepNr() <= 0) seriesInputFile_ = target;
    fileName_ = target.filename().string();
    networkBeingSetUp_ = false;
    networkSetUpFromPolygonalTab_ = false;

    // For polder.inp the stem is polder, and the message names polder.inp and polderInput.txt.
    const std::string stem = target.stem().string();
    const bool calculate = ui_.confirm("The data were saved as  " + stem + ".inp and  " + stem +
                                       "Input.txt  The latter gives a record" + " of input data.  A cross check will "
                                       "be done" + " during calculations.  Do you wish to do the" + " calculations?");
    if (!calculate) {
        clearWaitPanel();
        return outcome;
    }
    // In a series the saved file is the input of this step, while the current file stays that of
    // the first month. outcomeOfRun() derives the output name from the current file, so the months
    // share one output.
    if (data_.general.Stepwise && run_.StepNr() > 0) {
        data_.files.StepInputFile = target;
        data_.files.CurrentInputFile = seriesInputFile_;
    }
    Outcome ran = runModel();
    // The save hides old warnings, but those added during the run must stay on view.
    ran.hideWarnings = false;
    return ran;
}

// The titles are filled in after startUpSettings(), which resets the data set they belong to.
// restarting_ is set for as long as the general tab is being shown, so that its handler does not
// call back here.
Outcome InputWorkflow::restart() {
    restarting_ = true;
    startUpSettings();
    data_.general.Title1 = texts::NewTitle1;
    data_.general.Title2 = texts::NewTitle2;
    deleteWorkFilesIn(dataFolder_);
    firstAidShown_ = true;
    firstGeneralShowing_ = true;
    Outcome outcome = showTab(MainTab::General);
    outcome.fillGeneralBoxes = true;
    outcome.editorsReset = true;
    restarting_ = false;
    return outcome;
}

// --- running ---------------------------------------------------------------------------

Outcome InputWorkflow::calculate() {
    // A data set that was not opened from a file, or whose polygons are being removed, is not run
    // as it stands; the user is asked for an input file instead.
    const bool usable = dataSetLoaded_ && !data_.files.InputFileOpened.empty() && !data_.editor.NetworkChanging;
    Outcome opened;
    if (!usable) {
        if (!ui_.confirm(texts::AskOpenForCalculation)) return {};
        const std::optional<fs::path> file = chooseExistingInput();
        if (!file) return {};
        opened = readInputFile(*file, Opening::ForCalculation);
        // The read has already reported its failure, and its outcome resets the editors.
        if (!dataSetLoaded_) return opened;
        if (data_.general.Stepwise && run_.StepNr() > 0) {
            data_.files.StepInputFile = data_.files.InputFileOpened;
            data_.files.CurrentInputFile = seriesInputFile_;
        } else {
            data_.files.CurrentInputFile = data_.files.InputFileOpened;
        }
    }
    Outcome outcome = runModel();
    outcome.fillGeneralBoxes = outcome.fillGeneralBoxes || opened.fillGeneralBoxes;
    return outcome;
}

Outcome InputWorkflow::runModel() {
    RunRequest request;
    // A file saved since opening goes before the opened one. The choice is stored back below,
    // because reading the next month and naming the output both start from CurrentInputFile.
    request.inputFile = data_.files.CurrentInputFile.empty() ? data_.files.InputFileOpened : data_.files.CurrentInputFile;
    request.stepInputFile = data_.files.StepInputFile;
    request.workingFolder = startFolder_;
    request.mode = RunMode::AsInputFile;
    data_.files.CurrentInputFile = request.inputFile;
    // The edit buffers are not needed during a run.
    data_.polyBuffer = PolygonalBuffer{};
    data_.monthBuffer = MonthlyBuffer{};
    errorLines_.clear();
    ui_.clearWarnings();
    clearWaitPanel();
    // Every run shows its progress, month by month.
    progressBarShown_ = true;
    // The bar is switched on after clearWaitPanel(), which switches it off.
    ui_.showProgressBar();
    // Before this returns, the session calls back through runMessages_ and may already have read
    // the input of the next month.
    const RunOutcome outcome = run_.run(request);
    return outcomeOfRun(outcome);
}

void InputWorkflow::readNextMonthInput() {
    // The input of the next month is read into the data set and edited
    // again; from the first month on the step input file is the current one.
    if (data_.files.StepInputFile.empty()) data_.files.StepInputFile = data_.files.CurrentInputFile;
    // Outside a series the opened file is read again. run_ is not reset here, unlike in
    // readInputFile(), because the step number must carry on.
    const fs::path file = data_.general.Stepwise && run_.StepNr() > 0 && !data_.files.StepInputFile.empty()
                              ? data_.files.StepInputFile
                              : data_.files.InputFileOpened;
    WorkFiles files = workFiles();
    const InputFileResult result = terravel::readInputFile(file, files);
    // On a failed read the flags stay as they were, and the run goes on to report its own result.
    if (!result.ok) {
        ui_.showMessage(result.message);
        return;
    }
    prepareForEditing(files);
    // The work files are new, so the polygonal tab has to prepare its groups again, and the
    // earlier output no longer belongs to the data in hand.
    dataSetLoaded_ = true;
    outputLoaded_ = false;
    groupsPrepared_ = false;
}

Outcome InputWorkflow::outcomeOfRun(RunOutcome result) {
    Outcome outcome;
    clearWaitPanel();
    if (result == RunOutcome::MonthCompleted) {
        // The next month's input is in the work files: edit it again.
        outcome.fillGeneralBoxes = true;
        // Only the tab is taken over from this outcome; the boxes are refilled in any case because
        // the month's data are new.
        Outcome general = showTab(MainTab::General);
        outcome.showTab = general.showTab;
        return outcome;
    }
    openInputEnabled_ = true;
    if (result == RunOutcome::Discontinued) {
        // The series is over and its work files are gone: what is left is
        // its output, and a new data set can be started, opened or run.
        deleteWorkFilesIn(dataFolder_);
        dataSetLoaded_ = false;
        saveAction_ = SaveAction::SaveGeneralInput;
        fileName_.clear();
    }
    const fs::path out = OutputFileNames::besideInput(data_.files.CurrentInputFile).out;
    // The run's error list and accuracy report are not kept once it is over.
    std::error_code error;
    // A file that is not there is no error for this overload, and other failures are ignored too,
    // so clearing up cannot stop the result from being shown.
    fs::remove(startFolder_ / messages::ErrorListName, error);
    fs::remove(startFolder_ / "accuracy.err", error);
    if (result == RunOutcome::Completed || result == RunOutcome::Discontinued) {
        // If the run left no output file, the output tab still opens but gets no new content.
        if (fileExists(out)) {
            outputLoaded_ = true;
            outcome.output = OutputShown{out, {}};
        }
    } else {
        // A run that could not be done: its error lines, and what to do about them.
        std::vector<std::string> lines = errorLines_;
        lines.emplace_back();
        lines.emplace_back(texts::CouldNotCalculate);
        if (result == RunOutcome::InputErrors) lines.emplace_back(texts::CorrectInput);
        // An output file left from an earlier run would otherwise pass for the result of this one.
        // For one input error the tab shows four lines: the error, a blank, the failure and the
        // advice to correct the input.
        fs::remove(out, error);
        outcome.output = OutputShown{{}, lines};
    }
    currentTab_ = MainTab::Output;
    outcome.showTab = MainTab::Output;
    return outcome;
}

Outcome InputWorkflow::returnToInput() {
    // Before any output exists there is nothing to return from.
    if (!outputLoaded_) return {};
    setPolygonalState(TabState::ToGroupSelection);
    outputLoaded_ = false;
    dataSetLoaded_ = false;
    run_.reset();
    ui_.showMessage(texts::StandardInputShown);
    // With this false and both loaded flags cleared, showing the general tab leads to restart(),
    // unless a network was built since the last one.
    firstGeneralShowing_ = false;
    Outcome outcome = showTab(MainTab::General);
    outcome.editorsReset = true;
    outcome.output = OutputShown{};
    return outcome;
}

// No question is asked here: edits that were not saved to an input file go with the work files.
Outcome InputWorkflow::close() {
    deleteWorkFilesIn(startFolder_);
    deleteWorkFilesIn(dataFolder_);
    data_.polyBuffer = PolygonalBuffer{};
    data_.monthBuffer = MonthlyBuffer{};
    return {};
}

// --- network choice and group lists ------------------------------------------------------

Outcome InputWorkflow::networkChoice(NetworkChoice choice) {
    // From here until the network is completed or saved, leaving the group list asks whether to
    // abandon it.
    networkBeingSetUp_ = true;
    Outcome outcome;
    outcome.fillGeneralBoxes = true;  // "Number to be added" shows 0
    if (choice == NetworkChoice::GuidanceRequired && !networkSetUpFromPolygonalTab_) {
        // The guided construction builds a new data set, and networkCompleted() marks it as loaded
        // afterwards.
        dataSetLoaded_ = false;
        outcome.openGuidedConstruction = true;
        return outcome;
    }
    // When polygons are being added, saveGeneralInput() has already told the user what to do.
    if (!data_.addingPolygons()) ui_.showMessage(texts::EnterOverall);
    currentGroup_ = GroupCode::Overall;
    setPolygonalState(TabState::ToGroupEditing);
    return outcome;
}

Outcome InputWorkflow::networkChoiceCancel() { return showTab(MainTab::General); }

// The group's code decides which of the two tabs goes into editing, and visibleTabs() then hides
// the others.
Outcome InputWorkflow::openGroup(GroupCode group) {
    currentGroup_ = group;
    if (isPolygonalGroup(group))
        setPolygonalState(TabState::ToGroupEditing);
    else
        setMonthlyState(TabState::ToGroupEditing);
    return {};
}

Outcome InputWorkflow::cancelGroup() {
    // Leaves the group without saving it and returns to the group list.
    const bool monthly = currentGroup_ ? !isPolygonalGroup(*currentGroup_) : inputTab_ == InputTab::Seasonal;
    // Cleared after the kind of group has been read from it; with no group open, the last input
    // tab decides. Without a group list to return to, the polygonal tab goes back to the network
    // choice.
    currentGroup_.reset();
    if (monthly)
        setMonthlyState(TabState::ToGroupSelection);
    else
        setPolygonalState(groupSelectionReached_ || dataSetLoaded_ ? TabState::ToGroupSelection : TabState::ToSetUpNetwork);
    return {};
}

Outcome InputWorkflow::groupListCancel() {
    if (networkBeingSetUp_) {
        if (!ui_.confirm(texts::AskAbandonNetwork)) return {};
        ui_.showMessage(texts::NetworkAbandoned);
        // This sets firstGeneralShowing_ again, so the general tab shown next does not restart a
        // second time.
        startUpSettings();
        Outcome outcome = showTab(MainTab::General);
        outcome.fillGeneralBoxes = true;
        outcome.editorsReset = true;
        return outcome;
    }
    ui_.showMessage(texts::JumpToGeneral);
    polygonalTabOpen_ = false;
    Outcome outcome;
    // Tested before the general tab is shown, because its handler clears the flag and the test
    // would then fail.
    if (data_.editor.NetworkChanging) {
        data_.editor.NetworkChanging = false;
        outcome = showTab(MainTab::General);
        // Called for its side effect of preparing the monthly groups after the change of network.
        // It bypasses tabShown(), so the general tab remains the current one.
        monthlyTabShown();
    } else {
        outcome = showTab(MainTab::General);
    }
    outcome.fillGeneralBoxes = true;
    return outcome;
}

Outcome InputWorkflow::networkCompleted() {
    dataSetLoaded_ = true;
    // Keeps the general tab from treating the network as abandoned, and from switching off
    // Stepwise, if dataSetLoaded_ is cleared later.
    builtSinceRestart_ = true;
    networkBeingSetUp_ = false;
    networkSetUpFromPolygonalTab_ = false;
    return {};
}

Outcome InputWorkflow::showNetworkMap() {
    // The map is drawn from the work files while they exist; after a
    // stepwise series has ended they are gone, and the network held in
    // memory is drawn.
    WorkFiles files = workFiles();
    // General data, overall group and network must all be present; if one is missing, nothing is
    // read and the network in memory is used.
    if (dataSetLoaded_ && files.hasGeneralData() && files.hasGroup(GroupCode::Overall) &&
        files.hasGroup(GroupCode::Network)) {
        files.readGeometry(GeometryRead::WithGeneralData);
        files.readNetwork(NetworkRead::AsStored);
    }
    // Applies if both titles are empty; a single empty one is left alone. The substitutes are
    // stored in the data set itself and so outlast the map.
    if (data_.general.Title1.empty() && data_.general.Title2.empty()) {
        data_.general.Title1 = texts::NoTitlesMap;
        data_.general.Title2 = texts::NoTitlesMap2;
    }
    Outcome outcome;
    outcome.showNetworkMap = true;
    return outcome;
}

}  // namespace terravel::editing
