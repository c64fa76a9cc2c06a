/*
 * Loads the town and takes its GameController through the states a player passes: on foot, getting
 * in, driving, getting out. EntrarCarro, SETENTER and Entrar form a chain in which each step
 * builds on the state left by the one before, and SairCarro, SETEXIT and Sair undo it in turn.
 * Control of the car, the active camera and the character's parent change hands at different steps
 * of that chain. Several other tests set one input by hand, call one method and compare the result
 * with a table.
 */
#include "game/GameController.h"

#include "CidadeFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "packages/camera_rig/FreeLookRig.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/ToroBlockPortaMala.h"

namespace {

using eng::Vec3;

// Exactly one of the two cameras is on: the car's while driving, the character's on foot.
void umaCamera(bool dirigindo) {
    const GameController& g = *GameController::Instance();
    // activeInHierarchy also counts the parents. After each change of view the camera that is off
    // hangs under the one that is on, so a camera switched on while still below the other would
    // fail here.
    EXPECT_EQ(g.cameraCarro->activeInHierarchy(), dirigindo);
    EXPECT_EQ(g.playerComponentes.cameraPersonagem->activeInHierarchy(), !dirigindo);
}

float distancia(const eng::GameObject& a, const eng::Transform* b) { return glm::distance(a.transform().position(), b->position()); }

TEST_F(Cidade, StartUpWiresTheSpawnedCharacterAndCar) {
    carregar();
    GameController& g = gc();
    auto* personagem = PersonagemController::Instance();
    EXPECT_EQ(g.playerComponentes.player.get(), &player());
    EXPECT_EQ(g.playerComponentes.playerCharacter.get(), &character());
    EXPECT_EQ(g.playerComponentes.AnimPlayer.get(), player().GetComponent<eng::Animator>());
    // Pointers are compared, not values: the cameras and limb targets have to belong to the
    // character and car that exist in this run.
    EXPECT_EQ(g.playerComponentes.VisaoCam01->Follow.get(), personagem->cameraAux.seguir01.get());
    EXPECT_EQ(g.playerComponentes.VisaoCam02->LookAt.get(), personagem->cameraAux.focus02.get());
    EXPECT_EQ(g.ik.LegPoleR.get(), personagem->ik.LegPoleR.get());
    EXPECT_EQ(g.posPlayer.get(), carro().player.posPlayerFora.get());
    EXPECT_EQ(g.posPlayerDentro.get(), carro().player.posPlayerDentro.get());
    EXPECT_EQ(g.playerComponentes.audioListner->transform().parent(), &player().transform());
    EXPECT_EQ(store->GetInt("numPlayerMusica"), 1);
    EXPECT_FALSE(ativo("Canvas/PainelCarro"));
    umaCamera(false);
    EXPECT_TRUE(ativo("Canvas/Fade"));
    frames(181);
    EXPECT_FALSE(ativo("Canvas/Fade"));
}

// Getting in and out through the buttons and the clips' events, step by step; once with the small
// trailer in the scene (the driver-door collider shows while getting out) and once without.
TEST_F(Cidade, GettingInAndOutStepByStep) {
    for (bool comCarretinha : {true, false}) {
        SCOPED_TRACE(comCarretinha ? "with a trailer" : "without a trailer");
        carregar();
        if (!comCarretinha) {
            // The trailers are removed before anything else happens, and a frame is run, so that
            // the getting-out step finds none.
            for (Carretinha* c : eng::FindObjectsOfType<Carretinha>()) eng::Destroy(&c->gameObject());
            frames(1);
        }
        GameController& g = gc();
        Carro& c = carro();
        eng::GameObject& p = player();
        auto* box = PersonagemController::Instance()->personagem.boxColliderPlayer.get();

        // The character steps into the car's zone: the button, and the limb targets on the car.
        // (after the car's start-up has taken driving away from it, 0.3 s in)
        p.transform().setPosition(c.player.posPlayerFora->position() + Vec3(-0.5f, 0, 0));
        frames(25);
        EXPECT_TRUE(ativo("CanvasPlayer/bntEntrarCarro"));
        EXPECT_EQ(g.ik.HandIKL->transform().parent(), &c.ik.HandIKL->transform());
        EXPECT_EQ(g.ik.LegPoleR->transform().parent(), &c.ik.LegPoleR->transform());

        // From here the character must not move by itself: its controller, script and box collider
        // go off and it is put at the outside point. The car already counts as occupied and as the
        // active vehicle, yet canControl stays false until Entrar.
        g.EntrarCarro();
        umaCamera(true);
        EXPECT_EQ(g.cameraCarro->transform().parent(), nullptr);
        EXPECT_EQ(g.playerComponentes.cameraPersonagem->transform().parent(), &g.cameraCarro->transform());
        EXPECT_TRUE(ativo("Canvas/PainelCarro"));
        EXPECT_FALSE(ativo("CanvasPlayer"));
        EXPECT_FALSE(ativo("VisaoCam01"));
        EXPECT_FALSE(ativo("VisaoCam02"));
        EXPECT_FALSE(g.playerComponentes.ShadowPlayer->enabled());
        EXPECT_TRUE(g.playerComponentes.AnimPlayer->GetBool("EntrarCarro"));
        EXPECT_FALSE(g.playerComponentes.playerCharacterController->enabled());
        EXPECT_FALSE(character().enabled());
        EXPECT_FALSE(box->enabled());
        EXPECT_LT(distancia(p, g.posPlayer.get()), 1e-4f);
        EXPECT_EQ(g.musica->transform().parent(), &c.chassiCarro->transform());
        EXPECT_TRUE(c.carro.playerDentroCarro);
        EXPECT_EQ(pkg::VehicleSceneManager::Instance()->activePlayerVehicle.get(), &controlador());
        EXPECT_FALSE(controlador().canControl);

        // SETENTER: the glide to the seat.
        evento("SETENTER");
        EXPECT_TRUE(g.MovendoParaDentro());
        EXPECT_FALSE(g.MovendoParaFora());
        const float antes = distancia(p, g.posPlayerDentro.get());
        frames(1);
        EXPECT_LT(distancia(p, g.posPlayerDentro.get()), antes);

        // Entrar: seated, riding on the chassis; on the tow truck's deck the car stays out of control.
        c.emCimaReboque = true;
        // Entrar is sent twice, so that emCimaReboque alone is changed between the refused control
        // and the granted one.
        evento("Entrar");
        EXPECT_FALSE(controlador().canControl);
        c.emCimaReboque = false;
        evento("Entrar");
        EXPECT_FALSE(g.MovendoParaDentro());
        EXPECT_TRUE(controlador().canControl);
        EXPECT_EQ(p.transform().parent(), &c.chassiCarro->transform());
        umaCamera(true);

        // SairCarro takes away control and occupancy at once and frees the character from the
        // chassis at the inside point, but the car's camera stays on until Sair, after the glide
        // out.
        g.SairCarro();
        EXPECT_FALSE(ativo("Canvas/PainelCarro"));
        EXPECT_FALSE(controlador().canControl);
        EXPECT_FALSE(g.playerComponentes.AnimPlayer->GetBool("EntrarCarro"));
        EXPECT_EQ(c.portas.colPortaFL->activeSelf(), comCarretinha);
        EXPECT_EQ(p.transform().parent(), nullptr);
        EXPECT_LT(distancia(p, g.posPlayerDentro.get()), 1e-4f);
        EXPECT_FALSE(c.carro.playerDentroCarro);
        umaCamera(true);

        evento("SETEXIT");
        EXPECT_TRUE(g.MovendoParaFora());
        EXPECT_FALSE(g.MovendoParaDentro());

        evento("Sair");
        umaCamera(false);
        EXPECT_EQ(g.playerComponentes.cameraPersonagem->transform().parent(), nullptr);
        EXPECT_EQ(g.cameraCarro->transform().parent(), &g.playerComponentes.cameraPersonagem->transform());
        EXPECT_TRUE(g.playerComponentes.ShadowPlayer->enabled());
        EXPECT_FALSE(c.portas.colPortaFL->activeSelf());
        EXPECT_FALSE(g.MovendoParaFora());
        EXPECT_TRUE(ativo("CanvasPlayer"));
        EXPECT_TRUE(ativo("CanvasPlayer/eventCF"));
        EXPECT_TRUE(ativo("VisaoCam01"));
        EXPECT_FALSE(ativo("VisaoCam02"));
        EXPECT_LT(distancia(p, g.posPlayer.get()), 1e-4f);
        EXPECT_TRUE(g.playerComponentes.playerCharacterController->enabled());
        EXPECT_TRUE(character().enabled());
        EXPECT_TRUE(box->enabled());
        // The character is turned to the identity rotation on purpose, so that only a later
        // correction can line it up with the outside point. The absolute dot product is used
        // because q and -q are the same rotation.
        p.transform().setRotation(eng::Quat(1, 0, 0, 0));
        frames(8);
        EXPECT_NEAR(std::abs(glm::dot(p.transform().rotation(), g.posPlayer->rotation())), 1.0f, 1e-4f) << "turned again 0.1 s later";
    }
}

TEST_F(Cidade, TheFuelGaugeFollowsTheTank) {
    carregar();
    const eng::Color vermelho(1, 0, 0, 1), verde(0, 1, 0, 1);
    // The fill is fuel over capacity, held within 0 to 1. 18.6 / 62 = 0.3 is still red and 18.7 /
    // 62 = about 0.3016 is green, so the limit belongs to red. A negative tank reads as empty, and
    // a capacity of 0 gives fill 0 instead of a division by zero.
    struct Caso {
        float combustivel, capacidade, fill;
        bool vermelha, painel;
    } casos[] = {
        {62, 62, 1, false, false}, {18.6f, 62, 0.3f, true, false}, {18.7f, 62, 18.7f / 62, false, false},
        {0, 62, 0, true, true},    {-4, 62, 0, true, true},        {10, 0, 0, true, true},
    };
    eng::Image* gauge = gc().gasolinaUI.get();
    eng::GameObject* painel = gc().painelGasolinaADS.get();
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.combustivel << " of " << k.capacidade);
        painel->SetActive(false);
        controlador().fuelTank = k.combustivel;
        controlador().fuelTankCapacity = k.capacidade;
        gc().AtualizarGasolinaCarroUI();
        EXPECT_NEAR(gauge->fillAmount(), k.fill, 1e-5f);
        EXPECT_EQ(gauge->color(), k.vermelha ? vermelho : verde);
        EXPECT_EQ(painel->activeSelf(), k.painel);
    }
}

