/*
 * Keeps everything the core tells or asks the user in public lists and counters, answers questions
 * from a script, and repeats questions with their answers, messages, warnings and errors on the
 * echo stream when one is set.
 */
#include "model/run_interface.h"

namespace terravel {

void TextRunInterface::addProgressLine(const std::string& text) { progressLines.push_back(text); }

void TextRunInterface::setProgress(int percent) { lastProgress = percent; }

bool TextRunInterface::confirm(const std::string& question) {
    questions.push_back(question);
    bool answer = defaultAnswer_;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (echo_) *echo_ << question << (answer ? " [yes]" : " [no]") << '\n';
    return answer;
}

void TextRunInterface::showMessage(const std::string& text) {
    messages.push_back(text);
    if (echo_) *echo_ << text << '\n';
}

void TextRunInterface::addWarningLine(const std::string& text) { warnings.push_back(text); }

// Warnings reach the echo only here, so a second call without clearWarnings in between prints the
// whole list again.
void TextRunInterface::showWarnings() {
    ++warningsShown;
    if (echo_)
        for (const auto& line : warnings) *echo_ << line << '\n';
}

void TextRunInterface::showErrors(const std::vector<std::string>& lines) {
    errorLines.insert(errorLines.end(), lines.begin(), lines.end());
    if (echo_)
        for (const auto& line : lines) *echo_ << line << '\n';
}

}  // namespace terravel
