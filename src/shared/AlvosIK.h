#pragma once
// The eight IK targets of a body, target and pole of each hand and foot, left then right. The character
// holds its own; the car holds the anchors they are moved onto while the player gets in and out, under
// the same names, so the scene state pairs them up by field.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

struct AlvosIK {
    eng::Ref<eng::GameObject> HandIKL, HandPoleL, HandIKR, HandPoleR;
    eng::Ref<eng::GameObject> LegIKL, LegPoleL, LegIKR, LegPoleR;
    static void reflect(eng::RecordBuilder<AlvosIK>& r);
};
