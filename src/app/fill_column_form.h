// The fill-column window: a small grid of the same columns as the group grid
// on show, in which a value typed under a column fills that whole column of
// the group grid when "OK" is pressed (per seasonal block in a monthly grid).
// The filled values are saved only by "Save group".
#pragma once

#include <QPushButton>
#include <QTableView>

#include "app/base_form.h"
#include "editing/editor_session.h"

namespace terravel::app {

class MainFormTester;
class TFillColumnsModel;

class TFillColumnForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TFillColumnForm(editing::EditorSession& editor, QWidget* parent = nullptr);

    // Shows the small grid of the group grid on show, empty, near `owner`.
    void openFor(QWidget* owner);

signals:
    // "OK" filled the group grid.
    void columnsFilled(int cells);

private:
    friend class MainFormTester;

    void fill();

    editing::EditorSession& editor_;
    TFillColumnsModel* model_;
    QTableView* Fill_StringGrid;
    QPushButton* FillOK_Button;
    QWidget* owner_ = nullptr;
};

}  // namespace terravel::app
