#pragma once
// Leads the player to a target point along the roads of a RoadGraph. While navigating the route is
// found again from the player's position every `rerouteFrames` frames (frames whose count is a
// multiple of it), so it shortens as the player follows it and turns when they take another way.
// The route is a list of points; when `routeLine` is set it is also laid on the ground as flat
// strips (children of `routeLine`, shape "box" in `lineMaterial`), which a front end draws.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "packages/navigation/RoadGraph.h"

#include <string>
#include <vector>

namespace pkg {

class Navigator : public eng::Component {
    ENG_COMPONENT(Navigator, eng::Component)

    eng::Ref<RoadGraph> roadGraph;
    eng::Ref<eng::Transform> player;     // where routes start
    eng::Ref<eng::Transform> routeLine;  // parent of the strips that show the route; none: not shown
    std::string lineMaterial;
    float lineWidth = 1.5f;
    float lineHeight = 0.06f;  // above the route's points
    int rerouteFrames = 15;

    bool isNavigating = false;
    eng::Vec3 targetPoint{0, 0, 0};
    std::vector<eng::Vec3> route;  // from the player to the target; empty when not navigating or unreachable

    // Finds and shows the route from the player to `target`. A target that is not a finite point is
    // logged and ignored.
    void SetTargetPoint(const eng::Vec3& target);
    // Removes the route.
    void StopNavigation();
    // The route's length along its points.
    float RouteLength() const;

    void Update() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    void findRoute();
    void showRoute();
    std::vector<eng::Ref<eng::GameObject>> strips_;
    bool warned_ = false;  // the target has been reported unreachable
};

}  // namespace pkg
