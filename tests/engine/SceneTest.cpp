// Scene files: load order and lifecycle, field values and references, switching scenes (at once,
// at the next frame start, over frames), objects kept across loads, and every kind of broken file.
#include "SceneFixture.h"

#include "engine/core/Value.h"
#include "engine/scene/SceneFile.h"

using namespace eng;
using namespace scenetest;

namespace {

// Two roots; the first refers forward into the second.
const char* kTwoRoots = R"({"objects": [
  {"name": "Car", "components": [
     {"type": "SceneGadget", "fields": {"title": "g", "count": 3, "target": "Garage/Door", "marker": "Garage/Door"}}],
   "children": [{"name": "Wheel", "components": [{"type": "SceneMarker", "fields": {"label": "w"}}]}]},
  {"name": "Garage", "children": [
     {"name": "Door", "components": [{"type": "SceneMarker", "fields": {"label": "door"}}]}]}
]})";

struct SceneTest : SceneFixture {};

}  // namespace

// The gadget on Car wakes first, yet its target and marker sit on Garage/Door in the second root.
// Its Awake can only see them if the whole file is built and linked before any lifecycle call
// runs.
TEST_F(SceneTest, CreationRunsDepthFirstInFileOrderOnceEveryFieldAndForwardReferenceIsSet) {
    write("scenes/Two.scene.json", kTwoRoots);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Two")) << lastError();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    // Each object gets Awake and then OnEnable before the next object's turn. Gadget records no
    // OnEnable, so three components leave five events.
    EXPECT_EQ(events, (std::vector<std::string>{"g.Awake", "w.Awake", "w.OnEnable", "door.Awake", "door.OnEnable"}));
    // The target shows as "Door" because Awake records the object's own name, not the path used in
    // the file.
    EXPECT_EQ(get<Gadget>("Car")->seenAtAwake, "g count=3 target=Door marker=door");
    auto roots = engine.roots(engine.activeScene());
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Car");
    EXPECT_EQ(roots[1]->name(), "Garage");
    // Car, Wheel, Garage and Door: children count as well as the two roots.
    EXPECT_EQ(engine.objectCount(), 4u);
}

TEST_F(SceneTest, ReadsObjectKeysAndFieldsOfEveryKind) {
    // The shared constant is a single object, so it is wrapped in an "objects" list to become a
    // scene.
    write("scenes/All.scene.json", std::string(R"({"objects": [)") + kEveryKindObject + "]}");
    ASSERT_TRUE(SceneManager::LoadSceneNow("All")) << lastError();
    GameObject* car = find("Car");
    GameObject* hub = find("Car/HubL");
    ASSERT_TRUE(car && hub);
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_EQ(car->layer(), 8);
    EXPECT_EQ(car->transform().localPosition(), Vec3(1, 2, 3));
    // The angle is compared with a tolerance because it comes back from a rotation and may carry
    // rounding errors.
    EXPECT_NEAR(car->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(car->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(car->shape.type, "box");
    EXPECT_EQ(car->shape.size, Vec3(4, 1, 2));
    EXPECT_EQ(car->shape.material, "Paint");
    EXPECT_FALSE(hub->activeSelf());
    // HubL lies at (0, 0, 1) inside Car, whose scale of 2 makes that (0, 0, 2). Car's rotation
    // then turns the offset and its position (1, 2, 3) is added. The hub's own rotation plays no
    // part in where it is.
    EXPECT_EQ(hub->transform().position(), Vec3(1, 2, 3) + car->transform().rotation() * Vec3(0, 0, 2));

    auto* g = car->GetComponent<Gadget>();
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, -4);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->title, "all");
    EXPECT_EQ(g->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(g->offset, Vec3(0, 1, 0));
    EXPECT_EQ(g->mode, Mode::High);
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g->pair, (std::array<float, 2>{0.5f, 2}));
    ASSERT_TRUE(g->paint);
    EXPECT_EQ(g->paint->name(), "Blue");
    EXPECT_EQ(g->axle.left.label, "L");
    // The file sets only label and hub on the left wheel, so a nested record must keep its
    // defaults for the keys left out.
    EXPECT_FLOAT_EQ(g->axle.left.radius, 0.3f);  // default kept
    EXPECT_EQ(g->axle.left.hub.get(), hub);
    EXPECT_FLOAT_EQ(g->axle.width, 1.8f);
    ASSERT_EQ(g->spares.size(), 1u);
    EXPECT_FLOAT_EQ(g->spares[0].radius, 0.35f);
    EXPECT_EQ(g->spares[0].hub.get(), car);
    ASSERT_EQ(g->markers.size(), 3u);
    // A plain path picks the first SceneMarker on the object, while index 1 picks the second, as
    // indices start at 0. Both resolve although HubL is inactive.
    EXPECT_EQ(labelOf(g->markers[0]), "first");
    EXPECT_EQ(labelOf(g->markers[1]), "second");
    // A null entry keeps its place in the list as an empty reference, which is why the size is 3
    // and not 2.
    EXPECT_FALSE(g->markers[2]);
    EXPECT_FALSE(g->target);
    EXPECT_EQ(labelOf(g->marker), "second");
    // A reference to a Transform needs only the object's path, though the file never lists a
    // Transform as a component.
    EXPECT_EQ(g->pivot.get(), &hub->transform());

    // This marker is disabled but its object is active, so it still gets Awake and only misses
    // OnEnable. The two markers on the inactive HubL get neither, which leaves just "all.Awake"
    // and "off.Awake" in the events.
    auto markers = car->GetComponents<Marker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers[0]->enabled());
    EXPECT_FALSE(markers[0]->isActiveAndEnabled());
    // Inactive and disabled objects get no creation.
    EXPECT_EQ(events, (std::vector<std::string>{"all.Awake", "off.Awake"}));
}

