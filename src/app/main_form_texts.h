// The status lines and hints of the main window, quoted exactly as the
// program shows them.
#pragma once

namespace terravel::app::texts {

// Adjacent literals are joined with nothing between them, so the space before a closing quote is
// what keeps "use" and the next word apart.
inline constexpr const char* statusNotLoadedText =
    "Enter data or use \"Open input\" to see examples in any folder or to edit existing files. Thereafter use "
    "\"Save general input\".";
inline constexpr const char* statusLoadedText =
    "Enter data, then use \"Save data\" and proceed to other data tabsheets, or use \"Save/calculate\" to save all "
    "data and do calculations.";
inline constexpr const char* statusGroupSelection =
    "Select the data group to be edited. To save all data or perform calculations use \"Save/calculate\" on the "
    "General Input tabsheet";
inline constexpr const char* statusGroupEditing = "Use \"Save group\" to save the group data.";
inline constexpr const char* provisionalValues = "Provisional values are shown. Move mouse over edit boxes for hints.";

// The maximum is the sum of its parts, 200 + 100 = 300, and so is the minimum, 1 + 3 = 4. The
// numbers are plain text, so a changed limit must be edited here by hand.
inline constexpr const char* hintTotal =
    "Total number of polygons, maximum 300 (200 internal 100 external),  minimum 4 (1 internal, 3 external. A "
    "larger version can be made available.";
// Runs of spaces inside a literal are kept in the string as they stand.
inline constexpr const char* hintAdded =
    "The total nr. of polygons (internal plus external) can be increased   on the basis of your polygonal map";
inline constexpr const char* hintRemoved =
    "The total nr. of polygons (internal plus external) can be reduced on  the basis of your polygonal map";
// With a scale of 500, 1 cm on the map is 500 cm, or 5 m, in the field.
inline constexpr const char* hintScale =
    "Scale of coordinates used in the polygonal map, 1 cm on the map       equals \"Scale\" cm in the field";
inline constexpr const char* hintMonths = "Nr. of months for which calculations must be done, maximum 99";
inline constexpr const char* hintAccuracy =
    "Accuracy level (1-3, 3 is the most accurate) for calculating ground water flow, usually level 1 is amply "
    "sufficient";

}  // namespace terravel::app::texts
