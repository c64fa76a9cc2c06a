// Plans kept between runs: what a kept plan builds is what the content builds, a change to any file
// it came from brings the content back, and damaged plans are logged and replaced; the byte form
// refuses damage instead of building something else.
#include "SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/scene/PlanCache.h"
#include "engine/scene/PlanCodec.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"

#include <fstream>
#include <functional>

using namespace eng;
using namespace scenetest;

namespace {

// The scene of every kind, and an instance of a template with a base.
const std::string kScene = std::string(R"({"objects": [)") + kEveryKindObject + R"(,
  {"name": "Trailer", "template": "Reboque", "position": [0, 0, -5],
   "components": [{"type": "SceneGadget", "fields": {"count": 7}}]}
]})";

const char* kTrailer = R"({"name": "Reboque", "base": "ReboqueBase",
  "components": [{"type": "SceneGadget", "fields": {"title": "trailer", "marker": "Hitch"}}]})";
const char* kTrailerBase = R"({"name": "ReboqueBase",
  "components": [{"type": "SceneGadget", "fields": {"speed": 1.25}}],
  "children": [{"name": "Hitch", "components": [{"type": "SceneMarker", "fields": {"label": "hitch"}}]}]})";

struct PlanCacheTest : SceneFixture {
    std::filesystem::path plans = dir.parent_path() / "plans";

    PlanCacheTest() {
        write("scenes/All.scene.json", kScene);
        write("resources/Reboque.json", kTrailer);
        write("resources/ReboqueBase.json", kTrailerBase);
        PlanCache::setDirectory(plans);
    }
    ~PlanCacheTest() override { PlanCache::setDirectory({}); }

    // Everything a build made, as text: each object's keys and every field of every component
    // (references as the paths they name).
    json dump() {
        json out = json::array();
        std::vector<const Transform*> todo;
        for (GameObject* r : engine.roots(engine.activeScene())) todo.push_back(&r->transform());
        while (!todo.empty()) {
            const GameObject& go = todo.back()->gameObject();
            todo.pop_back();
            const Transform& t = go.transform();
            Vec3 position = t.localPosition(), scale = t.localScale();
            Quat rotation = t.localRotation();
            json o = {{"path", go.path()}, {"tag", go.tag()}, {"layer", go.layer()}, {"active", go.activeSelf()},
                      {"shape", {go.shape.type, go.shape.material, writeValue(typeDescOf<Vec3>(), &go.shape.size)}},
                      {"pose", {writeValue(typeDescOf<Vec3>(), &position), writeValue(typeDescOf<Quat>(), &rotation),
                                writeValue(typeDescOf<Vec3>(), &scale)}}};
            for (const auto& c : go.components()) {
                json fields = json::object();
                for (const FieldDesc* f : c->type().allFields()) fields[f->name] = writeValue(*f->type, f->access(c.get()));
                o["components"].push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
            }
            out.push_back(o);
            for (int i = t.childCount(); i-- > 0;) todo.push_back(t.GetChild(i));
        }
        return out;
    }

    // Loads "All" as a new run would: nothing compiled in memory, only what is on disk.
    json loadAsANewRun() {
        Resources::clearCache();
        EXPECT_TRUE(SceneManager::LoadSceneNow("All")) << lastError();
        return dump();
    }

