/*
 * Loads a car's stored choices, puts them on its model and runs its controls: paint, glass,
 * wheels, doors, boot, neon, sound system and engine roar. Awake takes the current-car slot and
 * hides parts that start-up shows again. Init then reads the skin, fills the config structs from
 * the save and applies them to materials, animators, lights and the car controller. Later
 * operations mostly write a struct field first and apply it from there, some also saving it. Wheel
 * and sound work is delegated to the rodas and sonsCarro structs, which receive the car's identity
 * through guarda() on the calls that need it.
 */
#include "vehicle/Carro.h"

#include "character_world/PersonagemController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/ChavesAtuais.h"
#include "game/GameController.h"
#include "game/SaveController.h"
#include "media/MixerControllerSOM.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/EventosCarroAnimacao.h"
#include "vehicle/GuardaPecas.h"
#include "vehicle/Motorvoz_mobile.h"
#include "vehicle/PecasVeiculo.h"
#include "vehicle/TurboCharger_mobile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

ENG_REGISTER_COMPONENT(Carro, "Carro")

eng::Ref<Carro> Carro::instance_;

namespace {

// These ids belong to different animators. kFora is a float on the four wheel animators,
// kAbrirLona goes to the tarp's own animator, kSemCabecaCarro to the player's and kGiroflex to the
// skin item's; the rest drive animatorCarro.
constexpr int32_t kFora = eng::animatorParamId("fora");
constexpr int32_t kPortaFL = eng::animatorParamId("portaFL");
constexpr int32_t kPortaFR = eng::animatorParamId("portaFR");
constexpr int32_t kPortaRL = eng::animatorParamId("portaRL");
constexpr int32_t kPortaRR = eng::animatorParamId("portaRR");
// Indexed by window number minus one, in the order front left, front right, rear left, rear right,
// so window 3 uses vidroRL.
constexpr int32_t kVidros[] = {eng::animatorParamId("vidroFL"), eng::animatorParamId("vidroFR"), eng::animatorParamId("vidroRL"),
                               eng::animatorParamId("vidroRR")};
constexpr int32_t kCapo = eng::animatorParamId("capo");
constexpr int32_t kMala = eng::animatorParamId("mala");
constexpr int32_t kCapota = eng::animatorParamId("capota");
constexpr int32_t kTetoSolar = eng::animatorParamId("tetoSolar");
constexpr int32_t kParabrisa = eng::animatorParamId("parabrisa");
constexpr int32_t kAbrirLona = eng::animatorParamId("abrirLona");
constexpr int32_t kSemCabecaCarro = eng::animatorParamId("semCabecaCarro");
constexpr int32_t kGiroflex = eng::animatorParamId("giroflex");

// The boot counts as open from this opening on.
constexpr float kPortaMalaAberta = 0.02f;

// findMaterial gets these names whole, suffix included. With jeitoNovo set, paint and mirror are
// both looked up in kMaterialVeiculos; without it they use kCorCarro and kRetrovisorFuncional. The
// glass uses kCorVidro either way.
constexpr const char* kMaterialVeiculos = "MaterialVeiculos (Instance)";
constexpr const char* kCorCarro = "CorCarro (Instance)";
constexpr const char* kRetrovisorFuncional = "RetrovisorFuncional (Instance)";
constexpr const char* kCorVidro = "CorVidro (Instance)";

}  // namespace

// ---- reflection ----

void Carro::CarroConfig::reflect(eng::RecordBuilder<CarroConfig>& r) {
    // The registered string and the member pointer are separate, so renaming a member in C++
    // leaves its registered name as it was. Keep the odd spellings in the strings unless whatever
    // refers to them changes too.
    r.field("volante", &CarroConfig::volante)
        .field("texturaCarro", &CarroConfig::texturaCarro)
        .field("playerDentroCarro", &CarroConfig::playerDentroCarro)
        .field("carroMenu", &CarroConfig::carroMenu)
        .field("carroDentroOficina", &CarroConfig::carroDentroOficina)
        .field("idCarro", &CarroConfig::idCarro)
        .field("numTracao", &CarroConfig::numTracao)
        .field("controladorCarro", &CarroConfig::controladorCarro)
        .field("animatorCarro", &CarroConfig::animatorCarro)
        .field("carroGameObject", &CarroConfig::carroGameObject)
        .field("portaMalaAbafaSom", &CarroConfig::portaMalaAbafaSom)
        .field("portaMalaFloat", &CarroConfig::portaMalaFloat)
        .field("corCarro", &CarroConfig::corCarro)
        .field("corVidro", &CarroConfig::corVidro)
        .field("vectorCorCarro", &CarroConfig::vectorCorCarro)
        .field("vectorCorVidro", &CarroConfig::vectorCorVidro)
        .field("alfaVidro", &CarroConfig::alfaVidro)
        .field("corCarro_Glossiness", &CarroConfig::corCarro_Glossiness)
        .field("corCarro_Metallic", &CarroConfig::corCarro_Metallic)
        .field("skinnedMeshRendererCarro", &CarroConfig::skinnedMeshRendererCarro)
        .field("portaMalaAberto", &CarroConfig::portaMalaAberto)
        .field("engateTransform", &CarroConfig::engateTransform)
        .field("_abrirCapo", &CarroConfig::_abrirCapo)
        .field("_ligarParabrisa", &CarroConfig::_ligarParabrisa)
        .field("_abrirLona", &CarroConfig::_abrirLona)
        .field("_abrirTetoSolar", &CarroConfig::_abrirTetoSolar)
        .field("_abrirCapota", &CarroConfig::_abrirCapota)
        .field("retrovisor", &CarroConfig::retrovisor)
        .field("retrovisorRealista", &CarroConfig::retrovisorRealista)
        .field("rigidCarro", &CarroConfig::rigidCarro)
        .field("massRigid", &CarroConfig::massRigid)
        .field("adesivoEasterEgg", &CarroConfig::adesivoEasterEgg);
}

void Carro::ExtraCarro::reflect(eng::RecordBuilder<ExtraCarro>& r) {
    r.field("temTetoSolar", &ExtraCarro::temTetoSolar)
        .field("temLona", &ExtraCarro::temLona)
        .field("lonaAnimator", &ExtraCarro::lonaAnimator)
        .field("boxColiderLona", &ExtraCarro::boxColiderLona)
        .field("temCapota", &ExtraCarro::temCapota)
        .field("colisorCapota", &ExtraCarro::colisorCapota);
}

void Carro::Rodas::reflect(eng::RecordBuilder<Rodas>& r) {
    // The fields added by campos come first; the ones chained below are the car's own additions.
    campos(r, "qtdRodasCarro");
    r.field("rodaPadrao", &Rodas::rodaPadrao)
        .field("valorSuspensaoFrente", &Rodas::valorSuspensaoFrente)
        .field("valorSupensaoTras", &Rodas::valorSupensaoTras)
        .field("valorCambagemFrente", &Rodas::valorCambagemFrente)
        .field("valorCambagemTras", &Rodas::valorCambagemTras)
        .field("posRodaFrenteInit", &Rodas::posRodaFrenteInit)
        .field("posRodaTrasInit", &Rodas::posRodaTrasInit);
}

void Carro::Sons::reflect(eng::RecordBuilder<Sons>& r) { campos(r, "caixaDeSom", "ledSomCarroInstalado"); }

