/*
 * Encodes a drawn picture and puts it on disk, with the user's questions and reports around it.
 * savePicture settles the final name, asks before replacing, picks the format from that name and
 * hands over to writePicture, which encodes all the bytes before the file is written. PNG and BMP
 * are made from the rasterised picture, SVG from the picture itself. checkGraphFileToOpen only
 * tests a chosen name and does not read the image.
 */
#include "maps/picture_files.h"

#include <algorithm>
#include <cctype>

#include "maps/map_export.h"
#include "maps/maps_messages.h"
#include "maps/raster_picture.h"
#include "model/atomic_file.h"

namespace terravel::maps {

PictureFormat pictureFormatOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".svg") return PictureFormat::Svg;
    return PictureFormat::Bmp;
}

std::string encodePicture(const MapPicture& picture, PictureFormat format) {
    switch (format) {
    case PictureFormat::Png: return encodePng(rasterise(picture));
    case PictureFormat::Svg: return pictureToSvg(picture);
    case PictureFormat::Bmp: break;
    }
    return encodeBmp(rasterise(picture));
}

bool writePicture(const std::filesystem::path& file, const MapPicture& picture, PictureFormat format) {
    return writeFileAtomically(file, encodePicture(picture, format));
}

bool savePicture(const std::filesystem::path& chosen, const MapPicture& picture, PictureKind kind, RunInterface& ui) {
    const bool graph = kind == PictureKind::Graph;
    if (chosen.empty()) {
        ui.showMessage(std::string(graph ? messages::graphNotSaved : messages::mapNotSaved));
        return false;
    }
    std::filesystem::path file = chosen;
    // The extension is added before the test for an existing file, so for "map" the question is
    // about "map.bmp", the file that would be replaced.
    if (!file.has_extension()) file += ".bmp";
    std::error_code error;
    if (std::filesystem::exists(file, error) &&
        !ui.confirm(std::string(graph ? messages::graphFileExists : messages::mapFileExists)))
        return false;
    if (!writePicture(file, picture, pictureFormatOf(file))) {
        ui.showMessage(messages::pictureNotWritten(file.string()));
        return false;
    }
    ui.showMessage(graph ? messages::graphSavedIn(file.string()) : messages::mapSavedIn(file.string()));
    return true;
}

bool checkGraphFileToOpen(const std::filesystem::path& chosen, RunInterface& ui) {
    if (chosen.empty()) {
        ui.showMessage(std::string(messages::noImageFileSelected));
        return false;
    }
    std::error_code error;
    // A directory is refused here as well, and the error argument turns a failed lookup into false
    // instead of an exception.
    if (!std::filesystem::is_regular_file(chosen, error)) {
        ui.showMessage(std::string(messages::imageFileDoesNotExist));
        return false;
    }
    return true;
}

}  // namespace terravel::maps
