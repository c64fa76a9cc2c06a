// Entering and leaving the car workshop: the car's pose and physics, the camera, engine and
// headlights, the fade, the trailer left at its mark, and a second entry that changes nothing.
#include "OficinaFixture.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle/EngatarCarretaSom.h"
#include "workshop_ui/OficinaEntrar.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace oficinafix;

namespace {

// Gives each test a freshly built workshop, car and camera from the shared fixture. The tests set
// the car and camera to a known state, call EntrarOficina and SairOficina directly, and compare
// what was changed with what is given back. Some effects are there as soon as the call returns,
// while others, such as the release of the car's body, need simulated seconds to pass first.
struct Entrada : ::testing::Test, Ambiente {
    void SetUp() override { montar(); }
};

TEST_F(Entrada, EnteringParksTheCarOnTheStandAndLeavingHandsItBack) {
    // The state set up here differs from what entering should leave behind: a view of 55 against
    // 25, headlights off, an open tarp and another camera mode. A step that did nothing would
    // therefore be caught.
    cam->thirdPersonFieldOfView = 55;
    cc->lowBeamHeadlightsOn = false;
    cc->count = 0;
    car->extraCarro.temLona = true;
    car->carro._abrirLona = true;
    car->carroSkin.numSkin = 1;
    cc->driveType = pkg::WheelDrive::All;
    cam->SetCameraMode(1);

    of->EntrarOficina();
    EXPECT_TRUE(objetoOficina("Fade")->activeSelf());
    EXPECT_FALSE(cc->engineRunning);
    EXPECT_TRUE(cc->lowBeamHeadlightsOn);
    EXPECT_EQ(cc->count, 1) << "the headlight button goes on from low beam";
    EXPECT_FLOAT_EQ(of->fovCamAnterior, 55);
    EXPECT_FLOAT_EQ(of->fovCamOficina->value(), 25);
    EXPECT_FLOAT_EQ(cam->thirdPersonFieldOfView, 25);
    EXPECT_EQ(cam->cameraMode, pkg::CameraMode::ThirdPerson);
    EXPECT_NEAR(glm::distance(car->transform().position(), eng::Vec3(40, 0.5, 12)), 0, 1e-4f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(car->transform().rotation(), eng::quatFromEulerDegrees({0, 90, 0}))), 1, 1e-5f);
    EXPECT_TRUE(car->carro.carroDentroOficina);
    EXPECT_EQ(of->ultimaSkinLiberada, 1);
    EXPECT_EQ(of->tipoTracao->text(), "4X4");
    EXPECT_FALSE(car->carro._abrirLona) << "the tarp is closed";
    EXPECT_TRUE(car->carro.rigidCarro->isKinematic());
    // The two waits bracket the one-second hold: the body is still kinematic at 0.9 s and free at
    // 1.1 s.
    segundos(0.9f);
    EXPECT_TRUE(car->carro.rigidCarro->isKinematic());
    segundos(0.2f);
    EXPECT_FALSE(car->carro.rigidCarro->isKinematic()) << "physics comes back a second after entering";

    // Taken after physics has come back, so it is where the car really rests and not necessarily
    // the exact mark.
    const eng::Vec3 parado = car->transform().position();
    of->SairOficina();
    EXPECT_FALSE(objetoOficina("Fade")->activeSelf());
    EXPECT_TRUE(cc->engineRunning);
    EXPECT_FLOAT_EQ(cam->thirdPersonFieldOfView, 55);
    EXPECT_FALSE(car->carro.carroDentroOficina);
    EXPECT_TRUE(cc->lowBeamHeadlightsOn) << "leaving leaves the headlights as they are";
    EXPECT_EQ(car->transform().position(), parado) << "leaving does not move the car";
}

TEST_F(Entrada, HeadlightsAlreadyOnKeepTheirStep) {
    cc->lowBeamHeadlightsOn = true;
    // Matches low beam already being on. An entry that advanced the step regardless would make it
    // 2.
    cc->count = 1;
    of->EntrarOficina();
    EXPECT_EQ(cc->count, 1);
}

TEST_F(Entrada, ASecondEntryKeepsTheFieldOfViewToGiveBack) {
    cam->thirdPersonFieldOfView = 60;
    of->EntrarOficina();
    cc->count = 7;
    // The camera already has the workshop's view, so saving it again here would lose the 60 that
    // leaving must restore.
    of->EntrarOficina();
    EXPECT_FLOAT_EQ(of->fovCamAnterior, 60);
    EXPECT_EQ(cc->count, 7);
    of->SairOficina();
    EXPECT_FLOAT_EQ(cam->thirdPersonFieldOfView, 60);
}

TEST_F(Entrada, AHitchedTrailerIsLeftUnhitchedAtItsMarkAndNotHitchedAgain) {
    json engate = objeto("Engate", {{{"type", "EngatarCarretaSom"}, {"fields", {{"btnEngatar", "Engatar"}, {"bntDesengatar", "Desengatar"}}}}},
                         {objeto("Engatar"), objeto("Desengatar")});
    EngatarCarretaSom* e = eng::InstantiateJson(engate)->GetComponent<EngatarCarretaSom>();
    Carretinha* t = criarCarretinha();
    frame();
    Carretinha::SetInstance(t);
    e->EngatarCarretinha();
    segundos(0.1f);
    ASSERT_TRUE(t->truckTrailer->attached);

    of->EntrarOficina();
    // The car's flag and the trailer's position change at once, while attached is read only after
    // 0.1 s.
    EXPECT_FALSE(car->carretinhaEngatada);
    EXPECT_NEAR(glm::distance(t->transform().position(), eng::Vec3(46, 0.5, 12)), 0, 1e-4f);
    segundos(0.1f);
    EXPECT_FALSE(t->truckTrailer->attached);
    // Long enough for the one-second hold on physics to end, so leaving is tested with the bodies
    // free.
    segundos(1.5f);
    of->SairOficina();
    segundos(0.5f);
    EXPECT_FALSE(t->truckTrailer->attached);
    EXPECT_FALSE(car->carretinhaEngatada);
}

TEST_F(Entrada, TheDoorZoneShowsTheEntryPanelOnlyWhileACarBodyIsInside) {
    json zona = objeto("Porta", {{{"type", "OficinaEntrar"}, {"fields", {{"painelOficina", "Painel"}}}}}, {objeto("Painel")});
    // The panel starts hidden, so the first check shows that the person did not open it.
    zona["children"][0]["active"] = false;
    auto* porta = eng::InstantiateJson(zona)->GetComponent<OficinaEntrar>();
    // Makes a box collider whose tag is the only thing setting it apart, since the zone tells a
    // car from a person by tag.
    auto colisor = [](const char* tag) {
        json o = objeto(tag, {{{"type", "BoxCollider"}}});
        o["tag"] = tag;
        return eng::InstantiateJson(o)->GetComponent<eng::BoxCollider>();
    };
    eng::Collider* corpo = colisor("ColisorCarro");
    eng::Collider* pessoa = colisor("Player");
    eng::GameObject* painel = porta->painelOficina.get();
    // The trigger methods are called directly, so no physics step is needed and the order of
    // events is exact.
    porta->OnTriggerEnter(*pessoa);
    EXPECT_FALSE(painel->activeSelf());
    porta->OnTriggerEnter(*corpo);
    EXPECT_TRUE(painel->activeSelf());
    // A person walking out must not close the panel while the car is still inside.
    porta->OnTriggerExit(*pessoa);
    EXPECT_TRUE(painel->activeSelf());
    porta->OnTriggerExit(*corpo);
    EXPECT_FALSE(painel->activeSelf());
}

}  // namespace
