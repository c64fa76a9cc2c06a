/*
 * Holds the state of the driving scene and carries the player between walking and driving. Start
 * wires the current character, its cameras and limb targets; Update refreshes the exit button and
 * fuel gauge and slides the player while a move is on. Getting in goes through EntrarCarro,
 * SetEntrar and DentroCarro, getting out through SairCarro, SetSair and ForaCarro, and each
 * sequence relies on that order for parents, colliders and cameras. The on-screen controls forward
 * to ControlesCena with the widgets and flags kept here.
 */
#include "game/GameController.h"

#include "ads_links/AnunciosController.h"
#include "character_world/Character.h"
#include "character_world/PersonagemController.h"
#include "engine/core/CallByName.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RefSwitch.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/ControlesCena.h"
#include "game/SaveController.h"
#include "packages/camera_rig/FreeLookRig.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/ToroBlockPortaMala.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "engine/ui/Button.h"

ENG_REGISTER_COMPONENT(GameController, "GameController")

eng::Ref<GameController> GameController::instance_;

void GameController::SlideVidroCarro::reflect(eng::RecordBuilder<SlideVidroCarro>& r) {
    r.field("VidroSliderFL", &SlideVidroCarro::VidroSliderFL)
        .field("VidroSliderFR", &SlideVidroCarro::VidroSliderFR)
        .field("VidroSliderRL", &SlideVidroCarro::VidroSliderRL)
        .field("VidroSliderRR", &SlideVidroCarro::VidroSliderRR);
}

void GameController::EmotesPlayer::reflect(eng::RecordBuilder<EmotesPlayer>& r) {
    r.field("emoteLeo", &EmotesPlayer::emoteLeo).field("emoteLeticia", &EmotesPlayer::emoteLeticia);
}

void GameController::BntsCarro::reflect(eng::RecordBuilder<BntsCarro>& r) {
    r.field("bntLona", &BntsCarro::bntLona).field("bntTetoSolar", &BntsCarro::bntTetoSolar).field("bntCapota", &BntsCarro::bntCapota);
}

void GameController::PlayerComponentes::reflect(eng::RecordBuilder<PlayerComponentes>& r) {
    r.field("bntOculos", &PlayerComponentes::bntOculos)
        .field("audioListner", &PlayerComponentes::audioListner)
        .field("canvasPlayer", &PlayerComponentes::canvasPlayer)
        .field("gamePadPlayer", &PlayerComponentes::gamePadPlayer)
        .field("eventCF", &PlayerComponentes::eventCF)
        .field("cameraPersonagem", &PlayerComponentes::cameraPersonagem)
        .field("VisaoCam01", &PlayerComponentes::VisaoCam01)
        .field("VisaoCam02", &PlayerComponentes::VisaoCam02)
        .field("DanceButton", &PlayerComponentes::DanceButton)
        .field("player", &PlayerComponentes::player)
        .field("playerCharacterController", &PlayerComponentes::playerCharacterController)
        .field("playerCharacter", &PlayerComponentes::playerCharacter)
        .field("AnimPlayer", &PlayerComponentes::AnimPlayer)
        .field("oculos", &PlayerComponentes::oculos)
        .field("ShadowPlayer", &PlayerComponentes::ShadowPlayer);
}

void GameController::AuxCarro::reflect(eng::RecordBuilder<AuxCarro>& r) {
    r.field("bntEntrarCarro", &AuxCarro::bntEntrarCarro);
}

