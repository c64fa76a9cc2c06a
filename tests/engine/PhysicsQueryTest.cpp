// Ray casts and sphere casts: hits, layer masks, triggers, the layer collision matrix.
#include "engine/PhysicsTestWorld.h"
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <functional>

using namespace eng;
using namespace physicstest;

namespace {

// A ground, a trigger zone above it, a wall on layer 8 at z = 5, a body with a child collider at z = 10.
struct QueryTest : PhysicsTest {
    GameObject* floor = nullptr;
    GameObject* zone = nullptr;
    GameObject* wallObj = nullptr;
    Rigidbody* cart = nullptr;
    GameObject* cartShell = nullptr;

    QueryTest() {
        floor = ground();
        // A trigger spanning y = 1 to 3 above the origin, in the way of rays cast down from there.
        zone = wall("Zone", Vec3(0, 2, 0), Vec3(2), true);
        wallObj = wall("Wall", Vec3(0, 1, 5), Vec3(4, 2, 0.5f));
        wallObj->setLayer(8);
        GameObject* c = object("Cart", Vec3(0, 1, 10));
        cartShell = object("Shell", Vec3(0), c);
        // The box belongs to the child and the body to its parent, so a hit has to find its
        // rigidbody by going up from the collider. The shell spans y = 0.5 to 1.5 and z = 9 to 11.
        box(cartShell, Vec3(2, 1, 2));
        cart = body(c, 50);
        // Without this the cart would fall from its place whenever a test steps the world.
        cart->setIsKinematic(true);
    }
};

}  // namespace

TEST_F(QueryTest, RaycastReportsTheFirstHitWithItsColliderAndBody) {
    struct Case {
        const char* what;
        Vec3 origin, dir;
        // In this table -1 stands for a ray without a length limit.
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // object name, or "" for no hit
        float distance;
    };
    const int all = Physics::AllLayers;
    const Case cases[] = {
        {"down onto the ground", {3, 10, 0}, {0, -1, 0}, -1, all, QueryTriggerInteraction::Ignore, "Ground", 10},
        {"through the trigger", {0, 10, 0}, {0, -1, 0}, -1, all, QueryTriggerInteraction::Ignore, "Ground", 10},
        {"onto the trigger when asked", {0, 10, 0}, {0, -1, 0}, -1, all, QueryTriggerInteraction::Collide, "Zone", 7},
        {"too short", {3, 10, 0}, {0, -1, 0}, 9.5f, all, QueryTriggerInteraction::Ignore, "", 0},
        {"at the wall", {0, 1, 0}, {0, 0, 1}, -1, all, QueryTriggerInteraction::Ignore, "Wall", 4.75f},
        {"past the wall's layer", {0, 1, 0}, {0, 0, 1}, -1, ~(1 << 8), QueryTriggerInteraction::Ignore, "Shell", 9},
        {"default mask", {0, 1, 0}, {0, 0, 2}, -1, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Wall", 4.75f},
        {"from inside the wall", {0, 1, 5}, {0, 0, 1}, -1, all, QueryTriggerInteraction::Ignore, "Shell", 4},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, -1, all, QueryTriggerInteraction::Ignore, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, std::string(c.expect) != "");
        // The overload without a hit must agree with the one that fills it in.
        EXPECT_EQ(got, Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, c.triggers));
        // Without a hit there is no collider to read, and the zero direction must not reach
        // normalize below.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distance is in metres whatever the direction's length: the row with direction (0, 0, 2)
        // still expects 4.75.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.dir) * c.distance)), 0.0f, 1e-3f);
        // The rays in the table meet their faces head on, so the normal is exactly opposite to the
        // direction.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.dir)), -1.0f, 1e-3f);
        // The shell is part of the cart's body; the ground and the wall have no body, so the field
        // must be null for them.
        EXPECT_EQ(hit.rigidbody.get(), std::string(c.expect) == "Shell" ? cart : nullptr);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 7), Vec3(0, 0, 1), hit));
    // With a body involved, the hit's transform is the body's and not that of the child that
    // carries the collider.
    EXPECT_EQ(hit.transform(), &cart->transform());
}

