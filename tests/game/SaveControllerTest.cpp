/*
 * Exercises the save service against an in-memory preference store, covering defaults, key names,
 * stored encodings, rejected values and calls made by name. The fixture puts the service in a live
 * engine scene, because skin numbers, body numbers and several defaults are taken from the current
 * car, trailer and character rather than from the arguments. The larger tests are tables of
 * callables with expected values, run by one loop, so a new row needs only a line in its table.
 * Each test gets a fresh fixture, but the rows of one table share its store, so loops that check
 * exact keys or single values reset it between rows.
 */
#include "game/SaveController.h"

#include "character_world/PersonagemController.h"
#include "engine/core/CallArg.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/PreferenceCodec.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using eng::Color;
using eng::log::Level;

// These colours double as the rows' defaults and as fallbacks: red for paint and lights, white for
// wheels and for slots that match no row, grey for the trailer body, clear for glass and for
// damaged text.
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kClear{0, 0, 0, 0};
// The value that tests write. It equals no row's default, so reading it back proves that the key
// was found, and its parts are exact in binary, so comparing with == and converting to JSON lose
// nothing.
const Color kBlue{0.5f, 0.25f, 1, 1};

// A scene with the service and the three single instances it reads: car 3 (skin 0), trailer 2 (skin 0)
// and character 0 wearing body 3, each with template values that differ from every fixed default.
struct SaveControllerTest : ::testing::Test {
    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the scene is torn down while the store still exists.
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    // Plain pointers to components living in the engine's scene. The fixture never frees them, and
    // a test that destroys one of their objects must not use the pointer afterwards.
    SaveController* save = nullptr;
    Carro* car = nullptr;
    Carretinha* trailer = nullptr;
    PersonagemController* character = nullptr;

    // The store becomes current before any component is created, so nothing made here can start
    // out with another store.
    SaveControllerTest() {
        // Log captures still receive lines with the echo off; the warning counts in later tests
        // depend on that.
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
        save = engine.createObject("SaveController")->AddComponent<SaveController>();
        // No SetInstance call is needed, because creating the component already makes it the
        // current car. Tests that add a second car have to hand the role back themselves.
        car = engine.createObject("Carro3")->AddComponent<Carro>();
        car->carro.idCarro = 3;
        car->carro.numTracao = 2;
        // The car's template numbers differ from one another (drive 2, sound 4, tyre 5, wheel 7),
        // so a default taken from the wrong field gives a different result. The offsets also
        // differ in sign, which separates front from rear.
        car->rodas.rodaPadrao = 7;
        car->rodas.tamanhoPneu = 5;
        car->rodas.posRodaFrenteInit = 0.125f;
        car->rodas.posRodaTrasInit = -0.25f;
        car->ronco.roncoInicial = 4;
        trailer = engine.createObject("Carretinha2")->AddComponent<Carretinha>();
        trailer->idCarretinha = 2;
        trailer->rodas.tamanhoPneu = 6;
        character = engine.createObject("Player")->AddComponent<PersonagemController>();
        // Character 0 with body 3 leads to the clothing key RoupaPersonagem_03, where the two
        // numbers stand side by side without a separator.
        character->idPlayer = 0;
        character->personagem.numMeshSkinEscolhido = 3;
    }
    // The body runs before the members are destroyed, so the current-store pointer is already
    // cleared when the engine and then the store go away, and it never points to a freed store.
    ~SaveControllerTest() override { eng::setCurrentPrefs(nullptr); }