void GameController::reflect(eng::ComponentBuilder<GameController>& r) {
    r.field("painelGasolinaADS", &GameController::painelGasolinaADS)
        .field("slideVidroCarro", &GameController::slideVidroCarro)
        .field("emotesPlayer", &GameController::emotesPlayer)
        .field("bntsCarro", &GameController::bntsCarro)
        .field("abrirSlidePortaMala", &GameController::abrirSlidePortaMala)
        .field("abrirSlidePortaMalaCarretinha", &GameController::abrirSlidePortaMalaCarretinha)
        .field("slideAbrirPortaMala", &GameController::slideAbrirPortaMala)
        .field("slideAbrirPortaMalaCarretinha", &GameController::slideAbrirPortaMalaCarretinha)
        .field("bntPortaMala", &GameController::bntPortaMala)
        .field("cam", &GameController::cam)
        .field("fade", &GameController::fade)
        .field("canvasCarro", &GameController::canvasCarro)
        .field("bntEntrarOficina", &GameController::bntEntrarOficina)
        .field("bntEntrarPosto", &GameController::bntEntrarPosto)
        .field("bntEntrarOficinaCarretinha", &GameController::bntEntrarOficinaCarretinha)
        .field("cameraCarro", &GameController::cameraCarro)
        .field("BotaoSair", &GameController::BotaoSair)
        .field("cameraDirecao", &GameController::cameraDirecao)
        .field("gasolinaUI", &GameController::gasolinaUI)
        .field("musica", &GameController::musica)
        .field("playerComponentes", &GameController::playerComponentes)
        .field("ik", &GameController::ik)
        .field("auxCarro", &GameController::auxCarro)
        .field("posPlayer", &GameController::posPlayer)
        .field("posPlayerDentro", &GameController::posPlayerDentro)
        .field("movendoParaDentro", &GameController::movendoParaDentro)
        .field("movendoParaFora", &GameController::movendoParaFora)
        .field("vel", &GameController::vel)
        .field("tempoAtualizarGasolina", &GameController::tempoAtualizarGasolina)
        .field("animatorPortao", &GameController::animatorPortao)
        .field("modoGiroFlex", &GameController::modoGiroFlex)
        .field("intervaloFrames", &GameController::intervaloFrames);
    // Delayed calls in this file use these names as strings: EsconderFade, ReaplicarRotacaoPlayer
    // and the AtivarBnt methods that unlock buttons. A name changed here has to change at its
    // Invoke or lock call as well.
    r.method("EntrarCarro", &GameController::EntrarCarro)
        .method("SetEntrar", &GameController::SetEntrar)
        .method("DentroCarro", &GameController::DentroCarro)
        .method("SairCarro", &GameController::SairCarro)
        .method("SetSair", &GameController::SetSair)
        .method("ForaCarro", &GameController::ForaCarro)
        .method("SetIKCarro", &GameController::SetIKCarro)
        .method("RemoveIKCarro", &GameController::RemoveIKCarro)
        .method("FarClipCameras", &GameController::FarClipCameras)
        .method("AtualizarGasolinaCarroUI", &GameController::AtualizarGasolinaCarroUI)
        .method("AbrirPortasCarro", &GameController::AbrirPortasCarro)
        .method("AbrirCapoCarro", &GameController::AbrirCapoCarro)
        .method("LigarLimpadorVidro", &GameController::LigarLimpadorVidro)
        .method("MostrarEscondeSlidePortaMala", &GameController::MostrarEscondeSlidePortaMala)
        .method("AbrirPortaMala", &GameController::AbrirPortaMala)
        .method("MostrarEscondeSlidePortaMalaCarretinha", &GameController::MostrarEscondeSlidePortaMalaCarretinha)
        .method("AbrirPortaMalaCarretinha", &GameController::AbrirPortaMalaCarretinha)
        .method("LigarDesligarLedSomCarro", &GameController::LigarDesligarLedSomCarro)
        .method("LigarDesligarRGBLedSom", &GameController::LigarDesligarRGBLedSom)
        .method("LigarDesligarLedSomCarretinha", &GameController::LigarDesligarLedSomCarretinha)
        .method("LigarDesligarRGBLedSomCarretinha", &GameController::LigarDesligarRGBLedSomCarretinha)
        .method("LigarDesligarNeonCarro", &GameController::LigarDesligarNeonCarro)
        .method("LigarDesligarNeonOSC", &GameController::LigarDesligarNeonOSC)
        .method("GiroFlex", &GameController::GiroFlex)
        .method("AbrirCapota", &GameController::AbrirCapota)
        .method("AbrirTetoSolar", &GameController::AbrirTetoSolar)
        .method("AbrirLona", &GameController::AbrirLona)
        .method("AtivarBntCapota", &GameController::AtivarBntCapota)
        .method("AtivarBntTetoSolar", &GameController::AtivarBntTetoSolar)
        .method("AtivarBntLona", &GameController::AtivarBntLona)
        .method("UsarReboque", &GameController::UsarReboque)
        .method("RegularVidrosCarro", &GameController::RegularVidrosCarro)
        .method("SetFrontSuspension", &GameController::SetFrontSuspension)
        .method("SetRearSuspension", &GameController::SetRearSuspension)
        .method("SettSuspensionCarretinha", &GameController::SettSuspensionCarretinha)
        .method("SetSomCarro", &GameController::SetSomCarro)
        .method("DesabafarSomDentroCarro", &GameController::DesabafarSomDentroCarro)
        .method("RegularDistanciaCamera", &GameController::RegularDistanciaCamera)
        .method("AbrirPortaoCasa", &GameController::AbrirPortaoCasa)
        .method("PlayerMudarCamera", &GameController::PlayerMudarCamera)
        .method("PlayerDanceOnOF", &GameController::PlayerDanceOnOF)
        .method("PlayerMudarDanca", &GameController::PlayerMudarDanca)
        .method("PlayerSetDance", &GameController::PlayerSetDance)
        .method("AbrirCaixaEmote", &GameController::AbrirCaixaEmote)
        .method("BotarTirarOculos", &GameController::BotarTirarOculos)
        .method("AtivarBntOculos", &GameController::AtivarBntOculos)
        .method("AbastecerPorAds", &GameController::AbastecerPorAds)
        .method("AbastecerAdsIntersticialAD", &GameController::AbastecerAdsIntersticialAD)
        .method("AbastecerPorAdsDpsDoAds", &GameController::AbastecerPorAdsDpsDoAds)
        .method("EsconderFade", &GameController::EsconderFade)
        .method("ReaplicarRotacaoPlayer", &GameController::ReaplicarRotacaoPlayer);
}

