/*
 * Turns a scroll position into a chosen item, and an item back into a scroll position. Start reads
 * the target through the table of kinds, lays out the pages and jumps to the current item. A
 * button or the end of a drag then goes through AnimarParaPagina, which applies the page number
 * through the same table at once, while Update glides the content there over the following frames.
 * The layout fills posicoesPaginas, which jumps, glides and the nearest-page search all read, so
 * it has to run before them.
 */
#include "workshop_ui/ScrollSnapRect.h"

#include "character_world/PersonagemController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/SaveController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "workshop_ui/LigacoesCena.h"
#include "workshop_ui/Oficina.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

ENG_REGISTER_COMPONENT(ScrollSnapRect, "ScrollSnapRect")

void ScrollSnapRect::reflect(eng::ComponentBuilder<ScrollSnapRect>& r) {
    r.field("_scrollRectComponent", &ScrollSnapRect::_scrollRectComponent)
        .field("_scrollRectRect", &ScrollSnapRect::_scrollRectRect)
        .field("prevButton", &ScrollSnapRect::prevButton)
        .field("nextButton", &ScrollSnapRect::nextButton)
        .field("bntFalsoCima", &ScrollSnapRect::bntFalsoCima)
        .field("bntFalsoBaixo", &ScrollSnapRect::bntFalsoBaixo)
        .field("carro", &ScrollSnapRect::carro)
        .field("carretinha", &ScrollSnapRect::carretinha)
        .field("personagem", &ScrollSnapRect::personagem)
        .field("personagemMasculino", &ScrollSnapRect::personagemMasculino)
        .field("rodas", &ScrollSnapRect::rodas)
        .field("tamanhoRodas", &ScrollSnapRect::tamanhoRodas)
        .field("sons", &ScrollSnapRect::sons)
        .field("forroPortaFrente", &ScrollSnapRect::forroPortaFrente)
        .field("forroPortaTras", &ScrollSnapRect::forroPortaTras)
        .field("CorCaixa", &ScrollSnapRect::CorCaixa)
        .field("CorCorneta", &ScrollSnapRect::CorCorneta)
        .field("CorTwister", &ScrollSnapRect::CorTwister)
        .field("AltoFalante", &ScrollSnapRect::AltoFalante)
        .field("sonsRonco", &ScrollSnapRect::sonsRonco)
        .field("rodasCarretinha", &ScrollSnapRect::rodasCarretinha)
        .field("tamanhoRodasCarretinha", &ScrollSnapRect::tamanhoRodasCarretinha)
        .field("sonsCarretinha", &ScrollSnapRect::sonsCarretinha)
        .field("CorCaixaCarretinha", &ScrollSnapRect::CorCaixaCarretinha)
        .field("CorCornetaCarretinha", &ScrollSnapRect::CorCornetaCarretinha)
        .field("CorTwisterCarretinha", &ScrollSnapRect::CorTwisterCarretinha)
        .field("AltoFalanteCarretinha", &ScrollSnapRect::AltoFalanteCarretinha)
        .field("spriteIconeNormal", &ScrollSnapRect::spriteIconeNormal)
        .field("spriteIconeSelecionado", &ScrollSnapRect::spriteIconeSelecionado)
        .field("iconesPaginas", &ScrollSnapRect::iconesPaginas)
        .field("_pageCount", &ScrollSnapRect::_pageCount)
        .field("_currentPage", &ScrollSnapRect::_currentPage)
        .field("qtdItens", &ScrollSnapRect::qtdItens)
        .field("itemSelecionado", &ScrollSnapRect::itemSelecionado)
        .field("animando", &ScrollSnapRect::animando)
        .field("mostrarIcones", &ScrollSnapRect::mostrarIcones)
        .field("iconeAnterior", &ScrollSnapRect::iconeAnterior);
    r.method("InitOficina", &ScrollSnapRect::InitOficina)
        .method("ProximaPagina", &ScrollSnapRect::ProximaPagina)
        .method("PaginaAnterior", &ScrollSnapRect::PaginaAnterior);
}

// One kind of list: its flag, the group flag it needs, where its count and current item come from
// (nothing when the target is missing) and what takes the chosen item.
enum Grupo { kCarro, kCarretinha, kPersonagem };

