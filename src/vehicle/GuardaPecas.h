#pragma once
// A vehicle's wheel and sound-system choices as the persistence service keeps them. The car and the
// trailer carry the same wheel set and sound system, but each stores its choices under keys of its own
// (a car's per car number and skin, a trailer's per trailer number), through its own operations of the
// service. A GuardaPecas names the vehicle and its number once, so the shared parts only say which
// choice they read or store.
//
// It also checks the stored numbers against the template; a warning names the vehicle:
// Carro "X" (car 3) or Carretinha "Y" (trailer 1).
//
// Without a persistence service every read gives 0 (white for a colour, false for the LEDs) and every
// write does nothing.
#include "engine/core/Math.h"

#include <string_view>

class SaveController;

class GuardaPecas {
public:
    enum class Veiculo { Carro, Carretinha };
    // The numbered choices of the shared parts.
    enum class Numero { Roda, TamanhoPneu, Som, TexturaCaixa, TexturaCorneta, TexturaTwister, TexturaAltoFalante };
    // The colour slots the shared parts read (the rim with its two finishes, the LEDs without).
    enum class Cor { Roda, LedSom };
    // The stored wheel-animator settings both vehicles have.
    enum class Ajuste { TamanhoAro, TalaRoda };

    GuardaPecas(Veiculo veiculo, std::string_view nome, int id, SaveController* save)
        : veiculo_(veiculo), nome_(nome), id_(id), save_(save) {}

    SaveController* save() const { return save_; }

    int ler(Numero n) const;
    void guardar(Numero n, int valor) const;
    float ler(Ajuste a) const;
    eng::Color lerCor(Cor c) const;
    float lerBrilho(Cor c) const;
    float lerMetalico(Cor c) const;
    bool lerLedSomInstalado() const;

    // A stored variant number checked against the template's 0..maximo. In range: returned as is.
    // Out of range: one warning line and the template's default (`padrao` when it is itself in range,
    // else 0). A template with no variants at all (maximo < 0) gives 0 without a warning; the content
    // check reports that case.
    int conferirVariante(int numero, int maximo, int padrao, const char* oque) const;
    // A stored sound-system texture number checked against the store of textures (speaker list when
    // `altoFalante`, else the cabinet list). Without a store, or with an empty list, there is nothing to
    // check against and the number is kept. Unknown: one warning line and `padrao` when known, else 0.
    int conferirTextura(int numero, bool altoFalante, int padrao, std::string_view tipo) const;
    // A stored tyre size checked against 0..quantos-1 (the vehicle's number of sizes). Out of range:
    // one warning line and the template's size when that is valid, else size 4.
    int conferirTamanhoPneu(int tamanho, int quantos, int tamanhoTemplate) const;

private:
    bool carro() const { return veiculo_ == Veiculo::Carro; }
    // The service's identifier of a choice: a part of pecaCarro or pecaCarretinha, or a texture slot.
    int linha(Numero n) const;
    int linha(Cor c) const;
    static bool textura(Numero n) { return n >= Numero::TexturaCaixa; }

    Veiculo veiculo_;
    std::string_view nome_;
    int id_;
    SaveController* save_;
};
