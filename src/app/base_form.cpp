/*
 * Gives a window one status label that fills the bar, and repaints it directly, because an
 * ordinary update would wait for the event loop that a long computation blocks.
 */
#include "app/base_form.h"

#include <QStatusBar>

namespace terravel::app {

TBaseForm::TBaseForm(QWidget* parent) : QMainWindow(parent), StatusLine_Label(new QLabel(this)) {
    StatusLine_Label->setObjectName("StatusLine_Label");
    statusBar()->addWidget(StatusLine_Label, 1);
    statusBar()->setSizeGripEnabled(false);
}

void TBaseForm::setStatusText(const QString& text) {
    StatusLine_Label->setText(text);
    StatusLine_Label->repaint();
    statusBar()->repaint();
}

QString TBaseForm::statusText() const { return StatusLine_Label->text(); }

}  // namespace terravel::app
