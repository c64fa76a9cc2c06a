/*
 * Registers the filter component; it has no fields to reflect.
 */
#include "engine/render/CameraFilter.h"

namespace eng {

ENG_REGISTER_COMPONENT(CameraFilter, "CameraFilter")

void CameraFilter::reflect(ComponentBuilder<CameraFilter>&) {}

}  // namespace eng
