// Preparing the data groups of an opened data set for editing. Loading a
// group and saving it again applies its not-applicable rules to its work
// file, so that the editors and the input file see -1 where a value does not
// apply; afterwards the editors work with one seasonal block of one month.
#pragma once

#include "model/work_files.h"

namespace terravel::editing {

// The first time the polygonal tab is shown for a data set: the drainage
// groups (Agricult, Drainage), the aquifer groups (Internal, the network,
// Hydhead) and the pumping and re-use groups over all stored blocks.
void prepareDrainageAndAquiferGroups(WorkFiles& files);

// Each time the monthly tab is shown: the general data, the agricultural keys
// and the area, climate, surface drainage, irrigation and storage groups.
void prepareMonthlyGroups(WorkFiles& files);

// The editors edit one block of one month: NrOfSeasons 1, Ts(1) 1.0, stepwise (CalcIndex 1).
void editAsOneBlock(TDataMod& data);

}  // namespace terravel::editing
