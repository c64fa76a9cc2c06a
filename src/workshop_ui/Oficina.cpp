/*
 * Runs the car workshop: brings the car in and out, applies what the sliders, toggles and
 * carousels choose, and saves many of those choices under the car's id. EntrarOficina records the
 * field of view, the hidden panel and the current skin that SairOficina later puts back, and
 * carroDentroOficina marks the time between the two. Methods that touch the save get the car from
 * carroPronto, which also requires a save controller. Common steps are handed to OficinaComum, and
 * operations known only by name go through LigacoesCena.
 */
#include "workshop_ui/Oficina.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/GameController.h"
#include "game/SaveController.h"
#include "media/SpeakerSpectrumMotion.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/ComponenteSom.h"
#include "vehicle/EngatarCarretaSom.h"
#include "vehicle/MobileSetRPMToSlider.h"
#include "vehicle/MotorvozAlimentacao.h"
#include "vehicle/MotorvozAlimentacao_mobile.h"
#include "vehicle/TruckTrailer.h"
#include "workshop_ui/LigacoesCena.h"
#include "workshop_ui/OficinaComum.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(Oficina, "Oficina")

eng::Ref<Oficina> Oficina::instance_;

void Oficina::reflect(eng::ComponentBuilder<Oficina>& r) {
    r.field("fovCamOficina", &Oficina::fovCamOficina)
        .field("PosCarroOficina", &Oficina::PosCarroOficina)
        .field("PosCarretinhaOficinaCarro", &Oficina::PosCarretinhaOficinaCarro)
        .field("fade", &Oficina::fade)
        .field("slideAbrirPortaMala", &Oficina::slideAbrirPortaMala)
        .field("bntSom", &Oficina::bntSom)
        .field("bntPintarLedSom", &Oficina::bntPintarLedSom)
        .field("bntPintarNeonCarro", &Oficina::bntPintarNeonCarro)
        .field("bntForroPortasTras", &Oficina::bntForroPortasTras)
        .field("bntPintarSom", &Oficina::bntPintarSom)
        .field("bntCorCaixa", &Oficina::bntCorCaixa)
        .field("bntCorCorneta", &Oficina::bntCorCorneta)
        .field("bntCorTwister", &Oficina::bntCorTwister)
        .field("bntCorAltoFalante", &Oficina::bntCorAltoFalante)
        .field("tipoTracao", &Oficina::tipoTracao)
        .field("skin0", &Oficina::skin0)
        .field("skin1", &Oficina::skin1)
        .field("skin2", &Oficina::skin2)
        .field("bntLiberarSkin", &Oficina::bntLiberarSkin)
        .field("bntLiberarTurbo", &Oficina::bntLiberarTurbo)
        .field("painelInstalarTurbo", &Oficina::painelInstalarTurbo)
        .field("bntTestarRonco", &Oficina::bntTestarRonco)
        .field("fovCamAnterior", &Oficina::fovCamAnterior)
        .field("ultimaSkinLiberada", &Oficina::ultimaSkinLiberada)
        .field("chaveTurboInstagram", &Oficina::chaveTurboInstagram);
    // These strings are the names used for calls by name, such as the Invoke of VoltarFisicaCarro,
    // so changing one means changing its callers too.
    r.method("EntrarOficina", &Oficina::EntrarOficina)
        .method("SairOficina", &Oficina::SairOficina)
        .method("VoltarFisicaCarro", &Oficina::VoltarFisicaCarro)
        .method("TamanhoAroCarro", &Oficina::TamanhoAroCarro)
        .method("TalaRodaCarro", &Oficina::TalaRodaCarro)
        .method("PosicaoRodaCarroFrente", &Oficina::PosicaoRodaCarroFrente)
        .method("PosicaoRodaCarroTras", &Oficina::PosicaoRodaCarroTras)
        .method("SetFrontSuspension", &Oficina::SetFrontSuspension)
        .method("SetRearSuspension", &Oficina::SetRearSuspension)
        .method("SetFrontCambers", &Oficina::SetFrontCambers)
        .method("SetRearCambers", &Oficina::SetRearCambers)
        .method("MudarSmoothnesCorCarro", &Oficina::MudarSmoothnesCorCarro)
        .method("MudarMetalicCorCarro", &Oficina::MudarMetalicCorCarro)
        .method("MudarSmoothnes", &Oficina::MudarSmoothnes)
        .method("MudarMetalicRoda", &Oficina::MudarMetalicRoda)
        .method("AbrirPortaMala", &Oficina::AbrirPortaMala)
        .method("AbrirFecharPortaFrente", &Oficina::AbrirFecharPortaFrente)
        .method("AbrirFecharPortaTras", &Oficina::AbrirFecharPortaTras)
        .method("InstalarNeon", &Oficina::InstalarNeon)
        .method("InstalarLedSom", &Oficina::InstalarLedSom)
        .method("InstalarTurbo", &Oficina::InstalarTurbo)
        .method("TestarRoncoMoto", &Oficina::TestarRoncoMoto)
        .method("SetTracao", &Oficina::SetTracao)
        .method("MudarRoda", &Oficina::MudarRoda)
        .method("TamanhoRodaCarro", &Oficina::TamanhoRodaCarro)
        .method("MudarSom", &Oficina::MudarSom)
        .method("MudarForroPortaFrente", &Oficina::MudarForroPortaFrente)
        .method("MudarForroPortaTras", &Oficina::MudarForroPortaTras)
        .method("MudarRoncoCarro", &Oficina::MudarRoncoCarro)
        .method("MostrarSkin", &Oficina::MostrarSkin)
        .method("LiberarSkinCarro", &Oficina::LiberarSkinCarro)
        .method("LiberarSkinCarroDpsDoAds", &Oficina::LiberarSkinCarroDpsDoAds)
        .method("VoltarSkins", &Oficina::VoltarSkins)
        .method("SavePoupUp", &Oficina::SavePoupUp)
        .method("VerificarBotoesDisponiveis", &Oficina::VerificarBotoesDisponiveis)
        .method("AtivarModificadoresSom", &Oficina::AtivarModificadoresSom);
}

