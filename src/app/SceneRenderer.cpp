/*
 * Draws one frame of a DrawList with OpenGL 3.3. The constructor builds four programs, uploads the
 * shape meshes and looks up the lit program's uniform locations; draw() then runs its passes in a
 * fixed order: opaque items, sky, shadow patches and glows, transparent items and last the colour
 * filter. The passes share the depth buffer and the global GL state, so each depends on what the
 * one before left set. drawItems() serves both item passes and expects the lit program in use,
 * which is why lit_ is selected again after drawQuads(). Construction, drawing and destruction
 * need the GL context to be current.
 */
#include "app/SceneRenderer.h"

#include "engine/render/ShapeMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app {
namespace {

// Attribute locations 0 and 1 must match the ones upload() sets. Normals go through their own
// matrix because uModel would tilt them under uneven scaling.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    gl_Position = uViewProj * w;
}
)";

// The sky colour along a direction, shared by the sky and the reflections.
const char* kSkyFunction = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
vec3 sky(vec3 d) {
    if (d.y >= 0.0) return mix(uSkyHorizon, uSkyTop, sqrt(clamp(d.y, 0.0, 1.0)));
    return mix(uSkyHorizon, uSkyHorizon * 0.35, clamp(-d.y * 4.0, 0.0, 1.0));
}
)";

const std::string kLitFragment = std::string("#version 330 core\n") + kSkyFunction + R"(
#define MAX_LIGHTS 16
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
uniform vec3 uColor;
uniform float uAlpha;
uniform float uMetallic;
uniform float uSmooth;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightType[MAX_LIGHTS];
uniform vec3 uLightPos[MAX_LIGHTS];
uniform vec3 uLightDir[MAX_LIGHTS];
uniform vec3 uLightColor[MAX_LIGHTS];
uniform vec3 uLightParams[MAX_LIGHTS];  // range, cos of the outer and inner spot cone
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    if (dot(n, v) < 0.0) n = -n;  // thin shapes seen from inside
    vec3 f0 = mix(vec3(0.04), uColor, uMetallic);
    vec3 diffuse = uColor * (1.0 - uMetallic);
    float shininess = exp2(11.0 * uSmooth + 1.0);
    float nv = max(dot(n, v), 0.0);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - nv, 5.0) * uSmooth;

    vec3 ambient = uAmbient + mix(uSkyHorizon * 0.25, uSkyTop * 0.4, n.y * 0.5 + 0.5);
    vec3 c = diffuse * ambient;
    c += fresnel * sky(reflect(-v, n)) * (0.2 + 0.8 * uSmooth);

    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float fall = 1.0;
        if (uLightType[i] == 1) {
            l = -uLightDir[i];
        } else {
            vec3 d = uLightPos[i] - vWorld;
            float len = length(d);
            l = d / max(len, 1e-4);
            float x = clamp(1.0 - len / uLightParams[i].x, 0.0, 1.0);
            fall = x * x;
            if (uLightType[i] == 0) fall *= smoothstep(uLightParams[i].y, uLightParams[i].z, dot(-l, uLightDir[i]));
        }
        float nl = max(dot(n, l), 0.0);
        if (nl <= 0.0 || fall <= 0.0) continue;
        vec3 h = normalize(l + v);
        float spec = exp2(shininess * (max(dot(n, h), 1e-4) - 1.0) * 1.4427) * (shininess + 8.0) / 25.0;
        c += (diffuse + fresnel * spec) * uLightColor[i] * nl * fall;
    }
    c += uEmission;
    if (uFog != 0) {
        float f = dist * uFogDensity;
        c = mix(uFogColor, c, exp(-f * f));
    }
    fragColor = vec4(c, uAlpha);
}
)";

// The direction from the eye through each corner of a full-screen triangle, which interpolates
// linearly across the screen; the fragment only normalises it.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz - uEye * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Normalising has to happen per fragment: directions interpolated between the corners do not keep
// length 1.
const std::string kSkyFragment = std::string("#version 330 core\n") + kSkyFunction + R"(
in vec3 vDir;
out vec4 fragColor;
void main() { fragColor = vec4(sky(normalize(vDir)), 1.0); }
)";

// Patches (shadows) and glows: a unit quad in the xz plane, faded towards its rim.
const char* kPatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aPos.xz * 2.0;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

