// Drawing primitives of a map picture: lines, outlines, filled rectangles and
// texts in pixel coordinates (origin top left). The maps are computed as a list
// of these; the desktop program paints them, the command line writes them as SVG.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace terravel::maps {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb rgbFromHex(std::uint32_t hex) {
    return Rgb{static_cast<std::uint8_t>((hex >> 16) & 0xFF), static_cast<std::uint8_t>((hex >> 8) & 0xFF),
               static_cast<std::uint8_t>(hex & 0xFF)};
}

inline constexpr Rgb colourDarkRed = rgbFromHex(0x800000);
inline constexpr Rgb colourBlue = rgbFromHex(0x0000FF);
inline constexpr Rgb colourMagenta = rgbFromHex(0xFF00FF);
inline constexpr Rgb colourBlack = rgbFromHex(0x000000);
inline constexpr Rgb colourWhite = rgbFromHex(0xFFFFFF);

struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct MapFont {
    std::string family = "Tahoma";
    int pointSize = 10;
    bool bold = false;
};

struct LinePrimitive {
    PixelPoint from, to;
    Rgb colour;
};

// A closed outline: the last point is joined back to the first.
struct OutlinePrimitive {
    std::vector<PixelPoint> points;
    Rgb colour;
};

// An open line through the points in order, drawn with a pen `width` pixels
// wide. A line that draws a series of data values names it in `series` (the
// symbol of the quantity); the SVG marks it as one.
struct PolylinePrimitive {
    std::vector<PixelPoint> points;
    Rgb colour;
    int width = 1;
    std::string series;
};

// A rectangle given by two opposite corners (in any order), filled, without border
// unless `border` is set.
struct FilledRectPrimitive {
    PixelPoint corner1, corner2;
    Rgb fill;
    bool border = false;
    Rgb borderColour;
};

enum class TextAnchor {
    TopLeft,      // (x, y) is the top left corner of the text
    RightMiddle,  // the text ends at x and is centred vertically on y
    TopCentre,    // the text is centred horizontally on x, its top at y
};

struct TextPrimitive {
    PixelPoint at;
    std::string text;
    Rgb colour;
    MapFont font;
    TextAnchor anchor = TextAnchor::TopLeft;
};

using Primitive = std::variant<LinePrimitive, OutlinePrimitive, PolylinePrimitive, FilledRectPrimitive, TextPrimitive>;

// A picture: its size, a white background, and the primitives in painting order.
struct MapPicture {
    int width = 0;
    int height = 0;
    std::vector<Primitive> primitives;
};

// Adds primitives to a picture, in painting order.
class PicturePainter {
public:
    explicit PicturePainter(MapPicture& picture) : picture_(picture) {}
    void line(int x1, int y1, int x2, int y2, Rgb colour) {
        picture_.primitives.emplace_back(LinePrimitive{{x1, y1}, {x2, y2}, colour});
    }
    void text(int x, int y, std::string text, Rgb colour, MapFont font, TextAnchor anchor = TextAnchor::TopLeft) {
        picture_.primitives.emplace_back(TextPrimitive{{x, y}, std::move(text), colour, std::move(font), anchor});
    }
    void outline(std::vector<PixelPoint> points, Rgb colour) {
        picture_.primitives.emplace_back(OutlinePrimitive{std::move(points), colour});
    }
    void polyline(std::vector<PixelPoint> points, Rgb colour, int width, std::string series = {}) {
        picture_.primitives.emplace_back(PolylinePrimitive{std::move(points), colour, width, std::move(series)});
    }
    void rect(PixelPoint a, PixelPoint b, Rgb fill, bool border = false, Rgb borderColour = colourBlack) {
        picture_.primitives.emplace_back(FilledRectPrimitive{a, b, fill, border, borderColour});
    }

private:
    MapPicture& picture_;
};

}  // namespace terravel::maps
