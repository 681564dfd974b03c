/*
 * Turns a computed picture into SVG text and a network with its outlines into GeoJSON text. For
 * SVG, each primitive is dispatched by its type to a writer that appends to one string, so the
 * order of the list is the painting order. For GeoJSON, the collection's own properties come
 * first, then the internal polygons, then the external nodes as points. Both paths share the
 * colour notation, and text taken from the data is escaped for its format before it is added.
 */
#include "maps/map_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/number_forms.h"

namespace terravel::maps {

namespace {

// The buffer holds exactly '#', six digits and the closing zero: r 128, g 128, b 0 gives #808000.
std::string hexColour(Rgb c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

// Works on one source character at a time, so the '&' of a replacement is not escaped again. A
// label \" <= 5\" becomes \" &lt;= 5\". Apostrophes can stay because the attributes here are
// written in double quotes.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// JSON has no notation for NaN or infinity, hence null. The decimal sign is passed explicitly
// because JSON accepts only a point.
std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    return formatGeneral(v, '.');
}

// Visitor for the Primitive variant. It needs an overload for every alternative, or std::visit
// does not compile; a new kind of primitive therefore needs one here too.
struct SvgWriter {
    std::string out;
    void operator()(const LinePrimitive& l) {
        out += "<line x1=\"" + std::to_string(l.from.x) + "\" y1=\"" + std::to_string(l.from.y) + "\" x2=\"" +
               std::to_string(l.to.x) + "\" y2=\"" + std::to_string(l.to.y) + "\" stroke=\"" + hexColour(l.colour) +
               "\"/>\n";
    }
    void operator()(const OutlinePrimitive& o) {
        out += "<polygon points=\"";
        for (size_t i = 0; i < o.points.size(); ++i) {
            if (i) out += ' ';
            out += std::to_string(o.points[i].x) + "," + std::to_string(o.points[i].y);
        }
        out += "\" fill=\"none\" stroke=\"" + hexColour(o.colour) + "\"/>\n";
    }
    void operator()(const PolylinePrimitive& p) {
        out += "<polyline";
        // Only lines that draw data carry the class and symbol, so a reader of the SVG can tell
        // them from other lines.
        if (!p.series.empty()) out += " class=\"series\" data-symbol=\"" + escapeXml(p.series) + "\"";
        out += " points=\"";
        for (size_t i = 0; i < p.points.size(); ++i) {
            if (i) out += ' ';
            out += std::to_string(p.points[i].x) + "," + std::to_string(p.points[i].y);
        }
        out += "\" fill=\"none\" stroke=\"" + hexColour(p.colour) + "\" stroke-width=\"" + std::to_string(p.width) +
               "\" stroke-linejoin=\"round\"/>\n";
    }
    void operator()(const FilledRectPrimitive& r) {
        // The corners may come in any order, but an SVG rect wants its top left corner and sizes
        // that are not negative. Corners (50, 90) and (20, 40) give x 20, y 40, width 30, height
        // 50.
        const int x = std::min(r.corner1.x, r.corner2.x), y = std::min(r.corner1.y, r.corner2.y);
        const int w = std::abs(r.corner1.x - r.corner2.x), h = std::abs(r.corner1.y - r.corner2.y);
        out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
               "\" height=\"" + std::to_string(h) + "\" fill=\"" + hexColour(r.fill) + "\"";
        if (r.border) out += " stroke=\"" + hexColour(r.borderColour) + "\"";
        out += "/>\n";
    }
    void operator()(const TextPrimitive& t) {
        // Font sizes are points on a 96 dpi picture.
        const double pixels = t.font.pointSize * 96.0 / 72.0;
        char size[32];
        // One decimal is kept: 10 points is 13.33 pixels, written as 13.3.
        std::snprintf(size, sizeof size, "%.1f", pixels);
        // Where the font is missing, the face of the PNG and BMP pictures stands in.
        out += "<text x=\"" + std::to_string(t.at.x) + "\" y=\"" + std::to_string(t.at.y) + "\" font-family=\"" +
               escapeXml(t.font.family) + ", DejaVu Sans, sans-serif\" font-size=\"" + size + "px\"";
        if (t.font.bold) out += " font-weight=\"bold\"";
        // SVG places text by its start and baseline unless told otherwise, so each anchor is
        // translated into the matching pair of attributes. TopLeft needs only the hanging
        // baseline.
        if (t.anchor == TextAnchor::RightMiddle)
            out += " text-anchor=\"end\" dominant-baseline=\"middle\"";
        else if (t.anchor == TextAnchor::TopCentre)
            out += " text-anchor=\"middle\" dominant-baseline=\"hanging\"";
        else
            out += " dominant-baseline=\"hanging\"";
        // Without xml:space the leading and repeated blanks in labels would be collapsed and the
        // text would shift.
        out += " xml:space=\"preserve\" fill=\"" + hexColour(t.colour) + "\">" + escapeXml(t.text) + "</text>\n";
    }
};

}  // namespace

std::string pictureToSvg(const MapPicture& picture) {
    SvgWriter writer;
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    writer.out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(picture.width) +
                  "\" height=\"" + std::to_string(picture.height) + "\" viewBox=\"0 0 " +
                  std::to_string(picture.width) + " " + std::to_string(picture.height) + "\">\n";
    // SVG has no background of its own; this rectangle must come before the primitives, since
    // later elements cover earlier ones.
    writer.out += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(picture.width) + "\" height=\"" +
                  std::to_string(picture.height) + "\" fill=\"#FFFFFF\"/>\n";
    for (const Primitive& primitive : picture.primitives) std::visit(writer, primitive);
    writer.out += "</svg>\n";
    return writer.out;
}

namespace {

std::string escapeJson(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out;
}

// The colour-map properties of the internal polygon at `position`.
std::string colourProperties(const GeoJsonColourMap& colour, size_t position) {
    const ColourMapData& map = *colour.map;
    // A polygon without an entry in the values gets NaN, which is then written as null.
    const double value = position < map.values.size() ? map.values[position] : std::nan("");
    // On an ordinary map 0 and negative values have no class; on a ground-water flow map only NaN
    // has none, so a value of -3 is classified there.
    const bool noData = std::isnan(value) || (!map.groundWaterFlowMap && value <= 0);
    std::string out = ",\"value\":" + jsonNumber(value);
    out += ",\"class\":" + (noData ? std::string("null") : std::to_string(classOf(value, map.classes.limits)));
    out += ",\"fill\":\"" + hexColour(fillColour(value, map.classes, map.groundWaterFlowMap)) + "\"";
    return out;
}

}  // namespace

std::string networkToGeoJson(const NetworkMapData& network, const NetworkMapDrawing& drawing,
                             const GeoJsonColourMap* colourMap) {
    // Outline corners are in drawing units and are multiplied back to map cm: with a unit of 1000,
    // 12.5 is written as 12500. The external nodes below come straight from the network and need
    // no factor.
    const double unit = drawing.range.drawingUnit();
    const std::string scale = std::to_string(network.Scale);
    std::string out = "{\"type\":\"FeatureCollection\",";
    if (colourMap && colourMap->map) {
        out += "\"category\":\"" + escapeJson(colourMap->category) + "\",\"symbol\":\"" +
               escapeJson(colourMap->symbol) + "\",\"column\":" + std::to_string(colourMap->column) +
               ",\"month\":" + std::to_string(colourMap->month) + ",\"limits\":[";
        const std::vector<double>& limits = colourMap->map->classes.limits;
        for (size_t k = 0; k < limits.size(); ++k) out += (k ? "," : "") + jsonNumber(limits[k]);
        out += "],";
    } else {
        // A colour map without data is treated as no colour map, so the single test in the polygon
        // loop is enough before its data is used.
        colourMap = nullptr;
    }
    out += "\"features\":[";
    bool first = true;
    // Writes the separator before a feature rather than after it. Both loops share the flag, so
    // the commas are right even when there are no polygons or no external nodes.
    auto beginFeature = [&]() {
        out += first ? "\n" : ",\n";
        first = false;
    };
    for (const PolygonOutline& outline : drawing.outlines) {
        beginFeature();
        out += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[";
        // Runs one step past the last corner, and the remainder leads back to corner 0: four
        // corners are written as 0, 1, 2, 3, 0, the closed ring GeoJSON requires.
        for (size_t i = 0; i <= outline.corners.size(); ++i) {
            const MapPoint& c = outline.corners[i % outline.corners.size()].point;
            if (i) out += ',';
            out += '[';
            out += jsonNumber(c.x * unit);
            out += ',';
            out += jsonNumber(c.y * unit);
            out += ']';
        }
        out += "]]},\"properties\":{\"node\":";
        out += std::to_string(network.Node[static_cast<size_t>(outline.position)]);
        out += ",\"internal\":true,\"Scale\":";
        out += scale;
        if (colourMap) out += colourProperties(*colourMap, static_cast<size_t>(outline.position));
        out += "}}";
    }
    const size_t total = std::min({network.Node.size(), network.X.size(), network.Y.size()});
    // Internal polygons occupy the first positions, so external nodes start at their count: with 8
    // internal among 12 nodes, positions 8 to 11 become points.
    for (size_t p = static_cast<size_t>(std::max(network.NrOfIntPoly, 0)); p < total; ++p) {
        beginFeature();
        out += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[";
        out += jsonNumber(network.X[p]);
        out += ',';
        out += jsonNumber(network.Y[p]);
        out += "]},\"properties\":{\"node\":";
        out += std::to_string(network.Node[p]);
        out += ",\"internal\":false,\"Scale\":";
        out += scale;
        out += "}}";
    }
    out += "\n]}\n";
    return out;
}

}  // namespace terravel::maps