TEST_F(Cidade, TheLeaveButtonShowsOnlyAtRestWithTheDoorShut) {
    carregar();
    // The size of the speed counts, not its sign: 0.09 shows the button, 0.1 and -3 hide it. An
    // open door hides it even at rest.
    struct Caso {
        float velocidade;
        bool porta, mostra;
    } casos[] = {{0, false, true}, {0.09f, false, true}, {0.1f, false, false}, {-3, false, false}, {40, false, false}, {0, true, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.velocidade << (k.porta ? " door open" : ""));
        // The stepping comes first, and speed and door are set only after it, so the car's own
        // updates cannot overwrite them before Update is called by hand.
        ateQuadroMultiplo(25);
        controlador().speed = k.velocidade;
        carro().portas.portaFL = k.porta;
        // The button starts in the wrong state, so a match proves that Update set it.
        gc().BotaoSair->SetActive(!k.mostra);
        gc().Update();
        EXPECT_EQ(gc().BotaoSair->activeSelf(), k.mostra);
    }
}

TEST_F(Cidade, TheCharacterCastsNoShadowOnSmallDevices) {
    // The size is overridden before the load, so the scene starts up with it; 1500 still counts as
    // small, 1501 does not.
    for (int memoria : {1500, 1501}) {
        eng::SystemInfo::overrideSystemMemorySize(memoria);
        carregar();
        EXPECT_EQ(gc().playerComponentes.ShadowPlayer->gameObject().activeSelf(), memoria > 1500) << memoria;
    }
}

