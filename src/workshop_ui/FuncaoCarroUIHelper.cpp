/*
 * Registers the component and exposes its references by name; it has no other code to run.
 */
#include "workshop_ui/FuncaoCarroUIHelper.h"

ENG_REGISTER_COMPONENT(FuncaoCarroUIHelper, "FuncaoCarroUIHelper")

void FuncaoCarroUIHelper::reflect(eng::ComponentBuilder<FuncaoCarroUIHelper>& r) {
    r.field("AndroidMusic", &FuncaoCarroUIHelper::AndroidMusic)
        .field("Radio", &FuncaoCarroUIHelper::Radio)
        .field("bntMusica", &FuncaoCarroUIHelper::bntMusica);
}
