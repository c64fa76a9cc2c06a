// The shipped character driven by the player's named axes and buttons: dead zone, remembered input,
// camera-relative movement, look input, the camera rig following, and the slow-motion helper.
#include "character_world/PlayerCamera.h"
#include "character_world/PlayerController.h"
#include "character_world/PlayerInput.h"
#include "character_world/TestHelper.h"
#include "character_world/ThirdPersonInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Application.h"
#include "CharacterFixture.h"
#include "PointerAt.h"

#include <cmath>

using namespace chartest;
using namespace TrqCharacter;

namespace {

// The members are initialised in the order they are declared, after Mundo has built the engine:
// the character and the rig must stay above the component pointers taken from them.
struct Controle : Mundo {
    eng::GameObject* leo = instanciar("Player/Leo", Vec3(0, 0, 0));
    eng::GameObject* rig = instanciar("Player/CameraRigPersonagem", Vec3(0, 0, 0));
    eng::GameObject* vista = engine.createObject("CameraPersonagem");
    Character* c = leo->GetComponent<Character>();
    PlayerInput* input = leo->GetComponent<PlayerInput>();
    PlayerCamera* camera = rig->GetComponent<PlayerCamera>();

    // Connects controller, rig and view, then runs five frames so that the tests begin with
    // components that have started. The view is an object of its own, which lets a test turn it
    // directly.
    Controle() {
        leo->GetComponent<PlayerController>()->PlayerCamera = camera;
        camera->Camera = vista->AddComponent<eng::Camera>();
        frames(5);
    }
    // The axes keep their values until they are set again, so one call drives as many frames as
    // the test runs.
    void eixos(float h, float v) {
        eng::Input::SetVirtualAxis("Horizontal", h);
        eng::Input::SetVirtualAxis("Vertical", v);
    }
};

}  // namespace

TEST_F(Controle, EachMoveAxisIsZeroedStrictlyInsideTheDeadZoneAndTheLastInputIsKept) {
    struct Caso {
        eng::Vec2 stick, move;
    };
    // Each axis is judged alone by its magnitude: 0.19 is dropped, while 0.2 passes and is not
    // rescaled. The last row has to be (1, 1), because that is the remembered input checked after
    // the loop.
    const Caso casos[] = {{{0.15f, 0.9f}, {0, 0.9f}}, {{0.2f, -0.19f}, {0.2f, 0}}, {{-0.5f, 0.05f}, {-0.5f, 0}}, {{1, 1}, {1, 1}}};
    for (const Caso& k : casos) {
        eixos(k.stick.x, k.stick.y);
        frames(1);
        EXPECT_EQ(input->MoveInput(), k.move) << k.stick.x << "," << k.stick.y;
        EXPECT_TRUE(input->HasMoveInput());
    }
    eixos(0.1f, 0.1f);
    frames(1);
    EXPECT_EQ(input->MoveInput(), eng::Vec2(0));
    EXPECT_FALSE(input->HasMoveInput());
    // The zeroed frame must not overwrite the memory: it still holds the last input that was not
    // zero.
    EXPECT_EQ(input->LastMoveInput(), eng::Vec2(1, 1));
}

TEST_F(Controle, MovementFollowsTheCameraOnTheGroundAndAFullDiagonalHasLengthOne) {
    // The turn of 90 degrees about y takes forward from +z to +x, and the 30 degrees tilt it down.
    // Flattening alone would leave a length of cos 30, about 0.87, so the expected 1 also shows
    // that the direction is normalised again.
    vista->transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0)));
    eixos(0, 1);
    frames(1);
    EXPECT_NEAR(c->_movementInput.x, 1.0f, 1e-5f);  // the camera looks along +x, tilted down
    EXPECT_NEAR(c->_movementInput.y, 0.0f, 1e-5f);
    eixos(1, 1);
    frames(1);
    // Without a limit, the two full axes would add up to a length of about 1.41.
    EXPECT_NEAR(glm::length(c->_movementInput), 1.0f, 1e-5f);

    // A camera looking straight down has no forward on the ground: no NaN, the right axis still works.
    vista->transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    frames(1);
    EXPECT_FALSE(std::isnan(c->_movementInput.x) || std::isnan(c->_movementInput.z));
    // The stick is still at (1, 1): the forward part drops out and the right part alone gives 1
    // along x.
    EXPECT_NEAR(c->_movementInput.x, 1.0f, 1e-5f);
    // A NaN in the movement would carry over into the position and stay there, so the position is
    // checked as well.
    EXPECT_FALSE(std::isnan(leo->transform().position().x));
}

