// Finding components and objects: by type (first enabled component on an active object, in creation
// order, across the loaded scenes and the objects kept across loads), by name and by tag.
#include "CallRecorder.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace eng;
using coretest::EngineTest;

namespace {

// Builds components that carry a number on named objects in a live engine, then checks which
// numbers or pointers the searches return and in what order. The free find functions take no
// engine, so the tests rely on the fixture's engine being the current one. Objects pass through
// the states that hide them: disabled, inactive, under an inactive parent, destroyed, still being
// built, or in an unloaded scene. Expected lists follow creation order, so moving an addSeek call
// changes them.
class Seek : public Component {
    ENG_COMPONENT(Seek, Component)
    int n = 0;
};
ENG_REGISTER_COMPONENT(Seek, "Seek")
void Seek::reflect(ComponentBuilder<Seek>&) {}

class SeekMore : public Seek {
    ENG_COMPONENT(SeekMore, Seek)
};
ENG_REGISTER_COMPONENT(SeekMore, "SeekMore")
void SeekMore::reflect(ComponentBuilder<SeekMore>&) {}

using FindTest = EngineTest;

// One comparison of the returned numbers checks both which components were found and their order.
// Each pointer is dereferenced, so a null entry in a result would crash here.
template <class T>
std::vector<int> numbers(const std::vector<T*>& v) {
    std::vector<int> out;
    for (auto* c : v) out.push_back(c->n);
    return out;
}

Seek* addSeek(Engine& e, const char* name, int n) {
    auto* s = e.createObject(name)->AddComponent<Seek>();
    s->n = n;
    return s;
}

}  // namespace

TEST_F(FindTest, FirstEnabledComponentOnAnActiveObjectInCreationOrder) {
    Seek* disabled = addSeek(engine, "a", 1);
    disabled->setEnabled(false);
    Seek* onInactive = addSeek(engine, "b", 2);
    onInactive->gameObject().SetActive(false);
    GameObject* parent = engine.createObject("p");
    Seek* underInactiveParent = addSeek(engine, "c", 3);
    // The child keeps its own active flag; only its parent is switched off on the next line, so
    // this case differs from "b".
    underInactiveParent->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    addSeek(engine, "d", 4);
    addSeek(engine, "e", 5);

    EXPECT_EQ(FindObjectOfType<Seek>()->n, 4);
    EXPECT_EQ(numbers(FindObjectsOfType<Seek>()), (std::vector<int>{4, 5}));
    EXPECT_EQ(FindObjectOfType<Seek>(true), disabled);
    EXPECT_EQ(numbers(FindObjectsOfType<Seek>(true)), (std::vector<int>{1, 2, 3, 4, 5}));

    // Enabling it again puts 1 back in front of 4: the order is by creation, not by when a
    // component became findable.
    disabled->setEnabled(true);
    EXPECT_EQ(FindObjectOfType<Seek>(), disabled);
    // This brings back 3 but not 2, whose own object is still inactive.
    parent->SetActive(true);
    EXPECT_EQ(numbers(FindObjectsOfType<Seek>()), (std::vector<int>{1, 3, 4, 5}));
    Destroy(disabled);
    EXPECT_EQ(FindObjectOfType<Seek>()->n, 3) << "destroyed components are not found, even before the frame ends";
}

TEST_F(FindTest, SubtypesAreFoundByTheirBaseType) {
    GameObject* go = engine.createObject("x");
    auto* more = go->AddComponent<SeekMore>();
    more->n = 7;
    addSeek(engine, "y", 8);

    EXPECT_EQ(FindObjectOfType<Seek>(), more);
    EXPECT_EQ(numbers(FindObjectsOfType<Seek>()), (std::vector<int>{7, 8}));
    EXPECT_EQ(numbers(FindObjectsOfType<SeekMore>()), (std::vector<int>{7}));
    EXPECT_EQ(go->GetComponent<Seek>(), more);
    // The object's transform exists before any added component, so it comes ahead of the SeekMore.
    EXPECT_EQ(FindObjectOfType<Component>(), &go->transform()) << "every component is a Component";
}

TEST_F(FindTest, AcrossScenesAndObjectsKeptAcrossLoads) {
    Seek* inScene = addSeek(engine, "scene", 1);
    Seek* kept = addSeek(engine, "kept", 2);
    Seek* keptChild = addSeek(engine, "keptChild", 3);
    keptChild->transform().SetParent(&kept->transform());
    DontDestroyOnLoad(&keptChild->gameObject());  // the whole tree goes along, from its root
    EXPECT_EQ(kept->gameObject().scene(), engine.keptScene());
    EXPECT_EQ(keptChild->gameObject().scene(), engine.keptScene());
    EXPECT_EQ(FindObjectOfType<Seek>(), inScene);

    // Taken before the switch, because inScene may not be dereferenced once its scene is gone.
    Ref<Seek> sceneRef(inScene);
    Scene& next = engine.resetScenes("Next");
    EXPECT_FALSE(sceneRef);
    EXPECT_EQ(engine.activeScene(), &next);
    EXPECT_EQ(FindObjectOfType<Seek>(), kept);
    addSeek(engine, "nextScene", 4);
    // The kept objects are older than "nextScene", so they come first although they live in
    // another scene.
    EXPECT_EQ(numbers(FindObjectsOfType<Seek>()), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(engine.roots(&next).size(), 1u);
    // Only "kept" is a root there; keptChild still hangs below it, as the path lookup confirms.
    EXPECT_EQ(engine.roots(engine.keptScene()).size(), 1u);
    EXPECT_EQ(engine.findByPath("kept/keptChild"), &keptChild->gameObject());

    engine.step(0.01f);
    // A second switch drops 4, while 2 and 3 stay without another DontDestroyOnLoad call.
    engine.resetScenes("Again");
    EXPECT_EQ(numbers(FindObjectsOfType<Seek>()), (std::vector<int>{2, 3}));
}

TEST_F(FindTest, ObjectsBeingBuiltAreNotFoundUntilTheyEnterTheWorld) {
    GameObject* dormant = engine.createDormant("built", engine.activeScene());
    dormant->AddComponent<Seek>()->n = 9;
    // Even the search that includes inactive objects misses it, so being dormant is a different
    // state from being inactive.
    EXPECT_EQ(FindObjectOfType<Seek>(true), nullptr);
    EXPECT_EQ(FindGameObject("built"), nullptr);
    engine.enterWorld(*dormant);
    EXPECT_EQ(FindObjectOfType<Seek>()->n, 9);
    EXPECT_EQ(FindGameObject("built"), dormant);
}

TEST_F(FindTest, ByNameAndByTag) {
    GameObject* a = engine.createObject("Roda");
    GameObject* b = engine.createObject("Roda");
    GameObject* c = engine.createObject("Pneu");
    for (GameObject* go : {a, b, c}) go->setTag("Peca");
    // The older "Roda" would win the name search, so switching it off forces the result to b.
    a->SetActive(false);

    EXPECT_EQ(FindGameObject("Roda"), b) << "names and tags find active objects only";
    EXPECT_EQ(engine.findByName("Pneu"), c);
    EXPECT_EQ(engine.findByName("nada"), nullptr);
    EXPECT_EQ(engine.findWithTag("Peca"), b);
    EXPECT_EQ(engine.findAllWithTag("Peca"), (std::vector<GameObject*>{b, c}));
    EXPECT_EQ(engine.findWithTag("Outra"), nullptr);
    a->SetActive(true);
    EXPECT_EQ(FindGameObject("Roda"), a);
    EXPECT_EQ(engine.findAllWithTag("Peca"), (std::vector<GameObject*>{a, b, c}));
}