    // Counts lines of Warning level only, so an error naming the same key is not included. The
    // text is matched as a substring: a search for TalaRoda_3 would also count a line about
    // TalaRoda_3_0, so callers pass the full key.
    size_t warnings(const eng::log::Capture& log, std::string_view text) const {
        size_t n = 0;
        for (const auto& line : log.lines())
            if (line.level == Level::Warning && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

// Compares colours by bit pattern where == is too weak: -0.0f == 0.0f is true, yet their bits are
// 0x80000000 and 0.
std::vector<uint32_t> bitsOf(const Color& c) {
    return {std::bit_cast<uint32_t>(c.r), std::bit_cast<uint32_t>(c.g), std::bit_cast<uint32_t>(c.b),
            std::bit_cast<uint32_t>(c.a)};
}

using Value = std::variant<int, float, bool, Color>;

// Turns a value into text for failure messages, and for comparison in the tests of bad stored
// numbers. std::to_string prints six decimals, so 0.4f becomes 0.400000, and the text drops the
// type: int 0 and bool false both give 0.
std::string show(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // The choice has to be made at compile time, since std::to_string has no overload for
            // Color and an ordinary if would not compile.
            if constexpr (std::is_same_v<T, Color>)
                return "rgba(" + std::to_string(x.r) + "," + std::to_string(x.g) + "," + std::to_string(x.b) + "," +
                       std::to_string(x.a) + ")";
            else
                return std::to_string(x);
        },
        v);
}

// Wraps a getter call in a lambda whose parameter is named s, which is why the table rows spell
// their identifiers as s.something. Commas inside the call's parentheses do not split the macro
// argument, but commas inside bare braces would. The explicit return type turns int, float, bool
// and Color results into one variant.
#define READ(call) [](SaveController& s) -> Value { return s.call; }
// The setter counterpart, with no return value. A row's write and read each receive the service
// when run, so a table can be built before anything is stored.
#define WRITE(call) [](SaveController& s) { s.call; }

// ---------------------------------------------------------------- defaults

TEST_F(SaveControllerTest, EmptyStoreGivesEachRowsDefaultWithoutWritingOrLogging) {
    // The literal in the last column fixes the expected type as well as the number: 0 holds an
    // int, 0.0f a float and false a bool.
    struct Case {
        const char* what;
        std::function<Value(SaveController&)> read;
        Value expected;
    };
    // Rows ask for car 3 and trailer 2, the fixture's own vehicles, both on skin 0. The wheel row,
    // for example, finds no key and returns the 7 that the constructor put into rodaPadrao, while
    // the suspension rows return a fixed 0.4.
    const Case cases[] = {
        // car parts; rim, roar, tyre size, drive and the two offsets come from the current car
        {"roda", READ(GetPeca(3, s.pecaCarro.roda)), 7},
        {"somPortaMala", READ(GetPeca(3, s.pecaCarro.somPortaMala)), 0},
        {"forroPortaFrente", READ(GetPeca(3, s.pecaCarro.forroPortaFrente)), 0},
        {"forroPortaTras", READ(GetPeca(3, s.pecaCarro.forroPortaTras)), 0},
        {"ronco", READ(GetPeca(3, s.pecaCarro.ronco)), 4},
        {"tamanhoRoda", READ(GetPeca(3, s.pecaCarro.tamanhoRoda)), 5},
        {"tracao", READ(GetPeca(3, s.pecaCarro.tracao)), 2},
        {"tamanhoAro", READ(GetPecaFloat(3, s.pecaCarro.tamanhoAro)), 0.0f},
        {"offSetRoda_Dianteira", READ(GetPecaFloat(3, s.pecaCarro.offSetRoda_Dianteira)), 0.125f},
        {"offSetRoda_Traseira", READ(GetPecaFloat(3, s.pecaCarro.offSetRoda_Traseira)), -0.25f},
        {"suspensaoFrente", READ(GetPecaFloat(3, s.pecaCarro.suspensaoFrente)), 0.4f},
        {"suspensaoTras", READ(GetPecaFloat(3, s.pecaCarro.suspensaoTras)), 0.4f},
        {"cambagemFrente", READ(GetPecaFloat(3, s.pecaCarro.cambagemFrente)), 0.0f},
        {"cambagemTras", READ(GetPecaFloat(3, s.pecaCarro.cambagemTras)), 0.0f},
        {"talaRoda", READ(GetPecaFloat(3, s.pecaCarro.talaRoda)), 0.0f},
        {"neon", READ(GetPecaBool(3, s.pecaCarro.neon)), false},
        {"ledSom", READ(GetPecaBool(3, s.pecaCarro.ledSom)), false},
        {"turbo", READ(GetPecaBool(3, s.pecaCarro.turbo)), false},
        // car colours and finishes
        {"cor carro", READ(GetCor(3, s.coresPeca.carro)), kRed},
        {"cor roda", READ(GetCor(3, s.coresPeca.roda)), kWhite},
        {"cor vidro", READ(GetCor(3, s.coresPeca.vidro)), kClear},
        {"cor farol", READ(GetCor(3, s.coresPeca.farol)), kWhite},
        {"cor ledSom", READ(GetCor(3, s.coresPeca.ledSom)), kRed},
        {"cor neon", READ(GetCor(3, s.coresPeca.neon)), kRed},
        {"smoothness carro", READ(GetSmoothnes(3, s.coresPeca.carro)), 1.0f},
        {"smoothness roda", READ(GetSmoothnes(3, s.coresPeca.roda)), 0.0f},
        {"metallic carro", READ(GetMetalic(3, s.coresPeca.carro)), 0.3f},
        {"metallic roda", READ(GetMetalic(3, s.coresPeca.roda)), 0.0f},
        {"alfa vidro", READ(GetAlfaVidro(3)), 0.5f},
        {"textura corCaixa", READ(GetTexturaSom(3, s.coresSom.corCaixa)), 5},
        {"textura corCorneta", READ(GetTexturaSom(3, s.coresSom.corCorneta)), 4},
        {"textura corTwister", READ(GetTexturaSom(3, s.coresSom.corTwister)), 3},
        {"textura AltoFalante", READ(GetTexturaSom(3, s.coresSom.AltoFalante)), 0},
        {"skin carro", READ(GetSkinCarro(3)), 0},
        // trailer; its tyre size comes from the current trailer
        {"carretinha roda", READ(GetPecaCarretinha(2, s.pecaCarretinha.roda)), 0},
        {"carretinha som", READ(GetPecaCarretinha(2, s.pecaCarretinha.som)), 0},
        {"carretinha tamanhoRoda", READ(GetPecaCarretinha(2, s.pecaCarretinha.tamanhoRoda)), 6},
        {"carretinha tamanhoAro", READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.tamanhoAro)), 0.0f},
        {"carretinha talaRoda", READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.talaRoda)), 0.0f},
        {"carretinha suspencao", READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.suspencaoCarretinha)), 0.3f},
        {"carretinha ledSom", READ(GetPecaCarretinhaBoll(2, s.pecaCarretinha.ledSom)), false},
        {"cor carretinha", READ(GetCorCarretinha(2, s.coresPecaCarretinha.carretinha)), kGrey},
        {"cor roda carretinha", READ(GetCorCarretinha(2, s.coresPecaCarretinha.roda)), kWhite},
        {"cor ledSom carretinha", READ(GetCorCarretinha(2, s.coresPecaCarretinha.ledSom)), kRed},
        {"smoothness roda carretinha", READ(GetSmoothnesCarretinha(2, s.coresPecaCarretinha.roda)), 0.5f},
        {"smoothness carretinha", READ(GetSmoothnesCarretinha(2, s.coresPecaCarretinha.carretinha)), 1.0f},
        {"metallic roda carretinha", READ(GetMetalicCarretinha(2, s.coresPecaCarretinha.roda)), 0.5f},
        {"metallic carretinha", READ(GetMetalicCarretinha(2, s.coresPecaCarretinha.carretinha)), 0.3f},
        {"textura corCaixa carretinha", READ(GetTexturaSomCarretinha(2, s.coresSom.corCaixa)), 5},
        {"textura corCorneta carretinha", READ(GetTexturaSomCarretinha(2, s.coresSom.corCorneta)), 4},
        {"textura corTwister carretinha", READ(GetTexturaSomCarretinha(2, s.coresSom.corTwister)), 3},
        {"textura AltoFalante carretinha", READ(GetTexturaSomCarretinha(2, s.coresSom.AltoFalante)), 0},
        {"skin carretinha", READ(GetSkinCarretinha(2)), 0},
        // choices and settings
        {"modo", READ(GetModeGame()), 0},
        {"controles", READ(GetControles()), 0},
        {"acelerador", READ(GetAcelerador()), 0},
        {"qualidade", READ(GetQualidade()), 3},
        {"resolucao", READ(GetResolucao()), 3},
        {"fps", READ(GetFPSShow()), false},
        {"retrovisores", READ(GetRetrovisoresRealistas()), false},
        {"alto-falante", READ(GetAltoFalanteRealista()), false},
        {"cambio", READ(GetCambioManual()), false},
        {"volume ronco", READ(GetVolumeRoncoCarro()), 0.405f},
        {"carro escolhido", READ(GetCarroEscolhido()), 0},
        {"carretinha escolhida", READ(GetCarretinhaEscolhida()), 0},
        {"player escolhido", READ(GetPlayerEscolhido()), 0},
        {"skin personagem", READ(GetSkinPersonagem()), 0},
        {"roupa personagem", READ(GetRoupaPersonagem()), 0},
    };
    // Opened after the scene is built, so only lines logged by the reads below are collected.
    eng::log::Capture log;
    for (const Case& c : cases) {
        // Variant equality checks the held type before the value, so a getter that returned float
        // 0 would fail against an expected int 0.
        const Value got = c.read(*save);
        EXPECT_TRUE(got == c.expected) << c.what << ": got " << show(got) << ", want " << show(c.expected);
    }
    // Reading must leave the store empty. If a getter saved the default it returned, a value taken
    // from the current car would be frozen and later changes to the car would no longer show.
    EXPECT_TRUE(store->keys().empty()) << "a read wrote a key";
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;  // the missing glass colour is no corrupt value
}

// Flag 1 means locked and 0 means free. Vehicles and skins share the rule that number 0 starts
// free; characters do not follow it.
TEST_F(SaveControllerTest, UnlockFlagsDefaultToFreeOnlyForNumberZero) {
    // Negative numbers are included because the rule is an exact test for zero: -1 and -5 start
    // locked just like 1 and 7. A test for n > 0 would hand them out free.
    for (int n : {0, 1, 7, -1, -5}) {
        const int locked = n == 0 ? 0 : 1;
        EXPECT_EQ(save->GetPrecoCarro(n), locked) << n;
        EXPECT_EQ(save->GetPrecoCarretinha(n), locked) << n;
        EXPECT_EQ(save->GetPrecoSkinCarro(3, n), locked) << n;
        EXPECT_EQ(save->GetPrecoSkinCarretinha(2, n), locked) << n;
        EXPECT_EQ(save->GetPrecoPlayer(n), 1) << n;  // every character's first-selection notice is pending
    }
    // The number that decides is the skin's, not the vehicle's.
    EXPECT_EQ(save->GetPrecoSkinCarro(0, 1), 1);
    // The mirror case of the line above: a trailer with a nonzero number still has its skin 0
    // free, as the second argument alone decides.
    EXPECT_EQ(save->GetPrecoSkinCarretinha(5, 0), 0);
    // Both items would read 1 without a stored flag, so the 0 read back below can only come from
    // the store.
    save->SetPrecoCarro(4, 0);
    save->SetPrecoSkinCarretinha(2, 3, 0);
    EXPECT_EQ(save->GetPrecoCarro(4), 0);
    EXPECT_EQ(save->GetPrecoSkinCarretinha(2, 3), 0);
}

// The car's own defaults are read when the call is made, from whichever car is current then.
TEST_F(SaveControllerTest, InstanceDefaultsAreReadAtCallTime) {
    // The values change after the service was created, from 7 to 9 and from 6 to 1. A service that
    // had copied its defaults at startup would still answer 7 and 6.
    car->rodas.rodaPadrao = 9;
    trailer->rodas.tamanhoPneu = 1;
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), 9);
    EXPECT_EQ(save->GetPecaCarretinha(2, save->pecaCarretinha.tamanhoRoda), 1);

    // The number passed to the getter selects the key, not the car that supplies the default. The
    // calls below still ask for car 3, yet they get 2 and 3 from this other car because it is the
    // current one.
    Carro* other = engine.createObject("Carro5")->AddComponent<Carro>();  // a new car becomes current
    other->rodas.rodaPadrao = 2;
    other->carro.numTracao = 3;
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), 2);
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.tracao), 3);
    // Making the first car current again brings back its wheel 9, which shows that no default was
    // kept from the calls in between.
    Carro::SetInstance(car);
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), 9);

    save->SetPeca(3, save->pecaCarro.roda, 0);  // a stored value wins over the default, even 0
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), 0);
}

