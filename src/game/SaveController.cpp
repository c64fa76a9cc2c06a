/*
 * Keeps the choices made for cars, trailers, characters, unlocks and options in the preference
 * store under text keys. For a part, colour or finish, an identifier is matched against a table
 * whose row gives the key prefix, the default and, for floats, the allowed range. The item's
 * number and, for car parts and trailer colours, the current skin complete the key. Writers store
 * their value under each matching row, while readers take the first match and check floats and
 * colours. The current car, trailer and character are looked up during the call, so the right one
 * must be current beforehand.
 */
#include "game/SaveController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "game/PreferenceCodec.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

ENG_REGISTER_COMPONENT(SaveController, "SaveController")

eng::Ref<SaveController> SaveController::instance_;

namespace {

// The values a stored float may take. Every stored float must be finite; a part with a range of its
// own (a finish, a tint, a suspension travel) must be inside it too.
struct Range {
    // Both ends belong to the range. The defaults span the whole finite float range, so a row that
    // names no range still rejects infinities and NaN.
    float low = -std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::max();
};
constexpr Range kAnyFinite{};
constexpr Range kUnit{0.0f, 1.0f};              // finishes, glass tint, volume
constexpr Range kSuspension{0.0f, 1.0f};        // metres of travel; more lifts the car off its wheels
constexpr Range kCamber{-90.0f, 90.0f};         // degrees; past 90 a wheel lies flat

// One row of a key table: the identifier callers pass, the key prefix and the value a read gives when
// nothing is stored. Some defaults are the current car's or trailer's template values, read at the
// moment of the call (`fromInstance`); with no such instance they read as `fallback`. Float rows also
// say which values a stored one may take.
template <class T, class Instance>
struct Row {
    // Rows are filled by position in the tables below, so a new member belongs at the end, with a
    // default value, or each table has to change.
    int id;
    std::string_view prefix;
    T fallback;
    // A plain function pointer: the lambdas in the tables convert to it only because they capture
    // nothing. Null means that the row's default is fixed.
    T (*fromInstance)(const Instance&) = nullptr;
    Range range = kAnyFinite;

