/*
 * Feeds a rig's target and hint transforms into the two-bone solve on each LateUpdate, with one
 * weight for both position and rotation. pose_ carries the unsolved and solved rotations from one
 * frame to the next.
 */
#include "packages/rigging/TwoBoneIKConstraint.h"

#include "engine/core/GameObject.h"

namespace pkg {

ENG_REGISTER_COMPONENT(TwoBoneIKConstraint, "TwoBoneIKConstraint")

void TwoBoneIKConstraint::reflect(eng::ComponentBuilder<TwoBoneIKConstraint>& r) {
    r.field("root", &TwoBoneIKConstraint::root)
        .field("mid", &TwoBoneIKConstraint::mid)
        .field("tip", &TwoBoneIKConstraint::tip)
        .field("target", &TwoBoneIKConstraint::target)
        .field("hint", &TwoBoneIKConstraint::hint)
        .field("weight", &TwoBoneIKConstraint::weight_);
    r.method("SetWeight", &TwoBoneIKConstraint::setWeight);
}

void TwoBoneIKConstraint::LateUpdate() {
    eng::Transform *a = root.get(), *b = mid.get(), *c = tip.get();
    eng::Transform* t = target.get();
    if (!a || !b || !c) return;
    // After the weight drops to 0 one more pass runs if the last solve changed the chain: restore
    // undoes it, remember records the result, and pose_ then counts as idle.
    if (weight_ <= 0 && pose_.idle()) return;
    pose_.restore(*a, *b, *c);
    // With no target the chain is still restored, so it does not stay where the last solve put it.
    if (t && weight_ > 0) {
        TwoBoneGoal goal;
        goal.position = t->position();
        goal.rotation = t->rotation();
        goal.positionWeight = goal.rotationWeight = weight_;
        // Declared outside the if because goal keeps only a pointer to it, which must stay valid
        // through the solve.
        eng::Vec3 hintPoint;
        if (eng::Transform* h = hint.get()) {
            hintPoint = h->position();
            goal.hint = &hintPoint;
        }
        solveTwoBone(*a, *b, *c, goal);
    }
    pose_.remember(*a, *b, *c);
}

void TwoBoneIKConstraint::CheckContent(std::vector<std::string>& problems) const {
    if (!root || !mid || !tip) problems.push_back("TwoBoneIKConstraint on '" + gameObject().name() + "' lacks its root, mid or tip bone");
}

}  // namespace pkg
