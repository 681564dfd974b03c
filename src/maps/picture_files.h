// Pictures as files: BMP, PNG or SVG by the extension of the chosen name, and
// the questions and reports of "Save map" and "Save graph".
#pragma once

#include <filesystem>
#include <string>

#include "maps/map_picture.h"
#include "model/run_interface.h"

namespace terravel::maps {

enum class PictureFormat { Bmp, Png, Svg };

// The format a file name asks for: ".png" or ".svg" (in any case), otherwise
// BMP, the format the pictures were always saved in.
PictureFormat pictureFormatOf(const std::filesystem::path& file);

// The bytes of the picture file in a format.
std::string encodePicture(const MapPicture& picture, PictureFormat format);

// Writes the picture whole or not at all (a temporary file renamed onto the
// target). False when it could not be written.
bool writePicture(const std::filesystem::path& file, const MapPicture& picture, PictureFormat format);

enum class PictureKind { NetworkMap, Graph };

// "Save map" / "Save graph" after the save dialog: an empty name means no
// choice ("... was not saved"); an existing file is replaced only when the
// user says yes; a name without extension gets ".bmp". The report names the
// file. True when the picture was written.
bool savePicture(const std::filesystem::path& chosen, const MapPicture& picture, PictureKind kind, RunInterface& ui);

// "Open graph" before the picture is loaded: an empty name ("No image file
// was selected") and a missing file are refused with their messages.
bool checkGraphFileToOpen(const std::filesystem::path& chosen, RunInterface& ui);

}  // namespace terravel::maps