// ---------------------------------------------------------------- keys

// The stored file's key names, for every row: with car 3 on skin 1 and trailer 2 on skin 2. Each write
// must create exactly its key, and the matching read must find it there.
TEST_F(SaveControllerTest, EveryRowWritesAndReadsItsExactKey) {
    // The two skins are nonzero and differ, so a key built with a fixed 0 or with the other
    // vehicle's skin would not match its expected name.
    car->carroSkin.numSkin = 1;
    trailer->carretinhaSkin.numSkin = 2;
    // Each row's written value differs from that row's default, so a read that missed the key
    // could not pass by accident. Unlock rows therefore write 0, since their nonzero numbers start
    // at 1.
    struct Case {
        const char* key;
        std::function<void(SaveController&)> write;
        std::function<Value(SaveController&)> read;
        Value written;
    };
    // A car key ends in the car number and the skin of the current car, even for another car:
    // roda_carro5_1 takes its 1 from car 3. Numbers are plain decimal with their sign, as in
    // roda_carro-2_1. Spelling is compared letter for letter, so CorCarro_Glossines and
    // CorRoda_Glossiness have to stay as they are; changing either would leave values already
    // stored under it unread. For trailers only the three colours carry a skin; parts, finishes
    // and textures do not.
    const Case cases[] = {
        {"roda_carro3_1", WRITE(SetPeca(3, s.pecaCarro.roda, 11)), READ(GetPeca(3, s.pecaCarro.roda)), 11},
        {"roda_carro5_1", WRITE(SetPeca(5, s.pecaCarro.roda, 11)), READ(GetPeca(5, s.pecaCarro.roda)), 11},
        {"roda_carro-2_1", WRITE(SetPeca(-2, s.pecaCarro.roda, 11)), READ(GetPeca(-2, s.pecaCarro.roda)), 11},
        {"som_carro3_1", WRITE(SetPeca(3, s.pecaCarro.somPortaMala, 11)), READ(GetPeca(3, s.pecaCarro.somPortaMala)), 11},
        {"somPortaFrente_carro3_1", WRITE(SetPeca(3, s.pecaCarro.forroPortaFrente, 11)),
         READ(GetPeca(3, s.pecaCarro.forroPortaFrente)), 11},
        {"somPortaTras_carro3_1", WRITE(SetPeca(3, s.pecaCarro.forroPortaTras, 11)),
         READ(GetPeca(3, s.pecaCarro.forroPortaTras)), 11},
        {"RoncoCarro3_1", WRITE(SetPeca(3, s.pecaCarro.ronco, 11)), READ(GetPeca(3, s.pecaCarro.ronco)), 11},
        {"TamanhoRoda3_1", WRITE(SetPeca(3, s.pecaCarro.tamanhoRoda, 11)), READ(GetPeca(3, s.pecaCarro.tamanhoRoda)), 11},
        {"TracaoCarro3_1", WRITE(SetPeca(3, s.pecaCarro.tracao, 11)), READ(GetPeca(3, s.pecaCarro.tracao)), 11},
        {"TamanhoAroRodaCarro3_1", WRITE(SetPecaFloat(3, s.pecaCarro.tamanhoAro, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.tamanhoAro)), 0.75f},
        {"OffsetRodaDianteira3_1", WRITE(SetPecaFloat(3, s.pecaCarro.offSetRoda_Dianteira, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.offSetRoda_Dianteira)), 0.75f},
        {"OffsetRodaTraseira3_1", WRITE(SetPecaFloat(3, s.pecaCarro.offSetRoda_Traseira, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.offSetRoda_Traseira)), 0.75f},
        {"FrontSuspensionsDistance_3_1", WRITE(SetPecaFloat(3, s.pecaCarro.suspensaoFrente, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.suspensaoFrente)), 0.75f},
        {"RearSuspensionsDistance_3_1", WRITE(SetPecaFloat(3, s.pecaCarro.suspensaoTras, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.suspensaoTras)), 0.75f},
        {"FrontCamber_3_1", WRITE(SetPecaFloat(3, s.pecaCarro.cambagemFrente, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.cambagemFrente)), 0.75f},
        {"RearCamber_3_1", WRITE(SetPecaFloat(3, s.pecaCarro.cambagemTras, 0.75f)),
         READ(GetPecaFloat(3, s.pecaCarro.cambagemTras)), 0.75f},
        {"TalaRoda_3_1", WRITE(SetPecaFloat(3, s.pecaCarro.talaRoda, 0.75f)), READ(GetPecaFloat(3, s.pecaCarro.talaRoda)),
         0.75f},
        {"Neoncarro3_1", WRITE(SetPecaBoll(3, s.pecaCarro.neon, true)), READ(GetPecaBool(3, s.pecaCarro.neon)), true},
        {"LedSomcarro3_1", WRITE(SetPecaBoll(3, s.pecaCarro.ledSom, true)), READ(GetPecaBool(3, s.pecaCarro.ledSom)), true},
        {"TurboCarro3_1", WRITE(SetPecaBoll(3, s.pecaCarro.turbo, true)), READ(GetPecaBool(3, s.pecaCarro.turbo)), true},
        {"corCarro3_1", WRITE(SetCor(3, s.coresPeca.carro, kBlue)), READ(GetCor(3, s.coresPeca.carro)), kBlue},
        {"corRoda3_1", WRITE(SetCor(3, s.coresPeca.roda, kBlue)), READ(GetCor(3, s.coresPeca.roda)), kBlue},
        {"corVidro3_1", WRITE(SetCor(3, s.coresPeca.vidro, kBlue)), READ(GetCor(3, s.coresPeca.vidro)), kBlue},
        {"corFarol3_1", WRITE(SetCor(3, s.coresPeca.farol, kBlue)), READ(GetCor(3, s.coresPeca.farol)), kBlue},
        {"CorLedSomCarro3_1", WRITE(SetCor(3, s.coresPeca.ledSom, kBlue)), READ(GetCor(3, s.coresPeca.ledSom)), kBlue},
        {"CorNeonCarro3_1", WRITE(SetCor(3, s.coresPeca.neon, kBlue)), READ(GetCor(3, s.coresPeca.neon)), kBlue},
        {"CorCarro_Glossines3_1", WRITE(SetSmoothnes(3, s.coresPeca.carro, 0.75f)),
         READ(GetSmoothnes(3, s.coresPeca.carro)), 0.75f},
        {"CorRoda_Glossiness3_1", WRITE(SetSmoothnes(3, s.coresPeca.roda, 0.75f)), READ(GetSmoothnes(3, s.coresPeca.roda)),
         0.75f},
        {"CorCarro_Metallic3_1", WRITE(SetMetalic(3, s.coresPeca.carro, 0.75f)), READ(GetMetalic(3, s.coresPeca.carro)),
         0.75f},
        {"CorRoda_Metallic3_1", WRITE(SetMetalic(3, s.coresPeca.roda, 0.75f)), READ(GetMetalic(3, s.coresPeca.roda)), 0.75f},
        {"alfa_3_1", WRITE(SetAlfaVidro(3, 0.75f)), READ(GetAlfaVidro(3)), 0.75f},
        {"TexturaCaixaSomCarro3_1", WRITE(SetTexturaSom(3, s.coresSom.corCaixa, 11)),
         READ(GetTexturaSom(3, s.coresSom.corCaixa)), 11},
        {"TexturaCornetaSomCarro3_1", WRITE(SetTexturaSom(3, s.coresSom.corCorneta, 11)),
         READ(GetTexturaSom(3, s.coresSom.corCorneta)), 11},
        {"TexturaTwisterSomCarro3_1", WRITE(SetTexturaSom(3, s.coresSom.corTwister, 11)),
         READ(GetTexturaSom(3, s.coresSom.corTwister)), 11},
        {"TexturaAltoFalanteCarro3_1", WRITE(SetTexturaSom(3, s.coresSom.AltoFalante, 11)),
         READ(GetTexturaSom(3, s.coresSom.AltoFalante)), 11},
        {"skinCarro3", WRITE(SetSkinCarro(3, 2)), READ(GetSkinCarro(3)), 2},
        // trailer parts: no skin in the key
        {"roda_carretinha2", WRITE(SetPecaCarretinha(2, s.pecaCarretinha.roda, 11)),
         READ(GetPecaCarretinha(2, s.pecaCarretinha.roda)), 11},
        {"som_carretinha2", WRITE(SetPecaCarretinha(2, s.pecaCarretinha.som, 11)),
         READ(GetPecaCarretinha(2, s.pecaCarretinha.som)), 11},
        {"TamanhoRodaCarretinha_2", WRITE(SetPecaCarretinha(2, s.pecaCarretinha.tamanhoRoda, 11)),
         READ(GetPecaCarretinha(2, s.pecaCarretinha.tamanhoRoda)), 11},
        {"TamanhoAroRodaCarretinha2", WRITE(SetPecaCarretinhaFloat(2, s.pecaCarretinha.tamanhoAro, 0.75f)),
         READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.tamanhoAro)), 0.75f},
        {"TalaRoda_2", WRITE(SetPecaCarretinhaFloat(2, s.pecaCarretinha.talaRoda, 0.75f)),
         READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.talaRoda)), 0.75f},
        {"SuspencaoCarretinha_2", WRITE(SetPecaCarretinhaFloat(2, s.pecaCarretinha.suspencaoCarretinha, 0.75f)),
         READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.suspencaoCarretinha)), 0.75f},
        {"LedSomCarretinha2", WRITE(SetPecaCarretinhaBoll(2, s.pecaCarretinha.ledSom, true)),
         READ(GetPecaCarretinhaBoll(2, s.pecaCarretinha.ledSom)), true},
        // trailer colours: per skin
        {"corCarretinha2_2", WRITE(SetCorCarretinha(2, s.coresPecaCarretinha.carretinha, kBlue)),
         READ(GetCorCarretinha(2, s.coresPecaCarretinha.carretinha)), kBlue},
        {"corRodaCarretinha2_2", WRITE(SetCorCarretinha(2, s.coresPecaCarretinha.roda, kBlue)),
         READ(GetCorCarretinha(2, s.coresPecaCarretinha.roda)), kBlue},
        {"CorLedSomCarretinha2_2", WRITE(SetCorCarretinha(2, s.coresPecaCarretinha.ledSom, kBlue)),
         READ(GetCorCarretinha(2, s.coresPecaCarretinha.ledSom)), kBlue},
        {"CorRoda_Glossiness_Carretinha2", WRITE(SetSmoothnesCarretinha(2, s.coresPecaCarretinha.roda, 0.75f)),
         READ(GetSmoothnesCarretinha(2, s.coresPecaCarretinha.roda)), 0.75f},
        {"CorCarretinha_Glossiness_Carretinha2", WRITE(SetSmoothnesCarretinha(2, s.coresPecaCarretinha.carretinha, 0.75f)),
         READ(GetSmoothnesCarretinha(2, s.coresPecaCarretinha.carretinha)), 0.75f},
        {"CorRoda_Metallic_Carretinha2", WRITE(SetMetalicCarretinha(2, s.coresPecaCarretinha.roda, 0.75f)),
         READ(GetMetalicCarretinha(2, s.coresPecaCarretinha.roda)), 0.75f},
        {"CorCarretinha_Metallic_Carretinha2", WRITE(SetMetalicCarretinha(2, s.coresPecaCarretinha.carretinha, 0.75f)),
         READ(GetMetalicCarretinha(2, s.coresPecaCarretinha.carretinha)), 0.75f},
        {"TexturaCaixaSomCarretinha2", WRITE(SetTexturaSomCarretinha(2, s.coresSom.corCaixa, 11)),
         READ(GetTexturaSomCarretinha(2, s.coresSom.corCaixa)), 11},
        {"TexturaCornetaSomCarretinha2", WRITE(SetTexturaSomCarretinha(2, s.coresSom.corCorneta, 11)),
         READ(GetTexturaSomCarretinha(2, s.coresSom.corCorneta)), 11},
        {"TexturaTwisterSomCarretinha2", WRITE(SetTexturaSomCarretinha(2, s.coresSom.corTwister, 11)),
         READ(GetTexturaSomCarretinha(2, s.coresSom.corTwister)), 11},
        {"TexturaAltoFalanteSomCarretinha2", WRITE(SetTexturaSomCarretinha(2, s.coresSom.AltoFalante, 11)),
         READ(GetTexturaSomCarretinha(2, s.coresSom.AltoFalante)), 11},
        {"skinCarretinha2", WRITE(SetSkinCarretinha(2, 1)), READ(GetSkinCarretinha(2)), 1},
        // unlock flags
        {"carro_3", WRITE(SetPrecoCarro(3, 0)), READ(GetPrecoCarro(3)), 0},
        {"carro_-1", WRITE(SetPrecoCarro(-1, 0)), READ(GetPrecoCarro(-1)), 0},
        {"carro_3_Skin_2", WRITE(SetPrecoSkinCarro(3, 2, 0)), READ(GetPrecoSkinCarro(3, 2)), 0},
        {"carretinha_2", WRITE(SetPrecoCarretinha(2, 0)), READ(GetPrecoCarretinha(2)), 0},
        {"carretinha_2_Skin_1", WRITE(SetPrecoSkinCarretinha(2, 1, 0)), READ(GetPrecoSkinCarretinha(2, 1)), 0},
        {"Player_1", WRITE(SetPrecoPlayer(1, 0)), READ(GetPrecoPlayer(1)), 0},
        // choices and settings
        {"ModoGame", WRITE(SetModeGame(1)), READ(GetModeGame()), 1},
        {"TipoControle", WRITE(SetControles(2)), READ(GetControles()), 2},
        {"TipoAcelerador", WRITE(SetAcelerador(1)), READ(GetAcelerador()), 1},
        {"Qualidade", WRITE(SetQualidade(1)), READ(GetQualidade()), 1},
        {"Resolucao", WRITE(SetResolucao(0)), READ(GetResolucao()), 0},
        {"fpsShow", WRITE(SetShowFPS(true)), READ(GetFPSShow()), true},
        {"RetrovisoresRealista", WRITE(SetRetrovisoresRealistas(true)), READ(GetRetrovisoresRealistas()), true},
        {"SomRealista", WRITE(SetAltoFalanteRealista(true)), READ(GetAltoFalanteRealista()), true},
        {"CambioManual", WRITE(SetCambioManual(true)), READ(GetCambioManual()), true},
        {"VolumeRoncoCarro", WRITE(SetVolumeRoncoCarro(0.75f)), READ(GetVolumeRoncoCarro()), 0.75f},
        {"carro", WRITE(SetCarroEscolhido(4)), READ(GetCarroEscolhido()), 4},
        {"carretinhaEscolhida", WRITE(SetCarretinhaEscolhida(4)), READ(GetCarretinhaEscolhida()), 4},
        {"Player", WRITE(SetPlayerEscolhido(1)), READ(GetPlayerEscolhido()), 1},
        // character 0 wearing body 3
        {"SkinPersonagem_0", WRITE(SetSkinPersonagem(0, 2)), READ(GetSkinPersonagem()), 2},
        {"RoupaPersonagem_03", WRITE(SetRoupaPersonagem(0, 5)), READ(GetRoupaPersonagem()), 5},
    };
    for (const Case& c : cases) {
        // Clearing first leaves this row's write as the only possible source of keys.
        store->DeleteAll();
        c.write(*save);
        // The whole key list is compared, so a setter that creates an extra key fails just like
        // one that misspells its own. The check comes before the read, so the list shows the
        // effect of the write alone.
        EXPECT_EQ(store->keys(), std::vector<std::string>{c.key});
        const Value got = c.read(*save);
        EXPECT_TRUE(got == c.written) << c.key << ": read back " << show(got) << ", wrote " << show(c.written);
    }
}

