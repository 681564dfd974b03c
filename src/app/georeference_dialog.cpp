/*
 * Asks for the georeference of a map layer and gives back the fields once the core has read them
 * without a problem. ask fills the edits, runs the dialog modally and returns what accept stored
 * in read_. accept closes the dialog only after a good reading, so a caller never receives fields
 * with a known problem. Cancelling gives nothing.
 */
#include "app/georeference_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls.h"
#include "app/qt_run_interface.h"

namespace terravel::app {

namespace {

// Calls with a plain string literal as name choose this function over makeEdit of controls.h. The
// difference matters: there the third argument becomes the content of the box, here only a grey
// hint that leaves the text empty.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& placeholder) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

}  // namespace

TGeoreferenceDialog::TGeoreferenceDialog(QtRunInterface& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
    setObjectName("GeoreferenceDialog");
    setWindowTitle("Save map as a GIS layer: where the map lies");
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        "The layer is written in the coordinate reference system of your GIS. The map origin (0, 0) is put at the "
        "point X0, Y0 of it, in its units; the map is turned about that point by the rotation, in degrees "
        "counterclockwise. Leave every field empty for local ground metres.",
        this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* form = new QFormLayout;
    // The hints say "such as" so that they are not taken for values filled in.
    Crs_Edit = makeEdit(this, "Crs_Edit", "such as EPSG:32636 (WGS 84 / UTM zone 36N)");
    X0_Edit = makeEdit(this, "X0_Edit", "such as 500000");
    Y0_Edit = makeEdit(this, "Y0_Edit", "such as 3300000");
    Rotation_Edit = makeEdit(this, "Rotation_Edit", "0: the map's X axis points east");
    form->addRow("Coordinate reference system:", Crs_Edit);
    form->addRow("Origin X0 (easting):", X0_Edit);
    form->addRow("Origin Y0 (northing):", Y0_Edit);
    form->addRow("Rotation (degrees):", Rotation_Edit);
    layout->addLayout(form);
    Description_Label = new QLabel(this);
    Description_Label->setObjectName("Description_Label");
    Description_Label->setWordWrap(true);
    layout->addWidget(Description_Label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    Save_Button = buttons->addButton("Save", QDialogButtonBox::AcceptRole);
    Save_Button->setObjectName("Save_Button");
    Save_Button->setDefault(true);
    layout->addWidget(buttons);
    // "Save" goes to the accept of this class, which may refuse to close; Cancel goes straight to
    // QDialog and reads nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TGeoreferenceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(520);
}

// The edits are filled anew at each call, so text left from a cancelled showing does not come
// back. The call returns only when the dialog is closed.
std::optional<gis::FieldsRead> TGeoreferenceDialog::ask(const gis::GeoreferenceFields& fields,
                                                        const QString& description) {
    Crs_Edit->setText(qText(fields.crs));
    X0_Edit->setText(qText(fields.X0));
    Y0_Edit->setText(qText(fields.Y0));
    Rotation_Edit->setText(qText(fields.rotation));
    Description_Label->setText(description);
    Crs_Edit->setFocus();
    // A reading from an earlier call is dropped before the dialog runs, so read_ can only hold
    // what this showing accepted.
    read_.reset();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return read_;
}

gis::GeoreferenceFields TGeoreferenceDialog::fields() const {
    return {Crs_Edit->text().toStdString(), X0_Edit->text().toStdString(), Y0_Edit->text().toStdString(),
            Rotation_Edit->text().toStdString()};
}

// Overrides the closing step of QDialog. Returning without calling the base version keeps the
// dialog open with the user's texts in place.
void TGeoreferenceDialog::accept() {
    const QtRunInterface::DialogOwner owner(ui_, this);
    // Asking GDAL about the reference system takes a moment the first time.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gis::FieldsRead read = gis::readGeoreferenceFields(fields());
    // The wait cursor is taken off before the result is looked at, so it is gone while a message
    // is shown. Each setOverrideCursor needs its own restore.
    QApplication::restoreOverrideCursor();
    if (!read.ok()) {
        ui_.showMessage(read.problem);
        return;
    }
    // The result is stored first, because closing the dialog ends exec in ask, which then returns
    // read_. The local value is not used after the move.
    read_ = std::move(read);
    QDialog::accept();
}

}  // namespace terravel::app
