/*
 * Puts numbers and names into fixed sentences and returns them as strings. Nothing is tested,
 * printed or remembered here: the caller finds the problem, picks the function and decides what
 * happens to the text. Limits such as 0.1 m, 6 sides or 4 seasons are plain words in the
 * sentences, so a changed check needs its wording changed too. Functions whose names end in First
 * and Second build the two parts of one message.
 */
#include "checks/check_messages.h"

#include "checks/run_input.h"
#include "model/number_forms.h"

namespace terravel::messages {

// Sets the form of a node number for the messages built with around; other messages insert plain
// decimal numbers with std::to_string.
std::string nodeField(long long node) { return formatInt(node, 3); }
std::string seasonField(int season) { return formatInt(season, 2); }

namespace {

// Adds no blanks of its own: the texts before and after must bring those they need. Both are
// copied, so they have to live only during the call.
std::string around(std::string_view before, long long node, std::string_view after) {
    std::string text(before);
    text += nodeField(node);
    text += after;
    return text;
}

}  // namespace

std::string O1(long long node) {
    return around(" The index Kei for internal/external nodes in polygon ", node, " should be 1 or 2");
}
std::string O2(long long node) { return around(" The number of sides of polygon", node, " should be at least 3"); }
std::string O3(long long node) {
    return around(" The number of sides of polygon", node, " should not be more than 6");
}
std::string I1(long long node) {
    return around(" The rootzone thickness Dr in node ", node, " should be greater than 0.1 m");
}
std::string I2(long long node) {
    return around(" The transition zone thickness Tra in node ", node, " should be greater than 0.1 m");
}
// With SL = 10, Dr = 1 and Tra = 2 the rule in the text asks for a bottom level BL below 7.
std::string I3(long long node) {
    return around(" The bottom level in node ", node, " is too high, take care that SL-Dr-Tra>BL");
}
std::string I4(long long node) { return around(" The aquifer type in node ", node, " should only be 0 or 1"); }
std::string N1(long long node) {
    return around(" A neighbouring node number of node ", node, " is inconsistent.");
}
std::string N2(long long node) { return around(" Duplicate neighbor nodes of node ", node, " should be avoided."); }
// The order of the arguments gives the direction, from node to neighbour. Both are plain integers,
// so a swapped call still compiles.
std::string N3(long long node, long long neighbour) {
    return around(" The conductivity Khor from node ", node, " to ") + nodeField(neighbour) + " should be >0.";
}
std::string N4(long long node, long long neighbour) {
    return around(" The conductivity TopCond from node ", node, " to ") + nodeField(neighbour) + " should be >0.";
}
std::string N5(long long node) {
    return around(" The number of neighbouring nodes of node ", node, " is inconsistent.");
}
std::string S1(long long node) { return around(" The hydr. cond. Kver of node ", node, " should not be negative"); }
std::string S2(long long node) {
    return around(" The depth Dtop of the semi-conf. layer in node ", node, " should not be negative");
}
// Stops at the node number; S3Second goes on with the sentence and brings the blank that parts
// them.
std::string S3First(long long node) { return around(" The depth Dtop of the semi-conf. layer in node ", node, ""); }
std::string S3Second() { return " cannot be greater than its bottom depth Dr+Dx."; }
// Fractions of 0.6 and 0.5 add up to 1.1 and break this rule, while exactly 0 and exactly 1 are
// allowed. The node stands in this part, the season in A3Second.
std::string A3First(long long node) {
    return around(" The sum of the irrigated area fractions A and B of node", node, "");
}
std::string A3Second(int season) { return " and in season " + seasonField(season) + " must be >=0 and =<1"; }
std::string SeasonLength(int season) {
    return " The duration of season" + seasonField(season) + " must be greater than 0 and at most 12 months";
}
std::string Q1(long long node) {
    return around(" The aquifer inflow/outflow conditions in node ", node, " cannot be negative");
}
std::string Q2(long long node) {
    return around(" The aquifer inflow salinity in node ", node, " cannot be negative");
}
std::string Z1(long long node) {
    return around(" The initial root zone salinity in node ", node, " cannot be negative");
}
std::string Z2(long long node) {
    return around(" The initial transition zone salinity in node ", node, " cannot be negative");
}
std::string Z3(long long node) {
    return around(" The initial aquifer salinity SCa in node ", node, " cannot be negative");
}
std::string W1(long long node) {
    return around(" The water table in polygon in node ", node, " is below the aquifer bottom");
}
std::string W2(long long node) {
    return around(" The thickness of the aquifer in node ", node, " is less than 0.1 m");
}
std::string W3(long long node) {
    return around(" The aquifer bottom in node ", node, " is less than 0.1 m below the soil surface");
}

std::string CoordinatesFirst(long long polygon, long long neighbour) {
    return " The coordinates of polygon " + nodeField(polygon) + " and/or " + nodeField(neighbour) +
           " are incorrect,";
}
std::string CoordinatesSecond() { return " or the nodal network relations are wrong here."; }

std::string LimitSeasons(long long nrOfSeasons) {
    return " The number of seasons is " + std::to_string(nrOfSeasons) + "; it must be 1 to 4";
}
// Counts of 10, 7 and 2 break the rule because 7 plus 2 is 9. The closing words cover counts that
// add up but cannot be, such as 5 from 7 and -2.
std::string LimitPolygonCounts(long long total, long long internal, long long external) {
    return " The total number of nodes (" + std::to_string(total) + ") must be the number of internal nodes (" +
           std::to_string(internal) + ") plus the number of external nodes (" + std::to_string(external) +
           "), none negative";
}
std::string LimitTooManyInternal(long long counted, long long internal) {
    return " There are " + std::to_string(counted) + " nodes with index Kei = 1, more than the " +
           std::to_string(internal) + " internal nodes";
}
// The arguments come out in another order than they go in: position 3, node 7 and total 20 read as
// 1 to 20, polygon 3, node number 7.
std::string LimitNodeNumbers(long long position, long long node, long long total) {
    return " The node numbers must be 1 to " + std::to_string(total) +
           " in the order of the node lists; polygon " + std::to_string(position) + " has node number " +
           std::to_string(node);
}
std::string LimitTooManySides() {
    return " A polygon with more than 6 sides cannot be loaded; the input is not checked further";
}
// The neighbour is printed first though it is the second argument: 4 and 99 give neighbouring node
// 99 of node 4.
std::string LimitUnknownNeighbour(long long node, long long neighbour) {
    return around(" The neighbouring node ", neighbour, " of node ") + nodeField(node) + " is not a node number";
}
// The quotes make an empty or blank text visible. The 7 is fixed wording and must follow the
// layout of the input file.
std::string LimitAccuracy(std::string_view text) {
    return " The accuracy level must be 1, 2 or 3; line 7 holds \"" + std::string(text) + "\"";
}

// The number follows MaxMonths, but the thousand years are plain words; change both together.
std::string LimitMonths(long long nrOfMonths) {
    return " The number of months is " + std::to_string(nrOfMonths) + "; it can be at most " +
           std::to_string(MaxMonths) + " (a thousand years)";
}

std::string CannotOpen(const std::string& file) { return " The input file " + file + " cannot be opened"; }
std::string UnreadableNumber(const std::string& file, int line, std::string_view text, std::string_view expected) {
    return " The input file " + file + " cannot be read further: line " + std::to_string(line) + " holds \"" +
           std::string(text) + "\" where " + std::string(expected) + " is expected";
}
std::string EndOfFile(const std::string& file, int line, std::string_view expected) {
    return " The input file " + file + " ends at line " + std::to_string(line) + " before " + std::string(expected);
}
std::string ErrorListNotWritten(const std::string& file) {
    return "The error list " + file + " cannot be written";
}

std::string SameCoordinates(long long node, long long neighbour) {
    return "Node " + std::to_string(node) + " and its neighbor " + std::to_string(neighbour) +
           " have the same coordinates." + "  Please adjust";
}
// Nodes 3 and 12 give (3,12) with one blank before and two after, which keep pairs apart when
// several stand in a row.
std::string CoordinateProblemPair(long long node, long long neighbour) {
    return " (" + std::to_string(node) + "," + std::to_string(neighbour) + ")  ";
}

}  // namespace terravel::messages
