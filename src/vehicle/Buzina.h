#pragma once
// The horn: a press on its object sounds `SomBuzina` once on the object's own audio source (taken on
// the first frame); presses overlap rather than cut each other off.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class Buzina : public eng::Component, public eng::PointerDownHandler {
    ENG_COMPONENT(Buzina, eng::Component)

    eng::Ref<eng::AudioSource> Source;
    const eng::AudioClip* SomBuzina = nullptr;

    void Start() override;
    void OnPointerDown(const eng::PointerEventData& e) override;
};