// Every car key follows the current car's skin; the skin choice and the unlock flags do not.
TEST_F(SaveControllerTest, CarSkinChangeSwitchesEveryCarKeyButNotSkinChoiceOrUnlocks) {
    // One write for each family of car values, all while skin 0 is showing, so they land in keys
    // such as roda_carro3_0. Each value differs from its default, which lets the checks below tell
    // stored from missing.
    save->SetPeca(3, save->pecaCarro.roda, 11);
    save->SetPecaFloat(3, save->pecaCarro.suspensaoFrente, 0.75f);
    save->SetPecaBoll(3, save->pecaCarro.neon, true);
    save->SetCor(3, save->coresPeca.carro, kBlue);
    save->SetSmoothnes(3, save->coresPeca.carro, 0.25f);
    save->SetMetalic(3, save->coresPeca.roda, 0.75f);
    save->SetAlfaVidro(3, 0.125f);
    save->SetTexturaSom(3, save->coresSom.corCaixa, 1);
    // This stores a choice under skinCarro3. The other keys follow numSkin on the car component,
    // which the test changes by hand further down.
    save->SetSkinCarro(3, 1);
    save->SetPrecoCarro(3, 0);
    save->SetPrecoSkinCarro(3, 1, 0);

    // With stored set it expects the values written above, otherwise the defaults: wheel 11
    // against the car's own 7, suspension 0.75 against 0.4. The last three checks ignore the flag,
    // because the skin choice and the unlocks have to read the same in both passes.
    auto expectSkin0Values = [&](bool stored) {
        EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), stored ? 11 : 7);
        EXPECT_EQ(save->GetPecaFloat(3, save->pecaCarro.suspensaoFrente), stored ? 0.75f : 0.4f);
        EXPECT_EQ(save->GetPecaBool(3, save->pecaCarro.neon), stored);
        EXPECT_EQ(save->GetCor(3, save->coresPeca.carro), stored ? kBlue : kRed);
        EXPECT_EQ(save->GetSmoothnes(3, save->coresPeca.carro), stored ? 0.25f : 1.0f);
        EXPECT_EQ(save->GetMetalic(3, save->coresPeca.roda), stored ? 0.75f : 0.0f);
        EXPECT_EQ(save->GetAlfaVidro(3), stored ? 0.125f : 0.5f);
        EXPECT_EQ(save->GetTexturaSom(3, save->coresSom.corCaixa), stored ? 1 : 5);
        // independent of the skin showing
        EXPECT_EQ(save->GetSkinCarro(3), 1);
        EXPECT_EQ(save->GetPrecoCarro(3), 0);
        EXPECT_EQ(save->GetPrecoSkinCarro(3, 1), 0);
    };
    // Lookups now go to keys such as roda_carro3_1, which do not exist. Getting the defaults shows
    // that a skin does not inherit from skin 0.
    car->carroSkin.numSkin = 1;
    expectSkin0Values(false);
    // Going back finds the first set again, so the reads under skin 1 neither moved nor overwrote
    // it.
    car->carroSkin.numSkin = 0;
    expectSkin0Values(true);
}