void Carro::Portas::reflect(eng::RecordBuilder<Portas>& r) {
    r.field("qtdPortas", &Portas::qtdPortas)
        .field("qtdVidros", &Portas::qtdVidros)
        .field("portaL", &Portas::portaL)
        .field("portaR", &Portas::portaR)
        .field("portaL02", &Portas::portaL02)
        .field("portaR02", &Portas::portaR02)
        .field("forrosL", &Portas::forrosL)
        .field("forrosR", &Portas::forrosR)
        .field("forrosL02", &Portas::forrosL02)
        .field("forrosR02", &Portas::forrosR02)
        .field("forroFrenteSelecionado", &Portas::forroFrenteSelecionado)
        .field("forroTrasSelecionado", &Portas::forroTrasSelecionado)
        .field("qtdForros", &Portas::qtdForros)
        .field("portaFL", &Portas::portaFL)
        .field("portaFR", &Portas::portaFR)
        .field("portaRL", &Portas::portaRL)
        .field("portaRR", &Portas::portaRR)
        .field("colPortaFL", &Portas::colPortaFL)
        .field("colPortaFR", &Portas::colPortaFR)
        .field("colPortaRL", &Portas::colPortaRL)
        .field("colPortaRR", &Portas::colPortaRR);
}

void Carro::Neon::reflect(eng::RecordBuilder<Neon>& r) {
    r.field("neon", &Neon::neon)
        .field("corNeon", &Neon::corNeon)
        .field("vectorCorNeon", &Neon::vectorCorNeon)
        .field("neonCarroInstalado", &Neon::neonCarroInstalado)
        .field("neonCarroLigado", &Neon::neonCarroLigado)
        .field("oscNeonCarro", &Neon::oscNeonCarro);
}

void Carro::Sinalizadores::reflect(eng::RecordBuilder<Sinalizadores>& r) {
    r.field("corFarolCarro", &Sinalizadores::corFarolCarro).field("vectorCorFarol", &Sinalizadores::vectorCorFarol);
}

void Carro::Player::reflect(eng::RecordBuilder<Player>& r) {
    r.field("playerAnimator", &Player::playerAnimator)
        .field("posPlayerFora", &Player::posPlayerFora)
        .field("posPlayerDentro", &Player::posPlayerDentro);
}

void Carro::Ronco::reflect(eng::RecordBuilder<Ronco>& r) {
    r.field("roncos", &Ronco::roncos)
        .field("roncoSelecionado", &Ronco::roncoSelecionado)
        .field("qtdRoncos", &Ronco::qtdRoncos)
        .field("roncoInicial", &Ronco::roncoInicial);
}

void Carro::CarroSkin::reflect(eng::RecordBuilder<CarroSkin>& r) {
    r.field("numSkin", &CarroSkin::numSkin)
        .field("skinsTextura", &CarroSkin::skinsTextura)
        .field("skinItem", &CarroSkin::skinItem)
        .field("animatorSkinItem", &CarroSkin::animatorSkinItem)
        .field("giroFlexAudio", &CarroSkin::giroFlexAudio)
        .field("policia", &CarroSkin::policia)
        .field("blockInstalarSomPortaMala", &CarroSkin::blockInstalarSomPortaMala);
}

void Carro::Sombra::reflect(eng::RecordBuilder<Sombra>& r) { r.field("projetorSombra", &Sombra::projetorSombra); }

void Carro::reflect(eng::ComponentBuilder<Carro>& r) {
    // The nested structs are registered as single fields here, and each lists its own members in
    // its reflect above.
    r.field("jeitoNovo", &Carro::jeitoNovo)
        .field("eventosCarroAnimacao", &Carro::eventosCarroAnimacao)
        .field("carro", &Carro::carro)
        .field("extraCarro", &Carro::extraCarro)
        .field("rodas", &Carro::rodas)
        .field("tamanhoRodas", &Carro::tamanhoRodas)
        .field("sonsCarro", &Carro::sonsCarro)
        .field("portas", &Carro::portas)
        .field("neonCarro", &Carro::neonCarro)
        .field("sinalizadores", &Carro::sinalizadores)
        .field("chassiCarro", &Carro::chassiCarro)
        .field("player", &Carro::player)
        .field("ik", &Carro::ik)
        .field("ronco", &Carro::ronco)
        .field("carroSkin", &Carro::carroSkin)
        .field("sombra", &Carro::sombra)
        .field("carretinhaEngatada", &Carro::carretinhaEngatada)
        .field("carretinha", &Carro::carretinha)
        .field("emCimaReboque", &Carro::emCimaReboque)
        .field("tpsDistanceCam", &Carro::tpsDistanceCam)
        .field("tpsHeightCam", &Carro::tpsHeightCam)
        .field("tpsPitchAngle", &Carro::tpsPitchAngle);
    // Operations that do not appear in the list below, such as MudarTamanhoRoda or LedRGBOnOff,
    // are not registered by name in this function itself.
    registrarOperacoesComuns(r);
    r.method("SetTargetCamera", &Carro::SetTargetCamera)
        .method("MudarRodaCarro", &Carro::MudarRodaCarro)
        .method("PosicaoRodaCarroFrente", &Carro::PosicaoRodaCarroFrente)
        .method("PosicaoRodaCarroTras", &Carro::PosicaoRodaCarroTras)
        .method("MudarTracao", &Carro::MudarTracao)
        .method("MudarCorCarro", &Carro::MudarCorCarro)
        .method("ColocarTexturaCarro", &Carro::ColocarTexturaCarro)
        .method("MudarCorVidro", &Carro::MudarCorVidro)
        .method("Retrovisor", &Carro::Retrovisor)
        .method("NeonCarro", &Carro::NeonCarro)
        .method("NeonCarroAplicar", &Carro::NeonCarroAplicar)
        .method("OscilarNeonCarro", &Carro::OscilarNeonCarro)
        .method("ChangerColorNeonCarro", &Carro::ChangerColorNeonCarro)
        .method("LigarGiroFlex", &Carro::LigarGiroFlex)
        .method("AbrirFecharPortas", &Carro::AbrirFecharPortas)
        .method("AbrirFecharPortasFrenteOficina", &Carro::AbrirFecharPortasFrenteOficina)
        .method("AbrirFecharPortasTrasOficina", &Carro::AbrirFecharPortasTrasOficina)
        .method("AbrirFecharPortaL", &Carro::AbrirFecharPortaL)
        .method("RegularVidros", &Carro::RegularVidros)
        .method("AbrirCapoCarro", &Carro::AbrirCapoCarro)
        .method("AbrirPortaMala", &Carro::AbrirPortaMala)
        .method("AbrirCapota", &Carro::AbrirCapota)
        .method("AbrirTetoSolar", &Carro::AbrirTetoSolar)
        .method("AbrirFecharLona", &Carro::AbrirFecharLona)
        .method("LigarLimpadorVidro", &Carro::LigarLimpadorVidro)
        .method("EsconderCabeca", &Carro::EsconderCabeca)
        .method("MostrarCabeca", &Carro::MostrarCabeca)
        .method("EfeitoMudar", &Carro::EfeitoMudar)
        .method("MudarForroPortaFrente", &Carro::MudarForroPortaFrente)
        .method("MudarForroPortaTras", &Carro::MudarForroPortaTras)
        .method("MudarSomPortaMala", &Carro::MudarSomPortaMala)
        .method("VerificarLonaSomCarro", &Carro::VerificarLonaSomCarro)
        .method("MudarTexturaSomCarro", &Carro::MudarTexturaSomCarro)
        .method("LedSomCarro", &Carro::LedSomCarro)
        .method("LedSomCarroAplicar", &Carro::LedSomCarroAplicar)
        .method("AbafarSom", &Carro::AbafarSom)
        .method("DesabafarSom", &Carro::DesabafarSom)
        .method("MudarRonco", &Carro::MudarRonco);
}

// ---- single instance ----

Carro* Carro::Instance() { return instance_.get(); }

