// The selection carousel on a small rim list: layout, the jump to the car's rim, swipes and drags,
// the glide and its snap, the buttons, the page icons and reopening the panel.
#include "OficinaFixture.h"
#include "engine/ui/Sprite.h"
#include "workshop_ui/ScrollSnapRect.h"

#include <gtest/gtest.h>

using namespace oficinafix;

namespace {

// Width of a page and also of the view, so one page fills it. Half of it, 100, is where the
// nearest page changes.
constexpr float kPagina = 200;

// `icones` decides only whether the component is given its sprites and icon holder; the icon
// objects are built either way.
json carrossel(int paginas, bool icones = true) {
    json conteudo = objeto("Conteudo", {{{"type", "RectTransform"}}});
    for (int i = 0; i < paginas; ++i)
        conteudo["children"].push_back(objeto("Pagina" + std::to_string(i), {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {kPagina, 100}}}}}}));
    json holder = objeto("Icones");
    for (int i = 0; i < paginas; ++i) holder["children"].push_back(objeto("Icone" + std::to_string(i), {{{"type", "RectTransform"}}, {{"type", "Image"}}}));
    // "." stands for the carousel's own object, which carries the RectTransform and ScrollRect;
    // the other paths name its children.
    json campos = {{"_scrollRectComponent", "."},
                   {"_scrollRectRect", "."},
                   {"prevButton", "Anterior"},
                   {"nextButton", "Proximo"},
                   {"bntFalsoCima", "FalsoCima"},
                   {"bntFalsoBaixo", "FalsoBaixo"},
                   {"carro", true},
                   {"rodas", true}};
    if (icones) campos.update({{"spriteIconeNormal", "icone_normal"}, {"spriteIconeSelecionado", "icone_marcado"}, {"iconesPaginas", "Icones"}});
    return objeto("Carrossel",
                  {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {kPagina, 100}}}}},
                   {{"type", "ScrollRect"}, {"fields", {{"content", "Conteudo"}, {"vertical", false}, {"movementType", "Unrestricted"}}}},
                   {{"type", "ScrollSnapRect"}, {"fields", campos}}},
                  {conteudo, holder, objeto("Anterior", {{{"type", "Button"}}}), objeto("Proximo", {{{"type", "Button"}}}), objeto("FalsoCima"),
                   objeto("FalsoBaixo")});
}

// Each test starts with four pages and the car on rim 2. The tests that need another page count
// destroy the carousel and call criar() again.
struct Carrossel : ::testing::Test, Ambiente {
    ScrollSnapRect* s = nullptr;
    eng::RectTransform* conteudo = nullptr;

    // The sprites are declared before the carousel that names them, and the rim is set before
    // criar() so that the opening jump has page 2 to find.
    void SetUp() override {
        eng::Sprite::declare("icone_normal");
        eng::Sprite::declare("icone_marcado");
        montar();
        car->MudarRodaCarro(2);
        criar(4);
    }
    // Points `s` and `conteudo` at the new carousel, so pointers taken from the previous one must
    // not be used afterwards. The frame lets it lay itself out.
    void criar(int paginas, bool icones = true) {
        s = eng::InstantiateJson(carrossel(paginas, icones))->GetComponent<ScrollSnapRect>();
        conteudo = s->_scrollRectComponent->content();
        frame();
    }
    // Falls as the pages advance: with four pages, page 0 rests at 300, page 1 at 100, page 2 at
    // -100 and page 3 at -300.
    float x() const { return conteudo->anchoredPosition().x; }
    // A drag of the content by `dx` (positive: towards the next page) over `segundos`, as the
    // scroll view moves it, then let go.
    void arrastar(float dx, float segundos) {
        eng::PointerEventData e;
        s->OnBeginDrag(e);
        s->OnDrag(e);
        // Steps of about 0.02 s, at least one: 0.1 s gives 5 steps, and a `dx` of 150 then moves
        // 30 units a step.
        const int passos = std::max(1, static_cast<int>(segundos / 0.02f + 0.5f));
        for (int i = 0; i < passos; ++i) {
            // Subtracted because the content slides left to show the next page. The frame that
            // follows lasts one step's share, so the whole drag takes `segundos` of game time,
            // which is what separates a quick swipe from a slow drag.
            conteudo->setAnchoredPosition(conteudo->anchoredPosition() - eng::Vec2(dx / passos, 0));
            frame(segundos / passos);
            s->OnDrag(e);
        }
        s->OnEndDrag(e);
    }
    // Long enough for a glide to finish; callers compare the resting position exactly afterwards.
    void assentar() { segundos(2, 1.0f / 60); }
    eng::GameObject* filhoDe(const char* nome) const { return &s->transform().Find(nome)->gameObject(); }
    const eng::Sprite* icone(int i) const {
        return filhoDe("Icones")->transform().GetChild(i)->gameObject().GetComponent<eng::Image>()->sprite();
    }
};