// The found object is cached and searched for again only when the reference is empty, for instance
// after that object was destroyed. With no running engine there is no search, so callers must
// accept nullptr.
GameController* GameController::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<GameController>();
    return instance_.get();
}

namespace {

// The eight limb targets as member pointers. The character, the car and this class keep them in
// the same AlvosIK layout, so one loop can pair a target with its counterpart by the same pointer.
constexpr std::array<eng::Ref<eng::GameObject> AlvosIK::*, 8> kAlvos{
    &AlvosIK::HandIKL, &AlvosIK::HandPoleL, &AlvosIK::HandIKR, &AlvosIK::HandPoleR,
    &AlvosIK::LegIKL,  &AlvosIK::LegPoleL,  &AlvosIK::LegIKR,  &AlvosIK::LegPoleR};


template <class C>
void mostrarDe(const eng::Ref<C>& c, bool on) {
    // Switches the whole object that carries the component, unlike eng::SetEnabled, which is used
    // here for a single component.
    if (auto* p = c.get()) p->gameObject().SetActive(on);
}


// Under `pai` at its origin; unturned too when asked.
void prenderEm(eng::GameObject* filho, eng::Transform* pai, bool desvirar = true) {
    if (!filho) return;
    // The parent comes first because the local position and rotation below are measured from it;
    // set earlier, they would refer to the old parent.
    filho->transform().SetParent(pai);
    filho->transform().setLocalPosition(eng::Vec3(0));
    if (desvirar) filho->transform().setLocalRotation(eng::Quat(1, 0, 0, 0));
}

// Calls an operation of a part that is built apart and may be missing from the scene.
void chamarSeHouver(std::string_view tipo, std::string_view operacao) {
    // Only an operation that the part does not know is reported; other results, including a part
    // missing from the scene, pass silently.
    if (eng::CallOnSceneComponent(tipo, operacao) == eng::CallByNameResult::UnknownMethod)
        eng::log::warn("GameController: {} has no operation {}", tipo, operacao);
}

eng::GameObject* objetoDe(eng::Component* c) { return c ? &c->gameObject() : nullptr; }

eng::Button* botaoDe(const eng::Ref<eng::GameObject>& go) {
    // The scene refers to the button by its object, so the component is looked up on each use, and
    // an empty reference gives nullptr.
    return go ? go->GetComponent<eng::Button>() : nullptr;
}

// The scene state's boot controls, lent to the boot-block zone on the car.
ControlesPortaMala controlesPortaMala() {
    // Looked up at each call, so the zone gets the current widgets and flag, or an empty set when
    // there is no scene state.
    GameController* gc = GameController::Instance();
    if (!gc) return {};
    return {objetoDe(gc->slideAbrirPortaMala.get()), gc->bntPortaMala.get(), gc->abrirSlidePortaMala};
}

pkg::CarController* controladorAtual() {
    Carro* carro = Carro::Instance();
    // Gives nullptr both without a car and for a car without a controller, so callers need one
    // test for the two cases.
    return carro ? carro->carro.controladorCarro.get() : nullptr;
}

}  // namespace

// ---- start-up ----

