// Templates: derivation and instances (merging, references inside each instance), instantiating at a
// pose, the template cache, copying live objects, and errors from InstantiateJson.
#include "SceneFixture.h"

#include "engine/scene/TemplateExpander.h"
#include "engine/scene/TemplateLibrary.h"

using namespace eng;
using namespace scenetest;

namespace {

struct TemplateTest : SceneFixture {
    // Lists the direct children in the order the transform holds them, so comparing the result
    // checks order as well as presence. The path must name an existing object, because the result
    // of find is used at once.
    std::vector<std::string> childNames(std::string_view path) const {
        std::vector<std::string> out;
        for (Transform* t : find(path)->transform().children()) out.push_back(t->gameObject().name());
        return out;
    }
};

// The marker path "Rodas/FL" starts below the root and leaves out "Carro", so it still resolves
// after a derived template renames the root. Luz carries two SceneMarkers so that matching several
// components of one type can be observed.
const char* kBase = R"({"name": "Carro",
  "components": [{"type": "SceneGadget", "fields": {
      "title": "base", "count": 1, "numbers": [1, 2],
      "axle": {"left": {"label": "L", "radius": 0.3}, "width": 1.5}, "marker": "Rodas/FL"}}],
  "children": [
    {"name": "Rodas", "children": [
       {"name": "FL", "components": [{"type": "SceneMarker", "fields": {"label": "fl"}}]},
       {"name": "FR", "components": [{"type": "SceneMarker", "fields": {"label": "fr"}}]}]},
    {"name": "Antena"},
    {"name": "Luz", "components": [{"type": "SceneMarker", "fields": {"label": "a"}},
                                   {"type": "SceneMarker", "fields": {"label": "b", "variant": 1}}]}]})";

// Children pair with the base's by name and components by type. FL changes one field, RL and
// Spoiler have no counterpart and are added, and "remove" drops Antena. The bare first SceneMarker
// under Luz changes nothing: it takes the first place so that the next entry lands on the second
// marker.
const char* kSport = R"({"name": "Sport", "base": "Carros/Base",
  "components": [
    {"type": "SceneGadget", "fields": {"count": 5, "numbers": [9], "axle": {"left": {"radius": 0.4}}}},
    {"type": "SceneMarker", "fields": {"label": "extra"}}],
  "children": [
    {"name": "Rodas", "children": [
       {"name": "FL", "components": [{"type": "SceneMarker", "fields": {"variant": 2}}]},
       {"name": "RL"}]},
    {"name": "Antena", "remove": true},
    {"name": "Luz", "components": [{"type": "SceneMarker"}, {"type": "SceneMarker", "fields": {"label": "b2"}}]},
    {"name": "Spoiler"}]})";

}  // namespace

TEST_F(TemplateTest, DerivedTemplateOverridesMergesFieldsAndAddsAndRemovesChildren) {
    write("resources/Carros/Base.json", kBase);
    write("resources/Carros/Sport.json", kSport);
    const Template* sport = Resources::Load("Carros/Sport");
    ASSERT_TRUE(sport) << lastError();
    GameObject* root = Instantiate(*sport);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Sport");
    // Inherited children keep the base's order and new ones follow. Rodas, Antena, Luz loses
    // Antena and gains Spoiler at the end.
    EXPECT_EQ(childNames("Sport"), (std::vector<std::string>{"Rodas", "Luz", "Spoiler"}));
    // FL is merged in place, FR is inherited although Sport never mentions it, and RL is appended.
    EXPECT_EQ(childNames("Sport/Rodas"), (std::vector<std::string>{"FL", "FR", "RL"}));

    auto* g = root->GetComponent<Gadget>();
    EXPECT_EQ(g->title, "base");
    EXPECT_EQ(g->count, 5);
    EXPECT_EQ(g->numbers, std::vector<int>{9});  // arrays replace
    EXPECT_EQ(g->axle.left.label, "L");          // records merge key by key
    EXPECT_FLOAT_EQ(g->axle.left.radius, 0.4f);
    EXPECT_FLOAT_EQ(g->axle.width, 1.5f);
    // The reference is inherited as a path and resolved in the merged tree, so it reaches the FL
    // under Sport.
    EXPECT_EQ(g->marker.get(), get<Marker>("Sport/Rodas/FL"));

    // The base root has no SceneMarker to pair with, so Sport's entry becomes a new component
    // instead of an override.
    auto own = root->GetComponents<Marker>();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->label, "extra");
    // One object shows both sources: the label comes from the base and the variant from Sport.
    auto fl = get<Marker>("Sport/Rodas/FL");
    EXPECT_EQ(fl->label, "fl");
    EXPECT_EQ(fl->variant, 2);
    auto luz = find("Sport/Luz")->GetComponents<Marker>();  // the n-th of a type matches the n-th
    ASSERT_EQ(luz.size(), 2u);
    EXPECT_EQ(luz[0]->label, "a");
    EXPECT_EQ(luz[1]->label, "b2");
    // Sport sets only the label of this second marker, so variant 1 can only have come through
    // from the base.
    EXPECT_EQ(luz[1]->variant, 1);

    // The base itself is unchanged by its derivation.
    GameObject* base = Instantiate(*Resources::Load("Carros/Base"));
    // The base is instantiated after Sport was merged. A merge that wrote into the base's own data
    // would show here as count 5 or as a missing Antena.
    EXPECT_EQ(base->GetComponent<Gadget>()->count, 1);
    EXPECT_EQ(childNames("Carro"), (std::vector<std::string>{"Rodas", "Antena", "Luz"}));
}

