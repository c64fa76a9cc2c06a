/*
 * Describes a test trailer as nested JSON, with switches for the variants the tests need, and
 * turns it into live objects through eng::InstantiateJson. Ambiente declares the materials when it
 * is constructed, so they exist by name before a trailer is made. The JSON ties components to
 * child objects by path, for instance "Wheel Colliders/FL", so a renamed or moved child needs the
 * same change in the fields that point to it. The car variant adds a hitch point for the trailer
 * to snap to.
 */
#pragma once
// A small trailer built from JSON (rigid body, hitch joint, Carretinha and TruckTrailer, wheels with rim
// variants, sound systems, a tilting deck with its car zone), next to the car fixture's scene and car.
#include "CarFixture.h"
#include "vehicle/Carretinha.h"
#include "vehicle/TruckTrailer.h"

#include <nlohmann/json.hpp>

namespace trailerfix {

using carfix::json;
using carfix::objeto;

struct Opcoes {
    // Only the value 4 puts the rear pair in the trailerWheels list; the rear models and colliders
    // are built in either case.
    int qtdRodas = 2;
    bool reboque = false;          // a car-carrier with a deck instead of a sound system
    bool semModeloRoda1 = false;   // trailer wheel 1 has no wheel model
    int aros = 3;
    int sons = 2;
    int tamanhoPneu = 2;
    bool gravidade = false;        // false: the body stays where it is put
};

inline void declararAssets() {
    carfix::declararAssets();
    eng::Material m("CorCarretinha");
    m.setColor({0.5f, 0.5f, 0.5f, 1});
    m.SetTexture("_MainTex", nullptr);
    m.SetFloat("_Glossiness", 0);
    m.SetFloat("_Metallic", 0);
    eng::Material::declare(std::move(m));
}

inline json carretinha(const Opcoes& o = {}) {
    const char* nomes[] = {"FL", "FR", "RL", "RR"};
    json colisores = json::array(), modelos = json::array(), lista = json::array();
    // Even i is the left side and i below 2 the front axle: i = 3 gives "RR" at x 0.8, z -3. The
    // collider gets the same x and z as its model, 0.2 higher.
    for (int i = 0; i < 4; ++i) {
        json aros = json::array();
        for (int a = 0; a < o.aros; ++a)
            aros.push_back(objeto("Aro" + std::to_string(a), {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"materials", {"TesteAro"}}}}}}));
        // Added after the rims, so its child index equals the rim count, 3 by default.
        aros.push_back(objeto("Pneu"));
        json roda = objeto(nomes[i], json::array(), {objeto("Modelo", {{{"type", "Animator"}, {"fields", {{"controller", "Roda"}}}}}, aros)});
        roda["position"] = {i % 2 ? 0.8 : -0.8, 0, i < 2 ? -2.0 : -3.0};
        modelos.push_back(roda);
        // The suspension tests compare against this 0.7 to tell that a wheel was left alone.
        json col = objeto(nomes[i], {{{"type", "WheelCollider"}, {"fields", {{"suspensionDistance", 0.7}}}}});
        col["position"] = {i % 2 ? 0.8 : -0.8, 0.2, i < 2 ? -2.0 : -3.0};
        colisores.push_back(col);
        if (i < 2 || o.qtdRodas == 4) {
            std::string modelo = std::string("Wheel Models/") + nomes[i];
            lista.push_back({{"wheelCollider", std::string("Wheel Colliders/") + nomes[i]},
                             {"wheelModel", i == 1 && o.semModeloRoda1 ? json(nullptr) : json(modelo)}});
        }
    }
    json extras = json::array({objeto("Extra2", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"materials", {"TesteAro"}}}}}}),
                               objeto("Extra3", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"materials", {"TesteAro"}}}}}})});
    // "Nenhum" takes index 0, so "Som1" sits at child index 1 and the numbers in the names match
    // the positions. These objects are built for a car-carrier too; there only the "sons"
    // reference is null.
    json sons = json::array({objeto("Nenhum")});
    for (int i = 1; i <= o.sons; ++i) {
        json caixa = objeto("Caixa", {{{"type", "SkinnedMeshRenderer"},
                                       {"fields", {{"materials", {"CorCaixa", "CorCorneta", "CorTwister", "AltoFalante"}}}}}});
        json fita = objeto("Fita", {{{"type", "MeshRenderer"}, {"fields", {{"materials", {"Led"}}}}}}, {objeto("Luz", {{{"type", "Light"}}})});
        json s = objeto("Som" + std::to_string(i), json::array(), {caixa, fita});
        s["active"] = false;
        sons.push_back(s);
    }
    json zona = objeto("Zona", {{{"type", "BoxCollider"}, {"fields", {{"size", {2, 1, 4}}, {"isTrigger", true}}}}});
    zona["tag"] = "CarroNoReboque";
    zona["active"] = false;
    json pos = objeto("Pos");
    // Counted from the deck: with the deck at (0, 0.5, -0.5) this point is at (0, 0.8, -3) from
    // the trailer's root.
    pos["position"] = {0, 0.3, -2.5};
    json deck = objeto("Deck", json::array(), {zona, pos});
    deck["position"] = {0, 0.5, -0.5};

    json filhos = json::array({objeto("COM"), objeto("Wheel Colliders", json::array(), colisores),
                               objeto("Wheel Models", json::array(), modelos), objeto("Extras", json::array(), extras),
                               objeto("Corpo", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"materials", {"CorCarretinha"}}}}}}),
                               objeto("Sons", json::array(), sons), objeto("Engate"), deck, objeto("SkinItem")});
    // Index 0 has to remain "COM" in the list above, or another child gets this position.
    filhos[0]["position"] = {0, 0.1, -2.2};

    json rodas = {{"qtdRodas", o.qtdRodas},
                  {"tamanhoPneu", o.tamanhoPneu},
                  {"FL", "Wheel Models/FL"},
                  {"FR", "Wheel Models/FR"},
                  {"RL", "Wheel Models/RL"},
                  {"RR", "Wheel Models/RR"}};
    // The first two slots are null and the last two name the extra renderers, which are separate
    // from the rear wheels' own rims.
    if (o.qtdRodas == 2) rodas["skineedMeshRendererRodas"] = {nullptr, nullptr, "Extras/Extra2", "Extras/Extra3"};
    json campos = {{"idCarretinha", 4},
                   {"colisorEngate", "Engate"},
                   {"temPortaMala", true},
                   {"carretinha", {{"animatorCarretinha", "."}, {"skinnedMeshRendererCarretinha", "Corpo"}}},
                   {"reboque",
                    {{"carretinhaReboque", o.reboque},
                     {"hidraulicaReboque", "Deck"},
                     {"collCarroEmCimaReboque", "Deck/Zona"},
                     {"posCarroEmCimaReboque", "Deck/Pos"}}},
                   {"rodas", rodas},
                   {"som",
                    {{"sons", o.reboque ? json(nullptr) : json("Sons")},
                     {"duracao", 2.0},
                     {"gradientRGBledSom",
                      {{"colorKeys", {{{"color", {1, 0, 0, 1}}, {"time", 0}}, {{"color", {0, 0, 1, 1}}, {"time", 1}}}}}}}},
                   {"carretinhaSkin", {{"skinsTextura", {nullptr, "teste_skin1", "teste_skin2"}}, {"skinItem", "SkinItem"}}}};
    // TruckTrailerTest expects these same six motions back after hitching (kAutorado), so the two
    // must change together.
    json junta = {{"xMotion", "Locked"},         {"yMotion", "Locked"},          {"zMotion", "Limited"},
                  {"angularXMotion", "Limited"}, {"angularYMotion", "Free"},     {"angularZMotion", "Locked"}};
    return {{"name", "Carretinha"},
            {"components",
             {{{"type", "Rigidbody"}, {"fields", {{"mass", 500}, {"useGravity", o.gravidade}}}},
              {{"type", "ConfigurableJoint"}, {"fields", junta}},
              {{"type", "Animator"}, {"fields", {{"controller", "Carretinha"}}}},
              {{"type", "Carretinha"}, {"fields", campos}},
              {{"type", "TruckTrailer"}, {"fields", {{"COM", "COM"}, {"trailerWheels", lista}}}}}},
            {"children", filhos}};
}

