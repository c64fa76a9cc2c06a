// The car templates we ship (content/resources/Carros/). Each is started in the real driving scene on an
// empty store: it loads, passes the car's content check, and its first frame shows the template's own
// defaults. The table says what each template is meant to be, so a lost override in a derived file (a
// default, a door count, a feature) fails here; and every variant each template has can be shown.
#include "CarFixture.h"
#include "ConteudoEnviado.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "media/MixerControllerSOM.h"
#include "engine/input/Input.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct CarroEnviado {
    const char* caminho;
    const char* categoria;  // the menu holder it belongs in; "" for the shared bases
    int idCarro;
    bool jeitoNovo;
    int qtdPortas;
    int rodaPadrao, roncoInicial, tamanhoPneu, numTracao;
    float posRodaFrenteInit, posRodaTrasInit;
    bool portaMalaAbafaSom;
    bool temLona, temCapota, temTetoSolar, policia;
};

std::ostream& operator<<(std::ostream& os, const CarroEnviado& c) { return os << c.caminho; }

// clang-format off
const CarroEnviado kCarros[] = {
    // caminho                   categoria  id  novo   portas roda ronco pneu tracao frente tras abafa  lona   capota teto   policia
    {"Carros/CarroBase",         "",        0,  true,  2,     0,   0,    4,   2,     0,     0,    true,  false, false, false, false},
    {"Carros/CarroBase4Portas",  "",        0,  true,  4,     0,   0,    4,   2,     0,     0,    true,  false, false, false, false},
    {"Carros/Carro0",            "hatch",   0,  true,  2,     1,   0,    4,   1,     0,     0,    true,  false, false, true,  false},
    {"Carros/Carro1",            "sedan",   1,  false, 4,     2,   1,    5,   2,     0.1f,  0.1f, true,  false, false, false, true},
    {"Carros/Carro2",            "pickup",  2,  true,  2,     3,   2,    7,   3,     0.2f,  0.3f, false, true,  false, false, false},
    {"Carros/Carro3",            "suv",     3,  true,  4,     4,   3,    8,   3,     0.15f, 0.15f,true,  false, false, true,  false},
    {"Carros/Carro4",            "premium", 4,  true,  2,     5,   1,    3,   2,     0.05f, 0.1f, true,  false, true,  false, false},
    {"Carros/Carro5",            "van",     5,  false, 4,     6,   0,    6,   2,     0,     0.05f,false, false, false, false, false},
};
// clang-format on

const std::filesystem::path kPastaCarros = std::filesystem::path(GARAGEM_CONTENT_DIR) / "resources" / "Carros";

// The indices of the active children among the first `n` children.
std::vector<int> ativos(const eng::GameObject* pai, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (eng::GameObject* f = filho(pai, i); f && f->activeSelf()) out.push_back(i);
    return out;
}

TEST(CarrosEnviados, TheTableListsEveryTemplateAndCoversEveryMenuCategoryAndFeature) {
    std::set<std::string> arquivos, tabela;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(kPastaCarros, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json")
            arquivos.insert("Carros/" + std::filesystem::relative(it->path(), kPastaCarros).replace_extension().generic_string());
    for (const auto& c : kCarros) tabela.insert(c.caminho);
    EXPECT_EQ(arquivos, tabela) << "every shipped car template needs a row in kCarros";

    std::set<std::string> categorias;
    std::set<int> ids;
    bool novo = false, antigo = false, duas = false, quatro = false, lona = false, capota = false, teto = false, policia = false;
    bool abafa = false, naoAbafa = false;
    for (const auto& c : kCarros) {
        if (!*c.categoria) continue;
        categorias.insert(c.categoria);
        EXPECT_TRUE(ids.insert(c.idCarro).second) << c.caminho << " repeats car number " << c.idCarro;
        (c.jeitoNovo ? novo : antigo) = true;
        (c.qtdPortas == 4 ? quatro : duas) = true;
        (c.portaMalaAbafaSom ? abafa : naoAbafa) = true;
        lona |= c.temLona, capota |= c.temCapota, teto |= c.temTetoSolar, policia |= c.policia;
    }
    EXPECT_EQ(categorias, (std::set<std::string>{"suv", "premium", "sedan", "pickup", "hatch", "van"}));
    EXPECT_TRUE(novo && antigo) << "both body material schemes";
    EXPECT_TRUE(duas && quatro) << "two- and four-door cars";
    EXPECT_TRUE(abafa && naoAbafa) << "cars with and without the boot muffling the music";
    EXPECT_TRUE(lona && capota && teto && policia) << "a tarp, a convertible roof, a sunroof and a police car";
}

class CarroEnviadoTest : public ConteudoEnviadoTest<CarroEnviado> {
protected:
    // The driving scene without its own car, so the tested car is the only one and the single instance.
    void cenaSemCarro() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
        engine.step(1.0f / 60);  // the scene spawns its car on its first frame
        for (Carro* c : eng::FindObjectsOfType<Carro>(true)) eng::Destroy(&c->gameObject());
        engine.step(1.0f / 60);
        ASSERT_EQ(Carro::Instance(), nullptr);
        store->DeleteAll();  // what the spawned car stored under car 0 is not the tested template's
    }
};

