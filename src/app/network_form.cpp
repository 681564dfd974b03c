/*
 * Shows one map at a time and saves it as a picture or as a GIS layer. openWindow and showNetwork
 * both end in showWindow, which sizes the window and calls redraw; redraw takes the stored network
 * or else the data module, has the primitives computed and paints them. The primitives and the
 * painted image are kept side by side and replaced together, since picture files are written from
 * the former and the label shows the latter. A GIS layer comes from neither but from the layer
 * source, which has to be set along with the map.
 */
#include "app/network_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/georeference_dialog.h"
#include "app/controls.h"
#include "app/map_painter.h"
#include "app/window_placement.h"
#include "maps/map_data.h"
#include "gis/gis_layers.h"
#include "gis/gis_messages.h"
#include "maps/maps_messages.h"
#include "maps/picture_files.h"

namespace terravel::app {

namespace {

// The window is as high as its picture plus room for the buttons and the status line.
constexpr int windowHeightWithMap = 620;
constexpr int windowHeightEmpty = 555;

}  // namespace

// The data module and the run interface are kept as references, so both must outlive the window.
// No data are read here: an empty picture stands in until a map is drawn.
TNetworkForm::TNetworkForm(TDataMod& data, QtRunInterface& ui, QWidget* parent)
    : TBaseForm(parent), data_(data), ui_(ui) {
    setObjectName("NetworkForm");
    setWindowTitle("Terravel: picture of nodal network and polygons");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    NetworkImage = new QLabel(central);
    NetworkImage->setObjectName("NetworkImage");
    NetworkImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stretch factor gives the picture the spare height, so the buttons stay at the bottom.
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

    drawn_ = maps::emptyMapPicture();
    picture_ = paintPicture(drawn_);
    NetworkImage->setPixmap(QPixmap::fromImage(picture_));
    resize(maps::pictureWidth + 20, windowHeightEmpty);
}

namespace {

constexpr const char* networkErrors =
    "Due to network errors the map may look distorted. Depending on the degree of distortion, the program may not "
    "function well.";

}  // namespace

// Dropping the stored network makes redraw read the data module again after showNetwork. The
// colour map is left as setColourMap or showNetwork last set it.
bool TNetworkForm::openWindow() {
    network_.reset();
    if (networkCheck_ && !networkCheck_()) {
        ui_.showMessage(networkErrors);
        return false;
    }
    return showWindow();
}

bool TNetworkForm::showNetwork(const std::optional<maps::NetworkMapData>& network,
                               std::optional<maps::ColourMapData> colourMap) {
    if (!network) {
        ui_.showMessage(networkErrors);
        return false;
    }
    network_ = network;
    // Passing no colour map clears an earlier one, so the network is then drawn plain.
    colourMap_ = std::move(colourMap);
    return showWindow();
}

bool TNetworkForm::showWindow() {
    resize(maps::pictureWidth + 20, windowHeightWithMap);
    // The count comes from the network on show, which may differ from the data set. With 20
    // internal polygons the cross-section button is hidden, with 21 it appears.
    const int internalPolygons = network_ ? network_->NrOfIntPoly : data_.general.NrOfIntPoly;
    SectionButton->setVisible(internalPolygons > 20);
    // A plain map keeps the user's last choice about node numbers.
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
    const maps::NetworkMapData network = network_ ? *network_ : maps::networkMapData(data_);
    maps::MapOptions options;
    options.showNodeNumbers = showNodeNumbers_;
    // The options hold bare pointers into the members, so neither member may change before
    // drawNetworkMap returns.
    options.colourMap = colourMap_ ? &*colourMap_ : nullptr;
    options.previousRange = lastRange_ ? &*lastRange_ : nullptr;
    const maps::NetworkMapDrawing drawing = maps::drawNetworkMap(network, options);
    // The range of this drawing is handed to the next one as its previous range; the first drawing
    // gets a null pointer.
    lastRange_ = drawing.range;
    drawn_ = drawing.picture;
    picture_ = paintPicture(drawn_);
    NetworkImage->setPixmap(QPixmap::fromImage(picture_));
    // Repaints at once instead of waiting for the event loop.
    NetworkImage->repaint();
}

void TNetworkForm::SaveNetw_ButtonClick() {
    // A named object, so it lasts until the handler returns and also covers the dialog opened by
    // saveLayer.
    const QtRunInterface::DialogOwner owner(ui_, this);
    // The file types offered, the default first; the type decides the format
    // of a name given without extension.
    QStringList types = pictureFileFilters();
    // and the GIS layer of the same map.
    types << qText(gis::messages::layerFileType);
    // Qt's file dialogs expect filters to be separated by two semicolons.
    const auto chosen = ui_.chooseSaveFile("Save map", types.join(";;"), dialogFolder_, "bmp");
    // A cancelled dialog becomes an empty path, which is still handed to the calls below.
    const std::filesystem::path file = chosen ? std::filesystem::path(chosen->toStdString()) : std::filesystem::path();
    // The chosen name decides the route: a GIS format goes to saveLayer and must return here, or a
    // picture would be written to the same file.
    if (gis::gisFormatOf(file)) {
        saveLayer(file);
        return;
    }
    // The same files as terravel-cli map writes: the map as drawn, painted by
    // the picture files of the maps library.
    maps::savePicture(file, drawn_, maps::PictureKind::NetworkMap, ui_);
}

// Writing comes last, so giving up at the file or at the georeference leaves before saveMapLayer
// is called. Only the second case reports here that the map was not saved.
void TNetworkForm::saveLayer(const std::filesystem::path& chosen) {
    const auto file = gis::mapLayerFileToWrite(chosen, layerSource_, ui_);
    if (!file) return;
    // Remembered fields are passed to the dialog as its starting values.
    const gis::GeoreferenceFields remembered = gis::rememberedFields(layerSource_, ui_);
    TGeoreferenceDialog dialog(ui_, this);
    const auto read = dialog.ask(remembered, QString::fromStdString(gis::layerDescription(layerSource_, *file)));
    if (!read) {
        ui_.showMessage(std::string(maps::messages::mapNotSaved));
        return;
    }
    // A layer of a few hundred polygons is written in a fraction of a second.
    gis::saveMapLayer(layerSource_, *file, read->georeference, ui_);
}

void TNetworkForm::Nodes_ButtonClick() {
    showNodeNumbers_ = !showNodeNumbers_;
    // The caption names what the next click will do, not the present state.
    Nodes_Button->setText(showNodeNumbers_ ? "Remove node numbers" : "Show node numbers");
    redraw();
}

void TNetworkForm::SectionButtonClick() {
    // Without an action set, the click does nothing.
    if (crossSection_) crossSection_();
}

}  // namespace terravel::app
