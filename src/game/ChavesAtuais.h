#pragma once
// What the persistence service's keys and a few of its defaults depend on: the current car's skin and
// template values, the current trailer's skin and tyre size, the current character's number and body.
//
// The car, the trailer and the character each publish themselves here when they become the current
// one, with a function that reads those values from them. The service reads them at the moment of each
// call (a skin change shows at once) and so needs nothing of those components. A published component
// that is destroyed reads as absent, like a current one that was never set.
#include "engine/core/Component.h"

#include <optional>

struct ChavesCarro {
    int numSkin = 0;
    int rodaPadrao = 0;
    int roncoInicial = 0;
    int tamanhoPneu = 0;
    int numTracao = 0;
    float posRodaFrenteInit = 0;
    float posRodaTrasInit = 0;
};

struct ChavesCarretinha {
    int numSkin = 0;
    int tamanhoPneu = 0;
};

struct ChavesPersonagem {
    int idPlayer = 0;
    int numMeshSkinEscolhido = 0;
};

class ChavesAtuais {
public:
    template <class Chaves>
    using Leitura = Chaves (*)(const eng::Component&);

    // Makes `dono` the current one of its kind (nullptr: none).
    static void PublicarCarro(eng::Component* dono, Leitura<ChavesCarro> ler);
    static void PublicarCarretinha(eng::Component* dono, Leitura<ChavesCarretinha> ler);
    static void PublicarPersonagem(eng::Component* dono, Leitura<ChavesPersonagem> ler);

    // The current values, or nothing when there is no current one.
    static std::optional<ChavesCarro> Carro();
    static std::optional<ChavesCarretinha> Carretinha();
    static std::optional<ChavesPersonagem> Personagem();

private:
    template <class Chaves>
    struct Fonte {
        eng::Ref<eng::Component> dono;
        Leitura<Chaves> ler = nullptr;

        std::optional<Chaves> valores() const {
            const eng::Component* c = dono.get();
            if (!c || !ler) return std::nullopt;
            return ler(*c);
        }
    };
    static Fonte<ChavesCarro> carro_;
    static Fonte<ChavesCarretinha> carretinha_;
    static Fonte<ChavesPersonagem> personagem_;
};
