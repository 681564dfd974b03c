// The windows of "See map": the column choice window ("Select column") and
// the class window ("Select class limits"). They show the core's column
// buttons and class window and send the user's choices to them.
#pragma once

#include <QWidget>

#include <vector>

#include "maps/class_window.h"
#include "maps/colour_map.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace terravel::app {

class MainFormTester;

class TColumnForm : public QWidget {
    Q_OBJECT
public:
    explicit TColumnForm(QWidget* parent = nullptr);
    // The panel of a category: one button per column that can be mapped, the first chosen.
    void showButtons(const std::vector<maps::MapColumnButton>& buttons);
    int chosenColumn() const;

signals:
    void goClicked(int column);

private:
    friend class MainFormTester;
    QGroupBox* Column_Panel;
    QVBoxLayout* Column_Layout;
    QButtonGroup* Column_Group;
    QPushButton* Go_Button;
};

class TClassForm : public QWidget {
    Q_OBJECT
public:
    TClassForm(maps::ClassLimitWindow& window, QWidget* parent = nullptr);
    ~TClassForm() override;
    // Shows the window as the core left it (after "See map": the automatic limits).
    void showLimits();

signals:
    void readyClicked();
    void cancelClicked();

private:
    friend class MainFormTester;
    class LimitsModel;

    void modeChosen(int index);
    void countChosen(int index);

    maps::ClassLimitWindow& window_;
    LimitsModel* model_;
    QTableView* Limits_Grid;
    QComboBox* Mode_ComboBox;
    QComboBox* Count_ComboBox;
    QWidget* Colour_Panel;
    QLabel* Range_Label;
    QPushButton* Ready_Button;
    QPushButton* Cancel_Button;
};

}  // namespace terravel::app
