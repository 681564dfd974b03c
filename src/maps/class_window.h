// The class window ("Select class limits") of a colour map: the automatic
// limits of the mapped quantity, or limits and colour codes the user prefers,
// 3 to 9 of them. The window shows its cells and sends the user's typing here;
// "Ready" gives the classes of the map or says what is wrong.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "maps/map_classes.h"

namespace terravel::maps {

inline constexpr int automaticLimitCount = 6;
inline constexpr int fewestLimits = 3;
inline constexpr int mostLimits = 9;
// The colour panel shows codes 1 to 14 in the colours the map fills with
// (paletteColour), so that a code looks in the window as on the map.
inline constexpr int colourCodeCount = 14;

// The six automatic limits min + (max - min) k / 7, k = 1..6, unrounded: the
// map classifies by these, whatever the texts that show them.
std::vector<double> automaticLimits(double min, double max);

enum class LimitMode { Automatic, Preferred };

struct ClassWindowOutcome {
    std::optional<ClassLimits> classes;  // set when the map can be drawn
    std::string message;                 // why not, otherwise
};

class ClassLimitWindow {
public:
    // "See map": shows the automatic limits of values from min to max.
    void show(double min, double max);
    // Back to 6 limits (a new retrieval or "See graph").
    void resetLimitCount();

    // The choice "Accept automatic limits" / "Make user preferred limits".
    // Preferred: the automatic cells read "   n.a.", the preference and colour
    // cells are emptied; either way the number of limits returns to 6.
    void setMode(LimitMode mode);
    LimitMode mode() const { return mode_; }
    // "Use n limits" (preferred limits only), n from 3 to 9.
    void setLimitCount(int count);
    int limitCount() const { return count_; }

    // What the window shows: the rows in use, the columns in use (2 or 4),
    // the colour panel and the number-of-limits choice (preferred limits only).
    int visibleRows() const { return mode_ == LimitMode::Automatic ? automaticLimitCount : count_; }
    int visibleColumns() const { return mode_ == LimitMode::Automatic ? 2 : 4; }
    bool colourPanelShown() const { return mode_ == LimitMode::Preferred; }

    // Cells of rows 0..8: the automatic limit (in "%4.2f", or with three
    // significant digits where that would print two limits alike), and the
    // user's texts.
    std::string automaticCell(int row) const;
    const std::string& preferenceCell(int row) const;
    const std::string& colourCodeCell(int row) const;
    void setPreferenceCell(int row, std::string text);
    void setColourCodeCell(int row, std::string text);

    const std::vector<double>& automatic() const { return automatic_; }

    // "Ready": the automatic limits, or the preferred limits with their colour
    // codes. Preferred limits must be numbers that increase from row to row
    // and colour codes whole numbers from 1 to 14; otherwise nothing is drawn.
    ClassWindowOutcome ready() const;

private:
    LimitMode mode_ = LimitMode::Automatic;
    int count_ = automaticLimitCount;
    std::vector<double> automatic_;
    std::vector<std::string> automaticTexts_;
    std::array<std::string, mostLimits> preference_;
    std::array<std::string, mostLimits> colourCode_;
};

// The limits and colour codes typed for a map (the class window's preferred
// limits, or the command line's --limits and --colours), checked as "Ready"
// checks them.
ClassWindowOutcome preferredClasses(const std::vector<std::string>& limits, const std::vector<std::string>& codes,
                                    char decimalSeparator = '.');

}  // namespace terravel::maps
