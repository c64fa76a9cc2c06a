#pragma once
// Day and night, and the colour filters of the driving scene. There is no clock: the day/night button
// swaps the baked lighting scenario (0 day, 1 night), the six reflection probes' baked textures and the
// sky material; the filter button steps the scene cameras' lookup texture through the seven filters
// and back to none. Every start of the scene begins in daylight with no filter; neither is stored.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "packages/lighting/ColorGrading.h"
#include "packages/lighting/LevelLightmapData.h"

#include <vector>

class ClimaController : public eng::Component {
    ENG_COMPONENT(ClimaController, eng::Component)

    static constexpr int kProbes = 6;
    static constexpr int kFiltros = 7;  // entries 1..7 of `Filters`

    // The six probes with their day ("_Manha") and night ("_Noite") textures (field `reflectionProbes`).
    struct ReflectionProbes {
        eng::Ref<eng::ReflectionProbe> reflectionProbe0, reflectionProbe1, reflectionProbe2, reflectionProbe3,
            reflectionProbe4, reflectionProbe5;
        const eng::Texture* reflectionProbe0_Manha = nullptr;
        const eng::Texture* reflectionProbe1_Manha = nullptr;
        const eng::Texture* reflectionProbe2_Manha = nullptr;
        const eng::Texture* reflectionProbe3_Manha = nullptr;
        const eng::Texture* reflectionProbe4_Manha = nullptr;
        const eng::Texture* reflectionProbe5_Manha = nullptr;
        const eng::Texture* reflectionProbe0_Noite = nullptr;
        const eng::Texture* reflectionProbe1_Noite = nullptr;
        const eng::Texture* reflectionProbe2_Noite = nullptr;
        const eng::Texture* reflectionProbe3_Noite = nullptr;
        const eng::Texture* reflectionProbe4_Noite = nullptr;
        const eng::Texture* reflectionProbe5_Noite = nullptr;

        eng::ReflectionProbe* probe(int i) const;
        const eng::Texture* manha(int i) const;
        const eng::Texture* noite(int i) const;
        static void reflect(eng::RecordBuilder<ReflectionProbes>& r);
    };

    eng::Ref<pkg::LevelLightmapData> levelLightmapData;
    std::vector<eng::Ref<pkg::ColorGrading>> Cameras;
    std::vector<const eng::Texture*> Filters;  // entry 0 is never used
    ReflectionProbes reflectionProbes;
    const eng::Material* skyNoite = nullptr;
    const eng::Material* skyDia = nullptr;
    bool diaNoite = true;  // true while it is day
    eng::Ref<eng::Button> bntDiaNoite;

    void Start() override;

    // Day: scenario 0, the day probe textures and sky.
    void InicializarGame();
    // The day/night button: to night when it is day, else back to day.
    void DiaNoite();
    // The filter button: the next of the seven filters, and after the seventh none.
    void MudarFiltro();

    int IndiceFiltro() const { return indiceFiltro; }

    void CheckContent(std::vector<std::string>& problems) const override;

private:
    void aplicarLuz(bool dia);
    int indiceFiltro = 0;  // current filter, 0 none
};
