// The air-suspension hiss (silent at the start of a scene, then at its level, replayed from the start on
// every slider move) and the slider refresh that puts a screen's sliders on the stored car and trailer
// values without a hiss.
#include "TrailerFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "vehicle/AtualizarSlidesCarro.h"
#include "vehicle/SuspensaoAr.h"

#include <gtest/gtest.h>

#include <string>

using namespace trailerfix;

namespace {

// Describes a slider that starts at its minimum, -10. No test stores that value, so a slider still
// at -10 was not refreshed. With chiar set, each change also calls the hiss on the object named
// Ar; otherwise the listener list stays empty.
json slider(const std::string& nome, bool chiar) {
    json ligacoes = json::array();
    if (chiar) ligacoes.push_back({{"target", "Ar"}, {"component", "SuspensaoAr"}, {"method", "TocarSomSuspensao"}});
    return objeto(nome, {{{"type", "Slider"}, {"fields", {{"minValue", -10}, {"maxValue", 10}, {"value", -10}, {"onValueChanged", ligacoes}}}}});
}

// The tests call montar() themselves instead of relying on SetUp, because each needs different
// flags on the screen. The pointers stay null until then.
struct ChiadoSuspensao : ::testing::Test, Ambiente {
    SuspensaoAr* ar = nullptr;
    eng::AudioSource* chiado = nullptr;
    Carro* car = nullptr;
    Carretinha* t = nullptr;

