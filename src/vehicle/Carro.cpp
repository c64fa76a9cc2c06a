#include "vehicle/Carro.h"

#include "character_world/PersonagemController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/GameController.h"
#include "game/SaveController.h"
#include "media/MixerControllerSOM.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Motorvoz_mobile.h"
#include "vehicle/PecasVeiculo.h"
#include "vehicle/TexturasSom.h"
#include "vehicle/TurboCharger_mobile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

ENG_REGISTER_COMPONENT(Carro, "Carro")

eng::Ref<Carro> Carro::instance_;

namespace {

constexpr int32_t kAro = eng::animatorParamId("aro");
constexpr int32_t kFora = eng::animatorParamId("fora");
constexpr int32_t kTala = eng::animatorParamId("tala");

constexpr const char* kMaterialVeiculos = "MaterialVeiculos (Instance)";
constexpr const char* kCorCarro = "CorCarro (Instance)";
constexpr const char* kRetrovisorFuncional = "RetrovisorFuncional (Instance)";
constexpr const char* kCorVidro = "CorVidro (Instance)";

}  // namespace

// ---- reflection ----

void Carro::CarroConfig::reflect(eng::RecordBuilder<CarroConfig>& r) {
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
    r.field("FL", &Rodas::FL)
        .field("FR", &Rodas::FR)
        .field("RL", &Rodas::RL)
        .field("RR", &Rodas::RR)
        .field("tamanhoPneu", &Rodas::tamanhoPneu)
        .field("flAnimator", &Rodas::flAnimator)
        .field("frAnimator", &Rodas::frAnimator)
        .field("rlAnimator", &Rodas::rlAnimator)
        .field("rrAnimator", &Rodas::rrAnimator)
        .field("rodaSelecionada", &Rodas::rodaSelecionada)
        .field("rodaPadrao", &Rodas::rodaPadrao)
        .field("corRoda", &Rodas::corRoda)
        .field("corRoda_Glossiness", &Rodas::corRoda_Glossiness)
        .field("corRoda_Metallic", &Rodas::corRoda_Metallic)
        .field("qtdRodasCarro", &Rodas::qtdRodasCarro)
        .field("vectorCorRoda", &Rodas::vectorCorRoda)
        .field("skineedMeshRendererRodas", &Rodas::skineedMeshRendererRodas)
        .field("valorSuspensaoFrente", &Rodas::valorSuspensaoFrente)
        .field("valorSupensaoTras", &Rodas::valorSupensaoTras)
        .field("valorCambagemFrente", &Rodas::valorCambagemFrente)
        .field("valorCambagemTras", &Rodas::valorCambagemTras)
        .field("posRodaFrenteInit", &Rodas::posRodaFrenteInit)
        .field("posRodaTrasInit", &Rodas::posRodaTrasInit)
        .field("tamanhoRoda", &Rodas::tamanhoRoda)
        .field("tamanhoRodaColl", &Rodas::tamanhoRodaColl);
}

void Carro::TamanhoRodas::reflect(eng::RecordBuilder<TamanhoRodas>& r) {
    r.field("tamPneu_0", &TamanhoRodas::tamPneu_0).field("tamCollPneu_0", &TamanhoRodas::tamCollPneu_0);
    r.field("tamPneu_1", &TamanhoRodas::tamPneu_1).field("tamCollPneu_1", &TamanhoRodas::tamCollPneu_1);
    r.field("tamPneu_2", &TamanhoRodas::tamPneu_2).field("tamCollPneu_2", &TamanhoRodas::tamCollPneu_2);
    r.field("tamPneu_3", &TamanhoRodas::tamPneu_3).field("tamCollPneu_3", &TamanhoRodas::tamCollPneu_3);
    r.field("tamPneu_4", &TamanhoRodas::tamPneu_4).field("tamCollPneu_4", &TamanhoRodas::tamCollPneu_4);
    r.field("tamPneu_5", &TamanhoRodas::tamPneu_5).field("tamCollPneu_5", &TamanhoRodas::tamCollPneu_5);
    r.field("tamPneu_6", &TamanhoRodas::tamPneu_6).field("tamCollPneu_6", &TamanhoRodas::tamCollPneu_6);
    r.field("tamPneu_7", &TamanhoRodas::tamPneu_7).field("tamCollPneu_7", &TamanhoRodas::tamCollPneu_7);
    r.field("tamPneu_8", &TamanhoRodas::tamPneu_8).field("tamCollPneu_8", &TamanhoRodas::tamCollPneu_8);
    r.field("tamPneu_9", &TamanhoRodas::tamPneu_9).field("tamCollPneu_9", &TamanhoRodas::tamCollPneu_9);
    r.field("tamPneu_10", &TamanhoRodas::tamPneu_10).field("tamCollPneu_10", &TamanhoRodas::tamCollPneu_10);
    r.field("tamPneu_11", &TamanhoRodas::tamPneu_11).field("tamCollPneu_11", &TamanhoRodas::tamCollPneu_11);
    r.field("tamPneu_12", &TamanhoRodas::tamPneu_12).field("tamCollPneu_12", &TamanhoRodas::tamCollPneu_12);
}