TEST_P(CarroEnviadoTest, LoadsPassesItsCheckAndStartsWithItsDefaults) {
    const CarroEnviado& e = GetParam();
    ASSERT_NO_FATAL_FAILURE(cenaSemCarro());
    const eng::Template* t = eng::Resources::Load(e.caminho);
    ASSERT_NE(t, nullptr);
    eng::GameObject* go = eng::Instantiate(*t);
    ASSERT_NE(go, nullptr);
    Carro* c = go->GetComponent<Carro>();
    ASSERT_NE(c, nullptr);
    std::vector<std::string> problemas;
    c->CheckContent(problemas);
    EXPECT_EQ(problemas, std::vector<std::string>{});

    // What the template says, before start-up overwrites the defaults with the stored values.
    EXPECT_EQ(c->carro.idCarro, e.idCarro);
    EXPECT_EQ(c->jeitoNovo, e.jeitoNovo);
    EXPECT_EQ(c->portas.qtdPortas, e.qtdPortas);
    EXPECT_EQ(c->carro.portaMalaAbafaSom, e.portaMalaAbafaSom);
    EXPECT_EQ(c->extraCarro.temLona, e.temLona);
    EXPECT_EQ(c->extraCarro.temCapota, e.temCapota);
    EXPECT_EQ(c->extraCarro.temTetoSolar, e.temTetoSolar);
    EXPECT_EQ(c->carroSkin.policia, e.policia);
    EXPECT_EQ(c->rodas.posRodaFrenteInit, e.posRodaFrenteInit);
    EXPECT_EQ(c->rodas.posRodaTrasInit, e.posRodaTrasInit);

    eng::log::Capture log;
    engine.step(1.0f / 60);
    EXPECT_FALSE(log.contains("outside")) << "no stored or default number needed replacing";

    // Rim: the standard one on all four wheels, every other rim hidden, the extra child untouched.
    ASSERT_GE(c->rodas.qtdAros, 7) << "at least eight rims";
    EXPECT_EQ(c->rodas.rodaSelecionada, e.rodaPadrao);
    const eng::Ref<eng::GameObject>* rodas[] = {&c->rodas.FL, &c->rodas.FR, &c->rodas.RL, &c->rodas.RR};
    const auto [escala, raio] = c->tamanhoRodas.par(e.tamanhoPneu);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        eng::GameObject* modelo = filho(rodas[r]->get(), 0);
        ASSERT_NE(modelo, nullptr);
        EXPECT_EQ(ativos(modelo, c->rodas.qtdAros + 1), std::vector<int>{e.rodaPadrao});
        EXPECT_TRUE(filho(modelo, c->rodas.qtdAros + 1)->activeSelf());
        ASSERT_TRUE(c->rodas.skineedMeshRendererRodas[static_cast<size_t>(r)]);
        EXPECT_EQ(&c->rodas.skineedMeshRendererRodas[static_cast<size_t>(r)]->gameObject(), filho(modelo, e.rodaPadrao));
        EXPECT_FLOAT_EQ(modelo->transform().localScale().x, escala);
        EXPECT_FLOAT_EQ(c->carro.controladorCarro->wheels()[static_cast<size_t>(r)]->radius(), raio);
        EXPECT_FLOAT_EQ(modelo->GetComponent<eng::Animator>()->GetFloat("fora"), r < 2 ? e.posRodaFrenteInit : e.posRodaTrasInit);
    }

    // Tyre size, drive, roar.
    EXPECT_EQ(c->rodas.tamanhoPneu, e.tamanhoPneu);
    EXPECT_EQ(c->carro.numTracao, e.numTracao);
    const pkg::WheelDrive tracoes[] = {pkg::WheelDrive::Front, pkg::WheelDrive::Rear, pkg::WheelDrive::All};
    EXPECT_EQ(c->carro.controladorCarro->driveType, tracoes[e.numTracao - 1]);
    ASSERT_GE(c->ronco.qtdRoncos, 2) << "at least three engine roars";
    EXPECT_EQ(c->ronco.roncoSelecionado, e.roncoInicial);
    EXPECT_EQ(ativos(c->ronco.roncos.get(), c->ronco.qtdRoncos + 1), std::vector<int>{e.roncoInicial});

    // No sound system yet: only "none" shows, and the LED parts are borrowed from sound system 1.
    ASSERT_GE(c->sonsCarro.qtdSons, 4) << "at least four sound systems besides none";
    EXPECT_EQ(ativos(c->sonsCarro.sons.get(), c->sonsCarro.qtdSons + 1), std::vector<int>{0});
    EXPECT_TRUE(c->sonsCarro.caixaDeSom && c->sonsCarro.ledsSomMeshRender && c->sonsCarro.LedSom_PointLight);
    MixerControllerSOM* mixer = MixerControllerSOM::Instance();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->audioLowPassFilters[0]->enabled(), e.portaMalaAbafaSom) << "a closed boot muffles only where set";

    // Door trims: trim 0 on every door, riding on its door.
    ASSERT_GE(c->portas.qtdForros, 2) << "at least three door trims";
    std::vector<std::pair<eng::GameObject*, eng::GameObject*>> forros = {{c->portas.forrosL.get(), c->portas.portaL.get()},
                                                                          {c->portas.forrosR.get(), c->portas.portaR.get()}};
    if (e.qtdPortas == 4) {
        forros.emplace_back(c->portas.forrosL02.get(), c->portas.portaL02.get());
        forros.emplace_back(c->portas.forrosR02.get(), c->portas.portaR02.get());
    }
    for (auto [grupo, porta] : forros) {
        ASSERT_TRUE(grupo && porta);
        EXPECT_EQ(ativos(grupo, c->portas.qtdForros + 1), std::vector<int>{0}) << grupo->name();
        EXPECT_EQ(grupo->transform().parent(), &porta->transform()) << grupo->name();
    }

    // No skin and no neon yet: the skin item is hidden and the shadow is on.
    EXPECT_EQ(c->carroSkin.numSkin, 0);
    ASSERT_TRUE(c->carroSkin.skinItem);
    EXPECT_FALSE(c->carroSkin.skinItem->activeSelf());
    EXPECT_FALSE(c->neonCarro.neon->enabled());
    EXPECT_TRUE(c->sombra.projetorSombra->enabled());

    // Three skins, the second showing the skin item (the beacon on the police car).
    ASSERT_EQ(c->carroSkin.skinsTextura.size(), 3u);
    EXPECT_TRUE(c->carroSkin.skinsTextura[1] && c->carroSkin.skinsTextura[2]);
    c->carroSkin.numSkin = 2;
    c->MudarCorCarro();
    EXPECT_TRUE(c->carroSkin.skinItem->activeSelf());
    if (e.policia) {
        ASSERT_TRUE(c->carroSkin.animatorSkinItem && c->carroSkin.giroFlexAudio);
        EXPECT_EQ(&c->carroSkin.animatorSkinItem->gameObject(), c->carroSkin.skinItem.get());
        EXPECT_TRUE(c->carroSkin.animatorSkinItem->HasParameter("giroflex"));
    }

    // The roof and bed parts the in-car panel offers.
    if (e.temLona) {
        ASSERT_TRUE(c->extraCarro.lonaAnimator && c->extraCarro.boxColiderLona);
        EXPECT_TRUE(c->extraCarro.lonaAnimator->HasParameter("abrirLona"));
        EXPECT_FALSE(c->extraCarro.boxColiderLona->activeSelf()) << "the tarp starts closed";
    }
    if (e.temCapota) {
        ASSERT_TRUE(c->extraCarro.colisorCapota);
        EXPECT_TRUE(c->extraCarro.colisorCapota->activeSelf()) << "the roof starts closed";
    }
    if (e.temTetoSolar) {
        EXPECT_NE(c->carro.animatorCarro->transform().Find("tetoSolar"), nullptr);
    }
}

