/*
 * Fills a driving scene with copies made from templates. On the first frame it reads three stored
 * numbers, then creates the character, the car and the trailer, each only when the scene lacks
 * one. The creating methods go through Criar, which turns a folder, a list and a number into a
 * template, and they differ only in the list and the pose they pass. The menu and road spawns take
 * their car number from the caller and do not look for a car already there.
 */
#include "game/SpawnController.h"

#include "character_world/PersonagemController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/SaveController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <cmath>

ENG_REGISTER_COMPONENT(SpawnController, "SpawnController")

void SpawnController::reflect(eng::ComponentBuilder<SpawnController>& r) {
    r.field("nomePlayers", &SpawnController::nomePlayers)
        .field("SpawnPointPlayer", &SpawnController::SpawnPointPlayer)
        .field("SpawnPoint", &SpawnController::SpawnPoint)
        .field("nomeCarros", &SpawnController::nomeCarros)
        .field("nomeCarretinha", &SpawnController::nomeCarretinha)
        .field("SpawnPointCarretinha", &SpawnController::SpawnPointCarretinha)
        .field("carroEscolhido", &SpawnController::carroEscolhido)
        .field("carretinhaEscolhida", &SpawnController::carretinhaEscolhida)
        .field("playerEscolhido", &SpawnController::playerEscolhido)
        .field("SpawnPointRodaviaVeiculos1", &SpawnController::SpawnPointRodaviaVeiculos1)
        .field("SpawnPointRodaviaVeiculos2", &SpawnController::SpawnPointRodaviaVeiculos2);
    r.method("SpawnPlayer", &SpawnController::SpawnPlayer)
        .method("SpawnNovo", &SpawnController::SpawnNovo)
        .method("SpawnCarretinha", &SpawnController::SpawnCarretinha)
        .method("SpawnMenu", &SpawnController::SpawnMenu)
        .method("SpawnRodaviaVeiculos", &SpawnController::SpawnRodaviaVeiculos);
    // The copies must exist before the scene state's first frame reads them.
    r.executionOrder(-100);
}

namespace {

// A marker that is not set gives the origin here and no turn below, so the copy is still created.
eng::Vec3 posicaoDe(const eng::Ref<eng::Transform>& t) { return t ? t->position() : eng::Vec3(0); }
eng::Quat rotacaoDe(const eng::Ref<eng::Transform>& t) { return t ? t->rotation() : eng::Quat(1, 0, 0, 0); }

}  // namespace

// The constructor takes w first, so w and y go into the first and third places. For w 0.6, x 0, y
// 0.6 and z 0.53 the length is about 0.849, and the result has w and y near 0.707, a quarter turn
// about the vertical.
eng::Quat SpawnController::SoGiroVertical(const eng::Quat& q) {
    const float norma = std::sqrt(q.y * q.y + q.w * q.w);
    // Written as a negated comparison so that a NaN length also ends in the identity instead of
    // reaching the division.
    if (!(norma > 1e-6f)) return eng::Quat(1, 0, 0, 0);
    return eng::Quat(q.w / norma, 0, q.y / norma, 0);
}

void SpawnController::Start() {
    // The numbers must be in the members before the spawns below, which take no arguments and read
    // them from there.
    if (SaveController* s = SaveController::Instance()) {
        carroEscolhido = s->GetCarroEscolhido();
        carretinhaEscolhida = s->GetCarretinhaEscolhida();
        playerEscolhido = s->GetPlayerEscolhido();
    } else {
        eng::log::error("SpawnController: no SaveController in the scene; spawning entry 0 of each list");
    }
    if (!PersonagemController::Instance()) SpawnPlayer();
    if (!Carro::Instance()) SpawnNovo();
    const Carretinha* carretinha = Carretinha::Instance();
    // The null test comes first because the flag is read through the pointer.
    if (!carretinha || carretinha->reboque.carretinhaReboque) SpawnCarretinha();
}

