// Every shipped car template (content/resources/Carros/) starts up and shows every variant it has.
#include "CarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace carfix;

namespace {

std::vector<std::string> carrosEnviados() {
    std::vector<std::string> out;
    std::error_code ec;
    const auto dir = std::filesystem::path(GARAGEM_CONTENT_DIR) / "resources" / "Carros";
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") out.push_back("Carros/" + it->path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The one active child of a variant parent, or -1 when not exactly one is active.
int unicoAtivo(eng::GameObject* pai, int ate) {
    int achado = -1;
    for (int i = 0; i <= ate; ++i)
        if (filho(pai, i)->activeSelf()) {
            if (achado >= 0) return -1;
            achado = i;
        }
    return achado;
}

// Starts the car up and shows each of its variants in turn.
void exercitar(Ambiente& a, Carro* c) {
    eng::log::Capture log;
    a.frame();

    for (int i = 0; i <= c->rodas.qtdAros; ++i) {
        c->MudarRodaCarro(i);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(unicoAtivo(modelo(c, r), c->rodas.qtdAros), i) << "rim " << i;
    }
    for (int n = 0; n < Carro::TamanhoRodas::kTamanhos; ++n) {
        c->MudarTamanhoRoda(n);
        EXPECT_FLOAT_EQ(modelo(c, 0)->transform().localScale().x, c->tamanhoRodas.par(n).first);
    }
    for (int i = 0; i <= c->sonsCarro.qtdSons; ++i) {
        c->MudarSomPortaMala(i);
        EXPECT_EQ(unicoAtivo(c->sonsCarro.sons.get(), c->sonsCarro.qtdSons), i) << "sound system " << i;
        EXPECT_TRUE(c->sonsCarro.caixaDeSom) << "sound system " << i;
    }
    for (int i = 0; i <= c->ronco.qtdRoncos; ++i) {
        c->MudarRonco(i);
        EXPECT_EQ(unicoAtivo(c->ronco.roncos.get(), c->ronco.qtdRoncos), i) << "roar " << i;
    }
    for (int i = 0; i <= c->portas.qtdForros; ++i) {
        c->MudarForroPortaFrente(i);
        if (c->portas.qtdPortas == 4) c->MudarForroPortaTras(i);
        EXPECT_EQ(unicoAtivo(c->portas.forrosL.get(), c->portas.qtdForros), i) << "trim " << i;
    }
    for (size_t skin = 0; skin < std::max<size_t>(1, c->carroSkin.skinsTextura.size()); ++skin) {
        c->carroSkin.numSkin = static_cast<int>(skin);
        c->MudarCorCarro();
    }
    c->MudarCorVidro();
    c->Retrovisor(true);
    c->NeonCarro(true);
    c->LedSomCarro(true);
    EXPECT_FALSE(log.contains("outside")) << "no variant number needed replacing";
}

TEST(CarrosEnviados, EveryVariantOfEveryShippedCarCanBeShown) {
    const auto carros = carrosEnviados();
    if (carros.empty()) GTEST_SKIP() << "no car templates shipped yet";
    for (const std::string& caminho : carros) {
        SCOPED_TRACE(caminho);
        Ambiente a;
        a.montarCena();
        const eng::Template* t = eng::Resources::Load(caminho);
        ASSERT_NE(t, nullptr);
        Carro* c = eng::Instantiate(*t)->GetComponent<Carro>();
        ASSERT_NE(c, nullptr);
        std::vector<std::string> problemas;
        c->CheckContent(problemas);
        EXPECT_EQ(problemas, std::vector<std::string>{});
        exercitar(a, c);
    }
}

// The same walk on the test car, so the walk itself is known to work.
TEST(CarrosEnviados, TheTestCarPassesTheSameWalk) {
    Ambiente a;
    a.montarCena();
    Opcoes o;
    o.portas = 4;
    exercitar(a, a.criar(o));
}

}  // namespace
