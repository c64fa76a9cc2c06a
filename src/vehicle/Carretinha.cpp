/*
 * Puts the stored choices on the current trailer and runs its deck. Awake makes the new trailer
 * current; Start calls Init, which reads the skin, then the colours and parts, and only then
 * changes the model. Later changes go through thin wrappers around the shared wheel and sound
 * sets. The deck works in stages: UsarReboque flips `abrirReboque` and starts the animation,
 * DescerSubirCarretinha re-parents the car and switches the bodies, and after a raise a delayed
 * DesativarFisicaCarroNoReboque fixes the car. Those later stages read the flag again, so it must
 * be flipped first.
 */
#include "vehicle/Carretinha.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ChavesAtuais.h"
#include "game/SaveController.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/Carro.h"
#include "vehicle/GuardaPecas.h"
#include "vehicle/PecasVeiculo.h"
#include "vehicle/TruckTrailer.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(Carretinha, "Carretinha")

eng::Ref<Carretinha> Carretinha::instance_;

namespace {

constexpr int32_t kMalaCarretinha = eng::animatorParamId("malaCarretinha");
constexpr int32_t kReboque = eng::animatorParamId("reboque");

// The paint is found by this exact material name. When no material of the body matches,
// AplicarCorCarretinha leaves the model as it is and only refreshes the colour vector.
constexpr const char* kCorCarretinha = "CorCarretinha (Instance)";

}  // namespace

// ---- reflection ----

void Carretinha::CarretinhaConfig::reflect(eng::RecordBuilder<CarretinhaConfig>& r) {
    r.field("carretinhaMenu", &CarretinhaConfig::carretinhaMenu)
        .field("animatorCarretinha", &CarretinhaConfig::animatorCarretinha)
        .field("skinnedMeshRendererCarretinha", &CarretinhaConfig::skinnedMeshRendererCarretinha)
        .field("corCarretinha", &CarretinhaConfig::corCarretinha)
        .field("vectorCorCarretinha", &CarretinhaConfig::vectorCorCarretinha)
        .field("corCarretinha_Glossiness", &CarretinhaConfig::corCarretinha_Glossiness)
        .field("corCarretinha_Metallic", &CarretinhaConfig::corCarretinha_Metallic)
        .field("portaMalaFloat", &CarretinhaConfig::portaMalaFloat)
        .field("portaMalaAberto", &CarretinhaConfig::portaMalaAberto)
        .field("abrirReboque", &CarretinhaConfig::abrirReboque);
}

void Carretinha::Reboque::reflect(eng::RecordBuilder<Reboque>& r) {
    r.field("carretinhaReboque", &Reboque::carretinhaReboque)
        .field("hidraulicaReboque", &Reboque::hidraulicaReboque)
        .field("collCarroEmCimaReboque", &Reboque::collCarroEmCimaReboque)
        .field("posCarroEmCimaReboque", &Reboque::posCarroEmCimaReboque);
}

void Carretinha::Rodas::reflect(eng::RecordBuilder<Rodas>& r) {
    r.field("qtdRodas", &Rodas::qtdRodas);
    campos(r, "qtdRodasCarretinha");
}

void Carretinha::Som::reflect(eng::RecordBuilder<Som>& r) { campos(r, "caixaDeSomCarretinha", "ledSomCarretinhaInstalado"); }

void Carretinha::CarretinhaSkin::reflect(eng::RecordBuilder<CarretinhaSkin>& r) {
    r.field("numSkin", &CarretinhaSkin::numSkin)
        .field("skinsTextura", &CarretinhaSkin::skinsTextura)
        .field("skinItem", &CarretinhaSkin::skinItem);
}