// Parts, finishes and textures are keyed by trailer number alone, for example roda_carretinha2,
// while a colour adds the skin, as in corCarretinha2_0. Repainting under one skin therefore leaves
// the others alone, whereas changing a wheel affects them all.
TEST_F(SaveControllerTest, TrailerColoursFollowTheTrailerSkinButItsPartsDoNot) {
    save->SetPecaCarretinha(2, save->pecaCarretinha.roda, 4);
    save->SetPecaCarretinhaFloat(2, save->pecaCarretinha.suspencaoCarretinha, 0.5f);
    save->SetPecaCarretinhaBoll(2, save->pecaCarretinha.ledSom, true);
    save->SetSmoothnesCarretinha(2, save->coresPecaCarretinha.carretinha, 0.25f);
    save->SetTexturaSomCarretinha(2, save->coresSom.corTwister, 7);
    save->SetCorCarretinha(2, save->coresPecaCarretinha.carretinha, kBlue);

    // From here on the colour is looked up as corCarretinha2_1, which is absent, so it reads grey.
    // The five other values are still found under their unchanged keys.
    trailer->carretinhaSkin.numSkin = 1;
    EXPECT_EQ(save->GetPecaCarretinha(2, save->pecaCarretinha.roda), 4);
    EXPECT_EQ(save->GetPecaCarretinhaFloat(2, save->pecaCarretinha.suspencaoCarretinha), 0.5f);
    EXPECT_TRUE(save->GetPecaCarretinhaBoll(2, save->pecaCarretinha.ledSom));
    EXPECT_EQ(save->GetSmoothnesCarretinha(2, save->coresPecaCarretinha.carretinha), 0.25f);
    EXPECT_EQ(save->GetTexturaSomCarretinha(2, save->coresSom.corTwister), 7);
    EXPECT_EQ(save->GetCorCarretinha(2, save->coresPecaCarretinha.carretinha), kGrey);
    // The car's skin has nothing to do with the trailer.
    car->carroSkin.numSkin = 1;
    // The car is on skin 1 and the trailer back on 0. If the trailer's colour used the car's skin,
    // it would look for corCarretinha2_1 and return grey instead of blue.
    trailer->carretinhaSkin.numSkin = 0;
    EXPECT_EQ(save->GetCorCarretinha(2, save->coresPecaCarretinha.carretinha), kBlue);
}

// ---------------------------------------------------------------- identifiers

TEST_F(SaveControllerTest, IdentifiersMatchingNoRowReadNeutralAndWriteNothing) {
    // 99 equals none of the part identifiers, and 9 plays the same role for colour and texture
    // slots. An unmatched identifier is answered with a neutral value of the result type: 0, 0.0,
    // false or white. That differs from a damaged colour, which reads as clear.
    const int none = 99;
    EXPECT_EQ(save->GetPeca(3, none), 0);
    EXPECT_EQ(save->GetPecaFloat(3, none), 0.0f);
    EXPECT_FALSE(save->GetPecaBool(3, none));
    EXPECT_EQ(save->GetCor(3, 9), kWhite);
    EXPECT_EQ(save->GetSmoothnes(3, save->coresPeca.vidro), 0.0f);  // a real slot, but not one with a finish
    EXPECT_EQ(save->GetMetalic(3, 9), 0.0f);
    EXPECT_EQ(save->GetTexturaSom(3, 9), 0);
    EXPECT_EQ(save->GetPecaCarretinha(2, none), 0);
    EXPECT_EQ(save->GetPecaCarretinhaFloat(2, none), 0.0f);
    EXPECT_FALSE(save->GetPecaCarretinhaBoll(2, none));
    EXPECT_EQ(save->GetCorCarretinha(2, 1), kWhite);  // 1 is no trailer colour slot
    EXPECT_EQ(save->GetSmoothnesCarretinha(2, 9), 0.0f);
    EXPECT_EQ(save->GetMetalicCarretinha(2, 9), 0.0f);
    EXPECT_EQ(save->GetTexturaSomCarretinha(2, 9), 0);
    // Each family looks only at its own rows: a bool identifier is no int part.
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.neon), 0);

    // The same unmatched identifiers go through the setters. Each must be ignored outright, since
    // a key made up for an unknown identifier would stay in the player's store with no row to read
    // it.
    save->SetPeca(3, none, 1);
    save->SetPecaFloat(3, none, 1);
    save->SetPecaBoll(3, none, true);
    save->SetCor(3, 9, kBlue);
    save->SetSmoothnes(3, 9, 1);
    save->SetMetalic(3, 9, 1);
    save->SetTexturaSom(3, 9, 1);
    save->SetPecaCarretinha(2, none, 1);
    save->SetPecaCarretinhaFloat(2, none, 1);
    save->SetPecaCarretinhaBoll(2, none, true);
    save->SetCorCarretinha(2, 9, kBlue);
    save->SetSmoothnesCarretinha(2, 9, 1);
    save->SetMetalicCarretinha(2, 9, 1);
    save->SetTexturaSomCarretinha(2, 9, 1);
    // The neon identifier is valid for the bool family, but the float setter looks only at its own
    // rows, so this write is dropped as well.
    save->SetPecaFloat(3, save->pecaCarro.neon, 1);
    // One check covers all the writes above, so if it fails, the key names left in the store are
    // the clue to which setter wrote.
    EXPECT_TRUE(store->keys().empty());
}

