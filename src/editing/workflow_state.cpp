#include "editing/workflow_state.h"

namespace terravel::editing {

namespace {

constexpr size_t LineLength = 70;

}  // namespace

const char* saveButtonCaption(SaveAction action) {
    return action == SaveAction::SaveGeneralInput ? "Save general input" : "Save all/calculate";
}

ExplanationLines splitHint(const std::string& hint) {
    ExplanationLines lines;
    if (hint.size() <= LineLength) {
        lines.line2 = hint;
        return lines;
    }
    // A word is never cut: the first line ends at the last blank that fits.
    size_t cut = hint.rfind(' ', LineLength);
    if (cut == std::string::npos || cut == 0) cut = LineLength;
    size_t end = cut;
    while (end > 0 && hint[end - 1] == ' ') --end;
    lines.line1 = hint.substr(0, end);
    size_t rest = cut;
    while (rest < hint.size() && hint[rest] == ' ') ++rest;
    lines.line2 = hint.substr(rest);
    lines.line1Shown = true;
    return lines;
}

}  // namespace terravel::editing