void Carretinha::reflect(eng::ComponentBuilder<Carretinha>& r) {
    // `saveController`, `intervaloFrames` and `tamanhoPneuTemplate_` are not registered here: they
    // are run-time state that the component fills or keeps by itself.
    r.field("idCarretinha", &Carretinha::idCarretinha)
        .field("truckTrailer", &Carretinha::truckTrailer)
        .field("colisorEngate", &Carretinha::colisorEngate)
        .field("rigidCarretinha", &Carretinha::rigidCarretinha)
        .field("carroEngatado", &Carretinha::carroEngatado)
        .field("carroEmCimaReboque", &Carretinha::carroEmCimaReboque)
        .field("temPortaMala", &Carretinha::temPortaMala)
        .field("carretinha", &Carretinha::carretinha)
        .field("reboque", &Carretinha::reboque)
        .field("rodas", &Carretinha::rodas)
        .field("som", &Carretinha::som)
        .field("tamanhoRodas", &Carretinha::tamanhoRodas)
        .field("carretinhaSkin", &Carretinha::carretinhaSkin)
        .field("tpsDistance", &Carretinha::tpsDistance)
        .field("tpsHeight", &Carretinha::tpsHeight);
    registrarOperacoesComuns(r);
    // DescerSubirCarretinha hands the last of these names to Invoke as a string, so renaming that
    // method means changing both places.
    r.method("MudarRodaCarretinha", &Carretinha::MudarRodaCarretinha)
        .method("MudarCorCarretinha", &Carretinha::MudarCorCarretinha)
        .method("MudarSomCarretinha", &Carretinha::MudarSomCarretinha)
        .method("MudarTexturaSomCarretinha", &Carretinha::MudarTexturaSomCarretinha)
        .method("LedSomCarretinha", &Carretinha::LedSomCarretinha)
        .method("LedSomCarretinhaAplicar", &Carretinha::LedSomCarretinhaAplicar)
        .method("AbrirPortaMala", &Carretinha::AbrirPortaMala)
        .method("EfeitoMudar", &Carretinha::EfeitoMudar)
        .method("UsarReboque", &Carretinha::UsarReboque)
        .method("DescerSubirCarretinha", &Carretinha::DescerSubirCarretinha)
        .method("DesativarFisicaCarroNoReboque", &Carretinha::DesativarFisicaCarroNoReboque);
}

// ---- single instance, store, checks ----

Carretinha* Carretinha::Instance() { return instance_.get(); }

// Awake calls this for every trailer, so the one created last becomes the current one until
// someone sets another.
void Carretinha::SetInstance(Carretinha* c) {
    instance_ = c;
    // The trailer's colour keys carry the current trailer's skin; its tyre size reads as the default.
    ChavesAtuais::PublicarCarretinha(c, [](const eng::Component& dono) {
        // The cast is unchecked and holds because the component published together with this
        // function is a Carretinha. The numbers are read when the function is called, so a later
        // change of skin is seen without publishing again.
        const auto& atual = static_cast<const Carretinha&>(dono);
        return ChavesCarretinha{atual.carretinhaSkin.numSkin, atual.rodas.tamanhoPneu};
    });
}

SaveController* Carretinha::save() {
    // The lookup is repeated on each call until a service is found, so a trailer created before
    // the service still gets it later. The result can be null, and Init then skips the reading
    // steps.
    if (!saveController) saveController = SaveController::Instance();
    return saveController.get();
}

GuardaPecas Carretinha::guarda() {
    // Built afresh for each operation, so it carries the object's present name and model number
    // and a store that may have appeared since the last call.
    return {GuardaPecas::Veiculo::Carretinha, gameObject().name(), idCarretinha, save()};
}

std::array<eng::WheelCollider*, 4> Carretinha::colisoresRodas() const {
    std::array<eng::WheelCollider*, 4> colisores{};
    // The result has four slots whatever the trailer; those without a wheel stay null. Both limits
    // count: a two-wheel trailer whose hitch physics lists four wheels gives two colliders and two
    // nulls, and a list shorter than the wheels in use is not read past its end.
    if (const TruckTrailer* tt = truckTrailer.get())
        for (size_t k = 0; k < rodas.emUso() && k < tt->trailerWheels.size(); ++k) colisores[k] = tt->trailerWheels[k].wheelCollider.get();
    return colisores;
}

// ---- lifecycle ----

void Carretinha::Awake() {
    // The template's own tyre size has to be kept before Init overwrites `tamanhoPneu` with the
    // stored one. Init runs again after a skin change, and by then the field no longer tells what
    // the template had.
    tamanhoPneuTemplate_ = rodas.tamanhoPneu;
    SetInstance(this);
    saveController = SaveController::Instance();
}

void Carretinha::Start() { Init(); }

