#pragma once
// The base of everything drawn in an interface tree (images, texts): a colour, and whether the
// pointer can hit it. Pointer input finds its target among the active, enabled graphics that are
// raycast targets and whose rectangle holds the pointer (EventSystem.h); a widget with no such
// graphic on it or below it cannot be hit by a real pointer, though scripts can still act on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic : public Component {
    ENG_COMPONENT(Graphic, Component)

    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    void SetColor(Color c) { setColor(c); }  // the registered operation

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace eng
