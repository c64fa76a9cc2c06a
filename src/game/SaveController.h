#pragma once
// The one place where the player's choices survive between runs: every part, colour, finish and
// sound-system texture of each car and trailer, the chosen skins, the unlock flags, the chosen car,
// trailer and character, the character's body and clothing, and the option settings.
//
// Everything lives in the preference store, one value per key, and nothing is cached here: every read
// goes to the store and every write reaches it at once. The key names and value encodings below are
// the player's saved data, so they never change:
//   car key             prefix, car number, "_", skin of the current car   (roda_carro3_1)
//   trailer key         prefix, trailer number                               (roda_carretinha2)
//   trailer colour key  prefix, trailer number, "_", skin of the current trailer
//   plain key           a fixed text, possibly followed by numbers
// Numbers are decimal with a leading '-' when negative. Booleans are the ints 1 and 0, colours are
// Base64 float arrays (PreferenceCodec).
//
// Callers name a part or colour slot by a field of the records below (pecaCarro.suspensaoFrente, ...),
// never by a literal: the scene may renumber them, and each operation only requires the identifiers of
// its own table to be distinct. A getter returns the value of the first row whose identifier matches,
// a setter writes every matching row; with no match a getter returns 0 / false / white and a setter
// writes nothing.
//
// Car keys take their skin number (and a few rows their defaults) from the current car, the trailer's
// colour keys and tyre size from the current trailer, the character rows from the current character,
// each read at the moment of the call from what that component published (ChavesAtuais.h).
// Without that instance the service still answers: skin or body 0, instance defaults 0, character reads
// their defaults, and one warning line per missing kind.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ChavesAtuais.h"

#include <optional>
#include <string>

namespace eng {
class Texture;
}  // namespace eng

class SaveController : public eng::Component {
    ENG_COMPONENT(SaveController, eng::Component)

    struct ModoGame {
        int carreira = 0;
        int liberadoTudo = 1;
        static void reflect(eng::RecordBuilder<ModoGame>& r);
    };

    struct Controles {
        int seta = 0;
        int volante = 1;
        int acelerometro = 2;
        int joystick = 3;
        static void reflect(eng::RecordBuilder<Controles>& r);
    };

    struct Acelerador {
        int aceleradorNormal = 0;
        int aceleradorSlide = 1;
        static void reflect(eng::RecordBuilder<Acelerador>& r);
    };

    // Car parts. `roda` and `talaRoda` share 0: `roda` only goes to the int operations and `talaRoda`
    // only to the float ones, and each operation looks only at its own rows.
    struct Peca {
        int roda = 0;
        int somPortaMala = 1;
        int ronco = 2;
        int forroPortaFrente = 3;
        int neon = 4;
        int ledSom = 5;
        int tamanhoAro = 6;
        int offSetRoda_Dianteira = 7;
        int offSetRoda_Traseira = 8;
        int tamanhoRoda = 9;
        int suspensaoFrente = 10;
        int suspensaoTras = 11;
        int cambagemFrente = 12;
        int cambagemTras = 13;
        int talaRoda = 0;
        int forroPortaTras = 14;
        int tracao = 15;
        int turbo = 16;
        static void reflect(eng::RecordBuilder<Peca>& r);
    };

    // Car colour slots.
    struct CoresPeca {
        int roda = 0;
        int carro = 1;
        int vidro = 2;
        int farol = 3;
        int neon = 4;
        int ledSom = 5;
        static void reflect(eng::RecordBuilder<CoresPeca>& r);
    };

    // Sound-system texture slots, car and trailer.
    struct CoresSom {
        int corCaixa = 0;
        int corCorneta = 1;
        int corTwister = 2;
        int AltoFalante = 3;
        static void reflect(eng::RecordBuilder<CoresSom>& r);
    };

    // Trailer parts.
    struct PecaCarretinha {
        int roda = 0;
        int som = 1;
        int ledSom = 2;
        int tamanhoAro = 3;
        int tamanhoRoda = 4;
        int talaRoda = 5;
        int suspencaoCarretinha = 6;
        static void reflect(eng::RecordBuilder<PecaCarretinha>& r);
    };

