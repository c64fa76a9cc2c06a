#include "engine/audio/AudioListener.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioListener, "AudioListener")

void AudioListener::reflect(ComponentBuilder<AudioListener>&) {}

}  // namespace eng