// Every shipped car on the town's ground: parked it stays where it stands, and thrown into a full-lock
// turn at speed it slides round without rolling over (a centre of mass set too high tips it).
TEST_P(CarroEnviadoTest, StandsStillParkedAndStaysUprightThroughAFullLockTurn) {
    const CarroEnviado& e = GetParam();
    ASSERT_NO_FATAL_FAILURE(cenaSemCarro());
    for (Carretinha* t : eng::FindObjectsOfType<Carretinha>(true)) eng::Destroy(&t->gameObject());
    eng::GameObject* go = eng::Instantiate(*eng::Resources::Load(e.caminho));
    ASSERT_NE(go, nullptr);
    pkg::CarController* car = go->GetComponent<pkg::CarController>();
    ASSERT_NE(car, nullptr);
    auto seconds = [&](float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) engine.step(1.0f / 60);
    };
    seconds(1);
    const eng::Vec3 parked = go->transform().position();
    seconds(4);
    EXPECT_LT(glm::length(go->transform().position() - parked), 0.01f) << "the parked car crept";

    car->canControl = true;
    car->StartEngine();
    eng::Input::setAxis("Vertical", 1);
    seconds(3);
    EXPECT_GT(car->speed, 20.0f);
    eng::Input::setAxis("Horizontal", 1);
    float lowest = 1;
    for (int i = 0; i < 40; ++i) {
        seconds(0.1f);
        lowest = std::min(lowest, (go->transform().rotation() * eng::Vec3(0, 1, 0)).y);
    }
    eng::Input::releaseAll();
    EXPECT_GT(lowest, 0.9f) << "the car leaned over by more than 25 degrees";
}

