// The driving scene's controls on the car, the trailer and the character: the beacon cycle, LED and
// neon switches, roof and glasses locks, windows and camera views by number, suspension sliders,
// the music source, the in-car unmuffling, dancing, the emote boxes and the rewarded refuelling.
#include "vehicle/TrailerFixture.h"

#include "character_world/Character.h"
#include "character_world/PersonagemController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ControlesCena.h"
#include "media/MixerControllerSOM.h"
#include "packages/vehicle/DrivingCamera.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "packages/vehicle/CarController.h"

#include <gtest/gtest.h>
#include "engine/physics/WheelCollider.h"

using namespace carfix;

// A scene state as the controls see it: it owns the delayed calls that end the button locks.
class CenaTeste : public eng::Component {
    ENG_COMPONENT(CenaTeste, eng::Component)
    eng::Ref<eng::Button> bnt;
    // The controls find this method by the name "Destravar" when a lock runs out. It unlocks the
    // button kept in `bnt`, so `bnt` must be the same button that was handed to the control.
    void Destravar() { ControlesCena::DestravarBotao(bnt.get()); }
};
// Registers the type name, so that cena() can create the component from json.
ENG_REGISTER_COMPONENT(CenaTeste, "CenaTeste")
void CenaTeste::reflect(eng::ComponentBuilder<CenaTeste>& r) { r.method("Destravar", &CenaTeste::Destravar); }

