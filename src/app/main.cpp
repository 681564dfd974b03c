// terravel: the desktop program.
#include <QApplication>

#include <filesystem>

#include "app/main_form.h"
#include "app/connections.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Terravel");
    // Closing the main window only hides it and brings up an exit window, so a moment with no
    // window in sight must not end the program; programFinished does that.
    QApplication::setQuitOnLastWindowClosed(false);
    terravel::app::TMainForm mainForm(std::filesystem::current_path());
    mainForm.setConnections(terravel::app::coreConnections());
    QObject::connect(&mainForm, &terravel::app::TMainForm::programFinished, &application, &QApplication::quit);
    mainForm.show();
    return application.exec();
}
