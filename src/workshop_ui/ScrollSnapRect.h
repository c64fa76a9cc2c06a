#pragma once
// A paged selection carousel: the children of a scroll view's content are pages side by side (or one
// above the other), one page the size of the visible area. The player swipes or presses next and
// previous; the carousel glides to a page and snaps onto it, and that page number becomes the chosen
// item of its list, applied at once to the car, the trailer or the character.
//
// The kind flags say which list it is: where its item count and current item come from, and which
// operation takes the chosen item. Car kinds work only with `carro`, trailer kinds only with
// `carretinha`, the clothing kind only with `personagem` and `personagemMasculino` together.
//
// A quick swipe (under `tempoSwipeRapido` of unscaled time, more than `distanciaSwipeRapido` and less
// than a page) moves one page; any other drag settles on the nearest page. Reopening the panel jumps
// to the target's current item without applying it. A jump also ends a glide in progress and marks
// the page's icon, and a carousel with no pages ignores jumps and glides.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"

#include <vector>

class ScrollSnapRect : public eng::Component, public eng::BeginDragHandler, public eng::DragHandler, public eng::EndDragHandler {
    ENG_COMPONENT(ScrollSnapRect, eng::Component)

    // ---- scene ----
    eng::Ref<eng::ScrollRect> _scrollRectComponent;
    eng::Ref<eng::RectTransform> _scrollRectRect;  // the visible area; its width (height) is the page size
    eng::Ref<eng::Button> prevButton, nextButton;
    eng::Ref<eng::GameObject> bntFalsoCima, bntFalsoBaixo;  // shown while previous / next can be used

    // ---- kinds ----
    bool carro = false, carretinha = false, personagem = false, personagemMasculino = false;
    bool rodas = false, tamanhoRodas = false, sons = false, forroPortaFrente = false, forroPortaTras = false;
    bool CorCaixa = false, CorCorneta = false, CorTwister = false, AltoFalante = false, sonsRonco = false;
    bool rodasCarretinha = false, tamanhoRodasCarretinha = false, sonsCarretinha = false;
    bool CorCaixaCarretinha = false, CorCornetaCarretinha = false, CorTwisterCarretinha = false, AltoFalanteCarretinha = false;

    // ---- page icons (optional) ----
    const eng::Sprite* spriteIconeNormal = nullptr;
    const eng::Sprite* spriteIconeSelecionado = nullptr;
    eng::Ref<eng::GameObject> iconesPaginas;  // one icon image per page
    bool mostrarIcones = false;
    int iconeAnterior = -1;
    std::vector<eng::Ref<eng::Image>> imagensIcones;

    // ---- run-time state ----
    int _pageCount = 0;
    int _currentPage = 0;
    int qtdItens = 0;        // the list's last item number
    int itemSelecionado = 0;  // the item current on the target
    eng::Ref<eng::RectTransform> conteudo;
    bool horizontal = true;
    int tamanhoPagina = 0;
    std::vector<eng::Vec2> posicoesPaginas;  // the content position that shows each page
    bool animando = false;
    eng::Vec2 destinoAnimacao{0, 0};
    bool arrastando = false;
    float tempoInicioArrasto = 0;
    eng::Vec2 posicaoInicioArrasto{0, 0};
    bool jaHabilitado = false;

    float tempoSwipeRapido = 0.3f;
    int distanciaSwipeRapido = 100;
    float taxaDesaceleracao = 10;
    int qtdTexturasCor = 25;
    int qtdTexturasAltoFalante = 12;
    int paginaInicial = 0;

    // Reads the target's item count and current item again and jumps to that item (not applied).
    void InitOficina();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;

    // The button handlers.
    void ProximaPagina();
    void PaginaAnterior();

private:
    struct Tipo;
    static const std::vector<Tipo>& tipos();
    bool grupoLigado(int grupo) const;
    void lerAlvo();
    void PosicionarPaginas();
    void IrParaPagina(int p);
    void AnimarParaPagina(int p);
    void atualizarBotoes(int p);
    int PaginaMaisProxima() const;
    void PrepararIconesPaginas();
    void MarcarIconePagina(int p);
    eng::Vec2 posicaoConteudo() const;
    void moverConteudo(const eng::Vec2& p);
};
