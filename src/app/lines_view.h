// A read-only view of many lines of text in a fixed-pitch font, with both
// scroll bars: an output file of hundreds of thousands of lines shows at once,
// because only the lines in sight are painted and the lines stay where the
// core keeps them. Whole lines are selected with the mouse or the keyboard and
// copied with Ctrl+C.
#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>

#include <string>
#include <vector>

namespace terravel::app {

class TLinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TLinesView(QWidget* parent = nullptr);

    // The lines to show; they must live as long as they are shown (set them
    // again, or nullptr, before they change). Showing new lines starts at the top.
    void setLines(const std::vector<std::string>* lines);
    // The lines changed in place: measured and painted again, the scrolling kept.
    void refresh();
    int lineCount() const { return lines_ ? static_cast<int>(lines_->size()) : 0; }
    QString line(int index) const;
    // All lines, one per text line (what "Select all" and Ctrl+C copy).
    QString toPlainText() const;
    // The selected lines, first and last included, when there are any.
    bool hasSelection() const { return cursor_ >= 0 && lines_; }
    int selectionFirst() const { return std::min(anchor_, cursor_); }
    int selectionLast() const { return std::max(anchor_, cursor_); }
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateScrollBars();
    int lineHeight() const;
    int lineAt(int y) const;
    QString selectedText() const;

    const std::vector<std::string>* lines_ = nullptr;
    int widestLine_ = 0;  // characters
    int anchor_ = 0;      // where the selection started
    int cursor_ = -1;     // where it ends; -1: nothing selected
};

}  // namespace terravel::app