TEST_F(Cidade, TheFarClipFollowsTheQualityLevel) {
    carregar();
    eng::Camera* cam = gc().cam.get();
    for (auto [nivel, distancia] : {std::pair{0, 150.0f}, {1, 200.0f}, {2, 300.0f}, {3, 600.0f}, {4, 123.0f}, {-1, 123.0f}}) {
        // 123 is a marker value: levels 0 to 3 replace it, while 4 and -1, outside that range,
        // must leave it as it was.
        cam->farClipPlane = 123;
        store->SetInt("Qualidade", nivel);
        gc().FarClipCameras();
        EXPECT_EQ(cam->farClipPlane, distancia) << nivel;
    }
}

// The boot-block zone on the car reaches the scene's boot slider and button through the scene state,
// with the slider's wanted visibility following the boot button's presses.
TEST_F(Cidade, TheBootZoneReachesTheScenesBootControls) {
    carregar();
    ASSERT_NE(ToroBlockPortaMala::controlesDaCena, nullptr);
    // The result is a snapshot: c is not updated by the press that follows, so the function is
    // called again to see the change.
    ControlesPortaMala c = ToroBlockPortaMala::controlesDaCena();
    EXPECT_EQ(c.slide, &gc().slideAbrirPortaMala->gameObject());
    EXPECT_EQ(c.botao, gc().bntPortaMala.get());
    EXPECT_FALSE(c.mostrarSlide);
    gc().MostrarEscondeSlidePortaMala();
    EXPECT_TRUE(ToroBlockPortaMala::controlesDaCena().mostrarSlide);
    EXPECT_TRUE(c.slide->activeSelf());
    // The function has to stay callable after its controller is gone, because the zone sits on the
    // car and may ask later; it then hands out null for both controls.
    eng::Destroy(&gc().gameObject());
    frames(1);
    c = ToroBlockPortaMala::controlesDaCena();
    EXPECT_EQ(c.slide, nullptr);
    EXPECT_EQ(c.botao, nullptr);
}

}  // namespace
