/*
 * Recomputes the item positions each frame, then either copies the bar into scrollPos during a
 * press or draws the bar towards the item scrollPos selects. Next and Prev only change scrollPos
 * and the index; a later Update without a press moves the bar.
 */
#include "workshop_ui/SwiperController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(SwiperController, "SwiperController")

void SwiperController::reflect(eng::ComponentBuilder<SwiperController>& r) {
    r.field("scrollBar", &SwiperController::scrollBar)
        .field("scrollPos", &SwiperController::scrollPos)
        .field("indiceAtual", &SwiperController::indiceAtual);
    r.method("Next", &SwiperController::Next).method("Prev", &SwiperController::Prev);
}

void SwiperController::Start() {
    posicoes.assign(transform().childCount(), 0.0f);
    eng::log::debug("FILHOS {}", transform().childCount());
}

void SwiperController::calcularPosicoes() {
    const int n = transform().childCount();
    posicoes.resize(n);
    // Five children give a step of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1; the test for two
    // avoids dividing by zero with a single child.
    const float step = n >= 2 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    for (int i = 0; i < n; ++i) posicoes[i] = step * static_cast<float>(i);
}

void SwiperController::Update() {
    calcularPosicoes();
    eng::Scrollbar* bar = scrollBar.get();
    if (eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0) {
        if (bar) scrollPos = bar->value();
        return;
    }
    if (posicoes.size() < 2) return;  // no spacing: nothing to pull onto
    const float step = posicoes[1];
    for (int i = 0; i < static_cast<int>(posicoes.size()); ++i) {
        // With a step of 0.25, item 1 holds a scrollPos between 0.125 and 0.375.
        if (posicoes[i] - step / 2 < scrollPos && scrollPos < posicoes[i] + step / 2) {
            if (bar) bar->setValue(bar->value() + (posicoes[i] - bar->value()) * 0.15f);
            indiceAtual = i;
        }
    }
}

// The current index may still count children removed this frame: it is brought into the list
// before it picks a position.
void SwiperController::Next() {
    eng::log::info("Swiper: next");
    if (indiceAtual < ultimo()) {
        eng::log::info("Swiper: item {} of {}", indiceAtual + 1, ultimo());
        indiceAtual = std::max(indiceAtual + 1, 0);
        scrollPos = posicoes[indiceAtual];
    }
}

void SwiperController::Prev() {
    if (indiceAtual >= 1 && !posicoes.empty()) {
        // With the index at 5 and only three items left, min(4, 2) gives 2, a valid position.
        indiceAtual = std::min(indiceAtual - 1, ultimo());
        scrollPos = posicoes[indiceAtual];
    }
}
