/*
 * Plain options become JSON trees, which eng::InstantiateJson turns into live objects. Parts refer
 * to each other by name or path, such as "Rodas/FL", so renaming a child means changing the fields
 * that point to it as well. A test makes an Ambiente, which sets up the preference store, the
 * engine and the named assets; it then calls montarCena for the surroundings, criar for the car,
 * and frame or segundos to let time run. The helpers at the end reach into the built car by child
 * index or path, so they depend on the order of children set in carro().
 */
#pragma once
// A small car template and the scene objects around it (store, mixer, texture store, scene state,
// vehicle manager, driving camera, character), built from JSON so each test shows the layout it needs.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "game/SaveController.h"
#include "vehicle/Carro.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace carfix {

using eng::json;

// What varies between the test cars.
struct Opcoes {
    std::string nome = "Carro";
    int idCarro = 3;
    // Also decides where the glass sits among the body materials: index 1 when true, index 2 when
    // false.
    bool jeitoNovo = true;  // newer combined body material
    int aros = 4;           // rim variants 0..aros-1 (plus the extra child)
    int sons = 3;           // sound systems 1..sons (child 0 is "none")
    int roncos = 3;
    int forros = 3;
    // Only the value 4 adds the second pair of doors and their trim groups; other values just go
    // into qtdPortas.
    int portas = 2;
    int rodaPadrao = 1;
    int roncoInicial = 1;
    int tamanhoPneu = 4;
    int numTracao = 2;
    // Front and rear start at different values, so a test can tell which axle a result came from.
    float posRodaFrenteInit = 0.1f;
    float posRodaTrasInit = 0.2f;
    // With 3 the list is null, teste_skin1, teste_skin2. Textures are declared up to teste_skin3,
    // so 4 is the largest value whose names all exist.
    int skins = 3;  // skin textures 1..skins-1 (element 0 is none)
    // When false, the child is left out and the field that refers to it is null.
    bool skinItem = true;
    bool portaMalaAbafaSom = true;
    bool temLona = false;
    bool carroMenu = false;
    bool carroDentroOficina = false;
    bool doisVidros = false;  // the body renderer carries two glass materials
};

// Shared assets the template names; declaring twice is harmless.
inline void declararAssets() {
    // Fills in a new material under the given name and only then moves it into the declared set,
    // so the properties have to be set inside the callback.
    auto material = [](const char* nome, auto&& preparar) {
        eng::Material m(nome);
        preparar(m);
        eng::Material::declare(std::move(m));
    };
    material("TesteAro", [](eng::Material& m) {
        m.SetColor("_CorRoda", {0.2f, 0.2f, 0.2f, 1});
        m.SetFloat("_Brilho", 0.9f);
        m.SetFloat("_Metalico", 0.9f);
    });
    // Body material of the newer layout. Its three colours start out different, so a change to one
    // of them can be told from the others.
    material("MaterialVeiculos", [](eng::Material& m) {
        m.SetColor("_CorVeiculo", {0.5f, 0.5f, 0.5f, 1});
        m.SetColor("_CorVeiculo2", {0.1f, 0.2f, 0.3f, 1});
        m.SetColor("_CorVeiculo3", {0.3f, 0.2f, 0.1f, 1});
        m.SetTexture("_Skin", nullptr);
        m.SetTexture("_Textura", nullptr);
        m.SetTexture("_RetrovisorTextura", nullptr);
        m.SetFloat("_Brilho", 0);
        m.SetFloat("_Metalico", 0);
    });
    // Body material of the older layout: the colour is the material's main one, and texture, gloss
    // and metal go by other property names than in MaterialVeiculos.
    material("CorCarro", [](eng::Material& m) {
        m.setColor({0.5f, 0.5f, 0.5f, 1});
        m.SetTexture("_MainTex", nullptr);
        m.SetFloat("_Glossiness", 0);
        m.SetFloat("_Metallic", 0);
    });
    material("RetrovisorFuncional", [](eng::Material& m) { m.SetTexture("_MainTex", nullptr); });
    material("CorVidro", [](eng::Material& m) { m.setColor({1, 1, 1, 1}); });
    for (const char* n : {"CorCaixa", "CorCorneta", "CorTwister", "AltoFalante", "Led", "Volante"})
        material(n, [](eng::Material& m) { m.SetTexture("_MainTex", nullptr); });
    for (const char* t : {"teste_skin1", "teste_skin2", "teste_skin3", "teste_textura", "teste_retro_real", "teste_retro_fake"})
        eng::Texture::declare(t);
    // The counts 8 and 3 match the lists that som() builds; raising one there needs the same
    // change here.
    for (int i = 0; i < 8; ++i) eng::Texture::declare("teste_caixa" + std::to_string(i));
    for (int i = 0; i < 3; ++i) eng::Texture::declare("teste_falante" + std::to_string(i));
}

