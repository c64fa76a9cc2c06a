/*
 * Keeps a route from the player to a target point and mirrors it as a row of box strips. Setting a
 * target, and after that Update on a frame interval, both go through findRoute, which asks the
 * RoadGraph for a list of points, stores it in route and hands over to showRoute. Stopping clears
 * the route and runs the same showRoute, so the strips follow whatever route holds. Strips are
 * pooled in strips_ and hidden, not destroyed, when a route gets shorter.
 */
#include "packages/navigation/Navigator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(Navigator, "Navigator")

void Navigator::reflect(eng::ComponentBuilder<Navigator>& r) {
    r.field("roadGraph", &Navigator::roadGraph)
        .field("player", &Navigator::player)
        .field("routeLine", &Navigator::routeLine)
        .field("lineMaterial", &Navigator::lineMaterial)
        .field("lineWidth", &Navigator::lineWidth)
        .field("lineHeight", &Navigator::lineHeight)
        .field("rerouteFrames", &Navigator::rerouteFrames)
        .field("isNavigating", &Navigator::isNavigating)
        .field("targetPoint", &Navigator::targetPoint)
        .field("route", &Navigator::route);
    r.method("StopNavigation", &Navigator::StopNavigation).method("RouteLength", &Navigator::RouteLength);
}

void Navigator::SetTargetPoint(const eng::Vec3& target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        eng::log::warn("Navigator: target point ({}, {}, {}) is not a place; navigation unchanged", target.x, target.y, target.z);
        return;
    }
    targetPoint = target;
    isNavigating = true;
    // Gives the new target its own warning if it proves unreachable; the flag otherwise limits
    // findRoute to one message however often it retries.
    warned_ = false;
    findRoute();
}

void Navigator::StopNavigation() {
    isNavigating = false;
    route.clear();
    showRoute();
}

float Navigator::RouteLength() const {
    float len = 0;
    for (size_t i = 1; i < route.size(); ++i) len += glm::length(route[i] - route[i - 1]);
    return len;
}

void Navigator::Update() {
    // The test for rerouteFrames <= 0 must come before the modulo, which would otherwise divide by
    // zero. Such a value turns periodic rerouting off and leaves the route as SetTargetPoint found
    // it.
    if (!isNavigating || rerouteFrames <= 0 || eng::Time::frameCount() % rerouteFrames != 0) return;
    findRoute();
}

void Navigator::findRoute() {
    const RoadGraph* graph = roadGraph.get();
    const eng::Transform* from = player.get();
    // A missing graph or player gives an empty route and is handled like an unreachable target:
    // isNavigating stays true, so later updates try again.
    route = graph && from ? graph->FindRoute(from->position(), targetPoint) : std::vector<eng::Vec3>{};
    if (route.empty() && !warned_) {
        warned_ = true;
        eng::log::warn("Navigator: no road leads from the player to ({}, {}, {})", targetPoint.x, targetPoint.y, targetPoint.z);
    }
    showRoute();
}

// One flat strip per stretch of the route, kept from one route to the next; strips beyond the
// route's stretches are hidden.
void Navigator::showRoute() {
    eng::Transform* parent = routeLine.get();
    if (!parent) return;
    // The size check keeps the unsigned subtraction from wrapping round on an empty route.
    const size_t stretches = route.size() > 1 ? route.size() - 1 : 0;
    for (size_t i = 0; i < stretches; ++i) {
        // The pool grows by at most one strip per step, so i is never past its size; a slot whose
        // reference has become empty is refilled in place.
        if (i == strips_.size() || !strips_[i]) {
            eng::GameObject* go = eng::Engine::current().createObject("Rota" + std::to_string(i));
            go->transform().SetParent(parent, false);
            go->shape.type = "box";
            go->shape.material = lineMaterial;
            if (i == strips_.size()) strips_.emplace_back(go);
            else strips_[i] = eng::Ref<eng::GameObject>(go);
        }
        eng::GameObject& strip = *strips_[i];
        const eng::Vec3 a = route[i], b = route[i + 1], d = b - a;
        // Length and heading are taken on the ground plane. A stretch from (0, 0, 0) to (3, 0, 4)
        // has len 5 and, at lineWidth 1.5, a box 6.5 long turned by atan2(3, 4), about 37 degrees
        // from +Z.
        const float len = glm::length(eng::Vec2(d.x, d.z));
        strip.transform().setPosition((a + b) * 0.5f + eng::Vec3(0, lineHeight, 0));
        strip.transform().setRotation(glm::angleAxis(std::atan2(d.x, d.z), eng::Vec3(0, 1, 0)));
        strip.shape.size = eng::Vec3(lineWidth, 0.02f, len + lineWidth);  // the strips overlap at the bends
        // Also shows again a strip that a shorter route had hidden; a purely vertical stretch has
        // no length on the ground and stays hidden.
        strip.SetActive(len > 0);
    }
    for (size_t i = stretches; i < strips_.size(); ++i)
        if (strips_[i]) strips_[i]->SetActive(false);
}

void Navigator::CheckContent(std::vector<std::string>& problems) const {
    if (!roadGraph) problems.push_back("roadGraph is not set");
    if (!player) problems.push_back("player is not set");
    if (!(lineWidth > 0) || !std::isfinite(lineWidth)) problems.push_back("lineWidth must be a number above 0");
}

}  // namespace pkg
