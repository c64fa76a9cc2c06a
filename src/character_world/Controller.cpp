/*
 * Exposes the character reference as a field, which `Init` then overwrites on Awake with the one
 * it finds.
 */
#include "character_world/Controller.h"

#include "character_world/Character.h"

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(Controller, "Controller")

void Controller::reflect(eng::ComponentBuilder<Controller>& r) { r.field("_character", &Controller::_character); }

void Controller::Init() { _character = GetComponent<Character>(); }

}  // namespace TrqCharacter
