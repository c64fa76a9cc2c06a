/*
 * Maps a shared choice (wheel, tyre, sound, texture, colour) to the persistence service's
 * identifier and calls the car's or the trailer's operation with it. The linha overloads pick the
 * identifier, and the ler and guardar methods test for a service before they use one. The conferir
 * methods work on a number already read: they return it or a substitute and write nothing back, so
 * a bad stored number stays stored and warns again at the next check.
 */
#include "vehicle/GuardaPecas.h"

#include "engine/core/Log.h"
#include "game/SaveController.h"
#include "vehicle/TexturasSom.h"

namespace {

// The detail text is formatted first and then placed behind the vehicle's name and number, so each
// caller supplies only its own part.
template <class... A>
void avisar(bool carro, std::string_view nome, int id, fmt::format_string<A...> texto, A&&... args) {
    eng::log::warn("{} \"{}\" ({} {}): {}", carro ? "Carro" : "Carretinha", nome, carro ? "car" : "trailer", id,
                   fmt::format(texto, std::forward<A>(args)...));
}

}  // namespace

// Needs a service: save_ is dereferenced without a test, so callers return early when it is null.
int GuardaPecas::linha(Numero n) const {
    // Textures come first because both vehicles use the same slot identifiers from coresSom. The
    // test relies on the enum's order: every value from TexturaCaixa on counts as a texture.
    if (textura(n)) {
        const SaveController::CoresSom& t = save_->coresSom;
        switch (n) {
            case Numero::TexturaCaixa: return t.corCaixa;
            case Numero::TexturaCorneta: return t.corCorneta;
            case Numero::TexturaTwister: return t.corTwister;
            default: return t.AltoFalante;
        }
    }
    if (carro()) {
        const SaveController::Peca& p = save_->pecaCarro;
        // Som is what remains after the wheel and the tyre size; the car keeps it as somPortaMala,
        // the trailer as som.
        return n == Numero::Roda ? p.roda : n == Numero::TamanhoPneu ? p.tamanhoRoda : p.somPortaMala;
    }
    const SaveController::PecaCarretinha& p = save_->pecaCarretinha;
    return n == Numero::Roda ? p.roda : n == Numero::TamanhoPneu ? p.tamanhoRoda : p.som;
}

int GuardaPecas::linha(Cor c) const {
    if (carro()) return c == Cor::Roda ? save_->coresPeca.roda : save_->coresPeca.ledSom;
    return c == Cor::Roda ? save_->coresPecaCarretinha.roda : save_->coresPecaCarretinha.ledSom;
}

int GuardaPecas::ler(Numero n) const {
    if (!save_) return 0;
    // The slot is the same for both vehicles; the operation called keeps their textures apart.
    if (textura(n)) return carro() ? save_->GetTexturaSom(id_, linha(n)) : save_->GetTexturaSomCarretinha(id_, linha(n));
    return carro() ? save_->GetPeca(id_, linha(n)) : save_->GetPecaCarretinha(id_, linha(n));
}

void GuardaPecas::guardar(Numero n, int valor) const {
    if (!save_) return;
    if (textura(n)) {
        if (carro()) save_->SetTexturaSom(id_, linha(n), valor);
        else save_->SetTexturaSomCarretinha(id_, linha(n), valor);
    } else if (carro()) {
        save_->SetPeca(id_, linha(n), valor);
    } else {
        save_->SetPecaCarretinha(id_, linha(n), valor);
    }
}

float GuardaPecas::ler(Ajuste a) const {
    if (!save_) return 0.0f;
    if (carro()) return save_->GetPecaFloat(id_, a == Ajuste::TamanhoAro ? save_->pecaCarro.tamanhoAro : save_->pecaCarro.talaRoda);
    const SaveController::PecaCarretinha& p = save_->pecaCarretinha;
    return save_->GetPecaCarretinhaFloat(id_, a == Ajuste::TamanhoAro ? p.tamanhoAro : p.talaRoda);
}

eng::Color GuardaPecas::lerCor(Cor c) const {
    if (!save_) return eng::Color::white();
    return carro() ? save_->GetCor(id_, linha(c)) : save_->GetCorCarretinha(id_, linha(c));
}

float GuardaPecas::lerBrilho(Cor c) const {
    if (!save_) return 0.0f;
    return carro() ? save_->GetSmoothnes(id_, linha(c)) : save_->GetSmoothnesCarretinha(id_, linha(c));
}

float GuardaPecas::lerMetalico(Cor c) const {
    if (!save_) return 0.0f;
    return carro() ? save_->GetMetalic(id_, linha(c)) : save_->GetMetalicCarretinha(id_, linha(c));
}

// Whether the LEDs are fitted is stored under a part identifier, unlike their colour, which
// linha(Cor) takes from the colour slots.
bool GuardaPecas::lerLedSomInstalado() const {
    if (!save_) return false;
    return carro() ? save_->GetPecaBool(id_, save_->pecaCarro.ledSom)
                   : save_->GetPecaCarretinhaBoll(id_, save_->pecaCarretinha.ledSom);
}

// With maximo 4 and padrao 2, a stored 3 comes back as 3 and a stored 7 as 2; if padrao were 9,
// the 7 would become 0.
int GuardaPecas::conferirVariante(int numero, int maximo, int padrao, const char* oque) const {
    if (numero >= 0 && numero <= maximo) return numero;
    // Must come before the fallback, which would otherwise warn about a range of 0..-1.
    if (maximo < 0) return 0;  // the template has no variants at all; CheckContent reports it
    const int usado = padrao >= 0 && padrao <= maximo ? padrao : 0;
    avisar(carro(), nome_, id_, "{} {} is outside 0..{}; using {}", oque, numero, maximo, usado);
    return usado;
}

int GuardaPecas::conferirTextura(int numero, bool altoFalante, int padrao, std::string_view tipo) const {
    const TexturasSom* ts = TexturasSom::Instance();
    if (!ts) return numero;  // nothing to check against; applying needs the store of textures anyway
    const auto& lista = altoFalante ? ts->altoFalante : ts->texturas;
    // Also keeps lista.size() - 1 in the warning below from wrapping round, as the size is
    // unsigned.
    if (lista.empty()) return numero;
    auto valido = [&](int n) { return altoFalante ? ts->temAltoFalante(n) : ts->temTextura(n); };
    if (valido(numero)) return numero;
    const int usado = valido(padrao) ? padrao : 0;
    avisar(carro(), nome_, id_, "{} texture {} is outside 0..{}; using {}", tipo, numero, lista.size() - 1, usado);
    return usado;
}

// The upper bound is exclusive, unlike conferirVariante's: with 6 sizes a stored 6 is already
// outside. It then becomes 2 if the template has size 2, or 4 if the template's size is -1.
int GuardaPecas::conferirTamanhoPneu(int tamanho, int quantos, int tamanhoTemplate) const {
    if (tamanho >= 0 && tamanho < quantos) return tamanho;
    const int padrao = tamanhoTemplate >= 0 && tamanhoTemplate < quantos ? tamanhoTemplate : 4;
    avisar(carro(), nome_, id_, "stored tyre size {} is outside 0..{}; using {}", tamanho, quantos - 1, padrao);
    return padrao;
}