// Two rules for resolving paths meet here. A path written in a template starts at the root of each
// instance, with "." for that root itself, while a path written in the scene file starts at the
// scene's top level. Both kinds can sit in one component, as in K2, whose target comes from the
// scene and whose marker comes from the template.
TEST_F(TemplateTest, InstancesKeepTheirOwnReferencesWhileTheFileOverridesThem) {
    write("resources/Carros/Kart.json", R"({"name": "Kart",
      "components": [{"type": "SceneGadget", "fields": {"title": "kart", "target": ".", "marker": "Rodas/FL", "pivot": "Rodas"}}],
      "children": [{"name": "Rodas", "children": [
         {"name": "FL", "components": [{"type": "SceneMarker", "fields": {"label": "fl"}}]}]}]})");
    // The trailer's marker path runs through Carga into the nested Kart instance, so it can
    // resolve only once that instance has been expanded.
    write("resources/Carros/Trailer.json", R"({"name": "Trailer",
      "components": [{"type": "SceneGadget", "fields": {"title": "trailer", "marker": "Carga/Rodas/FL", "target": "Carga"}}],
      "children": [{"name": "Carga", "template": "Carros/Kart", "position": [0, 1, 0]}]})");
    // K1 overrides one plain field. K2 overrides a reference and also a label deep inside its
    // instance, which gives its FL a text that tells it apart from K1's. Watcher refers into both
    // kinds of instance from outside them.
    write("scenes/Garage.scene.json", R"({"objects": [
      {"name": "Garagem", "children": [
        {"name": "K1", "template": "Carros/Kart", "position": [1, 0, 0],
         "components": [{"type": "SceneGadget", "fields": {"count": 7}}]},
        {"name": "K2", "template": "Carros/Kart",
         "components": [{"type": "SceneGadget", "fields": {"target": "Garagem/K1", "title": "k2"}}],
         "children": [{"name": "Rodas", "children": [
            {"name": "FL", "components": [{"type": "SceneMarker", "fields": {"label": "fl2"}}]}]}]},
        {"name": "T", "template": "Carros/Trailer"}]},
      {"name": "Watcher", "components": [{"type": "SceneGadget", "fields": {"marker": "Garagem/K2/Rodas/FL", "target": "Garagem/T/Carga"}}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Garage")) << lastError();

    auto* k1 = get<Gadget>("Garagem/K1");
    ASSERT_TRUE(k1);
    EXPECT_EQ(k1->title, "kart");
    EXPECT_EQ(k1->count, 7);
    // "." in the Kart template becomes this instance's root, not the template or another kart.
    EXPECT_EQ(k1->target.get(), find("Garagem/K1"));
    EXPECT_EQ(k1->marker.get(), get<Marker>("Garagem/K1/Rodas/FL"));
    EXPECT_EQ(k1->pivot.get(), &find("Garagem/K1/Rodas")->transform());
    EXPECT_EQ(find("Garagem/K1")->transform().localPosition(), Vec3(1, 0, 0));

    auto* k2 = get<Gadget>("Garagem/K2");
    EXPECT_EQ(k2->target.get(), find("Garagem/K1"));  // the scene's override, by the scene's path
    EXPECT_EQ(labelOf(k2->marker), "fl2");             // the template's reference, inside this instance
    // Overrides and references are in place before Awake runs. The count is 0 because the Kart
    // template sets none and K1's 7 belongs to K1 alone.
    EXPECT_EQ(k2->seenAtAwake, "k2 count=0 target=K1 marker=fl2");

    // A template instance inside a template.
    auto* trailer = get<Gadget>("Garagem/T");
    auto* carga = get<Gadget>("Garagem/T/Carga");
    ASSERT_TRUE(trailer && carga);
    EXPECT_EQ(trailer->target.get(), find("Garagem/T/Carga"));
    EXPECT_EQ(trailer->marker.get(), get<Marker>("Garagem/T/Carga/Rodas/FL"));
    // Carga's own "." stops at the nested instance's root and does not climb to T. It therefore
    // meets the trailer's target, which reaches the same object by the path "Carga".
    EXPECT_EQ(carga->target.get(), find("Garagem/T/Carga"));
    EXPECT_EQ(carga->marker.get(), get<Marker>("Garagem/T/Carga/Rodas/FL"));

    auto* watcher = get<Gadget>("Watcher");
    EXPECT_EQ(labelOf(watcher->marker), "fl2");
    EXPECT_EQ(watcher->target.get(), find("Garagem/T/Carga"));
}

TEST_F(TemplateTest, InstantiateSetsTheWorldPoseUnderAParentAndRunsCreation) {
    // The template's own position of (9, 9, 9) differs from every pose used below, so it would be
    // noticed if it survived on an instance's root.
    write("resources/Prop.json", R"({"name": "Prop", "position": [9, 9, 9],
      "components": [{"type": "SceneGadget", "fields": {"title": "prop", "target": "Top"}}],
      "children": [{"name": "Top", "position": [0, 2, 0], "components": [{"type": "SceneMarker", "fields": {"label": "top"}}]}]})");
    const Template* prop = Resources::Load("Prop");
    ASSERT_TRUE(prop) << lastError();
    EXPECT_EQ(Resources::Load("Prop"), prop);  // parsed once

    GameObject* holder = engine.createObject("Holder");
    // The parent is moved and turned so that local and world poses differ. Writing the requested
    // pose as a local one would fail the position checks below.
    holder->transform().setPosition(Vec3(10, 0, 0));
    holder->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    Quat facing = quatFromEulerDegrees(Vec3(0, 180, 0));
    GameObject* a = Instantiate(*prop, Vec3(1, 2, 3), facing, &holder->transform());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_EQ(a->scene(), holder->scene());
    glm::vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    // A quaternion and its negation describe the same rotation, so equal facings give a dot
    // product of 1 or -1. Taking the absolute value accepts both.
    EXPECT_NEAR(glm::abs(glm::dot(a->transform().rotation(), facing)), 1, 1e-5);
    EXPECT_EQ(a->transform().Find("Top")->localPosition(), Vec3(0, 2, 0));
    // No engine step has run since the call, so Awake and OnEnable belong to Instantiate itself,
    // with the root's Awake ahead of the child's.
    EXPECT_EQ(events, (std::vector<std::string>{"prop.Awake", "top.Awake", "top.OnEnable"}));
    EXPECT_EQ(a->GetComponent<Gadget>()->seenAtAwake, "prop count=0 target=Top marker=(none)");
    EXPECT_NEAR(glm::distance(a->GetComponent<Gadget>()->positionAtAwake, Vec3(1, 2, 3)), 0, 1e-4);  // placed first

    // Each instance is its own tree.
    GameObject* b = Instantiate(*prop);
    // Without a pose the root goes to the origin, not to the template's (9, 9, 9). Copying a live
    // object differs: that copy keeps the original's position.
    EXPECT_EQ(b->transform().position(), Vec3(0));
    EXPECT_EQ(b->GetComponent<Gadget>()->target.get(), &b->transform().Find("Top")->gameObject());
}

TEST_F(TemplateTest, BrokenTemplatesLoadAsNullAndInstantiateJsonThrows) {
    // The bad reference sits two records deep in a grandchild, so the message has to build both
    // the object path and the field path "axle.left.hub".
    write("resources/Carros/Carro0.json", R"({"name": "Carro0", "children": [{"name": "Rodas", "children": [
      {"name": "FL", "components": [{"type": "SceneGadget", "fields": {"axle": {"left": {"hub": "X"}}}}]}]}]})");
    EXPECT_EQ(Resources::Load("Carros/Carro0"), nullptr);
    EXPECT_NE(lastError().find("content/resources/Carros/Carro0.json: object \"Carro0/Rodas/FL\", "
                               "SceneGadget.axle.left.hub: reference \"X\" names no object"),
              std::string::npos)
        << lastError();
    EXPECT_EQ(Resources::Load("Carros/Missing"), nullptr);
    EXPECT_NE(lastError().find("content/resources/Carros/Missing.json: file not found"), std::string::npos) << lastError();

    // Taken before the failing calls, to show afterwards that they left no objects behind.
    size_t before = engine.objectCount();
    try {
        // R is valid and only its child C fails, so the error arrives with part of the tree
        // already read. The last argument names the source and opens the message, where a file
        // path would stand for a loaded template.
        InstantiateJson(json::parse(R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Nope"}]}]})"),
                        Vec3(0), Quat(1, 0, 0, 0), nullptr, "tree");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "tree: object \"R/C\": unknown component type \"Nope\"");
    }
    // A missing base reaches this caller as an exception, whereas Resources::Load returns null and
    // leaves the reason in the log.
    EXPECT_THROW(InstantiateJson(json::parse(R"({"name": "R", "base": "Carros/Missing"})")), ContentError);
    EXPECT_THROW(InstantiateJson(json::parse(R"([1, 2])")), ContentError);
    // The count is compared after a full frame, so the failed trees must neither remain nor turn
    // up later.
    engine.step(1.0f / 60);
    EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(TemplateTest, CopyOfALiveObjectRemapsReferencesInsideTheCopy) {
    GameObject* outside = engine.createObject("Outside");
    outside->AddComponent<Marker>()->label = "outside";
    // The tree holds a reference in each kind of place the copy must reach: plain fields, a list,
    // a nested record and a list of records. C is inactive and its marker disabled, so those two
    // flags can be followed as well.
    GameObject* a = InstantiateJson(json::parse(R"({"name": "A", "tag": "Player", "layer": 3,
      "shape": {"type": "sphere", "size": [2, 2, 2]},
      "components": [{"type": "SceneGadget", "fields": {"title": "orig", "count": 4, "mode": "Low", "numbers": [5, 6],
          "paint": "Red", "target": ".", "marker": "B", "markers": ["B", "B/C"], "pivot": "B/C",
          "axle": {"left": {"hub": "B"}}, "spares": [{"label": "s", "hub": "B/C"}]}}],
      "children": [
        {"name": "B", "position": [0, 1, 0], "components": [{"type": "SceneMarker", "fields": {"label": "b"}}],
         "children": [{"name": "C", "active": false, "components": [{"type": "SceneMarker", "enabled": false, "fields": {"label": "c"}}]}]}]})"),
                                  Vec3(5, 0, 0));
    auto* g = a->GetComponent<Gadget>();
    // These two references point out of the tree and must keep their target in the copy. They are
    // also set after creation, so the copy has to read the live state and not the JSON.
    g->axle.right.hub = outside;
    g->spares.push_back({"t", 0.5f, outside});
    // Drops the events from creating the original, leaving only those of the copy for the exact
    // comparison below.
    events.clear();

    GameObject* copy = Instantiate(*a);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, a);
    EXPECT_EQ(copy->name(), "A");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->shape.type, "sphere");
    EXPECT_EQ(copy->transform().position(), Vec3(5, 0, 0));
    GameObject* b = &copy->transform().Find("B")->gameObject();
    GameObject* c = &copy->transform().Find("B/C")->gameObject();
    EXPECT_EQ(b->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_FALSE(c->activeSelf());
    EXPECT_FALSE(c->GetComponent<Marker>()->enabled());
    // C's marker adds nothing to the list, since its object is inactive and the marker itself is
    // disabled.
    EXPECT_EQ(events, (std::vector<std::string>{"orig.Awake", "b.Awake", "b.OnEnable"}));

    auto* cg = copy->GetComponent<Gadget>();
    EXPECT_EQ(cg->title, "orig");
    EXPECT_EQ(cg->count, 4);
    EXPECT_EQ(cg->mode, Mode::Low);
    EXPECT_EQ(cg->numbers, (std::vector<int>{5, 6}));
    EXPECT_EQ(cg->paint, g->paint);
    EXPECT_EQ(cg->target.get(), copy);
    EXPECT_EQ(cg->marker.get(), b->GetComponent<Marker>());
    ASSERT_EQ(cg->markers.size(), 2u);
    EXPECT_EQ(cg->markers[1].get(), c->GetComponent<Marker>());
    EXPECT_EQ(cg->pivot.get(), &c->transform());
    EXPECT_EQ(cg->axle.left.hub.get(), b);
    EXPECT_EQ(cg->axle.right.hub.get(), outside);  // outside the copy: same target
    ASSERT_EQ(cg->spares.size(), 2u);
    EXPECT_EQ(cg->spares[0].hub.get(), c);
    EXPECT_EQ(cg->spares[1].hub.get(), outside);
    EXPECT_EQ(cg->spares[1].label, "t");
    // Awake already sees the remapped marker and the copied count, so fields are filled in before
    // creation runs.
    EXPECT_EQ(cg->seenAtAwake, "orig count=4 target=A marker=b");

    // Under a parent the copy keeps the original's local pose.
    GameObject* bCopy = Instantiate(*b, &outside->transform());
    EXPECT_EQ(bCopy->transform().parent(), &outside->transform());
    // The copied root stands at x = 5, so keeping b's world position instead would not give (0, 1,
    // 0) here.
    EXPECT_EQ(bCopy->transform().localPosition(), Vec3(0, 1, 0));
}

