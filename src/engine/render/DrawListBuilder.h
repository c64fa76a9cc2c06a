#pragma once
// Turns the current engine's render state into a DrawList: the camera that draws (the main camera,
// else the enabled camera of highest depth), every shape of an active object, the enabled lights,
// projectors and lens flares, the sky, the quality level, and the drawing camera's colour filters
// (CameraFilter).
//
// A shape's material: its object's renderer's copy named "<shape material> (Instance)" (else that
// renderer's first copy); an object with no renderer of its own takes the copy of that name from
// the nearest renderer above it (a body's parts share the body's materials), else the shared
// material itself. A shape whose own renderer is disabled is not drawn. A projector's patch lies
// where its ray first meets something outside its own object tree, sized by its field of view. A spot
// light (a headlight) glows where it sits when seen from in front of it, as lens flares do.
//
// What a quality level means here: the draw distance (a fraction of the far clip at the lowest
// levels), and at level 0 no projector patches.
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/MaterialLook.h"

namespace eng {

class Renderer;

class DrawListBuilder {
public:
    struct Options {
        MaterialRoles roles;
        std::vector<std::string> skyColor{"_Tint", "_SkyTint", "_Color"};
        // A sun from above when the scene has no directional light of its own.
        bool defaultSun = true;
    };

    DrawListBuilder() = default;
    explicit DrawListBuilder(Options options) : options_(std::move(options)) {}

    const Options& options() const { return options_; }

    // Fills `out` (cleared first) for a screen of width x height pixels.
    void build(DrawList& out, int width, int height);

private:
    void visit(GameObject& go, const glm::mat4& parentWorld, DrawList& out);
    void addShape(GameObject& go, const glm::mat4& world, DrawList& out);
    void addProjector(GameObject& go, DrawList& out);
    const Material* materialFor(GameObject& go, Renderer* own) const;

    Options options_;
    float drawDistance_ = 1000;
    Vec3 eye_{0, 0, 0};
};

}  // namespace eng
