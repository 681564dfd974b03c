/*
 * Turns the calls of a running computation into changes on the screen and answers from the user.
 * Computation and windows share one thread, so the progress calls first run their hook and then
 * let Qt process waiting events; otherwise the change could stay unpainted while the run goes on.
 * Questions are modal boxes: the call returns only when the user has answered. Each dialog asks
 * dialogParent for its owner at the moment it opens.
 */
#include "app/qt_run_interface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace terravel::app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Lets the windows repaint and the progress bar move while a run holds the
// one thread of the program.
void keepPainting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

const char* inputFilter = "Input files (*.inp)";

}  // namespace

// A hidden owner or active window is passed over. The main window is returned unchecked and may be
// null, which gives a dialog without a parent.
QWidget* QtRunInterface::dialogParent() const {
    if (owner_ && owner_->isVisible()) return owner_;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    return mainWindow_;
}

void QtRunInterface::addProgressLine(const std::string& text) {
    if (hooks_.progressLine) hooks_.progressLine(qs(text));
    keepPainting();
}

void QtRunInterface::setProgress(int percent) {
    if (hooks_.progress) hooks_.progress(percent);
    keepPainting();
}

void QtRunInterface::showProgressBar() {
    if (hooks_.showProgressBar) hooks_.showProgressBar();
    keepPainting();
}

void QtRunInterface::monthsDone(int done, int months) {
    if (hooks_.monthsDone) hooks_.monthsDone(done, months);
    keepPainting();
}

// Sleeps in slices of 10 ms with event processing between them, so the windows stay painted; the
// pause can therefore last a little longer than asked. Zero or a negative time still paints once.
void QtRunInterface::pause(int milliseconds) {
    if (milliseconds <= 0) {
        keepPainting();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        keepPainting();
        QThread::msleep(10);
    }
}

// Closing the box or pressing Escape counts as No.
bool QtRunInterface::confirm(const std::string& question) {
    return QMessageBox::question(dialogParent(), QApplication::applicationName(), qs(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtRunInterface::showMessage(const std::string& text) {
    QMessageBox::information(dialogParent(), QApplication::applicationName(), qs(text));
}

NextMonth QtRunInterface::chooseNextMonth(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), qs(question), QMessageBox::NoButton,
                    dialogParent());
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* all = box.addButton("All remaining months", QMessageBox::AcceptRole);
    all->setToolTip("Compute every remaining month with the input of this month, without stopping");
    box.addButton(QMessageBox::No);
    box.setInformativeText("Yes: return to the input tabs to change the input of the next month first.\n"
                           "All remaining months: compute every remaining month with the present input, "
                           "without stopping.\nNo: end the series here.");
    box.setDefaultButton(yes);
    box.exec();
    // The buttons belong to the box, so the clicked one is compared while the box still exists.
    // Escape or closing the box counts as No, which falls through to Discontinue.
    if (box.clickedButton() == yes) return NextMonth::Continue;
    if (box.clickedButton() == all) return NextMonth::AllRemaining;
    return NextMonth::Discontinue;
}

// Unlike the progress calls, the three warning calls process no events themselves.
void QtRunInterface::addWarningLine(const std::string& text) {
    if (hooks_.warningLine) hooks_.warningLine(qs(text));
}

void QtRunInterface::clearWarnings() {
    if (hooks_.clearWarnings) hooks_.clearWarnings();
}

void QtRunInterface::showWarnings() {
    if (hooks_.showWarnings) hooks_.showWarnings();
}

// The error lines reach the output tab with the outcome of the run.
void QtRunInterface::showErrors(const std::vector<std::string>&) {}

std::optional<std::filesystem::path> QtRunInterface::chooseInputToOpen(const std::filesystem::path& folder) {
    const QString path = QFileDialog::getOpenFileName(dialogParent(), "Open input", qs(folder.string()), inputFilter);
    if (path.isEmpty()) return std::nullopt;
    return std::filesystem::path(path.toStdString());
}

// Goes through the virtual chooseSaveFile, so a subclass that replaces that one also answers this
// request. A name typed without an ending gets one: "field" becomes "field.inp".
std::optional<std::filesystem::path> QtRunInterface::chooseInputToSave(const std::filesystem::path& folder) {
    const auto path = chooseSaveFile("Save input", inputFilter, qs(folder.string()), "inp");
    if (!path) return std::nullopt;
    return std::filesystem::path(path->toStdString());
}

std::optional<QString> QtRunInterface::chooseSaveFile(const QString& caption, const QString& filter,
                                                      const QString& folder, const QString& defaultSuffix) {
    // The question about an existing file is asked by the caller, in its own words.
    QFileDialog dialog(dialogParent(), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Nothing is written here; the caller gets only a name, which may be that of an existing file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace terravel::app
