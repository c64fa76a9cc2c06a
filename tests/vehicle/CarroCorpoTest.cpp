// The car's body: doors with their colliders and the enter-car button, windows, bonnet, boot with its
// sounds and muffling, the roofs and the tarp with their colliders, wipers, the driver's head, the
// workshop's change effects, door trims, neon and beacon.
#include "CarFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "media/MixerControllerSOM.h"
#include "packages/vehicle/DrivingCamera.h"
#include "vehicle/EventosCarroAnimacao.h"
#include "engine/render/Light.h"
#include "engine/audio/AudioLowPassFilter.h"

#include <gtest/gtest.h>

using namespace carfix;

namespace {

// The test car with an animated body (the shipped body controller), its sound player, door, roof and
// tarp colliders, a tarp animator and a beacon with its siren.
json carroComCorpo(Opcoes o, bool comGiroFlex = true) {
    // Extends the plain test car in two steps: first the objects are added, then the Carro's
    // fields are pointed at them by path. Names in the two halves have to match.
    json j = carro(o);
    for (const char* n : {"porta_a", "porta_f", "mala_a", "mala_f", "roda0", "roda1", "roda2", "roda3", "som0", "som1", "som2",
                          "som3", "som4", "sirene_teste"})
        eng::AudioClip::declare(n);
    for (auto& filho : j["children"]) {
        if (filho["name"] != "Corpo") continue;
        filho["components"].push_back({{"type", "Animator"}, {"fields", {{"controller", "CarroCorpo"}}}});
        // Starts disabled, which is what lets a test see the body's sound player wake up later.
        filho["components"].push_back({{"type", "AudioSource"}, {"enabled", false}, {"fields", {{"playOnAwake", false}}}});
        filho["components"].push_back({{"type", "EventosCarroAnimacao"},
                                       {"fields",
                                        {{"abrirPortaCarro", "porta_a"},
                                         {"fecharPortaCarro", "porta_f"},
                                         {"abrirPortaMalaCarro", "mala_a"},
                                         {"fecharPortaMalaCarro", "mala_f"},
                                         {"somMudarRoda", {"roda0", "roda1", "roda2", "roda3"}},
                                         {"somMudarCaixaSom", {"som0", "som1", "som2", "som3", "som4"}}}}});
    }
    json colisores = json::array();
    for (const char* n : {"ColPortaFL", "ColPortaFR", "ColPortaRL", "ColPortaRR"}) {
        json c = objeto(n, {{{"type", "BoxCollider"}}});
        // Starting states follow a closed car: the door and tarp colliders are off and the roof's
        // is on. Tests that toggle once and expect the opposite depend on this.
        c["active"] = false;
        colisores.push_back(c);
    }
    j["children"].push_back(objeto("ColisoresPortas", json::array(), colisores));
    j["children"].push_back(objeto("ColisorCapota", {{{"type", "BoxCollider"}}}));
    json lonaCol = objeto("ColisorLona", {{{"type", "BoxCollider"}}});
    lonaCol["active"] = false;
    j["children"].push_back(lonaCol);
    j["children"].push_back(objeto("Lona", {{{"type", "Animator"}, {"fields", {{"controller", "Lona"}}}}}));
    // This reference stays valid while the beacon is added further down, since that grows the
    // children array and not the components.
    json& campos = j["components"][2]["fields"];
    campos["eventosCarroAnimacao"] = "Corpo";
    campos["carro"]["animatorCarro"] = "Corpo";
    campos["portas"].update({{"colPortaFL", "ColisoresPortas/ColPortaFL"}, {"colPortaFR", "ColisoresPortas/ColPortaFR"}});
    // All four door colliders exist on every car, but a two-door car gets no reference to the rear
    // pair.
    if (o.portas == 4)
        campos["portas"].update({{"colPortaRL", "ColisoresPortas/ColPortaRL"}, {"colPortaRR", "ColisoresPortas/ColPortaRR"}});
    campos["extraCarro"].update({{"temCapota", true},
                                 {"colisorCapota", "ColisorCapota"},
                                 {"lonaAnimator", "Lona"},
                                 {"boxColiderLona", "ColisorLona"}});
    if (comGiroFlex) {
        // The animator and the siren sit on one object, which is why both fields below name the
        // same path.
        j["children"].push_back(objeto("GiroFlex", {{{"type", "Animator"}, {"fields", {{"controller", "GiroFlex"}}}},
                                                    {{"type", "AudioSource"}, {"fields", {{"clip", "sirene_teste"}, {"loop", true}, {"playOnAwake", false}}}}}));
        campos["carroSkin"].update({{"animatorSkinItem", "GiroFlex"}, {"giroFlexAudio", "GiroFlex"}, {"policia", true}});
    }
    return j;
}

struct CarroCorpo : ::testing::Test {
    Ambiente a;
    Carro* c = nullptr;
    void montar(Opcoes o = {}, bool comGiroFlex = true) {
        a.montarCena();
        c = eng::InstantiateJson(carroComCorpo(o, comGiroFlex))->GetComponent<Carro>();
        a.segundos(0.6f);  // start-up, and the body's sound player wakes after half a second
    }
    // These helpers dereference without checking, so they may be used only once c is set and
    // start-up has run.
    eng::Animator& corpo() const { return *c->carro.animatorCarro; }
    eng::AudioSource& fonte() const { return *c->eventosCarroAnimacao->audioSource; }
    eng::Button& entrar() const { return *GameController::Instance()->auxCarro.bntEntrarCarro; }
    bool abafado() const { return MixerControllerSOM::Instance()->audioLowPassFilters[0]->enabled(); }
    // Counts every one-shot of that clip since the car was created, not since the last call.
    // Expected numbers therefore grow through a test.
    int tocados(const char* clip) const {
        int n = 0;
        for (const auto& s : fonte().oneShots()) n += s.clip->name() == clip;
        return n;
    }
};

TEST_F(CarroCorpo, EachDoorTogglesItsFlagAnimatorAndColliderAndTheDriversDoorBlocksGettingIn) {
    montar({.portas = 4});
    struct Linha {
        int porta;
        const char* parametro;
        // A pointer to member lets each row name the flag it expects to change, so one loop body
        // covers all four doors.
        bool Carro::Portas::*flag;
        const char* colisor;
    };
    const Linha portas[] = {{1, "portaFL", &Carro::Portas::portaFL, "ColisoresPortas/ColPortaFL"},
                            {2, "portaFR", &Carro::Portas::portaFR, "ColisoresPortas/ColPortaFR"},
                            {3, "portaRL", &Carro::Portas::portaRL, "ColisoresPortas/ColPortaRL"},
                            {4, "portaRR", &Carro::Portas::portaRR, "ColisoresPortas/ColPortaRR"}};
    for (const Linha& l : portas) {
        SCOPED_TRACE(l.parametro);
        // Each door is opened and shut again before the next row. Door 1 is therefore the only one
        // that can block the enter button, and only while it is open.
        for (bool aberta : {true, false}) {
            c->AbrirFecharPortas(l.porta);
            EXPECT_EQ(c->portas.*l.flag, aberta);
            EXPECT_EQ(corpo().GetBool(l.parametro), aberta);
            EXPECT_EQ(acha(c, l.colisor)->activeSelf(), aberta);
            EXPECT_EQ(entrar().interactable(), !(l.porta == 1 && aberta));
        }
    }
}

TEST_F(CarroCorpo, DoorClipsPlayTheirSoundsAsTheDoorOpensAndShuts) {
    montar();
    c->AbrirFecharPortas(1);
    // The sounds belong to the door animation, so time has to pass before they can be counted;
    // right after the call there would be none.
    a.segundos(1.0f);
    EXPECT_EQ(tocados("porta_a"), 1);
    EXPECT_EQ(tocados("porta_f"), 0);
    c->AbrirFecharPortas(1);
    a.segundos(1.0f);
    EXPECT_EQ(tocados("porta_f"), 1);
}

TEST_F(CarroCorpo, WorkshopDoorsMoveTheAnimatorOnlySoALaterToggleStillOpens) {
    montar({.portas = 4});
    c->AbrirFecharPortasFrenteOficina(true);
    c->AbrirFecharPortasTrasOficina(true);
    for (const char* p : {"portaFL", "portaFR", "portaRL", "portaRR"}) EXPECT_TRUE(corpo().GetBool(p)) << p;
    // The animator says open while the flag still says shut. This gap is intended: the next toggle
    // turns false into true, so the door opens, where a flag set by the workshop would have made
    // it close.
    EXPECT_FALSE(c->portas.portaFL);
    EXPECT_FALSE(acha(c, "ColisoresPortas/ColPortaFL")->activeSelf());
    c->AbrirFecharPortas(1);
    EXPECT_TRUE(c->portas.portaFL);
    EXPECT_TRUE(corpo().GetBool("portaFL"));
    c->AbrirFecharPortaL(false);
    EXPECT_FALSE(corpo().GetBool("portaFL"));
}

TEST_F(CarroCorpo, NumbersOutsideOneToFourChangeNoDoorOrWindow) {
    montar({.portas = 4});
    // 0 and 5 are the nearest numbers outside the valid range on either side.
    for (int n : {0, 5, -1}) {
        c->AbrirFecharPortas(n);
        c->RegularVidros(n, 0.7f);
    }
    for (const char* p : {"portaFL", "portaFR", "portaRL", "portaRR"}) EXPECT_FALSE(corpo().GetBool(p));
    for (const char* v : {"vidroFL", "vidroFR", "vidroRL", "vidroRR"}) EXPECT_EQ(corpo().GetFloat(v), 0) << v;
    EXPECT_TRUE(entrar().interactable());
    const char* vidros[] = {"vidroFL", "vidroFR", "vidroRL", "vidroRR"};
    // Each window gets a different value, from 0.25 for window 1 to 1.0 for window 4, so two
    // swapped windows would be noticed.
    for (int n = 1; n <= 4; ++n) {
        c->RegularVidros(n, 0.25f * static_cast<float>(n));
        EXPECT_FLOAT_EQ(corpo().GetFloat(vidros[n - 1]), 0.25f * static_cast<float>(n));
    }
}

TEST_F(CarroCorpo, BootPlaysOneSoundPerCrossingAndMufflesOnlyWhenClosed) {
    montar({.portaMalaAbafaSom = true});
    c->AbrirPortaMala(0.0f);  // closed from the start: no closing sound
    EXPECT_EQ(tocados("mala_f"), 0);
    struct Passo {
        float abertura;
        bool aberto, abafado;
        int aberturas, fechamentos;
    };
    // The limit is inclusive at 0.02: that value opens the boot and 0.019 shuts it. Going from 0.5
    // to 0.8 stays on the open side, so the count of opening sounds remains 1. The counts are
    // running totals, which is why the last row expects 2 and 2.
    const Passo passos[] = {{0.01f, false, true, 0, 0}, {0.5f, true, false, 1, 0}, {0.8f, true, false, 1, 0},
                            {0.0f, false, true, 1, 1},  {0.02f, true, false, 2, 1}, {0.019f, false, true, 2, 2}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.abertura);
        c->AbrirPortaMala(p.abertura);
        EXPECT_FLOAT_EQ(corpo().GetFloat("mala"), p.abertura);
        EXPECT_FLOAT_EQ(c->carro.portaMalaFloat, p.abertura);
        EXPECT_EQ(c->carro.portaMalaAberto, p.aberto);
        EXPECT_EQ(abafado(), p.abafado);
        EXPECT_EQ(tocados("mala_a"), p.aberturas);
        EXPECT_EQ(tocados("mala_f"), p.fechamentos);
    }
}

