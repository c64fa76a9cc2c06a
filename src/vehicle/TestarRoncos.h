#pragma once
// A marker of the workshop's roar test; it has no fields and no behaviour.
#include "engine/core/Component.h"

class TestarRoncos : public eng::Component {
    ENG_COMPONENT(TestarRoncos, eng::Component)
};