TEST_F(TemplateTest, LongBaseChainsAndDeepInstancesStopAtTheirLimits) {
    // A chain within the limit merges along its whole length; each link adds a child.
    const size_t allowed = TemplateLibrary::kMaxBases;
    // Writes links + 1 files, where file i names file i - 1 as its base and adds child Ci. With
    // links = 2, loading file 2 passes through two bases, 1 and 0, and yields C1 and C2.
    auto chainOf = [&](const std::string& stem, size_t links) {
        write("resources/" + stem + "/0.json", R"({"name": "T0", "components": [{"type": "SceneMarker", "fields": {"label": "0"}}]})");
        for (size_t i = 1; i <= links; ++i)
            write("resources/" + stem + "/" + std::to_string(i) + ".json",
                  R"({"name": "T)" + std::to_string(i) + R"(", "base": ")" + stem + "/" + std::to_string(i - 1) +
                      R"(", "children": [{"name": "C)" + std::to_string(i) + R"("}]})");
    };
    chainOf("Ok", allowed);
    const Template* ok = Resources::Load("Ok/" + std::to_string(allowed));
    ASSERT_TRUE(ok) << lastError();
    GameObject* root = Instantiate(*ok);
    ASSERT_TRUE(root);
    // T0 has no children and each link adds one, so the count equals the number of links only if
    // no link was skipped.
    EXPECT_EQ(root->transform().childCount(), static_cast<int>(allowed));
    // Only T0 defines the marker, so its label has travelled the whole chain.
    EXPECT_EQ(labelOf(root->GetComponent<Marker>()), "0");

    // One link more is refused with the limit named, however long the chain goes on.
    chainOf("Long", 1000);
    EXPECT_EQ(Resources::Load("Long/1000"), nullptr);
    EXPECT_NE(lastError().find("derives through more than " + std::to_string(allowed) + " bases"), std::string::npos)
        << lastError().substr(0, 300);

    // Templates holding instances of templates, one inside the next.
    for (int i = 0; i <= 40; ++i)
        write("resources/Deep/" + std::to_string(i) + ".json",
              R"({"name": "D", "children": [)" +
                  (i == 0 ? std::string() : R"({"name": "In", "template": "Deep/)" + std::to_string(i - 1) + R"("})") + "]}");
    // Numbering starts at 0, so file kMaxNesting - 1 holds exactly kMaxNesting templates, one
    // inside the next. This is the deepest case that must still load.
    EXPECT_TRUE(Resources::Load("Deep/" + std::to_string(TemplateLibrary::kMaxNesting - 1))) << lastError();
    EXPECT_EQ(Resources::Load("Deep/40"), nullptr);
    EXPECT_NE(lastError().find("more than " + std::to_string(TemplateLibrary::kMaxNesting) + " deep"), std::string::npos)
        << lastError().substr(0, 300);

    // Each as deep as objects may nest, with the next template at the bottom: refused, not a crash.
    for (int i = 0; i <= 20; ++i) {
        std::string inner = i == 0 ? R"({"name": "Leaf"})" : R"({"name": "In", "template": "Heavy/)" + std::to_string(i - 1) + R"("})";
        // Wraps the innermost object in kMaxDepth - 2 parents, so each file stays below the depth
        // limit by itself and only the expanded chain goes beyond it.
        for (int d = 0; d < TemplateExpander::kMaxDepth - 2; ++d) inner = R"({"name": "N", "children": [)" + inner + "]}";
        write("resources/Heavy/" + std::to_string(i) + ".json", inner);
    }
    EXPECT_EQ(Resources::Load("Heavy/20"), nullptr);
    // Only the word "deep" is matched, which leaves open which of the limits refuses the load
    // first.
    EXPECT_NE(lastError().find("deep"), std::string::npos) << lastError().substr(0, 300);
}
