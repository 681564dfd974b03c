// The guided network window: a thin shell over the guided construction of
// the editing core. Five step areas, one visible at a time, each with its
// explanation, its boxes or two-column grid and an "OK"; "Example" shows the
// example network, "Back" the step before. The main window is disabled while
// the window is open and applies what the construction leads to there: the
// network map, the Overall group of the accepted network, or "Restart".
#pragma once

#include <QTableView>

#include <array>
#include <string>
#include <vector>

#include "app/base_form.h"
#include "editing/guided_session.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace terravel::app {

class MainFormTester;
class TMainForm;
class TGuidedGridModel;

// A two-column grid of a step: the row or column numbers, and the values the
// user types or pastes (a column copied from a spreadsheet goes down from
// the current cell). Enter takes the text and moves down.
class TGuidedGridView : public QTableView {
    Q_OBJECT
public:
    TGuidedGridView(const QString& numberHeading, const QString& valueHeading, QWidget* parent = nullptr);

    // One row per grid line; the values of rows that remain stay.
    void prepare(int rows);
    std::vector<std::string> values() const;
    // A cell being typed in is taken into the grid (before "OK").
    void commitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class MainFormTester;
    void pasteClipboard();
    TGuidedGridModel* model_;
    int valueWidth_ = 0;  // the value column shows its heading whole
};

class TGuidedForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TGuidedForm(TMainForm& main);
    ~TGuidedForm() override;

    // Opened from the network choice of the polygonal input tab.
    void showForm();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MainFormTester;

    QWidget* buildStep(int number, const QString& name, const QString& text1, const QString& text2, QWidget* input,
                       const QString& okName, QPushButton*& ok);
    void ExampleButtonClick();
    void BackButtonClick();
    void StepOKClick(maps::GuidedStep step);
    // Shows what the construction came to here and lets the main window apply its part.
    void apply(const editing::GuidedResult& result);
    void showStep(maps::GuidedStep step);
    // Moves this window and `other` side by side when the screen is wide enough.
    void placeBeside(QWidget& other);
    TGuidedGridView* gridOf(maps::GuidedStep step) const;
    // The window closes its part of the work: hidden, the main window enabled.
    void leave();

    TMainForm& main_;
    editing::GuidedSession session_;

    QPushButton* ExampleButton;
    QPushButton* BackButton;
    QStackedWidget* Steps;
    QWidget* NoStepPanel;
    QWidget* Cols_Rows_Panel;
    QLineEdit* NrOfRowsEdit;
    QLineEdit* NrOfColsEdit;
    QPushButton* RowsColsOK_Button;
    QWidget* NrOfNodesPanel;
    TGuidedGridView* NrOfNodesStringGrid;
    QPushButton* NrOfNodesOK_Button;
    QWidget* YcoordPanel;
    TGuidedGridView* YcoordStringGrid;
    QPushButton* YcoordOK_Button;
    QWidget* XcoordPanel;
    TGuidedGridView* XcoordStringGrid;
    QPushButton* XcoordOK_Button;
    QWidget* FirstXPanel;
    TGuidedGridView* FirstXStringGrid;
    QPushButton* FirstXOK_Button;
};

}  // namespace terravel::app