// The car fixture's car with a hitch point "Engate".
inline json carroComEngate(carfix::Opcoes o = {}) {
    json c = carfix::carro(o);
    json engate = objeto("Engate");
    // Off centre and turned by 30 degrees, so a snap that missed the sideways offset or the
    // rotation shows up in the hitching test.
    engate["position"] = {0.5, 0.45, -2.25};
    engate["rotation"] = {0, 30, 0};
    c["children"].push_back(engate);
    // Index 2 has to be the car fixture's component that owns the "carro" group. The json
    // operator[] creates missing keys, so with another component order this line would write into
    // the wrong entry without an error.
    c["components"][2]["fields"]["carro"]["engateTransform"] = "Engate";
    return c;
}

struct Ambiente : carfix::Ambiente {
    Ambiente() { declararAssets(); }
    Carretinha* criarCarretinha(const Opcoes& o = {}) {
        return eng::InstantiateJson(carretinha(o))->GetComponent<Carretinha>();
    }
    Carro* criarCarro() { return eng::InstantiateJson(carroComEngate())->GetComponent<Carro>(); }
    // Joins the prefix, the trailer number and the skin number: prefix "X", trailer 4 and skin 1
    // give "X4_1".
    static std::string chave(const std::string& prefixo, int trailer, int skin = 0) {
        return prefixo + std::to_string(trailer) + "_" + std::to_string(skin);
    }
};

// The wheel number runs from 0 to 3 in the order FL, FR, RL, RR. Child 0 of a wheel is its
// "Modelo" object, whose own children are the rims and the tyre.
inline eng::GameObject* modeloRoda(Carretinha* c, int roda) {
    const eng::Ref<eng::GameObject>* rodas[] = {&c->rodas.FL, &c->rodas.FR, &c->rodas.RL, &c->rodas.RR};
    return &(*rodas[roda])->transform().GetChild(0)->gameObject();
}

}  // namespace trailerfix