TEST_F(Controle, LookInputTurnsTheControlRotationAndTheRigWithItInTheSameFrame) {
    const eng::Vec2 before = c->GetControlRotation();
    eng::Input::SetVirtualAxis("Mouse X", 2);
    eng::Input::SetVirtualAxis("Mouse Y", 1);
    frames(1);
    // In the control rotation y is the yaw and x the pitch. An axis value of 2 gives +6 degrees of
    // yaw and a value of 1 gives -3 of pitch: three degrees per unit, with the vertical axis
    // inverted.
    EXPECT_NEAR(c->GetControlRotation().y - before.y, 6.0f, 1e-4f);
    EXPECT_NEAR(c->GetControlRotation().x - before.x, -3.0f, 1e-4f);
    const eng::Vec2 r = c->GetControlRotation();
    // The rotation is split: the rig takes the yaw and its pivot the pitch. Both are read after
    // the single frame that turned the character, so a rig updated before the character would be
    // one frame behind.
    EXPECT_NEAR(rig->transform().eulerAngles().y, r.y, 1e-3f);
    EXPECT_NEAR(camera->Pivot->localEulerAngles().x, r.x, 1e-3f);
}

TEST_F(Controle, TheRigStaysOnTheCharacterAndJumpComesFromTheButton) {
    eixos(0, 1);
    frames(20);
    // Compared exactly while the character is still walking; a rig that smoothed its motion or
    // trailed by a frame would differ.
    EXPECT_EQ(rig->transform().position(), leo->transform().position());
    eng::Input::SetVirtualButton("Jump", true);
    frames(1);
    EXPECT_TRUE(input->JumpInput());
    EXPECT_FALSE(c->IsGrounded());
    EXPECT_GT(c->_verticalSpeed, 9.0f);
}

