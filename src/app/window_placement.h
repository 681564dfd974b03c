// Where the program's windows open: near the window the user works in and
// wholly inside the screen, however large their contents would make them.
#pragma once

#include <QRect>
#include <QWidget>

namespace terravel::app {

// `wanted` (a frame) moved, and shrunk where it must, to lie inside `available`.
QRect placeInside(QRect wanted, const QRect& available);

// Shows a top-level window near `owner` (offset down and to the right of its
// top left corner; centred on the screen without an owner), inside the
// available area of the owner's screen, and raises it.
void openInsideScreen(QWidget* window, const QWidget* owner);

}  // namespace terravel::app