namespace {

using C = OficinaComum;

// A value outside the three known drives gives an empty text.
const char* nomeTracao(pkg::WheelDrive d) {
    switch (d) {
        case pkg::WheelDrive::Front: return "FWD";
        case pkg::WheelDrive::Rear: return "RWD";
        case pkg::WheelDrive::All: return "4X4";
    }
    return "";
}

}  // namespace

Oficina* Oficina::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<Oficina>();
    return instance_.get();
}

// Gives a car only when a save controller exists too, so callers that got one use save() without a
// null check.
Carro* Oficina::carroPronto() { return save() ? Carro::Instance() : nullptr; }

// Looks again whenever the kept reference is empty, so a controller that appears after Start is
// still found.
SaveController* Oficina::save() {
    if (!saveController) saveController = SaveController::Instance();
    return saveController.get();
}

// ---- lifecycle ----

void Oficina::Awake() { chaveTurboInstagram = "TurboInstagram"; }

// The delayed check runs again on each enabling, so the buttons catch up with changes made while
// this component was disabled.
void Oficina::OnEnable() { StartCoroutine(RotinaVerificarBotoes()); }

eng::Routine Oficina::RotinaVerificarBotoes() {
    co_await eng::WaitSeconds{kAtrasoVerificar};
    VerificarBotoesDisponiveis();
}

void Oficina::Start() {
    saveController = SaveController::Instance();
    // The slider starts at the car's own opening, since AbrirPortaMala later takes its value from
    // this slider.
    if (eng::Slider* s = slideAbrirPortaMala.get())
        if (Carro* car = Carro::Instance()) s->setValue(car->carro.portaMalaFloat);
    // The 1 is written by SavePoupUp; a key that was never stored reads as 0 and leaves the unlock
    // button in place.
    if (eng::prefs().GetInt(chaveTurboInstagram, 0) == 1) {
        C::Mostrar(bntLiberarTurbo, false);
        C::Mostrar(painelInstalarTurbo, true);
    }
}

