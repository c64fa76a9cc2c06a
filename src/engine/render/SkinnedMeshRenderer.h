#pragma once
// A renderer of a deformable mesh (see Renderer.h for its materials), with blend-shape weights by index.
// "sharedMesh" names the mesh it draws (Mesh.h).
// The scene field "blendShapeWeights" lists the weights and so gives the number of blend shapes.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace eng {

class SkinnedMeshRenderer : public Renderer {
    ENG_COMPONENT(SkinnedMeshRenderer, Renderer)

    const Mesh* sharedMesh = nullptr;

    int blendShapeCount() const { return static_cast<int>(blendShapeWeights_.size()); }
    // 0 for an index out of range.
    float GetBlendShapeWeight(int index) const;
    // An index out of range is logged (once per renderer) and ignored.
    void SetBlendShapeWeight(int index, float weight);

private:
    std::vector<float> blendShapeWeights_;
    bool loggedRange_ = false;
};

}  // namespace eng
