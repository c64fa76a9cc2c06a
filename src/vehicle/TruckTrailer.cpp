/*
 * Couples the trailer to a tow car through a ConfigurableJoint and looks after its wheels, centre
 * of mass and place on the ground. Start captures the joint's restrictions, then hitches or frees
 * the trailer depending on whether a body is already connected. AttachTrailer and DetachTrailer
 * switch the joint between those restrictions and fully free axes. FixedUpdate derives `attached`
 * from the joint and drives the wheel colliders; Update works out whether the trailer is at rest
 * and poses the wheel models.
 */
#include "vehicle/TruckTrailer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <span>

ENG_REGISTER_COMPONENT(TruckTrailer, "TruckTrailer")

// ---- records ----

void TruckTrailer::TrailerWheel::SetMotorTorque(float torque) {
    if (auto* w = wheelCollider.get()) w->setMotorTorque(torque);
}

void TruckTrailer::TrailerWheel::SetBrakeTorque(float torque) {
    if (auto* w = wheelCollider.get()) w->setBrakeTorque(torque);
}

void TruckTrailer::TrailerWheel::reflect(eng::RecordBuilder<TrailerWheel>& r) {
    r.field("wheelCollider", &TrailerWheel::wheelCollider).field("wheelModel", &TrailerWheel::wheelModel);
}

// Has to run while the joint still has its own settings: after FreeAll it would record six free
// axes, and a later ApplyTo would hold nothing.
void TruckTrailer::JointRestrictions::CaptureFrom(const eng::ConfigurableJoint& joint) {
    linearX = joint.xMotion();
    linearY = joint.yMotion();
    linearZ = joint.zMotion();
    angularX = joint.angularXMotion();
    angularY = joint.angularYMotion();
    angularZ = joint.angularZMotion();
}

void TruckTrailer::JointRestrictions::ApplyTo(eng::ConfigurableJoint& joint) const {
    joint.setXMotion(linearX);
    joint.setYMotion(linearY);
    joint.setZMotion(linearZ);
    joint.setAngularXMotion(angularX);
    joint.setAngularYMotion(angularY);
    joint.setAngularZMotion(angularZ);
}

// Free axes leave the joint nothing to hold, so the trailer moves on its own while the joint
// component stays in place for the next hitching.
void TruckTrailer::JointRestrictions::FreeAll(eng::ConfigurableJoint& joint) {
    joint.setXMotion(eng::JointMotion::Free);
    joint.setYMotion(eng::JointMotion::Free);
    joint.setZMotion(eng::JointMotion::Free);
    joint.setAngularXMotion(eng::JointMotion::Free);
    joint.setAngularYMotion(eng::JointMotion::Free);
    joint.setAngularZMotion(eng::JointMotion::Free);
}

void TruckTrailer::JointRestrictions::reflect(eng::RecordBuilder<JointRestrictions>& r) {
    r.field("linearX", &JointRestrictions::linearX)
        .field("linearY", &JointRestrictions::linearY)
        .field("linearZ", &JointRestrictions::linearZ)
        .field("angularX", &JointRestrictions::angularX)
        .field("angularY", &JointRestrictions::angularY)
        .field("angularZ", &JointRestrictions::angularZ);
}

void TruckTrailer::reflect(eng::ComponentBuilder<TruckTrailer>& r) {
    r.field("COM", &TruckTrailer::COM)
        .field("isSleeping", &TruckTrailer::isSleeping)
        .field("trailerWheels", &TruckTrailer::trailerWheels)
        .field("attached", &TruckTrailer::attached)
        .field("jointRestrictions", &TruckTrailer::jointRestrictions);
    r.method("AttachTrailer", &TruckTrailer::AttachTrailer)
        .method("DetachTrailer", &TruckTrailer::DetachTrailer)
        .method("SetSuspensionsDistances", &TruckTrailer::SetSuspensionsDistances)
        .method("WheelAlign", &TruckTrailer::WheelAlign);
}