// ---- entry and exit ----

void Oficina::EntrarOficina() {
    Carro* car = Carro::Instance();
    if (!car) return;
    // A second entry would take the workshop's own field of view as the one to give back.
    if (car->carro.carroDentroOficina) return;
    // May be null, so the uses below check it; a car without a controller is still parked.
    pkg::CarController* cc = car->carro.controladorCarro.get();

    C::Mostrar(fade, true);
    if (cc) {
        cc->KillEngine();
        // The counter goes up only together with switching the lights on, and on the scene's
        // active vehicle, which is looked up separately from this car. A car that arrives with its
        // low beams on leaves the counter alone.
        if (!cc->lowBeamHeadlightsOn) {
            cc->lowBeamHeadlightsOn = true;
            if (auto* cena = pkg::VehicleSceneManager::Instance())
                if (pkg::CarController* ativo = cena->activePlayerVehicle.get()) ativo->count += 1;
        }
    }
    // Without an advert service the lookup gives nullptr and the call just returns false, so the
    // result can be ignored.
    LigacoesCena::Chamar(LigacoesCena::Anuncios(), "HideBanner");

    // fovCamAnterior takes the view to give back on exit; camera and slider then both start from
    // kFovOficina.
    C::CameraOficina(fovCamAnterior, kFovOficina);
    if (eng::Slider* s = fovCamOficina.get()) s->setValue(kFovOficina);

    LigacoesCena::Chamar(car, "MostrarCabeca");
    car->AtivarAnimatorRodas();

    Carretinha* trailer = Carretinha::Instance();
    // The trailer is unhitched before it is moved to its own place. Both the trailer's attached
    // flag and the car's carretinhaEngatada must be set; if either is not, the trailer stays where
    // it is.
    if (trailer && trailer->truckTrailer && trailer->truckTrailer->attached && car->carretinhaEngatada) {
        if (EngatarCarretaSom* engate = EngatarCarretaSom::Instance()) engate->DesengatarCarretinha();
        C::Estacionar(*trailer, PosCarretinhaOficinaCarro.get());
    }

    // While kinematic, the body is not driven by forces or collisions, so the car can be placed
    // without being pushed around. The Invoke returns it to physics after kAtrasoFisica seconds,
    // which is why the parking below must happen in this same call.
    if (eng::Rigidbody* rb = car->carro.rigidCarro.get()) rb->setIsKinematic(true);
    Invoke("VoltarFisicaCarro", kAtrasoFisica);

    C::Estacionar(*car, PosCarroOficina.get());
    car->carro.carroDentroOficina = true;
    // The skin worn on entry is the one to fall back on: SairOficina compares with it to tell
    // whether a skin was only tried.
    ultimaSkinLiberada = car->carroSkin.numSkin;
    if (cc)
        if (eng::Text* t = tipoTracao.get()) t->setText(nomeTracao(cc->driveType));

    // The animator, the _abrirLona flag and the collider are changed together so that they agree
    // that the cover is closed.
    if (car->extraCarro.temLona) {
        if (eng::Animator* a = car->extraCarro.lonaAnimator.get()) a->SetBool("abrirLona", false);
        car->carro._abrirLona = false;
        if (eng::GameObject* col = car->extraCarro.boxColiderLona.get()) col->SetActive(false);
    }
    // Kept only when a panel came back, so a null result does not wipe an earlier reference;
    // SairOficina shows the kept panel again.
    if (eng::GameObject* painel = C::EsconderPainelFuncoes()) painelFuncoes = painel;
}