void GameController::Start() {
    // The hook is a plain function that finds the scene state when called, so no pointer to this
    // object is left in the static.
    ToroBlockPortaMala::controlesDaCena = &controlesPortaMala;
    eng::SetActive(fade, true);
    Invoke("EsconderFade", 3.0f);

    // Both flags are also registered as fields, so a stored value could otherwise start a slide on
    // the first frame.
    movendoParaDentro = false;
    movendoParaFora = false;
    eng::SetActive(canvasCarro, false);

    // Done before any move can begin: the slides and placements below need the car's seat and exit
    // points.
    AtualizarPosicoesCarro();

    PersonagemController* personagem = PersonagemController::Instance();
    if (personagem) {
        eng::GameObject& go = personagem->gameObject();
        // The character's parts are taken from the object of the current character, replacing
        // whatever references the scene had set.
        playerComponentes.player = &go;
        playerComponentes.playerCharacterController = go.GetComponent<eng::CharacterController>();
        playerComponentes.playerCharacter = go.GetComponent<TrqCharacter::Character>();
        playerComponentes.AnimPlayer = go.GetComponent<eng::Animator>();

        // The two view rigs are shared by the characters and have to be aimed at the follow and
        // focus points of the one now in the scene.
        if (auto* rig = playerComponentes.VisaoCam01.get()) {
            rig->Follow = personagem->cameraAux.seguir01;
            rig->LookAt = personagem->cameraAux.focus01;
        }
        if (auto* rig = playerComponentes.VisaoCam02.get()) {
            rig->Follow = personagem->cameraAux.seguir02;
            rig->LookAt = personagem->cameraAux.focus02;
        }
        // References are copied, not objects: this class and the character then name the same
        // eight targets, which SetIKCarro and RemoveIKCarro move about.
        for (auto alvo : kAlvos) ik.*alvo = personagem->ik.*alvo;
        playerComponentes.ShadowPlayer = personagem->sombra.projetorSombra;
        // Hung on the character, so that sound is heard from where the character stands and moves.
        prenderEm(playerComponentes.audioListner.get(), &go.transform());
    } else {
        eng::log::error("GameController: no character in the scene; the on-foot parts stay unwired");
    }

    // Must follow the wiring above, which sets ShadowPlayer. The whole object goes off here, while
    // getting in and out switches just the component, so ForaCarro does not bring the shadow back
    // on such a device.
    if (eng::SystemInfo::systemMemorySize() <= kMemoriaSemSombra) mostrarDe(playerComponentes.ShadowPlayer, false);

    FarClipCameras();

    // The boot sliders begin at the opening the car and trailer already have, so the first drag
    // does not start from an unrelated position.
    if (Carro* carro = Carro::Instance())
        if (auto* s = slideAbrirPortaMala.get()) s->setValue(carro->carro.portaMalaFloat);
    if (Carretinha* carretinha = Carretinha::Instance())
        if (auto* s = slideAbrirPortaMalaCarretinha.get()) s->setValue(carretinha->carretinha.portaMalaFloat);

    AtualizarGasolinaCarroUI();

    // The speaker cones follow music source 1; without a fitted sound system there is nothing to tell.
    if (eng::Component* espectro = eng::FindComponentByTypeName("SpeakerSpectrumMotion"))
        if (int* som = eng::IntField(*espectro, "som")) *som = 1;
    // Source 1 is also written to the key that SetSomCarro uses, so a choice made earlier does not
    // last past the start of this scene.
    eng::prefs().SetInt("numPlayerMusica", 1);
}

void GameController::EsconderFade() { eng::SetActive(fade, false); }

// ---- every frame ----

void GameController::Update() {
    // The positive test comes first because a remainder by zero is undefined. With an interval of
    // 10 the block runs on frames 10, 20, 30 and so on; with 0 or less it never runs.
    if (intervaloFrames > 0 && eng::Time::frameCount() % intervaloFrames == 0) {
        const Carro* carro = Carro::Instance();
        const pkg::CarController* cc = carro ? carro->carro.controladorCarro.get() : nullptr;
        // A car reversing has a negative speed: it is not standing still either.
        const bool parado = cc && std::abs(cc->speed) < 0.1f;
        // `parado` can be true only when there is a controller, hence a car, so the door flag is
        // not read through a null pointer.
        eng::SetActive(BotaoSair, parado && !carro->portas.portaFL);

        tempoAtualizarGasolina += eng::Time::deltaTime();
        if (tempoAtualizarGasolina > 0.7f) AtualizarGasolinaCarroUI();
    }
    // SetEntrar and SetSair never leave both flags on, so the player is pulled towards one point
    // at a time.
    if (movendoParaDentro) Deslizar(posPlayerDentro.get());
    if (movendoParaFora) Deslizar(posPlayer.get());
}

void GameController::Deslizar(const eng::Transform* alvo) {
    eng::GameObject* player = playerComponentes.player.get();
    if (!player || !alvo) return;
    // The share of the remaining distance covered in this frame. With vel 5 and a frame of 0.02 s
    // it is 0.1, so a gap of 2 shrinks to 1.8. A frame of 0.25 s gives 1.25, which is cut to 1 and
    // lands on the target instead of passing it.
    const float t = std::clamp(vel * eng::Time::deltaTime(), 0.0f, 1.0f);
    eng::Transform& tr = player->transform();
    // With a share below 1 the player gets close but does not arrive, so the slide has no end of
    // its own; DentroCarro or ForaCarro clears the flag. Only the position changes here, not the
    // rotation.
    tr.setPosition(tr.position() + (alvo->position() - tr.position()) * t);
}

// ---- getting in ----