// Changes the current car and publishes it to ChavesAtuais in the same step, so the two stay in
// agreement. Assigning instance_ directly would skip the publishing.
void Carro::SetInstance(Carro* c) {
    instance_ = c;
    // The stored car keys carry the current car's skin, and a few read its template values as defaults.
    ChavesAtuais::PublicarCarro(c, [](const eng::Component& dono) {
        // The lambda captures nothing and reads the component it is handed, so it returns the
        // values that car holds at the time of the call, not those from when it was published. The
        // cast relies on that component being a Carro, which holds because c is one.
        const auto& atual = static_cast<const Carro&>(dono);
        // The values are matched by position, so their order must follow the members of
        // ChavesCarro. Several are plain numbers, and swapping two of the same type would still
        // compile.
        return ChavesCarro{atual.carroSkin.numSkin,  atual.rodas.rodaPadrao,        atual.ronco.roncoInicial,
                           atual.rodas.tamanhoPneu,  atual.carro.numTracao,         atual.rodas.posRodaFrenteInit,
                           atual.rodas.posRodaTrasInit};
    });
}

// Looks the controller up again whenever the cached reference is empty, so an operation called
// before Awake, or after the old controller has gone, can still find one. The result may be null,
// and callers check it before storing.
SaveController* Carro::save() {
    if (!saveController) saveController = SaveController::Instance();
    return saveController.get();
}

// Built afresh on each call, so it carries the current idCarro and save controller. That
// controller pointer is null when the scene has none.
GuardaPecas Carro::guarda() { return {GuardaPecas::Veiculo::Carro, gameObject().name(), carro.idCarro, save()}; }

// Without a car controller the result is four null pointers, not an empty array, so users must
// check each wheel.
std::array<eng::WheelCollider*, 4> Carro::colisoresRodas() const {
    if (auto* cc = carro.controladorCarro.get()) return cc->wheels();
    return {};
}

// ---- lifecycle ----

void Carro::Awake() {
    // Must be taken before Init loads anything. Init can run again after a skin change, and by
    // then rodas.tamanhoPneu may hold a stored size instead of the template's; lerEscolhas passes
    // this copy on as the template value.
    tamanhoPneuTemplate_ = rodas.tamanhoPneu;
    // Every car does this when it wakes, so with several cars the last to wake is the current one
    // until RotinaInicio settles on the first registered vehicle.
    SetInstance(this);
    saveController = SaveController::Instance();
    carro.carroGameObject = &gameObject();
    carro.controladorCarro = GetComponent<pkg::CarController>();
    // Start-up shows these again, unless this is the menu's display car.
    ativar(ronco.roncos.get(), false);
    if (auto* t = player.posPlayerDentro.get()) t->gameObject().SetActive(false);
    if (auto* t = player.posPlayerFora.get()) t->gameObject().SetActive(false);
}

void Carro::Start() { Init(); }

// Start-up reads everything first and puts it on the model afterwards: the variant operations that
// apply a part also store it again, so each must see the checked number, and a part's look may depend
// on another's (the rim colour goes on the rim that is shown).
void Carro::Init() {
    // The tow truck gives the car its own mass back when it leaves the deck.
    carro.rigidCarro = GetComponent<eng::Rigidbody>();
    // Read ahead of the save check below, so the mass is known even when Init stops there.
    if (auto* rb = carro.rigidCarro.get()) carro.massRigid = rb->mass();

    // Stopping here skips prepararDirecao as well, so the roars and the player's two position
    // objects stay switched off as Awake left them, and RotinaInicio is not started.
    SaveController* s = save();
    if (!s) {
        eng::log::error("Carro \"{}\" (car {}): no SaveController in the scene; the car keeps its template look",
                        gameObject().name(), carro.idCarro);
        return;
    }
    // Created after the null check, so every step below works with a guard that holds a real save
    // controller.
    const GuardaPecas g = guarda();
    lerSkin(*s);
    if (jeitoNovo) ColocarTexturaCarro();
    if (!carro.carroMenu) prepararDirecao();
    // Comes before aplicarAjustesRodas, which writes the wheel offsets to the wheel animators;
    // those writes are skipped for an animator that is still null.
    rodas.lerAnimators();
    aplicarAjustesRodas(*s, g);
    lerEscolhas(*s, g);
    prenderForros();
    aplicarNoModelo(g);
    // In the workshop the car stays under the workshop's control; elsewhere it hands over to the scene.
    if (!carro.carroDentroOficina) StartCoroutine(RotinaInicio());
}

// The skin comes first: every other stored value exists once per skin. A skin without a texture is
// logged and the car starts without one.
void Carro::lerSkin(SaveController& s) {
    // Only the field is corrected when the number is bad; the save is not written here. With three
    // textures, skins 0 to 2 are accepted and a stored 3 becomes 0.
    carroSkin.numSkin = s.GetSkinCarro(carro.idCarro);
    const int skins = static_cast<int>(carroSkin.skinsTextura.size());
    // Skin 0 means no skin and passes even when the texture list is empty. That is why it is left
    // out of the range test.
    if (carroSkin.numSkin != 0 && (carroSkin.numSkin < 0 || carroSkin.numSkin >= skins)) {
        eng::log::warn("Carro \"{}\" (car {}): stored skin {} has no texture (skins 0..{}); using no skin", gameObject().name(),
                       carro.idCarro, carroSkin.numSkin, skins == 0 ? 0 : skins - 1);
        carroSkin.numSkin = 0;
    }
}

// The menu's display car goes without: it is never driven.
void Carro::prepararDirecao() {
    // Both the controller and its player object may be missing. The animator reference then keeps
    // its value, and EsconderCabeca and MostrarCabeca do nothing if it is empty.
    if (auto* p = PersonagemController::Instance())
        if (auto* go = p->personagem.player.get()) player.playerAnimator = go->GetComponent<eng::Animator>();
    // The wheel animators only need to run while the workshop shows the wheels.
    if (!carro.carroDentroOficina) Invoke("DesativarAnimatorRodas", 10.0f);
    // An open boot keeps the music clear, also when start-up runs again after a skin change.
    if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(carro.portaMalaAbafaSom && !carro.portaMalaAberto);
    // Undoes the hiding done in Awake. Which single roar is heard is decided later, when
    // AplicarRonco hides the children and shows the selected one.
    ativar(ronco.roncos.get(), true);
    if (auto* t = player.posPlayerDentro.get()) t->gameObject().SetActive(true);
    if (auto* t = player.posPlayerFora.get()) t->gameObject().SetActive(true);
}

// Rim size, wheel offsets and rim width go to the wheel animators, suspension and camber straight to
// the car controller: none of them has a variant to check.
void Carro::aplicarAjustesRodas(SaveController& s, const GuardaPecas& g) {
    // The suspension and camber values are kept in rodas as well as sent on, so the fields hold
    // the stored numbers even when the car has no controller.
    const int id = carro.idCarro;
    const auto& peca = s.pecaCarro;
    rodas.aplicarAjustesGuardados(g);
    PosicaoRodaCarroFrente(s.GetPecaFloat(id, peca.offSetRoda_Dianteira));
    PosicaoRodaCarroTras(s.GetPecaFloat(id, peca.offSetRoda_Traseira));
    rodas.valorSuspensaoFrente = s.GetPecaFloat(id, peca.suspensaoFrente);
    rodas.valorSupensaoTras = s.GetPecaFloat(id, peca.suspensaoTras);
    rodas.valorCambagemFrente = s.GetPecaFloat(id, peca.cambagemFrente);
    rodas.valorCambagemTras = s.GetPecaFloat(id, peca.cambagemTras);
    if (auto* cc = carro.controladorCarro.get()) {
        pkg::CarCustomization::SetFrontSuspensionsDistances(*cc, rodas.valorSuspensaoFrente);
        pkg::CarCustomization::SetRearSuspensionsDistances(*cc, rodas.valorSupensaoTras);
        pkg::CarCustomization::SetFrontCambers(*cc, rodas.valorCambagemFrente);
        pkg::CarCustomization::SetRearCambers(*cc, rodas.valorCambagemTras);
    }
}