void Oficina::SairOficina() {
    Carro* car = Carro::Instance();
    if (!car) return;
    // A skin the player tried but did not unlock does not leave with the car.
    if (car->carroSkin.numSkin != ultimaSkinLiberada) VoltarSkins();

    C::Mostrar(fade, false);
    C::Mostrar(painelFuncoes, true);
    if (pkg::CarController* cc = car->carro.controladorCarro.get()) cc->StartEngine();
    LigacoesCena::Chamar(LigacoesCena::Anuncios(), "ShowBanner");
    C::CameraDevolver(fovCamAnterior);
    // GameController has a boot slider of its own, reached by its field name; it is set to the
    // car's present opening, so that it agrees with the car after the visit.
    if (auto* slider = LigacoesCena::Referencia<eng::Slider>(GameController::Instance(), "slideAbrirPortaMala"))
        slider->setValue(car->carro.portaMalaFloat);
    // Needs both the saved option and a selected sound system; somSelecionado 0 means there is
    // none.
    if (SaveController* s = save(); s && s->GetAltoFalanteRealista() && car->sonsCarro.somSelecionado != 0)
        if (SpeakerSpectrumMotion* cones = SpeakerSpectrumMotion::Instance()) cones->altoFalanteRealista = true;
    car->DesativarAnimatorRodas();
    // Clearing this is what lets the next EntrarOficina run, since a set flag makes it return at
    // once.
    car->carro.carroDentroOficina = false;
}

// Runs later than the entry that scheduled it, so the car and its body are looked up afresh and
// may be gone by then.
void Oficina::VoltarFisicaCarro() {
    if (Carro* car = Carro::Instance())
        if (eng::Rigidbody* rb = car->carro.rigidCarro.get()) rb->setIsKinematic(false);
}

// ---- slider adjusters ----

void Oficina::ajustarPeca(eng::Slider* s, int SaveController::Peca::*peca, void (*aplicar)(Carro&, float)) {
    // Common path of the part sliders: `aplicar` changes the car and `peca` selects the save slot.
    // The value is read once, so car and save get the same number: TalaRodaCarro at 0.3 calls
    // TalaRoda(0.3) and stores 0.3 in the talaRoda slot of this car's id.
    Carro* car = carroPronto();
    if (!car) return;
    const float v = C::Valor(s);
    aplicar(*car, v);
    save()->SetPecaFloat(car->carro.idCarro, save()->pecaCarro.*peca, v);
}

// Common path of the four finish sliders; the two flags select the field, the repaint, the save
// slot and the setter. With roda true and metalico false, a slider at 0.8 writes
// corRoda_Glossiness, repaints the wheels and saves 0.8 as the smoothness of the wheel slot.
void Oficina::ajustarAcabamento(eng::Slider* s, bool roda, bool metalico) {
    Carro* car = carroPronto();
    if (!car) return;
    const float v = C::Valor(s);
    float& campo = roda ? (metalico ? car->rodas.corRoda_Metallic : car->rodas.corRoda_Glossiness)
                        : (metalico ? car->carro.corCarro_Metallic : car->carro.corCarro_Glossiness);
    // The repaint methods take no argument, so the new value has to be in the car's field before
    // they run.
    campo = v;
    if (roda) car->MudarCorRoda();
    else car->MudarCorCarro();
    SaveController* sc = save();
    const int slot = roda ? sc->coresPeca.roda : sc->coresPeca.carro;
    if (metalico) sc->SetMetalic(car->carro.idCarro, slot, v);
    else sc->SetSmoothnes(car->carro.idCarro, slot, v);
}

namespace {
// Null for a car without a controller: the suspension and camber sliders then leave the car as it
// is, but ajustarPeca still saves the value.
pkg::CarController* controlador(Carro& c) { return c.carro.controladorCarro.get(); }
}  // namespace