TEST_F(CarroCorpo, ABootWithoutTheSoundSystemNeverMuffles) {
    // The same opening and closing as above, but with the option off the closed boot must leave
    // the filter disabled.
    montar({.portaMalaAbafaSom = false});
    c->AbrirPortaMala(0.5f);
    c->AbrirPortaMala(0.0f);
    EXPECT_FALSE(abafado());
}

TEST_F(CarroCorpo, RoofsTarpBonnetAndWipersToggleWithTheirColliders) {
    montar();
    eng::GameObject* capota = acha(c, "ColisorCapota");
    eng::GameObject* lona = acha(c, "ColisorLona");
    eng::Animator& lonaAnim = *c->extraCarro.lonaAnimator;
    // The first pass opens everything and the second shuts it, so each call is tested in both
    // directions. The roof and the tarp work in opposite ways: one collider goes when its part
    // opens, the other appears.
    for (bool aberto : {true, false}) {
        c->AbrirCapota();
        EXPECT_EQ(corpo().GetBool("capota"), aberto);
        EXPECT_EQ(capota->activeSelf(), !aberto) << "the roof's collider stands while it is closed";
        c->AbrirFecharLona();
        EXPECT_EQ(lonaAnim.GetBool("abrirLona"), aberto);
        EXPECT_EQ(lona->activeSelf(), aberto) << "the tarp's collider stands while it is open";
        c->AbrirTetoSolar();
        EXPECT_EQ(corpo().GetBool("tetoSolar"), aberto);
        c->AbrirCapoCarro();
        EXPECT_EQ(corpo().GetBool("capo"), aberto);
        c->LigarLimpadorVidro();
        EXPECT_EQ(corpo().GetBool("parabrisa"), aberto);
    }
}

