// Every text that the input checks write to the error list or show in a
// message box, in one place. The texts are the system's own and are used
// exactly as they stand (their spelling included); numbers are inserted by the
// functions below.
#pragma once

#include <string>
#include <string_view>

namespace terravel::messages {

// ---- Error list of the full input check ("error.lst") ----

inline constexpr std::string_view ErrorListName = "error.lst";
// The input check appends the file name straight after the trailing blank and follows this line
// with an empty one. The code that looks for findings skips exactly these two lines, so a third
// heading line would be counted as an error.
inline constexpr std::string_view ErrorListHeader = " THE FOLLOWING ERRORS WERE FOUND IN: ";

// General data
inline constexpr std::string_view G1 = " The total number of nodes must be at least 4";
// Written for 0 as well as for negative counts. A count of 0 does not by itself end the check,
// while a negative one also breaks the polygon count limit and stops it.
inline constexpr std::string_view G2 = " The number of internal nodes must be > 0";
inline constexpr std::string_view G3 = " There must be at least 3 external nodes";
inline constexpr std::string_view G4 = " The scale should be at least 200";
// The input check sets the time step to 1 before it applies this rule, so the line appears exactly
// when the file gives fewer than 1 month.
inline constexpr std::string_view G5 = " The time step should be at least 1 and less than the number of months";

// Once-only rules
inline constexpr std::string_view P1 = " The total porosity must be >0 and <1";
// Per is compared with Ptr, Pex with Ptx and Peq with Ptq, and one line stands for all polygons
// that fail. Equal values fail too: Per 0.4 with Ptr 0.4 writes it.
inline constexpr std::string_view P2 = " The effective porosity must be >0 and < total the porosity";
inline constexpr std::string_view P3 =
    " The storativity Psq of the semi confining layer must be >0 and < total the porosity";
inline constexpr std::string_view L1 = " The leaching efficiency Flr of the root zone must be >0";
inline constexpr std::string_view L2 = " The leaching efficiency Fls of surface draiange must be >0";
inline constexpr std::string_view L3 = " Leaching efficiencies Flx and/or Flq should be >0";
// One line covers all the keys. Kf and Krf take part only outside a stepwise calculation, and Krf
// only where Kf is 1.
inline constexpr std::string_view K1 = " Keys for agr. pract. (Kd, Kf, Kr, Kw) have irregular values (not 0 or 1)";
// Applies only where Kd is at least 1, and both bounds are strict: with Dr 0.5 and Dx 1.5 a Dd of
// 1 passes, while 0.5 and 2 do not.
inline constexpr std::string_view D1 = " The drains should be in the transition zone: Dr < Dd < Dr+Dx";
inline constexpr std::string_view D2 = " Drainage reaction factors QH1 and QH2 cannot be negative";
inline constexpr std::string_view R1 = " Rainfall (Rain) cannot be negative";
inline constexpr std::string_view A2 = " Area fractions must be >=0 and =<1";
inline constexpr std::string_view F1 = " Field irrigation should be >=0";
inline constexpr std::string_view U1 = " Drain water re-use Gu cannot be negative";
inline constexpr std::string_view U2 = " The well discharge Gw cannot be negative";
// Tested only where Gw is above 0, so an Fw outside the range is accepted for a polygon and season
// without discharge.
inline constexpr std::string_view U3 = " Re-use fraction Fw of well water must be >=0 and =<1";
inline constexpr std::string_view U4 = " The drainage control factor Fcd must be >=0 and =<1";
inline constexpr std::string_view C1 = " The critical depth Dc of the water water table must be >0";
inline constexpr std::string_view E1 = " Aquifer salinities of the external nodes should be >0";
inline constexpr std::string_view M1 = " Storage efficiencies FsA, FsB and/or FsU must be >0 and <1";
inline constexpr std::string_view M2 = " Evaporation EPa, EPb and/or EPu must be >0";
inline constexpr std::string_view M3 = " Irrigation canal losses Lc must be >0";
inline constexpr std::string_view M4 = " The salinity Cic of the irrigation water must be >0";
inline constexpr std::string_view M5 = " Surface flows SiU and SoU cannot be negative";
inline constexpr std::string_view M6 = " Surface drainage SoA and/or SoB cannot be negative";
inline constexpr std::string_view M7 = " Rice crop indices RcA and RcB can only be 0 or 1";

// A node number in a field of 3 characters, a season number in 2 (wider when needed).
std::string nodeField(long long node);
std::string seasonField(int season);

// Rules that name a polygon (node is its node number)
std::string O1(long long node);
std::string O2(long long node);
// In the input check this line is followed by LimitTooManySides, which ends the check, because a
// network line with that many sides cannot be held.
std::string O3(long long node);
std::string I1(long long node);
std::string I2(long long node);
// Equality is reported as well: SL 10, Dr 1 and Dx 3 leave 6, so a BL of 6 writes this line.
std::string I3(long long node);
std::string I4(long long node);
std::string N1(long long node);
std::string N2(long long node);
std::string N3(long long node, long long neighbour);
std::string N4(long long node, long long neighbour);
// Written when the number of polygons that carry the listed neighbour numbers differs from the
// number of sides. An unknown neighbour therefore gives this line besides its own.
std::string N5(long long node);
std::string S1(long long node);
std::string S2(long long node);
std::string S3First(long long node);
// The second half of one finding that takes two lines in the list. It names no polygon, so it has
// to follow S3First directly.
std::string S3Second();
std::string A3First(long long node);
// The season counts from 1, so a caller with an index from 0 adds 1. The line completes A3First,
// which names the polygon.
std::string A3Second(int season);
// A season block of no length, or longer than a year, is not run.
std::string SeasonLength(int season);
std::string Q1(long long node);
std::string Q2(long long node);
std::string Z1(long long node);
std::string Z2(long long node);
std::string Z3(long long node);
std::string W1(long long node);
std::string W2(long long node);
std::string W3(long long node);

// Network geometry of the run: polygon by its sequence number, neighbour by its node number.
std::string CoordinatesFirst(long long polygon, long long neighbour);
std::string CoordinatesSecond();

// Limits the rules above rely on. A file that breaks one cannot be run.
std::string LimitSeasons(long long nrOfSeasons);
// This limit, LimitSeasons and LimitTooManySides end the input check at once, since the reads that
// follow depend on the counts. The other Limit lines are added to the list and reading goes on.
std::string LimitPolygonCounts(long long total, long long internal, long long external);
std::string LimitTooManyInternal(long long counted, long long internal);
std::string LimitNodeNumbers(long long position, long long node, long long total);
std::string LimitTooManySides();
std::string LimitUnknownNeighbour(long long node, long long neighbour);
// Takes the text as it stands in the file, because the entry may not be a number at all.
std::string LimitAccuracy(std::string_view text);

// The input file cannot be used at all.
std::string CannotOpen(const std::string& file);
std::string UnreadableNumber(const std::string& file, int line, std::string_view text, std::string_view expected);
std::string EndOfFile(const std::string& file, int line, std::string_view expected);
// Reaches the caller only through the failure text of the result, as the list itself is what could
// not be written.
std::string ErrorListNotWritten(const std::string& file);

// ---- Network relation checks (message boxes) ----

inline constexpr std::string_view NegativeNeighbour = "The neighbor node numbers must be positive";
inline constexpr std::string_view TooFewSides = "The number of sides must be at least 3";
inline constexpr std::string_view OccurrencesPrefix =
    "The occurrences of a node number as a neighbor do not correspond to the number of sides of that node,  "
    "or a neighbor node number is not existing in the in the Overall data group,  or there are duplicate "
    "neighbors of one polygon. The errors concern node:  ";
std::string SameCoordinates(long long node, long long neighbour);
inline constexpr std::string_view CoordinateProblemPrefix =
    "There is a coordinate problem related to the following (Node,Neighbor) combination: ";
std::string CoordinateProblemPair(long long node, long long neighbour);
inline constexpr std::string_view NegativeConductivities = "Negative data are present. Please correct.";
// Six side slots per polygon: a count above six cannot be held.
inline constexpr std::string_view TooManySides = "The number of sides must not be more than 6";

// ---- Group save checks (message boxes) ----

inline constexpr std::string_view GDTooMany =
    "The total number of polygons plus the number added minus the number removed cannot be greater than 300. "
    "A larger version can be made available.";
// The total compared is the present number plus those added minus those removed: 5 polygons with
// none added and 2 removed give 3 and show this text.
inline constexpr std::string_view GDTooFew =
    "The total number of polygons plus the number added minus the number removed cannot be less than 4";
inline constexpr std::string_view OVNegativeNode = "The node numbers must be positive";
inline constexpr std::string_view OVIndex = "The internal/external index must be 1 or 2";
// Used only while polygons are being removed. Outside a removal an entry marked for removal is
// refused with OVIndex instead.
inline constexpr std::string_view OVRemovalCount =
    "The number of nodes with removal index -1 does not correspond to the number of nodes to be removed as "
    "indicated under the general data.  Please adjust.";
inline constexpr std::string_view INThickness =
    "The roozone depth Dr and the transition zone thickness Dt must all be greater than 0.1 m.";
inline constexpr std::string_view INAquiferType = "The index for auifer characteristics can only be  0  or  1";
inline constexpr std::string_view TPRange = "The total porosity should be between 0.1 and 0.9";
inline constexpr std::string_view EPRange = "The effective porosity should be between 0.01 and 0.5";
// Among the group save checks this is the one text that does not refuse the group: it is shown and
// the save goes on.
inline constexpr std::string_view EPStorativityWarning =
    "Warning: the storativity of the semi-confined aquifer seems too large.";
inline constexpr std::string_view LERange = "The leaching efficiency should be between 0.01 and 2";
inline constexpr std::string_view AGDrainageIndex = "The drainage index Kd must be 0 or 1";
// Shared by the checks for drainage, salinities, inflow and critical depth, so a change of wording
// shows in all of them.
inline constexpr std::string_view NegativeValues = "You have changed input data. Please adjust all negative values";
inline constexpr std::string_view MNAreas =
    "You have made input changes. Please adjust all negative data, including the rice cropping index.";
inline constexpr std::string_view MNOther = "You have made input changes. Please adjust all negative data.";
inline constexpr std::string_view ARRange = "Area fractions must be between 0 and 1";
inline constexpr std::string_view ARRice = "Rice crop indices can only be 0 or 1";
// Each fraction can be within range by itself and still lead here: 0.7 and 0.4 make 1.1.
inline constexpr std::string_view ARSum =
    "The sum of area fraction A under type A crops plus area fraction B under type B crops cannot be more than 1";
inline constexpr std::string_view RUDrainage = "The re-use of drainage water cannot be negative";
inline constexpr std::string_view RUWells = "The re-use fraction of well water must be between 0 and 1";
inline constexpr std::string_view EHLevels =
    "In each season the initial external water level must be higher than the bottom level of the aquifer.";

}  // namespace terravel::messages
