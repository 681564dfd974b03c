// What the output tab offers and how its tables look: the output categories,
// the groups of quantities read from the monthly output file, and the titles,
// column headers and dash lines of every table.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace terravel {

enum class OutputCategory {
    PolygonalCharacteristics,
    SoilSalinities,         // CrA
    UndergroundSalinities,  // Cxf
    OtherSalinities,        // Cti
    SaltStorage,            // Zs
    GroundwaterFlows,       // Gti
    DrainWellDischarge,     // Gd
    WaterTableDepth,        // Dw
    Percolation,            // LrA
    CapillaryRise,          // RrA
    Irrigation,             // It
    EfficiencySufficiency,  // FfA
    Evaporation,            // EaU
    AreaFractions,          // A
    FrequencyFile,
    FlowFile,
    WaterSaltBalance,  // the balance files beside the output file
};

enum class TableType { PerMonth, PerPolygon };

// A place of one quantity in a group: on the group's first (0) or second (1)
// line, in value field `field` (0 for the value after the first label).
struct QuantityPlace {
    int line = 0;
    int field = 0;
};

// A group of quantities as read from one block of the monthly output file.
struct OutputGroupLayout {
    std::string_view key;         // the group key
    std::string_view firstLabel;  // the first label of the group's first line
    int lineCount = 1;            // 1 or 2 lines
    int quantityCount = 0;        // 1..7
    std::array<QuantityPlace, 7> places{};
    // Io of the key It is taken only when this label field of the second line
    // reads "Io="; otherwise it does not apply.
    int checkedLabelQuantity = -1;
    std::string_view checkedLabel;
};

struct OutputCategoryInfo {
    OutputCategory category;
    std::string_view caption;   // radio-button caption, trailing blanks kept
    std::string_view name;      // command-line name: the table key, or poly / frq / gwt
    std::string_view tableKey;  // "" for the whole-table categories
    std::string_view readKey;   // the group read from the output file
    // Indices into the read group of the quantities the table shows, in order.
    std::array<int, 7> shown{};
    int shownCount = 0;
};

struct TableTexts {
    std::string_view key;
    std::string_view perMonthTitle1, perMonthTitle2, perMonthHeader, perMonthDash;
    std::string_view perPolygonTitle1, perPolygonTitle2, perPolygonHeader, perPolygonDash;
};

const OutputCategoryInfo& categoryInfo(OutputCategory category);
// Every category in the order of the output tab's buttons: the tab makes one
// button per entry, so a new category is one more entry here.
std::span<const OutputCategoryInfo> outputCategories();
// By command-line name (CrA, ..., poly, frq, gwt, bal); nothing when unknown.
std::optional<OutputCategory> categoryByName(std::string_view name);
// By table key (CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA, It, FfA, EaU, A).
std::optional<OutputCategory> categoryByTableKey(std::string_view key);

const OutputGroupLayout* groupLayout(std::string_view readKey);
const TableTexts* tableTexts(std::string_view tableKey);

inline bool isWholeTableCategory(OutputCategory category) {
    return category == OutputCategory::PolygonalCharacteristics || category == OutputCategory::FrequencyFile ||
           category == OutputCategory::FlowFile;
}

// Categories whose tables are groups of the output file, which graphs and
// colour maps draw.
inline bool hasOutputGroups(OutputCategory category) {
    return !isWholeTableCategory(category) && category != OutputCategory::WaterSaltBalance;
}

// For these keys a negative value is a real value, not "does not apply".
inline bool negativeValuesAreReal(std::string_view tableKey) { return tableKey == "Dw" || tableKey == "Gti"; }

}  // namespace terravel