TEST_F(CarroCorpo, HeadHidesAndShowsOnTheCharacterAndNothingWithoutOne) {
    montar();
    // Held as a separate reference because the car's own link is cleared below, and the animator
    // still has to be read after that.
    eng::Animator& p = *c->player.playerAnimator;
    c->EsconderCabeca();
    EXPECT_TRUE(p.GetBool("semCabecaCarro"));
    c->MostrarCabeca();
    EXPECT_FALSE(p.GetBool("semCabecaCarro"));
    c->player.playerAnimator = nullptr;
    c->EsconderCabeca();  // no character animator: nothing happens
    EXPECT_FALSE(p.GetBool("semCabecaCarro"));
}

TEST_F(CarroCorpo, TheDrivingCameraHidesTheHeadInItsInCarViewOnly) {
    montar();
    auto* camera = eng::FindObjectOfType<pkg::DrivingCamera>();
    c->SetTargetCamera();
    eng::Animator& p = *c->player.playerAnimator;
    camera->SetCameraMode(1);
    EXPECT_TRUE(p.GetBool("semCabecaCarro"));
    camera->ChangeCamera();  // on to the wheel view
    EXPECT_FALSE(p.GetBool("semCabecaCarro"));
    // One change has already left the in-car view; five more make six, which brings the cycle of
    // views round to it again.
    for (int i = 0; i < 5; ++i) camera->ChangeCamera();  // round to the in-car view again
    EXPECT_TRUE(p.GetBool("semCabecaCarro"));
    camera->SetCameraMode(0);
    EXPECT_FALSE(p.GetBool("semCabecaCarro"));
}

