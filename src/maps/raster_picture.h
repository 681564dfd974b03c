// A picture painted into pixels and written as PNG or BMP, without a window
// system: the command line writes the same pictures as the desktop program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maps/map_picture.h"

namespace terravel::maps {

// Pixels in rows from the top, three bytes (red, green, blue) each.
class RasterImage {
public:
    RasterImage(int width, int height, Rgb background = colourWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb pixel(int x, int y) const;
    // Pixels outside the image are left alone.
    void set(int x, int y, Rgb colour);
    const std::vector<std::uint8_t>& bytes() const { return rgb_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> rgb_;
};

// Paints the primitives in order on a white image of the picture's size:
// one-pixel lines and outlines (both end points included), polylines with
// their pen width, rectangles filled corner to corner inclusive, texts in
// the bitmap font without anti-aliasing.
RasterImage rasterise(const MapPicture& picture);

// File images: PNG (RGB, 8 bits, deflate-compressed) and BMP (24 bits,
// uncompressed), both marked as 96 dots per inch.
std::string encodePng(const RasterImage& image);
std::string encodeBmp(const RasterImage& image);

}  // namespace terravel::maps
