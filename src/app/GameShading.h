#pragma once
// How the window reads this game's materials: the engine's standard property names, and the names
// the game's own shaders use for the same parts (the car body's paint "_CorVeiculo" with its skin
// "_Skin", the rims' "_CorRoda", and their finish "_Brilho" and "_Metalico").
#include "engine/render/DrawListBuilder.h"

namespace app {

struct GameShading {
    static eng::DrawListBuilder::Options options();
};

}  // namespace app
