// The one way the core speaks to the user: progress, messages, yes/no
// questions, warnings and error lists. The desktop program implements it with
// dialogs, the command-line program with text, the tests with scripted answers.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace terravel {

// The answer to the question after a month of the stepwise calculation.
enum class NextMonth {
    Continue,      // return to the input, change it and compute the next month
    AllRemaining,  // compute every remaining month with the input of this one, without stopping
    Discontinue,   // end the series here
};

class RunInterface {
public:
    virtual ~RunInterface() = default;

    virtual void addProgressLine(const std::string& text) = 0;
    virtual void setProgress(int percent) = 0;  // 0..100
    virtual void showProgressBar() {}
    virtual void pause(int /*milliseconds*/) {}  // optional pacing; text front ends ignore it
    virtual bool confirm(const std::string& question) = 0;
    virtual void showMessage(const std::string& text) = 0;  // waits until acknowledged
    virtual void addWarningLine(const std::string& text) = 0;
    virtual void clearWarnings() {}  // a fresh run starts a new warnings list
    virtual void showWarnings() = 0;
    virtual void showErrors(const std::vector<std::string>& lines) = 0;
    virtual void returnToInput() {}
    // The question after a month of the stepwise calculation. Without a third
    // button it is a yes/no question: yes continues with the next month.
    virtual NextMonth chooseNextMonth(const std::string& question) {
        return confirm(question) ? NextMonth::Continue : NextMonth::Discontinue;
    }
    // Months of the run or series done so far, of `months`: for a progress bar
    // that moves month by month.
    virtual void monthsDone(int /*done*/, int /*months*/) {}
};

// A text implementation that keeps everything it was told and answers
// questions from a script. Every message, warning and error line is also
// written to `echo` (when given), so it reaches the user without a window.
class TextRunInterface : public RunInterface {
public:
    explicit TextRunInterface(std::ostream* echo = nullptr, bool defaultAnswer = true)
        : echo_(echo), defaultAnswer_(defaultAnswer) {}

    // Answers for the next questions, in order; when used up, defaultAnswer.
    void scriptAnswers(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }

    void addProgressLine(const std::string& text) override;
    void setProgress(int percent) override;
    bool confirm(const std::string& question) override;
    void showMessage(const std::string& text) override;
    void addWarningLine(const std::string& text) override;
    void clearWarnings() override { warnings.clear(); }
    void showWarnings() override;
    void showErrors(const std::vector<std::string>& lines) override;
    void returnToInput() override { ++returnToInputCount; }

    std::vector<std::string> progressLines;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<std::string> errorLines;
    int lastProgress = 0;
    int warningsShown = 0;
    int returnToInputCount = 0;

protected:
    std::ostream* echo_;

private:
    bool defaultAnswer_;
    std::deque<bool> answers_;
};

}  // namespace terravel
