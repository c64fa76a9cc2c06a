// The trailer's hitch physics: suspension travel, hitching and unhitching with the joint's limits, the
// wheel torques, the wake-up nudge of a parked trailer and the wheel models.
#include "TrailerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace trailerfix;

namespace {

using eng::JointMotion;

std::array<JointMotion, 6> motions(const eng::ConfigurableJoint& j) {
    return {j.xMotion(), j.yMotion(), j.zMotion(), j.angularXMotion(), j.angularYMotion(), j.angularZMotion()};
}

constexpr std::array<JointMotion, 6> kAutorado = {JointMotion::Locked,  JointMotion::Locked, JointMotion::Limited,
                                                  JointMotion::Limited, JointMotion::Free,   JointMotion::Locked};
constexpr std::array<JointMotion, 6> kLivre = {JointMotion::Free, JointMotion::Free, JointMotion::Free,
                                               JointMotion::Free, JointMotion::Free, JointMotion::Free};

struct Montagem {
    Ambiente a;
    Carro* carro = nullptr;
    Carretinha* c = nullptr;
    TruckTrailer* tt = nullptr;
    pkg::CarController* cc = nullptr;

    void montar(Opcoes o = {}, bool comCarro = true) {
        a.montarCena();
        if (comCarro) {
            carro = a.criarCarro();
            cc = carro->GetComponent<pkg::CarController>();
        }
        c = a.criarCarretinha(o);
        tt = c->GetComponent<TruckTrailer>();
    }
};

struct Engate : ::testing::Test, Montagem {};

TEST(EngateTabela, SuspensionTravelIsNeverBelowAMinimumAndReachesTheRearAxleOnlyOnFourWheels) {
    struct Caso {
        float valor, esperado;
    };
    for (int rodas : {2, 4}) {
        for (Caso k : {Caso{0, 0.05f}, Caso{-1, 0.05f}, Caso{0.3f, 0.3f}}) {
            SCOPED_TRACE(testing::Message() << rodas << " wheels, " << k.valor);
            Montagem f;
            Opcoes o;
            o.qtdRodas = rodas;
            f.montar(o);
            f.a.frame();
            f.tt->SetSuspensionsDistances(k.valor);
            // The wheel list of a two-wheel trailer holds only its first axle; the rear colliders stay as authored.
            auto* rl = f.c->transform().Find("Wheel Colliders/RL")->gameObject().GetComponent<eng::WheelCollider>();
            for (size_t i = 0; i < f.tt->trailerWheels.size(); ++i)
                EXPECT_FLOAT_EQ(f.tt->trailerWheels[i].wheelCollider->suspensionDistance(), k.esperado) << i;
            EXPECT_FLOAT_EQ(rl->suspensionDistance(), rodas == 4 ? k.esperado : 0.7f);
        }
    }
}

TEST_F(Engate, TwoWheelTrailerWithFourListedWheelsTouchesOnlyTheFirstAxle) {
    Opcoes o;
    o.qtdRodas = 4;
    montar(o);
    a.frame();
    c->rodas.qtdRodas = 2;  // a four-entry list on a trailer that says it has two wheels
    tt->SetSuspensionsDistances(0.3f);
    EXPECT_FLOAT_EQ(tt->trailerWheels[0].wheelCollider->suspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(tt->trailerWheels[1].wheelCollider->suspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(tt->trailerWheels[2].wheelCollider->suspensionDistance(), 0.7f);
    EXPECT_FLOAT_EQ(tt->trailerWheels[3].wheelCollider->suspensionDistance(), 0.7f);
}

TEST_F(Engate, AttachSnapsOntoTheHitchDetachFreesAllAndReattachRestoresTheAuthoredLimits) {
    montar();
    a.frame();
    // Start-up captured the authored limits, then freed the unconnected joint.
    EXPECT_EQ(motions(*tt->joint()), kLivre);
    EXPECT_EQ(tt->carController(), nullptr);

    c->transform().setPosition({10, 3, 10});
    tt->AttachTrailer(cc);
    const eng::Transform* engate = carro->carro.engateTransform.get();
    EXPECT_NEAR(glm::distance(c->transform().position(), engate->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(c->transform().rotation(), engate->rotation())), 1.0f, 1e-4f);
    EXPECT_EQ(c->transform().parent(), nullptr) << "the trailer stands free in the world after the snap";
    EXPECT_EQ(tt->carController(), cc);
    EXPECT_EQ(tt->joint()->connectedBody(), carro->GetComponent<eng::Rigidbody>());
    EXPECT_EQ(motions(*tt->joint()), kAutorado);
    EXPECT_EQ(cc->attachedTrailer.get(), &c->gameObject());
    EXPECT_EQ(c->carroEngatado.get(), carro);
    a.frame();
    EXPECT_TRUE(tt->attached);

    tt->DetachTrailer();
    EXPECT_EQ(tt->carController(), nullptr);
    EXPECT_EQ(tt->joint()->connectedBody(), nullptr);
    EXPECT_EQ(motions(*tt->joint()), kLivre);
    EXPECT_EQ(cc->attachedTrailer.get(), &c->gameObject()) << "detaching leaves the car's reference alone";
    a.frame();
    EXPECT_FALSE(tt->attached);

    tt->AttachTrailer(cc);
    EXPECT_EQ(motions(*tt->joint()), kAutorado);
}

TEST_F(Engate, AJointAuthoredConnectedHitchesItselfAtStartUp) {
    montar();
    c->GetComponent<eng::ConfigurableJoint>()->setConnectedBody(carro->GetComponent<eng::Rigidbody>());
    a.frame();
    EXPECT_EQ(tt->carController(), cc);
    EXPECT_EQ(motions(*tt->joint()), kAutorado);
    EXPECT_NEAR(glm::distance(c->transform().position(), carro->carro.engateTransform->position()), 0.0f, 1e-4f);
}

TEST_F(Engate, HitchedWheelsPushWithTheThrottleAndBrakeOnceTheJointLostItsCar) {
    Opcoes o;
    o.qtdRodas = 4;
    montar(o);
    a.frame();
    for (auto& w : tt->trailerWheels) w.wheelCollider->setMotorTorque(7), w.wheelCollider->setBrakeTorque(9);
    a.frame();
    for (auto& w : tt->trailerWheels) EXPECT_FLOAT_EQ(w.wheelCollider->motorTorque(), 7) << "unhitched: left as they are";

    tt->AttachTrailer(cc);
    // The car controller re-reads its pedal every frame, after the physics steps: hold it before each.
    auto passo = [&] {
        cc->throttleInput = 0.7f;
        a.frame(0.02f);
    };
    passo();
    passo();
    for (auto& w : tt->trailerWheels) {
        EXPECT_FLOAT_EQ(w.wheelCollider->motorTorque(), 0.7f);
        EXPECT_FLOAT_EQ(w.wheelCollider->brakeTorque(), 0);
    }

    tt->joint()->setConnectedBody(nullptr);  // lost the body while the tow car is still recorded
    passo();
    passo();
    for (auto& w : tt->trailerWheels) {
        EXPECT_FLOAT_EQ(w.wheelCollider->motorTorque(), 0);
        EXPECT_FLOAT_EQ(w.wheelCollider->brakeTorque(), TruckTrailer::kTorqueFreio);
    }
}

TEST(EngateTabela, AParkedTrailerIsNudgedUpAfterTenSecondsOfTimerTimeAndAHitchedOneOnlyResets) {
    for (bool engatada : {false, true}) {
        SCOPED_TRACE(engatada ? "hitched" : "parked");
        Montagem f;
        f.montar();
        f.a.frame(0.1f);
        if (engatada) f.tt->AttachTrailer(f.cc);
        // The timer advances by the frame time on every fifth frame only, so ten seconds of timer time
        // take about fifty seconds of play; the frame that takes it over ten nudges and resets.
        int frames = 0;
        float anterior = f.tt->timer(), y = 0;
        while (frames < 1000) {
            y = f.c->transform().position().y;
            f.a.frame(0.125f);
            ++frames;
            if (f.tt->timer() < anterior) break;
            anterior = f.tt->timer();
        }
        EXPECT_NEAR(frames, 80 * 5, 5);
        EXPECT_GT(anterior, 10.0f - 0.125f - 1e-4f);
        EXPECT_LE(anterior, 10.0f);
        EXPECT_FLOAT_EQ(f.tt->timer(), 0.0f);
        const float subida = f.c->transform().position().y - y;
        if (engatada) EXPECT_NEAR(subida, 0.0f, 2e-6f);
        else EXPECT_NEAR(subida, TruckTrailer::kEmpurraoDespertar, 2e-6f);
    }
}

TEST_F(Engate, WheelModelsFollowTheirCollidersExceptWhileTheBodyRests) {
    montar({}, false);
    a.frame();
    eng::Transform* modelo = tt->trailerWheels[0].wheelModel.get();
    ASSERT_TRUE(tt->isSleeping);
    modelo->setPosition({5, 5, 5});
    a.frame();
    EXPECT_EQ(modelo->position(), eng::Vec3(5, 5, 5)) << "a resting trailer keeps its wheel models";

    tt->rigid()->setVelocity({0, 0, 2});
    a.frame();
    ASSERT_FALSE(tt->isSleeping);
    eng::Vec3 p;
    eng::Quat q;
    tt->trailerWheels[0].wheelCollider->GetWorldPose(p, q);
    EXPECT_NEAR(glm::distance(modelo->position(), p), 0.0f, 1e-4f);
}

TEST_F(Engate, AMissingWheelModelIsLoggedAndSwitchesTheComponentOff) {
    Opcoes o;
    o.semModeloRoda1 = true;
    montar(o, false);
    a.frame();
    tt->rigid()->setVelocity({0, 0, 2});
    eng::log::Capture log;
    a.frame();
    EXPECT_TRUE(log.contains("Carretinha wheel of the Carretinha is missing wheel model. This wheel is disabled"));
    EXPECT_FALSE(tt->enabled());
    std::vector<std::string> problemas;
    tt->CheckContent(problemas);
    EXPECT_EQ(problemas, std::vector<std::string>{"TruckTrailer.trailerWheels.1.wheelModel: empty"});
}


// Hitching and unhitching re-frame the player camera; the trailer keeps the third-person distance and
// height the camera had just before, and nothing is recorded while the camera's auto-focus is off.
TEST_F(Engate, TheTrailerRecordsTheCamerasDistanceAndHeightBeforeItReframes) {
    montar();
    a.frame();
    auto* camera = eng::FindObjectOfType<pkg::DrivingCamera>();
    ASSERT_NE(camera, nullptr);
    camera->SetTarget(&carro->gameObject());
    camera->thirdPersonDistance = 7.5f;
    camera->thirdPersonHeight = 2.25f;
    camera->autoFocus = false;
    tt->AttachTrailer(cc);
    EXPECT_EQ(c->tpsDistance, 0.0f);
    EXPECT_EQ(c->tpsHeight, 0.0f);
    tt->DetachTrailer();

    camera->autoFocus = true;
    tt->AttachTrailer(cc);
    EXPECT_FLOAT_EQ(c->tpsDistance, 7.5f) << "the usual distance, before the pair is framed";
    EXPECT_FLOAT_EQ(c->tpsHeight, 2.25f);
    a.segundos(2);  // the camera backs off to frame the car and the trailer
    const float framing = camera->currentDistance();
    ASSERT_GT(framing, 7.5f);
    tt->DetachTrailer();
    EXPECT_FLOAT_EQ(c->tpsDistance, framing);
}

}  // namespace

TEST_F(Engate, AnUnhitchedTrailerThatFallsOffTheWorldIsPutBackUprightWhereItLastStood) {
    Opcoes o;
    o.qtdRodas = 4;
    o.gravidade = true;
    montar(o, false);
    eng::GameObject* chao = a.engine.createObject("Chao");
    chao->transform().setPosition(eng::Vec3(0, -0.5f, 0));
    chao->AddComponent<eng::BoxCollider>()->setSize(eng::Vec3(30, 1, 30));
    c->transform().setPositionAndRotation(eng::Vec3(0, 1, 0), glm::angleAxis(glm::radians(40.0f), eng::Vec3(0, 1, 0)));
    int naRoda = 0;  // steps in a row on all four wheels
    for (int i = 0; i < 50 && naRoda < 3; ++i) {
        a.frame(0.02f);
        bool todas = true;
        for (auto& roda : tt->trailerWheels) todas = todas && roda.wheelCollider->isGrounded();
        naRoda = todas ? naRoda + 1 : 0;
    }
    ASSERT_EQ(naRoda, 3);
    ASSERT_FALSE(tt->attached);
    const eng::Vec3 parado = c->transform().position();

    // Pushed off the edge of the ground, on its side.
    c->transform().setPositionAndRotation(eng::Vec3(40, parado.y, 0), glm::angleAxis(glm::radians(90.0f), eng::Vec3(1, 0, 0)));
    eng::log::Capture log;
    for (int i = 0; i < 200 && !log.contains("fell below the ground"); ++i) a.frame(0.02f);
    ASSERT_TRUE(log.contains("Carretinha fell below the ground"));
    // Where it stood a step or two before (it was still settling), upright on its heading, at rest.
    EXPECT_LT(glm::length(c->transform().position() - parado), 0.2f);
    EXPECT_GT(c->transform().up().y, 0.999f);
    EXPECT_NEAR(c->transform().eulerAngles().y, 40.0f, 1.0f);
    EXPECT_LT(glm::length(tt->rigid()->velocity()), 0.5f);
}