// The scene may renumber the identifiers: the tables follow the record fields, a write goes to every
// row that matches and a read takes the first row in table order.
TEST_F(SaveControllerTest, RenumberedIdentifiersWriteEveryMatchAndReadTheFirst) {
    // Only the record field changes. The row's key name and its default stay attached to the
    // field, so 42 now leads to the front suspension key.
    save->pecaCarro.suspensaoFrente = 42;
    save->SetPecaFloat(3, 42, 0.75f);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"FrontSuspensionsDistance_3_0"});
    // With the field moved to 42, the number 10 matches no float row and gives the neutral 0, not
    // the suspension default of 0.4.
    EXPECT_EQ(save->GetPecaFloat(3, 10), 0.0f);

    store->DeleteAll();
    // Two rows now share one identifier, so the single write below has to create both the LED key
    // and the neon key.
    save->coresPeca.neon = save->coresPeca.ledSom;
    save->SetCor(3, save->coresPeca.ledSom, kBlue);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"CorLedSomCarro3_0", "CorNeonCarro3_0"}));
    // Writes green straight into the neon key so that the two keys differ. Without this, a read
    // could not reveal which of the two rows had answered.
    store->SetString("CorNeonCarro3_0", PreferenceCodec::EncodeColor(0, 1, 0, 1));
    EXPECT_EQ(save->GetCor(3, save->coresPeca.neon), kBlue);  // the LED row comes first

    // Nothing is stored for the game mode here, so the getter falls back to this field and returns
    // 1 instead of the usual 0.
    save->modoGame.carreira = 1;  // the game mode's default is the record's value
    EXPECT_EQ(save->GetModeGame(), 1);
}

// ---------------------------------------------------------------- encodings

TEST_F(SaveControllerTest, ValuesAreStoredInTheirFileEncodings) {
    // The expectations below read the store directly instead of using the getters, because a
    // setter and a getter that shared the same mistake would still agree with each other.
    save->SetPecaBoll(3, save->pecaCarro.turbo, true);
    save->SetPecaCarretinhaBoll(2, save->pecaCarretinha.ledSom, false);
    save->SetCor(3, save->coresPeca.carro, kRed);
    // The fallback of -1 separates a missing key from a stored 0, which matters for the false
    // value on the next line.
    EXPECT_EQ(store->GetInt("TurboCarro3_0", -1), 1);
    EXPECT_EQ(store->GetInt("LedSomCarretinha2", -1), 0);
    // One type byte and four 4-byte floats make 17 bytes, which Base64 turns into 24 characters
    // including the padding. Changing this layout would make colours that are already stored
    // unreadable.
    EXPECT_EQ(store->GetString("corCarro3_0"), "AAAAgD8AAAAAAAAAAAAAgD8=");  // type 0, then 1, 0, 0, 1 little-endian

    // Only a stored 1 is true.
    for (const char* key : {"Neoncarro3_0", "LedSomCarretinha2", "fpsShow", "CambioManual"}) store->SetInt(key, 2);
    // The raw 2 was put in place through the store, as the bool setters themselves produce only 1
    // or 0. A getter that tested for nonzero would return true here.
    EXPECT_FALSE(save->GetPecaBool(3, save->pecaCarro.neon));
    EXPECT_FALSE(save->GetPecaCarretinhaBoll(2, save->pecaCarretinha.ledSom));
    EXPECT_FALSE(save->GetFPSShow());
    EXPECT_FALSE(save->GetCambioManual());
}

// Colours have to come back with the same bits, for cars and for trailers. Passing them through
// decimal text or 8-bit channels could change them.
TEST_F(SaveControllerTest, ColoursRoundTripBitForBit) {
    // Every channel lies within 0 to 1, so no range check interferes. Negative zero passes as
    // well, because -0.0f < 0 is false, and it has to keep its sign bit. Values such as 0.1f are
    // not exact in binary and show up any rounding.
    const Color colours[] = {
        {-0.0f, std::bit_cast<float>(0x00000001u), 1.0f, 0.0f},  // negative zero, denormal, both ends
        {0.1f, 0.2f, 0.3f, 0.4f},
    };
    for (const Color& c : colours) {
        save->SetCor(3, save->coresPeca.vidro, c);
        save->SetCorCarretinha(2, save->coresPecaCarretinha.ledSom, c);
        EXPECT_EQ(bitsOf(save->GetCor(3, save->coresPeca.vidro)), bitsOf(c));
        EXPECT_EQ(bitsOf(save->GetCorCarretinha(2, save->coresPecaCarretinha.ledSom)), bitsOf(c));
    }
}

