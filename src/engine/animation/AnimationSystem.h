#pragma once
// Runs the animators in the frame's animate step (see Engine.h): every animator that is enabled and on
// an active object, once per frame, in the order they were first enabled. A settled animator (see
// Animator.h) rests out of the pass: it is looked at again only when it is told of a change (a
// parameter set, Play, Rebind, enabled or disabled) or after a reflected write somewhere
// (eng::changes), which is how a scene or script changes its parameters, speed or controller, and it
// then goes back into the pass at its place. Also holds the IK pass:
// callbacks that modules register (two-bone IK, look-at) and that every animator runs after its
// pose and events each frame.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace eng {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    void animate(float dt) override;

    // Animators call this when they are enabled.
    void add(Animator& a);
    // Animators that will run next frame (enabled, on an active object), settled ones included.
    size_t animatorCount() const;
    // Game time the animate steps have run so far (the sum of their durations).
    double clock() const { return clock_; }
    // A settled animator was told of a change: look at the resting ones again.
    void wakeResting() { restingWoken_ = true; }

    using IKPass = std::function<void(Animator&)>;
    // Adds a callback to every animator's IK pass; returns an id for removeIKPass.
    static int addIKPass(IKPass pass);
    static void removeIKPass(int id);
    static void runIKPass(Animator& a);
    static bool hasIKPasses();

private:
    void lookAtResting();

    std::vector<Ref<Animator>> animators_;  // in the order they joined
    std::vector<Ref<Animator>> resting_;    // settled
    uint64_t nextOrder_ = 1;
    uint64_t restingSeen_ = 0;  // eng::changes when the resting ones were last looked at
    uint64_t ikPassesSeen_ = 0;
    bool restingWoken_ = false;
    double clock_ = 0;
};

}  // namespace eng
