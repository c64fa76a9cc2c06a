#pragma once
// Showing and hiding an object, or switching a component, through a reference that may be empty:
// a screen's optional parts (a button one scene has and another has not) are switched where they
// exist and passed over where they do not.
#include "engine/core/GameObject.h"

namespace eng {

inline void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

template <class C>
void SetEnabled(const Ref<C>& c, bool on) {
    if (C* p = c.get()) p->setEnabled(on);
}

}  // namespace eng