// A stored float or colour that its part cannot take (not finite, absurd, or outside the part's range)
// never reaches the game: the read logs it and gives the row's default, and the stored value stays.
TEST_F(SaveControllerTest, StoredNumbersThatAreNotFiniteOrOutOfRangeReadAsTheDefaultWithAWarning) {
    // The bad values are put in through the store or the codec, not through the service's setters,
    // so these tests say only what a read does with them.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        float stored;
        std::function<Value(SaveController&)> read;
        Value expected;
    };
    // The result is the row's default, not the nearest allowed value: a front suspension of -0.5
    // gives 0.4 rather than 0, and a glass alpha of 1e30 gives 0.5 rather than 1. Where the
    // default belongs to the current car, it still comes from there, as with the front offset of
    // 0.125. Limits depend on the part: 120 is refused for camber, while 1.5 is already too much
    // for a smoothness.
    const Case cases[] = {
        {"FrontSuspensionsDistance_3_0", 1e30f, READ(GetPecaFloat(3, s.pecaCarro.suspensaoFrente)), 0.4f},
        {"FrontSuspensionsDistance_3_0", -0.5f, READ(GetPecaFloat(3, s.pecaCarro.suspensaoFrente)), 0.4f},
        {"RearSuspensionsDistance_3_0", inf, READ(GetPecaFloat(3, s.pecaCarro.suspensaoTras)), 0.4f},
        {"FrontCamber_3_0", -inf, READ(GetPecaFloat(3, s.pecaCarro.cambagemFrente)), 0.0f},
        {"RearCamber_3_0", 120.0f, READ(GetPecaFloat(3, s.pecaCarro.cambagemTras)), 0.0f},
        {"TamanhoAroRodaCarro3_0", inf, READ(GetPecaFloat(3, s.pecaCarro.tamanhoAro)), 0.0f},
        {"OffsetRodaDianteira3_0", -inf, READ(GetPecaFloat(3, s.pecaCarro.offSetRoda_Dianteira)), 0.125f},
        {"TalaRoda_3_0", inf, READ(GetPecaFloat(3, s.pecaCarro.talaRoda)), 0.0f},
        {"CorCarro_Glossines3_0", 2.0f, READ(GetSmoothnes(3, s.coresPeca.carro)), 1.0f},
        {"CorRoda_Metallic3_0", -1.0f, READ(GetMetalic(3, s.coresPeca.roda)), 0.0f},
        {"alfa_3_0", 1e30f, READ(GetAlfaVidro(3)), 0.5f},
        {"VolumeRoncoCarro", inf, READ(GetVolumeRoncoCarro()), 0.405f},
        {"SuspencaoCarretinha_2", 1e30f, READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.suspencaoCarretinha)), 0.3f},
        {"TamanhoAroRodaCarretinha2", -inf, READ(GetPecaCarretinhaFloat(2, s.pecaCarretinha.tamanhoAro)), 0.0f},
        {"CorRoda_Glossiness_Carretinha2", 1.5f, READ(GetSmoothnesCarretinha(2, s.coresPecaCarretinha.roda)), 0.5f},
        {"CorCarretinha_Metallic_Carretinha2", inf, READ(GetMetalicCarretinha(2, s.coresPecaCarretinha.carretinha)), 0.3f},
    };
    for (const Case& c : cases) {
        store->SetFloat(c.key, c.stored);
        // A new capture for each row restarts the count, so the check below means exactly one
        // warning for this read, even though two rows use the same suspension key.
        eng::log::Capture log;
        EXPECT_EQ(show(c.read(*save)), show(c.expected)) << c.key << " = " << c.stored;
        EXPECT_EQ(warnings(log, c.key), 1u) << c.key << " = " << c.stored;
        // Infinity equals itself, so this comparison also holds for the infinite rows. The
        // fallback of 0 equals none of the stored values, so a deleted key would be noticed.
        EXPECT_EQ(store->GetFloat(c.key, 0), c.stored) << "the stored value is left as it is";
        // Removing the key keeps each row independent of the values that earlier rows stored.
        store->DeleteKey(c.key);
    }

    // NaN is tried only with colours. In the table above it would fail the check on the stored
    // value, since NaN never compares equal to itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad channel rejects the whole colour. The rows place it in red, green, blue and alpha in
    // turn, then use a finite but negative red. The good channels are not kept: the second row
    // returns plain white, not a mix of zeros and white.
    const struct {
        Color stored;
        const char* key;
        std::function<Value(SaveController&)> read;
        Color expected;
    } colours[] = {
        {{nan, 0, 0, 1}, "corCarro3_0", READ(GetCor(3, s.coresPeca.carro)), kRed},
        {{0, inf, 0, 1}, "corRoda3_0", READ(GetCor(3, s.coresPeca.roda)), kWhite},
        {{0, 0, 1e30f, 1}, "CorNeonCarro3_0", READ(GetCor(3, s.coresPeca.neon)), kRed},
        {{0, 0, 0, -inf}, "corVidro3_0", READ(GetCor(3, s.coresPeca.vidro)), kClear},
        {{-0.5f, 0, 0, 1}, "corCarretinha2_0", READ(GetCorCarretinha(2, s.coresPecaCarretinha.carretinha)), kGrey},
    };
    for (const auto& c : colours) {
        // The codec writes well-formed text around the bad number, so decoding succeeds and the
        // value check is what refuses it. That is why the result is the row's default here, while
        // text that cannot be decoded gives clear.
        store->SetString(c.key, PreferenceCodec::EncodeColor(c.stored.r, c.stored.g, c.stored.b, c.stored.a));
        eng::log::Capture log;
        EXPECT_EQ(show(c.read(*save)), show(c.expected)) << c.key;
        EXPECT_EQ(warnings(log, c.key), 1u) << c.key;
    }
}

// A damaged colour reads as transparent black with a line naming the key, and stays as it was stored.
TEST_F(SaveControllerTest, DamagedColourValuesReadAsClearWithTheirLogLine) {
    struct Case {
        const char* what;
        std::string text;
        Color expected;
        const char* errorLine;  // nullptr: no line at all
    };
    // Five floats are one more than a colour needs, and the single float below is three fewer.
    const float five[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    const float one[] = {1.0f};
    // The row's own default is red, so a clear result shows that damage does not fall back to it.
    // One float takes 5 bytes with its type byte, which is well formed but too short, and reads as
    // clear without a log line. Six bytes leave 5 after the type byte, not a whole number of
    // floats, and count as corrupt. With five floats the first four are used and the last is
    // dropped silently.
    const Case cases[] = {
        {"5 bytes: one float", PreferenceCodec::EncodeFloatArray(one), kClear, nullptr},
        {"6 bytes", "AAAAAAAA", kClear, "Corrupt preference file for corCarro3_0"},
        {"type code 1", "AQAAgD8AAAAAAAAAAAAAgD8=", kClear, "corCarro3_0 is not a Float array"},
        {"not Base64", "r=1;g=0", kClear, "Corrupt preference file for corCarro3_0"},
        {"empty text", "", kClear, "Corrupt preference file for corCarro3_0"},
        {"five floats", PreferenceCodec::EncodeFloatArray(five), Color{0.1f, 0.2f, 0.3f, 0.4f}, nullptr},
    };
    for (const Case& c : cases) {
        store->SetString("corCarro3_0", c.text);
        // Declared inside the loop so that each row sees only its own lines, which the exact size
        // and the empty check below both need.
        eng::log::Capture log;
        EXPECT_EQ(save->GetCor(3, save->coresPeca.carro), c.expected) << c.what;
        if (c.errorLine) {
            // An ASSERT instead of an EXPECT, because the next two lines index element 0 and must
            // not run on an empty list.
            ASSERT_EQ(log.lines().size(), 1u) << c.what;
            EXPECT_EQ(log.lines()[0].level, Level::Error) << c.what;
            EXPECT_EQ(log.lines()[0].text, c.errorLine) << c.what;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        }
        // Reading must not repair or erase the entry; the text has to be the same before and
        // after.
        EXPECT_EQ(store->GetString("corCarro3_0"), c.text) << c.what;
    }

    // A colour key that holds a number (another tool wrote it) is just as damaged.
    store->SetInt("corCarretinha2_0", 5);
    eng::log::Capture log;
    // The key exists but holds an int, so the result is clear and not the grey that a missing key
    // would give.
    EXPECT_EQ(save->GetCorCarretinha(2, save->coresPecaCarretinha.carretinha), kClear);
    EXPECT_TRUE(log.contains("Corrupt preference file for corCarretinha2_0"));
}

// ---------------------------------------------------------------- character

TEST_F(SaveControllerTest, ClothingIsStoredPerBodyOfTheCurrentCharacter) {
    // Stored as RoupaPersonagem_03. The setter receives only the character number and takes the
    // body from the current character.
    save->SetRoupaPersonagem(0, 4);  // body 3
    // Switching to body 1 looks for RoupaPersonagem_01, which is not there yet, so the next read
    // gives 0 and not the 4 saved for body 3.
    character->personagem.numMeshSkinEscolhido = 1;
    EXPECT_EQ(save->GetRoupaPersonagem(), 0);
    save->SetRoupaPersonagem(0, 6);
    character->personagem.numMeshSkinEscolhido = 3;
    EXPECT_EQ(save->GetRoupaPersonagem(), 4);
    // keys() returns the names in sorted order, not in the order of writing: body 3 was saved
    // first but is listed second.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"RoupaPersonagem_01", "RoupaPersonagem_03"}));

    // The reads take the character's own number; the writes the number they are given.
    save->SetSkinPersonagem(1, 2);
    // The write above went to SkinPersonagem_1 while the current character is still number 0, so
    // this read looks under SkinPersonagem_0 and finds nothing.
    EXPECT_EQ(save->GetSkinPersonagem(), 0);
    // Changing the number on the component is enough to reach the value saved for character 1.
    character->idPlayer = 1;
    EXPECT_EQ(save->GetSkinPersonagem(), 2);
    EXPECT_EQ(save->GetRoupaPersonagem(), 0);  // RoupaPersonagem_13
}

// ---------------------------------------------------------------- single instances

TEST_F(SaveControllerTest, InstanceIsFoundAgainAfterTheKeptOneIsDestroyed) {
    EXPECT_EQ(SaveController::Instance(), save);
    eng::GameObject* second = engine.createObject("SaveController2");
    auto* next = second->AddComponent<SaveController>();
    EXPECT_EQ(SaveController::Instance(), save);  // kept while it lives

    // No engine step runs between this call and the next check, so the destroyed instance has to
    // be passed over at once. The fixture's save pointer must not be used from here on.
    eng::Destroy(&save->gameObject());
    EXPECT_EQ(SaveController::Instance(), next);

    // Instances are told apart by being alive and active, so this one is kept but switched off to
    // serve as the candidate that must not be chosen.
    eng::GameObject* inactive = engine.createObject("SaveController3");
    auto* sleeping = inactive->AddComponent<SaveController>();
    inactive->SetActive(false);
    eng::Destroy(second);
    engine.step(1.0f / 60);
    // Counted after the step, so the comparison below measures only whether Instance() itself adds
    // an object to the scene.
    const size_t objects = engine.objectCount();
    EXPECT_EQ(SaveController::Instance(), nullptr);  // an inactive one is not taken, and none is made
    EXPECT_EQ(engine.objectCount(), objects);
    // Activating the object is enough for the lookup to find it. The earlier nullptr answer is not
    // remembered.
    inactive->SetActive(true);
    EXPECT_EQ(SaveController::Instance(), sleeping);
}

// Without a current car, trailer or character the service still answers: skin or body 0, the car's and
// trailer's own defaults read 0, and each missing instance is reported once.
TEST_F(SaveControllerTest, MissingInstancesFallBackToZeroWithOneWarningEach) {
    // Destroys all three instances that the service reads. The matching pointers are not used
    // again in this test.
    eng::Destroy(&car->gameObject());
    eng::Destroy(&trailer->gameObject());
    eng::Destroy(&character->gameObject());
    // Everything below depends on the car really being gone. With a car still current the defaults
    // would be 7 and -0.25, so the test stops here instead of reporting misleading failures.
    ASSERT_EQ(Carro::Instance(), nullptr);

    // Starts after the objects are destroyed, so the total of three lines at the end counts only
    // what the service logs.
    eng::log::Capture log;
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), 0);
    EXPECT_EQ(save->GetPecaFloat(3, save->pecaCarro.offSetRoda_Traseira), 0.0f);
    // A fixed default needs no car, so it stays at 0.4 while the two car-supplied defaults above
    // drop to 0.
    EXPECT_EQ(save->GetPecaFloat(3, save->pecaCarro.suspensaoFrente), 0.4f);
    // Writes keep working without a car: skin 0 is assumed, the key becomes roda_carro3_0, and the
    // read below builds the same name and finds the 4.
    save->SetPeca(3, save->pecaCarro.roda, 4);
    save->SetCor(3, save->coresPeca.carro, kBlue);
    EXPECT_EQ(save->GetPeca(3, save->pecaCarro.roda), 4);
    EXPECT_EQ(save->GetPecaCarretinha(2, save->pecaCarretinha.tamanhoRoda), 0);
    EXPECT_EQ(save->GetPecaCarretinha(2, save->pecaCarretinha.roda), 0);
    save->SetCorCarretinha(2, save->coresPecaCarretinha.roda, kBlue);
    EXPECT_EQ(save->GetCorCarretinha(2, save->coresPecaCarretinha.roda), kBlue);
    EXPECT_EQ(save->GetSkinPersonagem(), 0);
    // Character 1 with the assumed body 0 gives RoupaPersonagem_10. The read below assumes
    // character 0 as well as body 0, looks for RoupaPersonagem_00 and returns 0 rather than 4.
    save->SetRoupaPersonagem(1, 4);
    EXPECT_EQ(save->GetRoupaPersonagem(), 0);

    // Sorted by byte value, which puts uppercase names before lowercase ones. The 0 at the end of
    // each name is the assumed skin or body.
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"RoupaPersonagem_10", "corCarro3_0", "corRodaCarretinha2_0", "roda_carro3_0"}));
    // Several calls above need a car, yet only the first one reports it. A warning on each access
    // would flood the log whenever a scene has no car.
    EXPECT_EQ(warnings(log, "no current car"), 1u);
    EXPECT_EQ(warnings(log, "no current trailer"), 1u);
    EXPECT_EQ(warnings(log, "no current character"), 1u);
    // Together with the three counts above, this proves that nothing else was logged at any level.
    EXPECT_EQ(log.lines().size(), 3u);
}

