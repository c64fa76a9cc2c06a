// `garagem check` on car templates: the layout the car relies on.
#include "CarFixture.h"

#include "engine/scene/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace carfix;

namespace {

// The child of a template object by name path ("Rodas/FR/Modelo").
json& no(json& o, const std::string& caminho) {
    // Follows the path one name at a time: "Rodas/FR/Modelo" is cut at 5 and 8 into three names,
    // and the last has no slash after it and ends the loop. The result refers into the given
    // object, so edits through it change the template. If siblings share a name, the last one
    // wins.
    json* atual = &o;
    size_t inicio = 0;
    while (inicio <= caminho.size()) {
        size_t barra = caminho.find('/', inicio);
        std::string nome = caminho.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio);
        json* achado = nullptr;
        for (auto& f : (*atual)["children"])
            if (f["name"] == nome) achado = &f;
        // A mistyped path must stop the test; otherwise a case would break nothing and fail for a
        // confusing reason.
        if (!achado) throw std::runtime_error("no child " + nome);
        atual = achado;
        if (barra == std::string::npos) break;
        inicio = barra + 1;
    }
    return *atual;
}

// Relies on the fixture's order of components, where the car sits at index 2 and the CarController
// at index 1.
json& camposCarro(json& o) { return o["components"][2]["fields"]; }

// Runs only the Carro's own check, and no frame beforehand, so the layout is judged as authored.
// Callers set up an Ambiente first.
std::vector<std::string> problemas(const json& modelo) {
    Carro* c = eng::InstantiateJson(modelo)->GetComponent<Carro>();
    std::vector<std::string> p;
    c->CheckContent(p);
    return p;
}

bool menciona(const std::vector<std::string>& ps, const std::string& texto) {
    for (const auto& p : ps)
        if (p.find(texto) != std::string::npos) return true;
    return false;
}

// The baseline for the cases below: since the untouched templates report nothing, a problem found
// there comes from the breakage.
TEST(CarroConteudo, TheTestCarsAreClean) {
    for (int portas : {2, 4}) {
        Ambiente a;
        Opcoes o;
        o.portas = portas;
        EXPECT_EQ(problemas(carro(o)), std::vector<std::string>{}) << portas << " doors";
    }
}

TEST(CarroConteudo, BrokenLayoutsAreReported) {
    // Pairs a piece of the expected message with the edit that should cause it. For instance,
    // erasing one rim from the FR model leaves 3 against the 4 of FL, and both counts must appear
    // in the text.
    struct Caso {
        const char* esperado;
        std::function<void(json&)> quebrar;
    };
    const Caso casos[] = {
        {"sonsCarro.sons needs", [](json& o) { no(o, "Sons")["children"] = json::array({objeto("Nenhum")}); }},
        {"rodas.rodaPadrao 9 is outside the rims 0..3", [](json& o) { camposCarro(o)["rodas"]["rodaPadrao"] = 9; }},
        {"rodas.FR has 3 rims; FL has 4", [](json& o) { no(o, "Rodas/FR/Modelo")["children"].erase(0); }},
        {"portas.forrosL has no trim", [](json& o) { no(o, "ForrosL")["children"] = json::array(); }},
        {"portas.forrosR has 2 trims; forrosL has 3", [](json& o) { no(o, "ForrosR")["children"].erase(0); }},
        {"ronco.roncoInicial 5 is outside", [](json& o) { camposCarro(o)["ronco"]["roncoInicial"] = 5; }},
        {"rodas.tamanhoPneu 13 is outside", [](json& o) { camposCarro(o)["rodas"]["tamanhoPneu"] = 13; }},
        {"variant 2: child 1 has no LED Light", [](json& o) { no(o, "Sons/Som2/Fita")["children"] = json::array(); }},
        {"rodas.FL is empty", [](json& o) { camposCarro(o)["rodas"]["FL"] = nullptr; }},
        {"rodas.RR wheel model root has no Animator", [](json& o) { no(o, "Rodas/RR/Modelo")["components"] = json::array(); }},
        {"rodas.RL rim 2 has no SkinnedMeshRenderer", [](json& o) { no(o, "Rodas/RL/Modelo/Aro2")["components"] = json::array(); }},
        {"ronco.roncos variant 1 has no turbo", [](json& o) { no(o, "Roncos/Ronco1")["children"] = json::array(); }},
        {"carroSkin: skin 2 needs carroSkin.skinItem", [](json& o) { camposCarro(o)["carroSkin"]["skinItem"] = nullptr; }},
        {"carro.numTracao 0 is not", [](json& o) { camposCarro(o)["carro"]["numTracao"] = 0; }},
        {"the car's object has no CarController", [](json& o) { o["components"].erase(1); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.esperado);
        Ambiente a;
        // A fresh template each time, so breakages never add up. The message is searched for among
        // all problems, as one edit may cause several.
        json modelo = carro();
        k.quebrar(modelo);
        auto ps = problemas(modelo);
        EXPECT_TRUE(menciona(ps, k.esperado)) << ::testing::PrintToString(ps);
    }
}

TEST(CarroConteudo, TheContentCheckNamesTheTemplateFile) {
    Ambiente a;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto raiz = std::filesystem::temp_directory_path() / ("garagem-carro-" + std::to_string(::getpid()));
    std::filesystem::create_directories(raiz / "resources" / "Carros");
    json modelo = carro();
    camposCarro(modelo)["rodas"]["rodaPadrao"] = 9;
    for (const char* w : {"FL", "FR", "RL", "RR"}) no(modelo, std::string("Rodas/") + w + "/Modelo")["components"][0].erase("fields");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the check reads the file.
    std::ofstream(raiz / "resources" / "Carros" / "Quebrado.json") << modelo.dump(1);
    const auto ps = eng::checkContent(raiz);
    // Removed before the assertions, because a failing ASSERT leaves the function and would leave
    // the folder behind.
    std::filesystem::remove_all(raiz);
    ASSERT_EQ(ps.size(), 1u) << ::testing::PrintToString(ps);
    EXPECT_NE(ps[0].find("Quebrado.json"), std::string::npos);
    EXPECT_NE(ps[0].find("Carro: rodas.rodaPadrao 9"), std::string::npos);
}

}  // namespace