    // Trailer colour slots.
    struct CoresPecaCarretinha {
        int roda = 0;
        int ledSom = 2;
        int carretinha = 3;
        static void reflect(eng::RecordBuilder<CoresPecaCarretinha>& r);
    };

    // Option identifiers; no operation here reads them.
    struct OpcoesController {
        int roda = 0;
        int ledSom = 2;
        int tamanhoAro = 3;
        int tamanhoRoda = 4;
        static void reflect(eng::RecordBuilder<OpcoesController>& r);
    };

    int _modoGame = 0;                                // the stored game mode, read on the first frame
    const eng::Texture* retrovisorFake = nullptr;     // mirror texture while realistic mirrors are off
    const eng::Texture* retrovisorRealista = nullptr;  // mirror texture while realistic mirrors are on
    ModoGame modoGame;
    Controles controles;
    Acelerador acelerador;
    Peca pecaCarro;
    CoresPeca coresPeca;
    CoresSom coresSom;
    PecaCarretinha pecaCarretinha;
    CoresPecaCarretinha coresPecaCarretinha;
    OpcoesController opcoesController;

    // The scene's service. When none is kept, or the kept one was destroyed (a scene change), the first
    // active one is found by type and kept. Never creates one: nullptr when the scene has none.
    static SaveController* Instance();

    void Start() override;

    // ---- car parts (identifiers of pecaCarro) ----
    void SetPeca(int idCarro, int peca, int valor);
    int GetPeca(int idCarro, int peca);
    void SetPecaFloat(int idCarro, int peca, float valor);
    float GetPecaFloat(int idCarro, int peca);
    void SetPecaBoll(int idCarro, int peca, bool valor);
    bool GetPecaBool(int idCarro, int peca);

    // ---- car colours and finishes (slots of coresPeca) ----
    void SetCor(int idCarro, int cor, eng::Color valor);
    eng::Color GetCor(int idCarro, int cor);
    void SetSmoothnes(int idCarro, int cor, float valor);
    float GetSmoothnes(int idCarro, int cor);
    void SetMetalic(int idCarro, int cor, float valor);
    float GetMetalic(int idCarro, int cor);
    void SetAlfaVidro(int idCarro, float valor);
    float GetAlfaVidro(int idCarro);

    // ---- car sound-system textures (slots of coresSom) and skin ----
    void SetTexturaSom(int idCarro, int cor, int numero);
    int GetTexturaSom(int idCarro, int cor);
    void SetSkinCarro(int idCarro, int skin);
    int GetSkinCarro(int idCarro);

    // ---- trailer parts (identifiers of pecaCarretinha) ----
    void SetPecaCarretinha(int idCarretinha, int peca, int valor);
    int GetPecaCarretinha(int idCarretinha, int peca);
    void SetPecaCarretinhaFloat(int idCarretinha, int peca, float valor);
    float GetPecaCarretinhaFloat(int idCarretinha, int peca);
    void SetPecaCarretinhaBoll(int idCarretinha, int peca, bool valor);
    bool GetPecaCarretinhaBoll(int idCarretinha, int peca);

    // ---- trailer colours and finishes (slots of coresPecaCarretinha) ----
    void SetCorCarretinha(int idCarretinha, int cor, eng::Color valor);
    eng::Color GetCorCarretinha(int idCarretinha, int cor);
    void SetSmoothnesCarretinha(int idCarretinha, int cor, float valor);
    float GetSmoothnesCarretinha(int idCarretinha, int cor);
    void SetMetalicCarretinha(int idCarretinha, int cor, float valor);
    float GetMetalicCarretinha(int idCarretinha, int cor);

