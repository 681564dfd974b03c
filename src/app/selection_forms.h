// The polygon selection window of the graphs ("Select polygons") and its
// example window ("Example of selection"). The selection window shows the
// core's rows and sends the serial numbers typed to it.
#pragma once

#include <QWidget>

#include "maps/polygon_selection.h"

class QPushButton;
class QTableView;

namespace terravel::app {

class MainFormTester;

class TSelectionForm : public QWidget {
    Q_OBJECT
public:
    TSelectionForm(maps::PolygonSelectionWindow& window, QWidget* parent = nullptr);
    ~TSelectionForm() override;
    // Shows the rows of the window as it opened: every serial number empty.
    void showRows();
    // The caption of the example button follows the core's example state.
    void showExampleState();

signals:
    void readyClicked();
    void networkMapClicked();
    void exampleClicked();
    // The user closed the window without "Ready".
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainFormTester;
    class SelectionModel;

    maps::PolygonSelectionWindow& window_;
    SelectionModel* model_;
    QTableView* Selection_Grid;
    QPushButton* Ready_Button;
    QPushButton* NetworkMap_Button;
    QPushButton* Example_Button;
};

class TSelectExampleForm : public QWidget {
    Q_OBJECT
public:
    explicit TSelectExampleForm(QWidget* parent = nullptr);

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainFormTester;
    QTableView* Example_Grid;
};

}  // namespace terravel::app