// The lambdas here and below capture nothing, because ajustarPeca takes a plain function pointer;
// whatever they need must come in through the car and the value.
void Oficina::TamanhoAroCarro(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::tamanhoAro, [](Carro& c, float v) { c.TamanhoAro(v); });
}
void Oficina::TalaRodaCarro(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::talaRoda, [](Carro& c, float v) { c.TalaRoda(v); });
}
void Oficina::PosicaoRodaCarroFrente(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::offSetRoda_Dianteira, [](Carro& c, float v) { c.PosicaoRodaCarroFrente(v); });
}
void Oficina::PosicaoRodaCarroTras(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::offSetRoda_Traseira, [](Carro& c, float v) { c.PosicaoRodaCarroTras(v); });
}
void Oficina::SetFrontSuspension(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::suspensaoFrente, [](Carro& c, float v) {
        if (auto* cc = controlador(c)) pkg::CarCustomization::SetFrontSuspensionsDistances(*cc, v);
    });
}
void Oficina::SetRearSuspension(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::suspensaoTras, [](Carro& c, float v) {
        if (auto* cc = controlador(c)) pkg::CarCustomization::SetRearSuspensionsDistances(*cc, v);
    });
}
void Oficina::SetFrontCambers(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::cambagemFrente, [](Carro& c, float v) {
        if (auto* cc = controlador(c)) pkg::CarCustomization::SetFrontCambers(*cc, v);
    });
}
void Oficina::SetRearCambers(eng::Slider* s) {
    ajustarPeca(s, &SaveController::Peca::cambagemTras, [](Carro& c, float v) {
        if (auto* cc = controlador(c)) pkg::CarCustomization::SetRearCambers(*cc, v);
    });
}

// The flags are roda, then metalico. MudarSmoothnes has no part in its name but works on the
// wheels, like MudarMetalicRoda.
void Oficina::MudarSmoothnesCorCarro(eng::Slider* s) { ajustarAcabamento(s, false, false); }
void Oficina::MudarMetalicCorCarro(eng::Slider* s) { ajustarAcabamento(s, false, true); }
void Oficina::MudarSmoothnes(eng::Slider* s) { ajustarAcabamento(s, true, false); }
void Oficina::MudarMetalicRoda(eng::Slider* s) { ajustarAcabamento(s, true, true); }

// The value comes from the member slider, not from an argument, and goes to the car by operation
// name; nothing is saved here.
void Oficina::AbrirPortaMala() {
    if (Carro* car = Carro::Instance()) LigacoesCena::Chamar(car, "AbrirPortaMala", C::Valor(slideAbrirPortaMala.get()));
}

// ---- toggles and buttons ----

void Oficina::AbrirFecharPortaFrente(bool aberta) { LigacoesCena::Chamar(Carro::Instance(), "AbrirFecharPortasFrenteOficina", aberta); }

void Oficina::AbrirFecharPortaTras(bool aberta) { LigacoesCena::Chamar(Carro::Instance(), "AbrirFecharPortasTrasOficina", aberta); }

// Save and car flag must change together, because they have different readers:
// VerificarBotoesDisponiveis asks the save, while the in-car panel's check asks
// neonCarroInstalado.
void Oficina::InstalarNeon(bool instalado) {
    Carro* car = carroPronto();
    if (!car) return;
    save()->SetPecaBoll(car->carro.idCarro, save()->pecaCarro.neon, instalado);
    car->neonCarro.neonCarroInstalado = instalado;
    car->NeonCarro(instalado);
}

// MudarSom also calls this with the flag the car already has, so it must do its full work even
// when the state does not change.
void Oficina::InstalarLedSom(bool instalado) {
    Carro* car = carroPronto();
    if (!car) return;
    save()->SetPecaBoll(car->carro.idCarro, save()->pecaCarro.ledSom, instalado);
    car->sonsCarro.ledSomInstalado = instalado;
    if (instalado) car->AtivarMeshRenderLedSom();
    else car->DesativarMeshRenderLedSom();
    car->LedSomCarro(instalado);
}

void Oficina::InstalarTurbo(bool instalado) {
    Carro* car = carroPronto();
    if (!car) return;
    save()->SetPecaBoll(car->carro.idCarro, save()->pecaCarro.turbo, instalado);
    // The turbo is the first child of the selected engine sound: with roncoSelecionado 2 it is
    // child 0 of child 2 of roncos. If a link of that chain is missing, only the save changes.
    eng::GameObject* roncos = car->ronco.roncos.get();
    eng::Transform* ronco = roncos ? roncos->transform().GetChild(car->ronco.roncoSelecionado) : nullptr;
    eng::Transform* turbo = ronco ? ronco->GetChild(0) : nullptr;
    if (turbo) turbo->gameObject().SetActive(instalado);
}