TEST_F(CarroCorpo, ChangeEffectsPlayOneOfTheFirstClipsAndOtherKindsDoNothing) {
    montar();
    // A fixed seed makes the picks repeatable. Thirty draws of each kind are plenty for every
    // allowed clip to turn up at least once, so the checks for "never" and "at least once" both
    // mean something.
    eng::Random::seed(7);
    for (int i = 0; i < 30; ++i) {
        c->EfeitoMudar("rodas");
        // Leaves each effect time to play before the next one is asked for.
        a.segundos(1.3f);
        c->EfeitoMudar("som");
        a.segundos(1.3f);
    }
    EXPECT_EQ(tocados("roda3"), 0) << "only the first three wheel sounds";
    EXPECT_EQ(tocados("som4"), 0) << "only the first four sound-system sounds";
    for (const char* n : {"roda0", "roda1", "roda2", "som0", "som1", "som2", "som3"}) EXPECT_GT(tocados(n), 0) << n;
    // The total is compared before and after, since the thirty rounds above have already filled
    // the list.
    const int antes = fonte().oneShotCount();
    c->EfeitoMudar("");
    c->EfeitoMudar("portas");
    a.segundos(1.3f);
    EXPECT_EQ(fonte().oneShotCount(), antes);
}

TEST_F(CarroCorpo, EffectSoundsWithoutClipsPlayNothing) {
    montar();
    auto* ev = c->eventosCarroAnimacao.get();
    // Cleared after start-up, so the pick itself has to cope with an empty list.
    ev->somMudarRoda.clear();
    // The pick normally covers the first four clips; with a single one it must shrink to the
    // list's length and not index past its end.
    ev->somMudarCaixaSom = {eng::AudioClip::byName("som0")};
    ev->SomEfeitoRodas();
    EXPECT_EQ(fonte().oneShotCount(), 0);
    ev->SomEfeitoSom();
    EXPECT_EQ(tocados("som0"), 1) << "one clip is picked among the one there is";
}

