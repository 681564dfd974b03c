/*
 * Turns the GIS options of the map command into a layer file in three steps: the combination of
 * options is judged, their texts are parsed into GisSettings and checked against the files
 * involved, and then the network and any output months are read and written. The settings filled
 * by the second step are what the third works with, so gisRefusal has to succeed before
 * writeGisLayer is called. The first two steps only answer the caller, while the third reports on
 * the streams and returns an exit code.
 */
#include "cli/map_gis.h"

#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "gis/gis_layers.h"
#include "gis/gis_network.h"
#include "model/file_access.h"
#include "model/number_forms.h"
#include "output/output_blocks.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

// The month and the georeference of the options; a line saying what is wrong
// with them, or nothing.
std::string readSettings(const GisArguments& args, GisSettings& settings) {
    // An absent month leaves settings.month unset, which asks the block reader for no particular
    // month. The upper bound of 1000000 also keeps the cast to int below from overflowing.
    if (!args.month.empty()) {
        const auto value = parseInteger(args.month);
        if (!value || *value < 0 || *value > 1000000)
            return "the month \"" + args.month + "\" is no month number (0 or more)";
        settings.month = static_cast<int>(*value);
    }
    // Without a CRS the georeference stays unset and the origin and rotation are not parsed;
    // gisOptionsFit turns down either of them without a CRS.
    if (args.crs.empty()) return {};
    const auto origin = gis::parseOrigin(args.origin);
    if (!origin) return "the origin \"" + args.origin + "\" is no X0,Y0 (two numbers with a period as decimal separator)";
    gis::Georeference georeference{args.crs, origin->first, origin->second, 0};
    if (!args.rotation.empty()) {
        const auto rotation = gis::parseRotation(args.rotation);
        if (!rotation) return "the rotation \"" + args.rotation + "\" is no number of degrees";
        georeference.rotation = *rotation;
    }
    settings.georeference = georeference;
    return {};
}

// The blocks of the months to write; false, after a line on `err`, when the
// output file cannot give them.
bool readMonths(const GisArguments& args, const GisSettings& settings, const fs::path& input,
                const std::vector<int>& internalNodes, std::vector<OutputMonth>& months, std::ostream& err) {
    // With an error code the file test reports a failure as "not a regular file" instead of
    // throwing.
    std::error_code error;
    if (!fs::is_regular_file(args.output, error)) {
        err << "terravel-cli map: " << args.output.string() << ": the file does not exist or is not a file\n";
        return false;
    }
    BlockReadRequest request;
    request.internalNodes = internalNodes;
    request.month = settings.month;
    BlockReadResult read = readOutputBlocks(args.output, request);
    // Printed before the result is judged, so the notes appear even when the read failed.
    for (const std::string& note : read.notes) err << note << "\n";
    if (!read.ok()) {
        err << "terravel-cli map: " << (read.error.empty() ? args.output.string() + " could not be read" : read.error)
            << "\n";
        return false;
    }
    // A read can succeed and still match nothing. If month 30 is asked for and the last month is
    // 24, the line names both; a negative lastMonth means there is no last month to tell.
    if (read.months.empty()) {
        err << "terravel-cli map: " << args.output.string() << " holds no block";
        if (settings.month) err << " of month " << *settings.month;
        err << " for the polygons of " << input.string();
        if (read.lastMonth >= 0) err << " (its months run up to " << read.lastMonth << ")";
        err << "\n";
        return false;
    }
    months = std::move(read.months);
    return true;
}

}  // namespace

bool gisOptionsFit(const GisArguments& args) {
    const bool georeferenced = !args.crs.empty() || !args.origin.empty() || !args.rotation.empty();
    const bool withOutput = !args.output.empty() || !args.month.empty() || args.allMonths;
    // Without a layer file, a single georeference or output option is enough to refuse the
    // combination.
    if (args.file.empty()) return !georeferenced && !withOutput;
    if (georeferenced && (args.crs.empty() || args.origin.empty())) return false;
    // The comparison is true when both or neither of the month options are given. With month "3"
    // alone it is false == true, so the options fit; with "3" and all months it is false == false,
    // so they are refused.
    if (withOutput && (args.output.empty() || args.month.empty() == !args.allMonths)) return false;
    return true;
}

std::string gisRefusal(const GisArguments& args, const fs::path& input, GisSettings& settings) {
    // Comes first because it fills the georeference that layerRefusal judges next.
    if (std::string problem = readSettings(args, settings); !problem.empty()) return problem;
    if (std::string refusal = gis::layerRefusal(args.file, settings.georeference, args.allMonths); !refusal.empty())
        return refusal;
    if (sameExistingFile(args.file, input) || sameExistingFile(args.file, args.output))
        return args.file.string() + ": the layer would replace a file the command reads";
    return {};
}

// An unreadable network gives exit code 1; trouble with the output file or with writing the layer
// gives 4.
int writeGisLayer(const GisArguments& args, const GisSettings& settings, const fs::path& input,
                  WorkFiles& workFiles, std::ostream& out, std::ostream& err) {
    const std::optional<gis::GisNetwork> network = gis::gisNetworkOf(workFiles);
    if (!network) {
        err << "terravel-cli map: " << input.string() << ": the internal system properties could not be read\n";
        return InputErrors;
    }
    std::vector<OutputMonth> months;
    // Without an output file the months stay empty and the layer is written from the network
    // alone.
    if (!args.output.empty() && !readMonths(args, settings, input, network->internalNodes, months, err))
        return UsageOrFileError;
    const gis::GisWriteResult written = gis::writeGisLayers(*network, months, args.file, settings.georeference);
    for (const std::string& note : written.notes) err << note << "\n";
    if (!written.ok()) {
        err << "terravel-cli map: " << written.error << "\n";
        return UsageOrFileError;
    }
    out << "The GIS layer was written to " << args.file.string() << ": " << written.polygonFeatures << " polygons";
    if (written.pointFeatures > 0) out << ", " << written.pointFeatures << " external nodes";
    out << "\n";
    return Success;
}

}  // namespace terravel::cli