    // With a current car whose tamanhoPneu is 17, the "TamanhoRoda" row defaults to 17; with no
    // current car it gives the fallback, 0.
    T defaultFor(const std::optional<Instance>& instance) const {
        return fromInstance && instance ? fromInstance(*instance) : fallback;
    }
};

template <class T> using CarRow = Row<T, ChavesCarro>;
template <class T> using TrailerRow = Row<T, ChavesCarretinha>;

// The first row with that identifier: reads take it.
template <class R, size_t N>
const R* firstRow(const std::array<R, N>& rows, int id) {
    // The result points into the array passed in, so callers keep the table in a local variable
    // while they use the row. Null means that no row has this identifier.
    for (const R& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

// Writes go to every row with that identifier.
template <class R, size_t N, class Fn>
void eachRow(const std::array<R, N>& rows, int id, Fn&& write) {
    // If two parts were given the identifier 4, writing 2 to it would store 2 under both keys,
    // while a read would return only the value of the earlier row. An unknown identifier writes
    // nothing.
    for (const R& row : rows)
        if (row.id == id) write(row);
}

// ---- key tables; the order of each is the order reads match in ----

std::array<CarRow<int>, 7> carIntRows(const SaveController::Peca& p) {
    // The identifiers are fields of the controller that can be set from outside, so the table is
    // built on each call and not kept as a constant. The array size must equal the number of rows:
    // a larger one adds blank rows with identifier 0 and an empty prefix, which would match a
    // request for part 0.
    return {{
        {p.roda, "roda_carro", 0, [](const ChavesCarro& c) { return c.rodaPadrao; }},
        {p.somPortaMala, "som_carro", 0},
        {p.forroPortaFrente, "somPortaFrente_carro", 0},
        {p.forroPortaTras, "somPortaTras_carro", 0},
        {p.ronco, "RoncoCarro", 0, [](const ChavesCarro& c) { return c.roncoInicial; }},
        {p.tamanhoRoda, "TamanhoRoda", 0, [](const ChavesCarro& c) { return c.tamanhoPneu; }},
        {p.tracao, "TracaoCarro", 0, [](const ChavesCarro& c) { return c.numTracao; }},
    }};
}

std::array<CarRow<float>, 8> carFloatRows(const SaveController::Peca& p) {
    // A stored value is held to its row's range on reading: a front suspension of 1.5 lies outside
    // 0..1 and reads as 0.4. The rows without a range accept any finite number, because rim size,
    // wheel offset and width have no limits set here.
    return {{
        {p.tamanhoAro, "TamanhoAroRodaCarro", 0.0f},
        {p.offSetRoda_Dianteira, "OffsetRodaDianteira", 0.0f, [](const ChavesCarro& c) { return c.posRodaFrenteInit; }},
        {p.offSetRoda_Traseira, "OffsetRodaTraseira", 0.0f, [](const ChavesCarro& c) { return c.posRodaTrasInit; }},
        {p.suspensaoFrente, "FrontSuspensionsDistance_", 0.4f, nullptr, kSuspension},
        {p.suspensaoTras, "RearSuspensionsDistance_", 0.4f, nullptr, kSuspension},
        {p.cambagemFrente, "FrontCamber_", 0.0f, nullptr, kCamber},
        {p.cambagemTras, "RearCamber_", 0.0f, nullptr, kCamber},
        {p.talaRoda, "TalaRoda_", 0.0f},
    }};
}

std::array<CarRow<bool>, 3> carBoolRows(const SaveController::Peca& p) {
    // These parts are off until a value is stored. They sit in their own table because they are
    // written as 0 or 1 through the codec, and the integer and float calls do not find them.
    return {{
        {p.neon, "Neoncarro", false},
        {p.ledSom, "LedSomcarro", false},
        {p.turbo, "TurboCarro", false},
    }};
}

// The glass has no default colour: with nothing stored it reads as transparent black.
std::array<CarRow<eng::Color>, 6> carColorRows(const SaveController::CoresPeca& c, eng::Color carro, eng::Color roda,
                                               eng::Color farol, eng::Color led) {
    // The boot LED and the neon start from the same default colour but have separate keys, so
    // changing one leaves the other alone.
    return {{
        {c.carro, "corCarro", carro},
        {c.roda, "corRoda", roda},
        {c.vidro, "corVidro", eng::Color::clear()},
        {c.farol, "corFarol", farol},
        {c.ledSom, "CorLedSomCarro", led},
        {c.neon, "CorNeonCarro", led},
    }};
}

std::array<CarRow<float>, 2> carSmoothnessRows(const SaveController::CoresPeca& c) {
    // The prefixes are part of the saved data and must stay exactly as spelled, "Glossines" in one
    // row and "Glossiness" in the other. A changed letter would make existing saves read as the
    // default.
    return {{{c.carro, "CorCarro_Glossines", 1.0f, nullptr, kUnit}, {c.roda, "CorRoda_Glossiness", 0.0f, nullptr, kUnit}}};
}

std::array<CarRow<float>, 2> carMetallicRows(const SaveController::CoresPeca& c) {
    // These rows match on the same colour identifiers as the smoothness table, so one identifier
    // addresses a surface's colour, smoothness and metallic value. Only the body and the wheels
    // have finishes.
    return {{{c.carro, "CorCarro_Metallic", 0.3f, nullptr, kUnit}, {c.roda, "CorRoda_Metallic", 0.0f, nullptr, kUnit}}};
}

std::array<CarRow<int>, 4> carTextureRows(const SaveController::CoresSom& s, int caixa, int corneta, int twister,
                                          int altoFalante) {
    // The default texture numbers arrive as arguments because they are settings of the controller.
    // They matter only to reads; a write uses the row's identifier and prefix alone.
    return {{
        {s.corCaixa, "TexturaCaixaSomCarro", caixa},
        {s.corCorneta, "TexturaCornetaSomCarro", corneta},
        {s.corTwister, "TexturaTwisterSomCarro", twister},
        {s.AltoFalante, "TexturaAltoFalanteCarro", altoFalante},
    }};
}

std::array<TrailerRow<int>, 3> trailerIntRows(const SaveController::PecaCarretinha& p) {
    // Trailer keys built from this table hold the trailer's number but no skin, so one fitted part
    // serves every skin of that trailer: wheel choice of trailer 2 is "roda_carretinha2".
    return {{
        {p.roda, "roda_carretinha", 0},
        {p.som, "som_carretinha", 0},
        {p.tamanhoRoda, "TamanhoRodaCarretinha_", 0, [](const ChavesCarretinha& t) { return t.tamanhoPneu; }},
    }};
}

// "TalaRoda_" is shared with the car, but a car key always ends in "_<skin>", so the two never meet.
std::array<TrailerRow<float>, 3> trailerFloatRows(const SaveController::PecaCarretinha& p) {
    // No row here takes its default from the current trailer, and the read relies on that by
    // passing the fixed fallback. A row with a trailer-dependent default would need the read to
    // look up the trailer.
    return {{
        {p.tamanhoAro, "TamanhoAroRodaCarretinha", 0.0f},
        {p.talaRoda, "TalaRoda_", 0.0f},
        {p.suspencaoCarretinha, "SuspencaoCarretinha_", 0.3f, nullptr, kSuspension},
    }};
}

std::array<TrailerRow<bool>, 1> trailerBoolRows(const SaveController::PecaCarretinha& p) {
    return {{{p.ledSom, "LedSomCarretinha", false}}};
}

std::array<TrailerRow<eng::Color>, 3> trailerColorRows(const SaveController::CoresPecaCarretinha& c,
                                                       eng::Color carretinha, eng::Color roda, eng::Color led) {
    // Colours are the one group of trailer values stored per skin. The wheel and LED defaults are
    // the same controller settings that the car uses; only the body has its own.
    return {{
        {c.carretinha, "corCarretinha", carretinha},
        {c.roda, "corRodaCarretinha", roda},
        {c.ledSom, "CorLedSomCarretinha", led},
    }};
}

std::array<TrailerRow<float>, 2> trailerSmoothnessRows(const SaveController::CoresPecaCarretinha& c) {
    // The wheel row comes first here, unlike in the car's table. The order matters only if both
    // identifiers are equal. The wheel default is 0.5 here and 0.0 for a car, so the tables cannot
    // be merged without changing how unset wheels look.
    return {{{c.roda, "CorRoda_Glossiness_Carretinha", 0.5f, nullptr, kUnit},
             {c.carretinha, "CorCarretinha_Glossiness_Carretinha", 1.0f, nullptr, kUnit}}};
}

std::array<TrailerRow<float>, 2> trailerMetallicRows(const SaveController::CoresPecaCarretinha& c) {
    // Keeps the row order of the smoothness table above, so equal identifiers would resolve to the
    // same surface in both.
    return {{{c.roda, "CorRoda_Metallic_Carretinha", 0.5f, nullptr, kUnit},
             {c.carretinha, "CorCarretinha_Metallic_Carretinha", 0.3f, nullptr, kUnit}}};
}

std::array<TrailerRow<int>, 4> trailerTextureRows(const SaveController::CoresSom& s, int caixa, int corneta,
                                                  int twister, int altoFalante) {
    // The identifiers are the same ones the car's table uses, so a caller addresses a box, horn,
    // tweeter or speaker alike on both vehicles. The prefixes differ, which keeps the stored
    // choices apart.
    return {{
        {s.corCaixa, "TexturaCaixaSomCarretinha", caixa},
        {s.corCorneta, "TexturaCornetaSomCarretinha", corneta},
        {s.corTwister, "TexturaTwisterSomCarretinha", twister},
        {s.AltoFalante, "TexturaAltoFalanteSomCarretinha", altoFalante},
    }};
}

// ---- keys ----

std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// Car 2 with skin 1 turns "roda_carro" into "roda_carro2_1". The underscore keeps the two numbers
// apart: without it, car 1 with skin 12 and car 11 with skin 2 would share a key.
std::string numbered(std::string_view prefix, int n, int skin) {
    return numbered(prefix, n) + "_" + std::to_string(skin);
}

// ---- typed store access ----

// A stored float outside what its part can take (not finite, or past the part's range) would reach the
// model as it is: it is logged and the row's default is used, as for a stored variant number.
float readFloat(const std::string& key, float fallback, Range range = kAnyFinite) {
    eng::Prefs& store = eng::prefs();
    // A missing key makes the store hand back the fallback, so v is either the saved number or the
    // default.
    const float v = store.GetFloat(key, fallback);
    // The key test lets a default through unchecked: a default taken from a car's template is
    // returned as it is, even outside the range, and gives no warning about a value that was never
    // stored.
    if ((std::isfinite(v) && v >= range.low && v <= range.high) || !store.HasKey(key)) return v;
    // Chooses the wording only: a row without limits of its own would otherwise print the largest
    // float values as its range.
    if (range.low == kAnyFinite.low && range.high == kAnyFinite.high)
        eng::log::warn("SaveController: stored {} is {}, not a finite number; using {}", key, v, fallback);
    else
        eng::log::warn("SaveController: stored {} is {}, outside {}..{}; using {}", key, v, range.low, range.high, fallback);
    // The stored value is left in place, so the warning comes back on each read until a usable
    // value is written.
    return fallback;
}

// Takes the default and the range from the row, so a read cannot pair one part's default with
// another's limits. Without an instance the row's fallback applies.
template <class Instance>
float readFloat(const std::string& key, const Row<float, Instance>& row, const std::optional<Instance>& instance) {
    return readFloat(key, row.defaultFor(instance), row.range);
}

// Colours are the picker's: each of r, g, b, a finite and within 0..1.
eng::Color readColor(const std::string& key, eng::Color fallback) {
    eng::Prefs& store = eng::prefs();
    // Tested before decoding, because an unset colour is normal, while decoding an empty text
    // would log it as corrupt.
    if (!store.HasKey(key)) return fallback;
    // A key holding another type reads as an empty text, which the codec reports as corrupt.
    const auto rgba = PreferenceCodec::DecodeColor(store.GetString(key), key);
    // All four channels must pass; one bad channel rejects the whole colour, so stored and default
    // channels are never mixed. A text that the codec cannot decode arrives here as (0, 0, 0, 0),
    // which is within the limits and is returned as transparent black.
    for (float v : rgba) {
        if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) continue;
        eng::log::warn("SaveController: stored colour {} is ({}, {}, {}, {}), not within 0..1; using ({}, {}, {}, {})", key,
                       rgba[0], rgba[1], rgba[2], rgba[3], fallback.r, fallback.g, fallback.b, fallback.a);
        return fallback;
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void writeColor(const std::string& key, eng::Color c) {
    eng::prefs().SetString(key, PreferenceCodec::EncodeColor(c.r, c.g, c.b, c.a));
}

bool readBool(const std::string& key, bool fallback) {
    // The default is encoded first so that it passes through the same decoding as a stored value.
    // Any stored number other than 1 reads as false, whatever the default.
    return PreferenceCodec::DecodeBool(eng::prefs().GetInt(key, PreferenceCodec::EncodeBool(fallback)));
}

void writeBool(const std::string& key, bool value) { eng::prefs().SetInt(key, PreferenceCodec::EncodeBool(value)); }

// An unlock flag that is missing: the first car, trailer or skin (number 0) is free, every other one locked.
int lockedUnlessFirst(int n) { return n == 0 ? 0 : 1; }

}  // namespace

// ---------------------------------------------------------------- single instance and lifecycle

SaveController* SaveController::Instance() {
    // Looks the controller up only when none is held and an engine is running. Callers must expect
    // null, for instance in a scene without this component.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<SaveController>();
    return instance_.get();
}

// _modoGame is a copy taken once when the component starts. SetModeGame writes only the store, so
// GetModeGame is the call that sees a later change.
void SaveController::Start() { _modoGame = GetModeGame(); }

std::optional<ChavesCarro> SaveController::carroAtual() {
    auto car = ChavesAtuais::Carro();
    // The flag limits the warning to one line, because a screen that reads many parts without a
    // car would otherwise repeat it for each. The empty result is still returned each time, and
    // callers choose their own substitute.
    if (!car && !avisouSemCarro_) {
        avisouSemCarro_ = true;
        eng::log::warn("SaveController: no current car; car keys use skin 0 and the car's own defaults read as 0");
    }
    return car;
}

std::optional<ChavesCarretinha> SaveController::carretinhaAtual() {
    auto trailer = ChavesAtuais::Carretinha();
    // Kept apart from the car's flag, so a missing car does not hide the message about a missing
    // trailer.
    if (!trailer && !avisouSemCarretinha_) {
        avisouSemCarretinha_ = true;
        eng::log::warn("SaveController: no current trailer; trailer colour keys use skin 0 and its tyre size reads as 0");
    }
    return trailer;
}

std::optional<ChavesPersonagem> SaveController::personagemAtual() {
    auto character = ChavesAtuais::Personagem();
    // Without a character the two getters answer 0 without reading the store, while storing
    // clothing goes on with body 0.
    if (!character && !avisouSemPersonagem_) {
        avisouSemPersonagem_ = true;
        eng::log::warn("SaveController: no current character; its skin and clothing read as 0 and clothing is stored for body 0");
    }
    return character;
}

int SaveController::skinCarroAtual() {
    const auto car = carroAtual();
    // Skin 0 stands in for a missing car, so values written at that time land under the keys of
    // the real skin 0.
    return car ? car->numSkin : 0;
}

int SaveController::skinCarretinhaAtual() {
    const auto trailer = carretinhaAtual();
    // Used for trailer colours only; the other trailer keys carry no skin, and reading them does
    // not depend on a current trailer for the key.
    return trailer ? trailer->numSkin : 0;
}

// ---------------------------------------------------------------- car parts

void SaveController::SetPeca(int idCarro, int peca, int valor) {
    eachRow(carIntRows(pecaCarro), peca, [&](const CarRow<int>& row) {
        // idCarro supplies only the first number of the key; the skin is that of the current car.
        // The skin is looked up inside the write, so an identifier that matches no row neither
        // writes nor warns about a missing car.
        eng::prefs().SetInt(numbered(row.prefix, idCarro, skinCarroAtual()), valor);
    });
}

int SaveController::GetPeca(int idCarro, int peca) {
    const auto rows = carIntRows(pecaCarro);
    const auto* row = firstRow(rows, peca);
    // An unknown identifier gives 0, which is also a valid stored value, so the caller cannot tell
    // the two apart.
    if (!row) return 0;
    // The car is fetched once and used for both the skin and the default, so the two belong to the
    // same car.
    const auto car = carroAtual();
    // The number comes back as stored, with no range check here, so a caller that uses it as an
    // index must check it first.
    return eng::prefs().GetInt(numbered(row->prefix, idCarro, car ? car->numSkin : 0), row->defaultFor(car));
}

void SaveController::SetPecaFloat(int idCarro, int peca, float valor) {
    eachRow(carFloatRows(pecaCarro), peca, [&](const CarRow<float>& row) {
        // The value is written unchecked; limits apply only on reading. Storing a camber of 120
        // succeeds, but the next read logs it and gives 0.
        eng::prefs().SetFloat(numbered(row.prefix, idCarro, skinCarroAtual()), valor);
    });
}

// Looks only in the float table. The identifier of an integer part, such as the tyre size, finds
// no row here unless a float part shares its number, and then gives 0.
float SaveController::GetPecaFloat(int idCarro, int peca) {
    const auto rows = carFloatRows(pecaCarro);
    const auto* row = firstRow(rows, peca);
    if (!row) return 0.0f;
    const auto car = carroAtual();
    // With nothing stored, the wheel offsets read as the current car's own starting positions, so
    // an untouched car keeps its template stance.
    return readFloat(numbered(row->prefix, idCarro, car ? car->numSkin : 0), *row, car);
}

void SaveController::SetPecaBoll(int idCarro, int peca, bool valor) {
    // Written as an int through the codec, so the stored form stays the one that the reading side
    // accepts: 1 for on, 0 for off.
    eachRow(carBoolRows(pecaCarro), peca, [&](const CarRow<bool>& row) {
        writeBool(numbered(row.prefix, idCarro, skinCarroAtual()), valor);
    });
}

bool SaveController::GetPecaBool(int idCarro, int peca) {
    const auto rows = carBoolRows(pecaCarro);
    const auto* row = firstRow(rows, peca);
    if (!row) return false;
    // Uses the row's fixed fallback directly, since no switch takes its default from the car.
    return readBool(numbered(row->prefix, idCarro, skinCarroAtual()), row->fallback);
}

// ---------------------------------------------------------------- car colours and finishes

void SaveController::SetCor(int idCarro, int cor, eng::Color valor) {
    // The defaults are passed only because the table needs them; a write does not use them. The
    // colour is stored as given, and the 0..1 check takes place when it is read.
    eachRow(carColorRows(coresPeca, corPadraoCarro, corPadraoRoda, corPadraoFarol, corPadraoLed), cor,
            [&](const CarRow<eng::Color>& row) { writeColor(numbered(row.prefix, idCarro, skinCarroAtual()), valor); });
}

eng::Color SaveController::GetCor(int idCarro, int cor) {
    const auto rows = carColorRows(coresPeca, corPadraoCarro, corPadraoRoda, corPadraoFarol, corPadraoLed);
    const auto* row = firstRow(rows, cor);
    // An unknown identifier reads as white, which tells it apart from unset glass, whose default
    // is transparent black.
    if (!row) return eng::Color::white();
    return readColor(numbered(row->prefix, idCarro, skinCarroAtual()), row->fallback);
}

void SaveController::SetSmoothnes(int idCarro, int cor, float valor) {
    // Matches colour identifiers, not part identifiers: the body's finish is stored with
    // coresPeca.carro, the identifier that also selects its colour. Identifiers of surfaces
    // without a finish, such as the glass, store nothing.
    eachRow(carSmoothnessRows(coresPeca), cor, [&](const CarRow<float>& row) {
        eng::prefs().SetFloat(numbered(row.prefix, idCarro, skinCarroAtual()), valor);
    });
}

float SaveController::GetSmoothnes(int idCarro, int cor) {
    const auto rows = carSmoothnessRows(coresPeca);
    const auto* row = firstRow(rows, cor);
    if (!row) return 0.0f;
    // The row's fixed fallback and range are passed by hand, so no current car is needed for the
    // default, only for the skin in the key. An unset body reads 1 and an unset wheel 0.
    return readFloat(numbered(row->prefix, idCarro, skinCarroAtual()), row->fallback, row->range);
}

void SaveController::SetMetalic(int idCarro, int cor, float valor) {
    // A metallic value has its own key prefix, so it can be stored without touching the smoothness
    // of the same surface.
    eachRow(carMetallicRows(coresPeca), cor, [&](const CarRow<float>& row) {
        eng::prefs().SetFloat(numbered(row.prefix, idCarro, skinCarroAtual()), valor);
    });
}

float SaveController::GetMetalic(int idCarro, int cor) {
    const auto rows = carMetallicRows(coresPeca);
    const auto* row = firstRow(rows, cor);
    if (!row) return 0.0f;
    // A stored value outside 0..1 gives the default of the row, 0.3 for the body and 0 for the
    // wheels, and not the nearest limit.
    return readFloat(numbered(row->prefix, idCarro, skinCarroAtual()), row->fallback, row->range);
}

void SaveController::SetAlfaVidro(int idCarro, float valor) {
    // The glass tint is kept apart from the alpha channel of the glass colour: the colour is under
    // "corVidro" and this value under "alfa_", for example "alfa_2_1" for car 2 with skin 1.
    eng::prefs().SetFloat(numbered("alfa_", idCarro, skinCarroAtual()), valor);
}

float SaveController::GetAlfaVidro(int idCarro) {
    // The prefix must match the one in SetAlfaVidro, since no table ties the two together. An
    // unset or unusable tint reads as half, 0.5.
    return readFloat(numbered("alfa_", idCarro, skinCarroAtual()), 0.5f, kUnit);
}

// ---------------------------------------------------------------- car sound-system textures and skin

void SaveController::SetTexturaSom(int idCarro, int cor, int numero) {
    // The table is a named local variable here, as in the getter, but only the identifier and the
    // prefix of its rows take part in the write.
    const auto rows = carTextureRows(coresSom, texturaPadraoCaixa, texturaPadraoCorneta, texturaPadraoTwister,
                                     texturaPadraoAltoFalante);
    eachRow(rows, cor, [&](const CarRow<int>& row) {
        eng::prefs().SetInt(numbered(row.prefix, idCarro, skinCarroAtual()), numero);
    });
}

int SaveController::GetTexturaSom(int idCarro, int cor) {
    const auto rows = carTextureRows(coresSom, texturaPadraoCaixa, texturaPadraoCorneta, texturaPadraoTwister,
                                     texturaPadraoAltoFalante);
    const auto* row = firstRow(rows, cor);
    if (!row) return 0;
    // The saved number or the controller's default texture number is returned without a check
    // against the number of textures.
    return eng::prefs().GetInt(numbered(row->prefix, idCarro, skinCarroAtual()), row->fallback);
}

// The skin choice itself is one value per car, whatever skin is showing.
void SaveController::SetSkinCarro(int idCarro, int skin) { eng::prefs().SetInt(numbered("skinCarro", idCarro), skin); }

// The key has no skin part because this value is what tells which skin to use; a per-skin key
// would need the answer before it could be read.
int SaveController::GetSkinCarro(int idCarro) { return eng::prefs().GetInt(numbered("skinCarro", idCarro), 0); }

// ---------------------------------------------------------------- trailer parts (not per skin)

void SaveController::SetPecaCarretinha(int idCarretinha, int peca, int valor) {
    // No current trailer is needed: the key is complete with the trailer's number, so parts can be
    // stored for a trailer that is not the current one.
    eachRow(trailerIntRows(pecaCarretinha), peca, [&](const TrailerRow<int>& row) {
        eng::prefs().SetInt(numbered(row.prefix, idCarretinha), valor);
    });
}

// The current trailer is looked up only for a row that needs it. Reading the wheels or the sound
// system therefore works without a trailer and does not use up the one warning. As with a car, an
// unknown identifier gives 0.
int SaveController::GetPecaCarretinha(int idCarretinha, int peca) {
    const auto rows = trailerIntRows(pecaCarretinha);
    const auto* row = firstRow(rows, peca);
    if (!row) return 0;
    // Only the tyre-size row takes its default from the trailer.
    const int fallback = row->fromInstance ? row->defaultFor(carretinhaAtual()) : row->fallback;
    // The default may come from the current trailer even when idCarretinha names another one; a
    // stored value always belongs to the trailer named.
    return eng::prefs().GetInt(numbered(row->prefix, idCarretinha), fallback);
}

void SaveController::SetPecaCarretinhaFloat(int idCarretinha, int peca, float valor) {
    eachRow(trailerFloatRows(pecaCarretinha), peca, [&](const TrailerRow<float>& row) {
        // Stored without a check, as for a car. A suspension value outside 0..1 is replaced by 0.3
        // when it is read back.
        eng::prefs().SetFloat(numbered(row.prefix, idCarretinha), valor);
    });
}

float SaveController::GetPecaCarretinhaFloat(int idCarretinha, int peca) {
    const auto rows = trailerFloatRows(pecaCarretinha);
    const auto* row = firstRow(rows, peca);
    if (!row) return 0.0f;
    // An unset suspension reads 0.3, not the car's 0.4. Rim size and width have no limits beyond
    // being finite.
    return readFloat(numbered(row->prefix, idCarretinha), row->fallback, row->range);
}

void SaveController::SetPecaCarretinhaBoll(int idCarretinha, int peca, bool valor) {
    // Only the LED identifier has a row, so any other one is ignored without a message.
    eachRow(trailerBoolRows(pecaCarretinha), peca,
            [&](const TrailerRow<bool>& row) { writeBool(numbered(row.prefix, idCarretinha), valor); });
}

bool SaveController::GetPecaCarretinhaBoll(int idCarretinha, int peca) {
    const auto rows = trailerBoolRows(pecaCarretinha);
    const auto* row = firstRow(rows, peca);
    if (!row) return false;
    // False covers three cases: an unknown identifier, nothing stored, and a stored number other
    // than 1.
    return readBool(numbered(row->prefix, idCarretinha), row->fallback);
}

// ---------------------------------------------------------------- trailer colours (per skin) and finishes

void SaveController::SetCorCarretinha(int idCarretinha, int cor, eng::Color valor) {
    eachRow(trailerColorRows(coresPecaCarretinha, corPadraoCarretinha, corPadraoRoda, corPadraoLed), cor,
            [&](const TrailerRow<eng::Color>& row) {
                // Unlike trailer parts, the key ends in the current trailer's skin: the body of
                // trailer 1 with skin 2 is "corCarretinha1_2". With no current trailer the colour
                // goes to skin 0.
                writeColor(numbered(row.prefix, idCarretinha, skinCarretinhaAtual()), valor);
            });
}

eng::Color SaveController::GetCorCarretinha(int idCarretinha, int cor) {
    const auto rows = trailerColorRows(coresPecaCarretinha, corPadraoCarretinha, corPadraoRoda, corPadraoLed);
    const auto* row = firstRow(rows, cor);
    if (!row) return eng::Color::white();
    // A skin that was never painted has no key of its own and reads as the controller's default,
    // not as the colour of another skin.
    return readColor(numbered(row->prefix, idCarretinha, skinCarretinhaAtual()), row->fallback);
}

void SaveController::SetSmoothnesCarretinha(int idCarretinha, int cor, float valor) {
    // The key holds no skin, although the colour of the same surface does: repainting one skin
    // leaves the others alone, while a new finish applies to all skins of the trailer.
    eachRow(trailerSmoothnessRows(coresPecaCarretinha), cor, [&](const TrailerRow<float>& row) {
        eng::prefs().SetFloat(numbered(row.prefix, idCarretinha), valor);
    });
}

float SaveController::GetSmoothnesCarretinha(int idCarretinha, int cor) {
    const auto rows = trailerSmoothnessRows(coresPecaCarretinha);
    const auto* row = firstRow(rows, cor);
    if (!row) return 0.0f;
    // An unset wheel reads 0.5 and an unset body 1, so the identifier decides the default as well
    // as the key.
    return readFloat(numbered(row->prefix, idCarretinha), row->fallback, row->range);
}

void SaveController::SetMetalicCarretinha(int idCarretinha, int cor, float valor) {
    // Matches the identifiers of coresPecaCarretinha, which are separate fields from the car's;
    // passing a car colour identifier works only where the two happen to be equal.
    eachRow(trailerMetallicRows(coresPecaCarretinha), cor, [&](const TrailerRow<float>& row) {
        eng::prefs().SetFloat(numbered(row.prefix, idCarretinha), valor);
    });
}

float SaveController::GetMetalicCarretinha(int idCarretinha, int cor) {
    const auto rows = trailerMetallicRows(coresPecaCarretinha);
    const auto* row = firstRow(rows, cor);
    if (!row) return 0.0f;
    // A stored value outside 0..1 is dropped for the row's default, 0.5 for the wheels and 0.3 for
    // the body.
    return readFloat(numbered(row->prefix, idCarretinha), row->fallback, row->range);
}

// ---------------------------------------------------------------- trailer sound-system textures and skin

void SaveController::SetTexturaSomCarretinha(int idCarretinha, int cor, int numero) {
    const auto rows = trailerTextureRows(coresSom, texturaPadraoCaixa, texturaPadraoCorneta, texturaPadraoTwister,
                                         texturaPadraoAltoFalante);
    // One texture choice serves all skins of the trailer, whereas the car's sound textures are
    // kept per skin.
    eachRow(rows, cor, [&](const TrailerRow<int>& row) { eng::prefs().SetInt(numbered(row.prefix, idCarretinha), numero); });
}

int SaveController::GetTexturaSomCarretinha(int idCarretinha, int cor) {
    const auto rows = trailerTextureRows(coresSom, texturaPadraoCaixa, texturaPadraoCorneta, texturaPadraoTwister,
                                         texturaPadraoAltoFalante);
    const auto* row = firstRow(rows, cor);
    if (!row) return 0;
    // The fallback is the same default texture number that the car uses, so both kinds of sound
    // system look alike until one is changed.
    return eng::prefs().GetInt(numbered(row->prefix, idCarretinha), row->fallback);
}

void SaveController::SetSkinCarretinha(int idCarretinha, int skin) {
    // Only the choice is stored. Colour calls take the skin from the current trailer's data, so a
    // new choice affects their keys once that data reports the new skin.
    eng::prefs().SetInt(numbered("skinCarretinha", idCarretinha), skin);
}

int SaveController::GetSkinCarretinha(int idCarretinha) {
    // An unset choice is skin 0, the one skin that is unlocked without a stored flag.
    return eng::prefs().GetInt(numbered("skinCarretinha", idCarretinha), 0);
}

// ---------------------------------------------------------------- unlock flags

void SaveController::SetPrecoCarro(int idCarro, int valor) { eng::prefs().SetInt(numbered("carro_", idCarro), valor); }

int SaveController::GetPrecoCarro(int idCarro) {
    // The value works as a lock: 0 is free and a number above 0 is locked. With nothing stored,
    // car 0 gives 0 and car 3 gives 1.
    return eng::prefs().GetInt(numbered("carro_", idCarro), lockedUnlessFirst(idCarro));
}

void SaveController::SetPrecoSkinCarro(int idCarro, int skin, int valor) {
    // The key is built in two steps: car 2 gives "carro_2", and skin 3 makes it "carro_2_Skin_3".
    // The words between the numbers keep skin flags apart from car flags and from the skins of
    // other cars.
    eng::prefs().SetInt(numbered(numbered("carro_", idCarro) + "_Skin_", skin), valor);
}

int SaveController::GetPrecoSkinCarro(int idCarro, int skin) {
    // The default depends on the skin alone: skin 0 of a locked car reads as free, so the lock on
    // the car must be asked for separately.
    return eng::prefs().GetInt(numbered(numbered("carro_", idCarro) + "_Skin_", skin), lockedUnlessFirst(skin));
}

void SaveController::SetPrecoCarretinha(int idCarretinha, int valor) {
    // Storing 0 unlocks the trailer. The "carretinha_" prefix keeps its flag separate from the car
    // with the same number.
    eng::prefs().SetInt(numbered("carretinha_", idCarretinha), valor);
}

int SaveController::GetPrecoCarretinha(int idCarretinha) {
    // Trailer 0 is free with nothing stored, and every other number is locked until a 0 is written
    // for it.
    return eng::prefs().GetInt(numbered("carretinha_", idCarretinha), lockedUnlessFirst(idCarretinha));
}

void SaveController::SetPrecoSkinCarretinha(int idCarretinha, int skin, int valor) {
    // Trailer 1 with skin 2 gives "carretinha_1_Skin_2". The getter builds the key in the same
    // way, and the two must change together.
    eng::prefs().SetInt(numbered(numbered("carretinha_", idCarretinha) + "_Skin_", skin), valor);
}

int SaveController::GetPrecoSkinCarretinha(int idCarretinha, int skin) {
    // As for cars, only the skin number decides the default, whatever the state of the trailer
    // itself.
    return eng::prefs().GetInt(numbered(numbered("carretinha_", idCarretinha) + "_Skin_", skin), lockedUnlessFirst(skin));
}

void SaveController::SetPrecoPlayer(int idPlayer, int valor) { eng::prefs().SetInt(numbered("Player_", idPlayer), valor); }

// Characters have no free first number: character 0 also reads 1 until a value is stored. The
// prefix ends in an underscore, which keeps "Player_0" apart from "Player", the chosen character.
int SaveController::GetPrecoPlayer(int idPlayer) { return eng::prefs().GetInt(numbered("Player_", idPlayer), 1); }

// ---------------------------------------------------------------- choices and settings

void SaveController::SetModeGame(int modo) { eng::prefs().SetInt("ModoGame", modo); }
// The default is the identifier held in modoGame.carreira, so it follows whatever number that
// field was given.
int SaveController::GetModeGame() { return eng::prefs().GetInt("ModoGame", modoGame.carreira); }

void SaveController::SetControles(int tipo) { eng::prefs().SetInt("TipoControle", tipo); }
// An unset control type reads 0, the first of the types 0..3 on the options screen. A stored
// number beyond them is returned unchanged.
int SaveController::GetControles() { return eng::prefs().GetInt("TipoControle", 0); }

void SaveController::SetAcelerador(int tipo) { eng::prefs().SetInt("TipoAcelerador", tipo); }
int SaveController::GetAcelerador() { return eng::prefs().GetInt("TipoAcelerador", 0); }

void SaveController::SetQualidade(int nivel) { eng::prefs().SetInt("Qualidade", nivel); }
// Returned without a range check, so the options screen must handle a level it does not know.
int SaveController::GetQualidade() { return eng::prefs().GetInt("Qualidade", 3); }

void SaveController::SetResolucao(int nivel) { eng::prefs().SetInt("Resolucao", nivel); }
// An unset level reads 3, which is 100 percent of the native size in the options screen's table of
// 25, 50, 75 and 100.
int SaveController::GetResolucao() { return eng::prefs().GetInt("Resolucao", 3); }

void SaveController::SetShowFPS(bool ligado) { writeBool("fpsShow", ligado); }
// The key is "fpsShow", unlike the method's name. The setter and the getter must keep the same
// text, or the option would read as off after each change.
bool SaveController::GetFPSShow() { return readBool("fpsShow", false); }

void SaveController::SetRetrovisoresRealistas(bool ligado) { writeBool("RetrovisoresRealista", ligado); }
bool SaveController::GetRetrovisoresRealistas() { return readBool("RetrovisoresRealista", false); }

void SaveController::SetAltoFalanteRealista(bool ligado) { writeBool("SomRealista", ligado); }
bool SaveController::GetAltoFalanteRealista() { return readBool("SomRealista", false); }

void SaveController::SetCambioManual(bool ligado) { writeBool("CambioManual", ligado); }
bool SaveController::GetCambioManual() { return readBool("CambioManual", false); }

void SaveController::SetVolumeRoncoCarro(float volume) { eng::prefs().SetFloat("VolumeRoncoCarro", volume); }
// Volume is the one option here held to a range: a stored 1.5 or a NaN is logged and reads as
// 0.405, so the sound never gets a level outside 0..1.
float SaveController::GetVolumeRoncoCarro() { return readFloat("VolumeRoncoCarro", 0.405f, kUnit); }

void SaveController::SetCarroEscolhido(int idCarro) { eng::prefs().SetInt("carro", idCarro); }
// The key is the bare word "carro", while unlock flags add an underscore and a number, as in
// "carro_0". The choice is not tested against the unlock flag here.
int SaveController::GetCarroEscolhido() { return eng::prefs().GetInt("carro", 0); }

void SaveController::SetCarretinhaEscolhida(int idCarretinha) { eng::prefs().SetInt("carretinhaEscolhida", idCarretinha); }
int SaveController::GetCarretinhaEscolhida() { return eng::prefs().GetInt("carretinhaEscolhida", 0); }

void SaveController::SetPlayerEscolhido(int idPlayer) { eng::prefs().SetInt("Player", idPlayer); }
// Gives character 0 when nothing is stored, whether or not that character is unlocked.
int SaveController::GetPlayerEscolhido() { return eng::prefs().GetInt("Player", 0); }

// ---------------------------------------------------------------- character body and clothing

std::string SaveController::ChaveSkinPersonagem(int idPlayer) { return numbered("SkinPersonagem_", idPlayer); }

// No separator between the two numbers: player 0 with body 3 is "RoupaPersonagem_03".
std::string SaveController::ChaveRoupaPersonagem(int idPlayer, int skin) {
    return numbered("RoupaPersonagem_", idPlayer) + std::to_string(skin);
}

// Writes for the character named by the caller, while the getter below reads for the current one.
// The two meet only when idPlayer is the current character.
void SaveController::SetSkinPersonagem(int idPlayer, int skin) { eng::prefs().SetInt(ChaveSkinPersonagem(idPlayer), skin); }

int SaveController::GetSkinPersonagem() {
    const auto character = personagemAtual();
    // Without a current character there is no number to build the key from, so the answer is 0
    // even if bodies have been stored.
    if (!character) return 0;
    return eng::prefs().GetInt(ChaveSkinPersonagem(character->idPlayer), 0);
}

void SaveController::SetRoupaPersonagem(int idPlayer, int roupa) {
    const auto character = personagemAtual();
    // The body comes from the current character even when idPlayer names another one. With body 3
    // showing, an outfit for player 2 is stored under "RoupaPersonagem_23".
    const int body = character ? character->numMeshSkinEscolhido : 0;
    eng::prefs().SetInt(ChaveRoupaPersonagem(idPlayer, body), roupa);
}

int SaveController::GetRoupaPersonagem() {
    const auto character = personagemAtual();
    if (!character) return 0;
    // Each body keeps its own outfit: changing the body reads a different key, and changing it
    // back finds the earlier outfit again.
    return eng::prefs().GetInt(ChaveRoupaPersonagem(character->idPlayer, character->numMeshSkinEscolhido), 0);
}

// ---------------------------------------------------------------- reflection

void SaveController::ModoGame::reflect(eng::RecordBuilder<ModoGame>& r) {
    r.field("carreira", &ModoGame::carreira).field("liberadoTudo", &ModoGame::liberadoTudo);
}

void SaveController::Controles::reflect(eng::RecordBuilder<Controles>& r) {
    // These numbers are data for callers that name a control type; the stored control type is read
    // and written here without consulting them.
    r.field("seta", &Controles::seta)
        .field("volante", &Controles::volante)
        .field("acelerometro", &Controles::acelerometro)
        .field("joystick", &Controles::joystick);
}

void SaveController::Acelerador::reflect(eng::RecordBuilder<Acelerador>& r) {
    r.field("aceleradorNormal", &Acelerador::aceleradorNormal).field("aceleradorSlide", &Acelerador::aceleradorSlide);
}

void SaveController::Peca::reflect(eng::RecordBuilder<Peca>& r) {
    // The order of the fields has no effect on lookups. If two parts share a number, the row order
    // in the key tables decides which one a read returns.
    r.field("roda", &Peca::roda)
        .field("somPortaMala", &Peca::somPortaMala)
        .field("ronco", &Peca::ronco)
        .field("forroPortaFrente", &Peca::forroPortaFrente)
        .field("neon", &Peca::neon)
        .field("ledSom", &Peca::ledSom)
        .field("tamanhoAro", &Peca::tamanhoAro)
        .field("offSetRoda_Dianteira", &Peca::offSetRoda_Dianteira)
        .field("offSetRoda_Traseira", &Peca::offSetRoda_Traseira)
        .field("tamanhoRoda", &Peca::tamanhoRoda)
        .field("suspensaoFrente", &Peca::suspensaoFrente)
        .field("suspensaoTras", &Peca::suspensaoTras)
        .field("cambagemFrente", &Peca::cambagemFrente)
        .field("cambagemTras", &Peca::cambagemTras)
        .field("talaRoda", &Peca::talaRoda)
        .field("forroPortaTras", &Peca::forroPortaTras)
        .field("tracao", &Peca::tracao)
        .field("turbo", &Peca::turbo);
}

void SaveController::CoresPeca::reflect(eng::RecordBuilder<CoresPeca>& r) {
    // Each number here selects up to three things: a colour and, for the body and the wheels, a
    // smoothness and a metallic value. Changing one moves all of them to the new identifier.
    r.field("roda", &CoresPeca::roda)
        .field("carro", &CoresPeca::carro)
        .field("vidro", &CoresPeca::vidro)
        .field("farol", &CoresPeca::farol)
        .field("neon", &CoresPeca::neon)
        .field("ledSom", &CoresPeca::ledSom);
}

void SaveController::CoresSom::reflect(eng::RecordBuilder<CoresSom>& r) {
    // One set of identifiers for both the car and the trailer sound systems, so a changed number
    // affects the texture calls of both.
    r.field("corCaixa", &CoresSom::corCaixa)
        .field("corCorneta", &CoresSom::corCorneta)
        .field("corTwister", &CoresSom::corTwister)
        .field("AltoFalante", &CoresSom::AltoFalante);
}

void SaveController::PecaCarretinha::reflect(eng::RecordBuilder<PecaCarretinha>& r) {
    // Numbered separately from the car's parts, so the same number may stand for a different part
    // in the two groups.
    r.field("roda", &PecaCarretinha::roda)
        .field("som", &PecaCarretinha::som)
        .field("ledSom", &PecaCarretinha::ledSom)
        .field("tamanhoAro", &PecaCarretinha::tamanhoAro)
        .field("tamanhoRoda", &PecaCarretinha::tamanhoRoda)
        .field("talaRoda", &PecaCarretinha::talaRoda)
        .field("suspencaoCarretinha", &PecaCarretinha::suspencaoCarretinha);
}

void SaveController::CoresPecaCarretinha::reflect(eng::RecordBuilder<CoresPecaCarretinha>& r) {
    r.field("roda", &CoresPecaCarretinha::roda)
        .field("ledSom", &CoresPecaCarretinha::ledSom)
        .field("carretinha", &CoresPecaCarretinha::carretinha);
}

void SaveController::OpcoesController::reflect(eng::RecordBuilder<OpcoesController>& r) {
    r.field("roda", &OpcoesController::roda)
        .field("ledSom", &OpcoesController::ledSom)
        .field("tamanhoAro", &OpcoesController::tamanhoAro)
        .field("tamanhoRoda", &OpcoesController::tamanhoRoda);
}

void SaveController::reflect(eng::ComponentBuilder<SaveController>& r) {
    // Each nested group is exposed as a record with its own field list above, so a new identifier
    // has to be added to its group's list as well as to a key table.
    r.field("_modoGame", &SaveController::_modoGame)
        .field("retrovisorFake", &SaveController::retrovisorFake)
        .field("retrovisorRealista", &SaveController::retrovisorRealista)
        .field("modoGame", &SaveController::modoGame)
        .field("controles", &SaveController::controles)
        .field("acelerador", &SaveController::acelerador)
        .field("pecaCarro", &SaveController::pecaCarro)
        .field("coresPeca", &SaveController::coresPeca)
        .field("coresSom", &SaveController::coresSom)
        .field("pecaCarretinha", &SaveController::pecaCarretinha)
        .field("coresPecaCarretinha", &SaveController::coresPecaCarretinha)
        .field("opcoesController", &SaveController::opcoesController);

    // Every operation, so scenes, widgets and scripts can call them; calls by name keep a getter's result.
    r.method("SetPeca", &SaveController::SetPeca)
        .method("GetPeca", &SaveController::GetPeca)
        .method("SetPecaFloat", &SaveController::SetPecaFloat)
        .method("GetPecaFloat", &SaveController::GetPecaFloat)
        .method("SetPecaBoll", &SaveController::SetPecaBoll)
        .method("GetPecaBool", &SaveController::GetPecaBool)
        .method("SetCor", &SaveController::SetCor)
        .method("GetCor", &SaveController::GetCor)
        .method("SetSmoothnes", &SaveController::SetSmoothnes)
        .method("GetSmoothnes", &SaveController::GetSmoothnes)
        .method("SetMetalic", &SaveController::SetMetalic)
        .method("GetMetalic", &SaveController::GetMetalic)
        .method("SetAlfaVidro", &SaveController::SetAlfaVidro)
        .method("GetAlfaVidro", &SaveController::GetAlfaVidro)
        .method("SetTexturaSom", &SaveController::SetTexturaSom)
        .method("GetTexturaSom", &SaveController::GetTexturaSom)
        .method("SetSkinCarro", &SaveController::SetSkinCarro)
        .method("GetSkinCarro", &SaveController::GetSkinCarro)
        .method("SetPecaCarretinha", &SaveController::SetPecaCarretinha)
        .method("GetPecaCarretinha", &SaveController::GetPecaCarretinha)
        .method("SetPecaCarretinhaFloat", &SaveController::SetPecaCarretinhaFloat)
        .method("GetPecaCarretinhaFloat", &SaveController::GetPecaCarretinhaFloat)
        .method("SetPecaCarretinhaBoll", &SaveController::SetPecaCarretinhaBoll)
        .method("GetPecaCarretinhaBoll", &SaveController::GetPecaCarretinhaBoll)
        .method("SetCorCarretinha", &SaveController::SetCorCarretinha)
        .method("GetCorCarretinha", &SaveController::GetCorCarretinha)
        .method("SetSmoothnesCarretinha", &SaveController::SetSmoothnesCarretinha)
        .method("GetSmoothnesCarretinha", &SaveController::GetSmoothnesCarretinha)
        .method("SetMetalicCarretinha", &SaveController::SetMetalicCarretinha)
        .method("GetMetalicCarretinha", &SaveController::GetMetalicCarretinha)
        .method("SetTexturaSomCarretinha", &SaveController::SetTexturaSomCarretinha)
        .method("GetTexturaSomCarretinha", &SaveController::GetTexturaSomCarretinha)
        .method("SetSkinCarretinha", &SaveController::SetSkinCarretinha)
        .method("GetSkinCarretinha", &SaveController::GetSkinCarretinha)
        .method("SetPrecoCarro", &SaveController::SetPrecoCarro)
        .method("GetPrecoCarro", &SaveController::GetPrecoCarro)
        .method("SetPrecoSkinCarro", &SaveController::SetPrecoSkinCarro)
        .method("GetPrecoSkinCarro", &SaveController::GetPrecoSkinCarro)
        .method("SetPrecoCarretinha", &SaveController::SetPrecoCarretinha)
        .method("GetPrecoCarretinha", &SaveController::GetPrecoCarretinha)
        .method("SetPrecoSkinCarretinha", &SaveController::SetPrecoSkinCarretinha)
        .method("GetPrecoSkinCarretinha", &SaveController::GetPrecoSkinCarretinha)
        .method("SetPrecoPlayer", &SaveController::SetPrecoPlayer)
        .method("GetPrecoPlayer", &SaveController::GetPrecoPlayer)
        .method("SetModeGame", &SaveController::SetModeGame)
        .method("GetModeGame", &SaveController::GetModeGame)
        .method("SetControles", &SaveController::SetControles)
        .method("GetControles", &SaveController::GetControles)
        .method("SetAcelerador", &SaveController::SetAcelerador)
        .method("GetAcelerador", &SaveController::GetAcelerador)
        .method("SetQualidade", &SaveController::SetQualidade)
        .method("GetQualidade", &SaveController::GetQualidade)
        .method("SetResolucao", &SaveController::SetResolucao)
        .method("GetResolucao", &SaveController::GetResolucao)
        .method("SetShowFPS", &SaveController::SetShowFPS)
        .method("GetFPSShow", &SaveController::GetFPSShow)
        .method("SetRetrovisoresRealistas", &SaveController::SetRetrovisoresRealistas)
        .method("GetRetrovisoresRealistas", &SaveController::GetRetrovisoresRealistas)
        .method("SetAltoFalanteRealista", &SaveController::SetAltoFalanteRealista)
        .method("GetAltoFalanteRealista", &SaveController::GetAltoFalanteRealista)
        .method("SetCambioManual", &SaveController::SetCambioManual)
        .method("GetCambioManual", &SaveController::GetCambioManual)
        .method("SetVolumeRoncoCarro", &SaveController::SetVolumeRoncoCarro)
        .method("GetVolumeRoncoCarro", &SaveController::GetVolumeRoncoCarro)
        .method("SetCarroEscolhido", &SaveController::SetCarroEscolhido)
        .method("GetCarroEscolhido", &SaveController::GetCarroEscolhido)
        .method("SetCarretinhaEscolhida", &SaveController::SetCarretinhaEscolhida)
        .method("GetCarretinhaEscolhida", &SaveController::GetCarretinhaEscolhida)
        .method("SetPlayerEscolhido", &SaveController::SetPlayerEscolhido)
        .method("GetPlayerEscolhido", &SaveController::GetPlayerEscolhido)
        .method("SetSkinPersonagem", &SaveController::SetSkinPersonagem)
        .method("GetSkinPersonagem", &SaveController::GetSkinPersonagem)
        .method("SetRoupaPersonagem", &SaveController::SetRoupaPersonagem)
        .method("GetRoupaPersonagem", &SaveController::GetRoupaPersonagem);
}