// Swaps what drives the engine sounds: with `ligado` the two feed components go off and
// MobileSetRPMToSlider comes on, and without it the reverse. The swap covers the whole list, not
// just the selected sound, so choosing another one during the test keeps the test going.
void Oficina::TestarRoncoMoto(bool ligado) {
    Carro* car = Carro::Instance();
    if (!car) return;
    if (eng::GameObject* roncos = car->ronco.roncos.get()) {
        // The bound is inclusive, because qtdRoncos is used as the highest index: 3 visits
        // children 0 to 3. A missing child is skipped.
        for (int i = 0; i <= car->ronco.qtdRoncos; ++i) {
            eng::Transform* filho = roncos->transform().GetChild(i);
            if (!filho) continue;
            eng::GameObject& go = filho->gameObject();
            if (auto* feed = go.GetComponent<MotorvozAlimentacao_mobile>()) feed->setEnabled(!ligado);
            if (auto* feed = go.GetComponent<MotorvozAlimentacao>()) feed->setEnabled(!ligado);
            if (auto* teste = go.GetComponent<MobileSetRPMToSlider>()) teste->setEnabled(ligado);
        }
    }
    // EntrarOficina stopped the engine, so the test has to start it, and ending the test stops it
    // again.
    if (pkg::CarController* cc = car->carro.controladorCarro.get()) {
        if (ligado) cc->StartEngine();
        else cc->KillEngine();
    }
}

void Oficina::SetTracao(int tracao) {
    static const char* const kNomes[] = {"FWD", "RWD", "4X4"};
    // Choices count from 1, hence the index tracao - 1: 1 shows FWD, 2 RWD and 3 4X4. Other
    // numbers return before the car is touched or the table is read.
    if (tracao < 1 || tracao > 3) return;
    Carro* car = Carro::Instance();
    if (!car) return;
    car->MudarTracao(tracao);
    if (eng::Text* t = tipoTracao.get()) t->setText(kNomes[tracao - 1]);
}

// ---- carousel operations ----

void Oficina::MudarRoda(int n) {
    Carro* car = Carro::Instance();
    if (!car) return;
    // The effect is optional: a car without this operation only makes the call return false, and
    // the wheels still change.
    LigacoesCena::Chamar(car, "EfeitoMudar", std::string_view("rodas"));
    // qtdAros is used as the highest index, not as a count: with 5, a request for 7 becomes 5 and
    // -1 becomes 0. The inner max keeps the upper bound from going below 0, since std::clamp
    // requires low not to exceed high.
    car->MudarRodaCarro(std::clamp(n, 0, std::max(0, car->rodas.qtdAros)));
    // Must follow the swap, so that the colour is applied to the wheels just chosen.
    car->MudarCorRoda();
}

// Here quantos() is a count, so the last index is one less: 4 sizes allow 0 to 3, and an empty
// list gives 0.
void Oficina::TamanhoRodaCarro(int n) {
    if (Carro* car = Carro::Instance()) car->MudarTamanhoRoda(std::clamp(n, 0, std::max(0, car->tamanhoRodas.quantos() - 1)));
}

void Oficina::MudarSom(int n) {
    Carro* car = Carro::Instance();
    if (!car) return;
    LigacoesCena::Chamar(car, "EfeitoMudar", std::string_view("som"));
    car->MudarSomPortaMala(std::clamp(n, 0, std::max(0, car->sonsCarro.qtdSons)));
    // Passing the car's current flag changes no choice; it sets the LED meshes and light again
    // after the sound system was swapped.
    InstalarLedSom(car->sonsCarro.ledSomInstalado);
}

// Front and rear linings are limited by the same qtdForros, again as an inclusive highest index.
void Oficina::MudarForroPortaFrente(int n) {
    if (Carro* car = Carro::Instance()) car->MudarForroPortaFrente(std::clamp(n, 0, std::max(0, car->portas.qtdForros)));
}

