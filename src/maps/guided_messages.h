// Every text the guided network construction shows the user, in one place.
#pragma once

#include <string>
#include <string_view>

namespace terravel::guided_messages {

// Step 1: rows and columns.
inline constexpr std::string_view tooFewGridLines = "The number of grid lines must be at least 3";
// 59 grid lines are accepted: the text has always read this way.
inline constexpr std::string_view tooManyGridLines = "The number of grid lines must be less than 59";

// Step 2: nodes per row.
inline std::string tooManyNodes(int columns) {
    return " The number of nodes per row cannot be greater than the number of columns available (" +
           std::to_string(columns) + "). Please adjust.";
}

// Steps 3 to 5: coordinates.
inline constexpr std::string_view yNotReal = "The Y-coordinates must be real values";
inline constexpr std::string_view yNotIncreasing = "The values of the Y-coordinates must increase with increasing row number";
inline constexpr std::string_view xNotReal = "The X-coordinates must be real values";
inline constexpr std::string_view xNotIncreasing =
    "The values of the X-coordinates must increase with increasing column number";
inline constexpr std::string_view firstXNotReal = "The first X-coordinates must be real values";
inline constexpr std::string_view firstXOutOfRange =
    "The values of the first X-coordinates must be at least equal to the smallest X given for the columns and "
    "smaller than the largest X";
inline constexpr std::string_view firstXNotOnColumn =
    "The values of the first X-coordinates must be equal to one of the X-coordinates of the columns";

// A box or cell of steps 1 and 2 that holds no whole number. `what` names it
// ("The number of rows", "The number of nodes of row 3").
inline std::string notAnInteger(std::string_view what, std::string_view text) {
    std::string message(what);
    if (text.find_first_not_of(" \t") == std::string_view::npos) return message + " must be a whole number; nothing was given.";
    return message + " must be a whole number; \"" + std::string(text) + "\" is not one.";
}

// Step 5: a row whose last node would lie on a column that does not exist.
// `nodes` is the number the construction uses (an inner row has at least 3).
inline std::string rowBeyondLastColumn(int row, int firstColumn, int nodes, int enteredNodes, int columns) {
    std::string message = "The last node of row " + std::to_string(row) +
                          " would lie beyond the last column: the row starts on column " + std::to_string(firstColumn) +
                          " of " + std::to_string(columns) + " and has " + std::to_string(nodes) + " nodes";
    if (nodes != enteredNodes) message += " (a row between the first and the last has at least 3)";
    return message + ". Please adjust the first X-coordinate or the number of nodes of row " + std::to_string(row) + ".";
}

// The construction.
inline std::string identified(int internal, int external) {
    return "Terravel has identified " + std::to_string(internal) + " internal polygons and " + std::to_string(external) +
           " external polygons.";
}
inline constexpr std::string_view noInternalPolygons =
    "Terravel could not identify internal polygons. The polygonal network could not be made. Please try again.";

// The completion.
inline constexpr std::string_view defaultTitle1 = "NO TITLE WAS GIVEN. Network map was made under guided input";
inline constexpr std::string_view defaultTitle2 = "Internal nodes are surrounded by polygonal boundary nodes";
inline constexpr std::string_view reviewQuestion = "Would you like to review the network data?";
inline constexpr std::string_view enterBottomLevels =
    " Please enter values of aquifer bottom level.  Thereafter complete the other data groups.   However, if the "
    "network map is not satisfactory it may be better to use \"Restart\" in the general input tabsheet after "
    "cancelling the data group.";

// Closing the window before the network was accepted.
inline constexpr std::string_view notSaved = "Guided network data were not saved. Please try again.";

}  // namespace terravel::guided_messages