// The flag is a pointer to member and the rest are plain function pointers, so one static table
// serves every carousel. An entry can't capture anything: what it needs from the carousel comes in
// through the argument of qtd.
struct ScrollSnapRect::Tipo {
    bool ScrollSnapRect::*flag;
    int grupo;
    std::optional<int> (*qtd)(const ScrollSnapRect&);
    std::optional<int> (*item)();
    void (*aplicar)(int n);
};

namespace {

// Wraps the int that f reads from the car. Without a car the result is empty, which lerAlvo takes
// as "keep the value already there" and not as zero.
template <class F>
std::optional<int> doCarro(F f) {
    if (Carro* c = Carro::Instance()) return f(*c);
    return std::nullopt;
}
template <class F>
std::optional<int> daCarretinha(F f) {
    if (Carretinha* t = Carretinha::Instance()) return f(*t);
    return std::nullopt;
}
// Takes the operation as a pointer to member, so each table entry only names it; without a
// workshop instance the choice is dropped silently.
void naOficina(void (Oficina::*op)(int), int n) {
    if (Oficina* o = Oficina::Instance()) (o->*op)(n);
}
void texturaCarro(int n, const char* tipo) {
    if (Carro* c = Carro::Instance()) c->MudarTexturaSomCarro(n, tipo);
}
void texturaCarretinha(int n, const char* tipo) {
    if (Carretinha* t = Carretinha::Instance()) t->MudarTexturaSomCarretinha(n, tipo);
}
// The trailer workshop is reached by name: it is a part of its own.
void naOficinaCarretinha(const char* op, int n) { LigacoesCena::Chamar(LigacoesCena::AcharPorTipo("OficinaCarretinha"), op, n); }

// Gives the last outfit number, not the number of outfits: four textures give 3, for pages 0 to 3.
// The cast comes before the subtraction, so an empty list gives -1 instead of wrapping round as an
// unsigned size.
std::optional<int> qtdRoupas(const ScrollSnapRect&) {
    PersonagemController* p = PersonagemController::Instance();
    SaveController* s = SaveController::Instance();
    if (!p || !s) return std::nullopt;
    switch (s->GetSkinPersonagem()) {
        case 0: return static_cast<int>(p->texturaSkin.skin0.size()) - 1;
        case 1: return static_cast<int>(p->texturaSkin.skin1.size()) - 1;
        default: return std::nullopt;  // other body skins keep the count
    }
}

// Makes a constant into the optional that the table's function type demands; a lambda returning a
// bare int would not convert to it.
std::optional<int> fixo(int n) { return n; }

}  // namespace

