// The run interface of the GUI tests: questions, the question after a
// stepwise month and the file dialogs are answered from queues, messages are
// recorded instead of shown, and pauses are skipped; progress and warnings
// still reach the windows through the hooks.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/qt_run_interface.h"

namespace terravel::app {

class ScriptedRunInterface : public QtRunInterface {
public:
    // An empty queue answers yes and cancels a file dialog.
    void scriptAnswers(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    void scriptNextMonth(NextMonth answer) { nextMonth_.push_back(answer); }
    void scriptFile(const std::filesystem::path& path) { files_.push_back(path); }  // an empty path cancels

    bool confirm(const std::string& question) override {
        questions.push_back(question);
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void showMessage(const std::string& text) override {
        messages.push_back(text);
        dialogOwners.push_back(dialogParent());
    }
    NextMonth chooseNextMonth(const std::string& question) override {
        if (nextMonth_.empty()) return QtRunInterface::chooseNextMonth(question);
        questions.push_back(question);
        const NextMonth answer = nextMonth_.front();
        nextMonth_.pop_front();
        return answer;
    }
    void addProgressLine(const std::string& text) override {
        progressLines.push_back(text);
        QtRunInterface::addProgressLine(text);
    }
    void setProgress(int percent) override {
        lastProgress = percent;
        QtRunInterface::setProgress(percent);
    }
    void pause(int) override {}
    std::optional<std::filesystem::path> chooseInputToOpen(const std::filesystem::path&) override { return nextFile(); }
    std::optional<std::filesystem::path> chooseInputToSave(const std::filesystem::path&) override { return nextFile(); }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&, const QString&) override {
        const auto file = nextFile();
        if (!file) return std::nullopt;
        return QString::fromStdString(file->string());
    }

    std::vector<std::string> messages;
    std::vector<QWidget*> dialogOwners;  // the window each message belonged to
    std::vector<std::string> questions;
    std::vector<std::string> progressLines;
    int lastProgress = 0;

private:
    std::optional<std::filesystem::path> nextFile() {
        if (files_.empty()) return std::nullopt;
        std::filesystem::path file = files_.front();
        files_.pop_front();
        if (file.empty()) return std::nullopt;
        return file;
    }
    std::deque<bool> answers_;
    std::deque<NextMonth> nextMonth_;
    std::deque<std::filesystem::path> files_;
};

}  // namespace terravel::app
