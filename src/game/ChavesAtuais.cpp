/*
 * Keeps one owner and one reader function for the car, the trailer and the character. Publishing
 * replaces the pair; a query runs the reader on the owner at that moment.
 */
#include "game/ChavesAtuais.h"

ChavesAtuais::Fonte<ChavesCarro> ChavesAtuais::carro_;
ChavesAtuais::Fonte<ChavesCarretinha> ChavesAtuais::carretinha_;
ChavesAtuais::Fonte<ChavesPersonagem> ChavesAtuais::personagem_;

namespace {

template <class F, class L>
void publicar(F& fonte, eng::Component* dono, L ler) {
    fonte.dono = dono;
    // Without an owner the reader is dropped too, so a stale function never stays paired with an
    // empty reference.
    fonte.ler = dono ? ler : nullptr;
}

}  // namespace

void ChavesAtuais::PublicarCarro(eng::Component* dono, Leitura<ChavesCarro> ler) { publicar(carro_, dono, ler); }

void ChavesAtuais::PublicarCarretinha(eng::Component* dono, Leitura<ChavesCarretinha> ler) {
    publicar(carretinha_, dono, ler);
}

void ChavesAtuais::PublicarPersonagem(eng::Component* dono, Leitura<ChavesPersonagem> ler) {
    publicar(personagem_, dono, ler);
}

std::optional<ChavesCarro> ChavesAtuais::Carro() { return carro_.valores(); }

std::optional<ChavesCarretinha> ChavesAtuais::Carretinha() { return carretinha_.valores(); }

std::optional<ChavesPersonagem> ChavesAtuais::Personagem() { return personagem_.valores(); }