    void damage(const std::function<void(std::string&)>& how) const {
        std::filesystem::path file = PlanCache::fileFor(PlanCache::Kind::Scene, "All");
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        how(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    bool label(std::string_view path, const std::string& want) const { return labelOf(get<Marker>(path)) == want; }
};

}  // namespace

TEST_F(PlanCacheTest, KeptPlansBuildWhatTheContentBuilds) {
    PlanCache::setDirectory({});
    json fromContent = loadAsANewRun();
    EXPECT_FALSE(std::filesystem::exists(plans)) << "no folder, nothing kept";

    PlanCache::setDirectory(plans);
    EXPECT_EQ(loadAsANewRun(), fromContent);
    Resources::clearCache();
    ASSERT_TRUE(PlanCache::load(PlanCache::Kind::Scene, "All")) << "the first run kept its plan";
    EXPECT_EQ(loadAsANewRun(), fromContent) << "built from the kept plan";

    // A template loaded for building is kept too, and the one made from its kept plan builds the same.
    const Template* t = Resources::Load("Reboque");
    ASSERT_TRUE(t);
    GameObject* a = Instantiate(*t, Vec3(9, 0, 0));
    Resources::clearCache();
    ASSERT_TRUE(PlanCache::load(PlanCache::Kind::Template, "Reboque"));
    const Template* kept = Resources::Load("Reboque");
    ASSERT_TRUE(kept);
    GameObject* b = Instantiate(*kept, Vec3(9, 0, 0));
    EXPECT_EQ(b->GetComponent<Gadget>()->title, "trailer");
    EXPECT_EQ(labelOf(b->GetComponent<Gadget>()->marker), "hitch");
    EXPECT_EQ(b->transform().position(), a->transform().position());
}

TEST_F(PlanCacheTest, AChangeToAnyFileAPlanCameFromBringsTheContentBack) {
    // Each change keeps the file's size and comes at once after the plan was kept.
    struct Case {
        const char* file;
        std::string from, to;
        std::function<bool(PlanCacheTest&)> shows;
    };
    const Case cases[] = {
        {"scenes/All.scene.json", "\"label\": \"first\"", "\"label\": \"frist\"",
         [](PlanCacheTest& t) { return t.label("Car/HubL", "frist"); }},
        {"resources/Reboque.json", "\"trailer\"", "\"reboqu\"",
         [](PlanCacheTest& t) { return t.get<Gadget>("Trailer")->title == "reboqu"; }},
        {"resources/ReboqueBase.json", "1.25", "1.50",
         [](PlanCacheTest& t) { return t.get<Gadget>("Trailer")->speed == 1.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        loadAsANewRun();
        ASSERT_TRUE(PlanCache::load(PlanCache::Kind::Scene, "All"));
        std::ifstream in(dir / c.file);
        std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), c.from.size(), c.to);
        write(c.file, text);
        loadAsANewRun();
        EXPECT_TRUE(c.shows(*this));
    }

    // A file gone: the scene fails as it does with nothing kept.
    std::filesystem::remove(dir / "resources/ReboqueBase.json");
    Resources::clearCache();
    EXPECT_FALSE(SceneManager::LoadSceneNow("All"));
    EXPECT_NE(lastError().find("ReboqueBase"), std::string::npos) << lastError();
}

TEST_F(PlanCacheTest, DamagedPlansAreLoggedAndReplaced) {
    json good = loadAsANewRun();
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"emptied", [](std::string& b) { b.clear(); }},
        {"cut in the header", [](std::string& b) { b.resize(12); }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
        {"a byte changed", [](std::string& b) { b[b.size() / 2] ^= 0x20; }},
        {"bytes added", [](std::string& b) { b += "xx"; }},
        {"not a plan", [](std::string& b) { b.replace(0, 4, "JUNK"); }},
    };
    for (const auto& [what, how] : damages) {
        SCOPED_TRACE(what);
        damage(how);
        logged.clear();
        EXPECT_EQ(loadAsANewRun(), good);
        EXPECT_TRUE(logged.contains("The kept plan of scene \"All\"")) << "one line says it was damaged";
        Resources::clearCache();
        EXPECT_TRUE(PlanCache::load(PlanCache::Kind::Scene, "All")) << "replaced by a sound one";
    }
}

TEST_F(PlanCacheTest, DecodingRefusesDamageOrGivesAPlanThatBuildsSafely) {
    // Every byte of a small plan changed in turn, and the bytes cut at every length: decoding throws,
    // or gives a plan that builds or fails with a content error; nothing reads or writes astray
    // (the sanitizer build checks that).
    write("scenes/Small.scene.json", R"({"objects": [{"name": "A", "components": [
        {"type": "SceneGadget", "fields": {"count": 2, "title": "t", "mode": "Low", "spares": [{"hub": "A/B"}],
         "markers": ["A/B"], "pivot": "A/B", "paint": "Red", "pair": [1, 2]}}],
       "children": [{"name": "B", "components": [{"type": "SceneMarker"}]}]}]})");
    const std::string bytes = PlanCodec::encode(*SceneFile::compile("Small"));
    EXPECT_EQ(PlanCodec::encode(PlanCodec::decode(bytes)), bytes);
    int refused = 0, built = 0;
    auto attempt = [&](std::string_view b) {
        BuildPlan plan;
        try {
            plan = PlanCodec::decode(b);
        } catch (const PlanCodec::Error&) {
            ++refused;
            return;
        }
        try {
            SceneBuilder::discard(engine, SceneBuilder::build(plan, engine, engine.activeScene()).roots);
            ++built;
        } catch (const ContentError&) {
        }
    };
    for (size_t i = 0; i < bytes.size(); ++i)
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            std::string b = bytes;
            b[i] = static_cast<char>(b[i] ^ flip);
            attempt(b);
        }
    for (size_t n = 0; n < bytes.size(); ++n) attempt(std::string_view(bytes).substr(0, n));
    EXPECT_GT(refused, static_cast<int>(bytes.size())) << "every cut is refused, and most changes";
    EXPECT_GT(built, 0) << "a changed number or name still builds";
}

TEST(PlanCodecShipped, TheShippedScenesComeBackByteForByte) {
    log::setEcho(false);
    for (const char* scene : {"Menu", "Cidade"}) {
        SCOPED_TRACE(scene);
        std::string bytes = PlanCodec::encode(*SceneFile::compile(scene));
        BuildPlan back = PlanCodec::decode(bytes);
        EXPECT_EQ(PlanCodec::encode(back), bytes);
        EXPECT_GT(back.nodes.size(), 100u);
    }
}
