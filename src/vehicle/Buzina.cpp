/*
 * Plays the horn clip through the audio source that Start looks up, and stays silent when there is
 * none.
 */
#include "vehicle/Buzina.h"

ENG_REGISTER_COMPONENT(Buzina, "Buzina")

void Buzina::reflect(eng::ComponentBuilder<Buzina>& r) { r.field("Source", &Buzina::Source).field("SomBuzina", &Buzina::SomBuzina); }

void Buzina::Start() { Source = GetComponent<eng::AudioSource>(); }

void Buzina::OnPointerDown(const eng::PointerEventData&) {
    if (auto* fonte = Source.get()) fonte->PlayOneShot(SomBuzina);
}
