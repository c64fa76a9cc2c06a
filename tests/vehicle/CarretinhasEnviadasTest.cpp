// The trailer templates we ship (content/resources/Carretinha/), each placed behind the car of the real
// driving scene on an empty store: it loads, passes the trailer's content check, and its first frame
// shows the template's own defaults with the hitch free.
#include "ConteudoEnviado.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/TruckTrailer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// One row of expected values per template, written by hand here and not read from the template, so
// that an accidental edit to the content makes a test fail.
struct CarretinhaEnviada {
    const char* caminho;
    int idCarretinha;
    int qtdRodas;
    bool reboque;
    bool temPortaMala;
    int tamanhoPneu;
};

// Lets gtest print a failing row as its path.
std::ostream& operator<<(std::ostream& os, const CarretinhaEnviada& c) { return os << c.caminho; }

const CarretinhaEnviada kCarretinhas[] = {
    {"Carretinha/CarretinhaBase", 0, 2, false, true, 2},
    {"Carretinha/Carretinha0", 0, 2, false, true, 2},
    {"Carretinha/Carretinha1", 1, 4, true, false, 2},
};

const std::filesystem::path kPasta = std::filesystem::path(GARAGEM_CONTENT_DIR) / "resources" / "Carretinha";

// Compares the folder with the table in both directions: a template without a row fails, and so
// does a row whose file is gone. Carretinha1.json has the stem Carretinha1 and becomes
// "Carretinha/Carretinha1", the form the loader takes.
TEST(CarretinhasEnviadas, TheTableListsEveryTemplate) {
    std::set<std::string> arquivos, tabela;
    for (const auto& e : std::filesystem::directory_iterator(kPasta))
        if (e.path().extension() == ".json") arquivos.insert("Carretinha/" + e.path().stem().string());
    for (const auto& c : kCarretinhas) tabela.insert(c.caminho);
    EXPECT_EQ(arquivos, tabela);
}

class CarretinhaEnviadaTest : public ConteudoEnviadoTest<CarretinhaEnviada> {};

TEST_P(CarretinhaEnviadaTest, LoadsPassesItsCheckAndStartsWithItsDefaults) {
    const CarretinhaEnviada& e = GetParam();
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    engine.step(1.0f / 60);  // the scene spawns its car and trailer on its first frame
    // The scene's own trailers have to go first, since Carretinha::Instance() is later expected to
    // be the one placed by the test.
    for (Carretinha* c : eng::FindObjectsOfType<Carretinha>(true)) eng::Destroy(&c->gameObject());
    engine.step(1.0f / 60);

    const eng::Template* t = eng::Resources::Load(e.caminho);
    ASSERT_NE(t, nullptr);
    eng::GameObject* go = eng::Instantiate(*t, {0, 0.45f, -12});
    ASSERT_NE(go, nullptr);
    Carretinha* c = go->GetComponent<Carretinha>();
    TruckTrailer* tt = go->GetComponent<TruckTrailer>();
    ASSERT_TRUE(c && tt);
    std::vector<std::string> problemas;
    // Every component in the hierarchy adds to one list. Comparing it with an empty list, not just
    // testing for emptiness, makes a failure print the problems themselves.
    for (eng::Component* comp : go->GetComponentsInChildren<eng::Component>(true)) comp->CheckContent(problemas);
    EXPECT_EQ(problemas, std::vector<std::string>{});

    EXPECT_EQ(c->idCarretinha, e.idCarretinha);
    EXPECT_EQ(c->rodas.qtdRodas, e.qtdRodas);
    EXPECT_EQ(c->reboque.carretinhaReboque, e.reboque);
    EXPECT_EQ(c->temPortaMala, e.temPortaMala);
    EXPECT_EQ(Carretinha::Instance(), c);

    // Opened just before the trailer's first frame, which is when numbers are checked and
    // replacements logged.
    eng::log::Capture log;
    engine.step(1.0f / 60);
    EXPECT_FALSE(log.contains("outside")) << "no stored or default number needed replacing";

    EXPECT_EQ(c->rodas.tamanhoPneu, e.tamanhoPneu);
    EXPECT_EQ(c->rodas.rodaSelecionada, 0);
    // qtdAros is one less than the number of rims, so 3 here means four of them.
    ASSERT_GE(c->rodas.qtdAros, 3) << "at least four rims";
    // Asserted before the loop, which would otherwise pass without checking anything if the wheel
    // list were empty.
    ASSERT_EQ(tt->trailerWheels.size(), static_cast<size_t>(e.qtdRodas));
    for (auto& w : tt->trailerWheels) EXPECT_FLOAT_EQ(w.wheelCollider->radius(), c->tamanhoRodas.par(e.tamanhoPneu).second);
    for (size_t k = 0; k < 4; ++k) EXPECT_TRUE(c->rodas.skineedMeshRendererRodas[k]) << k;

    // Unhitched and free.
    EXPECT_EQ(tt->carController(), nullptr);
    EXPECT_EQ(tt->joint()->connectedBody(), nullptr);
    // The joint itself is free while jointRestrictions still says Locked. Both have to hold: the
    // free joint lets the unhitched trailer stand alone, and the kept limits are the authored
    // ones.
    EXPECT_EQ(tt->joint()->angularYMotion(), eng::JointMotion::Free);
    EXPECT_EQ(tt->joint()->xMotion(), eng::JointMotion::Free);
    EXPECT_EQ(tt->jointRestrictions.linearX, eng::JointMotion::Locked) << "the authored hitch limits were captured";

    if (e.reboque) {
        EXPECT_FALSE(c->reboque.collCarroEmCimaReboque->activeSelf()) << "the deck zone waits for the deck";
        EXPECT_FALSE(c->som.sons);
    } else {
        ASSERT_GE(c->som.qtdSons, 1);
        EXPECT_EQ(c->som.somSelecionado, 0);
        EXPECT_TRUE(c->som.caixaDeSom && c->som.ledsSomMeshRender && c->som.LedSom_PointLight);
    }
}