// Every other stored choice, each variant number checked against the template.
void Carro::lerEscolhas(SaveController& s, const GuardaPecas& g) {
    const int id = carro.idCarro;
    const auto& peca = s.pecaCarro;
    const auto& cores = s.coresPeca;

    // Each colour is kept twice, as a Color and as a vector converted from it. Code that changes
    // the Color must refresh the vector; the apply methods for paint and glass do this at their
    // end.
    carro.corCarro = s.GetCor(id, cores.carro);
    carro.vectorCorCarro = ConvertColorToVector3(carro.corCarro);
    carro.corCarro_Glossiness = s.GetSmoothnes(id, cores.carro);
    carro.corCarro_Metallic = s.GetMetalic(id, cores.carro);
    // The template tyre size is passed instead of rodas.tamanhoPneu, because that field is
    // overwritten with the player's choice and would be a wrong default on a second run.
    rodas.lerEscolhas(g, rodas.rodaPadrao, tamanhoRodas, tamanhoPneuTemplate_);

    // The glass colour's alpha is the tint, stored on its own.
    carro.corVidro = s.GetCor(id, cores.vidro);
    // Has to follow the GetCor call, which fills the whole colour including alpha. vectorCorVidro
    // and alfaVidro are derived only after the tint is in place.
    carro.corVidro.a = s.GetAlfaVidro(id);
    carro.vectorCorVidro = ConvertColorToVector3(carro.corVidro);
    carro.alfaVidro = carro.corVidro.a;

    sinalizadores.corFarolCarro = s.GetCor(id, cores.farol);
    sinalizadores.vectorCorFarol = ConvertColorToVector3(sinalizadores.corFarolCarro);

    sonsCarro.lerEscolhas(g);
    // Despite its name this is the highest index, not the count: four roars give 3, and a parent
    // with no children gives -1. The loops over roars therefore run up to and including it.
    ronco.qtdRoncos = qtdFilhos(ronco.roncos.get()) - 1;
    ronco.roncoSelecionado = g.conferirVariante(s.GetPeca(id, peca.ronco), ronco.qtdRoncos, ronco.roncoInicial, "stored engine roar");

    neonCarro.neonCarroInstalado = s.GetPecaBool(id, peca.neon);
    neonCarro.corNeon = s.GetCor(id, cores.neon);
    neonCarro.vectorCorNeon = ConvertColorToVector3(neonCarro.corNeon);

    // The left front group sets the trim range for all four groups. Five trims under forrosL give
    // 4 here, and both the front and the rear choice are checked against 0 to 4.
    portas.qtdForros = qtdFilhos(portas.forrosL.get()) - 1;
    portas.forroFrenteSelecionado = g.conferirVariante(s.GetPeca(id, peca.forroPortaFrente), portas.qtdForros, 0, "stored front door trim");
    portas.forroTrasSelecionado = g.conferirVariante(s.GetPeca(id, peca.forroPortaTras), portas.qtdForros, 0, "stored rear door trim");

    // Taken as stored, without a variant check. AplicarTracao ignores a number it does not know.
    carro.numTracao = s.GetPeca(id, peca.tracao);
}

// The trims ride on their doors, so they open with them.
void Carro::prenderForros() {
    // A pair with either object missing is skipped, so a trim without a door keeps its present
    // parent. Repeating this on a later Init sets the same parent again.
    auto prender = [](const eng::Ref<eng::GameObject>& forros, const eng::Ref<eng::GameObject>& porta) {
        if (forros && porta) forros->transform().SetParent(&porta->transform());
    };
    prender(portas.forrosL, portas.portaL);
    prender(portas.forrosR, portas.portaR);
    if (portas.qtdPortas == 4) {
        prender(portas.forrosL02, portas.portaL02);
        prender(portas.forrosR02, portas.portaR02);
    }
}

// The variant operations store their numbers again; a fitted neon starts lit; the working mirror
// starts off until the options turn it on.
void Carro::aplicarNoModelo(const GuardaPecas& g) {
    // Headlights have no apply method of their own in this class, so the colour is sent straight
    // to the controller.
    if (auto* cc = carro.controladorCarro.get()) pkg::CarCustomization::SetHeadlightsColor(*cc, sinalizadores.corFarolCarro);
    NeonCarro(neonCarro.neonCarroInstalado);
    // Must run before MudarSomPortaMala. The paint step shows or hides skinItem, and for car 2 the
    // tarp check reached through the sound system looks at whether that item is active.
    AplicarCorCarro();
    AplicarCorVidro();
    // The size goes on first, then the stored rim is shown, and MudarCorRoda runs last so that it
    // finds the right rim.
    MudarTamanhoRoda(rodas.tamanhoPneu);
    rodas.MostrarRodaLida(g);
    MudarCorRoda();
    // The roar number was already checked in lerEscolhas, so the apply step is called directly and
    // the children are not counted again.
    AplicarRonco();
    MudarSomPortaMala(sonsCarro.somSelecionado);
    MudarForroPortaFrente(portas.forroFrenteSelecionado);
    // Two-door cars skip this, just as prenderForros leaves their rear groups unattached.
    if (portas.qtdPortas == 4) MudarForroPortaTras(portas.forroTrasSelecionado);
    carro.retrovisorRealista = false;
    AplicarRetrovisor();
    // Writes the value that was just read back to the save and sets the drive type on the
    // controller.
    MudarTracao(carro.numTracao);
}

// Runs once per Init outside the workshop. Cars that wake in any order end up agreeing, because
// each routine picks the same first registered vehicle: if A, B and C wake in that order, C is
// current at first, and after the wait the front of the list takes over.
eng::Routine Carro::RotinaInicio() {
    co_await eng::WaitSeconds{0.3f};
    // The car takes no driving input until the scene state hands control back once the player sits in it.
    if (auto* cc = carro.controladorCarro.get()) cc->canControl = false;
    const auto veiculos = pkg::VehicleSceneManager::AllVehicles();
    // Only the front vehicle is looked at. If it carries no Carro the others are not tried, and
    // the current car stays.
    Carro* primeiro = veiculos.empty() ? nullptr : veiculos.front()->GetComponent<Carro>();
    if (primeiro) SetInstance(primeiro);
    else
        eng::log::warn("Carro \"{}\": no registered vehicle carries a Carro; the current car stays as it is", gameObject().name());
}

void Carro::Update() {
    // Limits the animated lights to every intervaloFrames-th frame: a value of 3 works on frames
    // 3, 6, 9 and so on. Zero or less turns the work off, and testing that first also prevents a
    // remainder by zero.
    if (intervaloFrames <= 0 || eng::Time::frameCount() % intervaloFrames != 0) return;
    // The pulse is computed from the clock and not from a step counter, so changing
    // intervaloFrames makes it coarser or smoother without changing its speed. The time stays a
    // double so that it keeps its precision in a long session.
    const double agora = eng::Time::timeAsDouble();
    // The intensity is 20 plus 80 times the wave: a wave value of 0.5 gives 60, and 0 gives the
    // floor of 20, so the light does not go dark at the bottom.
    if (neonCarro.oscNeonCarro)
        if (auto* luz = neonCarro.neon.get()) luz->intensity = static_cast<float>(20.0 + 80.0 * triangulo(agora));
    if (sonsCarro.rgbLedSom) sonsCarro.cicloRGB();
}