// Built once, on the first call, and shared afterwards. Its order matters only when several active
// flags are set on one carousel: each matching entry is read and applied in turn, so the later one
// overwrites the count and item read before it.
const std::vector<ScrollSnapRect::Tipo>& ScrollSnapRect::tipos() {
    using S = ScrollSnapRect;
    // The count given by an entry is compared with the page number itself, so it acts as the last
    // selectable page: with the fixed 12, next is usable on page 11 and closed on page 12.
    static const std::vector<Tipo> t = {
        {&S::rodas, kCarro, [](const S&) { return doCarro([](Carro& c) { return c.rodas.qtdAros; }); },
         [] { return doCarro([](Carro& c) { return c.rodas.rodaSelecionada; }); }, [](int n) { naOficina(&Oficina::MudarRoda, n); }},
        {&S::tamanhoRodas, kCarro, [](const S&) { return fixo(12); },
         [] { return doCarro([](Carro& c) { return c.rodas.tamanhoPneu; }); }, [](int n) { naOficina(&Oficina::TamanhoRodaCarro, n); }},
        {&S::sons, kCarro, [](const S&) { return doCarro([](Carro& c) { return c.sonsCarro.qtdSons; }); },
         [] { return doCarro([](Carro& c) { return c.sonsCarro.somSelecionado; }); }, [](int n) { naOficina(&Oficina::MudarSom, n); }},
        {&S::forroPortaFrente, kCarro, [](const S&) { return doCarro([](Carro& c) { return c.portas.qtdForros; }); },
         [] { return doCarro([](Carro& c) { return c.portas.forroFrenteSelecionado; }); },
         [](int n) { naOficina(&Oficina::MudarForroPortaFrente, n); }},
        {&S::forroPortaTras, kCarro, [](const S&) { return doCarro([](Carro& c) { return c.portas.qtdForros; }); },
         [] { return doCarro([](Carro& c) { return c.portas.forroTrasSelecionado; }); },
         [](int n) { naOficina(&Oficina::MudarForroPortaTras, n); }},
        {&S::CorCaixa, kCarro, [](const S& s) { return fixo(s.qtdTexturasCor); },
         [] { return doCarro([](Carro& c) { return c.sonsCarro.numTexturaCorCaixa; }); }, [](int n) { texturaCarro(n, "CorCaixa"); }},
        {&S::CorCorneta, kCarro, [](const S& s) { return fixo(s.qtdTexturasCor); },
         [] { return doCarro([](Carro& c) { return c.sonsCarro.numTexturaCorCorneta; }); }, [](int n) { texturaCarro(n, "CorCorneta"); }},
        {&S::CorTwister, kCarro, [](const S& s) { return fixo(s.qtdTexturasCor); },
         [] { return doCarro([](Carro& c) { return c.sonsCarro.numTexturaCorTwister; }); }, [](int n) { texturaCarro(n, "CorTwister"); }},
        {&S::AltoFalante, kCarro, [](const S& s) { return fixo(s.qtdTexturasAltoFalante); },
         [] { return doCarro([](Carro& c) { return c.sonsCarro.numTexturaAltoFalante; }); }, [](int n) { texturaCarro(n, "AltoFalante"); }},
        {&S::sonsRonco, kCarro, [](const S&) { return doCarro([](Carro& c) { return c.ronco.qtdRoncos; }); },
         [] { return doCarro([](Carro& c) { return c.ronco.roncoSelecionado; }); }, [](int n) { naOficina(&Oficina::MudarRoncoCarro, n); }},
        {&S::rodasCarretinha, kCarretinha, [](const S&) { return daCarretinha([](Carretinha& t) { return t.rodas.qtdAros; }); },
         [] { return daCarretinha([](Carretinha& t) { return t.rodas.rodaSelecionada; }); },
         [](int n) { naOficinaCarretinha("MudarRoda", n); }},
        {&S::tamanhoRodasCarretinha, kCarretinha, [](const S&) { return fixo(8); },
         [] { return daCarretinha([](Carretinha& t) { return t.rodas.tamanhoPneu; }); },
         [](int n) { naOficinaCarretinha("TamanhoRodaCarretinha", n); }},
        {&S::sonsCarretinha, kCarretinha, [](const S&) { return daCarretinha([](Carretinha& t) { return t.som.qtdSons; }); },
         [] { return daCarretinha([](Carretinha& t) { return t.som.somSelecionado; }); }, [](int n) { naOficinaCarretinha("MudarSom", n); }},
        {&S::CorCaixaCarretinha, kCarretinha, [](const S& s) { return fixo(s.qtdTexturasCor); },
         [] { return daCarretinha([](Carretinha& t) { return t.som.numTexturaCorCaixa; }); },
         [](int n) { texturaCarretinha(n, "CorCaixa"); }},
        {&S::CorCornetaCarretinha, kCarretinha, [](const S& s) { return fixo(s.qtdTexturasCor); },
         [] { return daCarretinha([](Carretinha& t) { return t.som.numTexturaCorCorneta; }); },
         [](int n) { texturaCarretinha(n, "CorCorneta"); }},
        {&S::CorTwisterCarretinha, kCarretinha, [](const S& s) { return fixo(s.qtdTexturasCor); },
         [] { return daCarretinha([](Carretinha& t) { return t.som.numTexturaCorTwister; }); },
         [](int n) { texturaCarretinha(n, "CorTwister"); }},
        {&S::AltoFalanteCarretinha, kCarretinha, [](const S& s) { return fixo(s.qtdTexturasAltoFalante); },
         [] { return daCarretinha([](Carretinha& t) { return t.som.numTexturaAltoFalante; }); },
         [](int n) { texturaCarretinha(n, "AltoFalante"); }},
        {&S::personagemMasculino, kPersonagem, qtdRoupas,
         []() -> std::optional<int> {
             // The return type is written out because an int and nullopt in the same lambda could
             // not be deduced to one type.
             if (SaveController* s = SaveController::Instance()) return s->GetRoupaPersonagem();
             return std::nullopt;
         },
         [](int n) {
             if (PersonagemController* p = PersonagemController::Instance()) p->TrocarRoupaPersonagem(n);
         }},
    };
    return t;
}

