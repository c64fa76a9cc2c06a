// The maker's showroom on the shipped driving scene: its pages and addresses, the vehicle buttons'
// locked and unlocked states, the advert reward, and taking vehicles out to the two maker points.
#include "game/RodaviaVeiculos.h"

#include "CidadeFixture.h"
#include "game/SpawnController.h"

namespace {

// Drives the maker's showroom through its own methods on the loaded city scene and reads the
// outcome from which objects are active, the address text, the store and the number of cars. Tests
// call carregar first and usually abrir next, then choose a category or vehicle and unlock it or
// take it out. The showroom is fetched through Instance on each call, so after a scene reload the
// helpers reach the current one. One test needs no scene and checks the addresses on a bare
// object.
struct Loja : Cidade {
    RodaviaVeiculos& loja() { return *RodaviaVeiculos::Instance(); }
    static std::string url() { return obj("RodaviaVeiculos/CanvasRodaviaVeiculos/Painel/BarraEndereco/urlSite")->GetComponent<eng::Text>()->text(); }
    static bool ativoSelf(const std::string& path) { return obj(path)->activeSelf(); }
    static std::string painel(const std::string& nome) { return "RodaviaVeiculos/CanvasRodaviaVeiculos/Painel/" + nome; }
    void abrir() {
        loja().EntrarLoja();
        obj("RodaviaVeiculos/CanvasRodaviaVeiculos")->SetActive(true);
        loja().PaginaInicial();
    }
};

// Category n uses entry n - 1, both as the panel's name and as the last part of the address, so
// the order is fixed: 3 is Pickup.
constexpr const char* kCategorias[] = {"SUV", "Sedan", "Pickup", "Hatch", "Premium", "Van"};

TEST_F(Loja, CategoriesShowTheirPanelAndAddressAndOthersChangeNothing) {
    carregar();
    abrir();
    const std::string inicio = loja().UrlInicial();
    EXPECT_EQ(url(), inicio);
    EXPECT_TRUE(ativoSelf(painel("PaginaInicial")));

    // The values just outside 1 to 6 and a negative one must leave the home page as it was.
    for (int fora : {0, 7, -1}) {
        loja().CategoriaCarro(fora);
        EXPECT_EQ(url(), inicio) << fora;
        EXPECT_TRUE(ativoSelf(painel("PaginaInicial"))) << fora;
        for (const char* c : kCategorias) EXPECT_FALSE(ativoSelf(painel(c))) << fora << " " << c;
    }

    // Each category opens its own panel; one already open stays open.
    for (int n = 1; n <= 6; ++n) {
        loja().CategoriaCarro(n);
        EXPECT_EQ(url(), inicio + "/" + kCategorias[n - 1]);
        EXPECT_FALSE(ativoSelf(painel("PaginaInicial")));
        // Panels add up until home is shown: after category 3, SUV, Sedan and Pickup are active
        // and the other three are not.
        for (int m = 1; m <= 6; ++m) EXPECT_EQ(ativoSelf(painel(kCategorias[m - 1])), m <= n) << n << " " << m;
    }

    // Home closes them all and offers the unlock button again.
    loja().SelecionarVeiculo(0);
    // Car 0 is free, so selecting it put bntSelecionar up; without that the swap back to
    // bntComprar would not be visible.
    loja().PaginaInicial();
    EXPECT_EQ(url(), inicio);
    for (const char* c : kCategorias) EXPECT_FALSE(ativoSelf(painel(c))) << c;
    EXPECT_TRUE(ativoSelf(painel("bntComprar")));
    EXPECT_FALSE(ativoSelf(painel("bntSelecionar")));
}

TEST(RodaviaVeiculosUrls, CategoryAddressesFollowTheHomeAddress) {
    RodaviaVeiculos loja;
    // Only the string building is under test. Numbers outside 1 to 6 give an empty address, not
    // the home address.
    loja.SetUrlInicial("https://loja.example.org");
    EXPECT_EQ(loja.UrlCategoria(1), "https://loja.example.org/SUV");
    EXPECT_EQ(loja.UrlCategoria(3), "https://loja.example.org/Pickup");
    EXPECT_EQ(loja.UrlCategoria(6), "https://loja.example.org/Van");
    EXPECT_EQ(loja.UrlCategoria(0), "");
    EXPECT_EQ(loja.UrlCategoria(7), "");
}

TEST_F(Loja, LockedVehiclesOfferTheAdvertAndTheRewardUnlocksThem) {
    carregar();
    abrir();
    // An empty store: car 0 is free, the others are locked.
    struct Caso {
        int carro;
        bool bloqueado;
    } casos[] = {{0, false}, {1, true}, {3, true}, {5, true}};
    for (const Caso& c : casos) {
        loja().SelecionarVeiculo(c.carro);
        EXPECT_EQ(ativoSelf(painel("bntComprar")), c.bloqueado) << c.carro;
        EXPECT_EQ(ativoSelf(painel("bntSelecionar")), !c.bloqueado) << c.carro;
        EXPECT_EQ(loja().CarroSelecionado(), c.carro);
    }

    loja().SelecionarVeiculo(3);
    // The popup is opened by hand so that its closing by the reward can be seen.
    obj(painel("PoupLiberarCarro"))->SetActive(true);
    // Asking for the advert only has to note its kind in the store. The reward method is then
    // called directly, standing for a finished advert, and applies to the car selected at that
    // moment, 3.
    loja().LiberarCarro();
    EXPECT_EQ(store->GetString("tipoAds"), "carroGameplay");
    loja().LiberarCarroDpsDoAds();
    // A stored 0 means unlocked. The default of 1 makes a missing entry fail the check instead of
    // passing as free.
    EXPECT_EQ(store->GetInt("carro_3", 1), 0);
    EXPECT_FALSE(ativoSelf(painel("bntComprar")));
    EXPECT_TRUE(ativoSelf(painel("bntSelecionar")));
    EXPECT_FALSE(ativoSelf(painel("PoupLiberarCarro")));
    // Other cars stay locked, and car 3 stays free when selected again.
    loja().SelecionarVeiculo(5);
    EXPECT_TRUE(ativoSelf(painel("bntComprar")));
    loja().SelecionarVeiculo(3);
    EXPECT_TRUE(ativoSelf(painel("bntSelecionar")));
}

TEST_F(Loja, TwoVehiclesGoToTheMakerPointsAndTheThirdShowsTheNotice) {
    carregar();
    const SpawnController& spawner = *eng::FindObjectOfType<SpawnController>();
    const eng::Vec3 pontos[] = {spawner.SpawnPointRodaviaVeiculos1->position(), spawner.SpawnPointRodaviaVeiculos2->position()};
    const int carros[] = {0, 4};
    // The driving and on-foot controls that must be hidden while the showroom is open and come
    // back once a vehicle is taken out.
    const char* itens[] = {"Canvas", "CanvasPlayer/eventCF", "CanvasPlayer/bntPulo", "CanvasPlayer/gamePadPlayer", "CanvasGPS"};

    for (int i = 0; i < 2; ++i) {
        abrir();
        for (const char* item : itens) EXPECT_FALSE(ativoSelf(item)) << item;
        loja().SelecionarVeiculo(carros[i]);
        // Counted afresh on each pass because the scene has a car of its own and the first one
        // taken out stays.
        const size_t antes = eng::FindObjectsOfType<Carro>().size();
        loja().SpawnCarro();
        frames(1);
        const auto depois = eng::FindObjectsOfType<Carro>();
        ASSERT_EQ(depois.size(), antes + 1) << i;
        // Relies on the newest car being last in the list; the idCarro check below would catch a
        // different order.
        const Carro* novo = depois.back();
        EXPECT_EQ(novo->carro.idCarro, carros[i]);
        // Multiplying by (1, 0, 1) drops the height, so only the ground distance to the point
        // counts and a car settling vertically does not fail the test.
        EXPECT_LT(glm::distance(novo->transform().position() * eng::Vec3(1, 0, 1), pontos[i] * eng::Vec3(1, 0, 1)), 0.1f) << i;
        EXPECT_FALSE(ativoSelf("RodaviaVeiculos/CanvasRodaviaVeiculos"));
        for (const char* item : itens) EXPECT_TRUE(ativoSelf(item)) << item;
        EXPECT_FALSE(ativoSelf(painel("PoupupAviso")));
    }

    // The third: the notice, no car, and the screen stays open.
    abrir();
    const size_t antes = eng::FindObjectsOfType<Carro>().size();
    loja().SpawnCarro();
    frames(1);
    EXPECT_EQ(eng::FindObjectsOfType<Carro>().size(), antes);
    EXPECT_TRUE(ativoSelf(painel("PoupupAviso")));
    EXPECT_TRUE(ativoSelf("RodaviaVeiculos/CanvasRodaviaVeiculos"));

    // A new visit to the scene allows two more.
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    // The count of vehicles taken out starts again with the scene, and the cars from the earlier
    // visit are gone, hence 2 in total and not 4.
    frames(1);
    loja().SelecionarVeiculo(0);
    loja().SpawnCarro();
    frames(1);
    EXPECT_FALSE(ativoSelf(painel("PoupupAviso")));
    EXPECT_EQ(eng::FindObjectsOfType<Carro>().size(), 2u) << "the scene's own car and the one taken out";
}

TEST_F(Loja, ChoosingAVehicleMarksOnlyItsButton) {
    carregar();
    abrir();
    loja().CategoriaCarro(1);
    const std::string lista = painel("SUV/Lista");
    const auto marca = [&](int n) { return ativoSelf(lista + "/carro" + std::to_string(n) + "/Selecao"); };
    // Presses the scene's real button, so the click wiring from button to selection is tested
    // along with the marking.
    const auto clicar = [&](int n) { ASSERT_TRUE(obj(lista + "/carro" + std::to_string(n))->GetComponent<eng::Button>()->Press()); };
    clicar(2);
    EXPECT_TRUE(marca(2));
    EXPECT_FALSE(marca(3));
    EXPECT_EQ(loja().CarroSelecionado(), 2);
    clicar(3);
    EXPECT_FALSE(marca(2));
    EXPECT_TRUE(marca(3));
    EXPECT_EQ(loja().CarroSelecionado(), 3);
    // A child without children of its own and no parent at all are passed over.
    eng::Engine::current().createObject("Vazio")->transform().SetParent(&obj(lista)->transform());
    // Called directly, with the childless Vazio now in the list, to show that the walk passes it
    // and still clears car 3's mark.
    loja().RemoverSelecaoBotoes(obj(lista));
    EXPECT_FALSE(marca(3));
    // Nothing is asserted after this; returning normally is the check.
    loja().RemoverSelecaoBotoes(nullptr);
}

}  // namespace
