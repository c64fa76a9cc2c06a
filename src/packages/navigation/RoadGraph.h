#pragma once
// The streets of a town as a graph: points where roads meet or bend, and two-way road stretches
// between them. A route leaves from the road point nearest its start, follows the roads by the
// shortest way (A*, straight-line distance as the estimate) and ends at the road point nearest its
// goal. In a scene file:
//   {"type": "RoadGraph", "fields": {"nodes": [[0, 0, -55], [0, 0, 110]], "edges": [{"from": 0, "to": 1}]}}
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace pkg {

struct RoadEdge {
    int from = 0, to = 0;  // node indices
    static void reflect(eng::RecordBuilder<RoadEdge>& r);
};

class RoadGraph : public eng::Component {
    ENG_COMPONENT(RoadGraph, eng::Component)

    std::vector<eng::Vec3> nodes;
    std::vector<RoadEdge> edges;

    // The point of a road stretch nearest to `p`, and which stretch it lies on.
    struct RoadPoint {
        eng::Vec3 point{0, 0, 0};
        int edge = -1;
    };
    // nullopt when the graph has no usable stretch.
    std::optional<RoadPoint> NearestRoadPoint(const eng::Vec3& p) const;

    // The route from `from` to `to`: `from`, where it joins the roads, the road points passed, where it
    // leaves them, and `to` (points closer than a centimetre to the one before are left out). Empty when
    // no road joins the two, or the graph has no usable stretch.
    std::vector<eng::Vec3> FindRoute(const eng::Vec3& from, const eng::Vec3& to) const;

    void CheckContent(std::vector<std::string>& problems) const override;

private:
    bool usable(const RoadEdge& e) const;
};

}  // namespace pkg
