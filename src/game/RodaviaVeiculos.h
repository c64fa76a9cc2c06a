#pragma once
// The maker's showroom in the driving scene: a home page and six vehicle categories, each showing its
// web address. The player picks a vehicle, unlocks it with a rewarded advert (the advert service pays
// the reward "carroGameplay" back through LiberarCarroDpsDoAds) and takes it out. Two vehicles can be
// taken out per scene, the first to the spawner's first maker point, the second to its second; after
// that the notice shows. The vehicles are car numbers of the spawner's list and share the cars'
// stored unlock flags. Which numbers the vehicle buttons pass is content.
//
// The single instance is found by type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class SpawnController;

class RodaviaVeiculos : public eng::Component {
    ENG_COMPONENT(RodaviaVeiculos, eng::Component)

    // The parts of the driving interface put away while the showroom is open.
    struct ItensAtivarDesativar {
        eng::Ref<eng::GameObject> canvasGeral;
        eng::Ref<eng::GameObject> cams;
        eng::Ref<eng::GameObject> bntPrint;
        eng::Ref<eng::GameObject> jumbButon;
        eng::Ref<eng::GameObject> joystick;
        eng::Ref<eng::GameObject> canvasLocaisMapa;
        static void reflect(eng::RecordBuilder<ItensAtivarDesativar>& r);
    };

    ItensAtivarDesativar itensAtivarDesativar;
    eng::Ref<SpawnController> spawnController;
    eng::Ref<eng::GameObject> canvasRodaviaVeiculos;
    eng::Ref<eng::GameObject> poupupAviso;
    eng::Ref<eng::GameObject> poupLiberarCarro;
    eng::Ref<eng::Text> urlSite;
    eng::Ref<eng::GameObject> bntComprar;
    eng::Ref<eng::GameObject> bntSelecionar;
    eng::Ref<eng::GameObject> paginaInicial;
    eng::Ref<eng::GameObject> SUV, Sedan, Pickup, Hatch, Premium, Van;

    RodaviaVeiculos();

    static RodaviaVeiculos* Instance();

    void EntrarLoja();
    void SairLoja();
    void PaginaInicial();
    void CategoriaCarro(int categoria);
    void SelecionarVeiculo(int numCarro);
    void LiberarCarro();
    void LiberarCarroDpsDoAds();
    void SpawnCarro();
    void RemoverSelecaoBotoes(eng::GameObject* pai);

    // The home address; the categories' addresses follow it.
    const std::string& UrlInicial() const { return urlInicial; }
    void SetUrlInicial(std::string url);
    // The address of category 1 to 6, or an empty string for any other number.
    const std::string& UrlCategoria(int categoria) const;
    int CarroSelecionado() const { return carroSelecionado; }

    void Awake() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    // Each category's panel field, in category order (1 to 6).
    eng::GameObject* painelCategoria(int categoria) const;
    void itensDirecao(bool ativos);
    void retirar(int ponto);

    static eng::Ref<RodaviaVeiculos> instance_;

    std::string urlInicial;
    std::string urlSUV, urlSedan, urlPickup, urlHatch, urlPremium, urlVan;
    int carroSelecionado = 0;
    bool limiteAtingido = false;
    bool primeiroRetirado = false;
    bool segundoRetirado = false;
};
