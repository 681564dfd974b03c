// The input data set held in memory: the data module TDataMod.
//
// It keeps resident the general data, the polygon geometry, the network
// relations and the index arrays Ksc, Kd, Kf, Krf, plus two edit buffers (one
// polygonal group and one monthly group at a time). The values of all other
// groups live in their group work files (work_files.h) and pass through the
// edit buffers when a group is edited.
//
// Every per-polygon array is indexed from 0 by polygon position: the internal
// polygons first, in input-file order, then the external polygons. Seasonal
// blocks are indexed from 0 as well (block s is at index s - 1), sides too
// (side s is at index s - 1).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_groups.h"

namespace terravel {

constexpr int MaxSides = 6;               // an internal polygon has 3 to 6 sides
constexpr int MinSides = 3;
constexpr int MaxSeasons = 4;             // seasonal blocks per monthly variable
constexpr int MaxPolygonalSlots = 8;      // slots of the polygonal edit buffer
constexpr int MaxMonthlyVariables = 4;    // variables of the monthly edit buffer
constexpr int MinTotalPolygons = 4;
constexpr int MaxTotalPolygons = 300;

// Ki/e values of the Overall group.
constexpr int KieInternal = 1;
constexpr int KieExternal = 2;
constexpr int KieRemove = -1;

// General data (items of lines 1 to 7 of the input file, plus the counts used
// while the network is being changed).
struct GeneralData {
    std::string Title1 = "New data file";
    std::string Title2 = "Titles are yet to be given. Please do so.";
    int NrOfMonths = 10;                  // the input record labels it "NrOfYears"
    int NrOfSeasons = 1;                  // Ns; the program works with 1
    std::array<double, MaxSeasons> Ts{1.0, 1.0, 1.0, 1.0};  // months; Ts[s-1] = Ts(s)
    int CalcIndex = 1;                    // 1 = stepwise calculation
    int TotNrOfPoly = 5;
    int NrOfIntPoly = 0;                  // derived from the Overall group
    int NrOfExtPoly = 0;                  // derived from the Overall group
    int NrAdded = 0;                      // not in the input file
    int NrRemoved = 0;                    // not in the input file
    int Scale = 10000;                    // 1 cm on the map = Scale cm in the field
    int TimeStep = 1;                     // always 1 (month)
    int Accuracy = 1;                     // 1, 2 or 3 (most accurate)
    bool Stepwise = true;                 // stepwise mode: CalcIndex 1 as read or set for editing
};

// Polygon geometry, group Overall: all polygons (TotNrOfPoly, + NrAdded while adding).
struct PolygonGeometry {
    std::vector<int> Node;     // node numbers, positive and unique
    std::vector<double> X;     // cm on the map
    std::vector<double> Y;     // cm on the map
    std::vector<double> BL;    // bottom level of the aquifer, m
    std::vector<int> Kie;      // Ki/e: 1 internal, 2 external, -1 remove (while removing)
};

// Network relations of the internal polygons (work file Name03). The per-side
// arrays are indexed [side - 1][polygon]; entries beyond NrOfSides are ignored.
struct NetworkRelations {
    std::vector<int> NrOfSides;                                // 3..6
    std::array<std::vector<int>, MaxSides> Neighbour;         // node number at each side
    std::array<std::vector<double>, MaxSides> Kaq;            // aquifer conductivity, m/day
    std::array<std::vector<double>, MaxSides> Ktop;           // transition zone conductivity, m/day
    std::vector<double> Kvert;                                 // semi-confining layer, m/day
    std::vector<double> Dtop;                                  // depth of the semi-confining layer, m
};

// Index arrays of the internal polygons, rounded from their groups whenever
// the group is loaded or saved.
struct IndexArrays {
    std::vector<int> Ksc;   // aquifer type: 0 phreatic, 1 semi-confined (Internal)
    std::vector<int> Kd;    // subsurface drainage 0/1 (Agricult)
    std::vector<int> Kf;    // farmers' responses 0/1 (Agricult)
    std::vector<int> Krf;   // rotation in the farmers' responses 0/1 (Agricult)
    std::vector<int> Kr;    // rotation key of the run, set to 0 when Agricult is loaded
};

// The polygonal edit buffer: Slot[v - 1] holds the v-th stored variable of the
// group being edited. For Name14, Slot[0] holds Cq of the external polygons and
// Slot[s] the heads Hw of block s.
struct PolygonalBuffer {
    std::array<std::vector<double>, MaxPolygonalSlots> Slot;
};

// The monthly edit buffer: Value[v - 1][s - 1] holds variable v of block s,
// one value per internal polygon.
struct MonthlyBuffer {
    std::array<std::array<std::vector<double>, MaxSeasons>, MaxMonthlyVariables> Value;
};

// Copies taken when groups are loaded, used by the applicability rules of the
// monthly groups and to detect later changes. Indexed [s - 1][polygon].
struct GroupCopies {
    std::array<std::vector<double>, MaxSeasons> A;    // from Name18
    std::array<std::vector<double>, MaxSeasons> B;    // from Name18
    std::array<std::vector<double>, MaxSeasons> Gw;   // from Name17
    std::array<std::vector<double>, MaxSeasons> TotalIrrigation;  // Lc + A IaA + B IaB, from Name19
    std::vector<double> Qinf;                          // from Name13; -1 for added polygons
};

// File names of the current data set.
struct DataSetFiles {
    std::filesystem::path InputFileOpened;    // the input file opened
    std::filesystem::path CurrentInputFile;   // the file last saved; names the output files
    std::filesystem::path StepInputFile;      // input file of the current month of a stepwise run
    std::filesystem::path OutputGroupFile;    // the current output group file
    std::filesystem::path OutputFile;         // the output file
    std::array<std::string, 4> GraphTexts;    // further text fields used by the graphs
};

// How the data set's files store it: the two flags of the input file and the
// number of seasonal blocks the work files hold.
struct FileFormat {
    int StoredNrOfSeasons = 1;   // blocks present in the work files (stored block count)
    bool StorEffPerBlock = true; // Storeff given per seasonal block ("99" in line 3)
    bool KrfPresent = true;      // Agricult holds Krf ("1" in line 5)

