#pragma once
// The main menu: browsing the cars by category and their skins, choosing one of the two characters
// and a trailer, unlocking cars, skins and trailers by a rewarded video, and storing the choices that
// the driving scene's spawner reads ("carro", "carretinhaEscolhida", "Player"). Nearly every operation
// is bound to a menu button; the advert service calls the four rewards (...DpsDoAds) by name.
//
// The cars and trailers on display are real `Carro` and `Carretinha` components in menu mode, the
// children of the six category holders and of the trailer holder. The one shown is made the single
// instance of its class, and its own Init puts its stored parts and skin on it. Showing a car or a
// trailer resets its stored skin to 0.
//
// Locks are the store's unlock flags: above 0 is locked for a car or a trailer, any value but 0 for
// a skin. A car shown by browsing also becomes the selected car, so the play and unlock buttons act
// on the car the player sees.
//
// On creation the game's debug lines are switched off for the rest of the run; warnings and errors
// still reach the log.
//
// The single instance is found by type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng

class Carretinha;
class Carro;

class MenuController : public eng::Component {
    ENG_COMPONENT(MenuController, eng::Component)

    // The two characters' buttons and pictures (field `personagem`). Character 0 is Leo, 1 Leticia.
    struct PersonagemSelecao {
        const eng::Sprite* imgLeo = nullptr;
        const eng::Sprite* imgLeoSelecionado = nullptr;
        const eng::Sprite* imgLeticia = nullptr;
        const eng::Sprite* imgLeticiaSelecionado = nullptr;
        eng::Ref<eng::Image> bntLeo, bntLeticia;
        int playerSelecionado = 0;  // the stored choice, read on the first frame
        eng::Ref<eng::GameObject> avisoLeo, avisoLeticia;  // notices shown the first time each is chosen
        static void reflect(eng::RecordBuilder<PersonagemSelecao>& r);
    };

    // The menu's pages and the selected car (field `spawnCarroMenu`).
    struct SpawnCarroMenu {
        eng::Ref<eng::GameObject> paginaInicial;
        eng::Ref<eng::GameObject> SUV, Sedan, Pickup, Hatch, Premium, Van;
        int idCarroSelecionado = 0;
        static void reflect(eng::RecordBuilder<SpawnCarroMenu>& r);
    };

    std::vector<std::string> nomeCarros;  // by car number; loaded from "Carros/" + name
    PersonagemSelecao personagem;
    SpawnCarroMenu spawnCarroMenu;
    eng::Ref<eng::GameObject> painelAparelhoFraco;  // shown at start on a low-end machine
    eng::Ref<eng::Text> appVersion;  // shows the game's version
    eng::Ref<eng::GameObject> bntJogar, bntJogarPrevia, bntPrevia, bntLiberarCarro, bntLiberarSkin;
    eng::Ref<eng::GameObject> suv, premium, sedan, pickup, hatch, van;
    eng::Ref<eng::GameObject> skin0, skin1, skin2;
    eng::Ref<eng::GameObject> bntSelecionarCarretinha, bntLiberarCarretinha, bntLiberarSkinCarretinha;
    eng::Ref<eng::GameObject> carretinhas;
    eng::Ref<eng::GameObject> skinCarretinha0, skinCarretinha1, skinCarretinha2;

    static MenuController* Instance();

    // ---- cars ----
    void CategoriaCarro(int categoria);
    void EscolherCategoria(int categoria);
    void Proximo();
    void Anterior();
    void MostrarSkin(int skin);
    void SelecionarVeiculo(int idCarro);
    void SpawnCarro();
    void InstanciarCarroMenu(int idCarro);
    void Jogar();
    void Liberar();
    void LiberarSkinCarro();
    void LiberarCarroDpsDoAds();
    void LiberarSkinCarroDpsDoAds();

    // ---- trailers ----
    void CarretinhaSelecao();
    void ProximoCarretinha();
    void AnteriorCarretinha();
    void MostrarSkinCarretinha(int skin);
    void EscolherCarretinha();
    void LiberarCarretinha();
    void LiberarSkinCarretinha();
    void LiberarCarretinhaDpsDoAds();
    void LiberarSkinCarretinhaDpsDoAds();

    // ---- characters and pages ----
    void SelecionarPlayer(int player);
    void PaginaInicial();
    void DesativarTodasCategorias();
    void DesativarCarros();
    void RemoverSelecaoBotoes(eng::GameObject* grupo);
    void Sair();

    void Awake() override;
    void Start() override;
    void Update() override;

    // What browsing shows (for the screens and tests).
    Carro* CarroMostrado() const;
    Carretinha* CarretinhaMostrada() const;
    int IdCarroMostrado() const { return idCarroMostrado_; }
    int IdCarretinhaMostrada() const { return idCarretinhaMostrada_; }

private:
    void PlayerSelecionado();
    void MostrarCarro(int indice);
    void ResetarSkinCarro();
    void VerificarCompraCarro();
    void MostrarCarretinha(int indice);
    void ResetarSkinCarretinha();
    void VerificarCompraCarretinha();
    void PedirVideo(const char* tipoAds);

    static eng::Ref<MenuController> instance_;

    eng::Ref<eng::Transform> categoriaAtual_;
    int indiceCarro_ = 0;
    int idCarroMostrado_ = 0;
    eng::Ref<Carro> carroMostrado_;
    int indiceCarretinha_ = 0;
    eng::Ref<Carretinha> carretinhaMostrada_;
    int idCarretinhaMostrada_ = 0;
    eng::Ref<eng::Button> botaoLiberarCarro_, botaoLiberarSkin_, botaoLiberarCarretinha_, botaoLiberarSkinCarretinha_;
};
