#pragma once
// A camera as state a front end draws from: its pose is its object's transform; field of view
// (vertical, degrees), clip planes, depth (cameras draw in increasing depth), aspect ratio. The enabled
// flag switches it.
#include "engine/core/Component.h"

#include <vector>

namespace eng {

class Camera : public Component {
    ENG_COMPONENT(Camera, Component)

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    float aspect = 0;  // width / height; 0 follows the screen (eng::Screen)
    bool orthographic = false;
    float orthographicSize = 5;

    // The aspect ratio in use: `aspect`, or the screen's when it is 0.
    float aspectRatio() const;

    // The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr
    // when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();
    // The camera that fills the screen: the main camera, else the enabled one of highest depth.
    static Camera* drawing();

    // The ray from the camera through a screen point (pixels, origin bottom-left, on a screen of
    // eng::Screen's size): where it starts (on the near plane) and its unit direction.
    void ScreenPointToRay(const Vec2& screenPoint, Vec3& origin, Vec3& direction) const;
};

}  // namespace eng
