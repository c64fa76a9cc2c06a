// The draw list a front end gets from the render state: which shapes are drawn with which material
// copy, how surfaces are read from material properties, lights, the view, projector patches, quality
// levels, and the shape meshes' winding.
#include "SceneFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/SceneManager.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/component_wise.hpp>
#include <gmock/gmock.h>

#include <limits>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {

// The camera stands at height 1 and z -10 and looks along +z, so a point at (0, 1, z) with z above
// -10 lies at the middle of the screen. List and builder are kept between builds, so a second
// build in a test also shows that the old contents are replaced.
struct DrawListTest : scenetest::SceneFixture {
    DrawList list;
    DrawListBuilder builder;

    // The material files are written before anything is spawned, because shapes refer to them by
    // name. Their alphas matter to the tests: 0.4 makes Vidro see-through, and 0.6 is the strength
    // of the projected shadow.
    DrawListTest() {
        write("materials/Pintura.json", R"({"colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Glossiness": 0.8, "_Metallic": 0.3}})");
        write("materials/Vidro.json", R"({"colors": {"_Color": [0.1, 0.1, 0.1, 0.4]}})");
        write("materials/Sombra.json", R"({"colors": {"_Color": [0, 0, 0, 0.6]}})");
        spawn((R"({"name": "Camera", "tag": "MainCamera", "position": [0, 1, -10],
            "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 200}}]})"));
    }
    void build() { builder.build(list, 1280, 720); }
    // A root object where its "position" and "rotation" (Euler degrees) say.
    static GameObject* spawn(const char* text) {
        // The root's place is passed to InstantiateJson as arguments, and a missing position or
        // rotation counts as zero. Children keep the places their own JSON gives.
        json j = json::parse(text);
        Vec3 p(0), r(0);
        if (j.contains("position")) p = {j["position"][0].get<float>(), j["position"][1].get<float>(), j["position"][2].get<float>()};
        if (j.contains("rotation")) r = {j["rotation"][0].get<float>(), j["rotation"][1].get<float>(), j["rotation"][2].get<float>()};
        return InstantiateJson(j, p, quatFromEulerDegrees(r));
    }
    // Items drawn with that colour, in either list.
    int countColored(const Vec3& c) const {
        // Adds one for each item whose three channels lie within 1e-5 of the wanted colour. Alpha
        // is not compared, so opaque and see-through items can both match.
        int n = 0;
        for (const auto* v : {&list.opaque, &list.transparent})
            for (const DrawItem& i : *v) n += glm::all(glm::epsilonEqual(i.surface.color, c, 1e-5f));
        return n;
    }
};

TEST_F(DrawListTest, ShapesTakeTheirRenderersCopiesAndPartsShareTheBodys) {
    GameObject* car = InstantiateJson(json::parse(R"({"name": "Carro", "children": [
        {"name": "Corpo", "shape": {"type": "box", "size": [2, 1, 4], "material": "Pintura"},
         "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["Pintura", "Vidro"]}}],
         "children": [
            {"name": "Capo", "shape": {"type": "box", "size": [2, 0.1, 1], "material": "Pintura"}},
            {"name": "Cabine", "shape": {"type": "box", "size": [1.6, 0.5, 2], "material": "Vidro"}},
            {"name": "Porta", "shape": {"type": "box", "size": [0.1, 1, 1], "material": "Pintura"},
             "components": [{"type": "MeshRenderer", "enabled": false, "fields": {"materials": ["Pintura"]}}]},
            {"name": "Escondido", "active": false, "shape": {"type": "sphere", "material": "Pintura"}}]},
        {"name": "Solto", "shape": {"type": "box", "material": "Pintura"}}]})"));
    // Recolours the body's own copy of Pintura. The hood has no renderer and lies under the body,
    // so it follows that copy and turns blue, while Solto is outside the body and stays with the
    // shared red.
    Renderer* body = car->transform().Find("Corpo")->gameObject().GetComponent<Renderer>();
    body->findMaterial("Pintura (Instance)")->setColor(Color(0, 0, 1, 1));
    build();

    // The body and its hood show the body's blue copy; the loose shape the shared red; the disabled
    // door and the inactive sphere are not drawn; the cabin's glass is see-through.
    EXPECT_EQ(countColored({0, 0, 1}), 2);
    EXPECT_EQ(countColored({1, 0, 0}), 1);
    // Two blue and one red make the three opaque items. The cabin goes to the other list because
    // its material's alpha is 0.4.
    EXPECT_EQ(list.opaque.size(), 3u);
    ASSERT_EQ(list.transparent.size(), 1u);
    EXPECT_FLOAT_EQ(list.transparent[0].surface.alpha, 0.4f);
}