namespace {

// Each test calls montar() first; until then `c` is null and the controls have no car to act on.
struct Controles : ::testing::Test {
    trailerfix::Ambiente a;
    Carro* c = nullptr;
    // The order matters: the scene first, then the car in it, then one frame so the new objects
    // have started before a control touches them.
    void montar(Opcoes o = {}) {
        a.montarCena();
        c = a.criar(o);
        a.frame();
    }
    eng::Slider* slider(const std::string& nome, float valor) {
        auto* s = eng::InstantiateJson(objeto(nome, {{{"type", "Slider"}}}))->GetComponent<eng::Slider>();
        // The maximum is raised before the value goes in, or a value such as the 42 used below
        // could be clamped. Setting it without notifying keeps the helper from firing the slider's
        // event.
        s->setMaxValue(100);
        s->SetValueWithoutNotify(valor);
        return s;
    }
    // Builds a scene state with a button as its child and connects the two, since the json leaves
    // `bnt` unset.
    CenaTeste* cena() {
        auto* go = eng::InstantiateJson(objeto("Cena", {{{"type", "CenaTeste"}}}, {objeto("Bnt", {{{"type", "Button"}}})}));
        auto* ct = go->GetComponent<CenaTeste>();
        ct->bnt = go->transform().Find("Bnt")->gameObject().GetComponent<eng::Button>();
        return ct;
    }
};

TEST_F(Controles, FourBeaconPressesGiveOneTwoZeroOne) {
    montar();
    // The car gets its beacon bar by hand. The audio source must not play by itself on waking, or
    // the siren would sound before the mode that turns it on.
    eng::GameObject* barra = eng::InstantiateJson(objeto(
        "Barra", {{{"type", "Animator"}, {"fields", {{"controller", "GiroFlex"}}}}, {{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}}));
    eng::AudioClip::declare("sirene_cena");
    barra->GetComponent<eng::AudioSource>()->clip = eng::AudioClip::byName("sirene_cena");
    c->carroSkin.animatorSkinItem = barra->GetComponent<eng::Animator>();
    c->carroSkin.giroFlexAudio = barra->GetComponent<eng::AudioSource>();
    // Passed by reference: GiroFlex moves it on with each press and the scene state keeps it
    // between presses.
    int modo = 0;
    struct Passo {
        int modo;
        bool luzes, sirene;
    };
    // Mode 1 is lights alone, 2 adds the siren and 0 turns both off. The fourth press proves that
    // the cycle starts again at 1.
    for (Passo p : {Passo{1, true, false}, Passo{2, true, true}, Passo{0, false, false}, Passo{1, true, false}}) {
        ControlesCena::GiroFlex(modo);
        EXPECT_EQ(modo, p.modo);
        EXPECT_EQ(c->carroSkin.animatorSkinItem->GetBool("giroflex"), p.luzes);
        EXPECT_EQ(c->carroSkin.giroFlexAudio->isPlaying(), p.sirene);
    }
}

TEST_F(Controles, SwitchingLedsOrNeonEndsTheirCyclingOnCarAndTrailer) {
    montar();
    Carretinha* t = a.criarCarretinha();
    a.frame();
    // The cycling flags are turned on by hand first, so that the switches have something to end.
    c->sonsCarro.rgbLedSom = true;
    t->som.rgbLedSom = true;
    c->neonCarro.oscNeonCarro = true;
    // The starting states are kept and compared inverted, so the test does not depend on how the
    // car and trailer are set up by default.
    const bool ledCarro = c->sonsCarro.ledSomCarroLigado, ledCarretinha = t->som.ledSomCarroLigado, neon = c->neonCarro.neonCarroLigado;
    ControlesCena::LigarDesligarLedSomCarro();
    ControlesCena::LigarDesligarLedSomCarretinha();
    ControlesCena::LigarDesligarNeonCarro();
    EXPECT_EQ(c->sonsCarro.ledSomCarroLigado, !ledCarro);
    EXPECT_EQ(t->som.ledSomCarroLigado, !ledCarretinha);
    EXPECT_EQ(c->neonCarro.neonCarroLigado, !neon);
    EXPECT_FALSE(c->sonsCarro.rgbLedSom);
    EXPECT_FALSE(t->som.rgbLedSom);
    EXPECT_FALSE(c->neonCarro.oscNeonCarro);
    // The cycling was just ended, so this press turns it back on.
    ControlesCena::LigarDesligarNeonOSC();
    EXPECT_TRUE(c->neonCarro.oscNeonCarro);
}

TEST_F(Controles, ARoofButtonStaysLockedForThreeSecondsAndTheGlassesForTwo) {
    montar();
    CenaTeste* ct = cena();
    eng::Button* b = ct->bnt.get();
    // Takes the scene state and the name of its method: the delayed call that unlocks the button
    // runs on that component, not on the car.
    ControlesCena::AbrirCapota(*ct, b, "Destravar");
    EXPECT_TRUE(c->carro._abrirCapota);
    EXPECT_FALSE(b->interactable());
    // 2.9 s and then 0.2 s more reach 3.1 s, so the checks fall on either side of the 3 s lock
    // without depending on the exact frame.
    a.segundos(2.9f);
    EXPECT_FALSE(b->interactable()) << "a second press within 3 s is impossible";
    a.segundos(0.2f);
    EXPECT_TRUE(b->interactable());

    bool oculos = false;
    eng::Animator* anim = c->player.playerAnimator.get();
    // `oculos` is flipped through its reference and copied to the animator's bool of the same
    // name. The lock lasts 2 s here, so 2.1 s is enough to get past it.
    ControlesCena::BotarTirarOculos(oculos, anim, *ct, b, "Destravar");
    EXPECT_TRUE(oculos);
    EXPECT_TRUE(anim->GetBool("oculos"));
    EXPECT_FALSE(b->interactable());
    a.segundos(2.1f);
    EXPECT_TRUE(b->interactable());
    // The same call takes the glasses off again: the control toggles, it does not set.
    ControlesCena::BotarTirarOculos(oculos, anim, *ct, b, "Destravar");
    EXPECT_FALSE(anim->GetBool("oculos"));
}

TEST_F(Controles, WindowsTakeTheirSlidersAndOutOfRangeNumbersChangeNothing) {
    montar();
    // The window parameters belong to the "CarroCorpo" controller, so the car is given an animator
    // that uses it.
    c->carro.animatorCarro =
        eng::InstantiateJson(objeto("Corpo", {{{"type", "Animator"}, {"fields", {{"controller", "CarroCorpo"}}}}}))->GetComponent<eng::Animator>();
    // Four different values in the order of `vidros`, so a window that reads its neighbour's
    // slider would show.
    std::array<const eng::Slider*, 4> sliders{slider("FL", 0.1f), slider("FR", 0.2f), slider("RL", 0.3f), slider("RR", 0.4f)};
    const char* vidros[] = {"vidroFL", "vidroFR", "vidroRL", "vidroRR"};
    // The numbers just outside 1 to 4. The sliders already hold values above 0, so a window moved
    // by mistake would no longer read 0.
    for (int n : {0, 5}) ControlesCena::RegularVidrosCarro(n, sliders);
    for (const char* v : vidros) EXPECT_EQ(c->carro.animatorCarro->GetFloat(v), 0) << v;
    for (int n = 1; n <= 4; ++n) {
        ControlesCena::RegularVidrosCarro(n, sliders);
        // Window numbers start at 1 and the arrays at 0: window 3 reads sliders[2] and sets
        // vidroRL to 0.3.
        EXPECT_FLOAT_EQ(c->carro.animatorCarro->GetFloat(vidros[n - 1]), 0.1f * static_cast<float>(n));
    }

    eng::GameObject* v1 = eng::InstantiateJson(objeto("VisaoCam01"));
    eng::GameObject* v2 = eng::InstantiateJson(objeto("VisaoCam02"));
    // View 3 does not exist, so both camera objects stay active as they were created. Views 2 and
    // 1 each activate their own object and deactivate the other.
    ControlesCena::PlayerMudarCamera(3, v1, v2);
    EXPECT_TRUE(v1->activeSelf());
    EXPECT_TRUE(v2->activeSelf());
    ControlesCena::PlayerMudarCamera(2, v1, v2);
    EXPECT_FALSE(v1->activeSelf());
    EXPECT_TRUE(v2->activeSelf());
    ControlesCena::PlayerMudarCamera(1, v1, v2);
    EXPECT_TRUE(v1->activeSelf());
    EXPECT_FALSE(v2->activeSelf());
}

TEST_F(Controles, SuspensionSlidersStoreUnderTheCurrentCarAndSkin) {
    // Must be stored before montar(), because the car picks up its skin while it is being set up.
    // The key is for car 3, the car the suspension keys below name too.
    a.prefs().SetInt("skinCarro3", 1);
    montar();
    ASSERT_EQ(c->carroSkin.numSkin, 1);
    ControlesCena::SetFrontSuspension(slider("Frente", 0.15f));
    ControlesCena::SetRearSuspension(slider("Tras", 0.25f));
    // The fallback of -1 is no possible slider value here, so a missing key cannot pass for a
    // stored one.
    EXPECT_FLOAT_EQ(a.prefs().GetFloat(Ambiente::chave("FrontSuspensionsDistance_", 3, 1), -1), 0.15f);
    EXPECT_FLOAT_EQ(a.prefs().GetFloat(Ambiente::chave("RearSuspensionsDistance_", 3, 1), -1), 0.25f);
    // The sliders also act on the wheels at once, not just on the stored values. One wheel per
    // axle is read, with different distances, so swapped axles would fail.
    EXPECT_FLOAT_EQ(c->carro.controladorCarro->frontLeftWheel.wheelCollider->suspensionDistance(), 0.15f);
    EXPECT_FLOAT_EQ(c->carro.controladorCarro->rearRightWheel.wheelCollider->suspensionDistance(), 0.25f);
}

TEST_F(Controles, TheRewardedVideoPutsTwentyInTheTankWhateverItHeldAndHidesThePanel) {
    montar();
    eng::GameObject* painel = eng::InstantiateJson(objeto("PainelGasolinaADS"));
    ControlesCena::AbastecerPorAds();
    // Asking for the video only notes which reward is due; the fuel comes with the second call,
    // after the video.
    EXPECT_EQ(a.prefs().GetString("tipoAds"), "gasolina");
    auto* cc = c->carro.controladorCarro.get();
    // One start below 20 and one above it, with a capacity of 15: the result is 20 in both cases,
    // so the amount is set outright, neither added to the tank nor limited by its capacity.
    for (float antes : {0.0f, 45.0f}) {
        cc->fuelTankCapacity = 15;
        cc->fuelTank = antes;
        // Shown again in each pass, because the pass before it hid the panel.
        painel->SetActive(true);
        ControlesCena::AbastecerPorAdsDpsDoAds(painel);
        EXPECT_FLOAT_EQ(cc->fuelTank, 20.0f);
        EXPECT_FALSE(painel->activeSelf());
    }
}

TEST_F(Controles, MusicSourceIsStoredAndRestartsTheFittedSystemEvenWithoutSpeakerCones) {
    montar();
    // A system must be fitted first; its object is child 2 of `sons`, matching the number passed
    // in.
    c->MudarSomPortaMala(2);
    eng::GameObject* som = filho(c->sonsCarro.sons.get(), 2);
    ASSERT_TRUE(som->activeSelf());
    ControlesCena::SetSomCarro(1);
    EXPECT_EQ(a.prefs().GetInt("numPlayerMusica", -1), 1);
    // The system is active again, or still, when the call returns: a restart must not leave it
    // switched off.
    EXPECT_TRUE(som->activeSelf());
}

TEST_F(Controles, InCarViewUnmufflesTheMusicAndOtherViewsLeaveIt) {
    montar();
    auto* mixer = MixerControllerSOM::Instance();
    auto* camera = eng::FindObjectOfType<pkg::DrivingCamera>();
    // Muffled by hand first, or there would be nothing for the in-car view to lift.
    mixer->Abafado(true);
    // Mode 0 is not the in-car view, so the filter stays on; mode 1 is, and the same call then
    // switches it off.
    camera->SetCameraMode(0);
    ControlesCena::DesabafarSomDentroCarro(camera);
    EXPECT_TRUE(mixer->audioLowPassFilters[0]->enabled());
    camera->SetCameraMode(1);
    ControlesCena::DesabafarSomDentroCarro(camera);
    EXPECT_FALSE(mixer->audioLowPassFilters[0]->enabled());
    // Despite the name, the slider's value is stored as the third-person field of view.
    ControlesCena::RegularDistanciaCamera(camera, slider("Distancia", 42));
    EXPECT_FLOAT_EQ(camera->thirdPersonFieldOfView, 42);
}

TEST_F(Controles, DancingSwitchesTheMovementOffAndTheEmoteBoxFollowsTheCharacter) {
    montar();
    auto* p = PersonagemController::Instance();
    // The movement component is added here so that the dance control has one to switch off;
    // DanceOff is set while `enabled` is cleared.
    auto* mov = p->personagem.player->AddComponent<TrqCharacter::Character>();
    ControlesCena::PlayerSetDance(mov, true);
    EXPECT_TRUE(mov->DanceOff);
    EXPECT_FALSE(mov->enabled());
    ControlesCena::PlayerSetDance(mov, false);
    EXPECT_TRUE(mov->enabled());
    eng::Animator* anim = c->player.playerAnimator.get();
    // The dance number goes to the animator as the float parameter "emotes", hence the float
    // comparison.
    ControlesCena::PlayerMudarDanca(anim, 2);
    EXPECT_FLOAT_EQ(anim->GetFloat("emotes"), 2);

    eng::GameObject* leo = eng::InstantiateJson(objeto("EmoteLeo"));
    eng::GameObject* leticia = eng::InstantiateJson(objeto("EmoteLeticia"));
    // Character 0 opens the first box and character 1 the second. The second pass also proves that
    // the box opened in the first one is closed again.
    for (int id : {0, 1}) {
        p->idPlayer = id;
        ControlesCena::AbrirCaixaEmote(leo, leticia);
        EXPECT_EQ(leo->activeSelf(), id == 0);
        EXPECT_EQ(leticia->activeSelf(), id == 1);
    }
}

TEST_F(Controles, WithoutATrailerOrAGateTheirControlsDoNothing) {
    // Only the car is created, so each call below must get by without a trailer, and the first
    // without a gate object.
    montar();
    ControlesCena::AbrirPortaoCasa(nullptr);
    ControlesCena::UsarReboque();
    ControlesCena::LigarDesligarLedSomCarretinha();
    ControlesCena::LigarDesligarRGBLedSomCarretinha();
    ControlesCena::AbrirPortaMalaCarretinha(slider("Mala", 1));
    ControlesCena::SettSuspensionCarretinha(slider("Susp", 0.2f));
    // The suspension slider did hold a value, but with no trailer to apply it to nothing is
    // stored.
    EXPECT_FALSE(a.prefs().HasKey("SuspencaoCarretinha_0"));
}

}  // namespace
