#include "engine/render/Renderer.h"

namespace eng {

ENG_REGISTER_COMPONENT(Renderer, "Renderer")

void Renderer::reflect(ComponentBuilder<Renderer>& r) {
    r.field("materials", &Renderer::shared_);
    // The copies, for printing and scripts ("MeshRenderer.materialInstances.0.colors.0.value"). Copies
    // written here (a cloned object) are kept while their names match the shared slots.
    r.field("materialInstances", &Renderer::instances_);
}

void Renderer::Awake() { syncInstances(); }

namespace {
// Whether `inst` is the copy of `shared` (its name is "<shared name> (Instance)").
bool isCopyOf(const Material& inst, const Material* shared) {
    if (!shared) return inst.name().empty();
    constexpr std::string_view suffix = " (Instance)";
    const std::string& n = inst.name();
    const std::string& s = shared->name();
    return n.size() == s.size() + suffix.size() && n.compare(0, s.size(), s) == 0 &&
           n.compare(s.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void Renderer::syncInstances() {
    if (instances_.size() > shared_.size()) instances_.resize(shared_.size());
    for (size_t i = 0; i < shared_.size(); ++i) {
        if (i < instances_.size() && isCopyOf(instances_[i], shared_[i])) continue;
        Material copy = shared_[i] ? shared_[i]->instance() : Material();
        if (i < instances_.size()) instances_[i] = std::move(copy);
        else instances_.push_back(std::move(copy));
    }
}

std::vector<Material>& Renderer::materials() {
    syncInstances();
    return instances_;
}

Material* Renderer::material() {
    syncInstances();
    return instances_.empty() ? nullptr : &instances_.front();
}

Material* Renderer::findMaterial(std::string_view instanceName) {
    syncInstances();
    for (auto& m : instances_)
        if (m.name() == instanceName) return &m;
    return nullptr;
}

void Renderer::setSharedMaterials(std::vector<const Material*> shared) {
    shared_ = std::move(shared);
    syncInstances();
}

}  // namespace eng
