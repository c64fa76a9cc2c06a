#pragma once
// How the workshop screens reach parts of the driving scene that they know only by name: the advert
// service (found by its type name) and operations of other components called through their
// reflection table. A part that is not in the scene, or an operation a component does not have, is
// skipped: the call returns false and changes nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

class LigacoesCena {
public:
    // Calls `operacao` of `alvo` with no argument, or with one value.
    static bool Chamar(eng::Component* alvo, std::string_view operacao);
    static bool Chamar(eng::Component* alvo, std::string_view operacao, int valor);
    static bool Chamar(eng::Component* alvo, std::string_view operacao, float valor);
    static bool Chamar(eng::Component* alvo, std::string_view operacao, bool valor);
    static bool Chamar(eng::Component* alvo, std::string_view operacao, std::string_view valor);
    static bool Chamar(eng::Component* alvo, std::string_view operacao, const eng::Color& valor);

    // The first enabled component whose registered type is called `tipo`, or nullptr.
    static eng::Component* AcharPorTipo(std::string_view tipo);
    // The advert service ("AnunciosController"), or nullptr while the scene has none.
    static eng::Component* Anuncios() { return AcharPorTipo("AnunciosController"); }

    // The object or component that the reference field `campo` of `dono` names, or nullptr.
    static eng::GameObject* Objeto(const eng::Component* dono, std::string_view campo);
    template <class T>
    static T* Referencia(const eng::Component* dono, std::string_view campo) {
        return dynamic_cast<T*>(componente(dono, campo));
    }

private:
    static eng::Component* componente(const eng::Component* dono, std::string_view campo);
};