namespace {

// The player camera frames the trailer and its car (or, with no targets, its own car again) when its
// third-person auto-focus option is on. The trailer keeps the third-person distance and height the
// camera had before it re-frames.
void enquadrarCamera(Carretinha* carretinha, eng::Transform* trailer, eng::Transform* car) {
    auto* cena = pkg::VehicleSceneManager::Instance();
    auto* camera = cena ? cena->activePlayerCamera.get() : nullptr;
    if (!camera || !camera->autoFocus) return;
    if (carretinha) {
        // A negative current distance counts as not available, so -1 falls back to the configured
        // thirdPersonDistance, while 0 is taken as it is.
        carretinha->tpsDistance = camera->currentDistance() >= 0 ? camera->currentDistance() : camera->thirdPersonDistance;
        carretinha->tpsHeight = camera->thirdPersonHeight;
    }
    camera->AutoFocus(trailer, car);
}

// The marker's place in the frame of `reboque`, composed from the local poses between them: the same
// value every step while nothing below the trailer moves. A round trip through world space is not:
// 100 m from the origin its float error passes the rigid body's tolerance, and every change of the
// centre of mass rebuilds the body and wakes it. A marker that is not below the trailer takes the round
// trip.
eng::Vec3 pontoNoReboque(const eng::Transform& marcador, const eng::Transform& reboque) {
    eng::Vec3 p(0);
    for (const eng::Transform* t = &marcador; t; t = t->parent()) {
        // Tested before the pose is applied, so the trailer's own position, rotation and scale
        // stay out of the result.
        if (t == &reboque) return p;
        // Scale, then rotation, then offset, one level per turn. A marker at (0, 0, 1) under an
        // unrotated child at (0, 1, 0) with scale 2 gives (0, 0, 1) first and then (0, 1, 2).
        p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    }
    return reboque.InverseTransformPoint(marcador.position());
}

}  // namespace

// ---- hitching ----

void TruckTrailer::AttachTrailer(pkg::CarController* car) {
    // The snap uses the current Carro's hitch, while the joint and the camera use `car`, and
    // either may be null. Without a Carro the snap is skipped; without `car` the joint ends up
    // with no connected body.
    Carro* atual = Carro::Instance();
    if (auto* c = Carretinha::Instance()) c->carroEngatado = atual;

    // Snap onto the hitch point: parent there, zero the local pose, then leave the parent again so the
    // trailer stands free in the world exactly at the hitch.
    if (atual) {
        if (auto* engate = atual->carro.engateTransform.get()) {
            eng::Transform& t = transform();
            t.SetParent(engate);
            t.setLocalPosition(eng::Vec3(0));
            t.setLocalRotation(eng::Quat(1, 0, 0, 0));
            t.SetParent(nullptr);
        }
    }

    carController_ = car;
    if (auto* j = joint_.get()) {
        // Connected after the snap, so the restrictions take hold with the trailer already at the
        // hitch and not at the distance it was left.
        j->setConnectedBody(car ? car->GetComponent<eng::Rigidbody>() : nullptr);
        jointRestrictions.ApplyTo(*j);
    }
    if (car) {
        car->attachedTrailer = &gameObject();
        enquadrarCamera(GetComponent<Carretinha>(), &transform(), &car->transform());
    }
}

// Undoes the joint side of AttachTrailer. The captured restrictions stay in jointRestrictions, so
// the trailer can be hitched again later.
void TruckTrailer::DetachTrailer() {
    carController_ = nullptr;
    if (auto* j = joint_.get()) {
        j->setConnectedBody(nullptr);
        JointRestrictions::FreeAll(*j);
    }
    enquadrarCamera(GetComponent<Carretinha>(), nullptr, nullptr);
}

