/*
 * Turns the values of a map into class numbers, fill colours, legend labels and a title. Limits
 * are ascending upper bounds, so n limits make n + 1 classes, numbered from 1; colours and labels
 * follow that same numbering, which is what keeps map and legend in step. A value goes through the
 * white cases of fillColour, then classOf, then classColour, while the legend is built separately
 * from the same limits. Nothing is remembered between calls except constant tables, built on first
 * use.
 */
#include "maps/map_classes.h"

#include <algorithm>
#include <cmath>

#include "model/number_forms.h"

namespace terravel::maps {

// The order is the class order, lowest class first, because classColour indexes by class number
// less 1. Seven colours match the seven classes that the six limits of surfaceLevelLimits make.
const std::vector<Rgb>& automaticClassColours() {
    static const std::vector<Rgb> colours{rgbFromHex(0x5A92E4), rgbFromHex(0x00FFFF), rgbFromHex(0x80FF80),
                                          rgbFromHex(0x13AC35), rgbFromHex(0xF7D6BF), rgbFromHex(0xFF8040),
                                          rgbFromHex(0xFFFF00)};
    return colours;
}

// Codes count from 1 to the palette size, 14. Zero, negative and higher codes give nullopt, so the
// caller picks the fallback.
std::optional<Rgb> paletteColour(int code) {
    static const std::vector<Rgb> palette{
        rgbFromHex(0x41A746), rgbFromHex(0x9BDA8B), rgbFromHex(0xFFFC6A), rgbFromHex(0xFFA500), rgbFromHex(0xFF0000),
        rgbFromHex(0xFF00FF), rgbFromHex(0x68A9F0), rgbFromHex(0x99F5FD), rgbFromHex(0xC0C0C0), rgbFromHex(0xD28662),
        rgbFromHex(0xF9BC39), rgbFromHex(0xBECC68), rgbFromHex(0xBEB1E4), rgbFromHex(0x9DC098)};
    if (code < 1 || code > static_cast<int>(palette.size())) return std::nullopt;
    return palette[static_cast<size_t>(code - 1)];
}

// A limit belongs to the class below it: with limits 2 and 4, the value 2 is class 1, 2.1 is class
// 2 and 5 is class 3. The first limit that fits decides, so the limits must be ascending. Without
// limits everything is class 1.
int classOf(double v, const std::vector<double>& limits) {
    int k = 1;
    for (double limit : limits) {
        if (v <= limit) return k;
        ++k;
    }
    return k;
}

Rgb classColour(int classNumber, const ClassLimits& classes) {
    if (!classes.userClasses) {
        const auto& colours = automaticClassColours();
        // With more than seven automatic classes the highest ones share the last colour: class 9
        // is drawn as class 7.
        const int k = std::clamp(classNumber, 1, static_cast<int>(colours.size()));
        return colours[static_cast<size_t>(k - 1)];
    }
    // Both lengths are tested because limits and codes are separate lists. With three limits but
    // two codes, class 3 has no code and gets the colour used above the last limit, as class 4
    // does.
    if (classNumber >= 1 && classNumber <= static_cast<int>(classes.limits.size()) &&
        classNumber <= static_cast<int>(classes.colourCodes.size())) {
        // A code outside the palette leaves the class white.
        return paletteColour(classes.colourCodes[static_cast<size_t>(classNumber - 1)]).value_or(colourWhite);
    }
    return colourAboveUserLimits;
}

Rgb fillColour(double v, const ClassLimits& classes, bool groundWaterFlowMap) {
    // Must come before the classification: every comparison with NaN is false, so classOf would
    // put it in the highest class.
    if (std::isnan(v)) return colourWhite;
    // Zero and negative values stay white, except on a groundwater flow map, where they are
    // classed like the others.
    if (!groundWaterFlowMap && v <= 0) return colourWhite;
    return classColour(classOf(v, classes.limits), classes);
}

// Six limits cut the range from lo to hi into seven equal classes. Levels from 10 to 20 give lo
// 9.5 and hi 22, so the limits run from about 11.29 to 20.21 in steps of about 1.79; lo and hi
// themselves are not limits.
std::vector<double> surfaceLevelLimits(const std::vector<double>& SL) {
    std::vector<double> limits;
    // The extremes below are dereferenced, which an empty list does not allow.
    if (SL.empty()) return limits;
    const double highest = *std::max_element(SL.begin(), SL.end());
    const double lowest = *std::min_element(SL.begin(), SL.end());
    const double hi = 1.1 * highest;
    // The factor depends on the sign so that lo moves down either way: 10 becomes 9.5 and -2
    // becomes -2.1. A lowest level of 0 stays 0.
    const double lo = lowest > 0 ? 0.95 * lowest : 1.05 * lowest;
    for (int k = 1; k <= 6; ++k) limits.push_back(lo + k / 7.0 * (hi - lo));
    return limits;
}

std::vector<std::string> limitTexts(const std::vector<double>& limits, int decimals) {
    std::vector<std::string> texts;
    for (double limit : limits) texts.push_back(formatFixed(limit, 4, decimals));
    bool alike = false;
    // Comparing neighbours is enough, as equal texts of ascending limits stand next to each other.
    for (size_t k = 1; k < texts.size(); ++k) alike = alike || texts[k] == texts[k - 1];
    if (!alike) return texts;
    // One clash rewrites all texts, so the legend keeps a single style. For example, 0.012 and
    // 0.014 coincide at two decimals but differ at three significant digits.
    texts.clear();
    for (double limit : limits) {
        std::string text = formatSignificant(limit, 3);
        // Short texts are padded on the left to four characters. The size test also keeps the
        // unsigned subtraction from wrapping around.
        if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
        texts.push_back(std::move(text));
    }
    return texts;
}

// A largest value of 0.8 gives two decimals, 1 gives one and 10 gives none.
int legendDecimals(double largestValue) { return largestValue < 1 ? 2 : (largestValue < 10 ? 1 : 0); }

// Label k - 1 describes class k of classOf: limits 2 and 4 yield three labels, up to 2, from 2 to
// 4, and above 4. A shared bound belongs to the lower class.
std::vector<std::string> classLabels(const std::vector<double>& limits, double largestValue) {
    std::vector<std::string> labels;
    if (limits.empty()) return labels;
    const std::vector<std::string> texts = limitTexts(limits, legendDecimals(largestValue));
    labels.push_back(" <= " + texts.front());
    for (size_t k = 1; k < texts.size(); ++k) labels.push_back(texts[k - 1] + " -" + texts[k] + "  ");
    labels.push_back(" > " + texts.back() + "  ");
    return labels;
}

namespace {

// The parts are joined without separators, so each carries its own spaces. Symbols are looked up
// by column less 1, hence their order must follow the columns of the group's table.
struct GroupTitles {
    std::string prefix;
    std::vector<std::string> symbols;
    std::string unit;
};

const GroupTitles& titlesOf(MapGroup group) {
    static const GroupTitles soil{"Classification of soil salinity ",
                                  {"CrA (land under A-type crops)", "CrB (land under B-type crops)",
                                   "CrU (unirrigated land)", "Cr4 (full crop rotation)",
                                   // the output tables have no C0* column: column 5 is C1*
                                   "C1* (land with crop rotation)", "C2* (land with crop rotation)",
                                   "C3* (land with crop rotaion)"},
                                  " in dS/m for month "};
    static const GroupTitles depth{"Classification of watertable depth in m for month ", {}, ""};
    static const GroupTitles underground{"Classification of subsoil salinity ",
                                         {"Cxf (transition zone)", "Cxa (transition zone above drain level)",
                                          "Cxb (transition zone below drain level)", "Cqf (aquifer)"},
                                         " in dS/m for month "};
    static const GroupTitles other{"Classification of salinity ",
                                   {"Cti (incoming groundwater transition zone)", "Cqi (incoming groundwater aquifer)",
                                    "Ci (irrigation water)", "Cd (drainage water) ", "Cw (well water)"},
                                   " in dS/m for month "};
    static const GroupTitles salt{"Classification of salt storage at surfcae ", {"Zs"}, " in m.dS/m for month "};
    static const GroupTitles flows{" Groundwater flow classes ",
                                   {"Gti (incoming groundwater transition zone)", "Gto (outgoing groundwater transition zone)",
                                    "Gtv (upward seepage transition zone)", "Gqi (incoming aquifer)",
                                    "Gqo (outgoing aquifer)", "Gaq (upward seepage from aquifer)", "Gnt (net flow)"},
                                   " in m/month for month "};
    static const GroupTitles drains{" Drain and well discharge classes ",
                                    {"Gd (total)", "Ga (from above drain level)", "Gb from above drain level)",
                                     "Gw (rom wells)"},
                                    " in m/month for month "};
    static const GroupTitles percolation{" Percolation classes for ",
                                         {"LrA (from land with A-type crops)", "LrB (from land with B-type crops)",
                                          "LrU (from unirrigated land)", "Lr (total)"},
                                         " in m/month for month "};
    static const GroupTitles rise{" Capillary rise classes for ",
                                  {"RrA (into root zone of A-type crops)", "RrB (into root zone of B-type crops)",
                                   "RrU (into unirrigated land)", "Rr (total into root zone)"},
                                  " in m/month for month "};
    static const GroupTitles irrigation{" Irrigation classes for ",
                                        {"It (irrigation)", "Is (to the fields)", "IaA (lands with A-type crops)",
                                         "IaB (lands with B-type crops)", "Io (bypass)"},
                                        " in m/month for month "};
    static const GroupTitles efficiency{" Classes for ",
                                        {"Ffa (irrigation efficiency of A-type crops)",
                                         "FfB (irrigation efficiency of A-type crops)", "Fft (overall irrigation efficiency)",
                                         "JsA (irrigation sufficiency of A-type crops)",
                                         "JsB (irrigation sufficiency of B-type crops)"},
                                        " for month "};
    static const GroupTitles evaporation{"Classification of net evaporation ", {"EaU (from unirrigated land)"},
                                         " in m/month for month "};
    static const GroupTitles areas{" Crop area fractions of ",
                                   {"A land (under group A crops)", "B land (under group B crops)",
                                    "U (seasonally unirrigated) land", "Uc (permanently unirrigated) land"},
                                   " for oeriod "};
    static const GroupTitles system{
        " Topographic surface level classes in m.                                        ", {}, ""};
    switch (group) {
        case MapGroup::SoilSalinities: return soil;
        case MapGroup::WaterTableDepth: return depth;
        case MapGroup::UndergroundSalinities: return underground;
        case MapGroup::OtherSalinities: return other;
        case MapGroup::SurfaceSaltStorage: return salt;
        case MapGroup::GroundWaterFlows: return flows;
        case MapGroup::DrainAndWellDischarge: return drains;
        case MapGroup::Percolation: return percolation;
        case MapGroup::CapillaryRise: return rise;
        case MapGroup::Irrigation: return irrigation;
        case MapGroup::IrrigationEfficiency: return efficiency;
        case MapGroup::Evaporation: return evaporation;
        case MapGroup::AreaFractions: return areas;
        case MapGroup::InternalSystemProperties: return system;
    }
    // Reached only by a value that matches no case. Leaving out a default label lets compilers
    // warn when a new group has no case.
    return system;
}

}  // namespace

std::string mapTitle(MapGroup group, int column, int month, bool hasData) {
    const GroupTitles& titles = titlesOf(group);
    std::string symbol;
    // A column without a symbol, as in groups whose list is empty, leaves the symbol blank instead
    // of failing.
    if (column >= 1 && column <= static_cast<int>(titles.symbols.size()))
        symbol = titles.symbols[static_cast<size_t>(column - 1)];
    // Tested before the surface level case, so that group also reports missing data.
    if (!hasData) return " In group " + symbol + " no data are present." + " Hence no map colors shown.              ";
    if (group == MapGroup::InternalSystemProperties) return titles.prefix;
    // Percolation, column 2, month 3 reads " Percolation classes for LrB (from land with B-type
    // crops) in m/month for month 3", followed by trailing spaces.
    return titles.prefix + symbol + titles.unit + std::to_string(month) + "     ";
}

}  // namespace terravel::maps
