// Small helpers that make the named controls of the windows and show the
// texts and states the core gives them.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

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

// A text of the core's tables of texts.
inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lines of a text that the core keeps line by line, as one text.
template <size_t N>
QString qLines(const std::array<std::string_view, N>& lines) {
    QStringList list;
    for (std::string_view line : lines) list << qText(line);
    return list.join('\n');
}

// A control that keeps its place in the layout while hidden, so that nothing
// moves when it comes and goes.
inline void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// A button shown and enabled as the core's view says (`State` has `shown`
// and `enabled`).
template <class State>
void showControl(QPushButton* button, const State& state) {
    button->setVisible(state.shown);
    button->setEnabled(state.enabled);
}

}  // namespace terravel::app
