#pragma once
// The physics world: the engine system that owns the Bullet dynamics world and keeps it in step with
// the objects' colliders, rigid bodies, wheels, joints and character controllers.
//
// Each fixed step (Engine::runFixedSteps, after the FixedUpdate pass), in order:
//   1. sync: colliders, bodies and joints added, removed or changed since the last step are rebuilt;
//      transforms moved by game code are pushed (teleports); changed settings are applied;
//   2. kinematic bodies take their MovePosition / MoveRotation targets;
//   3. wheels cast their rays and apply suspension and tyre forces (a sleeping body's wheels rest);
//   4. one Bullet step of the fixed duration (no substeps);
//   5. the poses of awake dynamic bodies are written back to their objects' Transforms; a body whose
//      pose or velocity is no longer finite is taken out instead (see takeHeldOut);
//   6. trigger bookkeeping and trigger events.
// Casts (Physics.h) and character-controller moves run the sync first, so they see the world as game
// code left it.
//
// Trigger rules:
//   - A trigger collider reports enter (the first step it overlaps another collider), stay (every
//     following step while it still overlaps) and exit (the first step it no longer does), carrying the
//     other collider. Each event goes to the enabled components of both colliders' objects and of the
//     objects of the rigid bodies that own them (the trigger side first), as
//     Component::OnTriggerEnter / OnTriggerStay / OnTriggerExit.
//   - Two triggers do not report each other. Colliders of one rigid body (or of one character
//     controller's object and below) do not report each other. A static trigger reports only colliders
//     that move: those of rigid bodies, character controllers and colliders on or below a character
//     controller's object.
//   - Disabling or deactivating a collider, destroying it, or switching a character controller's
//     collision detection off, ends its contacts without an exit on either side. A collider that is
//     enabled or activated while it overlaps a trigger raises enter at the next step.
//   - A character controller with collision detection off takes part in no contact.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class ConfigurableJoint;
class WheelCollider;
class CharacterController;
struct RaycastHit;

namespace phys {

struct BodySlot;
struct RoundShape;

// What the world made of a collider.
enum class Role {
    None,     // not placed yet
    Static,   // its own static collision object
    Trigger,  // its own collision object, tested for overlaps after each step
    Child,    // a child shape of its body's compound
    Capsule,  // a character controller's capsule
    Wheel,    // a wheel: a ray per step, no shape
};

// Collision object kinds, in btCollisionObject::getUserIndex(); the user pointer is the slot.
enum ObjectKind : int { KindStatic = 1, KindTrigger = 2, KindCapsule = 3, KindBody = 4 };

struct ColliderSlot {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;  // valid while registered
    uint64_t serial = 0;           // new each time the collider joins contacts; orders events
    Role role = Role::None;
    BodySlot* owner = nullptr;     // the body that holds (Child), carries (Trigger) or drives (Wheel) it
    bool isWheel = false, isCapsule = false;
    bool mover = false;            // under a body or a character controller
    const Transform* rig = nullptr;  // owner body's or character controller's transform: no contacts within
    const Transform* transform = nullptr;  // the collider's own, for the per-step checks
    const GameObject* gameObject = nullptr;
    std::array<const Transform*, 8> ancestors{};  // parents upwards when resolved (deeper ones: resolved every time)
    int depth = -1;
    uint64_t bodyEpoch = 0;
    bool resolved = false;

    int layer = 0;
    bool trigger = false;
    bool participates = true;      // capsules: collision detection on
    Collider::ShapeDesc desc;
    Vec3 center{0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static, Trigger, Capsule
    bool objectInWorld = false;
    Pose pose;                     // Static/Trigger/Capsule: world pose; Child: pose in the body object's frame
    btTransform local = btTransform::getIdentity();  // the shape's offset from `pose` (centre, capsule axis)
    // Wheel: its pose in its body's frame, and the reading of the colliders it was taken at (see
    // stepWheels).
    Pose inBody;
    uint64_t inBodyRead = 0;
};

struct BodySlot {
    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderSlot*> children;
    std::vector<WheelCollider*> wheels;  // in registration order; grouped again after the colliders are read
    bool inWorld = false;
    bool rebuild = true;  // compound and mass properties to rebuild before the next step or query
    bool heldOut = false;  // its pose or motion stopped being finite: out of the simulation (see holdOut)
    int depth = 0;

    // Applied settings.
    float mass = 0, drag = -1, angularDrag = -1, maxAngularVelocity = 0;
    bool useGravity = true, kinematic = false;
    RigidbodyConstraints constraints;
    bool customCom = false;
    Vec3 appliedCom{0, 0, 0};
    Vec3 gravity{0, 0, 0};

