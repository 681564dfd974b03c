// Filling a group grid from the edit buffer of the data module, and reading
// it back. The layout of every grid comes from the table of group columns;
// what a cell shows where a value does not apply comes from the applicability
// rules, judged as the editors see the values.
#pragma once

#include "editing/group_grid.h"
#include "model/data_mod.h"

namespace terravel::editing {

struct GridFilling {
    char decimalSeparator = '.';
    // No data set is loaded and the guided construction is not active: every
    // value cell of a group other than Overall and the neighbour relations shows "0".
    bool zeros = false;
    // The Overall grid of a new network before anything was entered: empty
    // cells, the node column numbered 1, 2, 3, ...
    bool emptyOverall = false;
    // Polygons are being removed: the Ki/e column explains the -1.
    bool removing = false;
    // Overall: the number of rows (the polygons, and those being added).
    int overallRows = 0;
    // Network: the number of side columns; 0 for the largest number of sides.
    int networkSides = 0;
};

// The grid of `group` with the values of the data module: the edit buffers
// for the value groups, the geometry for Overall, the network relations for
// Network, Conduct and Resist.
GroupGrid fillGroupGrid(GroupCode group, const TDataMod& data, const GridFilling& filling);

struct GridReading {
    char decimalSeparator = '.';
    // Agricult of a data set opened from a file: a drainage index that goes
    // from 0 to 1 sets the drainage-changed mark.
    bool drainageMarks = true;
};

// What reading a grid back found.
struct ReadBack {
    bool ok = true;
    const char* message = nullptr;  // why the grid was refused
    // Every cell was converted, but the values themselves refuse the save
    // (Conduct and Resist: negative values); the buffer holds them.
    bool valuesRefused = false;
    bool aquiferChanged = false;   // Internal: a polygon's Ksc went from 0 to 1
    bool drainageChanged = false;  // Agricult: a polygon's Kd went from 0 to 1
    bool inflowChanged = false;    // Qinflow: a polygon's Qinf went from 0 to above 0
};

// Grows the network arrays of the data module to `size` internal polygons
// (new entries 0); nothing is cut off.
void growNetwork(TDataMod& data, int size);

// Reads the grid into the data module. Numbers are read with the decimal
// separator given and, when that fails, with the other one of "." and ",".
// An empty cell, or one that shows the not-applicable mark, keeps the stored
// value. When a cell cannot be converted nothing is taken over and the
// result names the group's message.
ReadBack readGroupGrid(const GroupGrid& grid, TDataMod& data, const GridReading& reading);

}  // namespace terravel::editing