void TruckTrailer::SetSuspensionsDistances(float distance) {
    // Zero, negative and NaN distances all become 0.05; a positive one, however small, is used as
    // given.
    if (!(distance > 0)) distance = 0.05f;
    const Carretinha* c = Carretinha::Instance();
    // Four wheels are set only when the current Carretinha reports exactly 4; any other count, or
    // no Carretinha, sets the first two. The loop also stops at the end of trailerWheels.
    const size_t quantas = c && c->rodas.qtdRodas == 4 ? 4 : 2;
    for (size_t i = 0; i < quantas && i < trailerWheels.size(); ++i)
        if (auto* w = trailerWheels[i].wheelCollider.get()) w->setSuspensionDistance(distance);
}

void TruckTrailer::WheelAlign() {
    // A resting trailer's wheel models keep their last pose, which saves the collider queries.
    if (isSleeping) return;
    for (auto& roda : trailerWheels) {
        eng::Transform* modelo = roda.wheelModel.get();
        if (!modelo) {
            const std::string& nome = gameObject().name();
            eng::log::error("{} wheel of the {} is missing wheel model. This wheel is disabled", nome, nome);
            // The first missing model ends the pass: wheels later in the list are not posed, and
            // the component itself is disabled.
            setEnabled(false);
            return;
        }
        eng::Vec3 posicao(0);
        eng::Quat rotacao(1, 0, 0, 0);
        if (auto* w = roda.wheelCollider.get()) w->GetWorldPose(posicao, rotacao);
        modelo->setPosition(posicao);
        modelo->setRotation(rotacao);
    }
}

// ---- lifecycle ----

pkg::CarController* TruckTrailer::carController() const { return carController_.get(); }
eng::Rigidbody* TruckTrailer::rigid() const { return rigid_.get(); }
eng::ConfigurableJoint* TruckTrailer::joint() const { return joint_.get(); }

void TruckTrailer::Start() {
    rigid_ = GetComponent<eng::Rigidbody>();
    eng::ConfigurableJoint* j = GetComponent<eng::ConfigurableJoint>();
    // The joint may sit on an object above the trailer; CheckContent accepts the same two places.
    if (!j) j = GetComponentInParent<eng::ConfigurableJoint>();
    joint_ = j;
    // Captured before the branches below, since one applies these restrictions to the joint and
    // the other frees its axes.
    if (j) jointRestrictions.CaptureFrom(*j);

    // Switching interpolation off and on restarts it from the current pose.
    if (auto* rb = rigid_.get()) {
        rb->setInterpolation(eng::RigidbodyInterpolation::None);
        rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
    }

    eng::Rigidbody* ligado = j ? j->connectedBody() : nullptr;
    if (ligado) {
        // A body already connected in the scene goes through the full hitching, so the snap, the
        // car's link to the trailer and the camera are set up as for a later hitch.
        AttachTrailer(ligado->GetComponent<pkg::CarController>());
    } else {
        carController_ = nullptr;
        if (j) {
            j->setConnectedBody(nullptr);
            JointRestrictions::FreeAll(*j);
        }
    }
}

void TruckTrailer::Update() {
    // Both linear and angular speed have to be under 0.01, so a trailer turning on the spot still
    // counts as moving. Without a rigid body the flag keeps its value.
    if (auto* rb = rigid_.get())
        isSleeping = glm::length(rb->velocity()) < 0.01f && glm::length(rb->angularVelocity()) < 0.01f;

    if (eng::Time::frameCount() % intervaloFrames_ == 0) {
        // Adds only the sampled frames' deltas, so at a steady frame rate the real wait is about
        // intervaloFrames_ times kTempoDespertar.
        timer_ += eng::Time::deltaTime();
        if (timer_ > kTempoDespertar) {
            // Only an unhitched trailer is moved, by kEmpurraoDespertar along the world's y axis;
            // the timer restarts either way.
            if (!attached) {
                if (auto* c = Carretinha::Instance()) {
                    eng::Transform& t = c->transform();
                    t.setPosition(t.position() + eng::Vec3(0, kEmpurraoDespertar, 0));
                }
            }
            timer_ = 0;
        }
    }

    // Comes after isSleeping is refreshed, so the wheels follow again in the same frame in which
    // the trailer starts to move.
    WheelAlign();
}

