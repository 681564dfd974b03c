/*
 * Turns what the map window shows into a GIS layer file, with checks before anything is written. A
 * MapLayerSource says where the network comes from: the work files of the data set being edited,
 * or an input file read afresh into a scratch folder. The dialog's texts become a Georeference, or
 * nothing for local ground metres, and saveMapLayer then gets the network, adds one month of
 * results if asked, writes, and remembers the georeference. Failures are told through the
 * RunInterface and come back as an empty optional or false; only readGeoreferenceFields hands its
 * problem back as text for the caller to show.
 */
#include "gis/map_layer.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "checks/network_check.h"
#include "gis/gis_layers.h"
#include "gis/gis_messages.h"
#include "gis/gis_network.h"
#include "maps/maps_messages.h"
#include "model/file_access.h"
#include "model/input_file.h"
#include "model/number_forms.h"
#include "model/scratch_folder.h"
#include "model/work_files.h"
#include "output/output_blocks.h"
#include "output/output_network.h"

namespace terravel::gis {

namespace {

namespace fs = std::filesystem;

// The network of an input file, read as opening it does into work files of
// a scratch folder: the data set being edited is not touched.
std::optional<GisNetwork> networkOfInputFile(const fs::path& inputFile, RunInterface& ui) {
    // Locals are destroyed in reverse order, so the folder outlives workFiles, which is declared
    // after it and works inside it. Only the network leaves this function.
    ScratchFolder folder("terravel-layer-");
    if (!folder.ok()) {
        ui.showMessage(messages::sentence(messages::noTemporaryFolder(inputFile.string())));
        return std::nullopt;
    }
    TDataMod data;
    data.files.InputFileOpened = inputFile;
    WorkFiles workFiles(folder.path(), data, ui);
    const InputFileResult read = readInputFile(inputFile, workFiles);
    if (!read.ok) {
        ui.showMessage(read.message);
        return std::nullopt;
    }
    // The network is read only once prepareForEditing has succeeded; a failure of either step
    // gives the same message, naming the input file.
    if (!prepareForEditing(workFiles) || !workFiles.readNetwork(NetworkRead::AsStored)) {
        ui.showMessage(messages::networkNotRead(inputFile.string()));
        return std::nullopt;
    }
    // The check shows its own message and leaves the neighbours clockwise.
    if (!checkNetworkAndConductivities(data, GroupCode::Overall, ui).accepted) return std::nullopt;
    auto network = gisNetworkOf(workFiles);
    if (!network) ui.showMessage(messages::internalGroupUnreadable(inputFile.string()));
    return network;
}

// The network the map shows: that of the data set being edited, its
// Internal group read from the work files into a copy of the data module,
// or that of the input file.
std::optional<GisNetwork> networkOf(const MapLayerSource& source, RunInterface& ui) {
    if (source.dataSet) {
        // WorkFiles takes the data module by reference, so it is given a copy and reading the
        // network cannot alter the user's edits.
        TDataMod copy = *source.dataSet;
        WorkFiles workFiles(source.workFolder, copy, ui);
        if (workFiles.exists(WorkFile::Name02)) {
            auto network = gisNetworkOf(workFiles);
            if (!network) ui.showMessage(messages::internalGroupUnreadable(source.workFolder.string()));
            return network;
        }
        // After a stepwise series the work files are gone: the saved input file has the data set.
    }
    // Reached when there are no work files to read and no input file is known either, as for a
    // data set that was never saved.
    if (source.inputFile.empty()) {
        ui.showMessage(messages::internalGroupUnreadable("the data set"));
        return std::nullopt;
    }
    return networkOfInputFile(source.inputFile, ui);
}

// Fetches the results of one month for the network's internal nodes. The caller's months are
// replaced only on success; on failure they stay as they were and the user has been told why.
bool readMonth(const MapLayerSource& source, const GisNetwork& network, std::vector<OutputMonth>& months,
               RunInterface& ui) {
    BlockReadRequest request;
    request.internalNodes = network.internalNodes;
    request.month = source.month;
    BlockReadResult read = readOutputBlocks(source.outputFile, request);
    // The notes are passed on before the result is tested, so the user sees them even when the
    // read fails.
    for (const std::string& note : read.notes) ui.addWarningLine(note);
    if (!read.ok()) {
        ui.showMessage(read.error.empty() ? messages::recordUnreadable(source.outputFile.string()) : read.error);
        return false;
    }
    // A read without error can still find no block of the month; the message then names the last
    // month that was read.
    if (read.months.empty()) {
        ui.showMessage(messages::noBlockOfMonth(source.outputFile.string(), source.month.value_or(0),
                                                source.inputFile.string(), read.lastMonth));
        return false;
    }
    months = std::move(read.months);
    return true;
}

// The origin and the rotation share this one number form, so the dialog shows all three alike.
std::string fieldText(double value) { return formatGeneral(value); }

}  // namespace

// The rotation of "0" without a georeference goes back through readGeoreferenceFields unchanged:
// with an empty CRS, a zero turn is accepted and yields no georeference, so an untouched dialog
// means local ground metres.
GeoreferenceFields georeferenceFields(const std::optional<Georeference>& georeference) {
    if (!georeference) return {"", "", "", "0"};
    return {georeference->crs, fieldText(georeference->X0), fieldText(georeference->Y0),
            fieldText(georeference->rotation)};
}

// Stops at the first problem, so one message is shown at a time. The numbers are checked before
// the GIS module and the CRS, so a mistyped origin is reported even where the module cannot be
// used. The georeference is set only when every check has passed.
FieldsRead readGeoreferenceFields(const GeoreferenceFields& fields) {
    FieldsRead read;
    // These are views into the caller's fields, not copies; the CRS is copied into a string of its
    // own when the georeference is made.
    const std::string_view crs = trimBlanks(fields.crs);
    const std::string_view texts[3] = {trimBlanks(fields.X0), trimBlanks(fields.Y0), trimBlanks(fields.rotation)};
    const char* names[3] = {"origin X0", "origin Y0", "rotation"};
    if (crs.empty()) {
        // Local ground metres: an origin or a turn without a reference system means nothing to a GIS.
        const bool originGiven = !texts[0].empty() || !texts[1].empty();
        // A rotation that is no number counts as a turn through value_or(1): "abc" gives 1 and is
        // refused, while "0" gives 0 and passes.
        const bool turned = !texts[2].empty() && parseNumber(texts[2]).value_or(1) != 0;
        if (originGiven || turned) read.problem = std::string(messages::originWithoutCrs);
        return read;
    }
    double values[3] = {0, 0, 0};
    // The index ties texts, names and values together: 0 is X0, 1 is Y0, 2 is the rotation. Both
    // origin fields are required once a CRS is given; an empty rotation keeps the 0 it starts
    // with.
    for (int f = 0; f < 3; ++f) {
        if (texts[f].empty()) {
            if (f == 2) continue;  // no rotation: the map's axes are the GIS's
            read.problem = messages::fieldMissing(names[f], messages::originMeaning);
            return read;
        }
        const auto value = parseNumber(texts[f]);
        if (!value || !std::isfinite(*value)) {
            read.problem = messages::fieldNoNumber(names[f], texts[f]);
            return read;
        }
        values[f] = *value;
    }
    // Asked before crsProblem, so that trouble with the module is not reported as a wrong
    // reference system.
    if (const std::string problem = gisModuleProblem(); !problem.empty()) {
        read.problem = messages::sentence(problem);  // the reference system may be right
        return read;
    }
    if (const std::string problem = crsProblem(crs); !problem.empty()) {
        read.problem = messages::sentence(problem) + " " + std::string(messages::crsForms);
        return read;
    }
    read.georeference = Georeference{std::string(crs), values[0], values[1], values[2]};
    return read;
}

// The source keeps a pointer to the data set, so the data set must outlive it. The current input
// file goes before the one that was opened, which serves only when there is no current one.
MapLayerSource dataSetLayer(const TDataMod& data, const fs::path& workFolder) {
    MapLayerSource source;
    source.dataSet = &data;
    source.workFolder = workFolder;
    source.inputFile = data.files.CurrentInputFile.empty() ? data.files.InputFileOpened : data.files.CurrentInputFile;
    return source;
}

// The data set pointer stays null, which makes networkOf read the network from the input file that
// belongs to this output file.
MapLayerSource outputLayer(const fs::path& outputFile, std::optional<int> month) {
    MapLayerSource source;
    source.inputFile = inputFileOfOutput(outputFile);
    source.outputFile = outputFile;
    source.month = month;
    return source;
}

// Without an input file there is no place a record could be, so the fields of "no georeference"
// are returned without a message.
GeoreferenceFields rememberedFields(const MapLayerSource& source, RunInterface& ui) {
    if (source.inputFile.empty()) return georeferenceFields(std::nullopt);
    const GeoreferenceRead read = readGeoreference(source.inputFile);
    if (!read.error.empty()) ui.showMessage(messages::sentence(read.error));
    return georeferenceFields(read.georeference);
}

std::string layerDescription(const MapLayerSource& source, const fs::path& file) {
    // Results are named only when both an output file and a month are set, the same condition
    // under which saveMapLayer reads them.
    const bool withResults = !source.outputFile.empty() && source.month;
    std::string text = messages::layerContents(file.filename().string(), source.inputFile.filename().string(),
                                               withResults ? source.outputFile.filename().string() : std::string(),
                                               source.month.value_or(0));
    text += "\n";
    text += source.inputFile.empty() ? std::string(messages::recordNotKept)
                                     : messages::recordKept(georeferenceFileOf(source.inputFile).string());
    return text;
}

std::optional<fs::path> mapLayerFileToWrite(const fs::path& chosen, const MapLayerSource& source, RunInterface& ui) {
    if (chosen.empty()) {
        ui.showMessage(std::string(maps::messages::mapNotSaved));
        return std::nullopt;
    }
    // Refused before the question about replacing, so the user is never asked to agree to
    // overwriting a file the layer still has to be read from.
    if (sameExistingFile(chosen, source.inputFile) || sameExistingFile(chosen, source.outputFile)) {
        ui.showMessage(messages::layerReadsFile(chosen.string()));
        return std::nullopt;
    }
    std::error_code error;
    // This overload of exists reports trouble through the error code and returns false instead of
    // throwing. A file that does not exist is accepted without a question.
    if (fs::exists(chosen, error) && !ui.confirm(std::string(maps::messages::mapFileExists))) return std::nullopt;
    return chosen;
}

// The steps run from cheap to costly: format and georeference are checked first, then the network
// is read, then the month, and only then is the file written. The network must come before the
// month because its internal nodes select the results. A failure at any step returns false before
// the georeference is remembered.
bool saveMapLayer(const MapLayerSource& source, const fs::path& file, const std::optional<Georeference>& georeference,
                  RunInterface& ui) {
    // The command line's refusal names its options; the window names its fields.
    if (gisFormatOf(file) == GisFormat::GeoJson && !georeference) {
        ui.showMessage(messages::geoJsonNeedsDialogCrs(file.string()));
        return false;
    }
    if (const std::string refusal = layerRefusal(file, georeference, false); !refusal.empty()) {
        ui.showMessage(messages::sentence(refusal));
        return false;
    }
    const std::optional<GisNetwork> network = networkOf(source, ui);
    if (!network) return false;
    // Stays empty when no results are asked for, and the layer then carries the network's own
    // properties alone.
    std::vector<OutputMonth> months;
    const bool withResults = !source.outputFile.empty() && source.month;
    if (withResults && !readMonth(source, *network, months, ui)) return false;

    const GisWriteResult written = writeGisLayers(*network, months, file, georeference);
    for (const std::string& note : written.notes) ui.addWarningLine(note);
    if (!written.ok()) {
        ui.showMessage(messages::sentence(written.error));
        return false;
    }
    std::string report = messages::layerWritten(file.string(), written.polygonFeatures, written.pointFeatures,
                                                withResults ? source.outputFile.string() : std::string(),
                                                source.month.value_or(0));
    // The report is put together after the layer is written, so failing to remember the
    // georeference only changes its last line; the result is still true.
    if (!georeference) {
        report += "\n" + std::string(messages::localGroundMetres);
    } else if (!source.inputFile.empty()) {
        const fs::path record = georeferenceFileOf(source.inputFile);
        report += "\n" + (rememberGeoreference(source.inputFile, *georeference)
                              ? messages::georeferenceRemembered(record.string())
                              : messages::georeferenceNotRemembered(record.string()));
    }
    ui.showMessage(report);
    return true;
}

}  // namespace terravel::gis
