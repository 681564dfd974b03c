// The output tab (the output file, or the error lines of a run that could not
// be done) and the graphics tab, with their "Go to input" buttons; and the
// two text tabs " Intro " and " Figure ". They show what the workflow gives
// them and tell what the user does.
#pragma once

#include <QWidget>

#include "editing/input_workflow.h"

class QPlainTextEdit;
class QPushButton;

namespace terravel::app {

class MainFormTester;

class TOutputTab : public QWidget {
    Q_OBJECT
public:
    explicit TOutputTab(QWidget* parent = nullptr);
    void showView(const editing::WorkflowView& view);
    // The output file read into the output text, or the lines given; an empty
    // OutputShown hides the text.
    void showOutput(const editing::OutputShown& output);

signals:
    void goToInputClicked();
    void showNetworkMapClicked();
    void showSymbolsClicked();
    void mappingHelpClicked();

private:
    friend class MainFormTester;
    QPlainTextEdit* Output_Memo;
    QPushButton* GoToInput_Button;
    QPushButton* ShowMap_Button;
    QPushButton* Symbols_Button;
    QPushButton* MappingHelp_Button;
};

class TGraphicsTab : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicsTab(QWidget* parent = nullptr);
    void showView(const editing::WorkflowView& view);

signals:
    void goToInputClicked();
    void showSymbolsClicked();

private:
    friend class MainFormTester;
    QPushButton* GoToInput_Button;
    QPushButton* Symbols_Button;
};

// A tab that shows a fixed text.
class TTextTab : public QWidget {
    Q_OBJECT
public:
    TTextTab(const QString& name, const QString& text, QWidget* parent = nullptr);
};

}  // namespace terravel::app
