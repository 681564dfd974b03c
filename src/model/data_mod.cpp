#include "model/data_mod.h"

#include <algorithm>

namespace terravel {

namespace {

constexpr std::array<std::string_view, WorkFileCount> workFileNames{
    "Name0",  "Name01", "Name02", "Name03", "Name04", "Name05", "Name06", "Name07", "Name08", "Name09", "Name10",
    "Name11", "Name12", "Name13", "Name14", "Name15", "Name16", "Name17", "Name18", "Name19", "Name20"};

using G = GroupCode;
using W = WorkFile;

const std::array<GroupInfo, GroupCodeCount> groups{{
    {G::Overall, "Overall", "Overall system geometry", W::Name01, false, 5, {"Node", "X", "Y", "BL", "Ki/e"}},
    {G::Network, "Network", "Nodal network relations", W::Name03, false, 1, {"Side"}},
    {G::Internal, "Internal", "Internal system properties", W::Name02, false, 4, {"SL", "Dr", "Dt", "Aq. type"}},
    {G::Conduct, "Conduct", "Hydraulic conductivity", W::Name03, false, 2, {"Kaq", "Ktop"}},
    {G::Resist, "Resist", "Hydraulic resistence", W::Name03, false, 2, {"Kvert", "Dtop"}},
    {G::Totpor, "Totpor", "Total porosity in soil strata", W::Name04, false, 3, {"Ptr", "Ptx", "Ptq"}},
    {G::Effpor, "Effpor", "Effective porosity soil strata ", W::Name05, false, 4, {"Per", "Pex", "Peq", "Psq"}},
    {G::Leaching, "Leaching", "Leaching efficiency in strata", W::Name06, false, 4, {"Flr", "Flx", "Flq", "Fls"}},
    {G::Agricult, "Agricult", "Subsurface drainage yes/no", W::Name08, false, 4, {"Kd", "Kf", "Kr", "Krf"}},
    {G::Drainage, "Drainage", "Subs. dr. system properties", W::Name09, false, 3, {"Dd", "QH1", "QH2"}},
    {G::Saltroot, "Saltroot", "Initial salinity rootzone", W::Name10, false, 3, {"CrA", "CrB", "CrU"}},
    {G::Saltdeep, "Saltdeep", "Initial salinity subsoil", W::Name11, false, 4, {"Cxa", "Cxb", "Cx", "Cq"}},
    {G::Extsal, "Extsal", "External aquifer salinity", W::Name14, false, 1, {"Cq"}},
    {G::Critdepth, "Critdepth", "Critical depth capillary rise", W::Name12, false, 3, {"Hw", "Dc", "Hp"}},
    {G::Hydhead, "Hydhead", "Initial water level/pressure", W::Name12, false, 3, {"Hw", "Dc", "Hp"}},
    {G::Qinflow, "Qinflow", "Aquifer inflow/outflow conditions ", W::Name13, false, 3, {"Qinf", "Cinf", "Qout"}},
    {G::Areas, "Areas", "Irrigated area fractions and rice crop", W::Name18, true, 4, {"A", "B", "RcA", "RcB"}},
    {G::Climate, "Climate", "Rainfall and crop evaporation", W::Name15, true, 4, {"Pp", "EpA", "EpB", "EpU"}},
    {G::Surfdrain, "Surfdrain", "Surface inflow/outflow/drainage", W::Name16, true, 4, {"SiU", "SoU", "SoA", "SoB"}},
    {G::Irrigation, "Irrigation", "Irrigation and field applications", W::Name19, true, 4, {"Lc", "Cic", "IaA", "IaB"}},
    {G::Storeff, "Storeff", "Storage/irrigation efficiency", W::Name07, true, 3, {"FsA", "FsB", "FsU"}},
    {G::Welldis, "Welldis", "Well discharge, drainage control", W::Name17, true, 2, {"Gw", "Frd"}},
    {G::Reuse, "Reuse", "Re-use of drain and well water", W::Name20, true, 2, {"Gu", "Fw"}},
    {G::Exthead, "Exthead", "External boundary conditions", W::Name14, true, 1, {"Hw"}},
}};

template <typename T>
void resizeTo(std::vector<T>& values, int size) {
    values.resize(static_cast<size_t>(size < 0 ? 0 : size));
}

}  // namespace

std::string_view workFileName(WorkFile file) { return workFileNames[static_cast<size_t>(file)]; }

WorkFile workFileByIndex(int index) { return static_cast<WorkFile>(index); }

const GroupInfo& groupInfo(GroupCode code) { return groups[static_cast<size_t>(code)]; }

void TDataMod::resetToNewDataSet() {
    general = GeneralData{};
    geometry = PolygonGeometry{};
    network = NetworkRelations{};
    index = IndexArrays{};
    polyBuffer = PolygonalBuffer{};
    monthBuffer = MonthlyBuffer{};
    copies = GroupCopies{};
    const DataSetState previous = state;
    state = DataSetState{};
    state.StepwiseEnded = previous.StepwiseEnded;
    MessageLines.clear();
}

void TDataMod::sizeGeometry(int nrOfPolygons) {
    resizeTo(geometry.Node, nrOfPolygons);
    resizeTo(geometry.X, nrOfPolygons);
    resizeTo(geometry.Y, nrOfPolygons);
    resizeTo(geometry.BL, nrOfPolygons);
    resizeTo(geometry.Kie, nrOfPolygons);
}

void TDataMod::sizeNetwork(int nrOfInternal) {
    resizeTo(network.NrOfSides, nrOfInternal);
    for (int side = 0; side < MaxSides; ++side) {
        resizeTo(network.Neighbour[side], nrOfInternal);
        resizeTo(network.Kaq[side], nrOfInternal);
        resizeTo(network.Ktop[side], nrOfInternal);
    }
    resizeTo(network.Kvert, nrOfInternal);
    resizeTo(network.Dtop, nrOfInternal);
}

int TDataMod::positionOfNode(int node, int count) const {
    const int n = std::min<int>(count, static_cast<int>(geometry.Node.size()));
    for (int p = 0; p < n; ++p)
        if (geometry.Node[static_cast<size_t>(p)] == node) return p;
    return -1;
}

}  // namespace terravel