// As the car's start-up: read everything, then put it on the model. Without a persistence service the
// trailer shows its template's own choices.
void Carretinha::Init() {
    SaveController* s = save();
    const GuardaPecas g = guarda();
    if (s) lerSkin(*s, g);
    // Must be set before aplicarNoModelo: the tyre size reaches the wheel colliders through this
    // reference, and while it is empty colisoresRodas returns nothing but nulls.
    truckTrailer = GetComponent<TruckTrailer>();
    rigidCarretinha = GetComponent<eng::Rigidbody>();
    rodas.lerAnimators();
    rodas.contarAros();  // also without a store: the template's own rim is shown against it
    if (s) lerEscolhas(*s, g);
    aplicarNoModelo(s, g);
    // The wheel animators only need to run while the trailer workshop shows the wheels, and it starts
    // them again on entry: they stop a little after every start-up, in the menu and the workshop too.
    Invoke("DesativarAnimatorRodas", kAtrasoAnimatorRodas);
}

// The colours are stored once per skin, so the skin comes first; one without a texture is logged and
// the trailer starts without one.
void Carretinha::lerSkin(SaveController& s, const GuardaPecas& g) {
    const int skin = s.GetSkinCarretinha(idCarretinha);
    // The highest skin number is the last index of the texture list: three textures allow 0 to 2.
    // An empty list gives -1, which is raised to 0 below so that the range stays valid. Skin 0
    // means no skin and needs no texture, so it skips the check.
    const int maximo = static_cast<int>(carretinhaSkin.skinsTextura.size()) - 1;
    carretinhaSkin.numSkin = skin == 0 ? 0 : g.conferirVariante(skin, std::max(maximo, 0), 0, "stored skin");
}

void Carretinha::lerEscolhas(SaveController& s, const GuardaPecas& g) {
    const auto& cores = s.coresPecaCarretinha;
    // The paint values only land in fields here; AplicarCorCarretinha carries them to the material
    // once everything has been read.
    carretinha.corCarretinha = s.GetCorCarretinha(idCarretinha, cores.carretinha);
    carretinha.vectorCorCarretinha = ConvertColorToVector3(carretinha.corCarretinha);
    carretinha.corCarretinha_Glossiness = s.GetSmoothnesCarretinha(idCarretinha, cores.carretinha);
    carretinha.corCarretinha_Metallic = s.GetMetalicCarretinha(idCarretinha, cores.carretinha);
    rodas.lerEscolhas(g, 0, tamanhoRodas, tamanhoPneuTemplate_);
    // A car-carrier keeps its stored sound-system number too, though it never shows one.
    som.lerEscolhas(g, !reboque.carretinhaReboque);
}

// The variant operations store their numbers again.
void Carretinha::aplicarNoModelo(SaveController* s, const GuardaPecas& g) {
    MudarTamanhoRoda(rodas.tamanhoPneu);
    // A rim read from the store is checked already; without a store the template's own is checked here.
    if (s) rodas.MostrarRodaLida(g);
    else MudarRodaCarretinha(rodas.rodaSelecionada);
    AplicarCorCarretinha();
    MudarCorRoda();
    if (s) rodas.aplicarAjustesGuardados(g);
    if (!reboque.carretinhaReboque) MudarSomCarretinha(som.somSelecionado);
}

void Carretinha::Update() {
    // With an interval of 2 the LED cycle advances on even frames only. Zero or a negative
    // interval stops it, and that test has to come first because the remainder by zero is
    // undefined.
    if (intervaloFrames <= 0 || eng::Time::frameCount() % intervaloFrames != 0) return;
    if (som.rgbLedSom) som.cicloRGB();
}

// ---- wheels and tyres ----

void Carretinha::MudarRodaCarretinha(int roda) { rodas.MudarRoda(guarda(), roda, 0); }

// The colliders are collected on each call and passed along with the size table, so that the
// physical radius follows the visual scale of the tyre.
void Carretinha::MudarTamanhoRoda(int tamanho) { rodas.MudarTamanhoRoda(guarda(), tamanho, tamanhoRodas, colisoresRodas()); }

void Carretinha::TamanhoAro(float valor) { rodas.TamanhoAro(valor); }