std::pair<float, float> Carro::TamanhoRodas::par(int n) const {
    switch (n) {
        case 0: return {tamPneu_0, tamCollPneu_0};
        case 1: return {tamPneu_1, tamCollPneu_1};
        case 2: return {tamPneu_2, tamCollPneu_2};
        case 3: return {tamPneu_3, tamCollPneu_3};
        case 4: return {tamPneu_4, tamCollPneu_4};
        case 5: return {tamPneu_5, tamCollPneu_5};
        case 6: return {tamPneu_6, tamCollPneu_6};
        case 7: return {tamPneu_7, tamCollPneu_7};
        case 8: return {tamPneu_8, tamCollPneu_8};
        case 9: return {tamPneu_9, tamCollPneu_9};
        case 10: return {tamPneu_10, tamCollPneu_10};
        case 11: return {tamPneu_11, tamCollPneu_11};
        default: return {tamPneu_12, tamCollPneu_12};
    }
}

void Carro::Sons::reflect(eng::RecordBuilder<Sons>& r) {
    r.field("sons", &Sons::sons)
        .field("somSelecionado", &Sons::somSelecionado)
        .field("qtdSons", &Sons::qtdSons)
        .field("corLedSom", &Sons::corLedSom)
        .field("vectorCorLed", &Sons::vectorCorLed)
        .field("ledSomCarroInstalado", &Sons::ledSomCarroInstalado)
        .field("ledSomCarroLigado", &Sons::ledSomCarroLigado)
        .field("ledsSomMeshRender", &Sons::ledsSomMeshRender)
        .field("LedSom_PointLight", &Sons::LedSom_PointLight)
        .field("rgbLedSom", &Sons::rgbLedSom)
        .field("gradientRGBledSom", &Sons::gradientRGBledSom)
        .field("duracao", &Sons::duracao)
        .field("caixaDeSom", &Sons::caixaDeSom)
        .field("numTexturaCorCaixa", &Sons::numTexturaCorCaixa)
        .field("numTexturaCorCorneta", &Sons::numTexturaCorCorneta)
        .field("numTexturaCorTwister", &Sons::numTexturaCorTwister)
        .field("numTexturaAltoFalante", &Sons::numTexturaAltoFalante);
}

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
    r.method("Init", &Carro::Init)
        .method("SetTargetCamera", &Carro::SetTargetCamera)
        .method("ConvertColorToVector3", &Carro::ConvertColorToVector3)
        .method("MudarRodaCarro", &Carro::MudarRodaCarro)
        .method("MudarTamanhoRoda", &Carro::MudarTamanhoRoda)
        .method("TamanhoAro", &Carro::TamanhoAro)
        .method("PosicaoRodaCarroFrente", &Carro::PosicaoRodaCarroFrente)
        .method("PosicaoRodaCarroTras", &Carro::PosicaoRodaCarroTras)
        .method("TalaRoda", &Carro::TalaRoda)
        .method("AtivarAnimatorRodas", &Carro::AtivarAnimatorRodas)
        .method("DesativarAnimatorRodas", &Carro::DesativarAnimatorRodas)
        .method("MudarCorRoda", &Carro::MudarCorRoda)
        .method("MudarTracao", &Carro::MudarTracao)
        .method("MudarCorCarro", &Carro::MudarCorCarro)
        .method("ColocarTexturaCarro", &Carro::ColocarTexturaCarro)
        .method("MudarCorVidro", &Carro::MudarCorVidro)
        .method("Retrovisor", &Carro::Retrovisor)
        .method("NeonCarro", &Carro::NeonCarro)
        .method("NeonCarroAplicar", &Carro::NeonCarroAplicar)
        .method("MudarForroPortaFrente", &Carro::MudarForroPortaFrente)
        .method("MudarForroPortaTras", &Carro::MudarForroPortaTras)
        .method("MudarSomPortaMala", &Carro::MudarSomPortaMala)
        .method("VerificarLonaSomCarro", &Carro::VerificarLonaSomCarro)
        .method("MudarTexturaSomCarro", &Carro::MudarTexturaSomCarro)
        .method("LedSomCarro", &Carro::LedSomCarro)
        .method("LedSomCarroAplicar", &Carro::LedSomCarroAplicar)
        .method("ChangerColorLedsSom", &Carro::ChangerColorLedsSom)
        .method("LedRGBOnOff", &Carro::LedRGBOnOff)
        .method("DesativarRGBLedSom", &Carro::DesativarRGBLedSom)
        .method("AtivarMeshRenderLedSom", &Carro::AtivarMeshRenderLedSom)
        .method("DesativarMeshRenderLedSom", &Carro::DesativarMeshRenderLedSom)
        .method("AbafarSom", &Carro::AbafarSom)
        .method("DesabafarSom", &Carro::DesabafarSom)
        .method("MudarRonco", &Carro::MudarRonco);
}

// ---- single instance ----

Carro* Carro::Instance() { return instance_.get(); }

void Carro::SetInstance(Carro* c) { instance_ = c; }

SaveController* Carro::save() {
    if (!saveController) saveController = SaveController::Instance();
    return saveController.get();
}

// ---- checking stored numbers ----

int Carro::conferirVariante(int numero, int maximo, int padrao, const char* oque) const {
    return conferirNumeroVariante(VeiculoNoAviso{"Carro", "car", gameObject().name(), carro.idCarro},
                  numero, maximo, padrao, oque);
}

int Carro::conferirTextura(int numero, bool altoFalante, int padrao, const char* tipo) const {
    return conferirNumeroTextura(VeiculoNoAviso{"Carro", "car", gameObject().name(), carro.idCarro},
                  numero, altoFalante, padrao, tipo);
}

