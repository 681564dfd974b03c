// The network map window: the picture of the nodal network and its polygons,
// or a colour map of values over them, with "Save map", the node-number
// toggle and the cross-section button.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <optional>

#include "app/base_form.h"
#include "app/qt_run_interface.h"
#include "gis/map_layer.h"
#include "maps/network_map.h"
#include "maps/polygon_corners.h"
#include "model/data_mod.h"

namespace terravel::app {

class MainFormTester;

class TNetworkForm : public TBaseForm {
    Q_OBJECT
public:
    TNetworkForm(TDataMod& data, QtRunInterface& ui, QWidget* parent = nullptr);

    // The network check run before drawing (it also leaves the neighbours in
    // clockwise order); without one every network is drawn.
    void setNetworkCheck(std::function<bool()> check) { networkCheck_ = std::move(check); }
    // Where "See a cross-section" leads (the polygon selection of the graphs).
    void setCrossSectionAction(std::function<void()> action) { crossSection_ = std::move(action); }
    // The folder the save dialog starts in.
    void setDialogFolder(const QString& folder) { dialogFolder_ = folder; }

    // What "Save map" writes as a GIS layer: the network on show and the
    // month of its colour map (set with the map).
    void setLayerSource(gis::MapLayerSource source) { layerSource_ = std::move(source); }

    // Colour-map mode: the values and classes to show; nothing for the plain network map.
    void setColourMap(std::optional<maps::ColourMapData> colourMap) { colourMap_ = std::move(colourMap); }
    bool colourMapMode() const { return colourMap_.has_value(); }

    // Runs the network check and, when it accepts, draws the map and shows the
    // window. Returns whether the map was drawn.
    bool openWindow();
    // Draws a network that is not the data set's (that of an output file, its
    // check already done), plain or as a colour map, and shows the window.
    // Nothing: the check refused it; the map says it is not drawn.
    bool showNetwork(const std::optional<maps::NetworkMapData>& network, std::optional<maps::ColourMapData> colourMap);
    // Draws the map again from the data module, or the network shown.
    void redraw();

    const QImage& picture() const { return picture_; }
    bool nodeNumbersShown() const { return showNodeNumbers_; }

public slots:
    void SaveNetw_ButtonClick();
    void Nodes_ButtonClick();
    void SectionButtonClick();

private:
    friend class MainFormTester;
    bool showWindow();
    // "Save map" to a GIS file (.gpkg, or another extension of a GIS format):
    // the georeference is asked, then the layer written.
    void saveLayer(const std::filesystem::path& chosen);
    // The window's controls, named after their role.
    QLabel* NetworkImage;
    QPushButton* SaveNetw_Button;
    QPushButton* SectionButton;
    QPushButton* Nodes_Button;

    TDataMod& data_;
    QtRunInterface& ui_;
    std::function<bool()> networkCheck_;
    std::function<void()> crossSection_;
    std::optional<maps::ColourMapData> colourMap_;
    gis::MapLayerSource layerSource_;
    std::optional<maps::NetworkMapData> network_;  // shown instead of the data set's
    std::optional<maps::MapRange> lastRange_;
    QString dialogFolder_;
    bool showNodeNumbers_ = true;
    maps::MapPicture drawn_;
    QImage picture_;
};

}  // namespace terravel::app
