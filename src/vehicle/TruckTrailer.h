#pragma once
// The physics side of the small trailer: it sits on the trailer's root object next to its rigid body and
// Carretinha, and owns the hitch joint to the tow car.
//
// Hitched: `carController` is the tow car, the joint is connected to the car's rigid body with the
// motion limits the joint was authored with, and the car's attached-trailer reference points at this
// trailer. Unhitched: no tow car, no connected body, all six joint motions free, so the trailer rolls as a
// free body. `attached` follows the joint every physics step.
//
// Every frame it keeps the wheel models on their wheel colliders (not while the body rests), and every
// fifth frame it advances a timer that, after ten seconds of timer time, nudges a parked unhitched
// trailer up by 0.00001 so that its body does not stay asleep. While hitched the trailer wheels push with
// the tow car's throttle input.
//
// Unhitched, a trailer that falls below the ground (more than `kProfundidadeQueda` under the last place
// where all its wheels stood, with nothing beneath it) is logged and put back upright and at rest there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/GroundPlace.h"

#include <string>
#include <vector>

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng
namespace pkg {
class CarController;
}  // namespace pkg

class TruckTrailer : public eng::Component {
    ENG_COMPONENT(TruckTrailer, eng::Component)

    // One trailer wheel: its physics collider and the visual model placed on it.
    struct TrailerWheel {
        eng::Ref<eng::WheelCollider> wheelCollider;
        eng::Ref<eng::Transform> wheelModel;
        void SetMotorTorque(float torque);
        void SetBrakeTorque(float torque);
        static void reflect(eng::RecordBuilder<TrailerWheel>& r);
    };

    // The joint's six motion kinds, so the hitched limits can be put back after a detach freed them.
    struct JointRestrictions {
        eng::JointMotion linearX = eng::JointMotion::Locked, linearY = eng::JointMotion::Locked,
                         linearZ = eng::JointMotion::Locked;
        eng::JointMotion angularX = eng::JointMotion::Locked, angularY = eng::JointMotion::Locked,
                         angularZ = eng::JointMotion::Locked;
        void CaptureFrom(const eng::ConfigurableJoint& joint);
        void ApplyTo(eng::ConfigurableJoint& joint) const;
        // Frees all six motions of the joint; the record keeps what it holds.
        static void FreeAll(eng::ConfigurableJoint& joint);
        static void reflect(eng::RecordBuilder<JointRestrictions>& r);
    };

    eng::Ref<eng::Transform> COM;  // centre-of-mass marker, a child of the trailer
    bool isSleeping = false;       // the body rests this frame
    // In a fixed order: 0 and 1 the first axle, 2 and 3 the second axle of a four-wheel trailer.
    std::vector<TrailerWheel> trailerWheels;
    bool attached = false;  // the joint has a connected body
    JointRestrictions jointRestrictions;

    // Hitches this trailer to `car`: snaps it onto the current car's hitch point and connects the joint
    // with the authored limits. Calling it again re-snaps and reconnects.
    void AttachTrailer(pkg::CarController* car);
    // Unhitches: no tow car, no connected body, every motion free. The car's attached-trailer reference
    // is left as it is.
    void DetachTrailer();
    // Suspension travel of the trailer wheels; a value not above 0 gives 0.05. Wheels 2 and 3 only on a
    // four-wheel trailer.
    void SetSuspensionsDistances(float distance);
    // Puts every wheel model on its wheel collider's pose; nothing while the body rests.
    void WheelAlign();

    pkg::CarController* carController() const;
    eng::Rigidbody* rigid() const;
    eng::ConfigurableJoint* joint() const;
    float timer() const { return timer_; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void CheckContent(std::vector<std::string>& problems) const override;

    static constexpr float kTorqueFreio = 5000.0f;      // brake on the wheels when the joint lost its car
    static constexpr float kTempoDespertar = 10.0f;     // timer seconds between wake-up nudges
    static constexpr float kEmpurraoDespertar = 0.00001f;
    static constexpr float kProfundidadeQueda = 5.0f;   // metres below the last place on the ground that count as fallen

private:
    void ManterNoChao();

    eng::Ref<pkg::CarController> carController_;
    eng::Ref<eng::Rigidbody> rigid_;
    eng::Ref<eng::ConfigurableJoint> joint_;
    float timer_ = 0;
    int intervaloFrames_ = 5;
    eng::GroundPlace chao_;
};