int Carro::conferirTamanhoPneu(int tamanho) const {
    return conferirNumeroTamanhoPneu(VeiculoNoAviso{"Carro", "car", gameObject().name(), carro.idCarro},
                  tamanho, TamanhoRodas::kTamanhos, tamanhoPneuTemplate_);
}

// ---- lifecycle ----

void Carro::Awake() {
    tamanhoPneuTemplate_ = rodas.tamanhoPneu;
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

void Carro::Init() {
    // 1. The rigid body and its mass, which the tow truck restores later.
    carro.rigidCarro = GetComponent<eng::Rigidbody>();
    if (auto* rb = carro.rigidCarro.get()) carro.massRigid = rb->mass();

    SaveController* s = save();
    if (!s) {
        eng::log::error("Carro \"{}\" (car {}): no SaveController in the scene; the car keeps its template look",
                        gameObject().name(), carro.idCarro);
        return;
    }
    const int id = carro.idCarro;
    const auto& peca = s->pecaCarro;
    const auto& cores = s->coresPeca;
    const auto& som = s->coresSom;

    // 2. The skin: every other stored value exists once per skin.
    carroSkin.numSkin = s->GetSkinCarro(id);
    if (carroSkin.numSkin != 0 &&
        (carroSkin.numSkin < 0 || static_cast<size_t>(carroSkin.numSkin) >= carroSkin.skinsTextura.size())) {
        eng::log::warn("Carro \"{}\" (car {}): stored skin {} has no texture (skins 0..{}); using no skin",
                       gameObject().name(), id, carroSkin.numSkin,
                       carroSkin.skinsTextura.empty() ? 0 : static_cast<int>(carroSkin.skinsTextura.size()) - 1);
        carroSkin.numSkin = 0;
    }

    // 3.
    if (jeitoNovo) ColocarTexturaCarro();

    // 4. Driving set-up, which the menu's display car goes without.
    if (!carro.carroMenu) {
        if (auto* p = PersonagemController::Instance())
            if (auto* go = p->personagem.player.get()) player.playerAnimator = go->GetComponent<eng::Animator>();
        if (!carro.carroDentroOficina) Invoke("DesativarAnimatorRodas", 10.0f);
        // An open boot keeps the music clear, also when start-up runs again after a skin change.
        if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(carro.portaMalaAbafaSom && !carro.portaMalaAberto);
        ativar(ronco.roncos.get(), true);
        if (auto* t = player.posPlayerDentro.get()) t->gameObject().SetActive(true);
        if (auto* t = player.posPlayerFora.get()) t->gameObject().SetActive(true);
    }

    // 5. The wheel animators.
    rodas.flAnimator = animatorDe(rodas.FL);
    rodas.frAnimator = animatorDe(rodas.FR);
    rodas.rlAnimator = animatorDe(rodas.RL);
    rodas.rrAnimator = animatorDe(rodas.RR);

    // 6. Rim size, wheel offsets and rim width.
    TamanhoAro(s->GetPecaFloat(id, peca.tamanhoAro));
    PosicaoRodaCarroFrente(s->GetPecaFloat(id, peca.offSetRoda_Dianteira));
    PosicaoRodaCarroTras(s->GetPecaFloat(id, peca.offSetRoda_Traseira));
    TalaRoda(s->GetPecaFloat(id, peca.talaRoda));

    // 7, 8. Suspension and camber go straight to the car controller.
    rodas.valorSuspensaoFrente = s->GetPecaFloat(id, peca.suspensaoFrente);
    rodas.valorSupensaoTras = s->GetPecaFloat(id, peca.suspensaoTras);
    rodas.valorCambagemFrente = s->GetPecaFloat(id, peca.cambagemFrente);
    rodas.valorCambagemTras = s->GetPecaFloat(id, peca.cambagemTras);
    if (auto* cc = carro.controladorCarro.get()) {
        pkg::CarCustomization::SetFrontSuspensionsDistances(*cc, rodas.valorSuspensaoFrente);
        pkg::CarCustomization::SetRearSuspensionsDistances(*cc, rodas.valorSupensaoTras);
        pkg::CarCustomization::SetFrontCambers(*cc, rodas.valorCambagemFrente);
        pkg::CarCustomization::SetRearCambers(*cc, rodas.valorCambagemTras);
    }

    // 9, 10. Paint and rim colour with their finishes.
    carro.corCarro = s->GetCor(id, cores.carro);
    carro.vectorCorCarro = ConvertColorToVector3(carro.corCarro);
    carro.corCarro_Glossiness = s->GetSmoothnes(id, cores.carro);
    carro.corCarro_Metallic = s->GetMetalic(id, cores.carro);
    rodas.corRoda = s->GetCor(id, cores.roda);
    rodas.vectorCorRoda = ConvertColorToVector3(rodas.corRoda);
    rodas.corRoda_Glossiness = s->GetSmoothnes(id, cores.roda);
    rodas.corRoda_Metallic = s->GetMetalic(id, cores.roda);

    // 11. Rim and tyre size.
    rodas.rodaSelecionada = s->GetPeca(id, peca.roda);
    rodas.qtdRodasCarro = qtdFilhos(raizRoda(rodas.FL)) - 2;
    rodas.tamanhoPneu = s->GetPeca(id, peca.tamanhoRoda);
    rodas.rodaSelecionada = conferirVariante(rodas.rodaSelecionada, rodas.qtdRodasCarro, rodas.rodaPadrao, "stored rim");
    rodas.tamanhoPneu = conferirTamanhoPneu(rodas.tamanhoPneu);

    // 12. Glass colour; its alpha is the tint, stored on its own.
    carro.corVidro = s->GetCor(id, cores.vidro);
    carro.corVidro.a = s->GetAlfaVidro(id);
    carro.vectorCorVidro = ConvertColorToVector3(carro.corVidro);
    carro.alfaVidro = carro.corVidro.a;

    // 13. Headlights.
    sinalizadores.corFarolCarro = s->GetCor(id, cores.farol);
    sinalizadores.vectorCorFarol = ConvertColorToVector3(sinalizadores.corFarolCarro);
    if (auto* cc = carro.controladorCarro.get()) pkg::CarCustomization::SetHeadlightsColor(*cc, sinalizadores.corFarolCarro);

    // 14. Sound system and its four textures.
    sonsCarro.qtdSons = qtdFilhos(sonsCarro.sons.get()) - 1;
    sonsCarro.somSelecionado = conferirVariante(s->GetPeca(id, peca.somPortaMala), sonsCarro.qtdSons, 0, "stored sound system");
    sonsCarro.numTexturaCorCaixa = conferirTextura(s->GetTexturaSom(id, som.corCaixa), false, kTexturaPadraoCaixa, "stored box");
    sonsCarro.numTexturaCorCorneta = conferirTextura(s->GetTexturaSom(id, som.corCorneta), false, kTexturaPadraoCorneta, "stored horn");
    sonsCarro.numTexturaCorTwister = conferirTextura(s->GetTexturaSom(id, som.corTwister), false, kTexturaPadraoTwister, "stored tweeter");
    sonsCarro.numTexturaAltoFalante =
        conferirTextura(s->GetTexturaSom(id, som.AltoFalante), true, kTexturaPadraoAltoFalante, "stored speaker");

    // 15. Engine roar.
    ronco.qtdRoncos = qtdFilhos(ronco.roncos.get()) - 1;
    ronco.roncoSelecionado = conferirVariante(s->GetPeca(id, peca.ronco), ronco.qtdRoncos, ronco.roncoInicial, "stored engine roar");

    // 16, 17. Neon and sound-system LEDs.
    neonCarro.neonCarroInstalado = s->GetPecaBool(id, peca.neon);
    neonCarro.corNeon = s->GetCor(id, cores.neon);
    neonCarro.vectorCorNeon = ConvertColorToVector3(neonCarro.corNeon);
    sonsCarro.ledSomCarroInstalado = s->GetPecaBool(id, peca.ledSom);
    sonsCarro.corLedSom = s->GetCor(id, cores.ledSom);
    sonsCarro.vectorCorLed = ConvertColorToVector3(sonsCarro.corLedSom);

    // 18. Door trims.
    portas.qtdForros = qtdFilhos(portas.forrosL.get()) - 1;
    portas.forroFrenteSelecionado =
        conferirVariante(s->GetPeca(id, peca.forroPortaFrente), portas.qtdForros, 0, "stored front door trim");
    portas.forroTrasSelecionado = conferirVariante(s->GetPeca(id, peca.forroPortaTras), portas.qtdForros, 0, "stored rear door trim");

    // 19. The trims ride on their doors.
    auto prender = [](const eng::Ref<eng::GameObject>& forros, const eng::Ref<eng::GameObject>& porta) {
        if (forros && porta) forros->transform().SetParent(&porta->transform());
    };
    prender(portas.forrosL, portas.portaL);
    prender(portas.forrosR, portas.portaR);
    if (portas.qtdPortas == 4) {
        prender(portas.forrosL02, portas.portaL02);
        prender(portas.forrosR02, portas.portaR02);
    }

    // 20. A fitted neon starts lit.
    neonCarro.neonCarroLigado = neonCarro.neonCarroInstalado;
    NeonCarro(neonCarro.neonCarroLigado);

    // 21.
    carro.numTracao = s->GetPeca(id, peca.tracao);

    // 22 to 28: put everything on the model; the variant operations store their values again.
    AplicarCorCarro();
    AplicarCorVidro();
    MudarTamanhoRoda(rodas.tamanhoPneu);
    MudarRodaCarro(rodas.rodaSelecionada);
    AplicarCorRoda();
    AplicarRonco();
    MudarSomPortaMala(sonsCarro.somSelecionado);
    MudarForroPortaFrente(portas.forroFrenteSelecionado);
    if (portas.qtdPortas == 4) MudarForroPortaTras(portas.forroTrasSelecionado);
    carro.retrovisorRealista = false;
    AplicarRetrovisor();
    MudarTracao(carro.numTracao);

    // 29.
    if (!carro.carroDentroOficina) StartCoroutine(RotinaInicio());
}

eng::Routine Carro::RotinaInicio() {
    co_await eng::WaitSeconds{0.3f};
    // The car takes no driving input until the scene state hands control back once the player sits in it.
    if (auto* cc = carro.controladorCarro.get()) cc->canControl = false;
    const auto veiculos = pkg::VehicleSceneManager::AllVehicles();
    Carro* primeiro = veiculos.empty() ? nullptr : veiculos.front()->GetComponent<Carro>();
    if (primeiro) SetInstance(primeiro);
    else
        eng::log::warn("Carro \"{}\": no registered vehicle carries a Carro; the current car stays as it is", gameObject().name());
}

void Carro::Update() {
    if (intervaloFrames <= 0 || eng::Time::frameCount() % intervaloFrames != 0) return;
    const double agora = eng::Time::timeAsDouble();
    if (neonCarro.oscNeonCarro)
        if (auto* luz = neonCarro.neon.get()) luz->intensity = static_cast<float>(20.0 + 80.0 * triangulo(agora));
    if (sonsCarro.rgbLedSom)
        cicloLedSom(sonsCarro.gradientRGBledSom, sonsCarro.duracao, sonsCarro.corLedSom, sonsCarro.ledsSomMeshRender.get(),
                    sonsCarro.LedSom_PointLight.get());
}

// The tow truck's deck zone registers the first car that drives into it.
void Carro::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("CarroNoReboque")) return;
    Carretinha* reboque = other.GetComponentInParent<Carretinha>();
    if (!reboque) reboque = Carretinha::Instance();
    if (reboque && !reboque->carroEmCimaReboque) reboque->carroEmCimaReboque = this;
}

