// Render state: shared materials and their per-renderer copies, textures by name, lights and cameras,
// the per-engine display settings, and the content check of textures and materials.
#include "SceneFixture.h"

#include "engine/core/Value.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderContentCheck.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

using namespace eng;
using ::testing::HasSubstr;

namespace {

// googletest builds a new fixture for each test, so every test starts with these same files. The
// broken-file test counts problems exactly, so anything added here must be valid content.
struct RenderTest : scenetest::SceneFixture {
    RenderTest() {
        // A texture can be listed as a bare name or as an object that also gives its size. The
        // texture test reads back 64 by 32 for the second.
        write("textures/carro.json", R"({"textures": ["carro_skin1", {"name": "aro_cromado", "width": 64, "height": 32}]})");
        // The null for "_Skin" declares a property that has no texture: the copies must report
        // that they have it and still return null for it. The three-number colour gets an alpha of
        // 1.
        write("materials/CorCarro.json", R"({"colors": {"_Color": [1, 0, 0]}, "floats": {"_Glossiness": 0.5},
                                             "textures": {"_MainTex": "carro_skin1", "_Skin": null}})");
        write("materials/CorVidro.json", R"({"colors": {"_Color": [0, 0, 0, 0.4]}})");
    }
};

TEST_F(RenderTest, EachRendererWorksOnItsOwnNamedCopies) {
    GameObject* car = InstantiateJson(json::parse(R"({"name": "Carro", "children": [
        {"name": "Corpo", "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["CorCarro", "CorVidro"]}}]},
        {"name": "Porta", "active": false, "components": [{"type": "MeshRenderer", "fields": {"materials": ["CorCarro"]}}]}]})"));
    // The lookup is by the base type, so it finds the SkinnedMeshRenderer here and the
    // MeshRenderer on the door alike. Both use CorCarro, which lets the test compare two copies of
    // one shared material.
    auto* body = car->transform().Find("Corpo")->gameObject().GetComponent<Renderer>();
    auto* door = car->transform().Find("Porta")->gameObject().GetComponent<Renderer>();
    ASSERT_TRUE(body && door);

    // The copies exist on an inactive object too, named after the shared materials, with their properties.
    ASSERT_EQ(door->materials().size(), 1u);
    EXPECT_EQ(door->material()->name(), "CorCarro (Instance)");
    ASSERT_EQ(body->materials().size(), 2u);
    EXPECT_EQ(body->materials()[1].name(), "CorVidro (Instance)");
    // The copy is found under its own name, including the " (Instance)" suffix, and the pointer
    // leads to the body's copy itself, so the changes made through it below show up in the
    // renderer.
    Material* paint = body->findMaterial("CorCarro (Instance)");
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(paint->mainTexture(), Texture::byName("carro_skin1"));
    EXPECT_TRUE(paint->HasProperty("_Skin"));
    EXPECT_EQ(paint->GetTexture("_Skin"), nullptr);

    // Changing one copy changes neither the other renderer's copy nor the shared material.
    paint->setColor(Color(0, 0, 1, 1));
    paint->SetTexture("_MainTex", nullptr);
    EXPECT_EQ(door->material()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(door->material()->mainTexture(), Texture::byName("carro_skin1"));
    EXPECT_EQ(Material::byName("CorCarro")->color(), Color(1, 0, 0, 1));
    // ... and the change stays (reading the list again does not remake the copies).
    EXPECT_EQ(body->material()->color(), Color(0, 0, 1, 1));

    // A new shared list remakes only the slots that changed.
    body->setSharedMaterials({Material::byName("CorCarro"), Material::byName("CorCarro")});
    // Slot 0 had CorCarro before and after, so it keeps its blue copy. Slot 1 went from CorVidro
    // to CorCarro and gets a new copy in the shared red, not the blue of its neighbour.
    EXPECT_EQ(body->materials()[0].color(), Color(0, 0, 1, 1));
    EXPECT_EQ(body->materials()[1].name(), "CorCarro (Instance)");
    EXPECT_EQ(body->materials()[1].color(), Color(1, 0, 0, 1));
}

TEST_F(RenderTest, MaterialPropertiesByName) {
    Material m("Teste");
    EXPECT_FALSE(m.HasProperty("_CorRoda"));
    // A missing colour reads as black and a missing float as 0, so only HasProperty can tell an
    // absent property from one set to those values.
    EXPECT_EQ(m.GetColor("_CorRoda"), Color::black());
    EXPECT_EQ(m.GetFloat("_Brilho"), 0.0f);
    m.SetColor("_CorRoda", Color(0.1f, 0.2f, 0.3f, 1));
    m.SetFloat("_Brilho", 0.7f);
    m.SetFloat("_Brilho", 0.8f);  // replaces, does not add
    EXPECT_TRUE(m.HasProperty("_CorRoda"));
    EXPECT_TRUE(m.HasProperty("_Brilho"));
    EXPECT_EQ(m.floats().size(), 1u);
    EXPECT_FLOAT_EQ(m.GetFloat("_Brilho"), 0.8f);
    EXPECT_EQ(m.color(), Color::black());  // "_Color" is its own property
    // setColor and color() are shorthands for the "_Color" property, as the lookup by name on the
    // next line shows.
    m.setColor(Color::white());
    EXPECT_EQ(m.GetColor("_Color"), Color::white());
    EXPECT_EQ(m.instance().name(), "Teste (Instance)");
}

TEST_F(RenderTest, TexturesByNameAndNone) {
    // Declaring makes a texture known by name without listing it in a file. Declaring it again,
    // even without a size, returns the same pointer.
    const Texture* declared = Texture::declare("retrovisorFake", 16, 16);
    EXPECT_EQ(Texture::byName("retrovisorFake"), declared);
    EXPECT_EQ(Texture::declare("retrovisorFake"), declared);
    const Texture* listed = Texture::byName("aro_cromado");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->width(), 64);
    EXPECT_EQ(listed->height(), 32);
    // A lookup does not create anything: an unknown name gives null, and it is the field reader
    // below that turns this into an error.
    EXPECT_EQ(Texture::byName("nao_existe"), nullptr);

    // As a field: a name, null for none, and an unknown name is a content error naming it.
    GameObject* probe = InstantiateJson(json::parse(
        R"({"name": "Sonda", "components": [{"type": "ReflectionProbe", "fields": {"bakedTexture": "aro_cromado"}}]})"));
    auto* p = probe->GetComponent<ReflectionProbe>();
    EXPECT_EQ(p->bakedTexture, listed);
    // Reads one field into the existing component. No resolver is needed, because textures are
    // found by name and not as object references.
    readValue(p->type().record, p, json::parse(R"({"bakedTexture": null})"), nullptr);
    EXPECT_EQ(p->bakedTexture, nullptr);
    try {
        readValue(p->type().record, p, json::parse(R"({"bakedTexture": "nao_existe"})"), nullptr);
        FAIL() << "an unknown texture was accepted";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown texture \"nao_existe\""));
    }
    // An unknown material name fails the whole instantiation with an exception instead of leaving
    // an empty slot.
    EXPECT_THROW(InstantiateJson(json::parse(R"({"name": "X", "components": [{"type": "MeshRenderer", "fields": {"materials": ["Nenhum"]}}]})")),
                 ContentError);
}