TEST_F(DrawListTest, SurfacesReadThePropertiesTheRolesName) {
    // Each role lists the property names that may carry it, the standard one first and the added
    // one after it.
    MaterialRoles game;
    game.color = {"_Color", "_CorVeiculo"};
    game.texture = {"_MainTex", "_Skin"};
    game.smoothness = {"_Glossiness", "_Brilho"};
    game.metallic = {"_Metallic", "_Metalico"};
    // The texture's colour multiplies the material's: (0.5, 1, 1) times the yellow (1, 1, 0) gives
    // the (0.5, 1, 0) expected in the second case.
    Texture::declare("draw_test_skin", 4, 4, Color(0.5f, 1, 1, 1));

    // The expected surface is written as colour, alpha, metallic, smoothness and emission. In the
    // out-of-range case colour 2 becomes 1, -1 becomes 0, alpha 3 becomes 1, smoothness 7 becomes
    // 1 and metallic -2 becomes 0. The empty material gives the defaults: white, opaque, metallic
    // 0 and smoothness 0.5.
    struct Case {
        const char* json;
        Surface want;
    } cases[] = {
        // The standard names; the game's names through the added roles, with a skin's colour.
        {R"({"colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Glossiness": 0.8, "_Metallic": 0.3}})", {{1, 0, 0}, 1, 0.3f, 0.8f, {0, 0, 0}}},
        {R"({"colors": {"_CorVeiculo": [1, 1, 0, 1]}, "floats": {"_Brilho": 0.2, "_Metalico": 0.9}, "textures": {"_Skin": "draw_test_skin"}})",
         {{0.5f, 1, 0}, 1, 0.9f, 0.2f, {0, 0, 0}}},
        // Out of range and missing parts: clamped, defaults.
        {R"({"colors": {"_Color": [2, -1, 0.5, 3]}, "floats": {"_Glossiness": 7, "_Metallic": -2}})", {{1, 0, 0.5f}, 1, 0, 1, {0, 0, 0}}},
        {R"({})", {{1, 1, 1}, 1, 0, 0.5f, {0, 0, 0}}},
        // A lamp gives off its own colour.
        {R"({"colors": {"_Color": [0, 0.5, 1, 1]}, "floats": {"_Emission": 1}})", {{0, 0.5f, 1}, 1, 0, 0.5f, {0, 0.5f, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        // Every case overwrites the same file and reads it from its path again. An empty problem
        // list shows that the odd values are accepted on reading and brought into range when the
        // surface is read.
        write("materials/Caso.json", c.json);
        Material m = Material::readFile(dir / "materials" / "Caso.json", "Caso", dir, problems);
        ASSERT_TRUE(problems.empty()) << c.json;
        Surface s = MaterialLook::read(m, game);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(s.color, c.want.color, 1e-5f))) << c.json;
        EXPECT_FLOAT_EQ(s.alpha, c.want.alpha) << c.json;
        EXPECT_FLOAT_EQ(s.metallic, c.want.metallic) << c.json;
        EXPECT_FLOAT_EQ(s.smoothness, c.want.smoothness) << c.json;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(s.emission, c.want.emission, 1e-5f))) << c.json;
    }
}