// Takes the arrays by value and moves them in, so callers can pass temporaries without another
// copy. Omitted arguments give empty arrays, and both keys are present in every object.
inline json objeto(const std::string& nome, json componentes = json::array(), json filhos = json::array()) {
    return {{"name", nome}, {"components", std::move(componentes)}, {"children", std::move(filhos)}};
}

// Numbers the children from 0: grupo("ForrosL", 3, "Forro") holds Forro0, Forro1 and Forro2. With
// n at 0 the group exists but is empty.
inline json grupo(const std::string& nome, int n, const std::string& prefixo, const json& componentes = json::array()) {
    json filhos = json::array();
    for (int i = 0; i < n; ++i) filhos.push_back(objeto(prefixo + std::to_string(i), componentes));
    return objeto(nome, json::array(), filhos);
}

// The car template: Rodas/FL..RR (each a wheel collider with the model root "Modelo": rims Aro0.. and
// the extra child "Pneu"), Corpo (body renderer), Volante, Retrovisor, Sons (Nenhum, Som1..), Roncos,
// doors with their trim groups, Neon, Sombra, Chassi, seat points and the skin item.
inline json carro(const Opcoes& o = {}) {
    json rodas = json::array();
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        json aros = json::array();
        for (int i = 0; i < o.aros; ++i)
            aros.push_back(objeto("Aro" + std::to_string(i), {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"materials", {"TesteAro"}}}}}}));
        // Comes after the rims, so its child index equals o.aros: 4 with the default options,
        // behind rims 0 to 3.
        aros.push_back(objeto("Pneu"));
        // This is the wheel's only child, which is why modelo() can take child 0.
        json modelo = objeto("Modelo", {{{"type", "Animator"}, {"fields", {{"controller", "Roda"}}}}}, aros);
        rodas.push_back(objeto(w, {{{"type", "WheelCollider"}}}, {modelo}));
    }

    // The empty entry takes index 0, so sound system i is child i and is named Som followed by i.
    json sons = json::array({objeto("Nenhum")});
    for (int i = 1; i <= o.sons; ++i) {
        // One renderer holds five material slots, in this order: box, horn, tweeter, then the same
        // speaker material twice. Code that addresses slots by index depends on it.
        json caixa = objeto("Caixa", {{{"type", "SkinnedMeshRenderer"},
                                       {"fields", {{"materials", {"CorCaixa", "CorCorneta", "CorTwister", "AltoFalante", "AltoFalante"}}}}}});
        json luz = objeto("Luz", {{{"type", "Light"}}});
        // The light hangs under the strip, so its path is Sons/Som1/Fita/Luz; the box is child 0
        // of the system and the strip child 1.
        json fita = objeto("Fita", {{{"type", "MeshRenderer"}, {"fields", {{"materials", {"Led"}}}}}}, {luz});
        sons.push_back(objeto("Som" + std::to_string(i), {{{"type", "ComponenteSom"}}}, {caixa, fita}));
    }

    json roncos = json::array();
    for (int i = 0; i < o.roncos; ++i)
        roncos.push_back(objeto("Ronco" + std::to_string(i), {{{"type", "Motorvoz_mobile"}}},
                                {objeto("Turbo", {{{"type", "TurboCharger_mobile"}}})}));

    // The order matters: the paint is slot 0 in the newer layout but slot 1 in the older one,
    // where the mirror material comes first.
    json corpoMateriais = o.jeitoNovo ? json{"MaterialVeiculos", "CorVidro"} : json{"RetrovisorFuncional", "CorCarro", "CorVidro"};
    // The second glass goes last, so the earlier slots keep their indices.
    if (o.doisVidros) corpoMateriais.push_back("CorVidro");
    // The leading null keeps slot 0 for "no skin", so skin i is found at index i.
    json skins = json::array({nullptr});
    for (int i = 1; i < o.skins; ++i) skins.push_back("teste_skin" + std::to_string(i));

    json filhos = json::array({
        objeto("Rodas", json::array(), rodas),
        objeto("Corpo", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"materials", corpoMateriais}}}}}),
        objeto("Volante", {{{"type", "MeshRenderer"}, {"fields", {{"materials", {"Volante"}}}}}}),
        objeto("Retrovisor"),
        objeto("Sons", json::array(), sons),
        objeto("Roncos", json::array(), roncos),
        objeto("PortaL"),
        objeto("PortaR"),
        grupo("ForrosL", o.forros, "Forro"),
        grupo("ForrosR", o.forros, "Forro"),
        objeto("Neon", {{{"type", "Light"}}}),
        objeto("Sombra", {{{"type", "Projector"}}}),
        objeto("Chassi"),
        objeto("PosDentro"),
        objeto("PosFora"),
    });
    if (o.skinItem) filhos.push_back(objeto("SkinItem"));
    json portas = {{"qtdPortas", o.portas},
                   {"portaL", "PortaL"},
                   {"portaR", "PortaR"},
                   {"forrosL", "ForrosL"},
                   {"forrosR", "ForrosR"}};
    // update adds the four rear keys and leaves the front ones in place. The children and the keys
    // are added together, so no field names a door that was not built.
    if (o.portas == 4) {
        filhos.push_back(objeto("PortaL02"));
        filhos.push_back(objeto("PortaR02"));
        filhos.push_back(grupo("ForrosL02", o.forros, "Forro"));
        filhos.push_back(grupo("ForrosR02", o.forros, "Forro"));
        portas.update({{"portaL02", "PortaL02"}, {"portaR02", "PortaR02"}, {"forrosL02", "ForrosL02"}, {"forrosR02", "ForrosR02"}});
    }

    // Names here are resolved from the car's root: direct children by name, wheels by path. Both
    // branches of the skinItem choice are wrapped in json because a bare string literal and
    // nullptr would meet as a char pointer, and a null one cannot be turned into a JSON string.
    json campos = {
        {"jeitoNovo", o.jeitoNovo},
        {"carro",
         {{"idCarro", o.idCarro},
          {"numTracao", o.numTracao},
          {"carroMenu", o.carroMenu},
          {"carroDentroOficina", o.carroDentroOficina},
          {"portaMalaAbafaSom", o.portaMalaAbafaSom},
          {"volante", "Volante"},
          {"texturaCarro", "teste_textura"},
          {"retrovisor", "Retrovisor"},
          {"skinnedMeshRendererCarro", {"Corpo"}}}},
        {"extraCarro", {{"temLona", o.temLona}}},
        {"rodas",
         {{"FL", "Rodas/FL"},
          {"FR", "Rodas/FR"},
          {"RL", "Rodas/RL"},
          {"RR", "Rodas/RR"},
          {"rodaPadrao", o.rodaPadrao},
          {"tamanhoPneu", o.tamanhoPneu},
          {"posRodaFrenteInit", o.posRodaFrenteInit},
          {"posRodaTrasInit", o.posRodaTrasInit}}},
        {"sonsCarro",
         {{"sons", "Sons"},
          {"duracao", 2.0},
          {"gradientRGBledSom",
           {{"colorKeys", {{{"color", {1, 0, 0, 1}}, {"time", 0}}, {{"color", {0, 0, 1, 1}}, {"time", 1}}}}}}}},
        {"portas", portas},
        {"neonCarro", {{"neon", "Neon"}}},
        {"chassiCarro", "Chassi"},
        {"player", {{"posPlayerDentro", "PosDentro"}, {"posPlayerFora", "PosFora"}}},
        {"ronco", {{"roncos", "Roncos"}, {"roncoInicial", o.roncoInicial}}},
        {"carroSkin", {{"skinsTextura", skins}, {"skinItem", o.skinItem ? json("SkinItem") : json(nullptr)}}},
        {"sombra", {{"projetorSombra", "Sombra"}}},
    };
    // These are the same four paths as in the rodas fields, so CarController and Carro work on the
    // same wheels.
    json controlador = {{"frontLeftWheel", {{"wheelCollider", "Rodas/FL"}}},
                        {"frontRightWheel", {{"wheelCollider", "Rodas/FR"}}},
                        {"rearLeftWheel", {{"wheelCollider", "Rodas/RL"}}},
                        {"rearRightWheel", {{"wheelCollider", "Rodas/RR"}}}};
    // The body is kinematic and free of gravity, so the car stays where it is put; nothing in
    // these scenes provides a ground to stand on.
    return {{"name", o.nome},
            {"components",
             {{{"type", "Rigidbody"}, {"fields", {{"mass", 1200}, {"useGravity", false}, {"isKinematic", true}}}},
              {{"type", "CarController"}, {"fields", controlador}},
              {{"type", "Carro"}, {"fields", campos}}}},
            {"children", filhos}};
}

