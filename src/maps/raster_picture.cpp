/*
 * Paints a picture's primitives into an RGB buffer and turns that buffer into the bytes of a PNG
 * or BMP file. The painter has one call operator per primitive type. Lines, outlines, polylines
 * and rectangle borders end in one line routine that stamps a square pen, while fills and glyphs
 * set pixels directly. Pixel writes are checked against the image borders in one place, so shapes
 * may hang over the edge. The encoders only read the finished image and return the file in memory.
 */
#include "maps/raster_picture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <variant>

#include "maps/raster_font.h"

namespace terravel::maps {

// A width or height below 1 becomes 1, so the buffer holds at least one pixel.
RasterImage::RasterImage(int width, int height, Rgb background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    rgb_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    for (std::size_t i = 0; i < rgb_.size(); i += 3) {
        rgb_[i] = background.r;
        rgb_[i + 1] = background.g;
        rgb_[i + 2] = background.b;
    }
}

// Outside the image the answer is white, whatever background the image was made with.
Rgb RasterImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return colourWhite;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return Rgb{rgb_[at], rgb_[at + 1], rgb_[at + 2]};
}

void RasterImage::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    rgb_[at] = colour.r;
    rgb_[at + 1] = colour.g;
    rgb_[at + 2] = colour.b;
}

namespace {

// Clips the line from a to b to the rectangle [lo, hi] in both directions
// (Liang and Barsky); false when nothing of it lies inside.
bool clipLine(double& ax, double& ay, double& bx, double& by, double lo, double hiX, double hiY) {
    // The part of the line that is kept runs from t0 to t1, as fractions of the way from a to b.
    // Each border in turn can only narrow that range.
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    // Distances from a to the left, right, top and bottom borders, negative where a lies beyond
    // that border.
    const double q[4] = {ax - lo, hiX - ax, ay - lo, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this border, so it is wholly on one side of it, and dividing
        // by p would be meaningless.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        // With lo = 0, a line from x = -10 to x = 10 has p = -20 and q = -10 at the left border,
        // so t = 0.5 and the kept part starts at x = 0.
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // b is moved first because both results are reckoned from the original a.
    bx = ax + t1 * dx, by = ay + t1 * dy;
    ax = ax + t0 * dx, ay = ay + t0 * dy;
    return true;
}

class RasterPainter {
public:
    explicit RasterPainter(RasterImage& image) : image_(image) {}

    void operator()(const LinePrimitive& l) { line(l.from, l.to, l.colour, 1); }
    void operator()(const OutlinePrimitive& o) {
        // The remainder leads from the last point back to the first and closes the outline. A
        // single point is joined to itself and gives one dot.
        for (std::size_t i = 0; i < o.points.size(); ++i)
            line(o.points[i], o.points[(i + 1) % o.points.size()], o.colour, 1);
    }
    void operator()(const PolylinePrimitive& p) {
        // The loop below needs two points, so a lone point is drawn here as one stamp of the pen.
        if (p.points.size() == 1) line(p.points[0], p.points[0], p.colour, p.width);
        for (std::size_t i = 1; i < p.points.size(); ++i) line(p.points[i - 1], p.points[i], p.colour, p.width);
    }
    void operator()(const FilledRectPrimitive& r) {
        const int x1 = clampX(std::min(r.corner1.x, r.corner2.x)), x2 = clampX(std::max(r.corner1.x, r.corner2.x));
        const int y1 = clampY(std::min(r.corner1.y, r.corner2.y)), y2 = clampY(std::max(r.corner1.y, r.corner2.y));
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) image_.set(x, y, r.fill);
        if (r.border) {
            // The border uses the corners as given, not the clamped ones. Otherwise a side lying
            // far outside would be drawn along the edge of the fill's clamped area.
            const PixelPoint a{std::min(r.corner1.x, r.corner2.x), std::min(r.corner1.y, r.corner2.y)};
            const PixelPoint b{std::max(r.corner1.x, r.corner2.x), std::max(r.corner1.y, r.corner2.y)};
            line(a, {b.x, a.y}, r.borderColour, 1);
            line({b.x, a.y}, b, r.borderColour, 1);
            line(b, {a.x, b.y}, r.borderColour, 1);
            line({a.x, b.y}, a, r.borderColour, 1);
        }
    }
    void operator()(const TextPrimitive& t) {
        const RasterFace& face = rasterFace(t.font);
        // With any other anchor the given point is the top left corner of the text. The two cases
        // below shift it from the middle of the right edge or the centre of the top edge.
        int left = t.at.x;
        int top = t.at.y;
        if (t.anchor == TextAnchor::RightMiddle) {
            left -= textWidth(t.text, t.font);
            top -= (face.ascent + face.descent) / 2;
        } else if (t.anchor == TextAnchor::TopCentre) {
            left -= textWidth(t.text, t.font) / 2;
        }
        const int baseline = top + face.ascent;
        forEachGlyph(t.text, face, [&](const RasterGlyph& glyph, int pen) {
            const int x0 = left + pen + glyph.left;
            // The glyph's top counts upwards from the baseline while image rows count downwards,
            // hence the subtraction.
            const int y0 = baseline - glyph.top;
            for (unsigned y = 0; y < glyph.rows; ++y)
                for (unsigned x = 0; x < glyph.width; ++x)
                    if (glyphPixel(glyph, x, y)) image_.set(x0 + static_cast<int>(x), y0 + static_cast<int>(y), t.colour);
        });
    }

private:
    // The limits lie one pixel outside the image on both sides. On an image 100 wide, a rectangle
    // from x = 500 to 900 shrinks to column 100, which is dropped when set. Clamping to 99 would
    // paint a false stripe there.
    int clampX(int x) const { return std::clamp(x, -1, image_.width()); }
    int clampY(int y) const { return std::clamp(y, -1, image_.height()); }

    // A pen of `width` pixels covers the square from (x - width / 2, y - width / 2).
    void stamp(int x, int y, Rgb colour, int width) {
        // Width 3 covers -1 to 1 and width 2 covers -1 to 0, so an even pen leans to the left and
        // top.
        const int from = -(width / 2);
        for (int dy = 0; dy < width; ++dy)
            for (int dx = 0; dx < width; ++dx) image_.set(x + from + dx, y + from + dy, colour);
    }

    // Bresenham's line, both end points included. A line that leaves the
    // image is cut at its border first, so an absurd coordinate costs nothing.
    void line(PixelPoint from, PixelPoint to, Rgb colour, int width) {
        // A wide pen centred just outside the image still colours pixels inside it, so the cut is
        // made this far beyond the border.
        const int margin = width + 1;
        const auto inside = [&](PixelPoint p) {
            return p.x >= -margin && p.y >= -margin && p.x <= image_.width() + margin && p.y <= image_.height() + margin;
        };
        if (!inside(from) || !inside(to)) {
            // The cut is reckoned in doubles, so the differences of very large coordinates do not
            // overflow an int.
            double ax = from.x, ay = from.y, bx = to.x, by = to.y;
            if (!clipLine(ax, ay, bx, by, -margin, image_.width() + margin, image_.height() + margin)) return;
            from = {static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay))};
            to = {static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by))};
        }
        int x0 = from.x, y0 = from.y;
        const int x1 = to.x, y1 = to.y;
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        // dy is held negative, so the error is the sum of both distances. One turn may step in x,
        // in y or in both, the last giving a diagonal step. From (0,0) to (4,2) the pen visits
        // (1,1), (2,1), (3,2) and (4,2).
        int error = dx + dy;
        // A pen of width 0 would stamp nothing.
        width = std::max(width, 1);
        while (true) {
            stamp(x0, y0, colour, width);
            if (x0 == x1 && y0 == y1) break;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }

    RasterImage& image_;
};

