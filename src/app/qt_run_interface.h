// The run interface of the desktop program: messages and yes/no questions in
// dialog boxes, progress in the wait panel and the progress bar of the main
// window, warnings in the warnings window, error lists in the output tab.
//
// The same object answers the file dialogs of the windows. Tests (and any
// caller without a user) switch it to scripted mode: questions and file
// dialogs are then answered from queues and every message is recorded
// instead of shown, so the windows run offscreen without a user.
#pragma once

#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/run_interface.h"

namespace terravel::app {

class QtRunInterface : public RunInterface {
public:
    // The parts of the main window that show progress, warnings and errors;
    // a hook left empty does nothing.
    struct Hooks {
        std::function<void(const QString&)> progressLine;
        std::function<void(int)> progress;
        std::function<void()> showProgressBar;
        std::function<void(const QString&)> warningLine;
        std::function<void()> showWarnings;
        std::function<void(const std::vector<std::string>&)> showErrors;
        std::function<void()> returnToInput;
    };

    explicit QtRunInterface(QWidget* dialogParent = nullptr) : parent_(dialogParent) {}
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    void addProgressLine(const std::string& text) override;
    void setProgress(int percent) override;
    void showProgressBar() override;
    void pause(int milliseconds) override;
    bool confirm(const std::string& question) override;
    void showMessage(const std::string& text) override;
    void addWarningLine(const std::string& text) override;
    void showWarnings() override;
    void showErrors(const std::vector<std::string>& lines) override;
    void returnToInput() override;

    // File dialogs. `filter` as "Input files (*.inp)"; nothing when cancelled.
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& filter, const QString& folder);
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& filter, const QString& folder,
                                          const QString& defaultSuffix);

    // Scripted mode: no dialogs; answers and file names come from the queues
    // (an empty queue answers `defaultAnswer` and cancels a file dialog).
    void setScripted(bool scripted, bool defaultAnswer = true) {
        scripted_ = scripted;
        defaultAnswer_ = defaultAnswer;
    }
    bool scripted() const { return scripted_; }
    void scriptAnswers(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    void scriptFile(const QString& path) { files_.push_back(path); }  // an empty path cancels

    // What was said in scripted mode.
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> progressLines;
    int lastProgress = 0;
    // Pauses are skipped in scripted mode; interactive pauses keep painting.
    int pausedMilliseconds = 0;

private:
    std::optional<QString> nextFile();

    QWidget* parent_;
    Hooks hooks_;
    bool scripted_ = false;
    bool defaultAnswer_ = true;
    std::deque<bool> answers_;
    std::deque<QString> files_;
};

}  // namespace terravel::app