TEST_F(SceneTest, KeptObjectsSurviveALoadWhileTheOthersAreDestroyed) {
    write("scenes/A.scene.json", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
    write("scenes/B.scene.json", R"({"objects": [{"name": "Fresh"}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    // Ref goes empty when its object is destroyed, so it can still be tested after the load; a raw
    // pointer to Drop could not.
    Ref<GameObject> keep = find("Keep"), drop = find("Drop");
    DontDestroyOnLoad(keep.get());
    ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    // Keeping an object moves it out of the active scene into the kept one, and this is what a
    // later load spares.
    EXPECT_EQ(keep->scene(), engine.keptScene());
    ASSERT_TRUE(find("Fresh"));
    EXPECT_EQ(find("Fresh")->scene(), engine.activeScene());
    // The count is taken after a frame has run: Keep and Fresh make two, and Drop is no longer
    // among them.
    engine.step(1.0f / 60);
    EXPECT_EQ(engine.objectCount(), 2u);
    // The kept set holds only what was kept: the new scene's objects are not kept by the next load.
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    // Scene A lists a Keep of its own, but the reference still follows the object from the first
    // load, which has now outlived two switches.
    EXPECT_FALSE(find("Fresh"));
    EXPECT_TRUE(keep);
}

// Equal results from compile mean that the cached scene was reused. After the file is rewritten,
// both a direct compile and a load must pick up the new text.
TEST_F(SceneTest, ACompiledSceneIsKeptUntilItsFileChanges) {
    write("scenes/A.scene.json", R"({"objects": [{"name": "M", "components": [{"type": "SceneMarker", "fields": {"label": "one"}}]}]})");
    auto first = SceneFile::compile("A");
    EXPECT_EQ(SceneFile::compile("A"), first);
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    EXPECT_EQ(labelOf(get<Marker>("M")), "one");

    // The new label is longer than "one", so the file changes in size as well as in content, even
    // if both writes got the same timestamp.
    write("scenes/A.scene.json", R"({"objects": [{"name": "M", "components": [{"type": "SceneMarker", "fields": {"label": "second"}}]}]})");
    EXPECT_NE(SceneFile::compile("A"), first);
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    EXPECT_EQ(labelOf(get<Marker>("M")), "second");
}

// LoadScene only files a request, so code later in the same frame still sees the old scene and its
// objects. The switch comes with the next step.
TEST_F(SceneTest, LoadSceneTakesEffectAtTheNextFrameStart) {
    write("scenes/A.scene.json", R"({"objects": [{"name": "InA"}]})");
    write("scenes/B.scene.json", R"({"objects": [{"name": "InB"}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(find("InA"));
    EXPECT_FALSE(find("InB"));
    engine.step(1.0f / 60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_FALSE(find("InA"));
    EXPECT_TRUE(find("InB"));
}

TEST_F(SceneTest, AsyncLoadProgressesOverFramesAndReportsFailure) {
    write("scenes/A.scene.json", R"({"objects": [{"name": "InA"}]})");
    write("scenes/B.scene.json", kTwoRoots);
    write("scenes/Broken.scene.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));

    auto op = SceneManager::LoadSceneAsync("B");
    // Asking for the load does no countable work yet; progress moves only as frames are stepped.
    EXPECT_EQ(op->progress, 0);
    std::vector<float> progress;
    // The limit of 10 frames turns a load that never finishes into a failed assertion below
    // instead of an endless loop.
    for (int frame = 0; frame < 10 && !op->isDone; ++frame) {
        engine.step(1.0f / 60);
        progress.push_back(op->progress);
        if (!op->isDone) {
            EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
            // Scene A has no components, so any event seen here could only come from B running too
            // early.
            EXPECT_TRUE(events.empty());  // nothing of B runs before the switch
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_GE(progress.size(), 3u);  // spread over frames
    // Progress may stand still between frames but must never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(op->progress, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_TRUE(find("Garage/Door"));
    EXPECT_FALSE(find("InA"));

    // A failed load also ends with isDone set, so callers have to look at failed to tell the two
    // outcomes apart. The active scene must stay B with its objects in place.
    auto bad = SceneManager::LoadSceneAsync("Broken");
    for (int frame = 0; frame < 10 && !bad->isDone; ++frame) engine.step(1.0f / 60);
    EXPECT_TRUE(bad->isDone);
    EXPECT_TRUE(bad->failed);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_TRUE(find("Garage/Door"));
    EXPECT_NE(lastError().find("content/scenes/Broken.scene.json: object \"X\": unknown component type \"Nope\""),
              std::string::npos)
        << lastError();
}

TEST_F(SceneTest, LoadSceneFromJsonBuildsAScene) {
    // No file is involved: the scene takes the name passed in, and forward references are resolved
    // just as for a scene read from disk.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Inline", json::parse(kTwoRoots))) << lastError();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Inline");
    EXPECT_EQ(labelOf(get<Gadget>("Car")->marker), "door");
}

// ---------------------------------------------------------------- broken scenes

namespace {

// One broken scene and the message it must cause. The what text also becomes the test's name, so
// it has to stay unique after its punctuation and spaces are replaced.
struct BrokenCase {
    const char* what;
    const char* scene;     // the text of scenes/Broken.scene.json (nullptr: no such file)
    const char* expected;  // part of the logged error
};

const BrokenCase kBroken[] = {
    {"missing file", nullptr, "content/scenes/Broken.scene.json: file not found"},
    {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",, }]}", "content/scenes/Broken.scene.json: bad JSON at line 2, column 16"},
    {"not a scene", R"([{"name": "A"}])", "content/scenes/Broken.scene.json: a scene holds {\"objects\": [ ... ]}"},
    {"object without a name", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
     "object \"A/?\": an object needs a \"name\""},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "object \"A\": unknown key \"colour\""},
    {"bad pose", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     "object \"A\": \"position\": expected 3 numbers for a 3-vector"},
    {"bad shape", R"({"objects": [{"name": "A", "shape": {"type": "cone"}}]})",
     "object \"A\": \"shape\": type must be box, cylinder, sphere or tyre"},
    {"unknown component type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
     "content/scenes/Broken.scene.json: object \"A/B\": unknown component type \"Nope\""},
    {"listed transform", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
     "object \"A\": the Transform is implicit"},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"nope": 1}}]}]})",
     "object \"A\", SceneGadget: unknown field \"nope\""},
    {"unknown nested field",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"axle": {"left": {"size": 1}}}}]}]})",
     "object \"A\", SceneGadget.axle.left: unknown field \"size\""},
    {"wrong value", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"count": "three"}}]}]})",
     "object \"A\", SceneGadget.count: expected an integer, got \"three\""},
    {"wrong nested value",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"spares": [{}, {"radius": true}]}}]}]})",
     "object \"A\", SceneGadget.spares.1.radius: expected a number"},
    {"unknown enum name", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"mode": "Max"}}]}]})",
     "object \"A\", SceneGadget.mode: unknown value \"Max\" (one of: Off, Low, High)"},
    {"fixed array size", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"pair": [1, 2, 3]}}]}]})",
     "object \"A\", SceneGadget.pair: expected exactly 2 elements"},
    {"unknown asset", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"paint": "Green"}}]}]})",
     "object \"A\", SceneGadget.paint: unknown paint \"Green\""},
    {"reference to nothing",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"axle": {"right": {"hub": "A/Nope"}}}}]}]})",
     "object \"A\", SceneGadget.axle.right.hub: reference \"A/Nope\" names no object"},
    {"reference to an unknown root", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"target": "B"}}]}]})",
     "object \"A\", SceneGadget.target: reference \"B\" names no object"},
    {"component reference to an object without it",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"marker": "A"}}]}]})",
     "object \"A\", SceneGadget.marker: reference \"A\" has no SceneMarker"},
    {"component index beyond",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMarker"}, {"type": "SceneGadget", "fields": {"markers": [{"path": "A", "index": 1}]}}]}]})",
     "object \"A\", SceneGadget.markers.0: reference \"A\" has 1 SceneMarker, no number 1"},
    {"malformed reference", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"target": 4}}]}]})",
     "object \"A\", SceneGadget.target: expected a reference"},
    {"missing template", R"({"objects": [{"name": "A", "children": [{"name": "C", "template": "Carros/Nope"}]}]})",
     "content/scenes/Broken.scene.json: object \"A/C\": template \"Carros/Nope\": content/resources/Carros/Nope.json: file not found"},
    {"template outside the content folder", R"({"objects": [{"name": "A", "template": "../scenes/A.scene"}]})",
     "object \"A\": template \"../scenes/A.scene\": resource path \"../scenes/A.scene\" must name a file inside the content folder"},
    {"template cycle", R"({"objects": [{"name": "A", "template": "Loop/One"}]})",
     "content/resources/Loop/One.json: template cycle: Loop/One -> Loop/Two -> Loop/One"},
    {"removing a child the template lacks", R"({"objects": [{"name": "A", "template": "Plain", "children": [{"name": "Z", "remove": true}]}]})",
     "content/scenes/Broken.scene.json: object \"A/Z\": cannot remove it: the base has no such child"},
    {"broken template", R"({"objects": [{"name": "A", "template": "BadJson"}]})", "content/resources/BadJson.json: bad JSON at line 1"},
    {"huge mass", R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "fields": {"mass": 1e30}}]}]})",
     "object \"A\", Rigidbody.mass: 1e+30 is beyond what it can be (at most 1000000 either way)"},
    {"heavy but finite mass", R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "fields": {"mass": 2e5}}]}]})",
     "object \"A\", Rigidbody.mass: 200000 is beyond what it can be (at most 100000 kg either way)"},
    {"huge wheel", R"({"objects": [{"name": "A", "children": [{"name": "W", "components": [{"type": "WheelCollider", "fields": {"radius": 1e6}}]}]}]})",
     "object \"A/W\", WheelCollider.radius: 1000000 is beyond what it can be (at most 5 m either way)"},
    {"huge ground", R"({"objects": [{"name": "Chao", "shape": {"type": "box", "size": [1e30, 1, 1e30]}}]})",
     "object \"Chao\": \"shape\": 1e+30 is beyond what it can be (at most 10000 m either way)"},
    {"huge collider", R"({"objects": [{"name": "Chao", "components": [{"type": "BoxCollider", "fields": {"size": [5e4, 1, 1]}}]}]})",
     "object \"Chao\", BoxCollider.size: 50000 is beyond what it can be (at most 10000 m either way)"},
    {"far away", R"({"objects": [{"name": "A", "position": [0, 0, -2e4]}]})",
     "object \"A\": \"position\": -20000 is beyond what it can be (at most 10000 m either way)"},
    {"huge game float", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"axle": {"left": {"radius": 1e7}}}}]}]})",
     "object \"A\", SceneGadget.axle.left.radius: 10000000 is beyond what it can be"},
};