// On the scene's car and ground: hitched, the trailer stays on the hitch and on its wheels; unhitched it
// stands on its wheels (and the stand of a two-wheel trailer).
TEST_P(CarretinhaEnviadaTest, HitchedToTheSceneCarItRidesOnTheHitchAndUnhitchedItStaysOnTheGround) {
    const CarretinhaEnviada& e = GetParam();
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    engine.step(1.0f / 60);  // the scene spawns its car and trailer on its first frame
    for (Carretinha* c : eng::FindObjectsOfType<Carretinha>(true)) eng::Destroy(&c->gameObject());
    engine.step(1.0f / 60);
    Carro* carro = Carro::Instance();
    ASSERT_TRUE(carro && carro->carro.engateTransform);
    eng::GameObject* go = eng::Instantiate(*eng::Resources::Load(e.caminho), {0, 0.45f, -12});
    TruckTrailer* tt = go->GetComponent<TruckTrailer>();
    // Half a second to settle on the ground, so that hitching does not start from a falling
    // trailer.
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 60);

    tt->AttachTrailer(carro->carro.controladorCarro.get());
    for (int i = 0; i < 180; ++i) engine.step(1.0f / 60);
    EXPECT_TRUE(tt->attached);
    // Read after the three seconds of simulation because the car may have moved meanwhile. The
    // trailer's own origin must lie within 0.1 of this point, which ties a template's origin to
    // its coupling.
    const eng::Vec3 engate = carro->carro.engateTransform->position();
    EXPECT_LT(glm::distance(go->transform().position(), engate), 0.1f);
    // One wheel on the ground is enough; asking for all of them at a single instant would make the
    // test depend on suspension movement.
    bool noChao = false;
    for (auto& w : tt->trailerWheels) noChao |= w.wheelCollider->isGrounded();
    EXPECT_TRUE(noChao) << "the trailer rests on its wheels";

    tt->DetachTrailer();
    // Three more seconds give a trailer without enough support time to sink. It was placed at a
    // height of 0.45 and must still be above 0.3.
    for (int i = 0; i < 180; ++i) engine.step(1.0f / 60);
    EXPECT_FALSE(tt->attached);
    EXPECT_GT(go->transform().position().y, 0.3f) << "on its wheels and stand, not through the ground";
}

// Each TEST_P runs once per row, so a new template needs only a new row.
INSTANTIATE_TEST_SUITE_P(Templates, CarretinhaEnviadaTest, ::testing::ValuesIn(kCarretinhas));

}  // namespace