// r is 0 in the centre, 1 at the middle of an edge and about 1.41 in a corner. A shadow is solid
// up to 0.45 and gone at 1, so the quad looks round. For a glow the factor (1 - r) turns negative
// beyond the rim, and max() keeps the corners from taking light away.
const char* kPatchFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform int uGlow;
void main() {
    float r = length(vUv);
    if (uGlow != 0) {
        float g = exp(-r * r * 9.0) + 0.25 * exp(-r * r * 2.0) * (1.0 - r);
        fragColor = vec4(uColor.rgb * max(g, 0.0), 1.0);
    } else {
        fragColor = vec4(uColor.rgb, uColor.a * (1.0 - smoothstep(0.45, 1.0, r)));
    }
}
)";

// The camera's colour filter: the whole picture multiplied by one colour.
const char* kFilterVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The colour is multiplied into the picture by the blend function that draw() sets, not by this
// shader.
const char* kFilterFragment = R"(#version 330 core
out vec4 fragColor;
uniform vec3 uFilter;
void main() { fragColor = vec4(uFilter, 1.0); }
)";

// Sides of the round shapes: enough for a wheel seen close up.
int segmentsFor(eng::DrawShape s) { return s == eng::DrawShape::Sphere ? 24 : 32; }

}  // namespace

// Levels outside 0 to 5 take the nearest end: -1 gives 2 lights and 9 gives 16. No entry may
// exceed MAX_LIGHTS in the lit shader.
int SceneRenderer::lightsAt(int level) {
    static constexpr int kLights[] = {2, 4, 8, 12, 16, 16};
    return kLights[std::clamp(level, 0, 5)];
}

// The vertex array records the element buffer and the attribute layout, so it is bound before both
// and drawing later needs only its name. glBufferData copies the data, which lets the local
// ShapeMesh go at the end.
SceneRenderer::Mesh SceneRenderer::upload(eng::DrawShape shape, int segments) {
    eng::ShapeMesh m = eng::ShapeMesh::make(shape, segments);
    Mesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(eng::ShapeMesh::Vertex)), m.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(eng::ShapeMesh::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(eng::ShapeMesh::Vertex),
                          reinterpret_cast<const void*>(offsetof(eng::ShapeMesh::Vertex, normal)));
    // Unbound so that later buffer calls cannot change this mesh's recorded state.
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m.indices.size());
    return g;
}

SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment.c_str(), "lit"), sky_(kSkyVertex, kSkyFragment.c_str(), "sky"), patch_(kPatchVertex, kPatchFragment, "patch"),
      filter_(kFilterVertex, kFilterFragment, "filter") {
    // The array index is the DrawShape value, and drawItems() looks meshes up the same way; the
    // enum's values must therefore run from 0 without gaps and match the size of meshes_.
    for (size_t i = 0; i < meshes_.size(); ++i) {
        auto s = static_cast<eng::DrawShape>(i);
        meshes_[i] = upload(s, segmentsFor(s));
    }
    // The patch quad: the box's top face, flattened to y = 0.
    {
        const float h = 0.5f;
        // Six floats a corner: position, then an upward normal.
        const float v[] = {-h, 0, -h, 0, 1, 0, -h, 0, h, 0, 1, 0, h, 0, h, 0, 1, 0, h, 0, -h, 0, 1, 0};
        const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
        glGenVertexArrays(1, &quad_.vao);
        glGenBuffers(1, &quad_.vbo);
        glGenBuffers(1, &quad_.ebo);
        glBindVertexArray(quad_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, quad_.vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Only the position is enabled, as the patch shader reads nothing else; the stride of 24
        // bytes steps over the normal.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glBindVertexArray(0);
        quad_.count = 6;
    }
    // The core profile refuses to draw without a vertex array, even when the shader takes its
    // corners from gl_VertexID alone, as the sky and the filter do.
    glGenVertexArrays(1, &emptyVao_);

    // Looked up once, because drawItems() sets several of these for each item. For the light
    // arrays the location is that of element 0, from which draw() uploads a run of elements.
    litAt_.model = lit_.at("uModel");
    litAt_.viewProj = lit_.at("uViewProj");
    litAt_.normalMat = lit_.at("uNormalMat");
    litAt_.color = lit_.at("uColor");
    litAt_.alpha = lit_.at("uAlpha");
    litAt_.metallic = lit_.at("uMetallic");
    litAt_.smooth = lit_.at("uSmooth");
    litAt_.emission = lit_.at("uEmission");
    litAt_.eye = lit_.at("uEye");
    litAt_.ambient = lit_.at("uAmbient");
    litAt_.skyTop = lit_.at("uSkyTop");
    litAt_.skyHorizon = lit_.at("uSkyHorizon");
    litAt_.lightCount = lit_.at("uLightCount");
    litAt_.lightType = lit_.at("uLightType");
    litAt_.lightPos = lit_.at("uLightPos");
    litAt_.lightDir = lit_.at("uLightDir");
    litAt_.lightColor = lit_.at("uLightColor");
    litAt_.lightParams = lit_.at("uLightParams");
    litAt_.fog = lit_.at("uFog");
    litAt_.fogColor = lit_.at("uFogColor");
    litAt_.fogDensity = lit_.at("uFogDensity");
}

// The GL names are plain numbers that nothing else frees, and the context must still be current
// here.
SceneRenderer::~SceneRenderer() {
    auto drop = [](Mesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    };
    for (Mesh& m : meshes_) drop(m);
    drop(quad_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::drawItems(const std::vector<eng::DrawItem>& items, const glm::mat4& view) {
    // The view mirrors z (cameras look along +z), so faces wound counter-clockwise from outside
    // show clockwise; a model with a mirroring scale turns them once more.
    const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0;
    for (const eng::DrawItem& it : items) {
        const glm::mat3 m3(it.model);
        // A model flattened to zero volume has no inverse for the normal matrix, and a non-finite
        // one cannot be placed, so both are skipped.
        const float det = glm::determinant(m3);
        if (det == 0 || !std::isfinite(det)) continue;
        // With a mirroring view an ordinary model (det > 0) gets GL_CW, and a mirrored one (det <
        // 0) gets GL_CCW, as the two flips cancel out. A wrong choice would cull the outside faces
        // and show the inside.
        glFrontFace((det < 0) != viewMirrors ? GL_CW : GL_CCW);
        // The inverse transpose keeps normals at right angles to the surface: a model stretched by
        // 2 along x has its normals' x halved. The shader normalises the length afterwards.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(m3));
        glUniformMatrix4fv(litAt_.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glUniformMatrix3fv(litAt_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform3fv(litAt_.color, 1, glm::value_ptr(it.surface.color));
        glUniform1f(litAt_.alpha, it.surface.alpha);
        glUniform1f(litAt_.metallic, it.surface.metallic);
        glUniform1f(litAt_.smooth, it.surface.smoothness);
        glUniform3fv(litAt_.emission, 1, glm::value_ptr(it.surface.emission));
        const Mesh& mesh = meshes_[static_cast<size_t>(it.shape)];
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    }
}

// Expects blending to be on with the usual alpha function and the depth test to be active. It
// leaves face culling off and the patch program in use, so the caller has to set both again.
void SceneRenderer::drawQuads(const eng::DrawList& list, const glm::mat4& viewProj) {
    patch_.use();
    glUniformMatrix4fv(patch_.at("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(quad_.vao);
    // A patch may be seen from either side, and the front face set by the last item says nothing
    // about this quad.
    glDisable(GL_CULL_FACE);
    // Patches are still hidden by nearer shapes but write no depth, so overlapping ones blend
    // instead of cutting each other off.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the patches slightly towards the viewer in depth; lying on a surface, they would
    // otherwise flicker against it.
    glPolygonOffset(-1, -4);
    glUniform1i(patch_.at("uGlow"), 0);
    for (const eng::DrawBlob& b : list.blobs) {
        glUniformMatrix4fv(patch_.at("uModel"), 1, GL_FALSE, glm::value_ptr(b.model));
        glUniform4f(patch_.at("uColor"), b.color.r, b.color.g, b.color.b, eng::clamp01(b.color.a));
        glDrawElements(GL_TRIANGLES, quad_.count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (!list.glows.empty()) {
        // Glows face the camera and add their light.
        const glm::mat4 invView = glm::inverse(list.view.view);
        // The first three columns of the inverted view are the camera's axes in world space.
        const eng::Vec3 right(invView[0]), up(invView[1]), back(invView[2]);
        // Pure addition: the result does not depend on the order of the glows, which therefore
        // need no sorting.
        glBlendFunc(GL_ONE, GL_ONE);
        glUniform1i(patch_.at("uGlow"), 1);
        for (const eng::DrawGlow& g : list.glows) {
            // The quad lies in xz, so its x is mapped to the camera's right and its z to the
            // camera's up. It is one unit wide, which makes size the full width: 0.5 reaches 0.25
            // to each side. The y column has no effect while y is 0, but completes the matrix.
            const glm::mat4 model(glm::vec4(right * g.size, 0), glm::vec4(back, 0), glm::vec4(up * g.size, 0), glm::vec4(g.position, 1));
            glUniformMatrix4fv(patch_.at("uModel"), 1, GL_FALSE, glm::value_ptr(model));
            glUniform4f(patch_.at("uColor"), g.color.r, g.color.g, g.color.b, 1);
            glDrawElements(GL_TRIANGLES, quad_.count, GL_UNSIGNED_INT, nullptr);
        }
        // The transparent pass that follows relies on alpha blending, so the additive mode must
        // not stay set.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::draw(const eng::DrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    // A scissor box left on by other drawing would limit the clear as well as the scene.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(list.skyHorizon.r, list.skyHorizon.g, list.skyHorizon.b, 1);
    // Clearing depth obeys the depth mask, so every path that turns depth writes off has to turn
    // them on again before draw() ends.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a valid camera the frame is just the horizon colour.
    if (!list.view.valid) return;

    const glm::mat4 viewProj = list.view.projection * list.view.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Uniform calls go to the program in use, so this has to come before them. The values stay
    // with the program and still hold in the transparent pass.
    lit_.use();
    glUniformMatrix4fv(litAt_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(litAt_.eye, 1, glm::value_ptr(list.view.position));
    glUniform3fv(litAt_.ambient, 1, glm::value_ptr(list.ambient));
    glUniform3fv(litAt_.skyTop, 1, glm::value_ptr(list.skyTop));
    glUniform3fv(litAt_.skyHorizon, 1, glm::value_ptr(list.skyHorizon));
    glUniform1i(litAt_.fog, list.fog ? 1 : 0);
    glUniform3fv(litAt_.fogColor, 1, glm::value_ptr(list.fogColor));
    glUniform1f(litAt_.fogDensity, list.fogDensity);

    // The first lights in the list win, so their order decides which ones are dropped: of ten
    // lights at quality level 0 at most 2 are used.
    const int count = std::min<int>({static_cast<int>(list.lights.size()), kMaxLights, lightsAt(list.qualityLevel)});
    GLint types[kMaxLights];
    eng::Vec3 pos[kMaxLights], dir[kMaxLights], col[kMaxLights], par[kMaxLights];
    for (int i = 0; i < count; ++i) {
        const eng::DrawLight& l = list.lights[static_cast<size_t>(i)];
        // Passed on as a bare number, so the enum's values must agree with the tests for 0 and 1
        // in the lit shader.
        types[i] = static_cast<GLint>(l.type);
        pos[i] = l.position;
        dir[i] = l.direction;
        col[i] = l.color;
        // The order matches the shader: x is the range, y and z are the cosines that smoothstep
        // fades between, outer first.
        par[i] = {l.range, l.cosOuter, l.cosInner};
    }
    glUniform1i(litAt_.lightCount, count);
    if (count > 0) {
        glUniform1iv(litAt_.lightType, count, types);
        // Reads count * 3 floats in a row from the first element, which relies on Vec3 being three
        // packed floats.
        glUniform3fv(litAt_.lightPos, count, glm::value_ptr(pos[0]));
        glUniform3fv(litAt_.lightDir, count, glm::value_ptr(dir[0]));
        glUniform3fv(litAt_.lightColor, count, glm::value_ptr(col[0]));
        glUniform3fv(litAt_.lightParams, count, glm::value_ptr(par[0]));
    }

    drawItems(list.opaque, list.view.view);

    // The sky where no shape is: at the far end of the depth range, so covered pixels cost nothing.
    glDisable(GL_CULL_FACE);
    // The sky sits at depth 1, the very value the buffer was cleared to, so GL_LESS would reject
    // it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky_.use();
    // Leads from clip space back to the world, where the sky shader needs its directions.
    glUniformMatrix4fv(sky_.at("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(sky_.at("uEye"), 1, glm::value_ptr(list.view.position));
    glUniform3fv(sky_.at("uSkyTop"), 1, glm::value_ptr(list.skyTop));
    glUniform3fv(sky_.at("uSkyHorizon"), 1, glm::value_ptr(list.skyHorizon));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);

    // Blending starts only now, so the alpha of opaque items has no effect on the picture.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawQuads(list, viewProj);

    // See-through surfaces, farthest first, write no depth so those behind them still show.
    lit_.use();
    // drawQuads() switched culling off; drawItems() chooses the front face again for each item.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Drawn in the order given: nothing here sorts, so the list must arrive with the farthest item
    // first or the blending comes out wrong.
    drawItems(list.transparent, list.view.view);
    glDepthMask(GL_TRUE);
    // A filter of 1 in each channel would change nothing, so the pass is skipped.
    if (list.filter != eng::Vec3(1)) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // The result is source times destination: a grey pixel of 0.8 under the filter (1, 0.5,
        // 0.5) becomes (0.8, 0.4, 0.4). It runs last so that it covers sky, glows and see-through
        // surfaces alike.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        filter_.use();
        glUniform3fv(filter_.at("uFilter"), 1, glm::value_ptr(list.filter));
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
    }
    // Blending, culling and front face go back to the GL defaults for whatever draws next; the
    // depth test stays on.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace app
