#pragma once
// A list driven by a scroll bar: the children of this object are the items, evenly spread over the
// bar's 0 … 1. While the player is not touching the screen, the bar is pulled a little each frame (15 %
// of the remaining distance) onto the item whose half-spacing window holds `scrollPos`; while the
// primary pointer is held, `scrollPos` follows the bar. Next and Prev move the target one item.
// Children added or removed count from the next frame. Lists need at least two items: a single item
// is never pulled.
#include "engine/core/Component.h"
#include "engine/ui/Scrollbar.h"

#include <vector>

class SwiperController : public eng::Component {
    ENG_COMPONENT(SwiperController, eng::Component)

    eng::Ref<eng::Scrollbar> scrollBar;
    float scrollPos = 0;          // the target position, 0 … 1
    std::vector<float> posicoes;  // the bar position of each child
    int indiceAtual = 0;

    void Start() override;
    void Update() override;

    void Next();
    void Prev();

private:
    void calcularPosicoes();
    int ultimo() const { return static_cast<int>(posicoes.size()) - 1; }
};
