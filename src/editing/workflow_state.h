// The states of the input workflow that the window shows: the tab sheets, the
// workflow state of each input tab, the action of the save button, and the
// file dialogs the workflow asks the user to answer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace terravel::editing {

// The tab sheets of the main window, in their order.
enum class MainTab { Intro, Figure, General, Polygonal, Monthly, Output, Graphics };
constexpr int MainTabCount = 7;
inline int tabIndex(MainTab tab) { return static_cast<int>(tab); }

// Workflow state of the polygonal and monthly input tabs (the monthly tab has
// no network set-up).
enum class TabState { ToSetUpNetwork, ToGroupSelection, ToGroupEditing };

// The input tab last shown: it decides which tab a group belongs to.
enum class InputTab { Polygonal, Seasonal };

// What the save button of the general tab does, and its caption.
enum class SaveAction { SaveGeneralInput, SaveAllCalculate };
const char* saveButtonCaption(SaveAction action);  // "Save general input", "Save all/calculate"

// How a new network is entered: typed in from a map, or by the guided construction.
enum class NetworkChoice { MapAvailable, GuidanceRequired };

// The boxes of the general data whose text is checked when the user leaves them.
enum class GeneralBox { NrAdded, NrRemoved, Scale, NrOfMonths };

// The file dialogs of the workflow. The window shows them; the command line
// and the tests answer them from a script. Nothing when cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::filesystem::path> chooseInputToOpen(const std::filesystem::path& folder) = 0;
    // The question about an existing file is the workflow's, in its own words.
    virtual std::optional<std::filesystem::path> chooseInputToSave(const std::filesystem::path& folder) = 0;
};

// The two explanation lines of the input tabs: a hint of up to 70 characters
// goes to line 2 alone; a longer one is split at the last blank at or before
// character 70 (after character 70 when it has no blank there), the first
// part in line 1 and the rest in line 2.
struct ExplanationLines {
    std::string line1;
    std::string line2;
    bool line1Shown = false;
};
ExplanationLines splitHint(const std::string& hint);

}  // namespace terravel::editing
