#pragma once
// The base of everything a front end draws with materials. A renderer names its shared materials
// (the scene field "materials": a list of material names, see Material.h) and works on its own copies,
// one per slot, named "<material name> (Instance)" with the shared material's properties. The copies are
// made when the renderer is created (and whenever the shared list changes), also on inactive objects,
// so game code finds them by that name and changing one never changes another renderer.
//
//     for (eng::Material& m : renderer->materials())
//         if (m.name() == "CorVidro (Instance)") { m.setColor(vidro); break; }
//
// The component's enabled flag says whether it is drawn.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <string_view>
#include <vector>

namespace eng {

class Renderer : public Component {
    ENG_COMPONENT(Renderer, Component)

    // This renderer's own copies, one per shared slot (an empty slot gives an unnamed material).
    std::vector<Material>& materials();
    // The first copy, or nullptr when the renderer has no material.
    Material* material();
    // The first copy with that name ("CorCarro (Instance)"), or nullptr.
    Material* findMaterial(std::string_view instanceName);

    const std::vector<const Material*>& sharedMaterials() const { return shared_; }
    const Material* sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
    // Replaces the shared list; slots whose shared material changed get fresh copies.
    void setSharedMaterials(std::vector<const Material*> shared);

    // Enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

    void Awake() override;

private:
    void syncInstances();
    std::vector<const Material*> shared_;
    std::vector<Material> instances_;
};

}  // namespace eng
