// Classes of a colour map: the class of a value, the colour of each class,
// the labels of the legend boxes and the titles of the maps. Shared by the
// network map and the colour maps of output and input values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maps/map_picture.h"

namespace terravel::maps {

// The colours of the seven automatic classes, class 1 first.
const std::vector<Rgb>& automaticClassColours();

// The palette a user picks class colours from, codes 1..14; nothing for
// another code.
std::optional<Rgb> paletteColour(int code);

// The fill of a value above the highest user limit.
inline constexpr Rgb colourAboveUserLimits = rgbFromHex(0x808000);

// Class limits L1 < L2 < ... < Ln. With automatic classes n = 6 and the colours
// are the automatic ones; with user classes each class k <= n has the palette
// colour of its code and the class above the highest limit #808000.
struct ClassLimits {
    std::vector<double> limits;
    bool userClasses = false;
    std::vector<int> colourCodes;  // per limit, user classes only
};

// 1-based class of a value: 1 when v <= L1, k when L(k-1) < v <= Lk, n + 1 above Ln.
int classOf(double v, const std::vector<double>& limits);

Rgb classColour(int classNumber, const ClassLimits& classes);

// The fill of a polygon on a colour map: white for a value of 0 or below,
// except on the ground-water flow maps, where negative values are classified too.
Rgb fillColour(double v, const ClassLimits& classes, bool groundWaterFlowMap);

// The six automatic limits of the map of surface levels: lo + k/7 (hi - lo),
// hi = 1.1 × highest SL, lo = 0.95 × lowest SL when that is above 0, else 1.05 × it.
std::vector<double> surfaceLevelLimits(const std::vector<double>& SL);

// The texts of class limits: fixed with `decimals` decimals in 4 characters;
// but where two neighbouring limits would print alike (small quantities such
// as drain discharge, where two decimals make every limit 0.00), all of them
// with three significant digits, so that every class boundary can be read.
std::vector<std::string> limitTexts(const std::vector<double>& limits, int decimals);

// The decimals of the legend, by the size of the largest value of the mapped
// quantity: 2 below 1, 1 from 1 up to 10, 0 from 10 on.
int legendDecimals(double largestValue);

// The labels of the legend boxes, one per class: " <= L1", "La -Lb  ", " > Ln  ",
// the limits written by limitTexts with the legend's decimals.
std::vector<std::string> classLabels(const std::vector<double>& limits, double largestValue);

// The groups whose values can be mapped, and their title texts.
enum class MapGroup {
    SoilSalinities,
    WaterTableDepth,
    UndergroundSalinities,
    OtherSalinities,
    SurfaceSaltStorage,
    GroundWaterFlows,
    DrainAndWellDischarge,
    Percolation,
    CapillaryRise,
    Irrigation,
    IrrigationEfficiency,
    Evaporation,
    AreaFractions,
    InternalSystemProperties,
};

// The title line of a colour map of `column` (1-based) of a group, for a month.
// `hasData` false gives the "no data are present" title.
std::string mapTitle(MapGroup group, int column, int month, bool hasData);

}  // namespace terravel::maps