void Carretinha::TalaRoda(float valor) { rodas.TalaRoda(valor); }

void Carretinha::AtivarAnimatorRodas() { rodas.AtivarAnimatorRodas(true); }

void Carretinha::DesativarAnimatorRodas() { rodas.AtivarAnimatorRodas(false); }

void Carretinha::MudarCorRoda() { rodas.MudarCorRoda(); }

// ---- paint ----

void Carretinha::MudarCorCarretinha() { AplicarCorCarretinha(); }

void Carretinha::AplicarCorCarretinha() {
    auto* r = carretinha.skinnedMeshRendererCarretinha.get();
    eng::Material* m = r ? r->findMaterial(kCorCarretinha) : nullptr;
    if (m) {
        const int skin = carretinhaSkin.numSkin;
        // Any number other than 0 takes the skin branch, even one outside the list; the bounds
        // test then yields a null texture instead of reading past the list, and the body turns
        // plain white.
        if (skin != 0) {
            const eng::Texture* textura = skin > 0 && static_cast<size_t>(skin) < carretinhaSkin.skinsTextura.size()
                                              ? carretinhaSkin.skinsTextura[static_cast<size_t>(skin)]
                                              : nullptr;
            // The stored paint must not tint the skin's texture, so the material turns white while
            // `corCarretinha` keeps the player's colour for the return to skin 0.
            m->setColor(eng::Color::white());
            m->SetTexture("_MainTex", textura);
            // Skin 2 shows the extra item and skin 1 hides it; from skin 3 on, it stays as the
            // previous skin left it.
            if (skin == 2) ativar(carretinhaSkin.skinItem.get(), true);
            else if (skin == 1) ativar(carretinhaSkin.skinItem.get(), false);
        } else {
            // The texture of an earlier skin has to be cleared, or it would remain under the plain
            // colour.
            m->SetTexture("_MainTex", nullptr);
            m->setColor(carretinha.corCarretinha);
            ativar(carretinhaSkin.skinItem.get(), false);
        }
        m->SetFloat("_Glossiness", carretinha.corCarretinha_Glossiness);
        m->SetFloat("_Metallic", carretinha.corCarretinha_Metallic);
    }
    // Kept in step with the stored colour even when a skin covers the paint or no material was
    // found.
    carretinha.vectorCorCarretinha = ConvertColorToVector3(carretinha.corCarretinha);
}

// ---- sound system and LEDs: a car-carrier has none, so each does nothing there ----

void Carretinha::MudarSomCarretinha(int somNum) {
    // The test comes before guarda() is built, so on a car-carrier not even the store is looked
    // up. The wrappers below repeat it, and a new one needs it too.
    if (!reboque.carretinhaReboque) som.MudarSom(guarda(), somNum);
}

void Carretinha::MudarTexturaSomCarretinha(int numero, std::string tipo) {
    if (!reboque.carretinhaReboque) som.MudarTexturaSom(guarda(), numero, tipo);
}

void Carretinha::LedSomCarretinha(bool ligado) {
    if (!reboque.carretinhaReboque) som.LedSom(ligado);
}

void Carretinha::LedSomCarretinhaAplicar() {
    if (!reboque.carretinhaReboque) som.LedSomAplicar();
}

void Carretinha::ChangerColorLedsSom(eng::Color c) {
    if (!reboque.carretinhaReboque) som.ChangerColorLedsSom(c);
}

void Carretinha::LedRGBOnOff() {
    if (!reboque.carretinhaReboque) som.LedRGBOnOff(guarda());
}

void Carretinha::DesativarRGBLedSom() {
    if (!reboque.carretinhaReboque) som.DesativarRGBLedSom(guarda());
}

void Carretinha::AtivarMeshRenderLedSom() {
    if (!reboque.carretinhaReboque) som.MeshRenderLedSom(true);
}

void Carretinha::DesativarMeshRenderLedSom() {
    if (!reboque.carretinhaReboque) som.MeshRenderLedSom(false);
}

// ---- boot lid, effects ----