    // The scene, the car and trailer, and a screen with every slider group beside the hiss; the
    // suspension sliders hiss.
    AtualizarSlidesCarro* montar(json flags = json::object()) {
        // The clip is declared before any object is built, since the audio source below refers to
        // it by name.
        eng::AudioClip::declare("teste_chiado", 0.7f, 1);
        montarCena();
        car = criarCarro();
        t = criarCarretinha();
        json filhos = json::array();
        // Ar carries both the audio source and the script, so the script's audiSource field names
        // its own object.
        filhos.push_back(objeto("Ar", {{{"type", "AudioSource"}, {"fields", {{"clip", "teste_chiado"}, {"playOnAwake", false}}}},
                                       {{"type", "SuspensaoAr"}, {"fields", {{"audiSource", "Ar"}}}}}));
        // The rfind call with position 0 tests for a leading "Susp", so only the two suspension
        // sliders of this group hiss.
        for (const char* n : {"SuspFrente", "SuspTras", "CambFrente", "CambTras", "Aro", "RodaFrente", "RodaTras", "Tala"})
            filhos.push_back(slider(n, std::string(n).rfind("Susp", 0) == 0));
        // Here the first letter is enough: SuspCarretinha is the only name starting with S.
        for (const char* n : {"SuspCarretinha", "AroCarretinha", "TalaCarretinha"}) filhos.push_back(slider(n, n[0] == 'S'));
        // The flags and the slider groups share one set of fields. A flag such as
        // talaRodaCarretinha may repeat a key inside the carretinha group, because that one sits a
        // level deeper.
        json campos = flags;
        campos["suspencao"] = {{"suspFrente", "SuspFrente"}, {"suspTras", "SuspTras"}};
        campos["cambagem"] = {{"cambagemFrente", "CambFrente"}, {"cambagemTras", "CambTras"}};
        campos["tamanhoAroCarro"] = {{"tamanhoAroCarro", "Aro"}};
        campos["posRodaCarro"] = {{"rodaFrente", "RodaFrente"}, {"rodaTras", "RodaTras"}};
        campos["talaRoda"] = {{"talaRoda", "Tala"}};
        campos["carretinha"] = {{"suspencaoCarretinha", "SuspCarretinha"}, {"tamanhoAroCarretinha", "AroCarretinha"},
                                {"talaRodaCarretinha", "TalaCarretinha"}};
        auto* tela = eng::InstantiateJson(objeto("Tela", {{{"type", "AtualizarSlidesCarro"}, {"fields", campos}}}, filhos))
                         ->GetComponent<AtualizarSlidesCarro>();
        ar = tela->transform().Find("Ar")->gameObject().GetComponent<SuspensaoAr>();
        chiado = ar->audiSource.get();
        frame();
        // Makes this trailer the current one, so the refresh has a trailer whose stored values it
        // can read.
        Carretinha::SetInstance(t);
        return tela;
    }
    float valor(AtualizarSlidesCarro* a, const char* nome) const {
        return a->transform().Find(nome)->gameObject().GetComponent<eng::Slider>()->value();
    }
    SaveController& save() const { return *SaveController::Instance(); }
};

TEST_F(ChiadoSuspensao, TheHissIsSilentForTheFirstMomentsAndThenAtItsLevel) {
    montar();
    ASSERT_TRUE(chiado);
    EXPECT_FLOAT_EQ(chiado->volume, 0);
    ar->TocarSomSuspensao(nullptr);
    EXPECT_TRUE(chiado->isPlaying()) << "it plays, inaudibly";
    // The volume is still 0 after half a second and at its level 0.3 s later, so the change must
    // fall between the two checks. Changing the length of the silence may mean moving these times.
    segundos(0.5f);
    EXPECT_FLOAT_EQ(chiado->volume, 0);
    segundos(0.3f);
    EXPECT_FLOAT_EQ(chiado->volume, SuspensaoAr::kVolumeSom);
    // Moves the playback on by hand. Without this, a time of 0 afterwards would not prove a
    // restart.
    chiado->time = 0.4f;
    ar->TocarSomSuspensao(nullptr);
    EXPECT_FLOAT_EQ(chiado->time, 0) << "every move plays it from the start";
    EXPECT_EQ(SuspensaoAr::Instance(), ar);
}

TEST_F(ChiadoSuspensao, ARefreshPutsEveryFlaggedSliderOnItsStoredValueWithoutAHiss) {
    AtualizarSlidesCarro* a = montar({{"suspencao_bool", true},
                                      {"cambagem_bool", true},
                                      {"tamanhoAroCarro_bool", true},
                                      {"posRoda", true},
                                      {"suspencaoCarretinha_bool", true},
                                      {"tamAroCarretinha_bool", true},
                                      {"talaRodaCarretinha", true}});
    const int id = car->carro.idCarro;
    const auto& p = save().pecaCarro;
    // All the stored values, trailer ones included, differ from one another, so a slider given
    // another part's value fails. They also lie within the sliders' range of -10 to 10, so none is
    // clamped.
    const std::pair<int, float> carro[] = {{p.suspensaoFrente, 0.2f}, {p.suspensaoTras, 0.3f}, {p.cambagemFrente, 4},
                                           {p.cambagemTras, -3},      {p.tamanhoAro, 0.6f},    {p.offSetRoda_Dianteira, 1.5f},
                                           {p.offSetRoda_Traseira, 2}, {p.talaRoda, 0.7f}};
    for (auto [peca, v] : carro) save().SetPecaFloat(id, peca, v);
    const auto& q = save().pecaCarretinha;
    // Trailer values are stored under the trailer's own id and part list, apart from the car's.
    save().SetPecaCarretinhaFloat(t->idCarretinha, q.suspencaoCarretinha, 0.45f);
    save().SetPecaCarretinhaFloat(t->idCarretinha, q.tamanhoAro, 0.25f);
    save().SetPecaCarretinhaFloat(t->idCarretinha, q.talaRoda, 0.35f);
    segundos(1);  // past the silent start: a hiss now would be heard

    a->AtualizarSlides();
    const std::pair<const char*, float> vistos[] = {{"SuspFrente", 0.2f},    {"SuspTras", 0.3f},       {"CambFrente", 4},
                                                    {"CambTras", -3},        {"Aro", 0.6f},            {"RodaFrente", 1.5f},
                                                    {"RodaTras", 2},         {"Tala", 0.7f},           {"SuspCarretinha", 0.45f},
                                                    {"AroCarretinha", 0.25f}, {"TalaCarretinha", 0.35f}};
    for (auto [nome, v] : vistos) EXPECT_FLOAT_EQ(valor(a, nome), v) << nome;
    EXPECT_FALSE(chiado->isPlaying()) << "the suspension sliders moved, but the refresh is silent";
    // However the refresh keeps quiet, it must not leave the source disabled, or later moves would
    // be silent too.
    EXPECT_TRUE(chiado->enabled());

    // setValue goes through the slider's listeners as a drag would, which shows that the refresh
    // left the hiss connected.
    a->transform().Find("SuspFrente")->gameObject().GetComponent<eng::Slider>()->setValue(0.1f);
    EXPECT_TRUE(chiado->isPlaying()) << "a player's move still hisses";
}

TEST_F(ChiadoSuspensao, ATrailerOnlyScreenLeavesTheCarSlidersAlone) {
    AtualizarSlidesCarro* a = montar({{"tamAroCarretinha_bool", true}});
    // Stores a car value that differs from the slider's start, so a refresh that ignored the flags
    // would show up as 0.2 instead of -10.
    save().SetPecaFloat(car->carro.idCarro, save().pecaCarro.suspensaoFrente, 0.2f);
    save().SetPecaCarretinhaFloat(t->idCarretinha, save().pecaCarretinha.tamanhoAro, 0.25f);
    a->AtualizarSlides();
    EXPECT_FLOAT_EQ(valor(a, "AroCarretinha"), 0.25f);
    // These sliders belong to groups whose flags are absent, so they must keep their starting
    // value. SuspCarretinha and TalaCarretinha show that each trailer flag works alone, not for
    // the whole trailer group.
    for (const char* n : {"SuspFrente", "SuspTras", "CambFrente", "Aro", "Tala", "SuspCarretinha", "TalaCarretinha"})
        EXPECT_FLOAT_EQ(valor(a, n), -10) << n;
}

}  // namespace