void GameController::EntrarCarro() {
    Carro* carro = Carro::Instance();
    // Checked before anything is switched, so a call without a car leaves the on-foot controls and
    // cameras as they were.
    if (!carro) {
        eng::log::warn("GameController: EntrarCarro with no current car");
        return;
    }
    // The music object is centred on the chassis and then travels with the car; its local rotation
    // is not reset.
    prenderEm(musica.get(), carro->chassiCarro ? &carro->chassiCarro->transform() : nullptr, false);

    eng::SetActive(playerComponentes.eventCF, false);
    eng::SetActive(playerComponentes.gamePadPlayer, false);
    mostrarDe(playerComponentes.VisaoCam01, false);
    mostrarDe(playerComponentes.VisaoCam02, false);

    // ForaCarro leaves the car camera under the character camera, so it is freed and switched on
    // before that camera goes off. The character camera is then hung under it. Without the
    // detaching, each camera would be asked to be the other's parent.
    if (auto* cc = cameraCarro.get()) {
        cc->transform().SetParent(nullptr);
        cc->SetActive(true);
    }
    eng::SetActive(playerComponentes.cameraPersonagem, false);
    prenderEm(playerComponentes.cameraPersonagem.get(), cameraCarro ? &cameraCarro->transform() : nullptr, false);

    eng::SetEnabled(playerComponentes.ShadowPlayer, false);

    if (auto* camera = eng::FindObjectOfType<pkg::DrivingCamera>()) camera->SetCameraMode(0);

    carro->MostrarCabeca();
    carro->SetTargetCamera();

    // Makes this car's controller the player vehicle for the scene manager.
    if (auto* cena = pkg::VehicleSceneManager::Instance()) cena->RegisterPlayer(carro->carro.controladorCarro.get());

    eng::SetActive(canvasCarro, true);
    chamarSeHouver("CameraPrint", "DesativarBotoesAoEntrarNoCarro");

    if (auto* anim = playerComponentes.AnimPlayer.get()) anim->SetBool("EntrarCarro", true);

    eng::SetActive(playerComponentes.canvasPlayer, false);
    // Movement and colliders go off before the player is placed, because the slide to the seat
    // writes the position directly and would otherwise have the character's own collision and
    // movement working against it.
    LigarColisoresPlayer(false);

    // Starts the entry from the exact exit point and facing, wherever the player stood when the
    // button was pressed.
    ColocarPlayerEm(posPlayer.get());

    if (Carretinha::Instance()) chamarSeHouver("EngatarCarretaSom", "VerificarCarretinha");

    carro->carro.playerDentroCarro = true;
    SaveController* save = SaveController::Instance();
    // Realistic mirrors need both the save service and its setting; without the service they stay
    // off.
    carro->Retrovisor(save && save->GetRetrovisoresRealistas());
}

void GameController::SetEntrar() {
    // The pair is set together so that a slide outwards still in progress ends as the inward one
    // begins.
    movendoParaDentro = true;
    movendoParaFora = false;
}

void GameController::DentroCarro() {
    // Ends the slide before the player is hung on the chassis, so Update no longer moves him while
    // the car carries him.
    movendoParaDentro = false;
    chamarSeHouver("CameraPrint", "AtivarBotoesAoEntrar");
    // The trailer sound part is reached by type name and its button by field name, so a scene
    // lacking either just skips the hiding.
    if (eng::Component* engate = eng::FindComponentByTypeName("EngatarCarretaSom"))
        if (eng::GameObject* bnt = eng::ObjectField(*engate, "bntAbrirPainelCarretinha")) bnt->SetActive(false);

    Carro* carro = Carro::Instance();
    if (!carro) return;
    // The car accepts driving only from this last step, not while the player is still sliding in,
    // and not while it is marked as riding on a tow truck.
    if (auto* cc = carro->carro.controladorCarro.get()) cc->canControl = !carro->emCimaReboque;
    // Under the chassis the player moves with the car; SairCarro has to detach him before he can
    // be placed outside.
    if (auto* player = playerComponentes.player.get())
        player->transform().SetParent(carro->chassiCarro ? &carro->chassiCarro->transform() : nullptr);
}

// ---- getting out ----