// ---------------------------------------------------------------- lifecycle and calls by name

TEST_F(SaveControllerTest, FirstFrameReadsTheStoredGameMode) {
    // Saved before the new component exists, so the value is already in the store when that
    // component reads it.
    save->SetModeGame(save->modoGame.liberadoTudo);
    auto* fresh = engine.createObject("SaveControllerNovo")->AddComponent<SaveController>();
    // Creating the component does not load the mode yet. The field holds 0 until the first engine
    // step, so code that runs earlier must not rely on it.
    EXPECT_EQ(fresh->_modoGame, 0);
    engine.step(1.0f / 60);
    EXPECT_EQ(fresh->_modoGame, 1);
}

// Scenes, widgets and scripts reach every operation by name; a getter's value comes back with the call.
TEST_F(SaveControllerTest, OperationsAreCallableByNameWithTheirResults) {
    const eng::TypeInfo& type = SaveController::staticType();
    // One inner brace pair for each argument, so this is a list holding the single argument 1.
    const std::vector<eng::Arg> quality{{1}};
    EXPECT_TRUE(save->CallMethod("SetQualidade", quality));
    EXPECT_EQ(save->GetQualidade(), 1);
    // Asserted first, because the next line dereferences the result of the same lookup.
    ASSERT_NE(type.findMethod("GetQualidade"), nullptr);
    EXPECT_EQ(type.findMethod("GetQualidade")->invokeResult(*save, {}), eng::json(1));

    // A colour travels as a JSON array in the order r, g, b, a. JSON numbers are doubles, and 0.5,
    // 0.25 and 1 survive the trip to float and back unchanged. With 0.1 the array comparison
    // further down would fail, as 0.1f widened to double is not 0.1.
    const std::vector<eng::Arg> colour{{3}, {save->coresPeca.farol}, {eng::json::array({0.5, 0.25, 1.0, 1.0})}};
    EXPECT_TRUE(save->CallMethod("SetCor", colour));
    EXPECT_EQ(save->GetCor(3, save->coresPeca.farol), kBlue);
    // The getter takes the same leading arguments as the setter, without the colour.
    const std::vector<eng::Arg> slot{{3}, {save->coresPeca.farol}};
    ASSERT_NE(type.findMethod("GetCor"), nullptr);
    EXPECT_EQ(type.findMethod("GetCor")->invokeResult(*save, slot), eng::json::array({0.5, 0.25, 1.0, 1.0}));

    // Stems that exist with both a Set and a Get prefix. The spellings are the registered names,
    // so Smoothnes, Metalic and Boll have to match exactly; renaming a method would break callers
    // that look it up by name. The loop only looks the names up and calls none of them.
    const char* kinds[] = {"Peca", "PecaFloat", "Cor", "Smoothnes", "Metalic", "AlfaVidro", "TexturaSom", "SkinCarro",
                           "PecaCarretinha", "PecaCarretinhaFloat", "PecaCarretinhaBoll", "CorCarretinha",
                           "SmoothnesCarretinha", "MetalicCarretinha", "TexturaSomCarretinha", "SkinCarretinha",
                           "PrecoCarro", "PrecoSkinCarro", "PrecoCarretinha", "PrecoSkinCarretinha", "PrecoPlayer",
                           "ModeGame", "Controles", "Acelerador", "Qualidade", "Resolucao", "RetrovisoresRealistas",
                           "AltoFalanteRealista", "CambioManual", "VolumeRoncoCarro", "CarroEscolhido",
                           "CarretinhaEscolhida", "PlayerEscolhido", "SkinPersonagem", "RoupaPersonagem"};
    for (const char* kind : kinds)
        for (const char* verb : {"Set", "Get"})
            EXPECT_NE(type.findMethod(std::string(verb) + kind), nullptr) << verb << kind;
    // The pairs whose names do not mirror each other.
    for (const char* name : {"SetPecaBoll", "GetPecaBool", "SetShowFPS", "GetFPSShow"})
        EXPECT_NE(type.findMethod(name), nullptr) << name;
}

}  // namespace
