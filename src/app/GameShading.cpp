/*
 * Lists the shader property names for each material role; the other options keep their defaults.
 */
#include "app/GameShading.h"

namespace app {

eng::DrawListBuilder::Options GameShading::options() {
    eng::DrawListBuilder::Options o;
    o.roles.color = {"_Color", "_CorVeiculo", "_CorRoda"};
    o.roles.texture = {"_MainTex", "_Skin"};
    o.roles.smoothness = {"_Glossiness", "_Brilho"};
    o.roles.metallic = {"_Metallic", "_Metalico"};
    return o;
}

}  // namespace app
