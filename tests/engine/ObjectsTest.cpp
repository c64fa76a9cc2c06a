// Game objects and transforms: identity fields, the ordered child list, local and world pose,
// re-parenting, and finding objects by path.
#include "CallRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace eng;
using coretest::EngineTest;

namespace {

// Compares each axis on its own with an absolute tolerance, so a failure shows which axis is off.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation (q and -q are the same rotation).
void expectSameRotation(const Quat& a, const Quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f); }

using ObjectsTest = EngineTest;

// Reads the names through GetChild in index order, so comparing the result checks the order as
// well as the membership.
std::vector<std::string> childNames(const Transform& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->gameObject().name());
    return out;
}

}  // namespace

TEST_F(ObjectsTest, NameTagLayerAndActiveFlags) {
    GameObject* go = engine.createObject();
    EXPECT_EQ(go->name(), "GameObject");
    EXPECT_EQ(go->tag(), "Untagged");
    EXPECT_EQ(go->layer(), 0);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(go->activeInHierarchy());
    // The transform is also reachable as an ordinary component, and both routes give the same
    // instance.
    EXPECT_EQ(&go->transform(), go->GetComponent<Transform>());
    EXPECT_EQ(go->AddComponent<Transform>(), &go->transform()) << "an object has one transform";

    go->setName("Carro");
    go->setTag("Player");
    go->setLayer(8);
    EXPECT_EQ(go->name(), "Carro");
    EXPECT_TRUE(go->CompareTag("Player"));
    // Tags are compared with case.
    EXPECT_FALSE(go->CompareTag("player"));
    EXPECT_EQ(go->layer(), 8);

    GameObject* child = engine.createObject("Roda");
    child->transform().SetParent(&go->transform());
    EXPECT_EQ(child->path(), "Carro/Roda");
    // Switching off the parent changes the child's state in the hierarchy but not its own flag,
    // which is why switching the parent on again is enough to bring the child back.
    go->SetActive(false);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf()) << "the child's own flag is untouched";
    EXPECT_FALSE(child->activeInHierarchy());
    go->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ObjectsTest, ChildrenKeepTheirOrderAndIndexesAreBoundsChecked) {
    Transform& root = engine.createObject("root")->transform();
    for (const char* n : {"a", "b", "c"}) engine.createObject(n)->transform().SetParent(&root);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root.GetChild(1)->GetSiblingIndex(), 1);
    EXPECT_EQ(root.GetChild(1)->parent(), &root);

    Transform* b = root.GetChild(1);
    // Taking out the middle child closes the gap: c moves from index 2 to 1.
    b->SetParent(nullptr);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(b->parent(), nullptr);
    b->SetParent(&root);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "c", "b"})) << "a new child goes last";

    // With three children the valid indexes are 0 to 2, so 3 is the first one past the end. A bad
    // index gives null.
    for (int bad : {-1, 3, 100}) EXPECT_EQ(root.GetChild(bad), nullptr) << bad;
    EXPECT_EQ(root.GetChild(0)->GetChild(0), nullptr) << "a leaf has no child 0";
}

TEST_F(ObjectsTest, LocalPoseComposesIntoWorldPose) {
    Transform& parent = engine.createObject("p")->transform();
    Transform& child = engine.createObject("c")->transform();
    child.SetParent(&parent);
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    // The offset is scaled, then rotated, then moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
    // then (12, 0, 0).
    child.setLocalPosition({0, 0, 1});

    // Yaw 90 turns +Z into +X; the parent's scale doubles the offset.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
    expectNear(parent.forward(), {1, 0, 0});
    expectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    expectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Setting a world position solves for the local one: the offset from the parent is (0, 5, 0),
    // the yaw leaves Y alone, and dividing by the scale of 2 gives 2.5.
    child.setPosition({10, 5, 0});
    expectNear(child.localPosition(), {0, 2.5f, 0});
    expectNear(child.position(), {10, 5, 0});
}

namespace {
// Scale is a single number because uneven scale above a rotated child would shear it, and then no
// local position, rotation and scale could reproduce its world pose.
struct ParentPose {
    const char* label;
    Vec3 position;
    Vec3 euler;
    float scale;
    Vec3 grandEuler;  // the grandparent's rotation (the grandparent has scale 0.5 when this is non-zero)
};

// Adds GetParam() to the engine fixture, so each row of the table runs as a test of its own with a
// fresh fixture.
class SetParentPose : public EngineTest, public ::testing::WithParamInterface<ParentPose> {};
}  // namespace

