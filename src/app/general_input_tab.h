// The general input tab: the titles, the general data boxes, the explanation
// lines, the buttons of the input workflow, the wait panel and the progress
// bar. It shows the workflow's view and tells what the user does; it decides
// nothing itself.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "editing/input_workflow.h"
#include "model/data_mod.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace terravel::app {

class MainFormTester;

class TGeneralInputTab : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralInputTab(QWidget* parent = nullptr);

    void showView(const editing::WorkflowView& view);
    // The boxes show the general data of the data set ("0" to add and to remove).
    void fillBoxes(const GeneralData& general);
    void setBoxText(editing::GeneralBox box, const QString& text);
    editing::InputWorkflow::GeneralBoxes boxes() const;
    QString title1() const;
    QString title2() const;

    // The wait panel and the progress bar while the workflow works.
    void addWaitLine(const QString& line);
    void startProgress();
    void setProgressPercent(int percent);
    void setMonthsDone(int done, int months);

signals:
    void saveClicked();
    void openInputClicked();
    void restartClicked();
    void showSymbolsClicked();
    void firstAidClicked();
    void calculateClicked();
    void boxEntered(editing::GeneralBox box);
    void accuracyEntered();
    void boxLeft(editing::GeneralBox box, const QString& text);
    void boxTyped(editing::GeneralBox box);
    void accuracyChosen(int level);
    void titlesLeft(const QString& title1, const QString& title2);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MainFormTester;

    QLineEdit* boxOf(editing::GeneralBox box) const;

    QLineEdit* Title1_Edit;
    QLineEdit* Title2_Edit;
    QLabel* FileName_Label;
    QLineEdit* Explanation1_Edit;
    QLineEdit* Explanation2_Edit;
    QGroupBox* GeneralData_GroupBox;
    QLineEdit* TotNrOfPoly_Edit;
    QLineEdit* NrAdded_Edit;
    QLineEdit* NrRemoved_Edit;
    QLineEdit* Scale_Edit;
    QComboBox* TimeStep_ComboBox;
    QLineEdit* NrOfMonths_Edit;
    QComboBox* Accuracy_ComboBox;
    QPushButton* Save_Button;
    QPushButton* OpenInput_Button;
    QPushButton* Restart_Button;
    QPushButton* ShowSymbols_Button;
    QPushButton* FirstAid_Button;
    QPushButton* Calculate_Button;
    QPlainTextEdit* Wait_Memo;
    QProgressBar* Progress_Bar;
    bool monthsShown_ = false;  // the bar counts the months of the run or series
};

}  // namespace terravel::app
