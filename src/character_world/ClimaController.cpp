/*
 * Switches the scene between day and night and steps the cameras through colour filters. Start,
 * InicializarGame and DiaNoite all end in aplicarLuz, which changes the lightmaps, probe textures
 * and sky together so that they agree with diaNoite. The filter step keeps its own index and is
 * independent of the lighting. Tables of member pointers let loops reach the individually named
 * probe fields by number.
 */
#include "character_world/ClimaController.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

#include <array>

ENG_REGISTER_COMPONENT(ClimaController, "ClimaController")

namespace {

using Probes = ClimaController::ReflectionProbes;
// Entry i in all three tables must be the field numbered i: the position pairs a probe with its
// day and night textures, and reflect builds the field names from it.
constexpr std::array<eng::Ref<eng::ReflectionProbe> Probes::*, ClimaController::kProbes> kProbe{
    &Probes::reflectionProbe0, &Probes::reflectionProbe1, &Probes::reflectionProbe2,
    &Probes::reflectionProbe3, &Probes::reflectionProbe4, &Probes::reflectionProbe5};
constexpr std::array<const eng::Texture* Probes::*, ClimaController::kProbes> kManha{
    &Probes::reflectionProbe0_Manha, &Probes::reflectionProbe1_Manha, &Probes::reflectionProbe2_Manha,
    &Probes::reflectionProbe3_Manha, &Probes::reflectionProbe4_Manha, &Probes::reflectionProbe5_Manha};
constexpr std::array<const eng::Texture* Probes::*, ClimaController::kProbes> kNoite{
    &Probes::reflectionProbe0_Noite, &Probes::reflectionProbe1_Noite, &Probes::reflectionProbe2_Noite,
    &Probes::reflectionProbe3_Noite, &Probes::reflectionProbe4_Noite, &Probes::reflectionProbe5_Noite};

}  // namespace

// The index is not checked here or in the two accessors below; it must be from 0 to kProbes - 1.
eng::ReflectionProbe* Probes::probe(int i) const { return (this->*kProbe[static_cast<size_t>(i)]).get(); }
const eng::Texture* Probes::manha(int i) const { return this->*kManha[static_cast<size_t>(i)]; }
const eng::Texture* Probes::noite(int i) const { return this->*kNoite[static_cast<size_t>(i)]; }

// The names come from the loop index, for example reflectionProbe2, reflectionProbe2_Manha and
// reflectionProbe2_Noite, so reordering a table would attach loaded values to the wrong fields.
void Probes::reflect(eng::RecordBuilder<ReflectionProbes>& r) {
    for (int i = 0; i < kProbes; ++i) r.field("reflectionProbe" + std::to_string(i), kProbe[static_cast<size_t>(i)]);
    for (int i = 0; i < kProbes; ++i) r.field("reflectionProbe" + std::to_string(i) + "_Manha", kManha[static_cast<size_t>(i)]);
    for (int i = 0; i < kProbes; ++i) r.field("reflectionProbe" + std::to_string(i) + "_Noite", kNoite[static_cast<size_t>(i)]);
}

void ClimaController::reflect(eng::ComponentBuilder<ClimaController>& r) {
    r.field("levelLightmapData", &ClimaController::levelLightmapData)
        .field("Cameras", &ClimaController::Cameras)
        .field("Filters", &ClimaController::Filters)
        .field("indiceFiltro", &ClimaController::indiceFiltro)
        .field("reflectionProbes", &ClimaController::reflectionProbes)
        .field("skyNoite", &ClimaController::skyNoite)
        .field("skyDia", &ClimaController::skyDia)
        .field("diaNoite", &ClimaController::diaNoite)
        .field("bntDiaNoite", &ClimaController::bntDiaNoite);
    r.method("InicializarGame", &ClimaController::InicializarGame)
        .method("DiaNoite", &ClimaController::DiaNoite)
        .method("MudarFiltro", &ClimaController::MudarFiltro);
}

void ClimaController::Start() { InicializarGame(); }

// Starts in daylight whatever diaNoite was loaded with.
void ClimaController::InicializarGame() { aplicarLuz(true); }

// True in diaNoite means day, so the opposite value is what to change to.
void ClimaController::DiaNoite() { aplicarLuz(!diaNoite); }

// The button is off while the lighting changes and on again once it is done.
void ClimaController::aplicarLuz(bool dia) {
    // Scenario 0 is day and 1 is night; CheckContent asks for at least these two.
    if (auto* lm = levelLightmapData.get()) lm->LoadLightingScenario(dia ? 0 : 1);
    diaNoite = dia;
    eng::Button* bnt = bntDiaNoite.get();
    if (bnt) bnt->setEnabled(false);
    // Probes that are not set are skipped, and the others still change.
    for (int i = 0; i < kProbes; ++i)
        if (eng::ReflectionProbe* p = reflectionProbes.probe(i)) p->bakedTexture = dia ? reflectionProbes.manha(i) : reflectionProbes.noite(i);
    eng::RenderSettings::setSkybox(dia ? skyDia : skyNoite);
    if (bnt) bnt->setEnabled(true);
}

void ClimaController::MudarFiltro() {
    const int next = indiceFiltro + 1;
    const eng::Texture* lut = nullptr;
    // Index 0 means no filter. The steps run 1, 2 and so on up to kFiltros, then back to 0, where
    // lut stays null.
    if (next > kFiltros) {
        indiceFiltro = 0;
    } else {
        indiceFiltro = next;
        // The index has already advanced when an entry is missing, so a short list does not stop
        // the cycle. With 4 entries, steps 1 to 3 show filters and step 4 onwards warns and shows
        // none until the index wraps.
        if (next < static_cast<int>(Filters.size())) lut = Filters[static_cast<size_t>(next)];
        else eng::log::warn("ClimaController: there is no filter {} ({} listed); the cameras show no filter", next, Filters.size());
    }
    // The null texture is passed on too, because that is what takes the previous filter off. Empty
    // camera entries are skipped.
    for (const auto& cam : Cameras)
        if (pkg::ColorGrading* g = cam.get()) g->SetLookupTexture(lut);
}

void ClimaController::CheckContent(std::vector<std::string>& problems) const {
    // The scenario count is read only when the reference is set, hence the else.
    if (!levelLightmapData) problems.push_back("levelLightmapData is not set");
    else if (levelLightmapData->lightingScenarios.size() < 2)
        problems.push_back("levelLightmapData needs a day (0) and a night (1) lighting scenario");
    if (Filters.size() != kFiltros + 1)
        problems.push_back("Filters lists " + std::to_string(Filters.size()) + " textures; it needs 8 (entry 0 unused, then the seven filters)");
    // Starts at 1 because MudarFiltro never reads entry 0, so an empty one there is no problem.
    for (size_t i = 1; i < Filters.size(); ++i)
        if (!Filters[i]) problems.push_back("Filters[" + std::to_string(i) + "] names no texture");
    for (size_t i = 0; i < Cameras.size(); ++i)
        if (!Cameras[i]) problems.push_back("Cameras[" + std::to_string(i) + "] names no colour-grading camera");
    for (int i = 0; i < kProbes; ++i)
        if (!reflectionProbes.probe(i)) problems.push_back("reflectionProbes.reflectionProbe" + std::to_string(i) + " is not set");
    // One message covers both skies, whichever is missing.
    if (!skyDia || !skyNoite) problems.push_back("skyDia and skyNoite must both name a material");
}
