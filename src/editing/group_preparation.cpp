#include "editing/group_preparation.h"

#include <algorithm>

namespace terravel::editing {

namespace {

// Loads a group and, when it loaded, saves it again.
bool loadAndSave(WorkFiles& files, GroupCode group) { return files.loadGroup(group) && files.saveGroup(group); }

}  // namespace

void editAsOneBlock(TDataMod& data) {
    data.general.NrOfSeasons = 1;
    data.general.Ts[0] = 1.0;
    data.general.CalcIndex = 1;
}

void prepareDrainageAndAquiferGroups(WorkFiles& files) {
    TDataMod& data = files.data();
    // Loading Agricult sets Kd; loading Drainage then sets the drain
    // properties of undrained polygons to -1.
    files.loadGroup(GroupCode::Agricult);
    loadAndSave(files, GroupCode::Drainage);
    // Loading Internal sets Ksc; the network and the pressure heads follow it.
    files.loadGroup(GroupCode::Internal);
    loadAndSave(files, GroupCode::Network);
    loadAndSave(files, GroupCode::Hydhead);
    // The monthly groups are rewritten with all the blocks of the data set.
    // The reuse group is judged by the pumping rates as they stand in the
    // work file once saved (to three decimals), as its editor later sees them,
    // so the pumping group is read back after its save.
    data.general.NrOfSeasons = std::clamp(data.format.StoredNrOfSeasons, 1, MaxSeasons);
    if (loadAndSave(files, GroupCode::Welldis)) files.loadGroup(GroupCode::Welldis);
    loadAndSave(files, GroupCode::Reuse);
    editAsOneBlock(data);
}

void prepareMonthlyGroups(WorkFiles& files) {
    files.readGeneralData();
    files.loadGroup(GroupCode::Agricult);
    for (GroupCode group : {GroupCode::Areas, GroupCode::Climate, GroupCode::Surfdrain, GroupCode::Irrigation,
                            GroupCode::Storeff})
        loadAndSave(files, group);
    editAsOneBlock(files.data());
}

}  // namespace terravel::editing
