// The outside links: every button opens its own address once, the address a button gives is opened
// only when it is a web address, and the promotion panels show their Android variant.
#include "ads_links/AbrirLinksGeral.h"
#include "ads_links/MostrarBannersNosso.h"
#include "ads_links/MostrarNossosJogos.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for the link tests. The engine owns the object and its component, so links is a plain
// pointer that is valid as long as engine lives. logged belongs to the fixture as well, so
// messages from the constructor onwards can be searched.
struct Links : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture logged;
    AbrirLinksGeral* links = nullptr;
    // The seven addresses all differ, so a button wired to another button's setting is noticed.
    // The last one is plain http and the rest are https, so both schemes have to be accepted.
    Links() {
        eng::log::setEcho(false);
        links = engine.createObject("LinksGerais")->AddComponent<AbrirLinksGeral>();
        links->linkCanalYoutube = "https://video.example.com/@garagem";
        links->linkDiscord = "https://chat.example.com/convite/garagem";
        links->linkInstagramRodavia = "https://fotos.example.com/garagem";
        links->linkGrupoFacebook = "https://social.example.com/grupos/garagem";
        links->linkJogoCorrida = "https://loja.example.com/android/corrida";
        links->linkJogoMotos = "https://loja.example.com/android/motos";
        links->linkJogoCaminhoes = "http://loja.example.com/android/caminhoes";
    }
};

}  // namespace

TEST_F(Links, EachButtonOpensItsOwnAddressOncePerPress) {
    // Pairs the name a button calls with a pointer to the setting it must open. A new button needs
    // one more row here and an address in the fixture.
    const struct {
        const char* operation;
        std::string AbrirLinksGeral::*address;
    } kBotoes[] = {
        {"AbrirCanalYoutube", &AbrirLinksGeral::linkCanalYoutube},   {"AbrirDiscord", &AbrirLinksGeral::linkDiscord},
        {"AbrirInstagramRodavia", &AbrirLinksGeral::linkInstagramRodavia}, {"AbrirGrupoFacebook", &AbrirLinksGeral::linkGrupoFacebook},
        {"AbrirJogoCorrida", &AbrirLinksGeral::linkJogoCorrida},     {"AbrirJogoMotos", &AbrirLinksGeral::linkJogoMotos},
        {"AbrirJogoCaminhoes", &AbrirLinksGeral::linkJogoCaminhoes},
    };
    std::vector<std::string> expected;
    for (const auto& b : kBotoes) {
        // The operation is called by name, as text, so this also fails when a method is not
        // registered under that name. The assert stops the test there, since the list comparison
        // would mean nothing after it.
        ASSERT_TRUE(links->CallMethod(b.operation)) << b.operation;
        expected.push_back(links->*b.address);
        // The whole list is compared after every press, not just its last entry. After the second
        // press it must hold the video and chat addresses in that order, so a double opening or a
        // repeat of an earlier address fails at once.
        EXPECT_EQ(eng::Application::openedURLs(), expected) << b.operation;
    }
    std::vector<std::string> problems;
    links->CheckContent(problems);
    EXPECT_TRUE(problems.empty());
}

TEST_F(Links, TheButtonsOwnAddressIsOpenedOnlyWhenItIsAWebAddress) {
    links->AbrirTYLink("https://apps.example.org/ios/garagem-corrida");
    // Each text breaks the rule differently: nothing at all, two schemes that are not web ones, a
    // text shaped like a command option, a scheme with no host, and a space inside the path.
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "--help", "https://", "https://a.example.com/x y"}) {
        // Without this, the refusal logged for the first bad text would satisfy the check for all
        // the later ones.
        logged.clear();
        links->AbrirTYLink(bad);
        EXPECT_TRUE(logged.contains("Open URL refused")) << bad;
    }
    EXPECT_EQ(eng::Application::openedURLs(), std::vector<std::string>{"https://apps.example.org/ios/garagem-corrida"});
}

TEST_F(Links, AnAddressSettingThatIsNotAWebAddressIsAContentProblemAndIsNotOpened) {
    links->linkDiscord = "ftp://chat.example.com/garagem";
    links->linkGrupoFacebook = "";
    std::vector<std::string> problems;
    links->CheckContent(problems);
    // Both a wrong scheme and an empty setting count as problems. This is an assert because the
    // next line reads problems[0], which must exist.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("linkDiscord"), std::string::npos);
    links->AbrirDiscord();
    links->AbrirGrupoFacebook();
    EXPECT_TRUE(eng::Application::openedURLs().empty());
}

TEST(Paineis, BothPanelsShowTheAndroidVariantAndHideTheIosOneAtTheirFirstFrame) {
    eng::log::setEcho(false);
    eng::Engine engine;
    auto variantes = [&](const std::string& painel) {
        eng::GameObject* android = engine.createObject(painel + "Android");
        eng::GameObject* ios = engine.createObject(painel + "IOS");
        // The starting state is the reverse of the wanted one: Android inactive, iOS active. Both
        // objects must therefore change for the checks to pass.
        android->SetActive(false);
        return std::pair{android, ios};
    };
    auto [jogosA, jogosI] = variantes("Jogos");
    auto [bannersA, bannersI] = variantes("Banners");
    auto* jogos = engine.createObject("PainelNossosJogos")->AddComponent<MostrarNossosJogos>();
    jogos->jogosAndroid = jogosA;
    jogos->jogosIOS = jogosI;
    auto* banners = engine.createObject("PainelBanners")->AddComponent<MostrarBannersNosso>();
    banners->jogosAndroid = bannersA;
    banners->jogosIOS = bannersI;
    engine.createObject("SemVariantes")->AddComponent<MostrarBannersNosso>();  // unset: nothing to do
    // The variants are assigned after AddComponent, so the panels can act on them no earlier than
    // this first frame.
    engine.step(0.02f);
    for (eng::GameObject* a : {jogosA, bannersA}) EXPECT_TRUE(a->activeSelf()) << a->name();
    for (eng::GameObject* i : {jogosI, bannersI}) EXPECT_FALSE(i->activeSelf()) << i->name();
}