TEST_F(RenderTest, BrokenTextureAndMaterialFilesAreProblemsNamingTheFile) {
    // Each case breaks one file in one way: bad syntax, a wrong value, an unknown texture, an
    // unknown key or a name already listed elsewhere.
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    } cases[] = {
        {"materials/Quebrado.json", "{\"colors\": {", "parse error at line 1"},
        {"materials/CorErrada.json", R"({"colors": {"_Color": "vermelho"}})", "colors._Color: expected [r, g, b]"},
        {"materials/TexturaErrada.json", R"({"textures": {"_MainTex": "nao_existe"}})", "unknown texture \"nao_existe\""},
        {"materials/Chave.json", R"({"colours": {}})", "unknown key \"colours\""},
        {"textures/dupla.json", R"({"textures": ["carro_skin1"]})", "already listed in carro.json"},
        {"textures/ruim.json", R"({"textures": [{"nome": "x"}]})", "bad or unknown key \"nome\""},
    };
    // All the broken files are written before the single check, so one bad file must not stop the
    // others from being reported.
    for (const Case& c : cases) write(c.file, c.text);
    std::vector<std::string> problems = checkRenderContent(dir);
    for (const Case& c : cases) {
        bool found = false;
        // The file and the reason must stand in the same message; finding them in two different
        // ones does not count.
        for (const auto& p : problems)
            if (p.find(shown(c.file)) != std::string::npos && p.find(c.problem) != std::string::npos) found = true;
        EXPECT_TRUE(found) << c.file << " should report: " << c.problem << "\n got: " << ::testing::PrintToString(problems);
    }
    // Every case was found above, so an equal count also rules out extra messages: a second one
    // for the same file, or one about the fixture's valid files, would fail here.
    EXPECT_EQ(problems.size(), std::size(cases));
    // The content check runs it too; a broken material still gives a material (with what could be read).
    std::vector<std::string> all = checkContent(dir);
    EXPECT_THAT(::testing::PrintToString(all), HasSubstr("Quebrado.json"));
    EXPECT_TRUE(Material::byName("TexturaErrada"));
    // A name is not treated as a relative path, so one with a folder step in it gives no material.
    EXPECT_EQ(Material::byName("../CorCarro"), nullptr);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedOneOnAnActiveObject) {
    GameObject* a = engine.createObject("CamA");
    GameObject* b = engine.createObject("CamB");
    GameObject* c = engine.createObject("CamC");
    auto* ca = a->AddComponent<Camera>();
    auto* cb = b->AddComponent<Camera>();
    // This camera is never tagged, so it cannot become the main one, but it still counts in
    // allCameras() below.
    c->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    a->setTag("MainCamera");
    b->setTag("MainCamera");
    // Both are tagged now, and the one created first wins.
    EXPECT_EQ(Camera::main(), ca);
    ca->setEnabled(false);
    EXPECT_EQ(Camera::main(), cb);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The first camera is disabled and the second is on an inactive object, which leaves only the
    // untagged one.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    // An aspect of 0 means that the ratio follows the display: 800 / 400 gives 2. It works even
    // though this camera's object is inactive.
    cb->aspect = 0;
    Screen::setDisplaySize(800, 400);
    EXPECT_FLOAT_EQ(cb->aspectRatio(), 2.0f);
}

