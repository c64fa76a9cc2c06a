#pragma once
// Draws the map in an interface layer (`drawing`, a stretched child of the map view's panel), north
// (+z) up: the roads of `roadGraph`, the navigator's route and target, and the player's `cursor`.
// As the full map it shows the area from `worldMin` to `worldMax` (x, z) whole; as the navigator
// it shows `navigatorRange` metres across around the cursor. Each road or route stretch is drawn as
// bars (a slanted one as a short staircase), cut to the layer's rectangle; the pieces are interface
// images kept from frame to frame, made when first needed. They take no pointer input.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "packages/navigation/MapView.h"
#include "packages/navigation/Navigator.h"
#include "packages/navigation/RoadGraph.h"

#include <vector>

namespace pkg {

class MapPicture : public eng::Component {
    ENG_COMPONENT(MapPicture, eng::Component)

    eng::Ref<MapView> view;
    eng::Ref<eng::RectTransform> drawing;
    eng::Ref<RoadGraph> roadGraph;
    eng::Ref<Navigator> navigator;
    eng::Ref<eng::Transform> cursor;
    eng::Vec2 worldMin{-100, -100}, worldMax{100, 100};
    float navigatorRange = 80;
    float roadWidth = 10;  // metres
    eng::Color roadColor{0.55f, 0.58f, 0.65f, 1};
    eng::Color routeColor{0.1f, 0.55f, 1, 1};
    eng::Color targetColor{1, 0.25f, 0.1f, 1};
    eng::Color cursorColor{1, 0.9f, 0.2f, 1};

    // Where a world point falls in the drawing, in pixels from its lower-left corner.
    eng::Vec2 MapPoint(const eng::Vec3& world) const;
    // The pieces drawn in the last frame, in the drawing's own pixels from its lower-left corner.
    const std::vector<eng::Rect>& pieces() const { return shown_; }

    void LateUpdate() override;

private:
    void bar(const eng::Vec3& a, const eng::Vec3& b, float thickness, const eng::Color& color);
    void dot(const eng::Vec3& p, float size, const eng::Color& color);
    void piece(eng::Rect r, const eng::Color& color);
    float pixelsPerMetre() const;

    eng::Vec2 size_{0, 0};  // the drawing's size this frame
    size_t used_ = 0;
    std::vector<eng::Ref<eng::GameObject>> pool_;
    std::vector<eng::Rect> shown_;
};

}  // namespace pkg
