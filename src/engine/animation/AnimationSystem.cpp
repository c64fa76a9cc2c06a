#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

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

}  // namespace

void AnimationSystem::add(Animator& a) {
    if (a.inSystem_) return;
    a.inSystem_ = true;
    animators_.emplace_back(&a);
}

void AnimationSystem::animate(float dt) {
    // Drop the animators that stopped running; they come back through add when enabled again.
    std::erase_if(animators_, [](const Ref<Animator>& r) {
        Animator* a = r.get();
        if (a && a->isActiveAndEnabled()) return false;
        if (a) a->inSystem_ = false;
        return true;
    });
    // Animators enabled during this pass run from the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->Evaluate(dt);
    }
}

size_t AnimationSystem::animatorCount() const {
    size_t n = 0;
    for (const auto& r : animators_)
        if (r && r->isActiveAndEnabled()) ++n;
    return n;
}

int AnimationSystem::addIKPass(IKPass pass) {
    int id = nextIKId++;
    ikPasses().push_back({id, std::move(pass)});
    return id;
}

void AnimationSystem::removeIKPass(int id) {
    std::erase_if(ikPasses(), [id](const IKEntry& e) { return e.id == id; });
}

void AnimationSystem::runIKPass(Animator& a) {
    auto& passes = ikPasses();
    Ref<Animator> self(&a);
    for (size_t i = 0; i < passes.size(); ++i) {
        passes[i].pass(a);
        if (!self) return;
    }
}

}  // namespace eng