void GameController::SairCarro() {
    // The entrance buttons and the car's canvas are hidden first and without a car test, so they
    // go away even if the car has disappeared.
    eng::SetActive(bntEntrarOficina, false);
    eng::SetActive(bntEntrarOficinaCarretinha, false);
    eng::SetActive(bntEntrarPosto, false);
    eng::SetActive(canvasCarro, false);

    Carro* carro = Carro::Instance();
    // Driving stops at the first step out, before the player leaves the seat.
    if (auto* cc = controladorAtual()) cc->canControl = false;

    if (auto* anim = playerComponentes.AnimPlayer.get()) anim->SetBool("EntrarCarro", false);

    const Carretinha* carretinha = Carretinha::Instance();
    // The door collider goes on only when there is a trailer whose carretinhaReboque flag is off;
    // ForaCarro switches it off again in all cases.
    if (carro && carretinha && !carretinha->reboque.carretinhaReboque) eng::SetActive(carro->portas.colPortaFL, true);

    // Detached first, so the car no longer carries him, then set exactly on the seat point, from
    // which the outward slide begins.
    if (auto* player = playerComponentes.player.get()) player->transform().SetParent(nullptr);
    ColocarPlayerEm(posPlayerDentro.get());

    // The player is already free at this point, so a missing car skips only the car's own state.
    if (!carro) return;
    carro->MostrarCabeca();
    carro->carro.playerDentroCarro = false;
    carro->Retrovisor(false);
}

void GameController::SetSair() {
    // Clears the inward flag as well, so leaving during an unfinished entry turns the movement
    // round instead of pulling both ways.
    movendoParaDentro = false;
    movendoParaFora = true;
}

void GameController::ForaCarro() {
    // The reverse of the exchange in EntrarCarro: the character camera is freed from the car
    // camera and switched on before the car camera goes off and is hung under it, ready for the
    // next entry.
    if (auto* cp = playerComponentes.cameraPersonagem.get()) {
        cp->transform().SetParent(nullptr);
        cp->SetActive(true);
    }
    eng::SetActive(cameraCarro, false);
    prenderEm(cameraCarro.get(), playerComponentes.cameraPersonagem ? &playerComponentes.cameraPersonagem->transform() : nullptr,
              false);

    eng::SetEnabled(playerComponentes.ShadowPlayer, true);
    if (Carro* carro = Carro::Instance()) eng::SetActive(carro->portas.colPortaFL, false);
    // Cleared before the final placement, so Update does not go on pulling the player back to the
    // exit point once he can walk.
    movendoParaFora = false;

    eng::SetActive(playerComponentes.canvasPlayer, true);
    eng::SetActive(playerComponentes.eventCF, true);
    eng::SetActive(playerComponentes.gamePadPlayer, true);
    // EntrarCarro switched both views off and only the first returns, so walking resumes in view 1
    // whichever view was in use before.
    mostrarDe(playerComponentes.VisaoCam01, true);

    // The slide only closes in on the exit point, so the player is set exactly on it, and his
    // colliders and movement return after that, once he is clear of the seat.
    ColocarPlayerEm(posPlayer.get());
    LigarColisoresPlayer(true);
    // The facing is written again 0.1 s later, after the character parts enabled above have had
    // time to run.
    Invoke("ReaplicarRotacaoPlayer", 0.1f);
}

void GameController::ReaplicarRotacaoPlayer() {
    auto* player = playerComponentes.player.get();
    // Only the rotation is written, so a player who has already taken a step is not pulled back to
    // the exit point.
    if (player && posPlayer) player->transform().setRotation(posPlayer->rotation());
}

void GameController::ColocarPlayerEm(const eng::Transform* ponto) {
    auto* player = playerComponentes.player.get();
    // Copies the point's world position and rotation together; with either side missing the player
    // stays where he is.
    if (player && ponto) player->transform().setPositionAndRotation(ponto->position(), ponto->rotation());
}

void GameController::LigarColisoresPlayer(bool ligado) {
    eng::SetEnabled(playerComponentes.playerCharacterController, ligado);
    eng::SetEnabled(playerComponentes.playerCharacter, ligado);
    // The box collider is reached through the current character, since playerComponentes does not
    // hold it. The other two parts were wired in Start.
    if (PersonagemController* personagem = PersonagemController::Instance()) eng::SetEnabled(personagem->personagem.boxColliderPlayer, ligado);
}

// ---- limb targets ----

void GameController::AtualizarPosicoesCarro() {
    Carro* carro = Carro::Instance();
    if (!carro) return;
    // The points belong to the current car and are read again before limb targets move, so a car
    // changed since Start is followed. Without a car the previous points stay.
    posPlayer = carro->player.posPlayerFora;
    posPlayerDentro = carro->player.posPlayerDentro;
}

void GameController::ColocarAlvosIK(const IK& ancoras) {
    for (auto alvo : kAlvos) {
        eng::GameObject* ancora = (ancoras.*alvo).get();
        // A limb for which the car has no anchor keeps its target where it was, rather than having
        // it detached.
        if (ancora) prenderEm((ik.*alvo).get(), &ancora->transform());
    }
}

void GameController::SetIKCarro() {
    AtualizarPosicoesCarro();
    // The car's anchors become the parents of the targets, so hands and feet keep to them while
    // the car moves.
    if (Carro* carro = Carro::Instance()) ColocarAlvosIK(carro->ik);
}

