/*
 * Joins a list of places to the navigator, the map view, the target icon and the markers in the
 * scene. Choosing a destination first clears the old one, then colours the icon, hands the
 * position to the navigator and shows the marker. `destinoAtual` ties the two steps together,
 * because clearing uses it to find the marker to hide.
 */
#include "character_world/MapaGPS.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

ENG_REGISTER_COMPONENT(MapaGPS, "MapaGPS")

eng::Ref<MapaGPS> MapaGPS::instance_;

void MapaGPS::reflect(eng::ComponentBuilder<MapaGPS>& r) {
    r.field("navigator", &MapaGPS::navigator)
        .field("map", &MapaGPS::map)
        .field("targetIcon", &MapaGPS::targetIcon)
        .field("targets", &MapaGPS::targets)
        .field("destinoAtual", &MapaGPS::destinoAtual);
    r.method("AbrirMapa", &MapaGPS::AbrirMapa)
        .method("FecharMapa", &MapaGPS::FecharMapa)
        .method("SetDestino", &MapaGPS::SetDestino)
        .method("LimparGPS", &MapaGPS::LimparGPS);
}

MapaGPS* MapaGPS::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<MapaGPS>();
    return instance_.get();
}

namespace {
void pintar(eng::Image* icon, const eng::Color& c) {
    if (icon) icon->setColor(c);
}
}  // namespace

void MapaGPS::Start() { pintar(targetIcon.get(), eng::Color(1, 1, 1, 0)); }

void MapaGPS::AbrirMapa() {
    if (auto* m = map.get()) m->ShowFullMap();
}

void MapaGPS::FecharMapa() {
    if (auto* m = map.get()) m->ShowNavigator();
}

// Returns nullptr for an index outside the list as well as for an empty entry; with 3 targets, -1
// and 3 both give nullptr.
eng::Transform* MapaGPS::destino(int i) const {
    return i >= 0 && i < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(i)].get() : nullptr;
}

void MapaGPS::mostrarMarcador(eng::Transform* alvo, bool on) {
    if (!alvo) return;
    if (eng::Transform* marcador = alvo->GetChild(0)) marcador->gameObject().SetActive(on);
}

void MapaGPS::SetDestino(int i) {
    // Must run while `destinoAtual` still names the old place. Going from 2 to 4, marker 2 is
    // hidden here, marker 4 is shown below, and only then does the number become 4. An invalid
    // index leaves the number at 2.
    LimparGPS();
    eng::Transform* alvo = destino(i);
    if (!alvo) {
        eng::log::warn("MapaGPS: there is no destination {} ({} listed)", i, targets.size());
        return;
    }
    pintar(targetIcon.get(), eng::Color::white());
    if (auto* nav = navigator.get()) nav->SetTargetPoint(alvo->position());
    mostrarMarcador(alvo, true);
    destinoAtual = i;
}

// Keeps `destinoAtual`, so a repeated call just hides the same marker again.
void MapaGPS::LimparGPS() {
    pintar(targetIcon.get(), eng::Color(1, 1, 1, 0));
    if (auto* nav = navigator.get()) nav->StopNavigation();
    mostrarMarcador(destino(destinoAtual), false);
}

void MapaGPS::CheckContent(std::vector<std::string>& problems) const {
    if (!navigator) problems.push_back("navigator is not set");
    if (!map) problems.push_back("map is not set");
    for (size_t i = 0; i < targets.size(); ++i) {
        // The child count is asked only of an entry that exists, so an empty one yields one
        // problem, not two.
        if (!targets[i]) problems.push_back("targets[" + std::to_string(i) + "] names no object");
        else if (targets[i]->childCount() == 0) problems.push_back("targets[" + std::to_string(i) + "] has no marker (first child)");
    }
}