// The tow truck's deck zone registers the first car that drives into it.
void Carro::OnTriggerEnter(eng::Collider& other) {
    // Other triggers are ignored by tag. The trailer above the touched collider is preferred, and
    // the single Carretinha instance is used only when the collider has no such parent.
    if (!other.gameObject().CompareTag("CarroNoReboque")) return;
    Carretinha* reboque = other.GetComponentInParent<Carretinha>();
    if (!reboque) reboque = Carretinha::Instance();
    // A second car entering while the deck is taken does not replace the first one.
    if (reboque && !reboque->carroEmCimaReboque) reboque->carroEmCimaReboque = this;
}

void Carro::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("CarroNoReboque")) return;
    Carretinha* reboque = other.GetComponentInParent<Carretinha>();
    if (!reboque) reboque = Carretinha::Instance();
    if (reboque) reboque->carroEmCimaReboque.reset();
}

void Carro::SetTargetCamera() {
    // The camera is searched for on each call, so one created later is still found. Without a
    // camera the call does nothing. The target is the object recorded in Awake, so this has no
    // effect of value before then.
    if (auto* cam = eng::FindObjectOfType<pkg::DrivingCamera>()) cam->SetTarget(carro.carroGameObject.get());
}

// ---- wheels, tyres and drive ----

void Carro::MudarRodaCarro(int roda) { rodas.MudarRoda(guarda(), roda, rodas.rodaPadrao); }

// Passes the car's own size table and the physics wheels along with the number, so the change can
// reach colliders as well as the model. The colliders are all null when there is no car
// controller.
void Carro::MudarTamanhoRoda(int tamanho) { rodas.MudarTamanhoRoda(guarda(), tamanho, tamanhoRodas, colisoresRodas()); }

void Carro::TamanhoAro(float valor) { rodas.TamanhoAro(valor); }

// Left and right get the same value, which keeps the axle symmetrical. The value is neither
// clamped nor saved here; Init reads it from the offSetRoda_Dianteira entry. PosicaoRodaCarroTras
// does the same for the rear pair.
void Carro::PosicaoRodaCarroFrente(float valor) {
    for (eng::Animator* a : {rodas.flAnimator.get(), rodas.frAnimator.get()})
        if (a) a->SetFloat(kFora, valor);
}

void Carro::PosicaoRodaCarroTras(float valor) {
    for (eng::Animator* a : {rodas.rlAnimator.get(), rodas.rrAnimator.get()})
        if (a) a->SetFloat(kFora, valor);
}

void Carro::TalaRoda(float valor) { rodas.TalaRoda(valor); }

void Carro::AtivarAnimatorRodas() { rodas.AtivarAnimatorRodas(true); }

void Carro::DesativarAnimatorRodas() { rodas.AtivarAnimatorRodas(false); }

void Carro::MudarCorRoda() { rodas.MudarCorRoda(); }

// The field is set before AplicarTracao because that method takes no argument and reads it. Asking
// for 2 stores 2 and sets rear drive; asking for 7 stores 7 and leaves the drive type alone.
void Carro::MudarTracao(int tracao) {
    carro.numTracao = tracao;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.tracao, tracao);
    AplicarTracao();
}

void Carro::AplicarTracao() {
    auto* cc = carro.controladorCarro.get();
    // Without a controller the choice is still kept in the field and, through MudarTracao, in the
    // save.
    if (!cc) return;
    switch (carro.numTracao) {
        case 1: cc->driveType = pkg::WheelDrive::Front; break;
        case 2: cc->driveType = pkg::WheelDrive::Rear; break;
        case 3: cc->driveType = pkg::WheelDrive::All; break;
        default: break;  // stored as given, the drive stays as it is
    }
}

// ---- paint, skins, glass and mirrors ----

void Carro::MudarCorCarro() { AplicarCorCarro(); }

// Skin 2 shows the extra item and skin 1 hides it. A higher skin leaves it as it is, and skin 0 is
// handled by AplicarCorCarro, which hides the item itself.
void Carro::AplicarSkinItem() {
    if (carroSkin.numSkin == 2) ativar(carroSkin.skinItem.get(), true);
    else if (carroSkin.numSkin == 1) ativar(carroSkin.skinItem.get(), false);
}

// Repaints from the fields and takes no colour, so a caller sets corCarro, gloss or metallic first
// and then calls this or MudarCorCarro. With a skin, the material turns white and takes the skin's
// texture; corCarro is not altered, so the chosen colour returns when the skin is removed.
void Carro::AplicarCorCarro() {
    const int skin = carroSkin.numSkin;
    const eng::Texture* texturaSkin = nullptr;
    // Entry 0 of the list is not used, because 0 means no skin. Skin 2 with three textures picks
    // entry 2; with only two textures the pointer stays null and the material gets no skin
    // texture.
    if (skin > 0 && static_cast<size_t>(skin) < carroSkin.skinsTextura.size()) texturaSkin = carroSkin.skinsTextura[static_cast<size_t>(skin)];
    for (const auto& r : carro.skinnedMeshRendererCarro) {
        if (!r) continue;
        // A renderer without the body material is skipped whole. The skin item is switched inside
        // this loop, so at least one renderer must have the material for it to change; switching
        // it again for further renderers has no further effect.
        eng::Material* m = r->findMaterial(jeitoNovo ? kMaterialVeiculos : kCorCarro);
        if (!m) continue;
        if (jeitoNovo) {
            if (skin != 0) {
                m->SetColor("_CorVeiculo", eng::Color::white());
                m->SetColor("_CorVeiculo2", eng::Color::white());
                m->SetColor("_CorVeiculo3", eng::Color::white());
                m->SetTexture("_Skin", texturaSkin);
                AplicarSkinItem();
            } else {
                // Clears the texture of an earlier skin, which would otherwise stay on the
                // material when Init runs again after a change to skin 0.
                m->SetTexture("_Skin", nullptr);
                m->SetColor("_CorVeiculo", carro.corCarro);
                ativar(carroSkin.skinItem.get(), false);
            }
            // Gloss and metallic apply with or without a skin. Only the property names differ
            // between the two kinds of material; the values come from the same fields.
            m->SetFloat("_Brilho", carro.corCarro_Glossiness);
            m->SetFloat("_Metalico", carro.corCarro_Metallic);
        } else {
            if (skin != 0) {
                m->setColor(eng::Color::white());
                m->SetTexture("_MainTex", texturaSkin);
                AplicarSkinItem();
            } else {
                m->SetTexture("_MainTex", nullptr);
                m->setColor(carro.corCarro);
                ativar(carroSkin.skinItem.get(), false);
            }
            m->SetFloat("_Glossiness", carro.corCarro_Glossiness);
            m->SetFloat("_Metallic", carro.corCarro_Metallic);
        }
    }
    // Derived from the chosen colour, not from the white written under a skin.
    carro.vectorCorCarro = ConvertColorToVector3(carro.corCarro);
}

// Works only on kMaterialVeiculos, the material of the newer models, which is why Init calls it
// under jeitoNovo. Running it again puts the same texture back.
void Carro::ColocarTexturaCarro() {
    for (const auto& r : carro.skinnedMeshRendererCarro)
        if (eng::Material* m = r ? r->findMaterial(kMaterialVeiculos) : nullptr) m->SetTexture("_Textura", carro.texturaCarro);
    // The steering wheel is a separate renderer outside the body list, and its material is taken
    // directly, not searched for by name.
    if (auto* v = carro.volante.get())
        if (eng::Material* m = v->material()) m->SetTexture("_Textura", carro.texturaCarro);
}

