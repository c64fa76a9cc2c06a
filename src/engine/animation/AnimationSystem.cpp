/*
 * Steps the running animators once per frame and keeps those whose pose holds in a second list,
 * which is checked only after a change. animate first returns woken animators to the pass, then
 * drops the stopped ones and moves the settled ones out, then evaluates the rest and advances the
 * clock. Animators join through add, and the order_ given there fixes their place until they stop.
 * The IK passes are one static list, which an animator runs from its own Evaluate.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Changes.h"

#include <algorithm>
#include <memory>

namespace eng {
namespace {

const bool registered = [] {
    Engine::registerSystem(100, [](Engine&) -> std::unique_ptr<EngineSystem> { return std::make_unique<AnimationSystem>(); });
    return true;
}();

struct IKEntry {
    int id;
    AnimationSystem::IKPass pass;
};
std::vector<IKEntry>& ikPasses() {
    static std::vector<IKEntry> p;
    return p;
}
int nextIKId = 1;
uint64_t ikPassesAdded = 0;  // resting animators look again when a pass is added

}  // namespace

void AnimationSystem::add(Animator& a) {
    // inSystem_ stays true while an animator rests, so enabling it again neither lists it twice
    // nor gives it a new order.
    if (a.inSystem_) return;
    a.inSystem_ = true;
    a.order_ = nextOrder_++;
    animators_.emplace_back(&a);
}

// A resting animator that no longer holds its pose goes back into the pass at its place.
void AnimationSystem::lookAtResting() {
    restingWoken_ = false;
    restingSeen_ = changes::now();
    ikPassesSeen_ = ikPassesAdded;
    for (size_t i = 0; i < resting_.size();) {
        Animator* a = resting_[i].get();
        if (a && a->settled_ && a->isActiveAndEnabled() && a->stillSettled()) {
            ++i;
            continue;
        }
        if (a) {
            a->catchUp();
            if (a->isActiveAndEnabled()) {
                auto at = std::lower_bound(animators_.begin(), animators_.end(), a->order_, [](const Ref<Animator>& r, uint64_t order) {
                    const Animator* x = r.get();
                    return x && x->order_ < order;
                });
                animators_.insert(at, resting_[i]);
            } else {
                a->inSystem_ = false;
            }
        }
        // The last entry fills the gap, so i is not advanced; the order of resting_ does not
        // matter because order_ restores the place.
        resting_[i] = std::move(resting_.back());
        resting_.pop_back();
    }
    // catchUp calls wakeResting, which would otherwise cause another look next frame.
    restingWoken_ = false;
}

void AnimationSystem::animate(float dt) {
    if (restingWoken_ || changes::now() != restingSeen_ || ikPassesAdded != ikPassesSeen_) lookAtResting();
    // Drop the animators that stopped running (they come back through add when enabled again) and rest
    // the ones that settled.
    std::erase_if(animators_, [this](const Ref<Animator>& r) {
        Animator* a = r.get();
        if (a && a->isActiveAndEnabled()) {
            if (!a->settled_) return false;
            resting_.push_back(r);
            return true;
        }
        if (a) a->inSystem_ = false;
        return true;
    });
    // Animators enabled during this pass run from the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->Evaluate(dt);
    }
    // The clock moves after the pass, so during it an animator adds dt to get the end of its step.
    clock_ += dt;
}

size_t AnimationSystem::animatorCount() const {
    size_t n = 0;
    for (const auto* list : {&animators_, &resting_})
        for (const auto& r : *list)
            if (r && r->isActiveAndEnabled()) ++n;
    return n;
}

int AnimationSystem::addIKPass(IKPass pass) {
    int id = nextIKId++;
    ikPasses().push_back({id, std::move(pass)});
    ++ikPassesAdded;
    return id;
}

void AnimationSystem::removeIKPass(int id) {
    std::erase_if(ikPasses(), [id](const IKEntry& e) { return e.id == id; });
}

bool AnimationSystem::hasIKPasses() { return !ikPasses().empty(); }

void AnimationSystem::runIKPass(Animator& a) {
    auto& passes = ikPasses();
    // A callback may destroy the animator, which empties self and ends the loop before a is used
    // again.
    Ref<Animator> self(&a);
    for (size_t i = 0; i < passes.size(); ++i) {
        passes[i].pass(a);
        if (!self) return;
    }
}

}  // namespace eng
