// The graphics tab: the graph of the group the output tab retrieved, the
// polygon selection window with its example, "See map" with the column choice
// and class windows, and saving and opening graphs. The state is the core's
// GraphicsTab; the tab passes what the user does to it, paints its drawing
// and shows its view.
#pragma once

#include <QWidget>

#include "editing/input_workflow.h"
#include "maps/graphics_tab.h"

class QLabel;
class QPushButton;

namespace terravel::app {

class MainFormTester;
class QtRunInterface;
class TClassForm;
class TColumnForm;
class TOutputTab;
class TPictureView;
class TSelectExampleForm;
class TSelectionForm;

class TGraphicsTab : public QWidget {
    Q_OBJECT
public:
    // The graphics tab draws what `output` retrieved and opens files through it.
    TGraphicsTab(TOutputTab& output, QtRunInterface& ui, QWidget* parent = nullptr);
    ~TGraphicsTab() override;

    // "Go to input" is enabled as on the output tab.
    void showView(const editing::WorkflowView& view);
    // The tab comes on show: the graph of a group that is ready is drawn.
    void tabShown();
    // "See graph" of the output tab.
    void seeGraph();
    // "Open graph " (also from the menu): the tab shows the picture chosen.
    void openGraph();
    // "See a cross-section" of the network map: the selection window over the
    // per-month table on show.
    void crossSection();

    const maps::GraphicsTab& state() const { return state_; }
    // The picture the graph image shows (a drawn graph or an opened file).
    const QImage& graphPicture() const;

signals:
    void goToInputClicked();
    void showSymbolsClicked();
    // Show this tab (the graph is ready) or the output tab (no graph after all).
    void showTabWanted();
    void outputTabWanted();
    // The network map of the output on show, plain, or hidden before a colour map.
    void networkMapWanted();
    void networkMapHidden();
    // The class window's "Ready": draw this colour map on the network map.
    void colourMapReady(const maps::ColourMapData& map);

private:
    friend class MainFormTester;

    void takeGroup();
    void openSelection();
    void selectionReady();
    void selectionClosed();
    void toggleExample();
    void seeMap();
    void columnChosen(int column);
    void classReady();
    void saveGraph();
    void hideGroupWindows();
    void showState();

    TOutputTab& output_;
    QtRunInterface& ui_;
    maps::GraphicsTab state_;
    int groupSerial_ = -1;  // of the output tab's group this tab took
    bool goToInputEnabled_ = false;

    TPictureView* Graph_Image;
    TPictureView* SaltPicture;
    QPushButton* UseSelection_Button;
    QPushButton* SeeMap_Button;
    QPushButton* GoToInput_Button;
    QPushButton* Symbols_Button;
    QPushButton* SaveGraph_Button;
    QPushButton* OpenOutput_Button;
    QPushButton* OpenGroup_Button;
    QPushButton* OpenGraph_Button;
    QLabel* SelectionHint_Label;

    TSelectionForm* SelectionForm;
    TSelectExampleForm* SelectExampleForm;
    TColumnForm* ColumnForm;
    TClassForm* ClassForm;
};

}  // namespace terravel::app
