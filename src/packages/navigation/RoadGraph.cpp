/*
 * Finds the place on a road network nearest to a point, and the shortest way along the roads
 * between two such places. FindRoute projects both ends onto their nearest stretches with
 * NearestRoadPoint, links them into a temporary copy of the graph's connections, runs A* over it
 * and walks the predecessors back into a list of points. The searches skip the edges that usable
 * rejects, and CheckContent reports them. Links, costs and predecessors are local to a call, so
 * nodes and edges stay unchanged.
 */
#include "packages/navigation/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace pkg {

ENG_REGISTER_COMPONENT(RoadGraph, "RoadGraph")

void RoadEdge::reflect(eng::RecordBuilder<RoadEdge>& r) { r.field("from", &RoadEdge::from).field("to", &RoadEdge::to); }

void RoadGraph::reflect(eng::ComponentBuilder<RoadGraph>& r) {
    r.field("nodes", &RoadGraph::nodes).field("edges", &RoadGraph::edges);
}

namespace {

bool finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Projects p onto the line as a fraction of ab, clamped so the result stays between the ends. With
// a = (0, 0, 0), b = (10, 0, 0) and p = (4, 0, 3) the fraction is 40 / 100 = 0.4, giving (4, 0,
// 0). Coincident ends return a, which avoids a division by zero.
eng::Vec3 closestOnSegment(const eng::Vec3& p, const eng::Vec3& a, const eng::Vec3& b) {
    const eng::Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

// The index checks come first and short-circuit, so nodes is not read out of range. Loops from a
// node to itself and edges touching a non-finite node are refused too.
bool RoadGraph::usable(const RoadEdge& e) const {
    const int n = static_cast<int>(nodes.size());
    return e.from >= 0 && e.from < n && e.to >= 0 && e.to < n && e.from != e.to && finite(nodes[static_cast<size_t>(e.from)]) &&
           finite(nodes[static_cast<size_t>(e.to)]);
}

// Tries each usable edge and measures in all three axes. The strict comparison keeps the earlier
// edge on a tie, as happens at a node where several stretches meet.
std::optional<RoadGraph::RoadPoint> RoadGraph::NearestRoadPoint(const eng::Vec3& p) const {
    if (!finite(p)) return std::nullopt;
    std::optional<RoadPoint> best;
    float bestDist = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < edges.size(); ++i) {
        if (!usable(edges[i])) continue;
        const eng::Vec3 q = closestOnSegment(p, nodes[static_cast<size_t>(edges[i].from)], nodes[static_cast<size_t>(edges[i].to)]);
        const float d = glm::length(q - p);
        if (d < bestDist) bestDist = d, best = RoadPoint{q, static_cast<int>(i)};
    }
    return best;
}

std::vector<eng::Vec3> RoadGraph::FindRoute(const eng::Vec3& from, const eng::Vec3& to) const {
    const auto entry = NearestRoadPoint(from), exit = NearestRoadPoint(to);
    if (!entry || !exit) return {};

    // The search runs over the nodes plus two more: the entry point (index n) and the exit point
    // (index n + 1), each joined to the two ends of its stretch.
    const int n = static_cast<int>(nodes.size());
    const int start = n, goal = n + 1;
    std::vector<std::vector<int>> links(static_cast<size_t>(n + 2));
    const auto join = [&](int a, int b) {
        links[static_cast<size_t>(a)].push_back(b);
        links[static_cast<size_t>(b)].push_back(a);
    };
    for (const RoadEdge& e : edges)
        if (usable(e)) join(e.from, e.to);
    const RoadEdge& in = edges[static_cast<size_t>(entry->edge)];
    const RoadEdge& out = edges[static_cast<size_t>(exit->edge)];
    join(start, in.from), join(start, in.to), join(goal, out.from), join(goal, out.to);
    // Without this link two points on one stretch would be routed through a node: at 4 and 6 on a
    // stretch of length 10 they are 2 apart, but 10 by way of either end.
    if (entry->edge == exit->edge) join(start, goal);  // along the one stretch they share
    const auto at = [&](int i) { return i == start ? entry->point : i == goal ? exit->point : nodes[static_cast<size_t>(i)]; };

    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(static_cast<size_t>(n + 2), inf);
    std::vector<int> cameFrom(static_cast<size_t>(n + 2), -1);
    using Entry = std::pair<float, int>;  // estimated total, node
    // std::greater puts the smallest estimated total on top; the default order would take the
    // largest first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<size_t>(start)] = 0;
    open.push({glm::length(at(goal) - at(start)), start});
    while (!open.empty()) {
        const auto [estimate, i] = open.top();
        open.pop();
        // The straight-line estimate does not exceed the remaining road length, so the goal's cost
        // is settled once it comes off the queue.
        if (i == goal) break;
        // A node is pushed again when its cost drops, and the older entry stays queued. Taking the
        // straight-line part off the estimate gives back the cost at the time of the push; if that
        // is above the present cost, the entry is outdated. The margin absorbs float rounding,
        // which could otherwise discard a current entry.
        if (estimate - glm::length(at(goal) - at(i)) > cost[static_cast<size_t>(i)] + 1e-3f) continue;  // stale
        for (int j : links[static_cast<size_t>(i)]) {
            const float c = cost[static_cast<size_t>(i)] + glm::length(at(j) - at(i));
            if (c >= cost[static_cast<size_t>(j)]) continue;
            cost[static_cast<size_t>(j)] = c;
            cameFrom[static_cast<size_t>(j)] = i;
            open.push({c + glm::length(at(goal) - at(j)), j});
        }
    }
    if (cost[static_cast<size_t>(goal)] == inf) return {};

    // Built backwards from the target and then reversed. The walk ends at start, whose predecessor
    // stays -1 because no path can improve on its cost of 0.
    std::vector<eng::Vec3> route{to};
    for (int i = goal; i != -1; i = cameFrom[static_cast<size_t>(i)]) route.push_back(at(i));
    route.push_back(from);
    std::reverse(route.begin(), route.end());
    std::vector<eng::Vec3> kept;
    for (const eng::Vec3& p : route)
        if (kept.empty() || glm::length(p - kept.back()) >= 0.01f) kept.push_back(p);
    if (kept.size() == 1) kept.push_back(to);  // start and goal in one place: still a route of two points
    return kept;
}

void RoadGraph::CheckContent(std::vector<std::string>& problems) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!finite(nodes[i])) problems.push_back("nodes[" + std::to_string(i) + "] is not a finite point");
    for (size_t i = 0; i < edges.size(); ++i)
        if (!usable(edges[i]))
            problems.push_back("edges[" + std::to_string(i) + "] must join two different nodes of the " + std::to_string(nodes.size()) +
                               " listed");
}

}  // namespace pkg
