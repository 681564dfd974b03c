#include "app_test_support.h"

namespace terravel::app::gui_test {

QApplication& application() {
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a QApplication torn down among the program's static
    // objects at exit can outlive the input devices it owns.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace terravel::app::gui_test
