/*
 * Gives the renderer its scene fields and range-checked access to its blend-shape weights. The
 * length of the list is the only count there is, so an index is valid only once the list holds
 * that many weights.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_REGISTER_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer")

void SkinnedMeshRenderer::reflect(ComponentBuilder<SkinnedMeshRenderer>& r) {
    r.field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    r.field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights_);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0;
    return blendShapeWeights_[index];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        // The flag covers the whole renderer, not one index: after the first warning a different
        // bad index is ignored silently.
        if (!loggedRange_) {
            loggedRange_ = true;
            log::warn("SkinnedMeshRenderer on \"{}\": no blend shape {} (it has {})", gameObject().path(), index,
                      blendShapeCount());
        }
        return;
    }
    blendShapeWeights_[index] = weight;
}

}  // namespace eng