TEST_F(DrawListTest, TheViewLooksAlongTheCamerasForwardWithItsRightToTheRight) {
    build();
    ASSERT_TRUE(list.view.valid);
    Vec2 p;
    // The point is 10 units ahead at the camera's own height, so it lands on the centre, 640 by
    // 360.
    ASSERT_TRUE(list.view.toScreen({0, 1, 0}, 1280, 720, p));
    EXPECT_NEAR(p.x, 640, 0.5f);
    EXPECT_NEAR(p.y, 360, 0.5f);
    // At distance 10 a 60 degree view reaches 10 * tan(30) = 5.77 up from the centre. Two units up
    // are then about 125 pixels and three to the right about 187, near (827, 485). Screen y grows
    // upwards here.
    ASSERT_TRUE(list.view.toScreen({3, 3, 0}, 1280, 720, p));
    EXPECT_GT(p.x, 640);
    EXPECT_GT(p.y, 360);
    EXPECT_FALSE(list.view.toScreen({0, 1, -20}, 1280, 720, p));  // behind the camera

    // With no camera there is nothing to draw.
    Destroy(engine.findByName("Camera"));
    // The step lets the destruction take effect before the next build looks for a camera.
    engine.step(0.01f);
    // The box would be drawn if there were a view, so the empty list below comes from the missing
    // camera and not from an empty scene.
    InstantiateJson(json::parse(R"({"name": "Caixa", "shape": {"type": "box", "material": "Pintura"}})"));
    build();
    EXPECT_FALSE(list.view.valid);
    EXPECT_TRUE(list.opaque.empty());
}

TEST_F(DrawListTest, LightsComeDirectionalFirstAndASunOnlyWhenTheSceneHasNone) {
    // Longe is written first but lies 70 units from the camera, against 2 for Perto, so the
    // expected order shows sorting by distance. The disabled light is left out, and the added sun
    // brings the count to three.
    InstantiateJson(json::parse(R"({"name": "Luzes", "children": [
        {"name": "Longe", "position": [0, 1, 60], "components": [{"type": "Light", "fields": {"type": "Point", "range": 5}}]},
        {"name": "Perto", "position": [0, 1, -8], "components": [{"type": "Light", "fields": {"type": "Spot", "intensity": 3, "spotAngle": 60}}]},
        {"name": "Apagada", "components": [{"type": "Light", "enabled": false}]}]})"));
    build();
    ASSERT_EQ(list.lights.size(), 3u);
    EXPECT_EQ(list.lights[0].type, LightType::Directional);  // the sun the front end adds
    EXPECT_EQ(list.lights[1].type, LightType::Spot);
    // `spotAngle` is the full opening of the cone, so the outer edge lies at half of it: 60
    // degrees gives cos(30) = 0.866.
    EXPECT_NEAR(list.lights[1].cosOuter, std::cos(glm::radians(30.0f)), 1e-5f);
    EXPECT_GT(list.lights[1].color.r, 1.0f);  // brighter than a light of intensity 1
    EXPECT_EQ(list.lights[2].type, LightType::Point);

    // The scene's own directional light takes the place of the added sun, so the count stays at
    // three and one directional light remains.
    spawn((R"({"name": "Sol", "rotation": [50, 0, 0], "components": [{"type": "Light", "fields": {"type": "Directional"}}]})"));
    build();
    EXPECT_EQ(list.lights.size(), 3u);
    EXPECT_EQ(std::count_if(list.lights.begin(), list.lights.end(), [](auto& l) { return l.type == LightType::Directional; }), 1);
}

