#include "app/network_form.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/map_painter.h"
#include "app/window_placement.h"
#include "maps/map_data.h"
#include "model/atomic_file.h"

namespace terravel::app {

namespace {

// The window is as high as its picture plus room for the buttons and the status line.
constexpr int windowHeightWithMap = 620;
constexpr int windowHeightEmpty = 555;

}  // namespace

TNetworkForm::TNetworkForm(TDataMod& data, QtRunInterface& ui, QWidget* parent)
    : TBaseForm(parent), data_(data), ui_(ui) {
    setObjectName("NetworkForm");
    setWindowTitle("Terravel: picture of nodal network and polygons");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    NetworkImage = new QLabel(central);
    NetworkImage->setObjectName("NetworkImage");
    NetworkImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(NetworkImage, 1);
    auto* buttons = new QHBoxLayout;
    SaveNetw_Button = new QPushButton("Save map", central);
    SaveNetw_Button->setObjectName("SaveNetw_Button");
    SectionButton = new QPushButton("See a cross-section", central);
    SectionButton->setObjectName("SectionButton");
    Nodes_Button = new QPushButton("Remove node numbers", central);
    Nodes_Button->setObjectName("Nodes_Button");
    buttons->addWidget(SaveNetw_Button);
    buttons->addWidget(SectionButton);
    buttons->addWidget(Nodes_Button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setCentralWidget(central);
    connect(SaveNetw_Button, &QPushButton::clicked, this, &TNetworkForm::SaveNetw_ButtonClick);
    connect(Nodes_Button, &QPushButton::clicked, this, &TNetworkForm::Nodes_ButtonClick);
    connect(SectionButton, &QPushButton::clicked, this, &TNetworkForm::SectionButtonClick);

    const maps::MapPicture empty = maps::emptyMapPicture();
    picture_ = paintPicture(empty);
    NetworkImage->setPixmap(QPixmap::fromImage(picture_));
    resize(maps::pictureWidth + 20, windowHeightEmpty);
}

bool TNetworkForm::openWindow() {
    if (networkCheck_ && !networkCheck_()) {
        ui_.showMessage(
            "Due to network errors the map may look distorted. Depending on the degree of distortion, the program "
            "may not function well.");
        return false;
    }
    resize(maps::pictureWidth + 20, windowHeightWithMap);
    SectionButton->setVisible(data_.general.NrOfIntPoly > 20);
    if (colourMap_) {
        // A colour map starts with its node numbers shown.
        showNodeNumbers_ = true;
        Nodes_Button->setText("Remove node numbers");
    }
    redraw();
    openInsideScreen(this, QApplication::activeWindow());
    return true;
}

void TNetworkForm::redraw() {
    const maps::NetworkMapData network = maps::networkMapData(data_);
    maps::MapOptions options;
    options.showNodeNumbers = showNodeNumbers_;
    options.colourMap = colourMap_ ? &*colourMap_ : nullptr;
    options.previousRange = lastRange_ ? &*lastRange_ : nullptr;
    const maps::NetworkMapDrawing drawing = maps::drawNetworkMap(network, options);
    lastRange_ = drawing.range;
    picture_ = paintPicture(drawing.picture);
    NetworkImage->setPixmap(QPixmap::fromImage(picture_));
    NetworkImage->repaint();
}

void TNetworkForm::SaveNetw_ButtonClick() {
    const QtRunInterface::DialogOwner owner(ui_, this);
    const auto chosen = ui_.chooseSaveFile("Save map", "Image files (*.bmp)", dialogFolder_, "bmp");
    if (!chosen) {
        ui_.showMessage("The network map was not saved");
        return;
    }
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) path += ".bmp";
    if (QFileInfo::exists(path) && !ui_.confirm("The map file already exists, overwrite?")) {
        ui_.showMessage("The network map was not saved");
        return;
    }
    // The bitmap is written under a temporary name and renamed, so a failed
    // save leaves an earlier file whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture_.save(&buffer, "BMP") ||
        !writeFileAtomically(path.toStdString(), std::string(bytes.constData(), static_cast<size_t>(bytes.size())))) {
        ui_.showMessage("The network map could not be written to " + path.toStdString());
        return;
    }
    ui_.showMessage("The network map was saved in  " + path.toStdString());
}

void TNetworkForm::Nodes_ButtonClick() {
    showNodeNumbers_ = !showNodeNumbers_;
    Nodes_Button->setText(showNodeNumbers_ ? "Remove node numbers" : "Show node numbers");
    redraw();
}

void TNetworkForm::SectionButtonClick() {
    if (crossSection_) crossSection_();
}

}  // namespace terravel::app
