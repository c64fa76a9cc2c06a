#include "workshop_ui/DragSensitivity.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENG_REGISTER_COMPONENT(DragSensitivity, "DragSensitivity")

void DragSensitivity::reflect(eng::ComponentBuilder<DragSensitivity>& r) { r.field("screenPercent", &DragSensitivity::screenPercent); }

int DragSensitivity::Limiar(float screenPercent, int width) {
    // Percent times width first, then the division: 1.5 % of 1000 pixels is exactly 15, not a hair
    // over it, so the next whole pixel is 15 and not 16.
    const double px = std::ceil(static_cast<double>(screenPercent) * width / 100.0);
    if (!std::isfinite(px)) return eng::EventSystem::kDefaultDragThreshold;
    return static_cast<int>(std::clamp(px, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void DragSensitivity::Start() {
    eng::GameObject* go = eng::FindGameObject("EventSystem");
    eng::EventSystem* es = go ? go->GetComponent<eng::EventSystem>() : nullptr;
    if (!es) {
        eng::log::warn("DragSensitivity: no event system to set");
        return;
    }
    es->setPixelDragThreshold(Limiar(screenPercent, eng::Screen::width()));
}
