// The run interface of the desktop program: messages and questions in dialog
// boxes owned by the window the user is working in, file dialogs, and hooks
// that show progress in the wait panel and the progress bar, and warnings in
// the warnings window. Tests put a scripted interface in its place.
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/workflow_state.h"
#include "model/run_interface.h"

namespace terravel::app {

class QtRunInterface : public RunInterface, public editing::FileDialogs {
public:
    // The parts of the windows that show progress and warnings; a hook left
    // empty does nothing.
    struct Hooks {
        std::function<void(const QString&)> progressLine;
        std::function<void(int)> progress;
        std::function<void()> showProgressBar;
        std::function<void(int, int)> monthsDone;
        std::function<void(const QString&)> warningLine;
        std::function<void()> clearWarnings;
        std::function<void()> showWarnings;
    };

    // `mainWindow` owns the dialogs when no other window of the program is active.
    explicit QtRunInterface(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void addProgressLine(const std::string& text) override;
    void setProgress(int percent) override;
    void showProgressBar() override;
    void monthsDone(int done, int months) override;
    void pause(int milliseconds) override;
    bool confirm(const std::string& question) override;
    void showMessage(const std::string& text) override;
    NextMonth chooseNextMonth(const std::string& question) override;
    void addWarningLine(const std::string& text) override;
    void clearWarnings() override;
    void showWarnings() override;
    void showErrors(const std::vector<std::string>& lines) override;

    // File dialogs of the input workflow.
    std::optional<std::filesystem::path> chooseInputToOpen(const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> chooseInputToSave(const std::filesystem::path& folder) override;
    // Any other save dialog: `filter` as "Image files (*.bmp)"; nothing when cancelled.
    virtual std::optional<QString> chooseSaveFile(const QString& caption, const QString& filter, const QString& folder,
                                                  const QString& defaultSuffix);

    // The window a dialog belongs to: the window whose command is running (see
    // DialogOwner), else the active window of the program, else the main window.
    QWidget* dialogParent() const;

    // While it lives, the dialogs belong to `window`: a command of an
    // auxiliary window (the map's "Save map") keeps its messages over that
    // window, so the main window never jumps in front of it.
    class DialogOwner {
    public:
        DialogOwner(QtRunInterface& ui, QWidget* window) : ui_(ui), previous_(ui.owner_) { ui.owner_ = window; }
        ~DialogOwner() { ui_.owner_ = previous_; }
        DialogOwner(const DialogOwner&) = delete;
        DialogOwner& operator=(const DialogOwner&) = delete;

    private:
        QtRunInterface& ui_;
        QWidget* previous_;
    };

protected:
    Hooks hooks_;

private:
    QWidget* mainWindow_;
    QWidget* owner_ = nullptr;
};

}  // namespace terravel::app
