#pragma once
// The GPS: the player picks one of a fixed list of places in the town, the navigator finds and
// shows the route to it, and the place's marker (the first child of its entry in `targets`) is shown.
// The map view is shown as the full map or as the small navigator. Nothing is stored: every start
// begins without a route.
//
// The single instance is found by type: when none is kept, or the kept one was destroyed, the first
// active one in the scene is kept; nullptr when the scene has none.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "packages/navigation/MapView.h"
#include "packages/navigation/Navigator.h"

#include <vector>

class MapaGPS : public eng::Component {
    ENG_COMPONENT(MapaGPS, eng::Component)

    eng::Ref<pkg::Navigator> navigator;
    eng::Ref<pkg::MapView> map;
    eng::Ref<eng::Image> targetIcon;  // fully transparent while no destination is set
    std::vector<eng::Ref<eng::Transform>> targets;

    static MapaGPS* Instance();

    void Start() override;

    void AbrirMapa();
    void FecharMapa();
    // Leads to destination i of `targets`. An index with no destination clears the GPS and is logged.
    void SetDestino(int i);
    void LimparGPS();

    void CheckContent(std::vector<std::string>& problems) const override;

private:
    eng::Transform* destino(int i) const;
    static void mostrarMarcador(eng::Transform* alvo, bool on);
    int destinoAtual = 0;  // the last destination chosen
    static eng::Ref<MapaGPS> instance_;
};