// The scene around a car: SaveController (with its mirror textures), the mixer and its two players,
// the texture store, the scene state's two car buttons, the vehicle manager, the driving camera and the
// on-foot character.
inline json servicos() {
    // The two mirror textures are among those declararAssets() declares, so the assets have to be
    // declared before this is instantiated.
    return objeto("Servicos",
                  {{{"type", "SaveController"}, {"fields", {{"retrovisorFake", "teste_retro_fake"}, {"retrovisorRealista", "teste_retro_real"}}}},
                   {{"type", "VehicleSceneManager"}}});
}

inline json som() {
    json players = json::array();
    // Each player carries its source and both filters. It does not play on waking, and its
    // low-pass filter starts disabled, so a test can see either one being switched on.
    for (int i = 1; i <= 2; ++i)
        players.push_back(objeto("Player" + std::to_string(i),
                                 {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                                  {{"type", "AudioLowPassFilter"}, {"enabled", false}},
                                  {{"type", "AudioDistortionFilter"}}}));
    json texturas = json::array(), falantes = json::array();
    for (int i = 0; i < 8; ++i) texturas.push_back("teste_caixa" + std::to_string(i));
    for (int i = 0; i < 3; ++i) falantes.push_back("teste_falante" + std::to_string(i));
    // One list serves all three fields because each player holds all three components; index i
    // therefore means the same player in each of them.
    json lista = {"Player1", "Player2"};
    return objeto("Som",
                  {{{"type", "MixerControllerSOM"},
                    {"fields", {{"musicaAudioSources", lista}, {"audioLowPassFilters", lista}, {"audioDistortionFilters", lista}}}},
                   {{"type", "TexturasSom"}, {"fields", {{"texturas", texturas}, {"altoFalante", falantes}}}}},
                  players);
}

