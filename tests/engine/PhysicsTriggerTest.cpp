// Trigger contacts: who hears enter, stay and exit, and when nobody does.
#include "engine/PhysicsTestWorld.h"

#include <gmock/gmock.h>

#include <vector>

using namespace eng;
using namespace physicstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

std::vector<std::string>* g_events = nullptr;

// Records "listener:Kind:other-object(tag)".
class TriggerListener : public Component {
    ENG_COMPONENT(TriggerListener, Component)
    void OnTriggerEnter(Collider& c) override { rec("Enter", c); }
    void OnTriggerStay(Collider& c) override { rec("Stay", c); }
    void OnTriggerExit(Collider& c) override { rec("Exit", c); }
    void rec(const char* kind, Collider& c) {
        if (g_events) g_events->push_back(gameObject().name() + ":" + kind + ":" + c.gameObject().name() + "(" + c.gameObject().tag() + ")");
    }
};
ENG_REGISTER_COMPONENT(TriggerListener, "PhysicsTriggerListener")
void TriggerListener::reflect(ComponentBuilder<TriggerListener>&) {}

struct TriggerTest : PhysicsTest {
    std::vector<std::string> events;
    GameObject* zone = nullptr;
    GameObject* car = nullptr;
    GameObject* carBody = nullptr;  // the car's collider, on a child of the body's object

    TriggerTest() {
        g_events = &events;
        zone = wall("Zone", Vec3(0), Vec3(4), true);
        zone->setTag("CarroNoReboque");
        zone->AddComponent<TriggerListener>();
        car = object("Car", Vec3(10, 0, 0));
        car->AddComponent<TriggerListener>();
        body(car)->setUseGravity(false);
        carBody = object("CarBody", Vec3(0), car);
        carBody->setTag("ColisorCarro");
        box(carBody, Vec3(1));
        carBody->AddComponent<TriggerListener>();
    }
    ~TriggerTest() override { g_events = nullptr; }

    std::vector<std::string> take() { return std::exchange(events, {}); }
    void enter() {
        car->transform().setPosition(Vec3(0));
        step();
    }
};

}  // namespace

TEST_F(TriggerTest, EnterStayExitReachBothObjectsAndTheOwningBody) {
    step();
    EXPECT_THAT(take(), IsEmpty());

    enter();
    EXPECT_THAT(take(), ElementsAre("Zone:Enter:CarBody(ColisorCarro)", "CarBody:Enter:Zone(CarroNoReboque)", "Car:Enter:Zone(CarroNoReboque)"));
    step(2);
    EXPECT_THAT(take(), ElementsAre("Zone:Stay:CarBody(ColisorCarro)", "CarBody:Stay:Zone(CarroNoReboque)", "Car:Stay:Zone(CarroNoReboque)",
                                    "Zone:Stay:CarBody(ColisorCarro)", "CarBody:Stay:Zone(CarroNoReboque)", "Car:Stay:Zone(CarroNoReboque)"));

    car->transform().setPosition(Vec3(10, 0, 0));
    step();
    EXPECT_THAT(take(), ElementsAre("Zone:Exit:CarBody(ColisorCarro)", "CarBody:Exit:Zone(CarroNoReboque)", "Car:Exit:Zone(CarroNoReboque)"));
    step();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TriggerTest, AFallingBodyEntersOnTheStepItReachesTheZone) {
    car->transform().setPosition(Vec3(0, 4, 0));  // bottom at 3.5, zone top at 2
    car->GetComponent<Rigidbody>()->setUseGravity(true);
    int frames = 0;
    while (take().empty() && frames < 100) {
        step();
        ++frames;
    }
    float bottom = car->transform().position().y - 0.5f;
    EXPECT_LT(frames, 100);
    EXPECT_LE(bottom, 2.0f);
    EXPECT_GT(bottom, 1.5f);  // it entered as soon as it touched, not later
}

