#pragma once
// One frame's picture as a front end submits it: the view, the sky, the lights and what to draw
// (shape, world transform, surface), built from the render state by DrawListBuilder. It holds no
// references into the engine, so drawing it never touches game objects.
#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeMesh.h"

#include <vector>

namespace eng {

// How a surface looks: the main colour (texture already applied) with its alpha, a simple
// physically based finish, and the light it gives off by itself (neon, LEDs, lamps).
struct Surface {
    Vec3 color{1, 1, 1};
    float alpha = 1;
    float metallic = 0;
    float smoothness = 0.5f;
    Vec3 emission{0, 0, 0};
};

struct DrawItem {
    DrawShape shape = DrawShape::Box;
    glm::mat4 model{1};  // unit shape to world: pose, then size
    Surface surface;
    float viewDepth = 0;  // distance along the view direction, for ordering see-through surfaces
    float radius = 0;     // of a sphere around the shape
};

struct DrawLight {
    LightType type = LightType::Point;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};  // where it shines (directional and spot lights)
    Vec3 color{1, 1, 1};      // colour times the displayed intensity
    float range = 10;
    float cosOuter = 0, cosInner = 1;  // spot cone
};

// A soft dark patch laid on the ground under a projector (the cars' shadows).
struct DrawBlob {
    glm::mat4 model{1};  // unit quad in the xz plane to world
    Color color{0, 0, 0, 0.5f};
};

// A glow seen around a bright point (lens flares).
struct DrawGlow {
    Vec3 position{0, 0, 0};
    Vec3 color{1, 1, 1};
    float size = 1;  // world units across
};

struct DrawView {
    bool valid = false;  // false: no camera draws, only the sky
    glm::mat4 view{1}, projection{1};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float nearClip = 0.3f, farClip = 1000;
    // Screen pixels (origin bottom-left) of a world point, and whether it lies in front of the camera.
    bool toScreen(const Vec3& world, float width, float height, Vec2& out) const;
};

struct DrawList {
    DrawView view;
    Vec3 skyTop{0.32f, 0.52f, 0.82f}, skyHorizon{0.72f, 0.82f, 0.92f};
    Vec3 ambient{0.2f, 0.2f, 0.2f};
    bool fog = false;
    Vec3 fogColor{0.5f, 0.5f, 0.5f};
    float fogDensity = 0.01f;
    int qualityLevel = 3, qualityLevels = 6;
    Vec3 filter{1, 1, 1};  // the drawing camera's colour filter: the scene's picture is multiplied by it

    std::vector<DrawLight> lights;       // directional lights first, then the rest nearest first
    std::vector<DrawItem> opaque;        // nearest far side first
    std::vector<DrawItem> transparent;   // farthest first
    std::vector<DrawBlob> blobs;
    std::vector<DrawGlow> glows;

    void clear();
};

}  // namespace eng