    // Mass properties.
    Vec3 centroid{0, 0, 0};          // automatic centre of mass, body object's unscaled frame
    Quat principal{1, 0, 0, 0};      // principal axes
    Vec3 unitInertia{0.1f, 0.1f, 0.1f};  // per kilogram
    Pose com;                        // centre-of-mass frame in the body object's unscaled frame
    uint32_t frameGeneration = 0;    // bumps whenever `com` changes
    int layers = 0, layerMask = 0;   // union over the compound's children

    // Wheel layout the weight shares were computed for.
    std::vector<Vec3> sprungTops;  // the layout's key: each wheel's top point in the body's frame
    Vec3 sprungCom{0, 0, 0};
    float sprungMass = -1;

    // Pose bookkeeping.
    bool posed = false;
    Pose lastPose;                   // the object's world pose as last written or seen
    Pose prevPose, currPose;         // the two last step poses, for interpolation
    bool hasTargetPosition = false, hasTargetRotation = false;
    Vec3 targetPosition{0, 0, 0};
    Quat targetRotation{1, 0, 0, 0};
};

struct JointConfig {
    ObjectId connected;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;
    uint32_t genA = 0, genB = 0;
    Vec3 anchor{0}, connectedAnchor{0}, axis{0}, secondaryAxis{0};
    std::array<int, 6> motions{};
    std::array<float, 5> limits{};
    std::array<float, 5> bounce{};
    bool enableCollision = false;
    friend bool operator==(const JointConfig&, const JointConfig&) = default;
};

struct JointSlot {
    ConfigurableJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    JointConfig applied;
    bool built = false;
    ObjectId restFor;            // the connected body the rest orientation was taken for
    Quat restInB{1, 0, 0, 0};    // joint frame rotation in the connected body object's frame
};

}  // namespace phys

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The current engine's world (every engine has one; its Bullet world is built when something
    // physical first needs it).
    static PhysicsWorld& current();

    void fixedStep(float dt) override;

    // ---- registration (components call these from OnEnable / OnDisable) ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addJoint(ConfigurableJoint& j);
    void removeJoint(ConfigurableJoint& j);
    // A setting changed: sync before the next Bullet access. A collider's also has the colliders read
    // again (bodies and joints are read at every sync anyway).
    void markDirty() { dirty_ = true; }
    void markCollidersDirty() {
        dirty_ = collidersDirty_ = true;
        ++colliderEdits_;
    }
    bool isDirty() const { return dirty_; }
    // A character controller's participation changed.
    void participationChanged(Collider& c);

    // Brings Bullet in line with the objects (see the top of this file). Cheap when nothing moved.
    void sync();
    void syncIfDirty() {
        if (dirty_) sync();
    }

    // ---- settings ----
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const;
    int collisionMask(int layer) const;

    // ---- queries ----
    struct CastFilter {
        int layerMask = ~0;
        bool hitTriggers = false;
        const btCollisionObject* ignoreObject = nullptr;
        const Transform* ignoreRig = nullptr;
        bool ignoreCapsules = false;
    };
    // `slot`, when given, receives the collider slot hit (the world's own callers skip the handles).
    bool raycast(const Vec3& from, const Vec3& dir, float maxDistance, const CastFilter& f, RaycastHit* hit,
                 phys::ColliderSlot** slot = nullptr);
    std::vector<RaycastHit> raycastAll(const Vec3& from, const Vec3& dir, float maxDistance, const CastFilter& f);
    bool sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to, const CastFilter& f, RaycastHit* hit,
               float* fraction);
    // Contacts of a shape placed at `pose` with penetration (distance below zero): normal pointing out
    // of the other collider, and depth.
    struct Penetration {
        Vec3 normal;
        float depth;
    };
    std::vector<Penetration> penetrations(btCollisionObject& probe, const CastFilter& f);
    // The boxes, spheres and capsules the filter takes whose bounds meet the box `lo`..`hi`, as they
    // stand now (replaces what `out` held).
    void nearShapes(const Vec3& lo, const Vec3& hi, const CastFilter& f, std::vector<phys::RoundShape>& out);

    // Bullet's world, built on first use.
    btDiscreteDynamicsWorld& bullet();
    bool hasBullet() const { return world_ != nullptr; }
    int64_t stepCount() const { return steps_; }

    // The objects of the bodies taken out of the simulation since the last call, because their pose or
    // velocity stopped being a finite number (each is logged when it happens).
    std::vector<std::string> takeHeldOut();

    // The body slot of a registered rigid body (after sync), or nullptr.
    phys::BodySlot* slotOf(const Rigidbody& b) const;
    // The nearest active, enabled rigid body on `t`'s object or above.
    static Rigidbody* findOwnerBody(const Transform& t);