void GameController::RemoveIKCarro() {
    AtualizarPosicoesCarro();
    PersonagemController* personagem = PersonagemController::Instance();
    eng::GameObject* suporte = personagem ? personagem->playerIKs.get() : nullptr;
    // Without a character or its holder the targets stay where they are.
    if (!suporte) return;
    // All eight targets return to the same holder, each at its origin and unturned; the separate
    // places they had on the car are dropped.
    for (auto alvo : kAlvos) prenderEm((ik.*alvo).get(), &suporte->transform());
}

// ---- cameras and gauge ----

void GameController::FarClipCameras() {
    SaveController* save = SaveController::Instance();
    eng::Camera* camera = cam.get();
    if (!save || !camera) return;
    // Higher quality sees further, from 150 at level 0 to 600 at level 3; an unknown level keeps
    // the camera's present distance. When this is the drawing camera, the reach of world presses
    // in worldObjectAt changes with it.
    switch (save->GetQualidade()) {
        case 0: camera->farClipPlane = 150; break;
        case 1: camera->farClipPlane = 200; break;
        case 2: camera->farClipPlane = 300; break;
        case 3: camera->farClipPlane = 600; break;
        default: break;
    }
}

// An empty tank, or one below empty, shows the refuel panel; a tank of no capacity reads as empty.
void GameController::AtualizarGasolinaCarroUI() {
    // Reset before the controller test, so with no car Update waits for the next interval instead
    // of trying again on each check.
    tempoAtualizarGasolina = 0;
    const pkg::CarController* cc = controladorAtual();
    if (!cc) return;
    // For example, 12 in a tank of 50 gives 0.24 and a red gauge, while 20 gives 0.4 and a green
    // one. The capacity test keeps a zero out of the division.
    float fill = cc->fuelTankCapacity > 0 ? cc->fuelTank / cc->fuelTankCapacity : 0.0f;
    // Clamping alone would let NaN through, so a value that is not finite is turned into 0 first.
    fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
    if (auto* img = gasolinaUI.get()) {
        img->setFillAmount(fill);
        img->setColor(fill <= 0.3f ? eng::Color(1, 0, 0, 1) : eng::Color(0, 1, 0, 1));
    }
    // The panel is only ever shown here; a fuller tank does not close it, and
    // AbastecerPorAdsDpsDoAds is what hides it after the reward.
    if (fill <= 0) eng::SetActive(painelGasolinaADS, true);
}

// ---- the driving scene's controls ----

void GameController::AbrirPortasCarro(int porta) { ControlesCena::AbrirPortasCarro(porta); }
void GameController::AbrirCapoCarro() { ControlesCena::AbrirCapoCarro(); }
void GameController::LigarLimpadorVidro() { ControlesCena::LigarLimpadorVidro(); }

void GameController::MostrarEscondeSlidePortaMala() {
    // The flag is passed by reference and stays in this class, where controlesPortaMala also reads
    // it for the boot-block zone.
    ControlesCena::MostrarEscondeSlide(abrirSlidePortaMala, objetoDe(slideAbrirPortaMala.get()));
}
void GameController::AbrirPortaMala() { ControlesCena::AbrirPortaMala(slideAbrirPortaMala.get()); }
void GameController::MostrarEscondeSlidePortaMalaCarretinha() {
    ControlesCena::MostrarEscondeSlide(abrirSlidePortaMalaCarretinha, objetoDe(slideAbrirPortaMalaCarretinha.get()));
}
void GameController::AbrirPortaMalaCarretinha() {
    ControlesCena::AbrirPortaMalaCarretinha(slideAbrirPortaMalaCarretinha.get());
}

void GameController::LigarDesligarLedSomCarro() { ControlesCena::LigarDesligarLedSomCarro(); }
void GameController::LigarDesligarRGBLedSom() { ControlesCena::LigarDesligarRGBLedSom(); }
void GameController::LigarDesligarLedSomCarretinha() { ControlesCena::LigarDesligarLedSomCarretinha(); }
void GameController::LigarDesligarRGBLedSomCarretinha() { ControlesCena::LigarDesligarRGBLedSomCarretinha(); }
void GameController::LigarDesligarNeonCarro() { ControlesCena::LigarDesligarNeonCarro(); }
void GameController::LigarDesligarNeonOSC() { ControlesCena::LigarDesligarNeonOSC(); }
// The mode is kept here between presses and advanced in place by the call.
void GameController::GiroFlex() { ControlesCena::GiroFlex(modoGiroFlex); }

