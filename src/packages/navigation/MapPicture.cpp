/*
 * Redraws the map each frame out of pooled rectangles. LateUpdate measures the drawing and derives
 * the scale, then sends roads, route, target and cursor through bar and dot; these convert world
 * points with MapPoint and hand rectangles to piece, which clips them and takes the next pool
 * object. size_ and used_ are reset at the start of the frame, and the other methods rely on them.
 */
#include "packages/navigation/MapPicture.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(MapPicture, "MapPicture")

void MapPicture::reflect(eng::ComponentBuilder<MapPicture>& r) {
    r.field("view", &MapPicture::view)
        .field("drawing", &MapPicture::drawing)
        .field("roadGraph", &MapPicture::roadGraph)
        .field("navigator", &MapPicture::navigator)
        .field("cursor", &MapPicture::cursor)
        .field("worldMin", &MapPicture::worldMin)
        .field("worldMax", &MapPicture::worldMax)
        .field("navigatorRange", &MapPicture::navigatorRange)
        .field("roadWidth", &MapPicture::roadWidth)
        .field("roadColor", &MapPicture::roadColor)
        .field("routeColor", &MapPicture::routeColor)
        .field("targetColor", &MapPicture::targetColor)
        .field("cursorColor", &MapPicture::cursorColor);
}

namespace {
bool finite(float v) { return std::isfinite(v); }
}  // namespace

// The navigator view scales by width alone: 300 pixels over 80 metres give 3.75. The full map
// takes the smaller ratio so the whole area fits: 400 x 300 pixels over 200 x 200 metres give 1.5.
// An unusable range or area gives 0, and LateUpdate then draws nothing.
float MapPicture::pixelsPerMetre() const {
    const MapView* v = view.get();
    if (v && v->mode == MapViewMode::Navigator) return finite(navigatorRange) && navigatorRange > 0 ? size_.x / navigatorRange : 0;
    const eng::Vec2 span = worldMax - worldMin;
    if (!(span.x > 0) || !(span.y > 0) || !finite(span.x) || !finite(span.y)) return 0;
    return std::min(size_.x / span.x, size_.y / span.y);
}

eng::Vec2 MapPicture::MapPoint(const eng::Vec3& world) const {
    const MapView* v = view.get();
    const bool around = v && v->mode == MapViewMode::Navigator;
    const eng::Transform* c = cursor.get();
    const eng::Vec2 centre = around ? (c ? eng::Vec2(c->position().x, c->position().z) : eng::Vec2(0)) : (worldMin + worldMax) * 0.5f;
    return size_ * 0.5f + (eng::Vec2(world.x, world.z) - centre) * pixelsPerMetre();
}

// Needs drawing to be set, which LateUpdate checks before it draws anything.
void MapPicture::piece(eng::Rect r, const eng::Color& color) {
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.xMax(), size_.x), y1 = std::min(r.yMax(), size_.y);
    if (!(x1 > x0) || !(y1 > y0)) return;  // outside the drawing (or not a number)
    eng::RectTransform* layer = drawing.get();
    // A new object is made when the pool is used up or when the object in this slot has been
    // destroyed; the latter is replaced in the same slot.
    if (used_ == pool_.size() || !pool_[used_]) {
        eng::GameObject* go = eng::Engine::current().createObject("MapaPeca" + std::to_string(used_));
        go->transform().SetParent(&layer->transform(), false);
        auto* rt = go->AddComponent<eng::RectTransform>();
        // Anchors and pivot at the lower-left corner make the position below count from the same
        // corner as MapPoint.
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        go->AddComponent<eng::Image>()->setRaycastTarget(false);
        if (used_ == pool_.size()) pool_.emplace_back(go);
        else pool_[used_] = eng::Ref<eng::GameObject>(go);
    }
    eng::GameObject& go = *pool_[used_++];
    go.SetActive(true);
    auto* rt = go.GetComponent<eng::RectTransform>();
    rt->setAnchoredPosition({x0, y0});
    rt->setSizeDelta({x1 - x0, y1 - y0});
    go.GetComponent<eng::Image>()->setColor(color);
    shown_.push_back({x0, y0, x1 - x0, y1 - y0});
}

// A stretch as bars: one when it runs along x or z, else a staircase of bars about as long as it is thick.
void MapPicture::bar(const eng::Vec3& a, const eng::Vec3& b, float thickness, const eng::Color& color) {
    const eng::Vec2 pa = MapPoint(a), pb = MapPoint(b), d = pb - pa;
    const float h = thickness * 0.5f;
    const bool straight = std::min(std::abs(d.x), std::abs(d.y)) < 1.0f;
    // A stretch of 60 x 45 pixels with thickness 20 gets 3 steps of 20 x 15, each grown by 10 on
    // every side to 40 x 35, so neighbours overlap. The cap of 32 limits the objects one long
    // stretch can take.
    const int steps = straight ? 1 : std::clamp(static_cast<int>(std::ceil(std::max(std::abs(d.x), std::abs(d.y)) / thickness)), 1, 32);
    for (int i = 0; i < steps; ++i) {
        const eng::Vec2 p0 = pa + d * (static_cast<float>(i) / static_cast<float>(steps));
        const eng::Vec2 p1 = pa + d * (static_cast<float>(i + 1) / static_cast<float>(steps));
        const eng::Vec2 lo = glm::min(p0, p1) - h, hi = glm::max(p0, p1) + h;
        piece({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, color);
    }
}

void MapPicture::dot(const eng::Vec3& p, float size, const eng::Color& color) {
    const eng::Vec2 c = MapPoint(p);
    piece({c.x - size * 0.5f, c.y - size * 0.5f, size, size}, color);
}

void MapPicture::LateUpdate() {
    used_ = 0;
    shown_.clear();
    eng::RectTransform* layer = drawing.get();
    size_ = layer ? layer->rect().size() : eng::Vec2(0);
    const float ppm = pixelsPerMetre();
    if (layer && ppm > 0) {
        // The floor of 2 pixels keeps narrow roads visible at small scales and keeps a zero width
        // from reaching the division in bar.
        const float road = std::max(roadWidth * ppm, 2.0f);
        if (const RoadGraph* g = roadGraph.get())
            for (const RoadEdge& e : g->edges) {
                // Edges that point outside the node list, or from a node to itself, are skipped
                // before the indexes are used.
                const int n = static_cast<int>(g->nodes.size());
                if (e.from < 0 || e.from >= n || e.to < 0 || e.to >= n || e.from == e.to) continue;
                bar(g->nodes[static_cast<size_t>(e.from)], g->nodes[static_cast<size_t>(e.to)], road, roadColor);
            }
        if (const Navigator* nav = navigator.get(); nav && nav->isNavigating) {
            // Starts at 1 because each bar joins a point to the one before it; a route of fewer
            // than two points draws none. A road 37.5 pixels wide gives a route of 15.
            for (size_t i = 1; i < nav->route.size(); ++i) bar(nav->route[i - 1], nav->route[i], std::max(road * 0.4f, 3.0f), routeColor);
            dot(nav->targetPoint, std::max(road, 10.0f), targetColor);
        }
        if (const eng::Transform* c = cursor.get()) dot(c->position(), std::max(road * 0.8f, 12.0f), cursorColor);
    }
    // Hides what earlier frames used and this one did not: after 40 pieces, a frame with 25 hides
    // slots 25 to 39. When nothing can be drawn, used_ is 0 and all are hidden.
    for (size_t i = used_; i < pool_.size(); ++i)
        if (pool_[i]) pool_[i]->SetActive(false);
}

}  // namespace pkg
