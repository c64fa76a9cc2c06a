#pragma once
// A scroll list of evenly spaced items that, when the player lets go after a drag, glides to the next
// item, the previous one or back to the current one: never more than one item per drag. The items are
// the children of the child object "Container"; item k sits at normalized scroll position k × step,
// step = 1 / (count − 1), so item 0 is at 0 and the last at 1.
//
// A drag of more than `snapPercentage` of one spacing forward (backward) moves one item on (back),
// whatever its length; a shorter one glides back. The glide runs `speed` normalized units per second,
// eased by `decelerationCurve`, one step a frame from the frame of the release; a new drag stops it.
// Lists need at least two items: with fewer the release only writes a log line.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

class DragSnapper : public eng::Component, public eng::BeginDragHandler, public eng::EndDragHandler {
    ENG_COMPONENT(DragSnapper, eng::Component)

    enum class Direction { Horizontal = 0, Vertical = 1 };

    // ---- scene ----
    Direction direction = Direction::Horizontal;
    eng::AnimationCurve decelerationCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    float speed = 0.5f;            // normalized scroll units per second
    float snapPercentage = 0.2f;   // of one spacing, that a drag must pass to move an item
    int startItem = 0;

    // ---- run-time state ----
    eng::Ref<eng::ScrollRect> scrollRect;
    int totalItens = 0;
    float ultimaPosicao = 0;  // where the last glide step left the list: the reference of the next drag
    int itemAtual = 0;

    void Start() override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;

private:
    eng::Routine RotinaSnap();
    int eixo() const { return direction == Direction::Vertical ? 1 : 0; }
    float posicao() const;
    void mover(float p);
};

template <>
struct eng::EnumTraits<DragSnapper::Direction> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Horizontal", 0}, {"Vertical", 1}}; }
};