void Carro::MudarCorVidro() { AplicarCorVidro(); }

// The alpha of corVidro is what reaches the glass. alfaVidro is not read here, so a tint change
// must be written to corVidro.a before this is called.
void Carro::AplicarCorVidro() {
    for (const auto& r : carro.skinnedMeshRendererCarro)
        if (eng::Material* m = r ? r->findMaterial(kCorVidro) : nullptr) m->setColor(carro.corVidro);
    carro.vectorCorVidro = ConvertColorToVector3(carro.corVidro);
}

// The choice is not saved here, and aplicarNoModelo resets it to off, so it has to be switched on
// again after each start-up.
void Carro::Retrovisor(bool realista) {
    carro.retrovisorRealista = realista;
    AplicarRetrovisor();
}

void Carro::AplicarRetrovisor() {
    // The mirror object is switched before any check, so it follows the setting even when the
    // material or the save controller is missing and the texture cannot be changed.
    ativar(carro.retrovisor.get(), carro.retrovisorRealista);
    // Only the first renderer is searched for the mirror material, so the renderer that carries it
    // must be entry 0 of the list.
    if (carro.skinnedMeshRendererCarro.empty() || !carro.skinnedMeshRendererCarro[0]) return;
    eng::Material* m = carro.skinnedMeshRendererCarro[0]->findMaterial(jeitoNovo ? kMaterialVeiculos : kRetrovisorFuncional);
    SaveController* s = save();
    if (!m || !s) return;
    // Both textures belong to the save controller, which is why the method needs it although
    // nothing is stored.
    m->SetTexture(jeitoNovo ? "_RetrovisorTextura" : "_MainTex", carro.retrovisorRealista ? s->retrovisorRealista : s->retrovisorFake);
}

// ---- neon ----

void Carro::NeonCarro(bool ligado) {
    neonCarro.neonCarroLigado = ligado;
    NeonCarroAplicar();
}

// Neon and the projected shadow exclude each other: one is enabled when the other is disabled.
// Each is checked for null separately, so a car without a neon light still has its shadow
// switched.
void Carro::NeonCarroAplicar() {
    auto* luz = neonCarro.neon.get();
    auto* sombraProjetor = sombra.projetorSombra.get();
    if (neonCarro.neonCarroLigado) {
        if (luz) {
            luz->setEnabled(true);
            // Set on every switch-on, so a corNeon changed directly while the light was off is
            // picked up.
            luz->color = neonCarro.corNeon;
        }
        if (sombraProjetor) sombraProjetor->setEnabled(false);
    } else {
        if (luz) luz->setEnabled(false);
        if (sombraProjetor) sombraProjetor->setEnabled(true);
    }
}

// Only flips the flag; the pulsing itself happens in Update, which writes the intensity whether or
// not the light is enabled.
void Carro::OscilarNeonCarro() { neonCarro.oscNeonCarro = !neonCarro.oscNeonCarro; }

// Changes the colour at once without turning the light on or off. Nothing is written to the save
// here.
void Carro::ChangerColorNeonCarro(eng::Color c) {
    neonCarro.corNeon = c;
    if (auto* luz = neonCarro.neon.get()) luz->color = c;
    neonCarro.vectorCorNeon = ConvertColorToVector3(c);
}

void Carro::LigarGiroFlex(int modo) {
    // Mode 0 turns everything off, 1 runs the beacon silently, and 2 adds the siren. Other numbers
    // are ignored and leave the present state.
    if (modo < 0 || modo > 2) return;
    eng::Animator* giroflex = carroSkin.animatorSkinItem.get();
    eng::AudioSource* sirene = carroSkin.giroFlexAudio.get();
    // Only a car with a beacon has both; the in-car panel offers the button by the police skin.
    if (!giroflex || !sirene) return;
    giroflex->SetBool(kGiroflex, modo != 0);
    if (modo == 2) {
        // Choosing mode 2 again while the siren sounds does not restart it from the beginning.
        if (!sirene->isPlaying()) sirene->Play();
    } else {
        sirene->Stop();
    }
}

// ---- body: doors, windows, bonnet, boot, roofs, tarp, wipers ----

void Carro::AbrirFecharPortas(int porta) {
    struct Porta {
        bool Portas::*aberta;
        eng::Ref<eng::GameObject> Portas::*colisor;
        int32_t parametro;
    };
    // Doors are numbered from 1 in this order: front left, front right, rear left, rear right.
    // Pointers to members let one body serve all four, so door 3 flips portaRL, switches
    // colPortaRL and drives the portaRL parameter.
    static constexpr Porta kPortas[] = {{&Portas::portaFL, &Portas::colPortaFL, kPortaFL},
                                        {&Portas::portaFR, &Portas::colPortaFR, kPortaFR},
                                        {&Portas::portaRL, &Portas::colPortaRL, kPortaRL},
                                        {&Portas::portaRR, &Portas::colPortaRR, kPortaRR}};
    if (porta < 1 || porta > 4) return;
    const Porta& p = kPortas[porta - 1];
    // A reference, so the flip below is written back into portas.
    bool& aberta = portas.*p.aberta;
    // The flag changes even when there is no animator, so the collider and the enter button still
    // follow the door's logical state.
    aberta = !aberta;
    if (auto* a = carro.animatorCarro.get()) a->SetBool(p.parametro, aberta);
    // The door's collider object is active only while the door is open.
    ativar((portas.*p.colisor).get(), aberta);
    // Nobody gets in through a door that stands open: the door is shut first.
    if (porta == 1)
        if (auto* gc = GameController::Instance())
            if (auto* entrar = gc->auxCarro.bntEntrarCarro.get()) entrar->setInteractable(!aberta);
}

// Sets both front doors to a given position instead of toggling them. It touches only the
// animator: the open flags, the door colliders and the enter button belong to AbrirFecharPortas
// and are left alone. The rear version and AbrirFecharPortaL work the same way.
void Carro::AbrirFecharPortasFrenteOficina(bool aberta) {
    if (auto* a = carro.animatorCarro.get()) {
        a->SetBool(kPortaFL, aberta);
        a->SetBool(kPortaFR, aberta);
    }
}

void Carro::AbrirFecharPortasTrasOficina(bool aberta) {
    if (auto* a = carro.animatorCarro.get()) {
        a->SetBool(kPortaRL, aberta);
        a->SetBool(kPortaRR, aberta);
    }
}

void Carro::AbrirFecharPortaL(bool aberta) {
    if (auto* a = carro.animatorCarro.get()) a->SetBool(kPortaFL, aberta);
}

// Windows are numbered 1 to 4. The position is passed on unclamped, and no field keeps it.
void Carro::RegularVidros(int vidro, float posicao) {
    if (vidro < 1 || vidro > 4) return;
    if (auto* a = carro.animatorCarro.get()) a->SetFloat(kVidros[vidro - 1], posicao);
}

// The field is the state that the toggle works from, so it flips even without an animator. The
// sunroof and the wipers follow the same pattern.
void Carro::AbrirCapoCarro() {
    carro._abrirCapo = !carro._abrirCapo;
    if (auto* a = carro.animatorCarro.get()) a->SetBool(kCapo, carro._abrirCapo);
}

