/*
 * Makes a scroll list come to rest on an item after a drag. Positions are normalized: n items lie
 * 1/(n-1) apart, so five items sit at 0, 0.25, 0.5, 0.75 and 1. `ultimaPosicao` is the reference a
 * drag is measured from; Start sets it and RotinaSnap moves it along with the glide. Beginning a
 * drag stops the running glide, and ending one starts a new one.
 */
#include "workshop_ui/DragSnapper.h"

#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(DragSnapper, "DragSnapper")

void DragSnapper::reflect(eng::ComponentBuilder<DragSnapper>& r) {
    r.field("direction", &DragSnapper::direction)
        .field("decelerationCurve", &DragSnapper::decelerationCurve)
        .field("speed", &DragSnapper::speed)
        .field("snapPercentage", &DragSnapper::snapPercentage)
        .field("startItem", &DragSnapper::startItem)
        .field("totalItens", &DragSnapper::totalItens)
        .field("ultimaPosicao", &DragSnapper::ultimaPosicao)
        .field("itemAtual", &DragSnapper::itemAtual);
}

float DragSnapper::posicao() const {
    eng::ScrollRect* s = scrollRect.get();
    if (!s) return 0;
    return eixo() == 1 ? s->verticalNormalizedPosition() : s->horizontalNormalizedPosition();
}

void DragSnapper::mover(float p) {
    eng::ScrollRect* s = scrollRect.get();
    if (!s) return;
    if (eixo() == 1) s->setVerticalNormalizedPosition(p);
    else s->setHorizontalNormalizedPosition(p);
}

void DragSnapper::Start() {
    eng::Transform* container = transform().Find("Container");
    totalItens = container ? container->childCount() : 0;
    // Must be set before the calls to `mover` and `posicao` below, which without it do nothing and
    // return 0. The items were counted just above, once, so children added later are not included.
    scrollRect = GetComponent<eng::ScrollRect>();
    // The start item is placed on the list's own axis (a vertical list scrolls vertically) and read
    // back from it, so the first drag is measured from where the list really is. With fewer than two
    // items there is no spacing and the list stays where it is.
    itemAtual = totalItens >= 2 ? std::clamp(startItem, 0, totalItens - 1) : 0;
    // Item 2 of five goes to 2/4 = 0.5; a start item of 9 has been clamped to 4 and goes to 1.
    if (totalItens >= 2) mover(static_cast<float>(itemAtual) / static_cast<float>(totalItens - 1));
    ultimaPosicao = posicao();
    if (eng::ScrollRect* s = scrollRect.get()) {
        switch (direction) {
            case Direction::Vertical:
                s->setVertical(true);
                s->setHorizontal(false);
                break;
            case Direction::Horizontal:
                s->setHorizontal(true);
                s->setVertical(false);
                break;
        }
    }
}

// Without this a glide still running would keep moving the list against the finger.
// `ultimaPosicao` stays where the glide had got to.
void DragSnapper::OnBeginDrag(const eng::PointerEventData&) { StopAllCoroutines(); }

void DragSnapper::OnEndDrag(const eng::PointerEventData&) { StartCoroutine(RotinaSnap()); }

eng::Routine DragSnapper::RotinaSnap() {
    if (totalItens <= 1) {
        eng::log::info("Item count must be 2 or more");
        co_return;  // no spacing to snap to
    }
    const float step = 1.0f / static_cast<float>(totalItens - 1);
    const float start = posicao();
    itemAtual = static_cast<int>(std::nearbyint(ultimaPosicao / step));  // halves to the even item
    // Measured in items, not in list length. With five items, a drag from 0.25 to 0.35 is 0.4 of
    // an item; if `snapPercentage` is 0.3, that moves on from item 1 to item 2. A longer drag
    // still moves by one item only.
    const float moved = (start - ultimaPosicao) / step;
    if (moved > snapPercentage) ++itemAtual;
    else if (moved < -snapPercentage) --itemAtual;
    // A drag beyond either end would give -1 or `totalItens`; this holds it at the end item.
    itemAtual = std::clamp(itemAtual, 0, totalItens - 1);
    const float end = step * static_cast<float>(itemAtual);
    // `speed` is in normalized list lengths per second: a distance of 0.15 at speed 0.5 takes 0.3
    // s.
    const float duration = std::abs(end - start) / speed;
    float t = 0;
    do {
        // A list already on its item has duration 0; taking t as 1 avoids the division and ends
        // after one pass.
        t = duration > 0 ? t + eng::Time::deltaTime() / duration : 1.0f;
        if (t > 1) t = 1;
        // The curve shapes the glide, and its value at 1 decides where the list stops: it must
        // reach 1 there for the list to land on `end`.
        const float p = start + (end - start) * std::clamp(decelerationCurve.Evaluate(t), 0.0f, 1.0f);
        ultimaPosicao = p;
        mover(p);
        co_await eng::WaitFrame{};
    } while (t < 1);
}
