// A picture shown as large as its place allows, its proportions kept: the
// graph of the graphics tab and the salt picture of both result tabs.
#pragma once

#include <QImage>
#include <QWidget>

namespace terravel::app {

class TPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPictureView(QWidget* parent = nullptr);
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The decorative picture the result tabs show while they have nothing else:
// a section through irrigated land with its root zone, transition zone and
// aquifer, the water table, and salt at the surface.
QImage saltPicture();

// A picture file as an image: BMP and PNG as they are, SVG drawn at its own
// size on white. A null image when the file holds none of them.
QImage readPictureFile(const QString& path);

}  // namespace terravel::app
