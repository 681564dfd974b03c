/*
 * Turns a list of drawing primitives into an image. paintPicture prepares a white image and a
 * painter, then visits the primitives in list order, so a later one covers an earlier one where
 * they overlap. The visitor's overloads share that one painter, whose pen, brush and font carry
 * over from call to call; each overload therefore sets the state it depends on before drawing.
 */
#include "app/map_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <variant>

#include "app/controls.h"
#include "maps/picture_files.h"

namespace terravel::app {

namespace {

QColor toQColor(maps::Rgb c) { return QColor(c.r, c.g, c.b); }
QPoint toQPoint(maps::PixelPoint p) { return QPoint(p.x, p.y); }

// Font sizes are points on a picture of 96 dots per inch.
constexpr int dotsPerMetre96 = 3780;

// std::visit needs a call operator for every kind of primitive, so a new kind does not compile
// until it is handled here. The painter is held by reference and must outlive this object.
struct PrimitivePainter {
    QPainter& painter;
    QSize picture;

    void operator()(const maps::LinePrimitive& l) const {
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
        painter.setPen(QPen(toQColor(l.colour), 0));
        painter.drawLine(toQPoint(l.from), toQPoint(l.to));
    }
    void operator()(const maps::OutlinePrimitive& o) const {
        QPolygon polygon;
        for (const auto& p : o.points) polygon << toQPoint(p);
        painter.setPen(QPen(toQColor(o.colour), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(polygon);
    }
    void operator()(const maps::PolylinePrimitive& p) const {
        QPolygon polygon;
        for (const auto& point : p.points) polygon << toQPoint(point);
        painter.setPen(QPen(toQColor(p.colour), p.width <= 1 ? 0 : p.width));
        painter.drawPolyline(polygon);
    }
    void operator()(const maps::FilledRectPrimitive& r) const {
        // Normalizing lets the two corners come in either order.
        const QRect rect = QRect(toQPoint(r.corner1), toQPoint(r.corner2)).normalized();
        painter.fillRect(rect, toQColor(r.fill));
        if (r.border) {
            painter.setPen(QPen(toQColor(r.borderColour), 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
    }
    void operator()(const maps::TextPrimitive& t) const {
        QFont font(QString::fromStdString(t.font.family));
        font.setPointSize(t.font.pointSize);
        font.setBold(t.font.bold);
        painter.setFont(font);
        painter.setPen(toQColor(t.colour));
        const QString text = QString::fromStdString(t.text);
        // Side of a box meant to be larger than the text, so that alignment alone places it. For
        // right-middle text at (300, 100) the box starts at (-1700, -900), which puts its right
        // edge at the anchor and its middle at the anchor's height.
        constexpr int room = 2000;
        if (t.anchor == maps::TextAnchor::RightMiddle) {
            painter.drawText(QRect(t.at.x - room, t.at.y - room / 2, room, room), Qt::AlignRight | Qt::AlignVCenter,
                             text);
            return;
        }
        if (t.anchor == maps::TextAnchor::TopCentre) {
            painter.drawText(QRect(t.at.x - room / 2, t.at.y, room, room), Qt::AlignHCenter | Qt::AlignTop, text);
            return;
        }
        // The positions were worked out for narrower fonts than some systems
        // have: a text measured to run past the right edge of the picture is
        // moved left until it ends there.
        const int width = QFontMetrics(font).horizontalAdvance(text);
        // In a picture 600 wide, a text of 120 at x = 500 moves to 600 - 1 - 120 = 479. A text
        // wider than the picture starts at 0 and runs past the right edge.
        const int x = std::max(0, std::min(t.at.x, picture.width() - 1 - width));
        painter.drawText(QRect(x, t.at.y, room, room), Qt::AlignLeft | Qt::AlignTop, text);
    }
};

}  // namespace

QImage paintPicture(const maps::MapPicture& picture) {
    // At least one pixel each way, because a zero size would give a null image that cannot be
    // painted on.
    QImage image(std::max(picture.width, 1), std::max(picture.height, 1), QImage::Format_RGB32);
    // The resolution turns point sizes into pixels: at 96 dots per inch, 12 points become 16
    // pixels.
    image.setDotsPerMeterX(dotsPerMetre96);
    image.setDotsPerMeterY(dotsPerMetre96);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const PrimitivePainter paint{painter, image.size()};
    for (const maps::Primitive& primitive : picture.primitives) std::visit(paint, primitive);
    return image;
}

QStringList pictureFileFilters() {
    QStringList filters;
    for (const maps::PictureFileType& type : maps::pictureFileTypes()) filters << qText(type.description);
    return filters;
}

}  // namespace terravel::app
