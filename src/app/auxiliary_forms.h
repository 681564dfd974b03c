// The small windows of the program: the symbol lists, the network help, the
// example network, the mapping help, the warnings of a run and the exit window.
// They hold no model data; they only choose what to show.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "app/base_form.h"

#include <string>
#include <vector>

namespace terravel::app {

class MainFormTester;

class TSymbolsForm : public QWidget {
    Q_OBJECT
public:
    explicit TSymbolsForm(QWidget* parent = nullptr);
    // "Input", "Output" or "KrHelp", set by the caller just before showing.
    void setMode(const QString& mode) { mode_ = mode; }
    QString mode() const { return mode_; }
    // Shows the window with the text of the mode: the input list for "Input",
    // the output list for "Output", the rotation key for anything else.
    void showSymbols();

private:
    friend class MainFormTester;
    QPlainTextEdit* InputSymbolsMemo;
    QPlainTextEdit* OutputSymbolsMemo;
    QPlainTextEdit* KrMemo;
    QPushButton* SymbolsCloseButton;
    QString mode_ = "Input";
};

class TExampleForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TExampleForm(QWidget* parent = nullptr);
    const QImage& picture() const { return picture_; }

private:
    QLabel* ExampleImage;
    QImage picture_;
};

class TNodalHelpForm : public QWidget {
    Q_OBJECT
public:
    TNodalHelpForm(TExampleForm& example, QWidget* parent = nullptr);

private:
    friend class MainFormTester;
    QPlainTextEdit* NodalHelp_Memo;
    QPushButton* SeeNetwork_Button;
};

class TMappingForm : public QWidget {
    Q_OBJECT
public:
    explicit TMappingForm(QWidget* parent = nullptr);

private:
    QPlainTextEdit* Mapping_Memo;
};

// The warnings of a run. A line said for every time step is shown once,
// with its count; the window opens at the first line.
class TWarningForm : public QWidget {
    Q_OBJECT
public:
    explicit TWarningForm(QWidget* parent = nullptr);
    void addLine(const QString& line);
    void clearLines();
    // Shows the lines collected so far, inside the screen.
    void showLines();

private:
    friend class MainFormTester;
    QPlainTextEdit* WarningMemo;
    std::vector<std::string> lines_;
};

// The exit window. "Finish" and closing the window both end the program.
class TCloseForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TCloseForm(QWidget* parent = nullptr);
    void showExit();

signals:
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainFormTester;
    QPlainTextEdit* Finish_Memo;
    QPushButton* Finish_Button;
};

}  // namespace terravel::app