TEST_F(Carrossel, LaysOutThePagesAndJumpsToTheCarsRimWithoutApplyingIt) {
    const int total = 4 * static_cast<int>(kPagina);
    EXPECT_EQ(s->tamanhoPagina, 200);
    EXPECT_EQ(conteudo->sizeDelta(), eng::Vec2(total, 0));
    for (int i = 0; i < 4; ++i) {
        // The content is centred on its own middle, so with a total of 800 the pages lie at -300,
        // -100, 100 and 300. The content has to move the opposite way to show them, hence the
        // minus sign below.
        const float pos = kPagina / 2 - total / 2 + i * kPagina;
        EXPECT_EQ(conteudo->transform().GetChild(i)->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition().x, pos);
        EXPECT_EQ(s->posicoesPaginas[i], eng::Vec2(-pos, 0));
    }
    // With four pages this equals the index of the last page, 3, not the number of pages.
    EXPECT_EQ(s->qtdItens, 3);
    EXPECT_EQ(s->_currentPage, 2);
    EXPECT_EQ(x(), s->posicoesPaginas[2].x);
    EXPECT_TRUE(s->mostrarIcones);
    EXPECT_EQ(icone(2)->name(), "icone_marcado") << "the icon of the page shown";
}

TEST_F(Carrossel, SwipesMoveOnePageAndDragsSettleOnTheNearest) {
    struct Caso {
        float dx, segundos;
        int pagina;
    };
    // Every case begins on page 2 at x = -100, so a drag lets go at -100 - dx. For 100 that is
    // -200, exactly midway between pages 2 and 3, and page 2 is kept; for 80 it is -180, still
    // nearer page 2; for 390 it is -490, beyond the last page at -300.
    const Caso casos[] = {
        {150, 0.1f, 3},   // quick, under half a page: still one page on
        {101, 0.1f, 3},   // just over the swipe distance
        {199, 0.1f, 3},   // just under a page
        {100, 0.1f, 2},   // exactly the swipe distance: the nearest page
        {150, 0.3f, 3},   // too slow for a swipe: the nearest page is the next one
        {80, 0.3f, 2},    // too slow and short: back
        {-150, 0.1f, 1},  // quick the other way
        {390, 0.1f, 3},   // longer than a page: the nearest, clamped to the last
        {-390, 0.1f, 0},
        {-700, 0.5f, 0},  // past the first page
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.dx << " in " << c.segundos << " s");
        // Changing the rim and then calling InitOficina() jumps back to page 2, so no case
        // inherits the position left by the one before.
        car->MudarRodaCarro(2);
        s->InitOficina();
        arrastar(c.dx, c.segundos);
        EXPECT_EQ(s->_currentPage, c.pagina);
        EXPECT_EQ(car->rodas.rodaSelecionada, c.pagina) << "the chosen page is applied at once";
        assentar();
        EXPECT_EQ(x(), s->posicoesPaginas[c.pagina].x) << "snapped exactly";
        EXPECT_FALSE(s->animando);
    }
    EXPECT_EQ(save().GetPeca(id(), save().pecaCarro.roda), 0);
}

TEST_F(Carrossel, TheGlideEasesInAndSnapsOntoThePage) {
    // A leftover scroll speed, so that the zero velocity expected at the end shows the carousel
    // cleared it.
    s->_scrollRectComponent->setVelocity({500, 0});
    s->ProximaPagina();
    const float destino = s->posicoesPaginas[3].x;
    float antes = std::abs(x() - destino);
    for (int i = 0; i < 5; ++i) {
        frame();
        const float agora = std::abs(x() - destino);
        // Strictly less: a frame that stalls or moves away from the page fails. The gap starts at
        // 200, from -100 to -300.
        EXPECT_LT(agora, antes);
        antes = agora;
    }
    assentar();
    EXPECT_EQ(x(), destino);
    EXPECT_EQ(s->_scrollRectComponent->velocity(), eng::Vec2(0, 0));
    EXPECT_EQ(icone(3)->name(), "icone_marcado");
    EXPECT_EQ(icone(2)->name(), "icone_normal");
}