// Takes a position, not a toggle. The animator and portaMalaFloat get every value as it comes,
// while the open state changes at the threshold. Dragging through 0, 0.01, 0.02, 0.5 and back to
// 0.01 plays the opening sound at 0.02 and the closing sound at the last step.
void Carro::AbrirPortaMala(float abertura) {
    if (auto* a = carro.animatorCarro.get()) a->SetFloat(kMala, abertura);
    carro.portaMalaFloat = abertura;
    EventosCarroAnimacao* eventos = eventosCarroAnimacao.get();
    // The sounds follow crossings of the threshold, so a slider dragged through many values plays one
    // opening and one closing sound.
    if (abertura >= kPortaMalaAberta) {
        carro.portaMalaAberto = true;
        // portaMalaSomAberto remembers which sound was last due, separately from portaMalaAberto,
        // which prepararDirecao reads to decide on muffling. It is updated even when there is no
        // event object to play the sound.
        if (!portaMalaSomAberto) {
            if (eventos) eventos->AbrirPortaMalaCarro();
            portaMalaSomAberto = true;
        }
        DesabafarSom();
    } else {
        carro.portaMalaAberto = false;
        if (portaMalaSomAberto) {
            if (eventos) eventos->FecharPortaMalaCarro();
            portaMalaSomAberto = false;
        }
        // Called on each value below the threshold, but it muffles the music only on cars with
        // portaMalaAbafaSom set.
        AbafarSom();
    }
}

// The collider is active while the roof is closed and goes away when it opens. The tarp in
// AbrirFecharLona is the other way round: its collider is active while _abrirLona is true.
void Carro::AbrirCapota() {
    carro._abrirCapota = !carro._abrirCapota;
    if (auto* a = carro.animatorCarro.get()) a->SetBool(kCapota, carro._abrirCapota);
    ativar(extraCarro.colisorCapota.get(), !carro._abrirCapota);
}

void Carro::AbrirTetoSolar() {
    carro._abrirTetoSolar = !carro._abrirTetoSolar;
    if (auto* a = carro.animatorCarro.get()) a->SetBool(kTetoSolar, carro._abrirTetoSolar);
}

void Carro::AbrirFecharLona() {
    carro._abrirLona = !carro._abrirLona;
    // The tarp has an animator of its own in extraCarro, so it moves even if animatorCarro is not
    // set.
    if (auto* a = extraCarro.lonaAnimator.get()) a->SetBool(kAbrirLona, carro._abrirLona);
    ativar(extraCarro.boxColiderLona.get(), carro._abrirLona);
}

void Carro::LigarLimpadorVidro() {
    carro._ligarParabrisa = !carro._ligarParabrisa;
    if (auto* a = carro.animatorCarro.get()) a->SetBool(kParabrisa, carro._ligarParabrisa);
}

// Acts on the player's animator, which prepararDirecao looks up during Init. That step is skipped
// for the menu's display car.
void Carro::EsconderCabeca() {
    if (auto* a = player.playerAnimator.get()) a->SetBool(kSemCabecaCarro, true);
}

void Carro::MostrarCabeca() {
    if (auto* a = player.playerAnimator.get()) a->SetBool(kSemCabecaCarro, false);
}

void Carro::EfeitoMudar(std::string tipo) { efeitoMudar(carro.animatorCarro.get(), tipo); }

// ---- door trims ----

void Carro::MostrarForros(eng::GameObject* esquerda, eng::GameObject* direita, int selecionado) {
    // Runs up to and including qtdForros, because that is the highest index. Hiding them all first
    // means the result does not depend on which trim was shown before.
    for (int i = 0; i <= portas.qtdForros; ++i) {
        ativar(filho(esquerda, i), false);
        ativar(filho(direita, i), false);
    }
    ativar(filho(esquerda, selecionado), true);
    ativar(filho(direita, selecionado), true);
}

void Carro::MudarForroPortaFrente(int forro) {
    // Counted again here, so the range is right even if the method is called before Init has set
    // it.
    portas.qtdForros = qtdFilhos(portas.forrosL.get()) - 1;
    forro = guarda().conferirVariante(forro, portas.qtdForros, 0, "front door trim");
    portas.forroFrenteSelecionado = forro;
    // The checked number is stored, not the one asked for, so the save matches what is shown.
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.forroPortaFrente, forro);
    MostrarForros(portas.forrosL.get(), portas.forrosR.get(), forro);
}

void Carro::MudarForroPortaTras(int forro) {
    // A two-door car has no rear trims to show or store.
    if (!portas.forrosL02 && !portas.forrosR02) return;
    // The rear range also comes from forrosL, so the rear groups need at least as many trims as
    // that one.
    portas.qtdForros = qtdFilhos(portas.forrosL.get()) - 1;
    forro = guarda().conferirVariante(forro, portas.qtdForros, 0, "rear door trim");
    portas.forroTrasSelecionado = forro;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.forroPortaTras, forro);
    MostrarForros(portas.forrosL02.get(), portas.forrosR02.get(), forro);
}

// ---- sound system, LEDs and engine roar ----

void Carro::MudarSomPortaMala(int som) {
    sonsCarro.MudarSom(guarda(), som);
    // Must come after the sound change, since the tarp check reads sonsCarro.somSelecionado.
    conferirLona();
}

// Cars without a tarp skip the check, so they do not touch the tarp button.
void Carro::conferirLona() {
    if (extraCarro.temLona) VerificarLonaSomCarro();
}

// sonsCarro is handed guarda() on each call, so the car's identity always comes from the current
// fields. The LED calls without it get no access to the save from here.
void Carro::MudarTexturaSomCarro(int numero, std::string tipo) { sonsCarro.MudarTexturaSom(guarda(), numero, tipo); }

void Carro::LedSomCarro(bool ligado) { sonsCarro.LedSom(ligado); }

void Carro::LedSomCarroAplicar() { sonsCarro.LedSomAplicar(); }

void Carro::ChangerColorLedsSom(eng::Color c) { sonsCarro.ChangerColorLedsSom(c); }

void Carro::LedRGBOnOff() { sonsCarro.LedRGBOnOff(guarda()); }

void Carro::DesativarRGBLedSom() { sonsCarro.DesativarRGBLedSom(guarda()); }

void Carro::AtivarMeshRenderLedSom() { sonsCarro.MeshRenderLedSom(true); }

void Carro::DesativarMeshRenderLedSom() { sonsCarro.MeshRenderLedSom(false); }

void Carro::AbafarSom() {
    // Passes the template's flag itself, so on a car whose boot does not muffle sound this clears
    // the muffling instead of setting it.
    if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(carro.portaMalaAbafaSom);
}

void Carro::DesabafarSom() {
    if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(false);
}

// Decides whether the tarp button can be used with the sound system now fitted; it changes only
// the button and does not move the tarp. On car 8, system 2 enables the button and system 3
// disables it. System 0, which stands for none, is in every list.
void Carro::VerificarLonaSomCarro() {
    if (carro.carroMenu) return;
    auto cabe = [&](std::initializer_list<int> sistemas) {
        return std::find(sistemas.begin(), sistemas.end(), sonsCarro.somSelecionado) != sistemas.end();
    };
    // Left without a value because every case either assigns it or returns; a new case must do one
    // or the other.
    bool pode;
    switch (carro.idCarro) {
        case 0: pode = cabe({0, 1, 11, 14, 15, 16}); break;
        case 2: {
            // Car 2 has a second condition: the skin's extra item must not be showing. The paint
            // step therefore has to set the item before this runs.
            const eng::GameObject* item = carroSkin.skinItem.get();
            pode = cabe({0, 9, 17, 18}) && !(item && item->activeSelf());
            break;
        }
        case 8: pode = cabe({0, 1, 2}); break;
        case 10: pode = cabe({0, 1, 9, 10, 14, 17}); break;
        case 17: pode = cabe({0, 1, 8, 12, 15}); break;
        case 21: pode = cabe({0, 1, 12, 15, 16, 17}); break;
        case 23: pode = cabe({0, 1, 9, 11, 12, 13}); break;
        case 25: pode = cabe({0, 1, 12, 13}); break;
        default: return;  // every system fits: the button keeps its state
    }
    if (auto* gc = GameController::Instance())
        if (auto* lona = gc->bntsCarro.bntLona.get()) lona->setInteractable(pode);
}

