#pragma once
// What the car workshop (Oficina) and the trailer workshop (OficinaCarretinha) do alike: showing and
// enabling their buttons, the workshop camera, parking a vehicle on a mark, putting the in-car panel
// away, the sound system's texture buttons, and trying and unlocking skins.
//
// Skins: a locked skin can be tried. The vehicle shows it (and parts changed meanwhile are stored
// under it), but the store's current skin goes back to the last free or unlocked one straight after
// the vehicle has read it, so quitting, or a kill, never starts the next game on a locked skin.
// Leaving the workshop puts that skin back on; the advert reward stores the shown skin as unlocked
// and current.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <cstddef>
#include <functional>
#include <string_view>

class ComponenteSom;
class SistemaSom;
namespace pkg {
class DrivingCamera;
}

class OficinaComum {
public:
    static void Mostrar(const eng::Ref<eng::GameObject>& o, bool on);
    static void Usavel(const eng::Ref<eng::Button>& b, bool on);
    static float Valor(const eng::Slider* s) { return s ? s->value() : 0.0f; }

    // The driving camera the scene state holds; a scene without one falls back to the first found.
    static pkg::DrivingCamera* CameraCena();
    // Keeps the camera's third-person field of view in `anterior`, sets it to `fov` and switches the
    // camera to third person. Nothing without a camera.
    static void CameraOficina(float& anterior, float fov);
    // Gives the camera its field of view back.
    static void CameraDevolver(float anterior);

    // Puts `alvo`'s object on `marca`: its position, then its rotation. Nothing without a mark.
    static void Estacionar(eng::Component& alvo, const eng::Transform* marca);

    // Hides the in-car function panel, whose buttons would sit over the workshop's and act on the
    // parked vehicle; returns it (or nothing) so that leaving can show it again.
    static eng::GameObject* EsconderPainelFuncoes();

    // Skin buttons only for a vehicle with two or three skins; any other offers none.
    static void BotoesSkin(size_t skins, const eng::Ref<eng::GameObject>& skin0, const eng::Ref<eng::GameObject>& skin1,
                           const eng::Ref<eng::GameObject>& skin2);

    // The four texture buttons of the fitted sound system: all unusable, then each one the model
    // offers usable again. Returns the model's descriptor, or nothing when none is fitted.
    struct BotoesTextura {
        const eng::Ref<eng::Button>& caixa;
        const eng::Ref<eng::Button>& corneta;
        const eng::Ref<eng::Button>& twister;
        const eng::Ref<eng::Button>& altoFalante;
    };
    static ComponenteSom* ModificadoresSom(const SistemaSom* som, const BotoesTextura& b);

    // A vehicle's skins as the workshop sees them.
    struct Skins {
        int& numSkin;                             // the skin on the vehicle
        std::function<void(int)> gravarAtual;     // store the vehicle's current skin
        std::function<bool(int)> bloqueada;       // the skin is still locked
        std::function<void(int)> liberar;         // store the skin as unlocked
        std::function<void()> reaplicar;          // the vehicle re-reads every stored value
    };
    // Shows skin n; a locked one is shown with the unlock button and is not kept as the stored skin.
    static void MostrarSkin(const Skins& v, int n, int& ultimaSkinLiberada, const eng::Ref<eng::GameObject>& bntLiberarSkin);
    // Stores `tipoAds` as the pending reward and asks the advert service for a rewarded video.
    static void PedirVideo(std::string_view tipoAds);
    // The reward: the shown skin is unlocked and becomes the stored one.
    static void LiberarSkinDpsDoAds(const Skins& v, int& ultimaSkinLiberada, const eng::Ref<eng::GameObject>& bntLiberarSkin);
    // Back to the last free or unlocked skin.
    static void VoltarSkins(const Skins& v, int ultimaSkinLiberada, const eng::Ref<eng::GameObject>& bntLiberarSkin);
};
