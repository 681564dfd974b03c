#include "checks/network_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "checks/check_messages.h"

namespace terravel {

namespace msg = messages;

double bearing(double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    constexpr double pi = std::numbers::pi;
    if (dx == 0) return dy < 0 ? pi : 0.0;
    if (dy == 0) return dx > 0 ? pi / 2 : 3 * pi / 2;
    if (dx > 0) return dy > 0 ? std::atan(dx / dy) : pi / 2 + std::atan(-dy / dx);
    // dx < 0: south-west, then north-west. In the north-west the angle past
    // west grows as the neighbour turns north (dx = -1, dy = 2 lies at 333.4
    // degrees, dx = -2, dy = 1 at 296.6 degrees), so that the clockwise order holds.
    return dy < 0 ? pi + std::atan(dx / dy) : 3 * pi / 2 + std::atan(-dy / dx);
}

namespace {

// The counts the check works with, kept within the arrays actually present.
struct NetworkView {
    int NI = 0;
    int NT = 0;
};

NetworkView viewOf(const TDataMod& data) {
    const auto& g = data.general;
    const auto& geo = data.geometry;
    NetworkView v;
    v.NT = std::clamp(g.TotNrOfPoly, 0,
                      static_cast<int>(std::min({geo.Node.size(), geo.X.size(), geo.Y.size()})));
    int sideArrays = static_cast<int>(data.network.NrOfSides.size());
    for (const auto& side : data.network.Neighbour) sideArrays = std::min(sideArrays, static_cast<int>(side.size()));
    v.NI = std::clamp(g.NrOfIntPoly, 0, std::min(v.NT, sideArrays));
    return v;
}

int sidesOf(const TDataMod& data, int p) {
    return std::clamp(data.network.NrOfSides[static_cast<size_t>(p)], 0, MaxSides);
}
int& neighbourAt(TDataMod& data, int k, int p) {
    return data.network.Neighbour[static_cast<size_t>(k)][static_cast<size_t>(p)];
}
int nodeAt(const TDataMod& data, int p) { return data.geometry.Node[static_cast<size_t>(p)]; }

int positionOf(const TDataMod& data, const NetworkView& v, int node) {
    for (int p = 0; p < v.NT; ++p)
        if (nodeAt(data, p) == node) return p;
    return -1;
}

NetworkCheckResult refuse(RunInterface& ui, const std::string& message) {
    ui.showMessage(message);
    return {};
}

}  // namespace

NetworkCheckResult checkNetwork(TDataMod& data, RunInterface& ui) {
    const NetworkView v = viewOf(data);
    const auto& geo = data.geometry;

    // 1. Neighbour signs (the slots in use; 0 passes).
    for (int p = 0; p < v.NI; ++p)
        for (int k = 0; k < sidesOf(data, p); ++k)
            if (neighbourAt(data, k, p) < 0) return refuse(ui, std::string(msg::NegativeNeighbour));
    // 2. Side counts.
    for (int p = 0; p < v.NI; ++p) {
        if (data.network.NrOfSides[static_cast<size_t>(p)] < MinSides)
            return refuse(ui, std::string(msg::TooFewSides));
        if (data.network.NrOfSides[static_cast<size_t>(p)] > MaxSides)
            return refuse(ui, std::string(msg::TooManySides));
    }

    // 3. Mutual relations: how often a polygon is named as neighbour by the
    // internal polygons, plus its own external neighbours, must equal its sides.
    // A neighbour that names no polygon is listed too: it has no coordinates.
    std::vector<int> faulty;
    for (int j = 0; j < v.NI; ++j) {
        int count = 0;
        bool unknownNeighbour = false;
        for (int i = 0; i < v.NI; ++i)
            for (int k = 0; k < sidesOf(data, i); ++k)
                if (neighbourAt(data, k, i) == nodeAt(data, j)) ++count;
        for (int k = 0; k < sidesOf(data, j); ++k) {
            const int position = positionOf(data, v, neighbourAt(data, k, j));
            if (position >= v.NI) ++count;
            if (position < 0) unknownNeighbour = true;
        }
        if (count != data.network.NrOfSides[static_cast<size_t>(j)] || unknownNeighbour) faulty.push_back(j + 1);
    }
    if (!faulty.empty()) {
        std::string message(msg::OccurrencesPrefix);
        for (size_t i = 0; i < faulty.size(); ++i) {
            if (i > 0) message += ", ";
            message += std::to_string(faulty[i]);
        }
        return refuse(ui, message);
    }

    // 4. Node position map, kept for the network map.
    NetworkCheckResult result;
    int largest = v.NT;
    for (int p = 0; p < v.NT; ++p) largest = std::max(largest, std::min(nodeAt(data, p), MaxMappedNode));
    result.nodePosition.assign(static_cast<size_t>(largest) + 1, -1);
    for (int p = 0; p < v.NT; ++p) {
        const int node = nodeAt(data, p);
        if (node >= 0 && node <= MaxMappedNode) result.nodePosition[static_cast<size_t>(node)] = p;
    }

    // 5. Coincident nodes, while computing the bearings.
    std::vector<std::array<double, MaxSides>> bearings(static_cast<size_t>(v.NI));
    for (int p = 0; p < v.NI; ++p) {
        for (int k = 0; k < sidesOf(data, p); ++k) {
            const int n = positionOf(data, v, neighbourAt(data, k, p));
            if (n < 0) continue;  // not reached: rule 3 lists neighbours that name no polygon
            const double x0 = geo.X[static_cast<size_t>(p)], y0 = geo.Y[static_cast<size_t>(p)];
            const double x1 = geo.X[static_cast<size_t>(n)], y1 = geo.Y[static_cast<size_t>(n)];
            if (x0 == x1 && y0 == y1) {
                ui.showMessage(msg::SameCoordinates(nodeAt(data, p), neighbourAt(data, k, p)));
                result.accepted = false;
                return result;
            }
            bearings[static_cast<size_t>(p)][static_cast<size_t>(k)] = bearing(x0, y0, x1, y1);
        }
    }

    // 6. Clockwise order: a bubble sort that starts again after every swap.
    // Only the neighbour numbers move; Kaq and Ktop stay with their side.
    for (int p = 0; p < v.NI; ++p) {
        auto& b = bearings[static_cast<size_t>(p)];
        int k = 0;
        while (k + 1 < sidesOf(data, p)) {
            if (b[static_cast<size_t>(k)] > b[static_cast<size_t>(k + 1)]) {
                std::swap(b[static_cast<size_t>(k)], b[static_cast<size_t>(k + 1)]);
                std::swap(neighbourAt(data, k, p), neighbourAt(data, k + 1, p));
                k = 0;
            } else {
                ++k;
            }
        }
    }

    // 7. Boundary corners: the perpendicular bisectors of two consecutive
    // neighbours must meet in one point.
    std::string pairs;
    for (int p = 0; p < v.NI; ++p) {
        for (int k = 0; k + 1 < sidesOf(data, p); ++k) {
            const int n1 = positionOf(data, v, neighbourAt(data, k, p));
            const int n2 = positionOf(data, v, neighbourAt(data, k + 1, p));
            if (n1 < 0 || n2 < 0) continue;
            const double x0 = geo.X[static_cast<size_t>(p)], y0 = geo.Y[static_cast<size_t>(p)];
            const double hx1 = (geo.X[static_cast<size_t>(n1)] - x0) / 2, hy1 = (geo.Y[static_cast<size_t>(n1)] - y0) / 2;
            const double hx2 = (geo.X[static_cast<size_t>(n2)] - x0) / 2, hy2 = (geo.Y[static_cast<size_t>(n2)] - y0) / 2;
            const bool allNonZero = hx1 != 0 && hy1 != 0 && hx2 != 0 && hy2 != 0;
            const bool problem = (hy1 == 0 && hx1 != 0 && hy2 != 0 && hx2 != 0) ||
                                 (hy2 == 0 && hx2 != 0 && hy1 != 0 && hx1 != 0) ||
                                 (allNonZero && -hx1 / hy1 == -hx2 / hy2) || (hx1 == 0 && hy1 == 0) ||
                                 (hx2 == 0 && hy2 == 0);
            if (problem) pairs += msg::CoordinateProblemPair(nodeAt(data, p), neighbourAt(data, k, p));
        }
    }
    if (!pairs.empty()) {
        ui.showMessage(std::string(msg::CoordinateProblemPrefix) + pairs);
        result.accepted = false;
        return result;
    }
    result.accepted = true;
    return result;
}

NetworkCheckResult checkNetworkAndConductivities(TDataMod& data, GroupCode selectedGroup, RunInterface& ui) {
    NetworkCheckResult result = checkNetwork(data, ui);
    if (selectedGroup != GroupCode::Conduct) return result;

    // The conductivity part runs whatever the network check answered.
    const NetworkView v = viewOf(data);
    auto& net = data.network;
    const auto& Ksc = data.index.Ksc;
    bool negative = false;
    for (int p = 0; p < v.NI; ++p) {
        const size_t sp = static_cast<size_t>(p);
        const bool semiConfined = sp < Ksc.size() && Ksc[sp] == 1;
        for (int k = 0; k < sidesOf(data, p); ++k) {
            const size_t sk = static_cast<size_t>(k);
            if (sp >= net.Kaq[sk].size() || sp >= net.Ktop[sk].size()) continue;
            if (net.Neighbour[sk][sp] < 0 || net.Kaq[sk][sp] < 0) negative = true;
            if (semiConfined) {
                if (net.Ktop[sk][sp] < 0) negative = true;
            } else {
                net.Ktop[sk][sp] = -1;
            }
        }
        if (sp < net.Kvert.size() && sp < net.Dtop.size()) {
            if (semiConfined) {
                if (net.Kvert[sp] < 0 || net.Dtop[sp] < 0) negative = true;
            } else {
                net.Kvert[sp] = -1;
                net.Dtop[sp] = -1;
            }
        }
    }
    if (negative) {
        ui.showMessage(std::string(msg::NegativeConductivities));
        result.accepted = false;
    }
    return result;
}

}  // namespace terravel
