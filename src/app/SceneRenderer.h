#pragma once
// Draws a DrawList with OpenGL 3.3 core: the sky, the opaque shapes, the projectors' patches, the
// see-through shapes (farthest first), the glows of lens flares, and last the camera's colour filter. Shading is a simple physically
// based one: diffuse and a specular highlight per light, a sky reflection that grows with
// smoothness and metal, emission on top, and fog. Needs a current context while it lives.
#include "app/GlProgram.h"
#include "engine/render/DrawList.h"

#include <array>

namespace app {

class SceneRenderer {
public:
    static constexpr int kMaxLights = 16;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the current framebuffer's viewport of width x height pixels.
    void draw(const eng::DrawList& list, int width, int height);

    // Lights drawn at a quality level (0 lowest): the rest are left out, farthest first.
    static int lightsAt(int level);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    Mesh upload(eng::DrawShape shape, int segments);
    void drawItems(const std::vector<eng::DrawItem>& items, const glm::mat4& view);
    void drawQuads(const eng::DrawList& list, const glm::mat4& viewProj);

    GlProgram lit_, sky_, patch_, filter_;
    struct {
        GLint model, viewProj, normalMat, color, alpha, metallic, smooth, emission, eye, ambient, skyTop, skyHorizon;
        GLint lightCount, lightType, lightPos, lightDir, lightColor, lightParams, fog, fogColor, fogDensity;
    } litAt_{};
    std::array<Mesh, static_cast<size_t>(eng::DrawShape::Count)> meshes_{};
    Mesh quad_;
    GLuint emptyVao_ = 0;
};

}  // namespace app
