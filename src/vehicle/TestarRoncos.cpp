/*
 * Registers a component type that exposes no fields or methods.
 */
#include "vehicle/TestarRoncos.h"

ENG_REGISTER_COMPONENT(TestarRoncos, "TestarRoncos")

void TestarRoncos::reflect(eng::ComponentBuilder<TestarRoncos>&) {}