TEST_F(RenderTest, DisplaySettingsBelongToTheRunningEngine) {
    {
        // While it lives, this second engine is the current one, and the static setters act on it.
        // The enclosing block matters: its end destroys the engine and makes the fixture's engine
        // current again for the checks that follow.
        Engine other;
        QualitySettings::SetQualityLevel(1);
        Screen::SetResolution(1280, 720, false);
        Application::setTargetFrameRate(60);
        Application::OpenURL("https://example.com/garagem");
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
        EXPECT_EQ(Screen::width(), 1280);
        EXPECT_FALSE(Screen::fullScreen());
        EXPECT_EQ(Application::openedURLs().size(), 1u);
    }
    // Back on the fixture's engine: untouched.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(QualitySettings::names()[3], "High");
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Application::openedURLs().empty());

    // Out-of-range requests: the level is clamped, a bad resolution is refused, both with a log line.
    QualitySettings::SetQualityLevel(9);
    // Level 9 ends up as the last valid level; the request is not simply dropped.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::levelCount() - 1);
    Screen::SetResolution(0, 720, true);
    // A zero width refuses the request as a whole, so the width stays at 1920.
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(logged.contains("Quality level 9 is out of range"));
    EXPECT_TRUE(logged.contains("Screen resolution 0 x 720 refused"));
}

TEST_F(RenderTest, LightFieldsAreReflected) {
    // The outer "type" chooses the component class, while the one inside "fields" is the light's
    // own kind and lands in lightType. "enabled" belongs to the component and so stands beside
    // "fields", not in it.
    GameObject* go = InstantiateJson(json::parse(R"({"name": "Neon", "components": [{"type": "Light", "enabled": false,
        "fields": {"type": "Spot", "color": [0, 1, 0, 1], "intensity": 20, "range": 3}}]})"));
    auto* l = go->GetComponent<Light>();
    EXPECT_FALSE(l->enabled());
    EXPECT_EQ(l->lightType, LightType::Spot);
    EXPECT_EQ(l->color, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(l->intensity, 20);
    EXPECT_EQ(writeValue(l->type().record, l)["range"], 3.0f);
}

TEST_F(RenderTest, BlendShapeWeightsByIndex) {
    GameObject* go = InstantiateJson(json::parse(
        R"({"name": "Pneu", "components": [{"type": "SkinnedMeshRenderer", "fields": {"blendShapeWeights": [0, 0]}}]})"));
    // The two weights in the JSON give the renderer two blend shapes, so the valid indexes are 0
    // and 1.
    auto* r = go->GetComponent<SkinnedMeshRenderer>();
    r->SetBlendShapeWeight(1, 40);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(1), 40);
    // Index 2 is just past the end and -1 is below the start. Both writes must be ignored, without
    // growing the list.
    r->SetBlendShapeWeight(2, 10);
    r->SetBlendShapeWeight(-1, 10);
    EXPECT_EQ(r->blendShapeCount(), 2);
    EXPECT_EQ(r->GetBlendShapeWeight(2), 0.0f);
    // Two refused writes and an out-of-range read leave a single log line between them, so a
    // repeated mistake does not fill the log.
    EXPECT_EQ(logged.count("no blend shape"), 1u);
}

}  // namespace
