/*
 * Turns a font and a character into pixels by lookup in constant tables. The font picks a face,
 * the face's position in its table picks a block of glyphs, and a glyph's offset leads to its rows
 * of bits. Nothing is kept between calls.
 */
#include "maps/raster_font.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace terravel::maps {

namespace raster_font_data {
extern const RasterFace faces[6];
extern const RasterGlyph glyphs[6 * 95];
extern const unsigned char bits[];
}  // namespace raster_font_data

namespace {

constexpr int firstCode = 32;
constexpr int glyphsPerFace = 95;

}  // namespace

const RasterFace& rasterFace(const MapFont& font) {
    // 10 points give 13.33, rounded to 13 pixels. Of two equally near sizes the earlier face wins,
    // and the table must hold a face of each weight.
    const int pixels = static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0));
    const RasterFace* best = nullptr;
    for (const RasterFace& face : raster_font_data::faces) {
        if (face.bold != font.bold) continue;
        if (!best || std::abs(face.pixels - pixels) < std::abs(best->pixels - pixels)) best = &face;
    }
    return *best;
}

const RasterGlyph& rasterGlyph(const RasterFace& face, char c) {
    // The face must be an element of the table itself, since a copy has no valid index.
    const auto faceIndex = static_cast<std::size_t>(&face - raster_font_data::faces);
    int code = static_cast<unsigned char>(c);
    if (code < firstCode || code >= firstCode + glyphsPerFace) code = '?';
    return raster_font_data::glyphs[faceIndex * glyphsPerFace + static_cast<std::size_t>(code - firstCode)];
}

bool glyphPixel(const RasterGlyph& glyph, unsigned x, unsigned y) {
    if (x >= glyph.width || y >= glyph.rows) return false;
    // Rows start on whole bytes, leftmost pixel in the highest bit.
    const std::size_t rowBytes = (glyph.width + 7) / 8;
    const unsigned char byte = raster_font_data::bits[glyph.offset + y * rowBytes + x / 8];
    return (byte >> (7 - x % 8)) & 1;
}

int textWidth(std::string_view text, const MapFont& font) {
    int width = 0;
    forEachGlyph(text, rasterFace(font), [&](const RasterGlyph& glyph, int pen) { width = pen + glyph.advance; });
    return width;
}

int textHeight(const MapFont& font) {
    const RasterFace& face = rasterFace(font);
    return face.ascent + face.descent;
}

}  // namespace terravel::maps
