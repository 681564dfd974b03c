// "Save map" as a GIS layer: the network the map window shows (the data set
// being edited, or the network of an output file with the month its colour
// map shows) written as a GeoPackage on the ground, with the georeference the
// user gives in the window's dialog and remembered for the data set beside
// its input file. The window only asks and shows; the command line's
// `map --gis` writes the same layers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gis/georeference.h"
#include "model/data_mod.h"
#include "model/run_interface.h"

namespace terravel::gis {

// The georeference dialog's fields, as typed.
struct GeoreferenceFields {
    std::string crs;
    std::string X0, Y0;
    std::string rotation;
    friend bool operator==(const GeoreferenceFields&, const GeoreferenceFields&) = default;
};

// The fields a georeference fills (empty fields and a rotation of 0 without one).
GeoreferenceFields georeferenceFields(const std::optional<Georeference>& georeference);

struct FieldsRead {
    // Nothing with an empty problem: the CRS was left empty, the layer is in
    // local ground metres from the map origin.
    std::optional<Georeference> georeference;
    std::string problem;  // what is wrong, naming the field and the text found; empty when the fields can be used
    bool ok() const { return problem.empty(); }
};
// Reads and checks the fields: numbers with a period or a comma as decimal
// separator, a CRS that GDAL knows and that can carry the network.
FieldsRead readGeoreferenceFields(const GeoreferenceFields& fields);

// What the map window shows, and so what its layer holds.
struct MapLayerSource {
    // The data set being edited, when the map shows its network (after the
    // network check), with the folder of its work files; the Internal group is
    // read from there into a copy of the data module, the edit buffer stays
    // as it is. Nothing: the network is read from `inputFile`.
    const TDataMod* dataSet = nullptr;
    std::filesystem::path workFolder;
    // The input file of the data set: its georeference is remembered beside
    // it (empty for a data set never saved, which remembers nothing).
    std::filesystem::path inputFile;
    // The output file and month of a colour map: that month's results become
    // attributes. Empty: the network with its own properties alone.
    std::filesystem::path outputFile;
    std::optional<int> month;
};

// The source of the map of the data set being edited (its work files in
// `workFolder`), and of the map of an output file (its input file beside it),
// with the month of its colour map.
MapLayerSource dataSetLayer(const TDataMod& data, const std::filesystem::path& workFolder);
MapLayerSource outputLayer(const std::filesystem::path& outputFile, std::optional<int> month);

// The georeference remembered for the data set, to fill the dialog; an
// unreadable record is reported (naming the file) and fills nothing.
GeoreferenceFields rememberedFields(const MapLayerSource& source, RunInterface& ui);

// What the dialog says of the layer: the file, what it holds and where its
// georeference is kept.
std::string layerDescription(const MapLayerSource& source, const std::filesystem::path& file);

// The file the dialog chose, before the georeference is asked: an empty name
// is "not saved"; an existing file is replaced only when the user says yes; a
// file the layer is made from is refused. Nothing when the layer is not to be
// written (the message was shown).
std::optional<std::filesystem::path> mapLayerFileToWrite(const std::filesystem::path& chosen,
                                                         const MapLayerSource& source, RunInterface& ui);

// Writes the layer and remembers the georeference for the data set. Every
// failure and the report (naming the file) reach the user through `ui`. True
// when the layer was written.
bool saveMapLayer(const MapLayerSource& source, const std::filesystem::path& file,
                  const std::optional<Georeference>& georeference, RunInterface& ui);

}  // namespace terravel::gis