// The default branch serves kPersonagem. Its personagemMasculino test repeats the kind's own flag,
// so what the group really adds there is personagem.
bool ScrollSnapRect::grupoLigado(int grupo) const {
    switch (grupo) {
        case kCarro: return carro;
        case kCarretinha: return carretinha;
        default: return personagem && personagemMasculino;
    }
}

// Refreshes qtdItens and itemSelecionado from the target. Each is replaced only when its source
// answers, so with no car, for example, both keep their earlier values, which may be the ones set
// in the scene.
void ScrollSnapRect::lerAlvo() {
    for (const Tipo& t : tipos()) {
        if (!(this->*t.flag) || !grupoLigado(t.grupo)) continue;
        if (auto q = t.qtd(*this)) qtdItens = *q;
        if (auto i = t.item()) itemSelecionado = *i;
    }
}

// ---- lifecycle ----

void ScrollSnapRect::OnEnable() {
    // The first enable only sets the flag, because the pages are not laid out yet and Start makes
    // the first read and jump itself. Later enables refresh from the target, whose item may have
    // changed while the panel was closed.
    if (jaHabilitado) InitOficina();
    jaHabilitado = true;
}

// The order is fixed: the page count feeds the layout, the layout feeds the jump, and the item
// must be read before jumping to it. The icons are collected after the jump, so that jump finds an
// empty icon list and marks nothing; the explicit mark below makes up for it.
void ScrollSnapRect::Start() {
    eng::ScrollRect* scroll = _scrollRectComponent.get();
    conteudo = scroll ? scroll->content() : nullptr;
    _pageCount = conteudo ? conteudo->transform().childCount() : 0;
    lerAlvo();
    // Only a view that scrolls vertically and not horizontally is laid out as a column; both axes
    // on, both off or no scroll view at all give a row.
    horizontal = scroll ? (scroll->horizontal() || !scroll->vertical()) : true;
    animando = false;
    PosicionarPaginas();
    IrParaPagina(itemSelecionado);
    PrepararIconesPaginas();
    // The icon of the page shown, which is the starting page only when the target's item is.
    if (mostrarIcones) MarcarIconePagina(_pageCount > 0 ? _currentPage : paginaInicial);
    if (eng::Button* b = nextButton.get()) b->onClick().AddListener(*this, [this] { ProximaPagina(); });
    if (eng::Button* b = prevButton.get()) b->onClick().AddListener(*this, [this] { PaginaAnterior(); });
}

void ScrollSnapRect::InitOficina() {
    lerAlvo();
    IrParaPagina(itemSelecionado);
}

// ---- layout ----

void ScrollSnapRect::PosicionarPaginas() {
    eng::RectTransform* area = _scrollRectRect.get();
    eng::RectTransform* c = conteudo.get();
    // Cleared before the guard, so a missing area or content leaves no positions, and jumps and
    // glides then return early instead of using old ones.
    posicoesPaginas.clear();
    if (!area || !c) return;
    const eng::Rect r = area->rect();
    // The page size is cut to a whole number and the halves below are integer divisions too, so a
    // width of 333.6 gives pages of 333 with a half of 166.
    const int s = static_cast<int>(horizontal ? r.width : r.height);
    tamanhoPagina = s;
    const int total = _pageCount * s;
    c->setSizeDelta(horizontal ? eng::Vec2(total, 0) : eng::Vec2(0, total));
    // A provisional place: when there are pages, the jump that Start makes next moves the content
    // to the current item's page.
    c->setAnchoredPosition(horizontal ? eng::Vec2(total / 2, 0) : eng::Vec2(0, total / 2));
    for (int i = 0; i < _pageCount; ++i) {
        auto* pagina = c->transform().GetChild(i)->gameObject().GetComponent<eng::RectTransform>();
        // Three pages of 300 make a total of 900. In a row they stand at 150 - 450 + i * 300, that
        // is -300, 0 and 300; in a column at 300, 0 and -300, from the top down.
        const eng::Vec2 pos = horizontal ? eng::Vec2(s / 2 - total / 2 + i * s, 0) : eng::Vec2(0, total / 2 - s / 2 - i * s);
        if (pagina) pagina->setAnchoredPosition(pos);
        // Moving the content by the opposite of a page's offset brings that page to the middle:
        // the row above stores 300, 0 and -300. A child without a RectTransform still gets an
        // entry, so that indices stay equal to page numbers.
        posicoesPaginas.push_back(-pos);
    }
}