private:
    friend class Rigidbody;
    friend class ConfigurableJoint;
    friend class CharacterController;
    friend class WheelCollider;

    void buildBullet();
    void resolveCollider(phys::ColliderSlot& s);
    void buildShape(phys::ColliderSlot& s);
    void placeCollider(phys::ColliderSlot& s);
    void unplaceCollider(phys::ColliderSlot& s);
    void addStandalone(phys::ColliderSlot& s);
    void removeStandalone(phys::ColliderSlot& s);
    btTransform standaloneTransform(const phys::ColliderSlot& s) const;

    void syncBody(phys::BodySlot& b);
    void rebuildBody(phys::BodySlot& b);
    void computeMassProperties(phys::BodySlot& b);
    void applyCom(phys::BodySlot& b, const phys::Pose& objectPose);
    void addBodyToWorld(phys::BodySlot& b);
    void removeBodyFromWorld(phys::BodySlot& b);
    void applyBodySettings(phys::BodySlot& b, bool force);
    void teleport(phys::BodySlot& b, const phys::Pose& objectPose);
    void holdOut(phys::BodySlot& b);
    void applyKinematicTargets();
    void writeBack();
    void refreshTriggerPoses();

    void syncJoint(phys::JointSlot& j);
    void dropJoint(phys::JointSlot& j);
    void dropJointsOf(const phys::BodySlot& b);

    void groupWheels();
    void stepWheels(float dt);
    void simulateWheel(WheelCollider& w, phys::ColliderSlot& s, const phys::Pose& pose, float dt, bool applyForces);
    bool castWheel(const phys::ColliderSlot& s, const Vec3& top, const Vec3& up, float length, RaycastHit& hit, phys::BodySlot*& ground);
    void computeSprungMasses(phys::BodySlot& b, const std::vector<WheelCollider*>& wheels);

    void updateTriggers();

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<phys::ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<phys::BodySlot>> bodies_;
    std::vector<std::unique_ptr<phys::JointSlot>> joints_;
    std::vector<phys::ColliderSlot*> wheels_;
    std::vector<phys::ColliderSlot*> triggers_;
    std::vector<phys::ColliderSlot*> capsules_;  // character controllers, in or out of the world
    std::vector<std::string> heldOut_;
    std::vector<phys::ColliderSlot*> looseWheels_;  // wheels with no body above them
    uint64_t wheelsGrouped_ = ~uint64_t(0);     // the reading of the colliders the wheels were grouped at
    std::vector<phys::Pose> poseScratch_;
    // A step's wheel pushes, given once every wheel has been reckoned (stepWheels).
    struct WheelPush {
        btRigidBody* body;
        btVector3 impulse, at;  // at: from the body's centre of mass
    };
    std::vector<WheelPush> pushScratch_;
    std::vector<const btCollisionObject*> nearScratch_;

    struct Contact {
        uint64_t triggerSerial, otherSerial;
        Ref<Collider> trigger, other;
        friend bool operator<(const Contact& a, const Contact& b) {
            return a.triggerSerial != b.triggerSerial ? a.triggerSerial < b.triggerSerial : a.otherSerial < b.otherSerial;
        }
    };
    std::vector<Contact> contacts_;
    std::vector<Contact> contactScratch_;
    std::vector<phys::ColliderSlot*> foundScratch_;

    Vec3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> collides_{};  // bit j of collides_[i]: layers i and j collide
    uint64_t nextSerial_ = 1;
    uint64_t bodyEpoch_ = 1;
    // What the colliders were last read against (see sync).
    uint64_t seenChanges_ = 0, seenBodyEpoch_ = 0;
    uint64_t colliderEdits_ = 0;  // counts markCollidersDirty
    // What the trigger contacts were last found against (see updateTriggers).
    uint64_t triggersSeenChanges_ = 0, triggersSeenEdits_ = 0;
    bool triggersSeen_ = false;
    bool collidersSeen_ = false;
    uint64_t collidersRead_ = 0;  // counts the times sync read the colliders again
    bool deepColliders_ = false;
    bool dirty_ = true;
    bool collidersDirty_ = true;
    bool bodiesOrdered_ = true;
    bool inStep_ = false;
    int64_t steps_ = 0;
};

}  // namespace eng
