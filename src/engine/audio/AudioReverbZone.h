#pragma once
// A reverb zone on an object: the room sound that sources near it take on, by preset. The mixer keeps
// the setting; it renders no reverb.
#include "engine/core/Component.h"

namespace eng {

enum class AudioReverbPreset { Off, Generic, PaddedCell, Room, Bathroom, Livingroom, Stoneroom, Auditorium, Concerthall, Cave, Arena, Hangar, City, Forest, Mountains, Underwater };

template <>
struct EnumTraits<AudioReverbPreset> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Off", 0},         {"Generic", 1},     {"PaddedCell", 2}, {"Room", 3},   {"Bathroom", 4},
                {"Livingroom", 5},  {"Stoneroom", 6},   {"Auditorium", 7}, {"Concerthall", 8}, {"Cave", 9},
                {"Arena", 10},      {"Hangar", 11},     {"City", 12},      {"Forest", 13}, {"Mountains", 14},
                {"Underwater", 15}};
    }
};

class AudioReverbZone : public Component {
    ENG_COMPONENT(AudioReverbZone, Component)

    AudioReverbPreset reverbPreset = AudioReverbPreset::Generic;
};

}  // namespace eng