TEST_P(SetParentPose, WorldPoseStaysUnlessAskedNotTo) {
    const ParentPose& pp = GetParam();
    Transform& grand = engine.createObject("g")->transform();
    grand.setLocalEulerAngles(pp.grandEuler);
    if (pp.grandEuler != Vec3(0)) grand.setLocalScale(Vec3(0.5f));
    Transform& parent = engine.createObject("p")->transform();
    parent.SetParent(&grand, false);
    parent.setLocalPosition(pp.position);
    parent.setLocalEulerAngles(pp.euler);
    parent.setLocalScale(Vec3(pp.scale));

    Transform& child = engine.createObject("c")->transform();
    const Vec3 wp(1, 2, 3);
    const Quat wr = quatFromEulerDegrees({10, 20, 30});
    // The child is still at the root, so these local values are its world pose too.
    child.setLocalPosition(wp);
    child.setLocalRotation(wr);
    child.setLocalScale(Vec3(1.5f));

    // By default the world pose is kept and the local pose is recomputed. In the "moved" row the
    // local position becomes (1, 2, 3) - (5, -2, 7) = (-4, 4, -4); in "rotatedScaled" the local
    // scale becomes 1.5 / 2 = 0.75.
    child.SetParent(&parent);
    expectNear(child.position(), wp);
    expectSameRotation(child.rotation(), wr);
    expectNear(child.lossyScale(), Vec3(1.5f));
    expectNear(parent.InverseTransformPoint(wp), child.localPosition());

    child.SetParent(nullptr);  // back to the root: the world pose is the local pose again
    expectNear(child.localPosition(), wp);
    expectSameRotation(child.localRotation(), wr);
    expectNear(child.localScale(), Vec3(1.5f));

    child.SetParent(&parent, false);  // keep the local pose instead
    expectNear(child.localPosition(), wp);
    // Now the world pose moves instead: in the "moved" row the child lands at (6, 0, 10).
    expectNear(child.position(), parent.TransformPoint(wp));
    // The parent's rotation stands on the left because the child's own rotation applies first;
    // quaternion products don't commute.
    expectSameRotation(child.rotation(), parent.rotation() * wr);
}

// The labels become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Parents, SetParentPose,
                         ::testing::Values(ParentPose{"identity", {0, 0, 0}, {0, 0, 0}, 1, {0, 0, 0}},
                                           ParentPose{"moved", {5, -2, 7}, {0, 0, 0}, 1, {0, 0, 0}},
                                           ParentPose{"yawed", {0, 0, 0}, {0, 90, 0}, 1, {0, 0, 0}},
                                           ParentPose{"rotatedScaled", {3, 1, -4}, {30, 45, 60}, 2, {0, 0, 0}},
                                           ParentPose{"underRotatedGrandparent", {3, 1, -4}, {-20, 10, 5}, 3, {0, 120, 15}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ObjectsTest, ReparentingThatWouldBreakTheTreeIsRefused) {
    // A refused SetParent is logged and leaves the old parent in place, so the test reads both the
    // captured log and the links.
    log::Capture capture;
    Transform& a = engine.createObject("a")->transform();
    Transform& b = engine.createObject("b")->transform();
    b.SetParent(&a);
    a.SetParent(&b);  // a cycle
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    // An object under itself is the shortest possible cycle.
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(capture.contains("is below it"));

    Transform& gone = engine.createObject("gone")->transform();
    Destroy(&gone.gameObject());
    b.SetParent(&gone);  // its memory is released at the end of the frame
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(capture.contains("was destroyed"));
    // The step gets past the point where the destroyed object is released, and b must still hang
    // under a afterwards.
    engine.step(0.01f);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(ObjectsTest, FindByPath) {
    GameObject* root = engine.createObject("Canvas");
    GameObject* panel = engine.createObject("Painel");
    GameObject* button = engine.createObject("bntSair");
    panel->transform().SetParent(&root->transform());
    button->transform().SetParent(&panel->transform());
    // Inactive on purpose: this is what separates lookup by path, which still finds the button,
    // from lookup by bare name, which doesn't.
    panel->SetActive(false);

    // The path leaves out the name of the object the search starts from, and an empty path gives
    // that object itself.
    EXPECT_EQ(root->transform().Find("Painel/bntSair"), &button->transform());
    EXPECT_EQ(root->transform().Find(""), &root->transform());
    EXPECT_EQ(root->transform().Find("Painel/nada"), nullptr);
    EXPECT_EQ(root->transform().Find("bntSair"), nullptr) << "Find walks from the direct children";
    EXPECT_EQ(button->path(), "Canvas/Painel/bntSair");

    EXPECT_EQ(engine.findByPath("Canvas/Painel/bntSair"), button) << "paths reach inactive objects";
    EXPECT_EQ(FindGameObject("Canvas/Painel/bntSair"), button);
    EXPECT_EQ(engine.findByPath("Painel/bntSair"), nullptr) << "paths start at a scene root";
    EXPECT_EQ(FindGameObject("bntSair"), nullptr) << "a bare name finds active objects only";
    panel->SetActive(true);
    // Once active, a bare name also finds an object deep in the tree, unlike findByPath, which
    // needs the full path from the root.
    EXPECT_EQ(FindGameObject("bntSair"), button);
}
