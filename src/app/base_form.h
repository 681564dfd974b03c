// The base of the program's windows: a window with a single-text status line
// along its bottom edge. Writing the status text repaints the window at once,
// so a message written just before a long computation stays visible during it.
#pragma once

#include <QLabel>
#include <QMainWindow>

namespace terravel::app {

class TBaseForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TBaseForm(QWidget* parent = nullptr);

    void setStatusText(const QString& text);
    QString statusText() const;

private:
    QLabel* StatusLine_Label;
};

}  // namespace terravel::app