struct BrokenSceneTest : SceneFixture, ::testing::WithParamInterface<BrokenCase> {};

}  // namespace

// With a working scene loaded first, each broken one must fail, name its fault and change nothing:
// same active name, same objects, no further lifecycle calls.
TEST_P(BrokenSceneTest, IsReportedWithFileAndObjectAndLeavesTheLoadedSceneAsItWas) {
    write("scenes/Old.scene.json", R"({"objects": [{"name": "Old", "components": [{"type": "SceneMarker", "fields": {"label": "old"}}]}]})");
    // The two templates reach each other by different routes: One uses Two as its "base", and Two
    // holds One as a child's "template". Cycle detection therefore has to follow both kinds of
    // link.
    write("resources/Loop/One.json", R"({"name": "One", "base": "Loop/Two"})");
    write("resources/Loop/Two.json", R"({"name": "Two", "children": [{"name": "In", "template": "Loop/One"}]})");
    // Plain has only the child Y, so the case that removes Z finds nothing to remove.
    write("resources/Plain.json", R"({"name": "Plain", "children": [{"name": "Y"}]})");
    // The text stops where a value is due, so the template exists but cannot be parsed.
    write("resources/BadJson.json", R"({"name": )");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Old"));
    // In the missing file case scene is nullptr and nothing is written, so the load finds no such
    // file. The templates above are written for every case, needed or not.
    if (GetParam().scene) write("scenes/Broken.scene.json", GetParam().scene);
    size_t before = engine.objectCount();

    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    // Only a part of the message is compared, so a row can leave out the file name or the ending.
    EXPECT_NE(lastError().find(GetParam().expected), std::string::npos) << lastError();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Old");
    EXPECT_EQ(labelOf(get<Marker>("Old")), "old");
    engine.step(1.0f / 60);
    // A step runs before the second count, so it also covers objects that would only appear or go
    // away during a frame.
    EXPECT_EQ(engine.objectCount(), before);  // nothing half-built is left behind
    // Exactly one Awake and one OnEnable: Old was not created or enabled a second time, and no
    // component of the broken scene ran.
    EXPECT_EQ(events, (std::vector<std::string>{"old.Awake", "old.OnEnable"}));
}

// GoogleTest accepts only letters, digits and underscores in these names, so "missing file"
// becomes "missing_file". Two rows ending up with the same name would be rejected.
INSTANTIATE_TEST_SUITE_P(Scenes, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });
