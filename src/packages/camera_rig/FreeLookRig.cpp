/*
 * Each LateUpdate first advances the two axes from input, then turns them into a point on the
 * orbit, and last moves the camera there and aims it. The axes advance even while the camera or
 * follow target is empty, so the rig picks up at the current values once both are set.
 */
#include "packages/camera_rig/FreeLookRig.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(FreeLookRig, "FreeLookRig")

void FreeLookRig::reflect(eng::ComponentBuilder<FreeLookRig>& r) {
    r.field("Follow", &FreeLookRig::Follow)
        .field("LookAt", &FreeLookRig::LookAt)
        .field("camera", &FreeLookRig::camera)
        .field("radius", &FreeLookRig::radius)
        .field("bottomHeight", &FreeLookRig::bottomHeight)
        .field("topHeight", &FreeLookRig::topHeight)
        .field("xAxisName", &FreeLookRig::xAxisName)
        .field("yAxisName", &FreeLookRig::yAxisName)
        .field("xAxisSpeed", &FreeLookRig::xAxisSpeed)
        .field("yAxisSpeed", &FreeLookRig::yAxisSpeed)
        .field("xAxis", &FreeLookRig::xAxis)
        .field("yAxis", &FreeLookRig::yAxis);
}

eng::Vec3 FreeLookRig::orbitPosition() const {
    const eng::Transform* follow = Follow.get();
    if (!follow) return camera ? camera->position() : eng::Vec3(0);
    // With the default heights 0.5 and 3, a yAxis of 0.5 gives 1.75. At a yaw of 0 and radius 4
    // the offset is then (0, 1.75, -4), behind the target along z.
    const float height = bottomHeight + (topHeight - bottomHeight) * eng::clamp01(yAxis);
    const eng::Quat yaw = glm::angleAxis(glm::radians(xAxis), eng::Vec3(0, 1, 0));
    return follow->position() + yaw * eng::Vec3(0, height, -radius);
}

void FreeLookRig::LateUpdate() {
    if (!xAxisName.empty()) xAxis = std::fmod(xAxis + eng::Input::GetAxis(xAxisName) * xAxisSpeed, 360.0f);
    if (!yAxisName.empty()) yAxis = eng::clamp01(yAxis - eng::Input::GetAxis(yAxisName) * yAxisSpeed);
    eng::Transform* cam = camera.get();
    if (!cam || !Follow) return;
    const eng::Vec3 from = orbitPosition();
    const eng::Transform* target = LookAt ? LookAt.get() : Follow.get();
    const eng::Vec3 to = target->position() - from;
    cam->setPosition(from);
    const float len = glm::length(to);
    // The direction needs a length to divide by and must not run almost along the up vector, where
    // no sideways axis can be derived. In both cases the camera keeps its last rotation.
    if (len > 1e-4f && std::fabs(to.y / len) < 0.999f) cam->setRotation(glm::quatLookAtLH(to / len, eng::Vec3(0, 1, 0)));
}

}  // namespace pkg