void Carro::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("CarroNoReboque")) return;
    Carretinha* reboque = other.GetComponentInParent<Carretinha>();
    if (!reboque) reboque = Carretinha::Instance();
    if (reboque) reboque->carroEmCimaReboque.reset();
}

void Carro::SetTargetCamera() {
    if (auto* cam = eng::FindObjectOfType<pkg::DrivingCamera>()) cam->SetTarget(carro.carroGameObject.get());
}

// ---- wheels, tyres and drive ----

std::array<eng::Animator*, 4> Carro::animatorsRodas() const {
    return {rodas.flAnimator.get(), rodas.frAnimator.get(), rodas.rlAnimator.get(), rodas.rrAnimator.get()};
}

void Carro::MudarRodaCarro(int roda) {
    rodas.qtdRodasCarro = qtdFilhos(raizRoda(rodas.FL)) - 2;
    roda = conferirVariante(roda, rodas.qtdRodasCarro, rodas.rodaPadrao, "rim");
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.roda, roda);
    rodas.rodaSelecionada = roda;
    AplicarRoda();
}

void Carro::AplicarRoda() {
    aplicarAros({&rodas.FL, &rodas.FR, &rodas.RL, &rodas.RR}, 4, rodas.qtdRodasCarro, rodas.rodaSelecionada,
                rodas.skineedMeshRendererRodas);
}