// Returns null when the list is empty or the template cannot be loaded. With three names and the
// number 5, the warning gives the range 0..2 and entry 0 is created.
eng::GameObject* SpawnController::Criar(const char* pasta, const std::vector<std::string>& nomes, int numero,
                                        const char* oque, const eng::Vec3& posicao, const eng::Quat& rotacao) {
    // This has to come before the range check: falling back to entry 0 needs an entry to exist,
    // and size() - 1 on an empty list would wrap to a huge number.
    if (nomes.empty()) {
        eng::log::error("SpawnController: the {} list is empty; no {} is created", oque, oque);
        return nullptr;
    }
    if (numero < 0 || numero >= static_cast<int>(nomes.size())) {
        eng::log::warn("SpawnController: stored {} {} is not in the list (0..{}); creating {} 0 instead", oque, numero,
                       nomes.size() - 1, oque);
        numero = 0;
    }
    // The folder text brings its own slash, and numero is inside the list by now, so the cast
    // cannot turn a negative number into a large index.
    const std::string caminho = std::string(pasta) + nomes[static_cast<size_t>(numero)];
    const eng::Template* t = eng::Resources::Load(caminho);
    if (!t) {
        eng::log::error("SpawnController: no template \"{}\" for {} {}; nothing is created", caminho, oque, numero);
        return nullptr;
    }
    return eng::Instantiate(*t, posicao, rotacao);
}

void SpawnController::SpawnPlayer() {
    Criar("Player/", nomePlayers, playerEscolhido, "player", posicaoDe(SpawnPointPlayer), rotacaoDe(SpawnPointPlayer));
}

// Only the heading of the marker reaches the car. The player and the trailer take their marker's
// full rotation, so a tilted marker tilts them.
void SpawnController::SpawnNovo() {
    Criar("Carros/", nomeCarros, carroEscolhido, "car", posicaoDe(SpawnPoint), SoGiroVertical(rotacaoDe(SpawnPoint)));
}

void SpawnController::SpawnCarretinha() {
    Criar("Carretinha/", nomeCarretinha, carretinhaEscolhida, "trailer", posicaoDe(SpawnPointCarretinha),
          rotacaoDe(SpawnPointCarretinha));
}

// The position comes from the marker and the heading from the camera. When the scene manager or
// its camera is missing, the marker is not used either.
void SpawnController::PosicaoMenu(eng::Vec3& posicao, eng::Quat& rotacao) const {
    const pkg::VehicleSceneManager* cena = pkg::VehicleSceneManager::Instance();
    const pkg::DrivingCamera* camera = cena ? cena->activePlayerCamera.get() : nullptr;
    if (camera) {
        posicao = posicaoDe(SpawnPoint);
        rotacao = SoGiroVertical(camera->transform().rotation());
    } else {
        posicao = eng::Vec3(0);
        rotacao = eng::Quat(1, 0, 0, 0);
    }
}

// Leaves carroEscolhido alone, so CarroEscolhido() goes on reporting the stored choice and not the
// car shown here.
void SpawnController::SpawnMenu(int numCarro) {
    eng::Vec3 posicao;
    eng::Quat rotacao;
    PosicaoMenu(posicao, rotacao);
    Criar("Carros/", nomeCarros, numCarro, "car", posicao, rotacao);
}

void SpawnController::SpawnRodaviaVeiculos(int spawnPoint, int numCarro) {
    eng::Vec3 posicao;
    eng::Quat rotacao;
    // Points 1 and 2 select their own markers; another number, such as 0 or 3, gets the menu pose.
    if (spawnPoint == 1 || spawnPoint == 2) {
        const auto& ponto = spawnPoint == 1 ? SpawnPointRodaviaVeiculos1 : SpawnPointRodaviaVeiculos2;
        posicao = posicaoDe(ponto);
        rotacao = SoGiroVertical(rotacaoDe(ponto));
    } else {
        PosicaoMenu(posicao, rotacao);
    }
    Criar("Carros/", nomeCarros, numCarro, "car", posicao, rotacao);
}

// Checks names by loading each one from the same folder that Criar uses, so the folder texts here
// and in the spawn methods must stay equal.
void SpawnController::CheckContent(std::vector<std::string>& problems) const {
    const auto conferir = [&](const char* pasta, const std::vector<std::string>& nomes, const char* lista) {
        for (const std::string& nome : nomes)
            if (!eng::Resources::Load(std::string(pasta) + nome))
                problems.push_back(std::string("SpawnController: ") + lista + " names \"" + nome + "\", which is not a template");
    };
    conferir("Player/", nomePlayers, "nomePlayers");
    conferir("Carros/", nomeCarros, "nomeCarros");
    conferir("Carretinha/", nomeCarretinha, "nomeCarretinha");
}