TEST_F(Carrossel, ButtonsFollowThePageAndNextDoesNothingOnTheLast) {
    eng::Button* proximo = filhoDe("Proximo")->GetComponent<eng::Button>();
    eng::Button* anterior = filhoDe("Anterior")->GetComponent<eng::Button>();
    proximo->Press();
    EXPECT_EQ(s->_currentPage, 3);
    EXPECT_FALSE(proximo->interactable());
    EXPECT_FALSE(filhoDe("FalsoBaixo")->activeSelf());
    // Press() returns false on a button that is not interactable, and the page must stay as it
    // was.
    EXPECT_FALSE(proximo->Press());
    EXPECT_EQ(s->_currentPage, 3);
    for (int i = 0; i < 3; ++i) anterior->Press();
    EXPECT_EQ(s->_currentPage, 0);
    EXPECT_FALSE(anterior->interactable());
    EXPECT_FALSE(filhoDe("FalsoCima")->activeSelf());
    EXPECT_TRUE(proximo->interactable());
    EXPECT_TRUE(filhoDe("FalsoBaixo")->activeSelf());
}

TEST_F(Carrossel, ReopeningJumpsToTheCarsCurrentItemEndingAGlideWithoutApplying) {
    s->ProximaPagina();
    frame();
    // Without a glide under way, the check that reopening ends it would prove nothing.
    ASSERT_TRUE(s->animando);
    s->gameObject().SetActive(false);
    car->MudarRodaCarro(1);  // changed elsewhere, as a skin change re-applies the car
    // The saved rim is made to differ from the car's rim 1. Landing on page 1 then shows that the
    // car is what counts, and a jump that saved its page would turn this 0 into 1.
    save().SetPeca(id(), save().pecaCarro.roda, 0);
    s->gameObject().SetActive(true);
    EXPECT_FALSE(s->animando) << "the jump ends the glide";
    EXPECT_EQ(s->_currentPage, 1);
    EXPECT_EQ(x(), s->posicoesPaginas[1].x);
    EXPECT_EQ(icone(1)->name(), "icone_marcado");
    // Time passes again to show that the interrupted glide towards page 3 does not resume.
    assentar();
    EXPECT_EQ(x(), s->posicoesPaginas[1].x);
    EXPECT_EQ(save().GetPeca(id(), save().pecaCarro.roda), 0) << "a jump applies nothing";
}

TEST_F(Carrossel, MoreItemsThanPagesKeepsNextUsableAndReappliesTheLastPage) {
    eng::Destroy(&s->gameObject());
    // Set before criar(), so the two-page carousel opens on page 0 and one step reaches its last
    // page.
    car->MudarRodaCarro(0);
    criar(2, false);
    EXPECT_FALSE(s->mostrarIcones) << "no icons without the sprites";
    s->ProximaPagina();
    EXPECT_EQ(s->_currentPage, 1);
    EXPECT_TRUE(s->nextButton->interactable());
    // The car goes back to rim 0 without the carousel being told, so the rim 1 expected below can
    // come only from the second ProximaPagina().
    car->MudarRodaCarro(0);
    s->ProximaPagina();
    EXPECT_EQ(s->_currentPage, 1);
    EXPECT_EQ(car->rodas.rodaSelecionada, 1) << "the last page is applied again";
}

TEST_F(Carrossel, WithNoPagesJumpsAndGlidesDoNothing) {
    eng::Destroy(&s->gameObject());
    criar(0, false);
    // Kept to compare with at the end: with no page to choose, none of these calls may change the
    // car's rim.
    const int roda = car->rodas.rodaSelecionada;
    s->ProximaPagina();
    s->InitOficina();
    arrastar(150, 0.1f);
    frame();
    EXPECT_FALSE(s->animando);
    EXPECT_EQ(car->rodas.rodaSelecionada, roda);
}

}  // namespace
