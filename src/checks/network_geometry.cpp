#include "checks/network_geometry.h"

#include <algorithm>
#include <cmath>

#include "checks/check_messages.h"

namespace terravel {

std::vector<int> buildNodePosition(const std::vector<int>& Node, int NT) {
    std::vector<int> map(static_cast<size_t>(std::max(NT, 0)) + 1, -1);
    for (int p = 0; p < NT && p < static_cast<int>(Node.size()); ++p) {
        const int node = Node[static_cast<size_t>(p)];
        if (node >= 1 && node <= NT) map[static_cast<size_t>(node)] = p;
    }
    return map;
}

namespace {

double squaredDistance(const RunGeometry& g, int a, int b) {
    const double dx = g.X[static_cast<size_t>(a)] - g.X[static_cast<size_t>(b)];
    const double dy = g.Y[static_cast<size_t>(a)] - g.Y[static_cast<size_t>(b)];
    return dx * dx + dy * dy;
}

}  // namespace

void computeNetworkGeometry(RunInput& run, std::vector<std::string>& lines) {
    const int NI = run.settings.NI();
    const int NT = run.settings.NT();
    RunGeometry& g = run.geometry;
    RunNetwork& net = run.network;

    g.NrOfSides.resize(static_cast<size_t>(NT), 0);
    for (int p = NI; p < NT; ++p) g.NrOfSides[static_cast<size_t>(p)] = 0;
    net.sideCounts = g.NrOfSides;

    const std::array<double, MaxSides> zeros{};
    g.Area.assign(static_cast<size_t>(NT), 0.0);
    net.edgeLength.assign(static_cast<size_t>(NT), zeros);
    net.nodeDistance.assign(static_cast<size_t>(NT), zeros);
    net.conductanceFactor.assign(static_cast<size_t>(NT), zeros);
    if (NI < 1) return;

    const double scaleFactor = (run.settings.Scale / 100.0) * (run.settings.Scale / 100.0);
    for (int S = 0; S < NI; ++S) {
        const size_t s = static_cast<size_t>(S);
        const int V = std::min(g.NrOfSides[s], MaxSides);
        if (V <= 0) continue;  // no sides: no area
        const auto& neighbours = net.neighbour[s];
        double runningSum = 0.0;
        for (int side = 0; side < V; ++side) {
            const int N = positionOf(net.nodePosition, neighbours[static_cast<size_t>(side)]);
            const int P = positionOf(net.nodePosition, neighbours[static_cast<size_t>((side + V - 1) % V)]);
            const int Q = positionOf(net.nodePosition, neighbours[static_cast<size_t>((side + 1) % V)]);
            // A neighbour that is no node number has no coordinates: the check has
            // already reported it, and the side is left unbuilt.
            if (N < 0 || P < 0 || Q < 0) continue;

            const double c = squaredDistance(g, S, N);
            const double p = squaredDistance(g, S, P);
            const double q = squaredDistance(g, N, P);
            const double r = squaredDistance(g, S, Q);
            const double t = squaredDistance(g, N, Q);
            const double A1 = (q + p - c) * (q + p - c);
            const double D1 = 4.0 * q * p;
            const double A2 = (r + t - c) * (r + t - c);
            const double D2 = 4.0 * r * t;

            bool reported = false;
            auto report = [&] {
                if (reported) return;
                reported = true;
                lines.push_back(messages::CoordinatesFirst(S + 1, neighbours[static_cast<size_t>(side)]));
                lines.push_back(messages::CoordinatesSecond());
            };
            // D1 - A1 is sixteen times the squared area of the triangle S, N, P:
            // without a triangle there is no circumcentre.
            if (D1 - A1 <= 0 || D2 - A2 <= 0) report();

            double nodeDistance = 0.0;
            double edgeLength = 0.0;
            if (D1 - A1 != 0 && D2 - A2 != 0 && c > 0) {
                nodeDistance = std::sqrt(c);
                // Distances from the midpoint of SN to the circumcentres of S, N, P and S, N, Q.
                const double h1Squared = 0.25 * c * A1 / (D1 - A1);
                const double h2Squared = 0.25 * c * A2 / (D2 - A2);
                if (h1Squared > 0 && h2Squared > 0) edgeLength = std::sqrt(h1Squared) + std::sqrt(h2Squared);
            }
            // A right angle at P or Q puts a circumcentre on SN: no edge.
            if (edgeLength == 0 || nodeDistance == 0) report();

            if (edgeLength > 0 && nodeDistance > 0) {
                const double factor = edgeLength / nodeDistance;
                net.edgeLength[s][static_cast<size_t>(side)] = edgeLength;
                net.nodeDistance[s][static_cast<size_t>(side)] = nodeDistance;
                net.conductanceFactor[s][static_cast<size_t>(side)] = factor;
                net.Kaq[s][static_cast<size_t>(side)] *= factor;
                net.Ktop[s][static_cast<size_t>(side)] *= factor;
                runningSum += edgeLength * nodeDistance;
            }
        }
        // Each side's triangle from the node to the shared boundary has the area
        // edge length x node distance / 4, whatever the number of sides.
        g.Area[s] = scaleFactor * runningSum / 4.0;
    }
}

}  // namespace terravel
