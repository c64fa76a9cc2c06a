/*
 * Registers the listener component and adds it to the current audio system's candidates while it
 * is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioListener, "AudioListener")

void AudioListener::reflect(ComponentBuilder<AudioListener>&) {}

void AudioListener::OnEnable() {
    if (auto* s = AudioSystem::current()) s->add(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->remove(*this);
}

}  // namespace eng