// A wheel stands on whatever face its ray meets: a thin road slab, a turned ramp or a body's own box
// must give the face's exact normal and distance wherever the ray lands, or parked cars creep.
TEST_F(QueryTest, RayHitsOnBoxesGiveTheExactFaceNormalAndDistance) {
    wall("Road", Vec3(50, 0.005f, 60), Vec3(10, 0.01f, 240));
    GameObject* ramp = wall("Ramp", Vec3(-50, 0, 0), Vec3(8, 1, 8));
    ramp->transform().setLocalRotation(glm::angleAxis(glm::radians(10.0f), Vec3(1, 0, 0)));
    const Vec3 rampUp = ramp->transform().rotation() * Vec3(0, 1, 0);
    // The top face is half the thickness of 1 away from the centre along the normal.
    const float rampTop = glm::dot(rampUp, Vec3(-50, 0, 0)) + 0.5f;  // plane of the top face: dot(n, p) = rampTop
    step();
    for (int i = 0; i < 40; ++i) {
        // Runs from -4.6 to 4.37, which, scaled per probe, keeps the rays inside the road's half
        // width of 5, the ramp's 4 and the shell's 1 while landing near the edges as well as the
        // middle.
        const float u = -4.6f + 0.23f * i;
        struct Probe {
            Vec3 origin;
            Vec3 normal;
            float planeOffset;  // dot(normal, point) on the face
            Vec3 down;
        };
        const Probe probes[] = {
            {Vec3(50 + u, 0.6f, 3.7f * u), Vec3(0, 1, 0), 0.01f, Vec3(0, -1, 0)},
            {Vec3(-50 + u * 0.8f, 3, u * 0.6f), rampUp, rampTop, Vec3(0, -1, 0)},
            {Vec3(0.9f * u / 4.6f, 3, 10 + 0.9f * u / 4.6f), Vec3(0, 1, 0), 1.5f, Vec3(0, -1, 0)},  // the cart's shell
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "probe at " << p.origin.x << ", " << p.origin.z);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(p.origin, p.down, hit));
            // A tolerance of 1e-5 on the cosine is about a quarter of a degree.
            EXPECT_NEAR(glm::dot(hit.normal, p.normal), 1.0f, 1e-5f);
            // Checks that the point lies on the face's plane, which also works on the tilted ramp
            // where the height changes with z.
            EXPECT_NEAR(glm::dot(p.normal, hit.point), p.planeOffset, 1e-4f);
            EXPECT_NEAR(hit.distance, glm::length(hit.point - p.origin), 1e-4f);
        }
    }
}

TEST_F(QueryTest, CastsSeeObjectsMovedSinceTheLastStep) {
    step();
    // No step follows, so the query itself has to pick up the new position: the near face is now
    // at 3 - 0.25 = 2.75.
    wallObj->transform().setPosition(Vec3(0, 1, 3));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    // An inactive object drops out of the next query too, and the ray goes on to the cart's shell.
    wallObj->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Shell");
}