TEST_F(DrawListTest, RoundShapesTurnToTheirOddAxis) {
    // The axis is the side that differs from the two equal ones: x for the tyre (0.2 against 0.6),
    // z for the steering wheel (0.05 against 0.4) and y for the post (2 against 0.3).
    InstantiateJson(json::parse(R"({"name": "Rodas", "children": [
        {"name": "Pneu", "shape": {"type": "tyre", "size": [0.2, 0.6, 0.6], "material": "Pintura"}},
        {"name": "Volante", "shape": {"type": "cylinder", "size": [0.4, 0.4, 0.05], "material": "Pintura"}},
        {"name": "Poste", "shape": {"type": "cylinder", "size": [0.3, 2, 0.3], "material": "Pintura"}}]})"));
    build();
    ASSERT_EQ(list.opaque.size(), 3u);
    // The meshes' axis is their y: where it goes and how long it is, for the tyre, the wheel and the post.
    const std::pair<DrawShape, Vec3> want[] = {{DrawShape::Tyre, {0.2f, 0, 0}}, {DrawShape::Cylinder, {0, 0, 0.05f}}, {DrawShape::Cylinder, {0, 2, 0}}};
    for (const auto& w : want) {
        const Vec3& axis = w.second;
        // Multiplying with w = 0 drops the translation and leaves the turned and scaled axis. Its
        // sign is ignored, since a round shape looks the same with its axis reversed.
        const bool found = std::any_of(list.opaque.begin(), list.opaque.end(), [&](const DrawItem& it) {
            return it.shape == w.first && glm::all(glm::epsilonEqual(glm::abs(Vec3(it.model * Vec4(0, 1, 0, 0))), axis, 1e-5f));
        });
        EXPECT_TRUE(found) << axis.x << " " << axis.y << " " << axis.z;
    }
}

TEST_F(DrawListTest, SolidShapesComeNearestFirstAndTheGroundLast) {
    // Spawned in the opposite of the expected order. From the camera the centres of car, ground
    // and building are about 10.01, 10.05 and 40.2 away, so distance alone would put the ground
    // second; it comes last because of its size.
    spawn(R"({"name": "Chao", "shape": {"type": "box", "size": [400, 1, 400], "material": "Pintura"}})");
    spawn(R"({"name": "Predio", "position": [0, 5, 30], "shape": {"type": "box", "size": [10, 10, 10], "material": "Pintura"}})");
    spawn(R"({"name": "Carro", "position": [0, 0.5, 0], "shape": {"type": "box", "size": [2, 1, 4], "material": "Pintura"}})");
    build();
    ASSERT_EQ(list.opaque.size(), 3u);
    // Column 3 of the model matrix is the position. Column 0 of an unrotated box holds its width,
    // which identifies the ground.
    EXPECT_FLOAT_EQ(list.opaque[0].model[3].z, 0);   // the car, near
    EXPECT_FLOAT_EQ(list.opaque[1].model[3].z, 30);  // the building behind it
    EXPECT_FLOAT_EQ(list.opaque[2].model[0].x, 400); // the ground, which hides nothing
}

TEST_F(DrawListTest, AProjectorLaysItsPatchOnWhatLiesBelowItsOwnObject) {
    // A collider 1 high centred at -0.5 puts the ground's surface at y = 0.
    spawn((R"({"name": "Chao", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]})"));
    spawn((R"({"name": "Carro", "position": [0, 0.5, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}],
        "children": [{"name": "Sombra", "position": [0, 2.5, 0], "rotation": [90, 0, 0],
                      "components": [{"type": "Projector", "fields": {"material": "Sombra", "fieldOfView": 60, "farClipPlane": 10}}]}]})"));
    // A step runs first, so that the physics side knows the new colliders when the projector looks
    // for what lies below it.
    engine.step(0.02f);
    build();
    ASSERT_EQ(list.blobs.size(), 1u);
    const DrawBlob& b = list.blobs[0];
    EXPECT_NEAR(b.model[3].y, 0.0f, 0.05f);  // on the ground, not on the car's own collider
    // The projector hangs 2.5 above the car's origin at 0.5, so it is 3 above the ground. Its 60
    // degree cone is 2 * 3 * tan(30) = 3.46 wide there. Landing on the car's roof at y = 1 would
    // give a smaller patch.
    EXPECT_NEAR(glm::length(Vec3(b.model[0])), 2 * 3 * std::tan(glm::radians(30.0f)), 1e-3f);
    EXPECT_FLOAT_EQ(b.color.a, 0.6f);

    // The lowest quality level draws none, and sees a shorter way.
    spawn((R"({"name": "Longe", "position": [0, 0, 150], "shape": {"type": "box", "material": "Pintura"}})"));
    build();
    const size_t seen = list.opaque.size();
    QualitySettings::SetQualityLevel(0);
    build();
    EXPECT_TRUE(list.blobs.empty());
    EXPECT_EQ(list.opaque.size(), seen - 1);
}

