// Small helpers that make the named controls of the windows.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace terravel::app {

// A button named after its role, with its hint as tool tip.
inline QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

// An edit box named after its role.
inline QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

// A control that keeps its place in the layout while hidden, so that nothing
// moves when it comes and goes.
inline void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace terravel::app