void Carretinha::AbrirPortaMala(float valor) {
    if (auto* a = carretinha.animatorCarretinha.get()) a->SetFloat(kMalaCarretinha, valor);
    carretinha.portaMalaFloat = valor;
    // The animator receives the raw value, so a lid can be slightly raised and still be recorded
    // as closed: 0.05 moves it but leaves this false.
    carretinha.portaMalaAberto = valor >= kLimiarPortaMala;
}

void Carretinha::EfeitoMudar(std::string tipo) { efeitoMudar(carretinha.animatorCarretinha.get(), tipo); }

// ---- car-carrier deck ----

void Carretinha::UsarReboque() {
    // The flag changes at once, while the bodies wait for the end of the animation.
    // DescerSubirCarretinha takes the direction from it: true means the deck has just gone down.
    carretinha.abrirReboque = !carretinha.abrirReboque;
    if (auto* a = carretinha.animatorCarretinha.get()) a->SetBool(kReboque, carretinha.abrirReboque);
    ativar(reboque.collCarroEmCimaReboque.get(), carretinha.abrirReboque);
}

void Carretinha::DescerSubirCarretinha() {
    TruckTrailer* tt = truckTrailer.get();
    const bool engatada = tt && tt->attached;
    Carro* rebocador = carroEngatado.get();
    // A trailer can be hitched without a registered towing car, or that car may lack a body; the
    // pointer is then null and the steps on the towing car are skipped.
    eng::Rigidbody* rigidRebocador = rebocador ? rebocador->GetComponent<eng::Rigidbody>() : nullptr;

    if (carretinha.abrirReboque) {
        // Deck down: the carried car gets its physics back and drives off; the trailer and its towing car
        // stand still while the ramp is down.
        if (Carro* carro = carroEmCimaReboque.get()) {
            // These steps undo DesativarFisicaCarroNoReboque. The mass comes from the car's own
            // settings, because the body may still hold the tiny value given to it while it was
            // carried.
            carro->emCimaReboque = false;
            if (auto* rb = carro->GetComponent<eng::Rigidbody>()) {
                rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
                rb->setIsKinematic(false);
                rb->setMass(carro->carro.massRigid);
            }
            // The car has to leave the deck's hierarchy, otherwise it would go on moving with the
            // deck after driving off.
            carro->transform().SetParent(nullptr);
            if (auto* cc = carro->GetComponent<pkg::CarController>()) cc->setEnabled(true);
        }
        if (engatada) {
            if (rigidRebocador) rigidRebocador->setIsKinematic(true);
        } else {
            // A loose trailer has no towing car to hold, so its hitch collider is switched off
            // instead and stays off until the deck is up again.
            ativar(colisorEngate.get(), false);
        }
        if (auto* rb = rigidCarretinha.get()) rb->setIsKinematic(true);
        if (tt) tt->setEnabled(false);
    } else {
        // Deck up: the car in the zone rides on the deck; its physics goes off a little later.
        if (Carro* carro = carroEmCimaReboque.get()) {
            // Parenting comes before the placing: the mark's world pose is set last, so the change
            // of parent cannot shift the car away from it.
            if (auto* deck = reboque.hidraulicaReboque.get()) carro->transform().SetParent(&deck->transform());
            if (auto* pos = reboque.posCarroEmCimaReboque.get())
                carro->transform().setPositionAndRotation(pos->position(), pos->rotation());
            // Placed on its mark at rest: a car that kept the speed it had rolling on the moving ramp
            // would roll off the deck's end before its physics goes off.
            if (auto* rb = carro->GetComponent<eng::Rigidbody>()) {
                rb->setVelocity(eng::Vec3(0));
                rb->setAngularVelocity(eng::Vec3(0));
            }
            // The car keeps a working body until this call arrives. It is only scheduled when a
            // car is registered, so raising an empty deck needs no follow-up.
            Invoke("DesativarFisicaCarroNoReboque", kAtrasoFisicaReboque);
        }
        if (engatada) {
            if (rigidRebocador) rigidRebocador->setIsKinematic(false);
        } else {
            ativar(colisorEngate.get(), true);
        }
        if (auto* rb = rigidCarretinha.get()) rb->setIsKinematic(false);
        if (tt) tt->setEnabled(true);
    }
}

