#pragma once
// Puts the player's chosen character, car and trailer into a driving scene that does not already hold
// them. The templates are packaged ("Player/", "Carros/", "Carretinha/" + a name from the lists); the
// scene's marker objects say where each copy goes. The choices are the menu's, read from the store on
// the first frame; the copies run their own start-up at once, so the scene state (which starts after
// this component) finds them.
//
// Stored numbers come from the player's data: one outside its list is logged and entry 0 is used. A
// name with no packaged template is logged and nothing is created. A car-carrier trailer parked in
// the scene is not the player's trailer, so it does not stop the chosen one from being created.
//
// Cars turn only about the vertical: their rotation keeps the y and w parts of the source rotation,
// normalised (a source with neither, like a rotation turned half-way about x, gives no turn).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

class SpawnController : public eng::Component {
    ENG_COMPONENT(SpawnController, eng::Component)

    std::vector<std::string> nomePlayers;
    eng::Ref<eng::Transform> SpawnPointPlayer;
    eng::Ref<eng::Transform> SpawnPoint;
    std::vector<std::string> nomeCarros;
    std::vector<std::string> nomeCarretinha;
    eng::Ref<eng::Transform> SpawnPointCarretinha;
    eng::Ref<eng::Transform> SpawnPointRodaviaVeiculos1;
    eng::Ref<eng::Transform> SpawnPointRodaviaVeiculos2;

    void SpawnPlayer();
    void SpawnNovo();
    void SpawnCarretinha();
    void SpawnMenu(int numCarro);
    void SpawnRodaviaVeiculos(int spawnPoint, int numCarro);

    void Start() override;
    void CheckContent(std::vector<std::string>& problems) const override;

    int CarroEscolhido() const { return carroEscolhido; }
    int CarretinhaEscolhida() const { return carretinhaEscolhida; }
    int PlayerEscolhido() const { return playerEscolhido; }

    // The turn about the vertical of `q`: (0, y, 0, w) normalised; identity when that has no length.
    static eng::Quat SoGiroVertical(const eng::Quat& q);

private:
    // Creates `pasta` + the list entry `numero` (entry 0 for a number outside the list).
    eng::GameObject* Criar(const char* pasta, const std::vector<std::string>& nomes, int numero, const char* oque,
                           const eng::Vec3& posicao, const eng::Quat& rotacao);
    // Where SpawnMenu puts a car: the car spawn point under the driving camera's heading, else the origin.
    void PosicaoMenu(eng::Vec3& posicao, eng::Quat& rotacao) const;

    int carroEscolhido = 0;
    int carretinhaEscolhida = 0;
    int playerEscolhido = 0;
};
