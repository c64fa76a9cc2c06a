/*
 * Decides which buttons of the in-car and trailer panels are offered, from the state of the
 * current car or trailer. Both checks read that state when called and remember nothing, so they
 * have to run again after a part is fitted or removed. Optional equipment is hidden or shown,
 * while the light and sound controls stay in place and only become interactable or not.
 */
#include "workshop_ui/FuncaoCarroUI.h"

#include "engine/core/Engine.h"
#include "engine/core/RefSwitch.h"
#include "game/SaveController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(FuncaoCarroUI, "FuncaoCarroUI")

eng::Ref<FuncaoCarroUI> FuncaoCarroUI::instance_;

void FuncaoCarroUI::reflect(eng::ComponentBuilder<FuncaoCarroUI>& r) {
    r.field("bntPainelCarro", &FuncaoCarroUI::bntPainelCarro)
        .field("bntMusic", &FuncaoCarroUI::bntMusic)
        .field("bntTetoSolar", &FuncaoCarroUI::bntTetoSolar)
        .field("bntLona", &FuncaoCarroUI::bntLona)
        .field("bntCapota", &FuncaoCarroUI::bntCapota)
        .field("bntLigarLed", &FuncaoCarroUI::bntLigarLed)
        .field("bntLigarRGB", &FuncaoCarroUI::bntLigarRGB)
        .field("bntLigarNeon", &FuncaoCarroUI::bntLigarNeon)
        .field("bntSirene", &FuncaoCarroUI::bntSirene)
        .field("porta3", &FuncaoCarroUI::porta3)
        .field("porta4", &FuncaoCarroUI::porta4)
        .field("vidro3", &FuncaoCarroUI::vidro3)
        .field("vidro4", &FuncaoCarroUI::vidro4)
        .field("bntPortaMalaCarretinha", &FuncaoCarroUI::bntPortaMalaCarretinha)
        .field("bntReboque", &FuncaoCarroUI::bntReboque)
        .field("bntOnOffLed", &FuncaoCarroUI::bntOnOffLed)
        .field("bntOnOffRGB", &FuncaoCarroUI::bntOnOffRGB);
    r.method("AtivarOpDisponiveis", &FuncaoCarroUI::AtivarOpDisponiveis)
        .method("AtivarOpDisponiveisCarretinha", &FuncaoCarroUI::AtivarOpDisponiveisCarretinha);
}

namespace {
// An unassigned button is skipped, so a scene may leave some of them out.
void usavel(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* bt = b.get()) bt->setInteractable(on);
}
}  // namespace

FuncaoCarroUI* FuncaoCarroUI::Instance() {
    // The search runs only while an engine is current; without one, an empty reference gives
    // nullptr.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<FuncaoCarroUI>();
    return instance_.get();
}

void FuncaoCarroUI::AtivarOpDisponiveis() {
    Carro* car = Carro::Instance();
    if (!car) return;
    // Hiding comes first because the conditions below only show: a button left on by an earlier
    // check would otherwise stay.
    for (auto* b : {&bntTetoSolar, &bntLona, &bntCapota, &bntSirene}) eng::SetActive(*b, false);
    if (car->extraCarro.temTetoSolar) eng::SetActive(bntTetoSolar, true);
    if (car->extraCarro.temLona) eng::SetActive(bntLona, true);
    if (car->extraCarro.temCapota) eng::SetActive(bntCapota, true);
    usavel(bntLigarLed, car->sonsCarro.ledSomInstalado);
    usavel(bntLigarRGB, car->sonsCarro.ledSomInstalado);
    usavel(bntLigarNeon, car->neonCarro.neonCarroInstalado);
    // Only exactly 4 counts. Doors and windows are judged apart: 4 doors with 2 windows shows
    // porta3 and porta4 but hides vidro3 and vidro4.
    const bool quatroPortas = car->portas.qtdPortas == 4;
    eng::SetActive(porta3, quatroPortas);
    eng::SetActive(porta4, quatroPortas);
    const bool quatroVidros = car->portas.qtdVidros == 4;
    eng::SetActive(vidro3, quatroVidros);
    eng::SetActive(vidro4, quatroVidros);
    // The siren needs both skin 2 saved for this car's id and the policia flag; without a save
    // controller it stays hidden by the loop above.
    if (SaveController* s = SaveController::Instance())
        if (s->GetSkinCarro(car->carro.idCarro) == 2 && car->carroSkin.policia) eng::SetActive(bntSirene, true);
    usavel(bntPainelCarro, !car->emCimaReboque);
}

void FuncaoCarroUI::AtivarOpDisponiveisCarretinha() {
    Carretinha* t = Carretinha::Instance();
    if (!t) return;
    eng::SetActive(bntPortaMalaCarretinha, false);
    eng::SetActive(bntReboque, false);
    // The trailer panel goes by the fitted sound system, not by the LED flag the car panel uses.
    const bool comSom = t->som.somSelecionado != 0;
    usavel(bntOnOffLed, comSom);
    usavel(bntOnOffRGB, comSom);
    if (t->temPortaMala) eng::SetActive(bntPortaMalaCarretinha, true);
    if (t->reboque.carretinhaReboque) eng::SetActive(bntReboque, true);
}
