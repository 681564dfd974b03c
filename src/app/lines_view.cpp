/*
 * Shows a list of text lines owned by the caller, with selection by whole lines, copying and
 * scrolling. The view keeps a pointer to the list, so painting, copying and measuring read it
 * directly; the list must outlive its use here, and refresh() must follow a change to it. The
 * selection is held as two line numbers, anchor_ where it began and cursor_ where it ends now, and
 * mouse and keyboard handlers change these and then ask for a repaint.
 */
#include "app/lines_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace terravel::app {

namespace {

constexpr int margin = 4;  // pixels left of the text

}  // namespace

TLinesView::TLinesView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
}

// Takes no copy of the list; null is allowed and shows an empty view. The selection is dropped
// because its line numbers belong to the former list.
void TLinesView::setLines(const std::vector<std::string>* lines) {
    lines_ = lines;
    anchor_ = 0;
    cursor_ = -1;
    refresh();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TLinesView::refresh() {
    widestLine_ = 0;
    if (lines_)
        for (const std::string& line : *lines_) widestLine_ = std::max(widestLine_, static_cast<int>(line.size()));
    // A list that shrank from 10 lines to 4 with cursor_ at 8 loses the selection, and anchor_ is
    // pulled back to 3 at most.
    if (cursor_ >= lineCount()) cursor_ = -1;
    anchor_ = std::min(anchor_, std::max(0, lineCount() - 1));
    updateScrollBars();
    viewport()->update();
}

QString TLinesView::line(int index) const {
    if (!lines_ || index < 0 || index >= lineCount()) return {};
    return QString::fromStdString((*lines_)[static_cast<size_t>(index)]);
}

QString TLinesView::toPlainText() const {
    if (!lines_) return {};
    std::string text;
    for (const std::string& l : *lines_) {
        text += l;
        text += '\n';
    }
    // Lines are joined without a final break, so "a" and "b" give "a\nb"; selectedText() keeps the
    // break after its last line.
    if (!text.empty()) text.pop_back();
    return QString::fromStdString(text);
}

QString TLinesView::selectedText() const {
    if (!hasSelection()) return {};
    std::string text;
    for (int i = selectionFirst(); i <= selectionLast() && i < lineCount(); ++i) {
        text += (*lines_)[static_cast<size_t>(i)];
        text += '\n';
    }
    return QString::fromStdString(text);
}

void TLinesView::selectAll() {
    if (lineCount() == 0) return;
    anchor_ = 0;
    cursor_ = lineCount() - 1;
    viewport()->update();
}

void TLinesView::copy() const {
    const QString text = selectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// At least 1, because the height is used as a divisor.
int TLinesView::lineHeight() const { return std::max(1, fontMetrics().height()); }

// With the scroll bar at 10 and 16-pixel lines, y = 35 gives 10 + 2 = 12. An empty list gives 0,
// which is no valid line, so callers check for content first.
int TLinesView::lineAt(int y) const {
    const int line = verticalScrollBar()->value() + y / lineHeight();
    return std::clamp(line, 0, std::max(0, lineCount() - 1));
}

// The vertical bar counts lines, the horizontal one pixels. With 100 lines and room for 30, the
// vertical range is 0 to 70, which puts the last line at the bottom.
void TLinesView::updateScrollBars() {
    const int visibleLines = std::max(1, viewport()->height() / lineHeight());
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleLines));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    const int textWidth = widestLine_ * fontMetrics().horizontalAdvance(QLatin1Char('M')) + 2 * margin;
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 4);
}

void TLinesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TLinesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = lineHeight();
    const int first = verticalScrollBar()->value();
    // Two extra rows cover the remainder of the division, so a partly visible last line is drawn
    // too.
    const int count = viewport()->height() / height + 2;
    const int x = margin - horizontalScrollBar()->value();
    const int ascent = fontMetrics().ascent();
    const QPalette& colours = palette();
    for (int k = 0; k < count; ++k) {
        const int index = first + k;
        if (index >= lineCount()) break;
        const int top = k * height;
        const bool selected = hasSelection() && index >= selectionFirst() && index <= selectionLast();
        if (selected) painter.fillRect(0, top, viewport()->width(), height, colours.highlight());
        painter.setPen(selected ? colours.highlightedText().color() : colours.text().color());
        painter.drawText(x, top + ascent, line(index));
    }
}

void TLinesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || lineCount() == 0) return;
    const int line = lineAt(event->position().toPoint().y());
    if (!(event->modifiers() & Qt::ShiftModifier) || !hasSelection()) anchor_ = line;
    cursor_ = line;
    viewport()->update();
}

void TLinesView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !hasSelection()) return;
    const int y = event->position().toPoint().y();
    // Dragging past the top or bottom scrolls on.
    if (y < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    if (y > viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    // Limits y to the viewport after scrolling, so the selection ends at a line now in view.
    cursor_ = lineAt(std::clamp(y, 0, viewport()->height() - 1));
    viewport()->update();
}

bool TLinesView::event(QEvent* event) {
    // Copy and select all belong to the view while it has the focus, not to
    // the menu actions of the same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting makes Qt deliver the key as an ordinary key press, which keyPressEvent()
            // then handles.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TLinesView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QScrollBar* v = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) v->setValue(0);
        else horizontalScrollBar()->setValue(0);
        return;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) v->setValue(v->maximum());
        return;
    default:
        break;
    }
    // Remaining keys, such as the arrows and page keys, get the scrolling of the base class.
    QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace terravel::app