void TruckTrailer::FixedUpdate() {
    eng::ConfigurableJoint* j = joint_.get();
    // Read from the joint at each physics step, so a hitch or release shows in `attached` from the
    // next FixedUpdate, not inside the call itself.
    attached = j && j->connectedBody() != nullptr;

    if (auto* rb = rigid_.get(); rb && COM) rb->setCenterOfMass(pontoNoReboque(*COM, transform()));

    if (auto* car = carController_.get()) {
        for (auto& roda : trailerWheels) {
            // Hitched, the motor torque is the throttle input itself, so 0.5 gives 0.5, with no
            // braking. Unhitched, the torque is 0 and kTorqueFreio brakes the wheel.
            roda.SetMotorTorque(car->throttleInput * (attached ? 1.0f : 0.0f));
            roda.SetBrakeTorque(attached ? 0.0f : kTorqueFreio);
        }
    }
    ManterNoChao();
}

// Remembers the last pose in which the trailer stood on its wheels and returns it there after a
// fall. It runs last in FixedUpdate because it relies on the `attached` value worked out in the
// same step.
void TruckTrailer::ManterNoChao() {
    eng::Rigidbody* rb = rigid_.get();
    if (!rb || rb->isKinematic()) return;
    std::array<const eng::WheelCollider*, 4> rodas{};
    // At most four wheels are looked at; with two, the span below covers just those two and leaves
    // out the unused null slots.
    const size_t quantas = std::min(trailerWheels.size(), rodas.size());
    for (size_t i = 0; i < quantas; ++i) rodas[i] = trailerWheels[i].wheelCollider.get();
    const eng::Vec3 posicao = rb->position();
    if (eng::GroundPlace::onItsWheels(std::span(rodas.data(), quantas), transform())) {
        chao_.stoodAt(posicao, transform().rotation());
        return;
    }
    // Hitched, the tow car puts it back with itself.
    if (attached || !chao_.fellBelow(posicao, kProfundidadeQueda, transform())) return;
    // Set 0.1 above the remembered position so it settles onto the ground: a trailer that last
    // stood at y 2.0 returns at 2.1.
    const eng::Vec3 lugar = chao_.position() + eng::Vec3(0, 0.1f, 0);
    // Logged before the move, with the fallen position taken earlier, so the message shows both
    // places.
    eng::GroundPlace::logPutBack(gameObject().name(), posicao, lugar);
    eng::GroundPlace::placeAtRest(*rb, lugar, chao_.uprightRotation());
}

void TruckTrailer::CheckContent(std::vector<std::string>& problems) const {
    if (!GetComponent<eng::Rigidbody>()) problems.push_back("TruckTrailer: no Rigidbody on the trailer's object");
    if (!GetComponent<eng::ConfigurableJoint>() && !GetComponentInParent<eng::ConfigurableJoint>())
        problems.push_back("TruckTrailer: no ConfigurableJoint on the trailer's object or above it");
    if (!COM) problems.push_back("TruckTrailer.COM: no centre-of-mass marker");
    if (trailerWheels.size() < 2) problems.push_back("TruckTrailer.trailerWheels: fewer than two wheels");
    // The index in each message matches the wheel's place in the trailerWheels field, so the empty
    // entry can be found directly.
    for (size_t i = 0; i < trailerWheels.size(); ++i) {
        if (!trailerWheels[i].wheelCollider)
            problems.push_back("TruckTrailer.trailerWheels." + std::to_string(i) + ".wheelCollider: empty");
        if (!trailerWheels[i].wheelModel)
            problems.push_back("TruckTrailer.trailerWheels." + std::to_string(i) + ".wheelModel: empty");
    }
}