    // As a file written by the program has it: one block, both flags.
    void reset() { *this = FileFormat{}; }
};

// What the editors keep while a group is edited or the network changed.
struct EditorState {
    int NrOfIntPolyEdited = 0;         // internal polygons of the group being edited
    int NrOfExtPolyEdited = 0;         // external polygons of the group being edited
    int NewTotNrOfPoly = 0;            // total number of polygons after adding or removing
    int TotNrOfPolyBeforeRemoval = 0;  // remembered when removing polygons starts
    int NrOfColumns = 0;               // columns of the grid being edited
    bool NetworkChanging = false;      // polygons are being added or removed
    bool RemovalMismatch = false;      // removal count differs from NrRemoved

    // No group edited, no network change in progress.
    void reset() { *this = EditorState{}; }
};

// The value at a position of a per-polygon (or per-block) array, or `fallback`
// where the array does not reach: the one bounds-checked way to read the
// resident arrays and the edit buffers.
template <typename T>
T valueAt(const std::vector<T>& values, int position, T fallback = T{}) {
    return position >= 0 && position < static_cast<int>(values.size()) ? values[static_cast<size_t>(position)]
                                                                       : fallback;
}
// Whether the array reaches the position.
template <typename T>
bool reaches(const std::vector<T>& values, int position) {
    return position >= 0 && position < static_cast<int>(values.size());
}

class TDataMod {
public:
    TDataMod() = default;

    // Back to the defaults of a new data set with an empty network, as
    // start-up, Restart and reading an input file begin: the data set, its
    // file format (format.reset()) and the editor's counts (editor.reset()).
    // The file names and the output side are kept; the run's own state is
    // reset by RunSession::reset().
    void resetToNewDataSet();

    // Sizes of the resident arrays (contents kept where they exist, new
    // entries 0). Geometry: Node, X, Y, BL, Kie. Network: NrOfSides, every
    // side array, Kvert, Dtop.
    void sizeGeometry(int nrOfPolygons);
    void sizeNetwork(int nrOfInternal);

    // True while polygons are being added / removed.
    bool addingPolygons() const { return general.NrAdded > 0; }
    bool removingPolygons() const { return general.NrRemoved > 0; }

    // Position of the polygon with this node number among the first `count`
    // geometry entries, or -1.
    int positionOfNode(int node, int count) const;

    GeneralData general;
    PolygonGeometry geometry;
    NetworkRelations network;
    IndexArrays index;
    PolygonalBuffer polyBuffer;
    MonthlyBuffer monthBuffer;
    GroupCopies copies;
    FileFormat format;
    EditorState editor;
    DataSetFiles files;
};

}  // namespace terravel
