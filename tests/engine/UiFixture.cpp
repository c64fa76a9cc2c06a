/*
 * Registers the two probe components under their names and exposes the members that can be reached
 * by name: the recorder's operations, for widget bindings to call, and the pointer probe's label,
 * which prefixes the events it records.
 */
#include "UiFixture.h"

namespace uitest {

ENG_REGISTER_COMPONENT(UiRecorder, "UiRecorder")
void UiRecorder::reflect(eng::ComponentBuilder<UiRecorder>& r) {
    r.method("Hit", &UiRecorder::Hit)
        .method("TakeInt", &UiRecorder::TakeInt)
        .method("TakeFloat", &UiRecorder::TakeFloat)
        .method("TakeBool", &UiRecorder::TakeBool)
        .method("TakeString", &UiRecorder::TakeString)
        .method("TakeObject", &UiRecorder::TakeObject)
        .method("TakeSlider", &UiRecorder::TakeSlider)
        .method("TakeTwo", &UiRecorder::TakeTwo);
}

ENG_REGISTER_COMPONENT(UiPointerProbe, "UiPointerProbe")
void UiPointerProbe::reflect(eng::ComponentBuilder<UiPointerProbe>& r) { r.field("label", &UiPointerProbe::label); }

}  // namespace uitest
