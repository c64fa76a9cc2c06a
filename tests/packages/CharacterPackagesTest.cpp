// The on-screen stick, touch button and look pad feeding named input, the free-look rig, and the
// two-bone IK constraint.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "packages/camera_rig/FreeLookRig.h"
#include "packages/rigging/TwoBoneIKConstraint.h"
#include "packages/touch_controls/FixedJoystick.h"
#include "packages/touch_controls/TouchButton.h"
#include "packages/touch_controls/TouchLookPad.h"

#include "PointerAt.h"

#include <gtest/gtest.h>

using eng::Vec2;
using eng::Vec3;

namespace {

// Each test starts with an empty engine of its own, sets up objects and input, calls frame() and
// then reads the result. The order matters: the named input and the rig's and the arm's poses are
// checked only after a step has let the components do their per-frame work.
struct Pacotes : ::testing::Test {
    eng::Engine engine;
    Pacotes() { eng::log::setEcho(false); }
    void frame() { engine.step(0.02f); }
};

}  // namespace

TEST_F(Pacotes, TheStickReadsItsOffsetClampedToOneAndFeedsItsAxesUntilReleased) {
    eng::GameObject* go = engine.createObject("Stick");
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setAnchoredPosition({100, 100});
    rt->setSizeDelta({200, 200});
    auto* stick = go->AddComponent<pkg::FixedJoystick>();
    stick->horizontalAxis = "Horizontal";
    stick->verticalAxis = "Vertical";
    const Vec2 centre = rt->screenRect().center();
    // The offset is measured from the centre against half the 200 unit size: 50 / 100 = 0.5. The
    // stick's own value is there at once, without a frame.
    stick->OnPointerDown(pointerAt(0, centre + Vec2(50, 0)));
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
    // 300 / 100 would be 3, so the clamp holds it at 1. The finger is outside the rect here and
    // the drag still counts.
    stick->OnDrag(pointerAt(0, centre + Vec2(0, 300)));
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
    frame();
    EXPECT_NEAR(eng::Input::GetAxis("Vertical"), 1.0f, 1e-5f);
    stick->OnPointerUp(pointerAt(0, centre));
    frame();
    EXPECT_EQ(stick->Direction(), Vec2(0));
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(Pacotes, TheTouchButtonHoldsItsNamedButtonAndLetsGoWhenHidden) {
    auto* b = engine.createObject("Pulo")->AddComponent<pkg::TouchButton>();
    b->buttonName = "Jump";
    b->OnPointerDown(pointerAt(0, {0, 0}));
    frame();
    EXPECT_TRUE(eng::Input::GetButtonDown("Jump"));
    EXPECT_TRUE(eng::Input::GetButton("Jump"));
    // No OnPointerUp comes before the object is hidden, so deactivating it has to release "Jump"
    // itself; otherwise the button would stay held with nothing left to let it go.
    b->gameObject().SetActive(false);
    frame();
    EXPECT_FALSE(eng::Input::GetButton("Jump"));
}

TEST_F(Pacotes, TheLookPadFeedsTheMouseAxesWhileItsFingerMoves) {
    auto* pad = engine.createObject("Pad")->AddComponent<pkg::TouchLookPad>();
    // The touch and the pointer events share the id 4, which ties the pad to this finger.
    eng::Input::setTouches({{4, {100, 100}}});
    frame();
    pad->OnPointerDown(pointerAt(4, {100, 100}));
    eng::Input::setTouches({{4, {120, 90}}});
    frame();
    frame();  // the pad reads the finger in its per-frame call; readers see it from then on
    EXPECT_NEAR(eng::Input::GetAxis("Mouse X"), 0.0f, 1e-5f);  // still since the last frame
    // From x = 120 to 150 is 30 pixels and the axis reads 3, so a pixel is worth 0.1.
    eng::Input::setTouches({{4, {150, 90}}});
    frame();
    EXPECT_NEAR(eng::Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    // Letting go must also clear the axis, or the last movement would go on turning the view.
    pad->OnPointerUp(pointerAt(4, {150, 90}));
    frame();
    EXPECT_NEAR(eng::Input::GetAxis("Mouse X"), 0.0f, 1e-5f);
}

TEST_F(Pacotes, TheFreeLookRigOrbitsItsFollowTargetAndLooksAtItsLookAtTarget) {
    eng::GameObject* alvo = engine.createObject("Seguir");
    alvo->transform().setPosition(Vec3(10, 1.6f, 0));
    eng::GameObject* foco = engine.createObject("Foco");
    foco->transform().setPosition(Vec3(10, 1.5f, 0));
    eng::GameObject* cam = engine.createObject("Camera");
    auto* rig = engine.createObject("VisaoCam01")->AddComponent<pkg::FreeLookRig>();
    rig->Follow = &alvo->transform();
    rig->LookAt = &foco->transform();
    rig->camera = &cam->transform();
    rig->radius = 4;
    // With both heights equal, the expected position depends only on the horizontal angle.
    rig->bottomHeight = rig->topHeight = 1;
    frame();
    // The follow target's (10, 1.6, 0), raised by the height 1 and moved back by the radius 4
    // along z, gives (10, 2.6, -4).
    EXPECT_LT(glm::length(cam->transform().position() - Vec3(10, 2.6f, -4)), 1e-4f);
    const Vec3 look = glm::normalize(foco->transform().position() - cam->transform().position());
    EXPECT_GT(glm::dot(cam->transform().forward(), look), 0.9999f);

    eng::Input::SetVirtualAxis("Mouse X", 30);  // 3 degrees a unit: a quarter turn
    frame();
    // The virtual axis keeps its value until it is set again, so it is cleared before a later
    // frame could turn the rig further.
    eng::Input::SetVirtualAxis("Mouse X", 0);
    EXPECT_NEAR(rig->xAxis, 90.0f, 1e-3f);
    // A quarter turn swings the offset (0, 0, -4) round to (-4, 0, 0), so x becomes 10 - 4 = 6 at
    // the same height.
    EXPECT_LT(glm::length(cam->transform().position() - Vec3(6, 2.6f, 0)), 1e-3f);
    rig->gameObject().SetActive(false);  // an inactive rig leaves the camera alone
    // An active rig would now follow to about (-4, 1, 0), far enough away for the check to notice.
    alvo->transform().setPosition(Vec3(0));
    frame();
    EXPECT_LT(glm::length(cam->transform().position() - Vec3(6, 2.6f, 0)), 1e-3f);
}

namespace {

// A two-bone chain hanging straight down from the origin, with its joints at y = 0, -0.3 and -0.6,
// so its full reach is 0.6. The objects are made in member initialisers, which works because the
// engine belongs to the base class and is built before them.
struct Braco : Pacotes {
    eng::GameObject* ombro = engine.createObject("Ombro");
    eng::GameObject* cotovelo = engine.createObject("Cotovelo");
    eng::GameObject* mao = engine.createObject("Mao");
    eng::GameObject* alvo = engine.createObject("Alvo");
    eng::GameObject* dica = engine.createObject("Dica");
    pkg::TwoBoneIKConstraint* ik = nullptr;
    Braco() {
        cotovelo->transform().SetParent(&ombro->transform(), false);
        mao->transform().SetParent(&cotovelo->transform(), false);
        cotovelo->transform().setLocalPosition(Vec3(0, -0.3f, 0));
        mao->transform().setLocalPosition(Vec3(0, -0.3f, 0));
        ik = engine.createObject("IK")->AddComponent<pkg::TwoBoneIKConstraint>();
        ik->root = &ombro->transform();
        ik->mid = &cotovelo->transform();
        ik->tip = &mao->transform();
        ik->target = &alvo->transform();
        ik->hint = &dica->transform();
    }
    Vec3 maoPos() const { return mao->transform().position(); }
};

}  // namespace

TEST_F(Braco, TheTipReachesAReachableTargetBendingTowardsTheHint) {
    // The target is about 0.37 from the root, inside the reach of 0.6, so the chain has to bend.
    // The hint lies on the negative z side while the target is on the positive one, so the bend
    // direction can only come from the hint.
    alvo->transform().setPosition(Vec3(0.2f, -0.3f, 0.1f));
    dica->transform().setPosition(Vec3(0, -0.3f, -1));
    frame();
    EXPECT_LT(glm::length(maoPos() - alvo->transform().position()), 1e-3f);
    EXPECT_LT(cotovelo->transform().position().z, 0.0f);  // the elbow bends towards the hint
    // The root stays at the origin, so the elbow's distance from it is the length of the upper
    // bone.
    EXPECT_NEAR(glm::length(cotovelo->transform().position()), 0.3f, 1e-4f);  // bones keep their length
    frame();  // solving again from the same pose gives the same answer
    EXPECT_LT(glm::length(maoPos() - alvo->transform().position()), 1e-3f);
}

TEST_F(Braco, AnOutOfReachTargetStraightensTheChainTowardsItAndWeightZeroRestoresThePose) {
    // At a distance of 2 the target is beyond the reach of 0.6, so the stretched chain ends at
    // (0.6, 0, 0).
    alvo->transform().setPosition(Vec3(2, 0, 0));
    frame();
    EXPECT_NEAR(maoPos().x, 0.6f, 1e-3f);
    EXPECT_NEAR(maoPos().y, 0.0f, 1e-3f);
    // The tip must return to its rest position, which shows that the solved pose of the frame
    // before is not taken as the new rest pose.
    ik->setWeight(0);
    frame();
    EXPECT_LT(glm::length(maoPos() - Vec3(0, -0.6f, 0)), 1e-4f);
    ik->setWeight(0.5f);
    alvo->transform().setPosition(Vec3(0, -0.4f, 0.2f));
    frame();
    // The target is about 0.28 from the rest position. At half weight the tip must be clearly away
    // from both, without the test fixing the exact blend.
    const float half = glm::length(maoPos() - Vec3(0, -0.6f, 0));
    EXPECT_GT(half, 0.05f);
    EXPECT_GT(glm::length(maoPos() - alvo->transform().position()), 0.05f);
}

TEST_F(Pacotes, HidingAStickNobodyHoldsLeavesTheAxesToTheirOtherSources) {
    auto* stick = engine.createObject("Stick")->AddComponent<pkg::FixedJoystick>();
    stick->verticalAxis = "Vertical";
    // Nobody pressed the stick, so hiding it has nothing to release. Writing zero regardless would
    // wipe out the value set here.
    eng::Input::SetVirtualAxis("Vertical", 1);  // a script holding the throttle
    stick->gameObject().SetActive(false);
    frame();
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("Vertical"), 1.0f);
}