void Carro::MudarTamanhoRoda(int tamanho) {
    rodas.tamanhoPneu = tamanho;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.tamanhoRoda, tamanho);
    AplicarTamanhoPneu();
}

void Carro::AplicarTamanhoPneu() {
    // A size outside the table keeps the previous scale and radius (and re-applies them).
    lerTamanhoPneu(tamanhoRodas, rodas.tamanhoPneu, rodas.tamanhoRoda, rodas.tamanhoRodaColl);
    escalarRodas({&rodas.FL, &rodas.FR, &rodas.RL, &rodas.RR}, 4, rodas.tamanhoRoda);
    if (auto* cc = carro.controladorCarro.get())
        for (eng::WheelCollider* w : cc->wheels())
            if (w) w->setRadius(rodas.tamanhoRodaColl);
}

void Carro::TamanhoAro(float valor) { definirFloatRodas(animatorsRodas(), kAro, valor); }

void Carro::PosicaoRodaCarroFrente(float valor) {
    for (eng::Animator* a : {rodas.flAnimator.get(), rodas.frAnimator.get()})
        if (a) a->SetFloat(kFora, valor);
}

void Carro::PosicaoRodaCarroTras(float valor) {
    for (eng::Animator* a : {rodas.rlAnimator.get(), rodas.rrAnimator.get()})
        if (a) a->SetFloat(kFora, valor);
}

void Carro::TalaRoda(float valor) { definirFloatRodas(animatorsRodas(), kTala, valor); }

void Carro::AtivarAnimatorRodas() { ativarAnimatorsRodas(animatorsRodas(), true); }

void Carro::DesativarAnimatorRodas() { ativarAnimatorsRodas(animatorsRodas(), false); }

void Carro::MudarCorRoda() { AplicarCorRoda(); }

void Carro::AplicarCorRoda() {
    pintarAros(rodas.skineedMeshRendererRodas, rodas.corRoda, rodas.corRoda_Glossiness, rodas.corRoda_Metallic);
    rodas.vectorCorRoda = ConvertColorToVector3(rodas.corRoda);
}

void Carro::MudarTracao(int tracao) {
    carro.numTracao = tracao;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.tracao, tracao);
    AplicarTracao();
}