// The string names the method that unlocks this same button after the delay, so button and name
// must be changed as a pair.
void GameController::AbrirCapota() { ControlesCena::AbrirCapota(*this, bntsCarro.bntCapota.get(), "AtivarBntCapota"); }
void GameController::AbrirTetoSolar() {
    ControlesCena::AbrirTetoSolar(*this, bntsCarro.bntTetoSolar.get(), "AtivarBntTetoSolar");
}
void GameController::AbrirLona() { ControlesCena::AbrirLona(*this, bntsCarro.bntLona.get(), "AtivarBntLona"); }
// The end of the lock, reached by name from the delayed call that AbrirCapota scheduled.
void GameController::AtivarBntCapota() { ControlesCena::DestravarBotao(bntsCarro.bntCapota.get()); }
void GameController::AtivarBntTetoSolar() { ControlesCena::DestravarBotao(bntsCarro.bntTetoSolar.get()); }
void GameController::AtivarBntLona() { ControlesCena::DestravarBotao(bntsCarro.bntLona.get()); }
void GameController::UsarReboque() { ControlesCena::UsarReboque(); }

void GameController::RegularVidrosCarro(int vidro) {
    // The order of the list is the window numbering: number 1 takes the front-left slider and
    // number 4 the rear-right. Swapping two entries would move one window by another's slider.
    ControlesCena::RegularVidrosCarro(vidro, {slideVidroCarro.VidroSliderFL.get(), slideVidroCarro.VidroSliderFR.get(),
                                              slideVidroCarro.VidroSliderRL.get(), slideVidroCarro.VidroSliderRR.get()});
}

// The slider comes with the call instead of being a field of this class, so the widget that raises
// the event has to pass it.
void GameController::SetFrontSuspension(eng::Slider* slide) { ControlesCena::SetFrontSuspension(slide); }
void GameController::SetRearSuspension(eng::Slider* slide) { ControlesCena::SetRearSuspension(slide); }
void GameController::SettSuspensionCarretinha(eng::Slider* slide) { ControlesCena::SettSuspensionCarretinha(slide); }
void GameController::SetSomCarro(int som) { ControlesCena::SetSomCarro(som); }

void GameController::DesabafarSomDentroCarro() { ControlesCena::DesabafarSomDentroCarro(cameraDirecao.get()); }
void GameController::RegularDistanciaCamera(eng::Slider* slide) {
    ControlesCena::RegularDistanciaCamera(cameraDirecao.get(), slide);
}
void GameController::AbrirPortaoCasa() { ControlesCena::AbrirPortaoCasa(animatorPortao.get()); }

void GameController::PlayerMudarCamera(int visao) {
    // The views are switched as whole objects, the same way EntrarCarro and ForaCarro do it, so
    // the two paths act on the same state.
    ControlesCena::PlayerMudarCamera(visao, objetoDe(playerComponentes.VisaoCam01.get()),
                                     objetoDe(playerComponentes.VisaoCam02.get()));
}
void GameController::PlayerDanceOnOF() { ControlesCena::PlayerDanceOnOF(playerComponentes.AnimPlayer.get()); }
void GameController::PlayerMudarDanca(float emote) {
    ControlesCena::PlayerMudarDanca(playerComponentes.AnimPlayer.get(), emote);
}
void GameController::PlayerSetDance(bool dancando) {
    ControlesCena::PlayerSetDance(playerComponentes.playerCharacter.get(), dancando);
}
void GameController::AbrirCaixaEmote() {
    ControlesCena::AbrirCaixaEmote(emotesPlayer.emoteLeo.get(), emotesPlayer.emoteLeticia.get());
}
void GameController::BotarTirarOculos() {
    // The glasses flag lives in playerComponentes and is inverted in place, so the next press
    // starts from the state this one left.
    ControlesCena::BotarTirarOculos(playerComponentes.oculos, playerComponentes.AnimPlayer.get(), *this,
                                    botaoDe(playerComponentes.bntOculos), "AtivarBntOculos");
}
void GameController::AtivarBntOculos() { ControlesCena::DestravarBotao(botaoDe(playerComponentes.bntOculos)); }

// ---- refuelling ----

void GameController::AbastecerPorAds() {
    // The kind of reward is stored before the video is requested, so it is already on record when
    // the reward comes to be paid.
    ControlesCena::AbastecerPorAds();
    // Without an advert service nothing is shown, though the pending kind stays stored.
    if (auto* ads = AnunciosController::Instance()) ads->ShowVideoRewarded();
}

void GameController::AbastecerAdsIntersticialAD() {
    if (auto* ads = AnunciosController::Instance()) ads->ShowRewardedInterstitialAd();
}

void GameController::AbastecerPorAdsDpsDoAds() {
    ControlesCena::AbastecerPorAdsDpsDoAds(painelGasolinaADS.get());
    // Comes after the tank is filled and the panel hidden. Drawn earlier, the gauge would still
    // read the old level and, on an empty tank, open the panel again.
    AtualizarGasolinaCarroUI();
}
