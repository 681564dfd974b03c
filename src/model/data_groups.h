// The data groups and their work files, as tables: what differs between the
// 24 groups and the 21 work files is data here, not code in the readers and
// writers. The work-file readers and writers, the input file, the input record
// and the adding and removing of polygons all take their layouts, orders and
// number formats from these tables.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace terravel {

// The 21 group work files, named as they are on disk.
enum class WorkFile {
    Name0, Name01, Name02, Name03, Name04, Name05, Name06, Name07, Name08, Name09, Name10,
    Name11, Name12, Name13, Name14, Name15, Name16, Name17, Name18, Name19, Name20
};
constexpr int WorkFileCount = 21;
std::string_view workFileName(WorkFile file);   // "Name0", "Name01", ..
WorkFile workFileByIndex(int index);            // 0 -> Name0, 1 -> Name01, .., 20 -> Name20
inline int workFileIndex(WorkFile file) { return static_cast<int>(file); }

// The data groups as the editors, the checks and the messages name them.
enum class GroupCode {
    Overall, Network, Internal, Conduct, Resist, Totpor, Effpor, Leaching, Agricult, Drainage,
    Saltroot, Saltdeep, Extsal, Critdepth, Hydhead, Qinflow,                          // polygonal
    Areas, Climate, Surfdrain, Irrigation, Storeff, Welldis, Reuse, Exthead           // monthly
};
constexpr int GroupCodeCount = 24;
constexpr int PolygonalGroupCount = 16;  // Overall .. Qinflow; the monthly groups follow

// --- number formats -----------------------------------------------------------

// A value right-aligned in `width` characters with `decimals` decimals (an
// integer when decimals is 0 and the field says so). `NotGivenField` writes the
// text " -1 " instead of the value, as a blank set and the values that do not
// apply in some groups hold it.
struct NumberField {
    int width = 8;
    int decimals = 3;
    bool notGiven = false;
    bool integer = false;  // written as a whole number (node numbers, neighbours, Ki/e)
};
constexpr NumberField fixedField(int width, int decimals) { return NumberField{width, decimals, false, false}; }
constexpr NumberField integerField(int width) { return NumberField{width, 0, false, true}; }
constexpr NumberField NotGivenField{0, 0, true, false};
// A blank set of work files (a new network) holds " -1 " for every value.
constexpr NumberField blankSetField = NotGivenField;

// --- work files ---------------------------------------------------------------

// How the values of a work file are arranged.
enum class FileLayout {
    GeneralData,  // Name0: lines 1 to 7 of the input file
    Geometry,     // Name01: five pairs of lines, internal then external polygons
    Network,      // Name03: a line per internal polygon with its sides, then a Kvert and a Dtop line
    PerPolygon,   // one line per variable, one value per internal polygon
    External,     // Name14: Cq of the external polygons, then their heads Hw, one line per block
    PerBlock,     // one line per variable and block (block 1 first), one value per internal polygon
};

// Whether a stored value applies to a polygon (the rules themselves are in
// applicability.h; this names which one a variable follows).
enum class Applies {
    Always,
    ALand,        // land under group A crops is present
    BLand,        // land under group B crops is present
    ULand,        // unirrigated land is present
    Drained,      // a subsurface drainage system is present (Kd)
    Wells,        // water is pumped from wells (Gw)
};

// What saving a group does with a value that does not apply.
enum class NotApplicableOnSave {
    Kept,           // written as it stands in the buffer
    MarkedMinusOne, // set to -1 in the buffer first, then written in the group's format
    WrittenNotGiven // written as the text " -1 ", the buffer left alone
};

struct StoredVariable {
    std::string_view symbol;
    NumberField save;       // written when the group is saved
    NumberField addRemove;  // written when polygons are added or removed
    Applies applies = Applies::Always;
};

struct WorkFileLayout {
    WorkFile file;
    FileLayout layout;
    int nrOfVariables;  // value variables stored (0 for Name0, Name01 and Name03; 1 for Name14)
    std::array<StoredVariable, 4> variables;
    NotApplicableOnSave onSave = NotApplicableOnSave::Kept;
    // Loading sets the values that do not apply (judged by Kd, and by the
    // area fractions being loaded) to -1.
    bool marksOnLoad = false;
    std::string_view inputGroup;  // the group as the input file reader names it in its messages
};

const WorkFileLayout& workFileLayout(WorkFile file);
inline int variablesOf(WorkFile file) { return workFileLayout(file).nrOfVariables; }
inline bool isMonthlyFile(WorkFile file) { return workFileLayout(file).layout == FileLayout::PerBlock; }

// The work files of the groups in the order they stand in the input file
// (Name0 aside: it holds lines 1 to 7).
std::span<const WorkFile> inputFileOrder();
// The group files in the order in which polygons are added and removed.
std::span<const WorkFile> polygonChangeOrder();
// The group files written by a blank set, in their order.
std::span<const WorkFile> blankSetOrder();

// The network file written by the editors, by the removal of polygons, into
// the input file, and as a blank set.
struct NetworkFormat {
    NumberField node;        // width 0: the node number without padding
    NumberField neighbour;
    NumberField Kaq, Ktop;
    NumberField Kvert, Dtop;
};
inline constexpr NetworkFormat networkSaveFormat{integerField(0), integerField(5), fixedField(8, 2), fixedField(8, 2),
                                                 fixedField(8, 2), fixedField(10, 4)};
inline constexpr NetworkFormat networkRemoveFormat{integerField(5), integerField(4), fixedField(8, 3), fixedField(8, 3),
                                                   fixedField(8, 3), fixedField(10, 5)};
inline constexpr NetworkFormat networkInputFileFormat{integerField(0), integerField(4), fixedField(8, 3),
                                                      fixedField(8, 3), fixedField(8, 2), fixedField(10, 4)};
inline constexpr NetworkFormat networkBlankFormat{integerField(5), integerField(5), NotGivenField, NotGivenField,
                                                  NotGivenField, NotGivenField};

// --- data groups --------------------------------------------------------------

// What a row of the group's grid stands for.
enum class RowKind {
    EveryPolygon,            // Overall: internal and external polygons
    InternalPolygon,
    Side,                    // Conduct: one row per side of each internal polygon
    ExternalPolygon,         // Extsal
    InternalPolygonByBlock,  // the monthly groups: one row per polygon and seasonal block
    ExternalPolygonByBlock,  // Exthead
};

struct GroupInfo {
    GroupCode code;
    std::string_view name;        // "Overall", "Climate", ..
    std::string_view caption;     // the editor caption
    WorkFile workFile;
    bool monthly;
    int nrOfVariables;            // variables loaded from the work file for this group
    std::array<std::string_view, 5> symbols;  // editor symbols in stored order ("" when fewer)
    RowKind rows;
};
// One entry per group code, in the order of GroupCode.
const GroupInfo& groupInfo(GroupCode code);
inline bool isPolygonalGroup(GroupCode code) { return static_cast<int>(code) < PolygonalGroupCount; }
std::string_view groupName(GroupCode code);

}  // namespace terravel