void Carretinha::DesativarFisicaCarroNoReboque() {
    // The car may have left the zone, or the deck gone down again, in the 1.5 s since it was raised.
    Carro* carro = carroEmCimaReboque.get();
    // If the deck is raised and lowered again within a second, this call still arrives at 1.5 s;
    // the flag is true by then, and the car just released is left alone.
    if (!carro || carretinha.abrirReboque) return;
    if (auto* cc = carro->GetComponent<pkg::CarController>()) {
        cc->canControl = false;
        cc->setEnabled(false);
    }
    carro->emCimaReboque = true;
    if (auto* rb = carro->GetComponent<eng::Rigidbody>()) {
        // The deck's transform carries the car from here on, so the body has no motion of its own
        // to smooth between physics steps.
        rb->setInterpolation(eng::RigidbodyInterpolation::None);
        rb->setIsKinematic(true);
        // Code that reads the mass of a carried car gets this value, not its real weight, until
        // the deck is lowered.
        rb->setMass(0.01f);
    }
}

// ---- content checks ----

void Carretinha::CheckContent(std::vector<std::string>& problems) const {
    auto problema = [&](std::string p) { problems.push_back(std::move(p)); };
    const eng::GameObject& self = gameObject();
    // The components are looked up on the object itself, because `rigidCarretinha` and
    // `truckTrailer` are filled only by Init and may be empty when the content is checked.
    if (!self.GetComponent<eng::Rigidbody>()) problema("the trailer's object has no Rigidbody");
    if (!self.GetComponent<TruckTrailer>()) problema("the trailer's object has no TruckTrailer");
    if (!colisorEngate) problema("colisorEngate is empty");
    if (rodas.qtdRodas != 2 && rodas.qtdRodas != 4) problema("rodas.qtdRodas must be 2 or 4");

    rodas.verificarConteudo(problems, tamanhoRodas);
    // Anything but 4 counts as two wheels, so a wrong count such as 3 is reported above and the
    // remaining checks go on with two.
    const size_t quantas = rodas.emUso();
    if (rodas.qtdRodas == 2)
        for (size_t k = 2; k < 4; ++k)
            if (!rodas.skineedMeshRendererRodas[k])
                problema("rodas.skineedMeshRendererRodas." + std::to_string(k) + " is empty (a two-wheel trailer fills it itself)");
    // Only too few wheels is a problem: four in use with two listed is reported, while extra ones
    // pass because colisoresRodas stops at the number in use.
    if (auto* tt = self.GetComponent<TruckTrailer>(); tt && tt->trailerWheels.size() < quantas)
        problema("TruckTrailer.trailerWheels has " + std::to_string(tt->trailerWheels.size()) + " wheels; rodas.qtdRodas is " +
                 std::to_string(rodas.qtdRodas));

    auto* corpo = carretinha.skinnedMeshRendererCarretinha.get();
    if (!corpo) problema("carretinha.skinnedMeshRendererCarretinha is empty");
    if (!carretinha.animatorCarretinha) problema("carretinha.animatorCarretinha is empty");
    // More than two entries means that index 2 exists, and that skin shows the item. With skins 0
    // and 1 alone it may be absent.
    if (carretinhaSkin.skinsTextura.size() > 2 && !carretinhaSkin.skinItem) problema("carretinhaSkin: skin 2 needs carretinhaSkin.skinItem");

    if (reboque.carretinhaReboque) {
        if (!reboque.hidraulicaReboque) problema("reboque.hidraulicaReboque is empty");
        if (!reboque.posCarroEmCimaReboque) problema("reboque.posCarroEmCimaReboque is empty");
        const eng::GameObject* zona = reboque.collCarroEmCimaReboque.get();
        if (!zona) problema("reboque.collCarroEmCimaReboque is empty");
        else {
            // Both the tag and the trigger are needed: cars register through the tagged zone, and
            // a solid collider would block them instead of letting them drive in.
            if (!zona->CompareTag("CarroNoReboque")) problema("reboque.collCarroEmCimaReboque is not tagged \"CarroNoReboque\"");
            auto* col = zona->GetComponent<eng::Collider>();
            if (!col || !col->isTrigger()) problema("reboque.collCarroEmCimaReboque has no trigger collider");
        }
    } else {
        som.verificarConteudo(problems, "som");
    }
}