// The world re-reads its colliders only after something they are built from changed; each way a
// collider can change between two steps must still reach the next query.
TEST_F(QueryTest, CastsSeeEveryKindOfChangeMadeBetweenSteps) {
    GameObject* holder = object("Holder", Vec3(0));
    // The post hangs two levels below the holder, so moving the holder changes the post's place
    // without touching its transform or its parent's. At x = -20 it is clear of the fixture's
    // objects.
    GameObject* post = object("Post", Vec3(-20, 1, 0), object("Shelf", Vec3(0), holder));
    box(post, Vec3(1));
    struct Change {
        const char* what;
        std::function<void()> make;
        float distance;  // along +z from (-20, 1, -10) to the post's near face, or 0 for no hit
    };
    // The changes add up, so their order matters. The post's centre starts at z = 0, goes to 2,
    // then to -1 with the holder at -3, then to -5; the near face is half the size before that, so
    // from z = -10 the distances are 9.5, 11.5, 8.5 and 4.5.
    const Change changes[] = {
        {"as built", [] {}, 9.5f},
        {"moved by a setter", [&] { post->transform().setLocalPosition(Vec3(-20, 1, 2)); }, 11.5f},
        {"an ancestor moved", [&] { holder->transform().setLocalPosition(Vec3(0, 0, -3)); }, 8.5f},
        {"moved through reflection, as content and scripts write",
         [&] {
             FieldRef f = findFieldPath(post->transform(), "localPosition.z");
             // Writes the number through a raw pointer, with no setter to announce the change.
             readValue(*f.type, f.ptr, -2.0f, nullptr);
         },
         4.5f},
        {"resized by a setter", [&] { post->GetComponent<BoxCollider>()->setSize(Vec3(3)); }, 3.5f},
        {"resized through reflection",
         [&] {
             FieldRef f = findFieldPath(*post->GetComponent<BoxCollider>(), "size");
             readValue(*f.type, f.ptr, json::array({1, 1, 1}), nullptr);
         },
         4.5f},
        {"moved to a layer the cast leaves out", [&] { post->setLayer(9); }, 0},
        {"back on the default layer", [&] { post->setLayer(0); }, 4.5f},
        {"re-parented to the scene root, keeping its place", [&] { post->transform().SetParent(nullptr); }, 4.5f},
        {"its old holder moved away", [&] { holder->transform().setLocalPosition(Vec3(50, 0, 0)); }, 4.5f},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // The step lets the world take in the previous state first, so the cast below depends on
        // this one change being noticed.
        step();
        c.make();
        RaycastHit hit;
        // The mask leaves out layer 9, which makes the post vanish from the cast for one row and
        // come back in the next.
        const bool got = Physics::Raycast(Vec3(-20, 1, -10), Vec3(0, 0, 1), hit, 30, ~(1 << 9));
        ASSERT_EQ(got, c.distance > 0);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
}

TEST_F(QueryTest, BoundsEncloseTheShapeInTheWorld) {
    Bounds b = wallObj->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(glm::length(b.center - Vec3(0, 1, 5)), 0.0f, 1e-4f);
    // Extents are half sizes: (4, 2, 0.5) gives (2, 1, 0.25).
    EXPECT_NEAR(glm::length(b.extents - Vec3(2, 1, 0.25f)), 0.0f, 1e-4f);
    wallObj->transform().setLocalEulerAngles(Vec3(0, 90, 0));  // turned: x and z swap
    b = wallObj->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(glm::length(b.extents - Vec3(0.25f, 1, 2)), 0.0f, 1e-3f);
    // After the turn the box reaches z = 5 + 2 but just 0.25 to each side in x, so this point is
    // inside and the next one is not.
    EXPECT_TRUE(b.Contains(Vec3(0, 1, 6.5f)));
    EXPECT_FALSE(b.Contains(Vec3(1, 1, 5)));
}

TEST_F(QueryTest, RaycastAllReportsEachColliderNearestFirst) {
    auto hits = Physics::RaycastAll(Vec3(0, 1, -5), Vec3(0, 0, 1), 30, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    // Asserted, because the lines below index the result. The trigger zone is left out by the last
    // argument of the cast.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Wall");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Shell");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
    RaycastHit hit;
    // Along the camera arm: a wall 4.75 m away stops a sphere of 0.25 at 4.5.
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 1, 0), 0.25f, Vec3(0, 0, 1), hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    // The distance is how far the sphere's centre travels, not how far away the contact is: 4.75
    // less the radius of 0.25.
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // An empty mask never hits; the sphere also passes the trigger it starts in.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 1, 0), 0.25f, Vec3(0, 0, 1), hit, 10, 0));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 2, 0), 0.25f, Vec3(0, 1, 0), hit, 10));
    // Starting inside a collider does not report it.
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 1, 5), 0.25f, Vec3(0, 0, 1), hit, 10));
    // The wall around the start is skipped and the sphere goes on to the shell.
    EXPECT_EQ(hit.collider->gameObject().name(), "Shell");
    // The sphere would touch at 4.5, beyond the limit of 4, although the wall is the same as in
    // the first cast.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 1, 0), 0.25f, Vec3(0, 0, 1), hit, 4));
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichBodiesCollide) {
    ground();
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        // The second round changes the same pair of layers that the first one left colliding.
        Physics::IgnoreLayerCollision(9, 10, ignore);
        // Asked with the layers swapped: the setting belongs to the pair, not to an order.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(10, 9), ignore);
        // The two rounds stand 10 m apart, because the crates of the first stay in the world.
        float x = ignore ? 5.0f : -5.0f;
        Rigidbody* low = crate("Low", Vec3(x, 0.5f, 0));
        Rigidbody* high = crate("High", Vec3(x, 2, 0));
        low->gameObject().setLayer(9);
        high->gameObject().setLayer(10);
        seconds(2);
        // Crates of 1 m: stacked, the upper centre rests at 1.5. When the layers ignore each other
        // it sinks through the lower one to 0.5, and both still rest on the ground.
        EXPECT_NEAR(high->transform().position().y, ignore ? 0.5f : 1.5f, 0.05f);
    }
    log::Capture capture;
    // There are 32 layers, so 40 is out of range; the call must report it in the log and return
    // normally.
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(capture.contains("within 0..31"));
}