void Carro::AplicarTracao() {
    auto* cc = carro.controladorCarro.get();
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

void Carro::AplicarSkinItem() {
    if (carroSkin.numSkin == 2) ativar(carroSkin.skinItem.get(), true);
    else if (carroSkin.numSkin == 1) ativar(carroSkin.skinItem.get(), false);
}

void Carro::AplicarCorCarro() {
    const int skin = carroSkin.numSkin;
    const eng::Texture* texturaSkin = nullptr;
    if (skin > 0 && static_cast<size_t>(skin) < carroSkin.skinsTextura.size()) texturaSkin = carroSkin.skinsTextura[static_cast<size_t>(skin)];
    for (const auto& r : carro.skinnedMeshRendererCarro) {
        if (!r) continue;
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
                m->SetTexture("_Skin", nullptr);
                m->SetColor("_CorVeiculo", carro.corCarro);
                ativar(carroSkin.skinItem.get(), false);
            }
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
    carro.vectorCorCarro = ConvertColorToVector3(carro.corCarro);
}

void Carro::ColocarTexturaCarro() {
    for (const auto& r : carro.skinnedMeshRendererCarro)
        if (eng::Material* m = r ? r->findMaterial(kMaterialVeiculos) : nullptr) m->SetTexture("_Textura", carro.texturaCarro);
    if (auto* v = carro.volante.get())
        if (eng::Material* m = v->material()) m->SetTexture("_Textura", carro.texturaCarro);
}

void Carro::MudarCorVidro() { AplicarCorVidro(); }

void Carro::AplicarCorVidro() {
    for (const auto& r : carro.skinnedMeshRendererCarro)
        if (eng::Material* m = r ? r->findMaterial(kCorVidro) : nullptr) m->setColor(carro.corVidro);
    carro.vectorCorVidro = ConvertColorToVector3(carro.corVidro);
}

void Carro::Retrovisor(bool realista) {
    carro.retrovisorRealista = realista;
    AplicarRetrovisor();
}

void Carro::AplicarRetrovisor() {
    ativar(carro.retrovisor.get(), carro.retrovisorRealista);
    if (carro.skinnedMeshRendererCarro.empty() || !carro.skinnedMeshRendererCarro[0]) return;
    eng::Material* m = carro.skinnedMeshRendererCarro[0]->findMaterial(jeitoNovo ? kMaterialVeiculos : kRetrovisorFuncional);
    SaveController* s = save();
    if (!m || !s) return;
    m->SetTexture(jeitoNovo ? "_RetrovisorTextura" : "_MainTex", carro.retrovisorRealista ? s->retrovisorRealista : s->retrovisorFake);
}

// ---- neon ----

void Carro::NeonCarro(bool ligado) {
    neonCarro.neonCarroLigado = ligado;
    NeonCarroAplicar();
}

void Carro::NeonCarroAplicar() {
    auto* luz = neonCarro.neon.get();
    auto* sombraProjetor = sombra.projetorSombra.get();
    if (neonCarro.neonCarroLigado) {
        if (luz) {
            luz->setEnabled(true);
            luz->color = neonCarro.corNeon;
        }
        if (sombraProjetor) sombraProjetor->setEnabled(false);
    } else {
        if (luz) luz->setEnabled(false);
        if (sombraProjetor) sombraProjetor->setEnabled(true);
    }
}

// ---- door trims ----

void Carro::MostrarForros(eng::GameObject* esquerda, eng::GameObject* direita, int selecionado) {
    for (int i = 0; i <= portas.qtdForros; ++i) {
        ativar(filho(esquerda, i), false);
        ativar(filho(direita, i), false);
    }
    ativar(filho(esquerda, selecionado), true);
    ativar(filho(direita, selecionado), true);
}

void Carro::MudarForroPortaFrente(int forro) {
    portas.qtdForros = qtdFilhos(portas.forrosL.get()) - 1;
    forro = conferirVariante(forro, portas.qtdForros, 0, "front door trim");
    portas.forroFrenteSelecionado = forro;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.forroPortaFrente, forro);
    MostrarForros(portas.forrosL.get(), portas.forrosR.get(), forro);
}

void Carro::MudarForroPortaTras(int forro) {
    portas.qtdForros = qtdFilhos(portas.forrosL.get()) - 1;
    forro = conferirVariante(forro, portas.qtdForros, 0, "rear door trim");
    portas.forroTrasSelecionado = forro;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.forroPortaTras, forro);
    MostrarForros(portas.forrosL02.get(), portas.forrosR02.get(), forro);
}

// ---- sound system, LEDs and engine roar ----

void Carro::MudarSomPortaMala(int somNum) {
    sonsCarro.qtdSons = qtdFilhos(sonsCarro.sons.get()) - 1;
    somNum = conferirVariante(somNum, sonsCarro.qtdSons, 0, "sound system");
    sonsCarro.somSelecionado = somNum;
    if (auto* s = save()) s->SetPeca(carro.idCarro, s->pecaCarro.somPortaMala, somNum);
    AplicarSomPortaMala();
}

void Carro::AplicarSomPortaMala() {
    aplicarVarianteSom(sonsCarro.sons.get(), sonsCarro.qtdSons, sonsCarro.somSelecionado, sonsCarro.corLedSom,
                       {sonsCarro.caixaDeSom, sonsCarro.ledsSomMeshRender, sonsCarro.LedSom_PointLight});

    if (extraCarro.temLona) VerificarLonaSomCarro();

    instalarLedSom(sonsCarro.ledsSomMeshRender.get(), sonsCarro.LedSom_PointLight.get(), sonsCarro.ledSomCarroInstalado,
                   sonsCarro.corLedSom, sonsCarro.ledSomCarroLigado, [this] { LedSomCarroAplicar(); });

    MudarTexturaSomCarro(sonsCarro.numTexturaCorCaixa, "CorCaixa");
    MudarTexturaSomCarro(sonsCarro.numTexturaCorCorneta, "CorCorneta");
    MudarTexturaSomCarro(sonsCarro.numTexturaCorTwister, "CorTwister");
    MudarTexturaSomCarro(sonsCarro.numTexturaAltoFalante, "AltoFalante");
}