void Carro::MudarRonco(int roncoNum) {
    // The count, the check and the selection are all refreshed before AplicarRonco, which relies
    // on qtdRoncos for its loop and on roncoSelecionado for the child to show.
    ronco.qtdRoncos = qtdFilhos(ronco.roncos.get()) - 1;
    ronco.roncoSelecionado = guarda().conferirVariante(roncoNum, ronco.qtdRoncos, ronco.roncoInicial, "engine roar");
    AplicarRonco();
}

void Carro::AplicarRonco() {
    eng::GameObject* roncos = ronco.roncos.get();
    // With no roars qtdRoncos is -1 and the loop does not run.
    for (int i = 0; i <= ronco.qtdRoncos; ++i) ativar(filho(roncos, i), false);
    eng::GameObject* atual = filho(roncos, ronco.roncoSelecionado);
    ativar(atual, true);
    SaveController* s = save();
    if (!atual || !s) return;
    // Volume is held by each roar's own components, so it has to be set again whenever another
    // roar is shown.
    VolumeRonco(s->GetVolumeRoncoCarro());
    // Child 0 of every roar is its turbo, shown only if the save says that this car has one.
    if (eng::GameObject* turbo = filho(atual, 0)) turbo->SetActive(s->GetPecaBool(carro.idCarro, s->pecaCarro.turbo));
}

// Sets only the selected roar and its turbo; the others get the volume when AplicarRonco shows
// them. The value is not stored here. The turbo's volume is set even while the turbo is switched
// off, so it is right if it is shown later.
void Carro::VolumeRonco(float volume) {
    eng::GameObject* atual = filho(ronco.roncos.get(), ronco.roncoSelecionado);
    if (!atual) return;
    if (auto* motor = atual->GetComponent<Motorvoz_mobile>()) motor->masterVolume = volume;
    if (eng::GameObject* turbo = filho(atual, 0))
        if (auto* t = turbo->GetComponent<TurboCharger_mobile>()) t->masterVolume = volume;
}

// ---- content checks ----

void Carro::CheckContent(std::vector<std::string>& problems) const {
    // Problems are appended and checking goes on, so one run reports all it finds. The caller's
    // list is not cleared first.
    auto problema = [&](std::string p) { problems.push_back(std::move(p)); };
    const eng::GameObject& self = gameObject();
    if (!self.GetComponent<pkg::CarController>()) problema("the car's object has no CarController");
    if (!self.GetComponent<eng::Rigidbody>()) problema("the car's object has no Rigidbody");

    rodas.verificarConteudo(problems, tamanhoRodas);
    // The subtraction gives the highest rim index with one child of the wheel root not counted as
    // a rim: ten children give rims 0 to 8. A negative result means there are no rims to compare
    // with, so the range test is skipped.
    const int aros = qtdFilhos(raizRoda(rodas.FL)) - 2;
    if (aros >= 0 && (rodas.rodaPadrao < 0 || rodas.rodaPadrao > aros))
        problema("rodas.rodaPadrao " + std::to_string(rodas.rodaPadrao) + " is outside the rims 0.." + std::to_string(aros));
    // The accepted range mirrors the cases in AplicarTracao; another number would leave the
    // controller's drive type as it is.
    if (carro.numTracao < 1 || carro.numTracao > 3)
        problema("carro.numTracao " + std::to_string(carro.numTracao) + " is not 1 (front), 2 (rear) or 3 (all-wheel)");

    // Body renderers.
    if (carro.skinnedMeshRendererCarro.empty()) problema("carro.skinnedMeshRendererCarro is empty");
    // The index is part of the message because position matters: the mirror material is looked up
    // in entry 0 only.
    for (size_t i = 0; i < carro.skinnedMeshRendererCarro.size(); ++i)
        if (!carro.skinnedMeshRendererCarro[i]) problema("carro.skinnedMeshRendererCarro." + std::to_string(i) + " is empty");

    // Sound systems: child 0 is "none"; variant 1 must exist (variant 0 borrows its parts).
    sonsCarro.verificarConteudo(problems, "sonsCarro");

    // Engine roars.
    const eng::GameObject* roncos = ronco.roncos.get();
    if (!roncos) problema("ronco.roncos is empty");
    else if (qtdFilhos(roncos) < 1) problema("ronco.roncos has no engine roar");
    for (int i = 0; i < qtdFilhos(roncos); ++i) {
        eng::GameObject* var = filho(roncos, i);
        const std::string v = "ronco.roncos variant " + std::to_string(i);
        if (!var->GetComponent<Motorvoz_mobile>()) problema(v + " has no Motorvoz_mobile");
        // The turbo must be child 0 because AplicarRonco and VolumeRonco both reach it by that
        // position.
        eng::GameObject* turbo = filho(var, 0);
        if (!turbo || !turbo->GetComponent<TurboCharger_mobile>()) problema(v + " has no turbo (child 0 with TurboCharger_mobile)");
    }
    // Skipped when there are no roars, which was reported above; the message would otherwise give
    // the range 0..-1.
    if (roncos && qtdFilhos(roncos) >= 1 && (ronco.roncoInicial < 0 || ronco.roncoInicial >= qtdFilhos(roncos)))
        problema("ronco.roncoInicial " + std::to_string(ronco.roncoInicial) + " is outside the roars 0.." +
                 std::to_string(qtdFilhos(roncos) - 1));

    // Doors and trims: every group has as many trims as forrosL.
    if (portas.qtdPortas != 2 && portas.qtdPortas != 4) problema("portas.qtdPortas must be 2 or 4");
    // The reference count for every group, since the trim methods count only forrosL. If forrosL
    // has 5 trims and forrosR has 3, trims 3 and 4 would pass the range check and have nothing to
    // show on the right.
    const int trims = qtdFilhos(portas.forrosL.get());
    // The door and its trim group are checked together because prenderForros needs both. A group
    // gets one trim message at most: missing, without trims, or with too few.
    auto grupo = [&](const char* nome, const eng::Ref<eng::GameObject>& forros, const eng::Ref<eng::GameObject>& porta,
                     const char* nomePorta) {
        if (!porta) problema(std::string("portas.") + nomePorta + " is empty");
        if (!forros) problema(std::string("portas.") + nome + " is empty");
        else if (qtdFilhos(forros.get()) < 1) problema(std::string("portas.") + nome + " has no trim");
        else if (qtdFilhos(forros.get()) < trims)
            problema(std::string("portas.") + nome + " has " + std::to_string(qtdFilhos(forros.get())) + " trims; forrosL has " +
                     std::to_string(trims));
    };
    grupo("forrosL", portas.forrosL, portas.portaL, "portaL");
    grupo("forrosR", portas.forrosR, portas.portaR, "portaR");
    // Rear doors and trims are required only for four-door cars, matching the steps that Init
    // skips for the others.
    if (portas.qtdPortas == 4) {
        grupo("forrosL02", portas.forrosL02, portas.portaL02, "portaL02");
        grupo("forrosR02", portas.forrosR02, portas.portaR02, "portaR02");
    }

    // Skins, neon and shadow.
    if (carroSkin.skinsTextura.size() > 2 && !carroSkin.skinItem) problema("carroSkin: skin 2 needs carroSkin.skinItem");
    // The neon code copes with a missing light or projector by doing nothing, so this report is
    // where such a gap becomes visible.
    if (!neonCarro.neon) problema("neonCarro.neon is empty");
    if (!sombra.projetorSombra) problema("sombra.projetorSombra is empty");
}
