// What "Save group" does for each group of a loaded data set, as a table:
// the check, the work file, the message, the message when the group's mark is
// set, and where the user is led next. A cascade reads as rows of this table:
// Agricult -> Drainage -> Saltdeep -> Welldis -> Reuse (the drainage-changed
// mark); Internal -> Conduct -> Resist -> Hydhead (the aquifer-changed mark);
// Areas -> Climate -> Surfdrain -> Irrigation -> Storeff (the areas-changed
// mark, two presses each). A new network and the adding and removing of
// polygons have sequences of their own (editor_session.h).
#pragma once

#include <string_view>

#include "model/data_groups.h"

namespace terravel::editing {

// The check a save runs once the grid was read.
enum class SaveCheck {
    None,
    OverallAndNetwork,   // overall geometry, then the network relations
    Network,             // the network relations
    InternalSystem,
    TotalPorosity,
    EffectivePorosity,
    LeachingEfficiency,
    AgriculturalKeys,
    DrainageSystem,
    NonNegative,
    SubsoilSalinity,
    CriticalDepth,
    ExternalSalinity,
    MonthlyNegatives,
    MonthlyNegativesAndAreas,
    Reuse,
    ExternalLevels,
};

// The marks of the editor session that lead from one group to the next.
enum class Mark { None, DrainageChanged, AquiferChanged, InflowChanged, AreasChanged };

// Where the user goes after a save.
struct Continuation {
    enum class Kind {
        GroupList,       // back to the group list of the tab
        Open,            // the group `group` opens
        OpenMonthly,     // the monthly tab shows and `group` opens there
        PolygonalTab,    // the polygonal tab shows its group list
        NetworkMap,      // the group list, and the network map shows
    };
    Kind kind = Kind::GroupList;
    GroupCode group = GroupCode::Overall;
};

// What differs from the common sequence.
enum class SaveSpecial {
    None,
    LoadsInternalFirst,  // Conduct, Resist: Name02 is loaded before the grid is read
    ShownAgainOnMark,    // Qinflow: a rising inflow shows the grid again and saves nothing
    StoresRefused,       // Areas: a refused check stores the values all the same and starts the areas cascade
    TwoPressesOnMark,    // Climate .. Storeff in the areas cascade: the first press shows the grid again
    NetworkLoaded,       // Exthead: the aquifer types and the network are loaded for the check
    RotationFlagStored,  // Agricult: without the mark the file holds Krf from now on
};

struct SaveSequence {
    GroupCode group;
    SaveCheck check;
    WorkFile file;                        // saved to
    Mark mark;                            // the mark that chooses the second message and continuation
    std::string_view message;             // without the mark
    std::string_view messageWithMark;     // with the mark
    Continuation then;                    // without the mark
    Continuation thenWithMark;            // with the mark
    Mark clearsWithMark = Mark::None;     // the mark this save clears when it was set
    bool clearsSecondPass = false;        // the second-pass mark of the areas cascade is cleared
    SaveSpecial special = SaveSpecial::None;
};

// The sequence of a group of a loaded data set.
const SaveSequence& saveSequence(GroupCode group);

}  // namespace terravel::editing
