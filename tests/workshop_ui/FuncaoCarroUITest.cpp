// Which buttons of the in-car panel and the trailer panel are offered, over car and trailer set-ups.
#include "OficinaFixture.h"
#include "workshop_ui/FuncaoCarroUI.h"

#include <gtest/gtest.h>

using namespace oficinafix;

namespace {

// Sets flags on a fixture car or trailer, asks the panel to refresh and reads back which controls
// it offers. An offer takes two forms: the six Buttons are judged by interactable(), while the ten
// plain objects are switched on or off. preparar() has to come first, as it builds the scene and
// the panel and runs the frame that starts it. The flags are written afterwards and take effect at
// the next AtivarOpDisponiveis or AtivarOpDisponiveisCarretinha call.
json painel() {
    json filhos = json::array(), campos = json::object();
    for (const char* b : {"bntPainelCarro", "bntLigarLed", "bntLigarRGB", "bntLigarNeon", "bntOnOffLed", "bntOnOffRGB"}) {
        filhos.push_back(objeto(b, {{{"type", "Button"}}}));
        // Each child carries the name of the field that refers to it, so one list builds both and
        // the reference resolves by name.
        campos[b] = b;
    }
    for (const char* o : {"bntTetoSolar", "bntLona", "bntCapota", "bntSirene", "porta3", "porta4", "vidro3", "vidro4",
                          "bntPortaMalaCarretinha", "bntReboque"}) {
        filhos.push_back(objeto(o));
        campos[o] = o;
    }
    return objeto("PainelCarro", {{{"type", "FuncaoCarroUI"}, {"fields", campos}}, {{"type", "FuncaoCarroUIHelper"}}}, filhos);
}

// Kept apart from ::testing::Test so that the table test can build a new one for each row; Painel
// adds the test base for TEST_F.
struct ComPainel : Ambiente {
    FuncaoCarroUI* ui = nullptr;
    void preparar(carfix::Opcoes o = {}) {
        montar(o);
        ui = eng::InstantiateJson(painel())->GetComponent<FuncaoCarroUI>();
        frame();
    }
};

bool visto(const eng::Ref<eng::GameObject>& o) { return o->activeSelf(); }

struct Painel : ::testing::Test, ComPainel {};

TEST(PainelCarro, TheCarPanelOffersWhatTheCarHas) {
    struct Caso {
        const char* nome;
        int portas, vidros, skin;
        bool tetoSolar, lona, capota, policia, led, neon, reboque;
    };
    const Caso casos[] = {
        {"plain two-door", 2, 2, 0, false, false, false, false, false, false, false},
        {"two doors, four windows", 2, 4, 0, true, false, false, false, true, false, false},
        {"four-door convertible with neon", 4, 4, 1, false, false, true, false, false, true, false},
        {"police skin 1", 4, 2, 1, false, true, false, true, true, true, false},
        {"police skin 2", 2, 2, 2, false, false, false, true, false, false, false},
        {"on the car-carrier", 2, 2, 0, false, false, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ComPainel amb;
        carfix::Opcoes o;
        // The door count goes in before the car is built; the other values are written on the
        // finished car.
        o.portas = c.portas;
        amb.preparar(o);
        Carro* car = amb.car;
        FuncaoCarroUI* ui = amb.ui;
        car->portas.qtdVidros = c.vidros;
        car->extraCarro.temTetoSolar = c.tetoSolar;
        car->extraCarro.temLona = c.lona;
        car->extraCarro.temCapota = c.capota;
        car->carroSkin.policia = c.policia;
        car->sonsCarro.ledSomInstalado = c.led;
        car->neonCarro.neonCarroInstalado = c.neon;
        car->emCimaReboque = c.reboque;
        // The skin goes into the save, not into carroSkin.numSkin, since the siren is decided from
        // there: a police car with skin 1 hides it, with skin 2 shows it.
        amb.save().SetSkinCarro(amb.id(), c.skin);
        ui->bntSirene->SetActive(true);
        ui->AtivarOpDisponiveis();
        EXPECT_EQ(visto(ui->bntTetoSolar), c.tetoSolar);
        EXPECT_EQ(visto(ui->bntLona), c.lona);
        EXPECT_EQ(visto(ui->bntCapota), c.capota);
        EXPECT_EQ(ui->bntLigarLed->interactable(), c.led);
        EXPECT_EQ(ui->bntLigarRGB->interactable(), c.led);
        EXPECT_EQ(ui->bntLigarNeon->interactable(), c.neon);
        // Doors and windows are judged apart: two doors with four windows hide porta3 and porta4
        // but show vidro3 and vidro4.
        EXPECT_EQ(visto(ui->porta3), c.portas == 4);
        EXPECT_EQ(visto(ui->porta4), c.portas == 4);
        EXPECT_EQ(visto(ui->vidro3), c.vidros == 4);
        EXPECT_EQ(visto(ui->vidro4), c.vidros == 4);
        EXPECT_EQ(visto(ui->bntSirene), c.policia && c.skin == 2) << "the siren goes by the stored skin";
        EXPECT_EQ(ui->bntPainelCarro->interactable(), !c.reboque);
    }
}

TEST_F(Painel, TheTrailerPanelGoesByItsSoundSystemBootAndDeck) {
    preparar();
    struct Caso {
        bool reboque, portaMala;
        int som;
        bool led;
    };
    // The first row has a sound system without LEDs and the second LEDs without a sound system, so
    // the LED buttons are shown to follow somSelecionado and not ledSomInstalado.
    const Caso casos[] = {{false, true, 1, false}, {false, false, 0, true}, {true, false, 0, false}};
    for (const Caso& c : casos) {
        trailerfix::Opcoes o;
        o.reboque = c.reboque;
        Carretinha* t = criarCarretinha(o);
        frame();
        Carretinha::SetInstance(t);
        t->temPortaMala = c.portaMala;
        t->som.somSelecionado = c.som;
        t->som.ledSomInstalado = c.led;
        // On beforehand, so in the rows without a deck the call itself must hide it.
        ui->bntReboque->SetActive(true);
        ui->AtivarOpDisponiveisCarretinha();
        EXPECT_EQ(ui->bntOnOffLed->interactable(), c.som != 0) << "a sound system without LEDs still offers them";
        EXPECT_EQ(ui->bntOnOffRGB->interactable(), c.som != 0);
        EXPECT_EQ(visto(ui->bntPortaMalaCarretinha), c.portaMala);
        EXPECT_EQ(visto(ui->bntReboque), c.reboque);
        eng::Destroy(&t->gameObject());
        frame();
    }
}

TEST_F(Painel, TheInstanceIsFoundInTheScene) {
    preparar();
    EXPECT_EQ(FuncaoCarroUI::Instance(), ui);
}

}  // namespace