eng::Vec2 ScrollSnapRect::posicaoConteudo() const {
    eng::RectTransform* c = conteudo.get();
    return c ? c->anchoredPosition() : eng::Vec2(0, 0);
}

void ScrollSnapRect::moverConteudo(const eng::Vec2& p) {
    if (eng::RectTransform* c = conteudo.get()) c->setAnchoredPosition(p);
}

// ---- pages ----

void ScrollSnapRect::atualizarBotoes(int p) {
    // The limit for next is qtdItens, not the page count, so a list can close before its last
    // page. With qtdItens 12, page 0 closes previous and opens next, page 5 opens both, and page
    // 12 closes next. With qtdItens 0, page 0 closes both.
    auto mostrar = [](const eng::Ref<eng::GameObject>& o, bool on) {
        if (eng::GameObject* go = o.get()) go->SetActive(on);
    };
    auto usavel = [](const eng::Ref<eng::Button>& b, bool on) {
        if (eng::Button* bt = b.get()) bt->setInteractable(on);
    };
    if (p >= 1) {
        mostrar(bntFalsoCima, true);
        usavel(prevButton, true);
    }
    if (p == 0) {
        mostrar(bntFalsoCima, false);
        usavel(prevButton, false);
    }
    if (p == qtdItens) {
        mostrar(bntFalsoBaixo, false);
        usavel(nextButton, false);
    }
    if (p < qtdItens) {
        mostrar(bntFalsoBaixo, true);
        usavel(nextButton, true);
    }
}

// Shows a page at once without applying its item, which is why reopening the panel does not change
// the target. The log line carries the number asked for, before it is clamped.
void ScrollSnapRect::IrParaPagina(int p) {
    eng::log::info("Item atual: {}", p);
    if (_pageCount <= 0 || posicoesPaginas.empty()) return;
    // An item past the last page shows the last page: item 9 with 6 pages lands on page 5.
    p = std::clamp(p, 0, _pageCount - 1);
    // A glide left running would make Update pull the content away again, towards its old
    // destination.
    animando = false;
    moverConteudo(posicoesPaginas[p]);
    _currentPage = p;
    atualizarBotoes(p);
    if (mostrarIcones) MarcarIconePagina(p);
}

// The only place where a choice reaches the target. The item is applied as the glide starts, not
// when it arrives, and also when the page is the one already current, as after a short drag that
// falls back.
void ScrollSnapRect::AnimarParaPagina(int p) {
    if (_pageCount <= 0 || posicoesPaginas.empty()) return;
    p = std::clamp(p, 0, _pageCount - 1);
    animando = true;
    // Set to the destination straight away, so presses during a glide add up: two quick presses of
    // next on page 2 lead to page 4.
    _currentPage = p;
    destinoAnimacao = posicoesPaginas[p];
    atualizarBotoes(p);
    for (const Tipo& t : tipos())
        if ((this->*t.flag) && grupoLigado(t.grupo)) t.aplicar(p);
}

// Neither button handler checks the range; the clamp in AnimarParaPagina does. Next on the last
// page, or previous on page 0, stays there and applies that page again.
void ScrollSnapRect::ProximaPagina() { AnimarParaPagina(_currentPage + 1); }

void ScrollSnapRect::PaginaAnterior() { AnimarParaPagina(_currentPage - 1); }

// Compares squared distances, which order the same as real ones without a square root. With
// positions 300, 0 and -300 and the content at 130, the distances are 170, 130 and 430, so page 1
// wins; an exact tie at 150 goes to the lower page. Without positions the current page is
// returned.
int ScrollSnapRect::PaginaMaisProxima() const {
    const eng::Vec2 at = posicaoConteudo();
    int melhor = _currentPage;
    float menor = FLT_MAX;
    for (int i = 0; i < static_cast<int>(posicoesPaginas.size()); ++i) {
        const eng::Vec2 d = at - posicoesPaginas[i];
        const float dist = d.x * d.x + d.y * d.y;
        if (dist < menor) {
            menor = dist;
            melhor = i;
        }
    }
    return melhor;
}