// Switching a collider off, by its object or by the component, ends its contacts without an exit on
// either side; switching it back on while it still overlaps is a new enter.
TEST_F(TriggerTest, SwitchingAColliderOffRaisesNoExitAndOnRaisesEnter) {
    struct Case {
        const char* what;
        std::function<void(TriggerTest&, bool)> set;
    };
    const Case cases[] = {
        {"collider object", [](TriggerTest& t, bool on) { t.carBody->SetActive(on); }},
        {"collider component", [](TriggerTest& t, bool on) { t.carBody->GetComponent<BoxCollider>()->setEnabled(on); }},
        {"body object", [](TriggerTest& t, bool on) { t.car->SetActive(on); }},
        {"trigger object", [](TriggerTest& t, bool on) { t.zone->SetActive(on); }},
        {"trigger component", [](TriggerTest& t, bool on) { t.zone->GetComponent<BoxCollider>()->setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->transform().setPosition(Vec3(10, 0, 0));
        step();
        take();
        enter();
        ASSERT_EQ(take().size(), 3u);

        c.set(*this, false);
        step(3);
        EXPECT_THAT(take(), IsEmpty());

        c.set(*this, true);
        step();
        EXPECT_THAT(take(), ElementsAre("Zone:Enter:CarBody(ColisorCarro)", "CarBody:Enter:Zone(CarroNoReboque)", "Car:Enter:Zone(CarroNoReboque)"));
    }
}

TEST_F(TriggerTest, OffAndOnWithinOneFrameIsANewContact) {
    enter();
    take();
    carBody->SetActive(false);
    carBody->SetActive(true);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone:Enter:CarBody(ColisorCarro)", "CarBody:Enter:Zone(CarroNoReboque)", "Car:Enter:Zone(CarroNoReboque)"));
}

TEST_F(TriggerTest, DestroyingTheOtherColliderRaisesNoExit) {
    enter();
    take();
    Destroy(carBody);
    step(2);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TriggerTest, OnlyEnabledComponentsHearTheEvents) {
    zone->GetComponent<TriggerListener>()->setEnabled(false);
    enter();
    EXPECT_THAT(take(), ElementsAre("CarBody:Enter:Zone(CarroNoReboque)", "Car:Enter:Zone(CarroNoReboque)"));
}

TEST_F(TriggerTest, ATriggerOnABodyFollowsItAndIgnoresTheBodysOwnColliders) {
    // The car's interaction zone: a trigger on the car, around its own body collider.
    GameObject* interact = object("Interact", Vec3(0), car);
    box(interact, Vec3(3), true);
    interact->AddComponent<TriggerListener>();
    GameObject* post = wall("Post", Vec3(10, 0, 1.2f), Vec3(0.2f));  // static, inside the zone, not inside the body
    step();
    EXPECT_THAT(take(), UnorderedElementsAre("Interact:Enter:Post(Untagged)", "Car:Enter:Post(Untagged)"));
    car->transform().setPosition(Vec3(20, 0, 0));
    step();
    EXPECT_THAT(take(), UnorderedElementsAre("Interact:Exit:Post(Untagged)", "Car:Exit:Post(Untagged)"));
    (void)post;
}

TEST_F(TriggerTest, TriggersAndStaticCollidersDoNotReportEachOther) {
    GameObject* other = wall("OtherZone", Vec3(1, 0, 0), Vec3(2), true);
    other->AddComponent<TriggerListener>();
    GameObject* rock = wall("Rock", Vec3(-1, 0, 0), Vec3(1));  // static geometry inside a static zone
    rock->AddComponent<TriggerListener>();
    step(2);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TriggerTest, ACharacterControllerTakesPartOnlyWithCollisionDetectionOn) {
    GameObject* player = object("Player", Vec3(10, 1, 0));
    player->setTag("Player");
    auto* cc = player->AddComponent<CharacterController>();
    player->AddComponent<TriggerListener>();
    cc->setDetectCollisions(false);
    player->transform().setPosition(Vec3(0, 1, 0));
    step(2);
    EXPECT_THAT(take(), IsEmpty());

    cc->setDetectCollisions(true);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone:Enter:Player(Player)", "Player:Enter:Zone(CarroNoReboque)"));

    cc->setDetectCollisions(false);  // leaves without an exit
    step(2);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TriggerTest, AColliderOnACharacterObjectCountsAsMovingWhileItsCapsuleIsOff) {
    // The playable character: its capsule takes part in nothing, its box collider carries the tag.
    GameObject* player = object("Player", Vec3(10, 1, 0));
    auto* cc = player->AddComponent<CharacterController>();
    cc->setDetectCollisions(false);
    GameObject* tagBox = object("PlayerBox", Vec3(0), player);
    tagBox->setTag("Player");
    box(tagBox, Vec3(0.6f, 1.8f, 0.6f));
    step();
    take();
    cc->Move(Vec3(-10, 0, 0));
    step();
    EXPECT_THAT(take(), ElementsAre("Zone:Enter:PlayerBox(Player)"));
}

// Where boxes and spheres meet: two centimetres in overlaps, two centimetres out does not, also where the
// bounding boxes overlap but the shapes do not (a box turned 45 degrees off a zone's corner).
TEST_F(TriggerTest, BoxesAndSpheresMeetExactlyWhereTheyTouch) {
    struct Case {
        const char* what;
        bool zoneIsSphere;    // zone: a box 4 wide, or a sphere of radius 2, at the case's origin
        bool otherIsSphere;   // the body's collider: a box 1 wide turned `yaw` degrees, or a sphere of radius 0.5
        float yaw;
        Vec3 at;              // the body's position from the zone's centre
        bool meet;
    };
    const float diag = 0.5f * std::sqrt(2.0f);  // a turned box's half width along the diagonal's axes
    const Case cases[] = {
        {"box face to box face, in", false, false, 0, {2.48f, 0, 0}, true},
        {"box face to box face, out", false, false, 0, {2.52f, 0, 0}, false},
        {"turned box's edge into a face, in", false, false, 45, {2 + diag - 0.02f, 0.3f, 0}, true},
        {"turned box's edge off a face, out", false, false, 45, {2 + diag + 0.02f, 0.3f, 0}, false},
        {"turned box off the zone's corner, bounds overlapping", false, false, 45, {2.45f, 0, 2.45f}, false},
        {"turned box on the zone's corner", false, false, 45, {2.3f, 0, 2.3f}, true},
        {"sphere on a box face, in", false, true, 0, {2.48f, 0, 0}, true},
        {"sphere off a box corner, bounds overlapping", false, true, 0, {2.4f, 2.4f, 0}, false},
        {"sphere zone and box corner, in", true, false, 0, {1.5f, 1.5f, 0}, true},
        {"sphere zone and box corner, out", true, false, 0, {1.95f, 1.95f, 0}, false},
        {"sphere zone and sphere, in", true, true, 0, {2.48f, 0, 0}, true},
        {"sphere zone and sphere, out", true, true, 0, {0, 2.52f, 0}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const Vec3 origin(0, 0, 50.0f * static_cast<float>(i + 1));
        GameObject* z = object("Z" + std::to_string(i), origin);
        if (c.zoneIsSphere) {
            auto* s = z->AddComponent<SphereCollider>();
            s->setRadius(2);
            s->setIsTrigger(true);
        } else {
            box(z, Vec3(4), true);
        }
        z->AddComponent<TriggerListener>();
        GameObject* o = object("O" + std::to_string(i), origin + c.at);
        o->transform().setLocalRotation(glm::angleAxis(glm::radians(c.yaw), Vec3(0, 1, 0)));
        body(o)->setUseGravity(false);
        if (c.otherIsSphere) o->AddComponent<SphereCollider>()->setRadius(0.5f);
        else box(o, Vec3(1));
        step();
        const std::vector<std::string> seen = take();
        const bool entered = std::find(seen.begin(), seen.end(), "Z" + std::to_string(i) + ":Enter:O" + std::to_string(i) + "(Untagged)") != seen.end();
        EXPECT_EQ(entered, c.meet);
    }
}