void appendBigEndian(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void appendLittleEndian(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The type must have four characters. The length counts the data alone, whereas the checksum
// covers type and data together.
void appendPngChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(typed.data()),
                            static_cast<uInt>(typed.size()));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr std::uint32_t dotsPerMetre96 = 3780;

}  // namespace

RasterImage rasterise(const MapPicture& picture) {
    RasterImage image(picture.width, picture.height);
    RasterPainter painter(image);
    // Later primitives paint over earlier ones.
    for (const Primitive& primitive : picture.primitives) std::visit(painter, primitive);
    return image;
}

std::string encodePng(const RasterImage& image) {
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    // Every row starts with filter type 0 (none).
    std::string raw;
    // One filter byte is added per row, so a row of 10 pixels takes 31 bytes.
    raw.reserve(height * (width * 3 + 1));
    for (std::size_t y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(image.bytes().data() + y * width * 3), width * 3);
    }
    // The bound is the largest size the compressed data can reach. compress2 replaces it with the
    // real size, to which the string is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("the picture could not be compressed");
    packed.resize(packedSize);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += '\x08';  // bits per sample
    header += '\x02';  // RGB
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    appendPngChunk(png, "IHDR", header);
    std::string physical;
    appendBigEndian(physical, dotsPerMetre96);
    appendBigEndian(physical, dotsPerMetre96);
    physical += '\x01';  // per metre
    // The resolution chunk has to come before the image data.
    appendPngChunk(png, "pHYs", physical);
    appendPngChunk(png, "IDAT", packed);
    appendPngChunk(png, "IEND", {});
    return png;
}

std::string encodeBmp(const RasterImage& image) {
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // BMP rows are filled up to a multiple of four bytes: 5 pixels need 15 bytes and take 16.
    const std::uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = rowSize * height;
    constexpr std::uint32_t headerSize = 14 + 40;
    std::string bmp = "BM";
    appendLittleEndian(bmp, headerSize + dataSize, 4);
    appendLittleEndian(bmp, 0, 4);  // reserved
    appendLittleEndian(bmp, headerSize, 4);
    appendLittleEndian(bmp, 40, 4);  // BITMAPINFOHEADER
    appendLittleEndian(bmp, width, 4);
    appendLittleEndian(bmp, height, 4);  // positive: rows from the bottom
    appendLittleEndian(bmp, 1, 2);       // planes
    appendLittleEndian(bmp, 24, 2);      // bits per pixel
    appendLittleEndian(bmp, 0, 4);       // no compression
    appendLittleEndian(bmp, dataSize, 4);
    appendLittleEndian(bmp, dotsPerMetre96, 4);
    appendLittleEndian(bmp, dotsPerMetre96, 4);
    appendLittleEndian(bmp, 0, 4);  // colours used
    appendLittleEndian(bmp, 0, 4);  // important colours
    bmp.reserve(bmp.size() + dataSize);
    const std::string padding(rowSize - width * 3, '\0');
    // The test comes before the decrement, so the unsigned counter runs from height - 1 down to 0
    // and stops there.
    for (std::uint32_t row = height; row-- > 0;) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgb c = image.pixel(static_cast<int>(x), static_cast<int>(row));
            // BMP stores blue first, the reverse of the order in the image.
            bmp += static_cast<char>(c.b);
            bmp += static_cast<char>(c.g);
            bmp += static_cast<char>(c.r);
        }
        bmp += padding;
    }
    return bmp;
}

}  // namespace terravel::maps