// The driving scene around its car: the workshop's 26 finishes and 13 speaker designs all reach the
// speaker box, and the mixer has its two music players with their filters.
TEST_F(CarroEnviadoTest, TheDrivingSceneCarriesTheWholeSoundSystem) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    engine.step(1.0f / 60);
    Carro* c = Carro::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "Carro0");
    MixerControllerSOM* mixer = MixerControllerSOM::Instance();
    ASSERT_NE(mixer, nullptr);
    std::vector<std::string> problemas;
    mixer->CheckContent(problemas);
    EXPECT_EQ(problemas, std::vector<std::string>{});

    c->MudarSomPortaMala(c->sonsCarro.qtdSons);
    eng::log::Capture log;
    for (auto [numero, tipo, material] : {std::tuple{25, "CorCaixa", "CorCaixa (Instance)"},
                                          std::tuple{25, "CorCorneta", "CorCorneta (Instance)"},
                                          std::tuple{25, "CorTwister", "CorTwister (Instance)"},
                                          std::tuple{12, "AltoFalante", "AltoFalante (Instance)"}}) {
        c->MudarTexturaSomCarro(numero, tipo);
        const eng::Material* m = c->sonsCarro.caixaDeSom->findMaterial(material);
        ASSERT_NE(m, nullptr) << tipo;
        ASSERT_NE(m->mainTexture(), nullptr) << tipo;
        EXPECT_EQ(m->mainTexture()->name(), std::string(tipo == std::string("AltoFalante") ? "som_altofalante_12" : "som_textura_25"));
    }
    EXPECT_FALSE(log.contains("outside"));
}

