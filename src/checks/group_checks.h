// The checks made when a data group is saved from its grid, and when the
// general data are saved. Each looks at the values of the group being saved
// (the edit buffers of the data module) with a few keys of the data set,
// shows at most one message, may mark cells that do not apply to a polygon or
// season with -1, and answers accepted (true) or refused (false). A refused
// group is not saved. The full input check before a run is independent of them.
//
// Values: polygonal groups in data.polyBuffer.Slot[v][p] (v = variable - 1,
// p = internal polygon; for Extsal/Exthead p is the external polygon and slot
// 0 holds Cq, slot s the water levels of block s); monthly groups in
// data.monthBuffer.Value[v][s][p].
#pragma once

#include "model/data_mod.h"
#include "model/run_interface.h"

namespace terravel {

// The check for saving `group`, as the group editors call it: the group's own
// check (Overall: the overall geometry, then the network relation check;
// Network: the network relation check; Areas: the monthly negatives, then the
// area fractions; Conduct, Resist, Hydhead, Welldis: none).
bool checkGroupSave(GroupCode group, TDataMod& data, RunInterface& ui);

// The individual checks.
bool checkPolygonCount(const TDataMod& data, RunInterface& ui);                // general data (GD)
bool checkOverallGeometry(TDataMod& data, RunInterface& ui);                   // Overall (OV)
bool checkInternalSystem(const TDataMod& data, RunInterface& ui);              // Internal (IN)
bool checkTotalPorosity(const TDataMod& data, RunInterface& ui);               // Totpor (TP)
bool checkEffectivePorosity(const TDataMod& data, RunInterface& ui);           // Effpor (EP)
bool checkLeachingEfficiency(const TDataMod& data, RunInterface& ui);          // Leaching (LE)
bool checkAgriculturalKeys(const TDataMod& data, RunInterface& ui);            // Agricult (AG)
bool checkDrainageSystem(TDataMod& data, RunInterface& ui);                    // Drainage (DR)
bool checkNonNegative(const TDataMod& data, RunInterface& ui);                 // Saltroot, Qinflow (NN)
bool checkSubsoilSalinity(TDataMod& data, RunInterface& ui);                   // Saltdeep (SD)
bool checkCriticalDepth(const TDataMod& data, RunInterface& ui);               // Critdepth (CD)
bool checkExternalSalinity(const TDataMod& data, RunInterface& ui);            // Extsal (ES)
bool checkMonthlyNegatives(GroupCode group, TDataMod& data, RunInterface& ui);  // MN
bool checkAreaFractions(TDataMod& data, RunInterface& ui);                     // Areas (AR)
bool checkReuse(const TDataMod& data, RunInterface& ui);                       // Reuse (RU)
// Exthead (EH). The network arrays of the data module must hold the saved
// network (Kaq by side), which exempts external polygons behind a closed side.
bool checkExternalLevels(const TDataMod& data, RunInterface& ui);

}  // namespace terravel
