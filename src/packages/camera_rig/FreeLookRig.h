#pragma once
// A free-look camera rig: while its object is active it places `camera` on an orbit around the
// `Follow` target and turns it to look at the `LookAt` target (the follow target when that is empty).
// The orbit's yaw and height are the rig's two axes, driven by the named input axes: yaw grows by the
// horizontal axis times `xAxisSpeed` degrees each frame; the height axis (0 bottom .. 1 top) by the
// vertical axis times `yAxisSpeed`, clamped. Several rigs may share one camera; the active one moves it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <string>

namespace pkg {

class FreeLookRig : public eng::Component {
    ENG_COMPONENT(FreeLookRig, eng::Component)

    eng::Ref<eng::Transform> Follow;
    eng::Ref<eng::Transform> LookAt;
    eng::Ref<eng::Transform> camera;  // the camera object the rig moves

    float radius = 4;          // horizontal distance from the follow target
    float bottomHeight = 0.5f; // height above the follow target at the bottom of the orbit
    float topHeight = 3;       // ... and at the top
    std::string xAxisName = "Mouse X";
    std::string yAxisName = "Mouse Y";
    float xAxisSpeed = 3;      // degrees of yaw per unit of the horizontal axis
    float yAxisSpeed = 0.01f;  // height axis change per unit of the vertical axis
    float xAxis = 0;           // yaw, degrees
    float yAxis = 0.5f;        // 0..1

    // Where the rig puts the camera for the current axes, or the follow target's own position without
    // one.
    eng::Vec3 orbitPosition() const;

    void LateUpdate() override;
};

}  // namespace pkg