TEST_F(CarroCorpo, TheBodyIsSilentForHalfASecondAndTheMenuCarStaysMute) {
    // Written out in place of montar(), which runs 0.6 s and would skip the silent moment this
    // test looks at.
    a.montarCena();
    c = eng::InstantiateJson(carroComCorpo({}))->GetComponent<Carro>();
    a.frame();
    EXPECT_FALSE(fonte().enabled());
    a.segundos(0.6f);
    EXPECT_TRUE(fonte().enabled());
    EXPECT_FALSE(fonte().mute);

    Carro* vitrine = eng::InstantiateJson(carroComCorpo({.nome = "Vitrine", .carroMenu = true}))->GetComponent<Carro>();
    a.frame();
    // The menu car is silenced by mute, a setting separate from the enabled flag that wakes the
    // player after half a second.
    EXPECT_TRUE(vitrine->eventosCarroAnimacao->audioSource->mute);
}

TEST(CarroForros, TrimChoiceLeavesOneChildActiveInEachGroup) {
    for (int portas : {2, 4}) {
        SCOPED_TRACE(portas);
        Ambiente amb;
        amb.montarCena();
        Carro* carro = amb.criar({.forros = 3, .portas = portas});
        // The front gets trim 2 and the rear trim 1, so a mix-up of the two groups would show.
        amb.frame();
        carro->MudarForroPortaFrente(2);
        carro->MudarForroPortaTras(1);
        auto ativos = [&](const eng::Ref<eng::GameObject>& grupo) {
            std::vector<int> on;
            for (int i = 0; i < 3; ++i)
                if (filho(grupo.get(), i)->activeSelf()) on.push_back(i);
            return on;
        };
        const Carro::Portas& p = carro->portas;
        EXPECT_EQ(ativos(p.forrosL), std::vector<int>{2});
        EXPECT_EQ(ativos(p.forrosR), std::vector<int>{2});
        // The fallback of -1 is not a valid trim, so a choice that was never saved cannot pass for
        // a saved one.
        EXPECT_EQ(amb.prefs().GetInt(Ambiente::chave("somPortaFrente_carro", 3), -1), 2);
        if (portas == 4) {
            EXPECT_EQ(ativos(p.forrosL02), std::vector<int>{1});
            EXPECT_EQ(ativos(p.forrosR02), std::vector<int>{1});
            EXPECT_EQ(amb.prefs().GetInt(Ambiente::chave("somPortaTras_carro", 3), -1), 1);
            EXPECT_EQ(carro->portas.forroTrasSelecionado, 1);
        } else {
            EXPECT_EQ(carro->portas.forroTrasSelecionado, 0) << "a two-door car has no rear trims";
            EXPECT_FALSE(amb.prefs().HasKey(Ambiente::chave("somPortaTras_carro", 3)));
        }
    }
}

