// The font of the picture rasteriser: bitmap glyphs of the printable ASCII
// characters at the pixel sizes of the picture fonts, so that pictures written
// as PNG or BMP look the same on every machine, with or without a display.
#pragma once

#include <cstddef>
#include <string_view>

#include "maps/map_picture.h"

namespace terravel::maps {

struct RasterFace {
    int pixels;   // the em size in pixels
    bool bold;
    int ascent;   // pixels above the baseline
    int descent;  // pixels below it
};

struct RasterGlyph {
    int advance;  // pixels to the next glyph
    int left;     // from the pen position to the bitmap's first column
    int top;      // from the baseline up to the bitmap's first row
    unsigned width, rows;
    std::size_t offset;  // first byte of the bitmap in the bit table
};

// The face that paints a picture font: the nearest pixel size to the point
// size on a 96 dpi picture, bold or regular. Every family is drawn with the
// same sans-serif face.
const RasterFace& rasterFace(const MapFont& font);

// The glyph of one character; a character outside printable ASCII is drawn
// as "?".
const RasterGlyph& rasterGlyph(const RasterFace& face, char c);
// Whether pixel (x, y) of a glyph's bitmap is set.
bool glyphPixel(const RasterGlyph& glyph, unsigned x, unsigned y);

// The width of a text in pixels, as the rasteriser draws it (the bytes of a
// UTF-8 character count once).
int textWidth(std::string_view text, const MapFont& font);
// The height of a line of text: ascent plus descent.
int textHeight(const MapFont& font);

// Calls draw(glyph, penX) for each character of `text`, pen positions from 0.
template <class Draw>
void forEachGlyph(std::string_view text, const RasterFace& face, Draw&& draw) {
    int pen = 0;
    for (char c : text) {
        // A UTF-8 character is one glyph: its continuation bytes draw nothing.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        const RasterGlyph& glyph = rasterGlyph(face, c);
        draw(glyph, pen);
        pen += glyph.advance;
    }
}

}  // namespace terravel::maps