void Carro::MudarTexturaSomCarro(int numero, std::string tipo) {
    SaveController* s = save();
    const SaveController::CoresSom slots = s ? s->coresSom : SaveController::CoresSom{};
    const ParteTexturaSom p = parteTexturaSom(tipo, {&sonsCarro.numTexturaCorCaixa, &sonsCarro.numTexturaCorCorneta,
                                                     &sonsCarro.numTexturaCorTwister, &sonsCarro.numTexturaAltoFalante});
    if (p.campo) {
        const int slot[] = {slots.corCaixa, slots.corCorneta, slots.corTwister, slots.AltoFalante};
        const int padrao[] = {kTexturaPadraoCaixa, kTexturaPadraoCorneta, kTexturaPadraoTwister, kTexturaPadraoAltoFalante};
        *p.campo = conferirTextura(numero, p.altoFalante(), padrao[p.parte], tipo.c_str());
        if (s) s->SetTexturaSom(carro.idCarro, slot[p.parte], *p.campo);
    }
    AplicarTexturasSom();
}

void Carro::AplicarTexturasSom() {
    aplicarTexturasCaixa(sonsCarro.caixaDeSom.get(), sonsCarro.numTexturaCorCaixa, sonsCarro.numTexturaCorCorneta,
                         sonsCarro.numTexturaCorTwister, sonsCarro.numTexturaAltoFalante);
}

void Carro::LedSomCarro(bool ligado) {
    sonsCarro.ledSomCarroLigado = ligado;
    LedSomCarroAplicar();
}

void Carro::LedSomCarroAplicar() {
    aplicarLedSom(sonsCarro.ledsSomMeshRender.get(), sonsCarro.LedSom_PointLight.get(), sonsCarro.ledSomCarroLigado,
                  sonsCarro.corLedSom, sonsCarro.rgbLedSom);
}

void Carro::ChangerColorLedsSom(eng::Color c) {
    sonsCarro.corLedSom = c;
    sonsCarro.vectorCorLed = ConvertColorToVector3(c);
}

void Carro::LedRGBOnOff() {
    sonsCarro.rgbLedSom = !sonsCarro.rgbLedSom;
    if (!sonsCarro.rgbLedSom) DesativarRGBLedSom();
}

void Carro::DesativarRGBLedSom() {
    if (auto* s = save()) sonsCarro.corLedSom = s->GetCor(carro.idCarro, s->coresPeca.ledSom);
}

void Carro::AtivarMeshRenderLedSom() {
    if (auto* r = sonsCarro.ledsSomMeshRender.get()) r->setEnabled(true);
}

void Carro::DesativarMeshRenderLedSom() {
    if (auto* r = sonsCarro.ledsSomMeshRender.get()) r->setEnabled(false);
}

void Carro::AbafarSom() {
    if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(carro.portaMalaAbafaSom);
}

void Carro::DesabafarSom() {
    if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(false);
}

