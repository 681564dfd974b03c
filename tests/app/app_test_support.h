// The one QApplication of the GUI tests, created on first use with the
// offscreen platform.
#pragma once

#include <QApplication>

namespace terravel::app::gui_test {

QApplication& application();

}  // namespace terravel::app::gui_test
