// The georeference dialog of "Save map" as a GIS layer: the coordinate
// reference system of the user's GIS, the point of it where the map origin
// lies and the rotation of the map, filled with what the data set remembers.
// "Save" reads the fields through the core; a problem is shown and the dialog
// stays open so that it can be mended.
#pragma once

#include <QDialog>

#include <optional>

#include "gis/map_layer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace terravel::app {

class QtRunInterface;

class TGeoreferenceDialog : public QDialog {
    Q_OBJECT
public:
    TGeoreferenceDialog(QtRunInterface& ui, QWidget* parent = nullptr);

    // Shows the fields and waits. `description` says what the layer holds
    // and where the georeference is kept. The fields read, or nothing when
    // the user cancelled.
    std::optional<gis::FieldsRead> ask(const gis::GeoreferenceFields& fields, const QString& description);

    gis::GeoreferenceFields fields() const;

public slots:
    void accept() override;

private:
    QtRunInterface& ui_;
    std::optional<gis::FieldsRead> read_;
    QLineEdit* Crs_Edit;
    QLineEdit* X0_Edit;
    QLineEdit* Y0_Edit;
    QLineEdit* Rotation_Edit;
    QLabel* Description_Label;
    QPushButton* Save_Button;
};

}  // namespace terravel::app
