#include "app/qt_run_interface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

namespace terravel::app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Lets the windows repaint and the progress bar move while a run holds the
// one thread of the program.
void keepPainting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

void QtRunInterface::addProgressLine(const std::string& text) {
    progressLines.push_back(text);
    if (hooks_.progressLine) hooks_.progressLine(qs(text));
    keepPainting();
}

void QtRunInterface::setProgress(int percent) {
    lastProgress = percent;
    if (hooks_.progress) hooks_.progress(percent);
    keepPainting();
}

void QtRunInterface::showProgressBar() {
    if (hooks_.showProgressBar) hooks_.showProgressBar();
    keepPainting();
}

void QtRunInterface::pause(int milliseconds) {
    pausedMilliseconds += milliseconds;
    if (scripted_ || milliseconds <= 0) {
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

bool QtRunInterface::confirm(const std::string& question) {
    questions.push_back(question);
    if (scripted_) {
        if (answers_.empty()) return defaultAnswer_;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    return QMessageBox::question(parent_, QApplication::applicationName(), qs(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtRunInterface::showMessage(const std::string& text) {
    messages.push_back(text);
    if (scripted_) return;
    QMessageBox::information(parent_, QApplication::applicationName(), qs(text));
}

void QtRunInterface::addWarningLine(const std::string& text) {
    if (hooks_.warningLine) hooks_.warningLine(qs(text));
}

void QtRunInterface::showWarnings() {
    if (hooks_.showWarnings) hooks_.showWarnings();
}

void QtRunInterface::showErrors(const std::vector<std::string>& lines) {
    if (hooks_.showErrors) hooks_.showErrors(lines);
}

void QtRunInterface::returnToInput() {
    if (hooks_.returnToInput) hooks_.returnToInput();
}

std::optional<QString> QtRunInterface::nextFile() {
    if (files_.empty()) return std::nullopt;
    QString path = files_.front();
    files_.pop_front();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtRunInterface::chooseOpenFile(const QString& caption, const QString& filter,
                                                      const QString& folder) {
    if (scripted_) return nextFile();
    const QString path = QFileDialog::getOpenFileName(parent_, caption, folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtRunInterface::chooseSaveFile(const QString& caption, const QString& filter,
                                                      const QString& folder, const QString& defaultSuffix) {
    if (scripted_) return nextFile();
    // The question about an existing file is asked by the caller, in its own words.
    QFileDialog dialog(parent_, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace terravel::app