TEST_F(CarroCorpo, NeonAndShadowProjectorAreComplementsAndColourAppliesWhileOff) {
    montar();
    eng::Light& neon = *c->neonCarro.neon;
    eng::Projector& sombra = *c->sombra.projetorSombra;
    // The neon has not been switched on yet at this point, so the colour must reach the light
    // regardless of its state.
    c->ChangerColorNeonCarro({1, 0, 0, 1});
    EXPECT_EQ(neon.color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(c->neonCarro.vectorCorNeon, eng::Vec3(1, 0, 0));
    for (bool ligado : {true, false, true}) {
        c->NeonCarro(ligado);
        EXPECT_EQ(neon.enabled(), ligado);
        EXPECT_EQ(sombra.enabled(), !ligado);
    }
    // Only the field is written here. The light can have turned green only because
    // NeonCarroAplicar copied it over.
    c->neonCarro.corNeon = {0, 1, 0, 1};
    c->NeonCarroAplicar();
    EXPECT_EQ(neon.color, (eng::Color{0, 1, 0, 1})) << "lighting re-applies the neon colour";
}

TEST_F(CarroCorpo, NeonPulseKeepsItsLastIntensityWhenStopped) {
    montar();
    eng::Light& neon = *c->neonCarro.neon;
    c->NeonCarro(true);
    c->OscilarNeonCarro();
    EXPECT_TRUE(c->neonCarro.oscNeonCarro);
    // Thirty steps of 1/60 s, enough for the pulse to leave its starting point. The exact value is
    // not predicted, only its range of 20 to 100.
    a.segundos(0.5f, 1.0f / 60);
    const float pulsando = neon.intensity;
    EXPECT_GE(pulsando, 20.0f);
    EXPECT_LE(pulsando, 100.0f);
    c->OscilarNeonCarro();
    // A second half-second with the pulse stopped: any further change in intensity would mean that
    // it is still running.
    a.segundos(0.5f, 1.0f / 60);
    EXPECT_FLOAT_EQ(neon.intensity, pulsando);
    c->NeonCarro(false);
    c->NeonCarro(true);
    EXPECT_FLOAT_EQ(neon.intensity, pulsando);
}

TEST_F(CarroCorpo, BeaconModesZeroToTwoAndOthersChangeNothing) {
    montar();
    eng::Animator& giro = *c->carroSkin.animatorSkinItem;
    eng::AudioSource& sirene = *c->carroSkin.giroFlexAudio;
    struct Linha {
        int modo;
        bool luzes, sirene;
    };
    // The order matters, because an unknown mode must repeat the row before it. 3 follows 2 and
    // keeps lights and siren on; -1 follows 0 and keeps both off. The step from 3 back to 1 shows
    // the siren stopping while the lights stay on.
    for (Linha l : {Linha{1, true, false}, Linha{2, true, true}, Linha{3, true, true}, Linha{1, true, false}, Linha{0, false, false},
                    Linha{-1, false, false}}) {
        SCOPED_TRACE(l.modo);
        c->LigarGiroFlex(l.modo);
        EXPECT_EQ(giro.GetBool("giroflex"), l.luzes);
        EXPECT_EQ(sirene.isPlaying(), l.sirene);
    }
}

TEST(CarroSemGiroFlex, BeaconOperationDoesNothingWithoutBeacon) {
    Ambiente a;
    a.montarCena();
    // The second argument leaves out the beacon object and its references, so the operation meets
    // empty links.
    Carro* c = eng::InstantiateJson(carroComCorpo({}, false))->GetComponent<Carro>();
    a.frame();
    for (int modo : {0, 1, 2}) c->LigarGiroFlex(modo);  // must not fail
    EXPECT_FALSE(c->carroSkin.animatorSkinItem);
}

}  // namespace
