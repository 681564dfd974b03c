// A user who answers the input workflow from a script: yes/no answers, the
// answer after a stepwise month, and the files chosen in the file dialogs;
// everything said is recorded.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/input_workflow.h"
#include "model/run_interface.h"
#include "test_support.h"

namespace terravel::test {

class ScriptedUser : public TextRunInterface, public editing::FileDialogs {
public:
    ScriptedUser() : TextRunInterface(nullptr, true) {}

    // The next file dialog chooses this file; an empty path cancels it.
    void chooseFile(const std::filesystem::path& file) { files_.push_back(file); }
    // The next question after a stepwise month gets this answer.
    void answerNextMonth(NextMonth answer) { nextMonth_.push_back(answer); }

    std::optional<std::filesystem::path> chooseInputToOpen(const std::filesystem::path&) override { return next(); }
    std::optional<std::filesystem::path> chooseInputToSave(const std::filesystem::path&) override { return next(); }
    NextMonth chooseNextMonth(const std::string& question) override {
        if (nextMonth_.empty()) return TextRunInterface::chooseNextMonth(question);
        questions.push_back(question);
        const NextMonth answer = nextMonth_.front();
        nextMonth_.pop_front();
        return answer;
    }
    void showProgressBar() override { ++progressBarShown; }
    void monthsDone(int done, int months) override { monthsReported.emplace_back(done, months); }

    bool said(const std::string& text) const {
        for (const auto& message : messages)
            if (message == text) return true;
        return false;
    }

    int progressBarShown = 0;
    std::vector<std::pair<int, int>> monthsReported;

private:
    std::optional<std::filesystem::path> next() {
        if (files_.empty()) return std::nullopt;
        std::filesystem::path file = files_.front();
        files_.pop_front();
        if (file.empty()) return std::nullopt;
        return file;
    }
    std::deque<std::filesystem::path> files_;
    std::deque<NextMonth> nextMonth_;
};

// A workflow in a fresh start folder with a scripted user.
struct WorkflowSession {
    TempFolder start;
    TDataMod data;
    ScriptedUser user;
    editing::InputWorkflow workflow{start.path(), data, user, user};

    // Copies a data set into `folder` and opens it.
    std::filesystem::path open(const std::filesystem::path& source, const TempFolder& folder,
                               const std::string& name = "") {
        const std::filesystem::path file = folder / (name.empty() ? source.filename().string() : name);
        if (std::filesystem::absolute(source) != std::filesystem::absolute(file))
            std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
        user.chooseFile(file);
        workflow.openInput();
        return file;
    }
    editing::WorkflowView view() const { return workflow.view(workflow.currentTab()); }
};

inline int workFilesIn(const std::filesystem::path& folder) {
    int count = 0;
    for (int i = 0; i < WorkFileCount; ++i)
        if (std::filesystem::exists(folder / std::string(workFileName(workFileByIndex(i))))) ++count;
    return count;
}

// The guided example with three months, enough for a series.
inline std::filesystem::path threeMonthExample(const TempFolder& folder) {
    return writeExample(folder / "series.inp", "guided_example.inp", 3);
}

}  // namespace terravel::test