void Oficina::MudarForroPortaTras(int n) {
    if (Carro* car = Carro::Instance()) car->MudarForroPortaTras(std::clamp(n, 0, std::max(0, car->portas.qtdForros)));
}

void Oficina::MudarRoncoCarro(int n) {
    Carro* car = carroPronto();
    if (!car) return;
    // Limited before use, so the car and the save get the same number: with qtdRoncos 4, a request
    // for 9 is applied and stored as 4.
    n = std::clamp(n, 0, std::max(0, car->ronco.qtdRoncos));
    car->MudarRonco(n);
    save()->SetPeca(car->carro.idCarro, save()->pecaCarro.ronco, n);
}

// ---- skins and unlocks ----

OficinaComum::Skins Oficina::skins(Carro& car) {
    // Callers come through carroPronto, so this is not null; the callbacks below use it unchecked.
    SaveController* s = save();
    const int id = car.carro.idCarro;
    // Gives OficinaComum the current skin and the actions it needs, without tying it to this car
    // type. A stored price of 0 marks a skin as unlocked: the second callback reports any other
    // price as locked, and the third unlocks by writing 0. The last one holds a reference to the
    // car, so the bundle must not outlive it.
    return {car.carroSkin.numSkin,
            [s, id](int n) { s->SetSkinCarro(id, n); },
            [s, id](int n) { return s->GetPrecoSkinCarro(id, n) != 0; },
            [s, id](int n) { s->SetPrecoSkinCarro(id, n, 0); },
            [&car] { car.Init(); }};
}

void Oficina::MostrarSkin(int n) {
    if (Carro* car = carroPronto()) C::MostrarSkin(skins(*car), n, ultimaSkinLiberada, bntLiberarSkin);
}

// Only asks for the video; the unlocking is done separately by LiberarSkinCarroDpsDoAds.
void Oficina::LiberarSkinCarro() { C::PedirVideo("skinGamePlay"); }

void Oficina::LiberarSkinCarroDpsDoAds() {
    if (Carro* car = carroPronto()) C::LiberarSkinDpsDoAds(skins(*car), ultimaSkinLiberada, bntLiberarSkin);
}

void Oficina::VoltarSkins() {
    if (Carro* car = carroPronto()) C::VoltarSkins(skins(*car), ultimaSkinLiberada, bntLiberarSkin);
}

// Stores the mark and leaves the panel as it is; Start reads the mark and swaps the unlock button
// for the install panel.
void Oficina::SavePoupUp() { eng::prefs().SetInt(chaveTurboInstagram, 1); }

// ---- availability ----

void Oficina::VerificarBotoesDisponiveis() {
    Carro* car = carroPronto();
    if (!car) return;
    SaveController* s = save();
    const int id = car->carro.idCarro;
    // The LED and neon paint buttons follow the saved parts, while the checks below read the car
    // itself.
    C::Usavel(bntPintarLedSom, s->GetPecaBool(id, s->pecaCarro.ledSom));
    C::Usavel(bntPintarNeonCarro, s->GetPecaBool(id, s->pecaCarro.neon));
    C::Usavel(bntForroPortasTras, car->portas.qtdPortas == 4);
    C::Usavel(bntPintarSom, car->sonsCarro.somSelecionado != 0);
    // Blocked only when both conditions hold: a car with the block flag set but wearing skin 1 can
    // still have its sound changed.
    C::Usavel(bntSom, !(car->carroSkin.numSkin == 2 && car->carroSkin.blockInstalarSomPortaMala));
    C::BotoesSkin(car->carroSkin.skinsTextura.size(), skin0, skin1, skin2);
}

void Oficina::AtivarModificadoresSom() {
    Carro* car = Carro::Instance();
    // The call is made even without a car, with nullptr in place of its sound data, so
    // ModificadoresSom has to accept null. Its result replaces componenteSomAtual each time, so
    // this must run again after another sound system is chosen.
    componenteSomAtual = C::ModificadoresSom(car ? &car->sonsCarro : nullptr, {bntCorCaixa, bntCorCorneta, bntCorTwister, bntCorAltoFalante});
}
