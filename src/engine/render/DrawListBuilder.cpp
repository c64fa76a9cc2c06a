/*
 * Builds one frame's draw list from the active game objects, as seen by the drawing camera. build
 * first copies the quality and scene settings, then picks the camera and stores its position and
 * draw distance in eye_ and drawDistance_. visit then walks each root's tree, adding shapes,
 * lights, glows and projector patches, and sorting comes last. The order matters because addShape
 * and visit read those two members. Many content values that are not finite are replaced or
 * dropped on the way, since one bad number could spoil a matrix or a sort comparison.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFilter.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Scale removed: a camera's or light's pose.
glm::mat4 poseOf(const Transform& t) { return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()); }

DrawView viewOf(const Camera& cam, float aspect, float farClip) {
    DrawView v;
    v.valid = true;
    const Transform& t = cam.transform();
    v.position = t.position();
    v.forward = t.forward();
    // Cameras look along their +z with +x to the right and +y up; OpenGL's eye space looks along -z.
    v.view = glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(poseOf(t));
    v.nearClip = std::max(cam.nearClipPlane, 1e-3f);
    // Keeps the planes apart: near 0.3 with far 0.1 gives a far of 0.6. Equal planes would divide
    // by zero in the projection.
    v.farClip = std::max(farClip, v.nearClip * 2);
    if (cam.orthographic) {
        const float h = std::isfinite(cam.orthographicSize) ? std::max(cam.orthographicSize, 1e-3f) : 5.0f;
        v.projection = glm::ortho(-h * aspect, h * aspect, -h, h, v.nearClip, v.farClip);
    } else {
        const float fov = std::clamp(std::isfinite(cam.fieldOfView) ? cam.fieldOfView : 60.0f, 1.0f, 179.0f);
        v.projection = glm::perspective(glm::radians(fov), aspect, v.nearClip, v.farClip);
    }
    return v;
}

// The round shapes' meshes have their axis along y: turn it to the shape's odd axis (the one whose
// size differs from the other two, which are then the diameter), y when there is none.
glm::mat4 axisTurn(const Vec3& size) {
    // Relative tolerance: 1 and 1.00005 count as equal, 1 and 1.01 do not.
    const auto same = [](float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(std::abs(a), std::abs(b)); };
    if (same(size.y, size.z) && !same(size.x, size.y))  // axis x
        return glm::mat4(glm::vec4(0, 1, 0, 0), glm::vec4(-1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
    if (same(size.x, size.y) && !same(size.z, size.x))  // axis z
        return glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, -1, 0, 0), glm::vec4(0, 0, 0, 1));
    return glm::mat4(1);
}

// False for a type with no mesh here; addShape then draws nothing, and out stays unset.
bool shapeKind(const std::string& type, DrawShape& out) {
    if (type == "box") out = DrawShape::Box;
    else if (type == "cylinder") out = DrawShape::Cylinder;
    else if (type == "sphere") out = DrawShape::Sphere;
    else if (type == "tyre") out = DrawShape::Tyre;
    else return false;
    return true;
}

// Shown intensity: lights in content range from a glow of 1 to a neon of 100; the picture keeps
// their order without washing out.
float shownIntensity(float intensity) {
    if (!(intensity > 0) || !std::isfinite(intensity)) return 0;
    // An intensity of 1 shows as 1, 100 as about 6.7, and the cap of 1000 as about 10.
    return std::log2(1 + std::min(intensity, 1000.0f));
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// A shape with its own renderer asks only that one, then goes by name. One without asks each
// ancestor's renderer, nearest first, for the instance name before going by name. A null result
// makes addShape use a plain grey.
const Material* DrawListBuilder::materialFor(GameObject& go, Renderer* own) const {
    const std::string instance = Material::instanceName(go.shape.material);
    if (own) {
        if (Material* m = own->findMaterial(instance)) return m;
        if (Material* m = own->material()) return m;
        return Material::byName(go.shape.material);
    }
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<Renderer>())
            if (Material* m = r->findMaterial(instance)) return m;
    return go.shape.material.empty() ? nullptr : Material::byName(go.shape.material);
}

void DrawListBuilder::addShape(GameObject& go, const glm::mat4& world, DrawList& out) {
    DrawShape kind;
    if (!shapeKind(go.shape.type, kind)) return;
    auto* own = go.GetComponent<Renderer>();
    // A disabled renderer hides this shape only; visit still goes on to the children.
    if (own && !own->enabled()) return;
    const Vec3 size = go.shape.size;
    // Read from the right: turn the unit mesh, size it, then place it. A cylinder of size (3, 1,
    // 1) thus lies along x, 3 long and 1 thick.
    const glm::mat4 model = world * glm::scale(glm::mat4(1), size) *
                            (kind == DrawShape::Cylinder || kind == DrawShape::Tyre ? axisTurn(size) : glm::mat4(1));
    // A shape of no size, or one whose pose or size is not a number, shows nothing.
    const float det = glm::determinant(glm::mat3(model));
    if (!std::isfinite(det) || det == 0 || !finite(Vec3(model[3]))) return;
    const Vec3 centre(world[3]);
    // Half the diagonal of the sized box: sides 3, 4 and 12 give 6.5.
    const float radius = 0.5f * glm::length(Vec3(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))));
    // Dropped only when the whole sphere is beyond the draw distance, measured from the eye in
    // every direction, so near shapes behind the camera stay in the list.
    if (glm::length(centre - eye_) - radius > drawDistance_) return;

    DrawItem item;
    item.shape = kind;
    item.model = model;
    item.radius = radius;
    const Material* m = materialFor(go, own);
    item.surface = m ? MaterialLook::read(*m, options_.roles) : Surface{Vec3(0.6f), 1, 0, 0.3f, Vec3(0)};
    if (item.surface.alpha <= 0.0f) return;
    // See-through shapes need their own list because they are sorted the other way round; 0.999
    // and up counts as solid.
    if (item.surface.alpha < 0.999f) out.transparent.push_back(item);
    else out.opaque.push_back(item);
}

void DrawListBuilder::addProjector(GameObject& go, DrawList& out) {
    auto* p = go.GetComponent<Projector>();
    if (!p || !p->enabled() || !p->material || out.qualityLevel == 0) return;
    const Transform& t = go.transform();
    const Vec3 from = t.position(), dir = t.forward();
    if (!finite((from)) || !finite((dir))) return;
    const float reach = std::isfinite(p->farClipPlane) ? std::max(p->farClipPlane, 0.0f) : 100.0f;
    // The root of the projector's own tree, used below to skip hits on the object that carries it,
    // such as a car under its shadow projector.
    const Transform* mine = &t;
    while (mine->parent()) mine = mine->parent();
    for (const RaycastHit& hit : Physics::RaycastAll(from, dir, reach)) {
        const Collider* c = hit.collider.get();
        if (!c) continue;
        const Transform* root = &c->transform();
        while (root->parent()) root = root->parent();
        if (root == mine) continue;
        const float fov = std::clamp(std::isfinite(p->fieldOfView) ? p->fieldOfView : 60.0f, 1.0f, 170.0f);
        // Width of the cone where it meets the surface: 60 degrees at distance 3 gives about 3.5.
        // The cap of 20 bounds the patch for wide cones and far hits.
        const float across = std::min(2 * hit.distance * std::tan(glm::radians(fov) * 0.5f), 20.0f);
        const Vec3 n = glm::length(hit.normal) > 0.5f ? glm::normalize(hit.normal) : Vec3(0, 1, 0);
        // The patch keeps the projector's up direction, laid flat on the surface it meets.
        Vec3 along = t.up() - n * glm::dot(t.up(), n);
        // When up is parallel to the normal, nothing is left after flattening, so an axis well
        // away from the normal stands in; normalising a zero vector would give NaN.
        if (glm::length(along) < 1e-3f) along = std::abs(n.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        along = glm::normalize(along - n * glm::dot(along, n));
        const Vec3 side = glm::cross(n, along);
        DrawBlob b;
        // The columns map the unit quad: x to side, y to the normal, z to along. The 0.015 lift
        // keeps the patch from coinciding with the surface, where the two would flicker.
        b.model = glm::mat4(glm::vec4(side * across, 0), glm::vec4(n, 0), glm::vec4(along * across, 0),
                            glm::vec4(hit.point + n * 0.015f, 1));
        b.color = MaterialLook::mainColor(*p->material, options_.roles, Color(0, 0, 0, 0.5f));
        out.blobs.push_back(b);
        // One patch per call: the first hit outside the projector's own tree ends the search.
        return;
    }
}

void DrawListBuilder::visit(GameObject& go, const glm::mat4& parentWorld, DrawList& out) {
    // An inactive object hides its whole subtree.
    if (!go.activeInHierarchy()) return;
    const Transform& t = go.transform();
    // Built down the tree from local values, so a parent's matrix is not recomputed for each
    // child. Unlike poseOf, it carries scale.
    const glm::mat4 world = parentWorld * glm::translate(glm::mat4(1), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1), t.localScale());
    if (!go.shape.type.empty()) addShape(go, world, out);
    for (const auto& c : go.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* l = dynamic_cast<Light*>(c.get())) {
            if (!finite((Vec3(world[3]))) || !finite((t.forward()))) continue;
            DrawLight d;
            d.type = l->lightType;
            d.position = Vec3(world[3]);
            d.direction = glm::normalize(t.forward());
            d.color = glm::clamp(rgb(l->color), Vec3(0), Vec3(4)) * shownIntensity(l->intensity);
            if (!finite((d.color))) d.color = Vec3(0);
            d.range = std::isfinite(l->range) ? std::max(l->range, 0.01f) : 10.0f;
            // A spotAngle of 30 gives a half angle of 15 degrees, and an inner cone of 12.
            const float half = glm::radians(std::clamp(std::isfinite(l->spotAngle) ? l->spotAngle : 30.0f, 1.0f, 179.0f) * 0.5f);
            d.cosOuter = std::cos(half);
            d.cosInner = std::cos(half * 0.8f);
            if (d.type != LightType::Area) out.lights.push_back(d);
            // A lamp that shines one way (a headlight) is seen lit from in front of it.
            if (d.type == LightType::Spot && glm::dot(d.direction, eye_ - d.position) > 0)
                out.glows.push_back({d.position, glm::min(rgb(l->color), Vec3(1)), 0.45f});
        } else if (dynamic_cast<Projector*>(c.get())) {
            addProjector(go, out);
        } else if (auto* f = dynamic_cast<LensFlare*>(c.get())) {
            const float b = std::isfinite(f->brightness) ? std::clamp(f->brightness, 0.0f, 10.0f) : 1.0f;
            // Brightness 3 doubles the colour and gives a size of 2.7: the colour stops growing at
            // 2, the size at 10.
            if (b > 0 && finite((Vec3(world[3])))) out.glows.push_back({Vec3(world[3]), rgb(f->color) * std::min(b, 2.0f), 0.9f * b});
        }
    }
    for (Transform* child : t.children()) visit(child->gameObject(), world, out);
}

void DrawListBuilder::build(DrawList& out, int width, int height) {
    out.clear();
    out.qualityLevel = QualitySettings::GetQualityLevel();
    out.qualityLevels = QualitySettings::levelCount();
    const RenderSettingsState& rs = RenderSettings::state();
    out.ambient = rgb(rs.ambientLight);
    out.fog = rs.fog;
    out.fogColor = rgb(rs.fogColor);
    out.fogDensity = std::isfinite(rs.fogDensity) ? std::max(rs.fogDensity, 0.0f) : 0.0f;
    if (rs.skybox) {
        const Color top = MaterialLook::mainColor(*rs.skybox, MaterialRoles{.color = options_.skyColor}, Color(0.32f, 0.52f, 0.82f, 1));
        out.skyTop = glm::clamp(rgb(top), Vec3(0), Vec3(1));
        out.skyHorizon = glm::mix(out.skyTop, Vec3(1), 0.45f);
    }
    if (out.fog) out.skyHorizon = out.fogColor;

    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // The lowest levels see a shorter way; the rest draw to the camera's far clip.
    static constexpr float kReach[] = {0.35f, 0.6f, 0.85f};
    const int level = out.qualityLevel;
    Camera* cam = Camera::drawing();
    // A camera without a usable pose is treated as none, so its NaN cannot reach the view matrix.
    if (cam && (!finite((cam->transform().position())) || !std::isfinite(cam->transform().rotation().w))) cam = nullptr;
    if (cam) {
        // Level 0 with a far clip of 1000 draws to 350.
        const float reach = level >= 0 && level < 3 ? kReach[level] : 1.0f;
        const float far = std::isfinite(cam->farClipPlane) ? cam->farClipPlane : 1000.0f;
        out.view = viewOf(*cam, cam->aspect > 0 ? cam->aspect : aspect, far * reach);
        drawDistance_ = out.view.farClip;
        eye_ = out.view.position;
        // Tints multiply: 0.5 and 0.8 in one channel leave 0.4. Clamped to 0..1, a filter can only
        // darken.
        for (const auto& c : cam->gameObject().components())
            if (auto* f = dynamic_cast<CameraFilter*>(c.get()); f && !f->isDestroyed() && f->enabled())
                out.filter *= glm::clamp(rgb(f->tint()), Vec3(0), Vec3(1));
    } else {
        // view.valid stays false from clear, while the sky and scene settings above are already
        // filled in.
        drawDistance_ = 0;
        eye_ = Vec3(0);
        return;  // nothing to see through
    }

    for (GameObject* root : Engine::current().allRoots()) visit(*root, glm::mat4(1), out);

    // Looks at the type only, so a directional light of zero intensity still keeps the default sun
    // out.
    const bool haveSun = std::any_of(out.lights.begin(), out.lights.end(), [](const DrawLight& l) { return l.type == LightType::Directional; });
    if (!haveSun && options_.defaultSun) {
        DrawLight sun;
        sun.type = LightType::Directional;
        sun.direction = glm::normalize(Vec3(-0.35f, -0.8f, 0.45f));
        sun.color = Vec3(1.0f, 0.97f, 0.9f);
        out.lights.push_back(sun);
    }
    const Vec3 eye = eye_;
    // Directional lights go first, as distance means nothing for them. The others go by the near
    // edge of their range: one 30 away with range 25 (5) comes before one 10 away with range 2
    // (8).
    std::stable_sort(out.lights.begin(), out.lights.end(), [&](const DrawLight& a, const DrawLight& b) {
        const bool da = a.type == LightType::Directional, db = b.type == LightType::Directional;
        if (da != db) return da;
        return glm::length(a.position - eye) - a.range < glm::length(b.position - eye) - b.range;
    });
    const Vec3 fwd = out.view.forward;
    for (auto* items : {&out.opaque, &out.transparent})
        for (DrawItem& i : *items) i.viewDepth = glm::dot(Vec3(i.model[3]) - eye, fwd);
    // Opaque shapes by the far side of their bounds, nearest first: what they hide then costs little
    // to draw, and the ground, which hides nothing, comes last.
    std::stable_sort(out.opaque.begin(), out.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth + a.radius < b.viewDepth + b.radius; });
    // Blending needs what lies behind to be drawn first, so these go by centre depth, farthest
    // first.
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace eng
