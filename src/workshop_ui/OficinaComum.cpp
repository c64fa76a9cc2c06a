/*
 * Carries out the steps both workshops share, working on the references and callbacks they pass in
 * and keeping no state of its own. The camera calls form a pair, with the caller holding the old
 * field of view in between. The skin steps meet in the caller's ultimaSkinLiberada: showing an
 * unlocked skin or earning the reward moves it, and VoltarSkins returns to it.
 */
#include "workshop_ui/OficinaComum.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/GameController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "vehicle/ComponenteSom.h"
#include "vehicle/SistemaSom.h"
#include "workshop_ui/FuncaoCarroUI.h"
#include "workshop_ui/LigacoesCena.h"

void OficinaComum::Mostrar(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* go = o.get()) go->SetActive(on);
}

void OficinaComum::Usavel(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* bt = b.get()) bt->setInteractable(on);
}

pkg::DrivingCamera* OficinaComum::CameraCena() {
    if (GameController* gc = GameController::Instance())
        if (pkg::DrivingCamera* cam = gc->cameraDirecao.get()) return cam;
    return eng::FindObjectOfType<pkg::DrivingCamera>();
}

void OficinaComum::CameraOficina(float& anterior, float fov) {
    pkg::DrivingCamera* cam = CameraCena();
    if (!cam) return;
    anterior = cam->thirdPersonFieldOfView;
    cam->thirdPersonFieldOfView = fov;
    cam->SetCameraMode(0);
}

void OficinaComum::CameraDevolver(float anterior) {
    if (pkg::DrivingCamera* cam = CameraCena()) cam->thirdPersonFieldOfView = anterior;
}

void OficinaComum::Estacionar(eng::Component& alvo, const eng::Transform* marca) {
    if (!marca) return;
    alvo.transform().setPosition(marca->position());
    alvo.transform().setRotation(marca->rotation());
}

eng::GameObject* OficinaComum::EsconderPainelFuncoes() {
    FuncaoCarroUI* funcoes = FuncaoCarroUI::Instance();
    if (!funcoes) return nullptr;
    funcoes->gameObject().SetActive(false);
    return &funcoes->gameObject();
}

void OficinaComum::BotoesSkin(size_t skins, const eng::Ref<eng::GameObject>& skin0, const eng::Ref<eng::GameObject>& skin1,
                              const eng::Ref<eng::GameObject>& skin2) {
    const bool temSkins = skins == 2 || skins == 3;
    Mostrar(skin0, temSkins);
    Mostrar(skin1, temSkins);
    Mostrar(skin2, skins == 3);
}

ComponenteSom* OficinaComum::ModificadoresSom(const SistemaSom* som, const BotoesTextura& b) {
    // All four go off first, so each early return below leaves none usable from the previous
    // system.
    for (const auto* bt : {&b.altoFalante, &b.caixa, &b.twister, &b.corneta}) Usavel(*bt, false);
    eng::GameObject* sons = som ? som->sons.get() : nullptr;
    // The selected number is used directly as the child index, so the order of the models under
    // `sons` has to match the numbering of the systems.
    eng::Transform* modelo = sons ? sons->transform().GetChild(som->somSelecionado) : nullptr;
    ComponenteSom* c = modelo ? modelo->gameObject().GetComponent<ComponenteSom>() : nullptr;
    if (!c) return nullptr;
    if (c->corCaixa) Usavel(b.caixa, true);
    if (c->corCorneta) Usavel(b.corneta, true);
    if (c->corTwister) Usavel(b.twister, true);
    if (c->TexturaFundoAltoFalante) Usavel(b.altoFalante, true);
    return c;
}

void OficinaComum::MostrarSkin(const Skins& v, int n, int& ultimaSkinLiberada, const eng::Ref<eng::GameObject>& bntLiberarSkin) {
    // The number is stored before reaplicar because the vehicle re-reads its stored values there.
    // With free skin 0 and locked skin 2, the store gets 2, the vehicle loads it, and the store
    // then returns to 0 while numSkin stays 2.
    v.numSkin = n;
    v.gravarAtual(n);
    v.reaplicar();
    const int mostrada = v.numSkin;  // the vehicle's start-up drops a skin it has no texture for
    if (v.bloqueada(mostrada)) {
        Mostrar(bntLiberarSkin, true);
        v.gravarAtual(ultimaSkinLiberada);
    } else {
        Mostrar(bntLiberarSkin, false);
        ultimaSkinLiberada = mostrada;
    }
}

void OficinaComum::PedirVideo(std::string_view tipoAds) {
    // Written before the request, so the reward type is already in place when the advert service
    // is called.
    eng::prefs().SetString("tipoAds", tipoAds);
    LigacoesCena::Chamar(LigacoesCena::Anuncios(), "ShowVideoRewarded");
}

void OficinaComum::LiberarSkinDpsDoAds(const Skins& v, int& ultimaSkinLiberada, const eng::Ref<eng::GameObject>& bntLiberarSkin) {
    Mostrar(bntLiberarSkin, false);
    // The shown skin becomes unlocked, current and the fallback together, so a later exit finds no
    // difference and keeps it.
    v.liberar(v.numSkin);
    v.gravarAtual(v.numSkin);
    ultimaSkinLiberada = v.numSkin;
}

void OficinaComum::VoltarSkins(const Skins& v, int ultimaSkinLiberada, const eng::Ref<eng::GameObject>& bntLiberarSkin) {
    v.numSkin = ultimaSkinLiberada;
    v.gravarAtual(ultimaSkinLiberada);
    Mostrar(bntLiberarSkin, false);
    // Comes last, so the vehicle reads the skin number stored above and not the tried one.
    v.reaplicar();
}