    // ---- trailer sound-system textures (slots of coresSom) and skin ----
    void SetTexturaSomCarretinha(int idCarretinha, int cor, int numero);
    int GetTexturaSomCarretinha(int idCarretinha, int cor);
    void SetSkinCarretinha(int idCarretinha, int skin);
    int GetSkinCarretinha(int idCarretinha);

    // ---- unlock flags: above 0 is still locked ----
    void SetPrecoCarro(int idCarro, int valor);
    int GetPrecoCarro(int idCarro);
    void SetPrecoSkinCarro(int idCarro, int skin, int valor);
    int GetPrecoSkinCarro(int idCarro, int skin);
    void SetPrecoCarretinha(int idCarretinha, int valor);
    int GetPrecoCarretinha(int idCarretinha);
    void SetPrecoSkinCarretinha(int idCarretinha, int skin, int valor);
    int GetPrecoSkinCarretinha(int idCarretinha, int skin);
    // For a character the flag means the notice of its first selection is still pending.
    void SetPrecoPlayer(int idPlayer, int valor);
    int GetPrecoPlayer(int idPlayer);

    // ---- choices and settings ----
    void SetModeGame(int modo);
    int GetModeGame();
    void SetControles(int tipo);
    int GetControles();
    void SetAcelerador(int tipo);
    int GetAcelerador();
    void SetQualidade(int nivel);
    int GetQualidade();
    void SetResolucao(int nivel);
    int GetResolucao();
    void SetShowFPS(bool ligado);
    bool GetFPSShow();
    void SetRetrovisoresRealistas(bool ligado);
    bool GetRetrovisoresRealistas();
    void SetAltoFalanteRealista(bool ligado);
    bool GetAltoFalanteRealista();
    void SetCambioManual(bool ligado);
    bool GetCambioManual();
    void SetVolumeRoncoCarro(float volume);
    float GetVolumeRoncoCarro();
    void SetCarroEscolhido(int idCarro);
    int GetCarroEscolhido();
    void SetCarretinhaEscolhida(int idCarretinha);
    int GetCarretinhaEscolhida();
    void SetPlayerEscolhido(int idPlayer);
    int GetPlayerEscolhido();

    // ---- character body and clothing; the reads are of the current character ----
    void SetSkinPersonagem(int idPlayer, int skin);
    int GetSkinPersonagem();
    // Clothing is stored per body: the key ends in the current character's chosen body.
    void SetRoupaPersonagem(int idPlayer, int roupa);
    int GetRoupaPersonagem();
    // The two character keys, for a character that reads and writes its own look: "SkinPersonagem_0",
    // and "RoupaPersonagem_" with character and body run together ("RoupaPersonagem_02").
    static std::string ChaveSkinPersonagem(int idPlayer);
    static std::string ChaveRoupaPersonagem(int idPlayer, int skin);

private:
    // The single instances the keys depend on, each with one warning when it is missing.
    std::optional<ChavesCarro> carroAtual();
    std::optional<ChavesCarretinha> carretinhaAtual();
    std::optional<ChavesPersonagem> personagemAtual();
    int skinCarroAtual();
    int skinCarretinhaAtual();

    // Defaults of rows that have no value stored yet.
    const eng::Color corPadraoCarro{1.0f, 0.0f, 0.0f, 1.0f};
    const eng::Color corPadraoRoda{1.0f, 1.0f, 1.0f, 1.0f};  // car and trailer rims
    const eng::Color corPadraoLed{1.0f, 0.0f, 0.0f, 1.0f};   // LEDs and neon
    const eng::Color corPadraoFarol{1.0f, 1.0f, 1.0f, 1.0f};
    const int texturaPadraoCaixa = 5;
    const int texturaPadraoCorneta = 4;
    const int texturaPadraoTwister = 3;
    const int texturaPadraoAltoFalante = 0;
    const eng::Color corPadraoCarretinha{0.5f, 0.5f, 0.5f, 1.0f};

    bool avisouSemCarro_ = false;
    bool avisouSemCarretinha_ = false;
    bool avisouSemPersonagem_ = false;

    static eng::Ref<SaveController> instance_;
};