TEST_F(DrawListTest, NumbersOutOfReasonStillGiveAFinitePicture) {
    GameObject* things = spawn(R"({"name": "Coisas", "children": [
        {"name": "Luz", "position": [0, 1, 0], "components": [{"type": "Light", "fields": {"type": "Spot"}}]},
        {"name": "Caixa", "shape": {"type": "box", "material": "Pintura"}},
        {"name": "Brilho", "components": [{"type": "LensFlare"}]}]})");
    // JSON cannot express NaN or infinity, so the values are put straight into the live components
    // after spawning.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto* light = things->transform().Find("Luz")->gameObject().GetComponent<Light>();
    light->intensity = nan;
    light->color = Color(inf, 1, -inf, 1);
    light->range = inf;
    light->spotAngle = nan;
    things->transform().Find("Caixa")->gameObject().shape.size = Vec3(nan, 1, 1);
    things->transform().Find("Brilho")->gameObject().GetComponent<LensFlare>()->brightness = inf;
    auto* cam = engine.findByName("Camera")->GetComponent<Camera>();
    cam->fieldOfView = nan;
    cam->farClipPlane = inf;
    cam->nearClipPlane = -1;
    build();

    ASSERT_TRUE(list.view.valid);
    // One NaN or infinity in either matrix spreads into the product, so checking its 16 numbers
    // covers both. glm stores columns first: i / 4 is the column and i % 4 the row.
    const glm::mat4 vp = list.view.projection * list.view.view;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(vp[i / 4][i % 4]));
    for (const DrawLight& l : list.lights)
        for (float v : {l.color.r, l.color.g, l.color.b, l.range, l.cosOuter, l.cosInner}) EXPECT_TRUE(std::isfinite(v));
    for (const DrawGlow& g : list.glows) EXPECT_TRUE(std::isfinite(g.size) && std::isfinite(g.color.r));
    // The box of no size is left out rather than drawn with a broken matrix.
    for (const DrawItem& it : list.opaque) EXPECT_TRUE(std::isfinite(glm::determinant(glm::mat3(it.model))));
}

TEST(ShapeMeshTest, EveryTriangleFacesTheWayItsNormalsPoint) {
    // Runs over every value below `Count`, so a shape added to the enum is tested without a change
    // here.
    for (int i = 0; i < static_cast<int>(DrawShape::Count); ++i) {
        const ShapeMesh m = ShapeMesh::make(static_cast<DrawShape>(i), 12);
        ASSERT_FALSE(m.indices.empty()) << i;
        ASSERT_EQ(m.indices.size() % 3, 0u) << i;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            // `at` throws on an index beyond the vertices, so a bad index fails the test instead
            // of reading past the end.
            const auto& a = m.vertices.at(m.indices[t]);
            const auto& b = m.vertices.at(m.indices[t + 1]);
            const auto& c = m.vertices.at(m.indices[t + 2]);
            // The cross product points towards a viewer who sees a, b, c counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Comparing it with the sum of the corner
            // normals allows for round shapes, whose corners each have a normal of their own.
            const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // the poles' and the disc centre's slivers
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "shape " << i << " triangle " << t / 3;
            for (const auto* v : {&a, &b, &c}) {
                EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
                // Meshes fit a cube of side 1 around the origin, so the scale in an item's model
                // matrix is the shape's size. A vertex further out would be drawn larger than the
                // size asked for.
                EXPECT_LE(glm::compMax(glm::abs(v->position)), 0.5f + 1e-5f);
            }
        }
    }
}

}  // namespace