void Carro::VerificarLonaSomCarro() {
    if (carro.carroMenu) return;
    auto cabe = [&](std::initializer_list<int> sistemas) {
        return std::find(sistemas.begin(), sistemas.end(), sonsCarro.somSelecionado) != sistemas.end();
    };
    bool pode;
    switch (carro.idCarro) {
        case 0: pode = cabe({0, 1, 11, 14, 15, 16}); break;
        case 2: {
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
    ronco.qtdRoncos = qtdFilhos(ronco.roncos.get()) - 1;
    ronco.roncoSelecionado = conferirVariante(roncoNum, ronco.qtdRoncos, ronco.roncoInicial, "engine roar");
    AplicarRonco();
}

void Carro::AplicarRonco() {
    eng::GameObject* roncos = ronco.roncos.get();
    for (int i = 0; i <= ronco.qtdRoncos; ++i) ativar(filho(roncos, i), false);
    eng::GameObject* atual = filho(roncos, ronco.roncoSelecionado);
    ativar(atual, true);
    SaveController* s = save();
    if (!atual || !s) return;
    const float volume = s->GetVolumeRoncoCarro();
    if (auto* motor = atual->GetComponent<Motorvoz_mobile>()) motor->masterVolume = volume;
    eng::GameObject* turbo = filho(atual, 0);
    if (!turbo) return;
    if (auto* t = turbo->GetComponent<TurboCharger_mobile>()) t->masterVolume = volume;
    turbo->SetActive(s->GetPecaBool(carro.idCarro, s->pecaCarro.turbo));
}

// ---- content checks ----

void Carro::CheckContent(std::vector<std::string>& problems) const {
    auto problema = [&](std::string p) { problems.push_back(std::move(p)); };
    const eng::GameObject& self = gameObject();
    if (!self.GetComponent<pkg::CarController>()) problema("the car's object has no CarController");
    if (!self.GetComponent<eng::Rigidbody>()) problema("the car's object has no Rigidbody");

    // Wheels: model root with animator, at least one rim plus the extra child, a renderer on each rim.
    const std::pair<const char*, const eng::Ref<eng::GameObject>*> rodasT[] = {
        {"FL", &rodas.FL}, {"FR", &rodas.FR}, {"RL", &rodas.RL}, {"RR", &rodas.RR}};
    int qtdRodas = -1;
    for (const auto& [nome, roda] : rodasT) {
        if (!*roda) {
            problema(std::string("rodas.") + nome + " is empty");
            continue;
        }
        eng::GameObject* raiz = raizRoda(*roda);
        if (!raiz) {
            problema(std::string("rodas.") + nome + " has no wheel model root (child 0)");
            continue;
        }
        if (!raiz->GetComponent<eng::Animator>()) problema(std::string("rodas.") + nome + " wheel model root has no Animator");
        const int n = qtdFilhos(raiz) - 2;
        if (n < 0) {
            problema(std::string("rodas.") + nome + " needs at least one rim and the extra child under its model root");
            continue;
        }
        if (qtdRodas < 0) qtdRodas = n;
        else if (n != qtdRodas)
            problema(std::string("rodas.") + nome + " has " + std::to_string(n + 1) + " rims; FL has " + std::to_string(qtdRodas + 1));
        for (int i = 0; i <= n; ++i) {
            auto* r = rendererDe<eng::SkinnedMeshRenderer>(filho(raiz, i));
            if (!r) problema(std::string("rodas.") + nome + " rim " + std::to_string(i) + " has no SkinnedMeshRenderer");
            else if (r->sharedMaterials().empty() || !r->sharedMaterials().front())
                problema(std::string("rodas.") + nome + " rim " + std::to_string(i) + " has no rim material");
        }
    }
    if (qtdRodas >= 0 && (rodas.rodaPadrao < 0 || rodas.rodaPadrao > qtdRodas))
        problema("rodas.rodaPadrao " + std::to_string(rodas.rodaPadrao) + " is outside the rims 0.." + std::to_string(qtdRodas));
    if (rodas.tamanhoPneu < 0 || rodas.tamanhoPneu >= TamanhoRodas::kTamanhos)
        problema("rodas.tamanhoPneu " + std::to_string(rodas.tamanhoPneu) + " is outside the tyre sizes 0..12");
    for (int n = 0; n < TamanhoRodas::kTamanhos; ++n)
        if (!(tamanhoRodas.par(n).first > 0) || !(tamanhoRodas.par(n).second > 0))
            problema("tamanhoRodas: tyre size " + std::to_string(n) + " needs a positive scale and radius");
    if (carro.numTracao < 1 || carro.numTracao > 3)
        problema("carro.numTracao " + std::to_string(carro.numTracao) + " is not 1 (front), 2 (rear) or 3 (all-wheel)");

    // Body renderers.
    if (carro.skinnedMeshRendererCarro.empty()) problema("carro.skinnedMeshRendererCarro is empty");
    for (size_t i = 0; i < carro.skinnedMeshRendererCarro.size(); ++i)
        if (!carro.skinnedMeshRendererCarro[i]) problema("carro.skinnedMeshRendererCarro." + std::to_string(i) + " is empty");

    // Sound systems: child 0 is "none"; variant 1 must exist (variant 0 borrows its parts).
    const eng::GameObject* sons = sonsCarro.sons.get();
    if (!sons) problema("sonsCarro.sons is empty");
    else if (qtdFilhos(sons) < 2) problema("sonsCarro.sons needs the \"none\" child 0 and at least sound system 1");
    for (int i = 1; i < qtdFilhos(sons); ++i) {
        const std::string v = "sonsCarro.sons variant " + std::to_string(i);
        eng::GameObject* var = filho(sons, i);
        eng::GameObject* fita = filho(var, 1);
        if (!rendererDe<eng::SkinnedMeshRenderer>(filho(var, 0))) problema(v + ": child 0 has no speaker box SkinnedMeshRenderer");
        if (!fita || !fita->GetComponent<eng::MeshRenderer>()) problema(v + ": child 1 has no LED strip MeshRenderer");
        eng::GameObject* luz = filho(fita, 0);
        if (!luz || !luz->GetComponent<eng::Light>()) problema(v + ": child 1 has no LED Light as its child 0");
    }
    if (!(sonsCarro.duracao > 0)) problema("sonsCarro.duracao must be above 0");

    // Engine roars.
    const eng::GameObject* roncos = ronco.roncos.get();
    if (!roncos) problema("ronco.roncos is empty");
    else if (qtdFilhos(roncos) < 1) problema("ronco.roncos has no engine roar");
    for (int i = 0; i < qtdFilhos(roncos); ++i) {
        eng::GameObject* var = filho(roncos, i);
        const std::string v = "ronco.roncos variant " + std::to_string(i);
        if (!var->GetComponent<Motorvoz_mobile>()) problema(v + " has no Motorvoz_mobile");
        eng::GameObject* turbo = filho(var, 0);
        if (!turbo || !turbo->GetComponent<TurboCharger_mobile>()) problema(v + " has no turbo (child 0 with TurboCharger_mobile)");
    }
    if (roncos && qtdFilhos(roncos) >= 1 && (ronco.roncoInicial < 0 || ronco.roncoInicial >= qtdFilhos(roncos)))
        problema("ronco.roncoInicial " + std::to_string(ronco.roncoInicial) + " is outside the roars 0.." +
                 std::to_string(qtdFilhos(roncos) - 1));

    // Doors and trims: every group has as many trims as forrosL.
    if (portas.qtdPortas != 2 && portas.qtdPortas != 4) problema("portas.qtdPortas must be 2 or 4");
    const int trims = qtdFilhos(portas.forrosL.get());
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
    if (portas.qtdPortas == 4) {
        grupo("forrosL02", portas.forrosL02, portas.portaL02, "portaL02");
        grupo("forrosR02", portas.forrosR02, portas.portaR02, "portaR02");
    }

    // Skins, neon and shadow.
    if (carroSkin.skinsTextura.size() > 2 && !carroSkin.skinItem) problema("carroSkin: skin 2 needs carroSkin.skinItem");
    if (!neonCarro.neon) problema("neonCarro.neon is empty");
    if (!sombra.projetorSombra) problema("sombra.projetorSombra is empty");
}
