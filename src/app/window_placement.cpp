#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace terravel::app {

namespace {

// The room a window manager adds around a window before the window is first
// shown and its frame is known: a title bar and thin borders.
constexpr int assumedTitleBar = 30;
constexpr int assumedBorder = 4;
constexpr int ownerOffset = 40;

}  // namespace

QRect placeInside(QRect wanted, const QRect& available) {
    if (!available.isValid()) return wanted;
    wanted.setWidth(std::min(wanted.width(), available.width()));
    wanted.setHeight(std::min(wanted.height(), available.height()));
    if (wanted.right() > available.right()) wanted.moveRight(available.right());
    if (wanted.bottom() > available.bottom()) wanted.moveBottom(available.bottom());
    if (wanted.left() < available.left()) wanted.moveLeft(available.left());
    if (wanted.top() < available.top()) wanted.moveTop(available.top());
    return wanted;
}

void openInsideScreen(QWidget* window, const QWidget* owner) {
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The frame around the window: known once it has been shown, assumed before.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (!window->testAttribute(Qt::WA_WState_Created) || frame.isEmpty() || frame.height() <= 0)
        frame = QSize(2 * assumedBorder, assumedTitleBar + assumedBorder);
    QRect wanted(QPoint(), window->size() + frame);
    if (owner && owner->isVisible())
        wanted.moveTopLeft(owner->frameGeometry().topLeft() + QPoint(ownerOffset, ownerOffset));
    else if (available.isValid())
        wanted.moveCenter(available.center());
    const QRect placed = placeInside(wanted, available);
    window->resize(placed.size() - frame);
    window->move(placed.topLeft());
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace terravel::app
