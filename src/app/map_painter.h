// Paints a map picture (the drawing primitives computed by the maps library)
// on an image of the picture's size.
#pragma once

#include <QImage>
#include <QStringList>

#include "maps/map_picture.h"

namespace terravel::app {

QImage paintPicture(const maps::MapPicture& picture);

// The picture file types a map or graph is saved in, as file-dialog filters,
// the default (BMP) first.
QStringList pictureFileFilters();

}  // namespace terravel::app
