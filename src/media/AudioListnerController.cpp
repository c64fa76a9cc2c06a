/*
 * Finds the scene's one listener marker by type, searching only while none is kept and an engine
 * is running, so callers can get null.
 */
#include "media/AudioListnerController.h"

#include "engine/core/Engine.h"

ENG_REGISTER_COMPONENT(AudioListnerController, "AudioListnerController")

eng::Ref<AudioListnerController> AudioListnerController::instance_;

void AudioListnerController::reflect(eng::ComponentBuilder<AudioListnerController>&) {}

AudioListnerController* AudioListnerController::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<AudioListnerController>();
    return instance_.get();
}