INSTANTIATE_TEST_SUITE_P(Templates, CarroEnviadoTest, ::testing::ValuesIn(kCarros), [](const auto& info) {
    return std::filesystem::path(info.param.caminho).filename().string();
});


// The one active child of a variant parent, or -1 when not exactly one is active.
int unicoAtivo(eng::GameObject* pai, int ate) {
    int achado = -1;
    for (int i = 0; i <= ate; ++i)
        if (filho(pai, i)->activeSelf()) {
            if (achado >= 0) return -1;
            achado = i;
        }
    return achado;
}

// Starts the car up and shows each of its variants in turn.
void exercitar(carfix::Ambiente& a, Carro* c) {
    eng::log::Capture log;
    a.frame();

    for (int i = 0; i <= c->rodas.qtdAros; ++i) {
        c->MudarRodaCarro(i);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(unicoAtivo(carfix::modelo(c, r), c->rodas.qtdAros), i) << "rim " << i;
    }
    for (int n = 0; n < Carro::TamanhoRodas::kTamanhos; ++n) {
        c->MudarTamanhoRoda(n);
        EXPECT_FLOAT_EQ(carfix::modelo(c, 0)->transform().localScale().x, c->tamanhoRodas.par(n).first);
    }
    for (int i = 0; i <= c->sonsCarro.qtdSons; ++i) {
        c->MudarSomPortaMala(i);
        EXPECT_EQ(unicoAtivo(c->sonsCarro.sons.get(), c->sonsCarro.qtdSons), i) << "sound system " << i;
        EXPECT_TRUE(c->sonsCarro.caixaDeSom) << "sound system " << i;
    }
    for (int i = 0; i <= c->ronco.qtdRoncos; ++i) {
        c->MudarRonco(i);
        EXPECT_EQ(unicoAtivo(c->ronco.roncos.get(), c->ronco.qtdRoncos), i) << "roar " << i;
    }
    for (int i = 0; i <= c->portas.qtdForros; ++i) {
        c->MudarForroPortaFrente(i);
        if (c->portas.qtdPortas == 4) c->MudarForroPortaTras(i);
        EXPECT_EQ(unicoAtivo(c->portas.forrosL.get(), c->portas.qtdForros), i) << "trim " << i;
    }
    for (size_t skin = 0; skin < std::max<size_t>(1, c->carroSkin.skinsTextura.size()); ++skin) {
        c->carroSkin.numSkin = static_cast<int>(skin);
        c->MudarCorCarro();
    }
    c->MudarCorVidro();
    c->Retrovisor(true);
    c->NeonCarro(true);
    c->LedSomCarro(true);
    EXPECT_FALSE(log.contains("outside")) << "no variant number needed replacing";
}

TEST(CarrosEnviados, EveryVariantOfEveryShippedCarCanBeShown) {
    for (const CarroEnviado& e : kCarros) {
        const std::string caminho = e.caminho;
        SCOPED_TRACE(caminho);
        carfix::Ambiente a;
        a.montarCena();
        const eng::Template* t = eng::Resources::Load(caminho);
        ASSERT_NE(t, nullptr);
        Carro* c = eng::Instantiate(*t)->GetComponent<Carro>();
        ASSERT_NE(c, nullptr);
        std::vector<std::string> problemas;
        c->CheckContent(problemas);
        EXPECT_EQ(problemas, std::vector<std::string>{});
        exercitar(a, c);
    }
}

// The same walk on the test car, so the walk itself is known to work.
TEST(CarrosEnviados, TheTestCarPassesTheSameWalk) {
    carfix::Ambiente a;
    a.montarCena();
    carfix::Opcoes o;
    o.portas = 4;
    exercitar(a, a.criar(o));
}

}  // namespace