TEST_F(Controle, SlowMotionTogglesTheTimeScaleAndTheHelperSetsTheFrameRate) {
    eng::log::Capture logged;
    auto* helper = engine.createObject("TestHelper")->AddComponent<TestHelper>();
    frames(1);
    EXPECT_FALSE(logged.contains("Slow Motion"));  // a known button before anything sets it
    EXPECT_EQ(eng::Application::targetFrameRate(), helper->_targetFrameRate);
    // One frame with the button down and one with it up. The released frame makes the next call a
    // new press rather than a button still held.
    auto press = [&] {
        eng::Input::SetVirtualButton("Slow Motion", true);
        frames(1);
        eng::Input::SetVirtualButton("Slow Motion", false);
        frames(1);
    };
    press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // A scale that is neither of the helper's two values goes back to 1. A helper that merely
    // alternated would choose 0.1 here, since the press before had restored normal speed.
    eng::Time::setTimeScale(0.5f);
    press();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(Controle, StandingAtTheCarDoorPointHidesTheDanceButtonUntilTheCharacterWalksAway) {
    eng::GameObject* botao = engine.createObject("DanceButton");
    c->_danceButton = botao;
    // The box is 1 deep around z = 3, so it covers z 2.5 to 3.5, straight ahead of the character.
    // It is made a trigger so that it does not block the walk.
    eng::GameObject* ponto = parede("Pos_Player_Fora", Vec3(0, 1, 3), Vec3(1, 2, 1));
    ponto->GetComponent<eng::BoxCollider>()->setIsTrigger(true);
    frames(2);
    EXPECT_TRUE(botao->activeSelf());
    eixos(0, 1);  // walks through the point along +z
    // Stops once the character reaches the middle of the box; the limit of 30 frames keeps a
    // character that does not move from looping forever.
    for (int i = 0; i < 30 && leo->transform().position().z < 3; ++i) frames(1);
    frames(1);
    EXPECT_FALSE(c->dancecontrol);
    EXPECT_FALSE(botao->activeSelf());
    // The axis is still pushed, so these frames carry the character out at the far side, which has
    // to bring the button back.
    frames(30);
    EXPECT_TRUE(c->dancecontrol);
    EXPECT_TRUE(botao->activeSelf());
}

TEST(Personagens, BothCharactersWalkJumpTurnAndStopAtAWall) {
    for (const char* path : {"Player/Leo", "Player/Leticia"}) {
        // Each character gets a world of its own, destroyed at the end of its turn. Mundo is a
        // test fixture and so abstract, hence the empty TestBody; googletest does not call SetUp
        // or TearDown on an object made by hand like this.
        struct Cena : Mundo {
            void TestBody() override {}
        } w;
        eng::GameObject* go = w.instanciar(path);
        auto* c = go->GetComponent<Character>();
        w.parede("Muro", Vec3(0, 1, 6), Vec3(10, 2, 1));
        w.frames(5);
        eng::Input::SetVirtualAxis("Vertical", 1);
        w.frames(60);
        // The wall is centred at z = 6 and 1 deep, so its near face is at 5.5; the character stops
        // 0.3 short of it, at 5.2.
        EXPECT_NEAR(go->transform().position().z, 5.5f - 0.3f, 0.03f) << path;
        EXPECT_TRUE(c->IsGrounded()) << path;
        // The forward axis is released first, so the walk is purely along -x and the expected yaw
        // is exactly -90.
        eng::Input::SetVirtualAxis("Vertical", 0);
        eng::Input::SetVirtualAxis("Horizontal", -1);
        w.frames(30);
        EXPECT_NEAR(w.yaw(go->transform()), -90.0f, 1e-2f) << path;  // faces where it walks
        eng::Input::SetVirtualButton("Jump", true);
        w.frames(10);
        EXPECT_GT(go->transform().position().y, 1.0f) << path;
        // The input state is static and not part of this world, so the second character would
        // otherwise start with Jump and the left axis still held.
        eng::Input::releaseAll();
    }
}

TEST_F(Mundo, TheSimpleInputPathFeedsTheSampleControlAndOrbitsTheCamera) {
    eng::GameObject* cam = engine.createObject("OrbitCam");
    cam->setTag("PersonCam");
    eng::GameObject* stickObj = engine.createObject("Stick");
    // The pad is 100 wide, so 50 from its centre is full deflection and the press 25 above the
    // centre gives the 0.5 expected below.
    stickObj->AddComponent<eng::RectTransform>()->setSizeDelta({100, 100});
    auto* stick = stickObj->AddComponent<pkg::FixedJoystick>();
    auto* button = engine.createObject("Botao")->AddComponent<FixedButton>();
    auto* field = engine.createObject("Campo")->AddComponent<FixedTouchField>();
    eng::GameObject* go = engine.createObject("Sample");
    go->transform().setPosition(Vec3(1, 0, 1));
    auto* control = go->AddComponent<pkg::ThirdPersonUserControl>();
    auto* input = go->AddComponent<ThirdPersonInput>();
    input->LeftJoystick = stick;
    input->Button = button;
    input->TouchField = field;
    frames(1);
    // The test assigns neither of these two references: the component has to find the control and
    // the tagged camera by itself.
    EXPECT_EQ(input->userControl.get(), control);
    EXPECT_EQ(input->CameraOK.get(), cam);

    const eng::Vec2 centre = stickObj->GetComponent<eng::RectTransform>()->screenRect().center();
    stick->OnPointerDown(pointerAt(0, centre + eng::Vec2(0, 25)));
    button->OnPointerDown(pointerAt(1, {0, 0}));
    // Set before the frame runs, because the drag is measured from where the field was pressed to
    // the pointer: 0 - (-450) = 450.
    eng::Input::setPointer({0, 0});
    field->OnPointerDown(pointerAt(-1, {-450, 0}));  // a drag of 450 px: 90 degrees at 0.2 a pixel
    frames(1);
    EXPECT_TRUE(control->m_Jump);
    EXPECT_FLOAT_EQ(control->Vinput, 0.5f);
    EXPECT_NEAR(input->cameraAngle, 90.0f, 1e-3f);
    // Seen from the character at (1, 0, 1), the camera is 4 away along x and 3 up once it has
    // orbited by 90 degrees.
    EXPECT_LT(glm::length(cam->transform().position() - Vec3(5, 3, 1)), 1e-3f);
    // The camera aims at a point 2 above the character's position, not at its feet. The dot
    // product limit below allows an error of less than one degree.
    const Vec3 look = glm::normalize(Vec3(1, 2, 1) - cam->transform().position());
    EXPECT_GT(glm::dot(cam->transform().forward(), look), 0.9999f);
    // Checked with no frame in between: the stick is still held, and another frame could feed its
    // value to the control again.
    input->ResetarPHY();
    EXPECT_EQ(input->cameraAngle, 0.0f);
    EXPECT_EQ(control->Vinput, 0.0f);
}