inline json cenaJogo() {
    // The button fields refer to the two children by name, so they must match the names given
    // below.
    return objeto("GameController",
                  {{{"type", "GameController"},
                    {"fields", {{"bntsCarro", {{"bntLona", "bntLona"}}}, {"auxCarro", {{"bntEntrarCarro", "bntEntrarCarro"}}}}}}},
                  {objeto("bntLona", {{{"type", "Button"}}}), objeto("bntEntrarCarro", {{{"type", "Button"}}})});
}

inline json personagem() {
    return objeto("Personagem", {{{"type", "PersonagemController"}, {"fields", {{"personagem", {{"player", "Player"}}}}}}},
                  {objeto("Player", {{{"type", "Animator"}, {"fields", {{"controller", "Personagem"}}}}})});
}

inline json camera() {
    // The lens and the driving camera share one object. The tag is added afterwards because
    // objeto() writes only name, components and children.
    json o = objeto("CameraCarro", {{{"type", "Camera"}}, {{"type", "DrivingCamera"}}});
    o["tag"] = "MainCamera";
    return o;
}

// A fresh in-memory store per test, the log kept quiet, and the shared assets.
struct Ambiente {
    // Declared before the engine, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    Ambiente() {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
        declararAssets();
    }
    // Runs before the members are destroyed, so the global pointer never outlives the store. It
    // clears the pointer whoever set it, so only one Ambiente should be alive at a time.
    ~Ambiente() { eng::setCurrentPrefs(nullptr); }
    eng::Prefs& prefs() { return *store; }

    // Everything but the car.
    void montarCena(bool comSom = true) {
        eng::InstantiateJson(servicos());
        // Passing false gives a scene without the mixer, its players and the texture store.
        if (comSom) eng::InstantiateJson(som());
        eng::InstantiateJson(cenaJogo());
        eng::InstantiateJson(personagem());
        eng::InstantiateJson(camera());
    }
    // Creates the car; its start-up runs on the next frame.
    Carro* criar(const Opcoes& o = {}) { return eng::InstantiateJson(carro(o))->GetComponent<Carro>(); }
    void frame(float dt = 1.0f / 60) { engine.step(dt); }
    // Steps whole frames until at least s has passed: segundos(1) takes 10 steps of 0.1, and
    // segundos(0.25) takes 3, which is 0.3 s. The small margin keeps a sum that rounds to just
    // under s from adding another frame. dt must be above zero, or the loop does not end.
    void segundos(float s, float dt = 0.1f) {
        for (float t = 0; t < s - 1e-4f; t += dt) engine.step(dt);
    }
    // A car key as the store writes it: prefix, car, "_", skin.
    static std::string chave(const std::string& prefixo, int car, int skin = 0) {
        // Car 3 with the default skin gives the prefix followed by 3_0.
        return prefixo + std::to_string(car) + "_" + std::to_string(skin);
    }
};

// Wheel `roda` (0 FL .. 3 RR) model root and its rims.
inline eng::GameObject* modelo(Carro* c, int roda) {
    // The order of this table defines the wheel numbers, so roda must be 0 to 3. The car's
    // references must have resolved, since they are dereferenced here.
    const eng::Ref<eng::GameObject>* rodas[] = {&c->rodas.FL, &c->rodas.FR, &c->rodas.RL, &c->rodas.RR};
    return &(*rodas[roda])->transform().GetChild(0)->gameObject();
}
// On a model root, indices below the number of rims give the rims and the next one gives Pneu.
inline eng::GameObject* filho(eng::GameObject* pai, int i) { return &pai->transform().GetChild(i)->gameObject(); }
// The path starts below the car's root, as in "Sons/Som1/Caixa", and must exist because the result
// is dereferenced at once.
inline eng::GameObject* acha(Carro* c, const std::string& caminho) {
    return &c->transform().Find(caminho)->gameObject();
}

}  // namespace carfix
