// A tab that shows a fixed text: " Intro " and " Figure ".
#pragma once

#include <QWidget>

namespace terravel::app {

class TTextTab : public QWidget {
    Q_OBJECT
public:
    TTextTab(const QString& name, const QString& text, QWidget* parent = nullptr);
};

}  // namespace terravel::app
