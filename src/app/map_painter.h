// Paints a map picture (the drawing primitives computed by the maps library)
// on an image of the picture's size.
#pragma once

#include <QImage>

#include "maps/map_picture.h"

namespace terravel::app {

QImage paintPicture(const maps::MapPicture& picture);

}  // namespace terravel::app
