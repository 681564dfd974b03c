// The output tab: the output file, a table or a group file on show, the
// retrieval dialogue (category, type, month or polygon), group files, and the
// buttons that lead to the network map, the mapping help and the graph. The
// state is the core's OutputTab; the tab passes what the user does to it and
// shows its view.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/input_workflow.h"
#include "maps/polygon_corners.h"
#include "output/output_tab.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace terravel::app {

class MainFormTester;
class QtRunInterface;
class TLinesView;
class TPictureView;

class TOutputTab : public QWidget {
    Q_OBJECT
public:
    // `startFolder`: where the file dialogs start before any output was opened.
    TOutputTab(QtRunInterface& ui, std::filesystem::path startFolder, QWidget* parent = nullptr);
    ~TOutputTab() override;

    // The state of the tab, which the graphics tab draws from.
    const OutputTab& state() const { return *state_; }

    // "Go to input" is enabled while output is loaded (the workflow's mark).
    void showView(const editing::WorkflowView& view);
    // What a run left (the output file, or why there is none), or nothing:
    // the output is left behind (back to input, another data set opened).
    void showOutput(const editing::OutputShown& output);
    // The tab comes on show.
    void tabShown();
    QString statusLine() const;

    // "Open output" and "Open group" (also from the menu and the graphics
    // tab). True when a file was opened.
    bool openOutput();
    bool openGroup();
    // Where the file dialogs of results start: the folder of the last file
    // opened or saved, else the start folder.
    QString dialogFolder() const;
    void setDialogFolder(const std::filesystem::path& folder) { lastFolder_ = folder; }

    // The network of the output file on show as its maps draw it: nothing when
    // no output file is open, or when the network check refuses it (it says so).
    bool outputOpen() const { return state_->retrieval().isOpen(); }
    std::optional<maps::NetworkMapData> mapNetwork();

signals:
    void goToInputClicked();
    void showNetworkMapClicked();
    void showSymbolsClicked();
    void mappingHelpClicked();
    // "Cancel" with only the categories on show: back to the general input tab.
    void cancelledToInput();
    // An output or group file was opened here.
    void outputOpened();
    // The group of the last graph is no longer the tab's ("Select data for
    // graphs", another file, the end of a run): its windows close.
    void groupDropped();
    void seeGraphClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MainFormTester;
    class Voice;

    void buildButtons();
    QWidget* buildCategoriesPanel();
    QWidget* buildStepsPanel();
    // Runs an operation of the state and shows the view it leaves.
    template <typename Operation>
    void act(Operation operation);
    void showState();
    void selectDataForGraphs();
    void goCategory();
    void goType();
    void cancel();
    void saveGroup();
    void showWaitingPanel();
    void addWaitingLine(const QString& line);
    void showProgress(int percent);
    void endWaiting();

    QtRunInterface& ui_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<OutputTab> state_;
    std::filesystem::path startFolder_;
    std::filesystem::path lastFolder_;
    bool goToInputEnabled_ = false;
    // What the text view shows, to tell new lines from the same ones.
    const std::vector<std::string>* shownLines_ = nullptr;
    size_t shownCount_ = 0;

    TLinesView* Output_Memo;
    TPictureView* SaltPicture;
    QPushButton* OpenOutput_Button;
    QPushButton* OpenGroup_Button;
    QPushButton* SelectData_Button;
    QPushButton* Symbols_Button;
    QPushButton* GoToInput_Button;
    QPushButton* SaveGroup_Button;
    QPushButton* SeeGraph_Button;
    QFrame* Waiting_Panel;
    QPlainTextEdit* Waiting_Memo;
    QProgressBar* Progress_Bar;
    QLabel* GroupHint_Label;
    QWidget* Categories_Panel;
    QButtonGroup* Category_Group;
    std::vector<QRadioButton*> Category_Radios;
    QPushButton* CategoryGo_Button;
    QWidget* Steps_Panel;
    QGroupBox* Type_Panel;
    QRadioButton* PerPolygon_Radio;
    QRadioButton* PerMonth_Radio;
    QPushButton* TypeGo_Button;
    QWidget* MonthOrPolygon_Slot;
    QStackedLayout* MonthOrPolygon_Layout;
    QWidget* Month_Panel;
    QLabel* MonthRange_Label;
    QLineEdit* Month_Edit;
    QPushButton* MonthGo_Button;
    QWidget* Polygon_Panel;
    QLabel* PolygonRange_Label;
    QLineEdit* Polygon_Edit;
    QPushButton* PolygonGo_Button;
    QPushButton* Cancel_Button;
    QPushButton* ShowMap_Button;
    QPushButton* MappingHelp_Button;
};

}  // namespace terravel::app
