/*
 * Projects world points to screen pixels and resets the frame's list for refilling.
 */
#include "engine/render/DrawList.h"

namespace eng {

bool DrawView::toScreen(const Vec3& world, float width, float height, Vec2& out) const {
    const Vec4 clip = projection * view * Vec4(world, 1);
    // At w zero or less the division would fail or mirror the point; out stays untouched.
    if (clip.w <= 0) return false;
    const Vec3 ndc = Vec3(clip) / clip.w;
    out = {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height};
    return true;
}

void DrawList::clear() {
    view = DrawView{};
    filter = Vec3(1);
    lights.clear();
    opaque.clear();
    transparent.clear();
    blobs.clear();
    glows.clear();
}

}  // namespace eng
