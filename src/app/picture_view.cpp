/*
 * Shows an image in a widget and makes images to show, either drawn in code or read from a file.
 * The two free functions return a QImage, which setPicture stores; the size hint and the painting
 * both work from that stored image. A null image is allowed: it gives the default size hint and
 * paints nothing.
 */
#include "app/picture_view.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace terravel::app {

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 120);
}

void TPictureView::setPicture(QImage picture) {
    picture_ = std::move(picture);
    // The size hint comes from the picture, so the layout has to ask for it again; update() only
    // queues the repaint.
    updateGeometry();
    update();
}

QSize TPictureView::sizeHint() const { return picture_.isNull() ? QSize(400, 300) : picture_.size(); }

void TPictureView::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Never larger than the picture itself: its lines stay one pixel wide.
    QSize size = picture_.size();
    // A 640 by 400 picture in a 320 by 300 widget becomes 320 by 200; in an 800 by 500 widget it
    // keeps its size and starts at x = 80.
    if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, 0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size != picture_.size());
    painter.drawImage(target, picture_);
}

QImage saltPicture() {
    constexpr int width = 640, height = 400;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The sky, the land surface and the three layers below it.
    constexpr int surface = 140, rootZone = 200, transition = 280;
    QLinearGradient sky(0, 0, 0, surface);
    sky.setColorAt(0, QColor(0xC8, 0xE2, 0xF8));
    sky.setColorAt(1, QColor(0xF4, 0xFA, 0xFF));
    p.fillRect(0, 0, width, surface, sky);
    // Each height is the difference of two boundaries, so the layers meet without a gap: 60, 80
    // and 120 pixels, down to the bottom at 400.
    p.fillRect(0, surface, width, rootZone - surface, QColor(0x8B, 0x6B, 0x45));
    p.fillRect(0, rootZone, width, transition - rootZone, QColor(0xC2, 0xA2, 0x74));
    p.fillRect(0, transition, width, height - transition, QColor(0x9F, 0xB4, 0xC4));

    // Crops on the irrigated half, bare land beyond.
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x3A), 2));
    for (int x = 20; x < 330; x += 18) {
        p.drawLine(x, surface, x, surface - 22);
        p.drawLine(x, surface - 12, x - 6, surface - 20);
        p.drawLine(x, surface - 16, x + 6, surface - 24);
    }
    // Salt on the unirrigated half, where the water table comes close.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.fillRect(340, surface, width - 340, 4, QColor(0xF2, 0xF2, 0xEE));
    // x % 4 runs through 0 to 3 as x grows by 9, so the dots lie at four depths, 144 to 147. The
    // last x is 632, which keeps its dot inside the picture.
    for (int x = 344; x < width - 6; x += 9)
        p.drawEllipse(QPointF(x + (x % 3) * 2, surface + 4 + (x % 4)), 2.2, 2.2);

    // The water table, higher under the bare land.
    QPainterPath table;
    table.moveTo(0, 250);
    table.cubicTo(260, 250, 380, 170, width, 168);
    // Without this the white brush of the salt would fill the area along the open curve.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1F, 0x4E, 0xA8), 2, Qt::DashLine));
    p.drawPath(table);
    // A drain under the irrigated land.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawEllipse(QPointF(160, 235), 6, 6);

    // Changes to this copy do not reach the painter until setFont hands it back.
    QFont font = p.font();
    font.setPointSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(10, surface + 4, 300, 20), Qt::AlignLeft, "root zone");
    p.setPen(QColor(0x40, 0x30, 0x20));
    p.drawText(QRect(10, rootZone + 4, 300, 20), Qt::AlignLeft, "transition zone");
    p.drawText(QRect(10, transition + 4, 300, 20), Qt::AlignLeft, "aquifer");
    p.setPen(QColor(0x1F, 0x4E, 0xA8));
    p.drawText(QRect(440, 174, 190, 20), Qt::AlignRight, "water table");
    font.setPointSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x3A, 0x60));
    p.drawText(QRect(0, 16, width, 40), Qt::AlignHCenter, "Terravel");
    font.setPointSize(10);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 56, width, 20), Qt::AlignHCenter, "salinity, water table and drainage over a polygonal network");
    return image;
}

QImage readPictureFile(const QString& path) {
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        // A size without area would give a null image, on which no painter can start.
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return {};
        QImage image(renderer.defaultSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    return QImage(path);
}

}  // namespace terravel::app