void ScrollSnapRect::Update() {
    if (!animando) return;
    // Each frame covers a share of what remains: at rate 10 and 60 frames a second about a sixth,
    // so 300 units away moves about 50. The cap at 1 makes a frame longer than 0.1 s land on the
    // destination instead of overshooting it.
    const float t = std::min(taxaDesaceleracao * eng::Time::deltaTime(), 1.0f);
    eng::Vec2 pos = posicaoConteudo();
    pos += (destinoAnimacao - pos) * t;
    moverConteudo(pos);
    // The scroll view's own inertia would pull against the glide.
    if (eng::ScrollRect* s = _scrollRectComponent.get()) s->StopMovement();
    const eng::Vec2 d = pos - destinoAnimacao;
    // 0.25 is half a unit squared. A step that is a share of the remainder only creeps closer, so
    // the last half unit is closed in one move and the glide ends.
    if (d.x * d.x + d.y * d.y < 0.25f) {
        moverConteudo(destinoAnimacao);
        animando = false;
    }
    // The icon follows where the content is, not _currentPage, so it changes about halfway through
    // a glide between neighbouring pages.
    if (mostrarIcones) MarcarIconePagina(PaginaMaisProxima());
}

// ---- dragging ----

void ScrollSnapRect::OnBeginDrag(const eng::PointerEventData&) {
    // The glide must stop here, or Update would keep moving the content against the finger.
    animando = false;
    arrastando = false;
}

void ScrollSnapRect::OnDrag(const eng::PointerEventData&) {
    // The starting time and place are taken on the first drag event, not in OnBeginDrag, which
    // only clears the flag so that each drag measures afresh.
    if (!arrastando) {
        arrastando = true;
        tempoInicioArrasto = eng::Time::unscaledTime();
        posicaoInicioArrasto = posicaoConteudo();
    } else if (mostrarIcones) {
        MarcarIconePagina(PaginaMaisProxima());
    }
}

void ScrollSnapRect::OnEndDrag(const eng::PointerEventData&) {
    const eng::Vec2 at = posicaoConteudo();
    // Positive means towards the next page on both axes. Content positions fall from page to page
    // in a row and rise in a column, hence the swapped subtraction.
    const float d = horizontal ? posicaoInicioArrasto.x - at.x : at.y - posicaoInicioArrasto.y;
    const bool rapido = eng::Time::unscaledTime() - tempoInicioArrasto < tempoSwipeRapido;
    // With pages of 300, a drag of 120 in 0.2 s advances a page although the old one is still
    // nearest; the same drag in 0.5 s goes back. A quick drag of 300 or more also settles on the
    // nearest page, which may be several pages on.
    if (rapido && std::abs(d) > distanciaSwipeRapido && std::abs(d) < tamanhoPagina)
        AnimarParaPagina(d > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        AnimarParaPagina(PaginaMaisProxima());
    arrastando = false;
}

// ---- page icons ----

void ScrollSnapRect::PrepararIconesPaginas() {
    eng::GameObject* holder = iconesPaginas.get();
    // Worked out afresh here, whatever the scene set: icons need both sprites and exactly one
    // child per page, otherwise they are off altogether.
    mostrarIcones = spriteIconeNormal && spriteIconeSelecionado && holder && holder->transform().childCount() == _pageCount;
    imagensIcones.clear();
    if (!mostrarIcones) return;
    iconeAnterior = -1;
    // A child without an Image still takes its place in the list, so that icon i belongs to page
    // i; the marking step skips empty ones.
    for (int i = 0; i < _pageCount; ++i) imagensIcones.push_back(holder->transform().GetChild(i)->gameObject().GetComponent<eng::Image>());
}

// Touches just the icon marked before and the new one, so the others must already carry the normal
// sprite. The early return makes the calls from Update and OnDrag cheap while the page stays the
// same, and ignores pages without an icon.
void ScrollSnapRect::MarcarIconePagina(int p) {
    if (p == iconeAnterior || p < 0 || p >= static_cast<int>(imagensIcones.size())) return;
    if (iconeAnterior >= 0)
        if (eng::Image* img = imagensIcones[iconeAnterior].get()) img->setSprite(spriteIconeNormal);
    if (eng::Image* img = imagensIcones[p].get()) img->setSprite(spriteIconeSelecionado);
    iconeAnterior = p;
}
