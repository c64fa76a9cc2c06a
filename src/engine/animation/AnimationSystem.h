#pragma once
// Runs the animators in the frame's animate step (see Engine.h): every animator that is enabled and on
// an active object, once per frame, in the order they were first enabled. Also holds the IK pass:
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
    // Animators that will run next frame (enabled, on an active object).
    size_t animatorCount() const;

    using IKPass = std::function<void(Animator&)>;
    // Adds a callback to every animator's IK pass; returns an id for removeIKPass.
    static int addIKPass(IKPass pass);
    static void removeIKPass(int id);
    static void runIKPass(Animator& a);

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
