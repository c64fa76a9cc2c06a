/*
 * Registers the image's content fields and keeps its fill within 0..1 in the setter, in the getter
 * and in Awake.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
bool inUnitRange(float v) { return v >= 0 && v <= 1; }  // false for not-a-number too
// Not-a-number fails the first comparison and gives 0, as -0.2 does; 1.5 gives 1.
float clampFill(float v) { return v >= 0 ? (v <= 1 ? v : 1.0f) : 0.0f; }
}  // namespace

ENG_REGISTER_COMPONENT(Image, "Image")

void Image::reflect(ComponentBuilder<Image>& r) {
    r.field("sprite", &Image::sprite_)
        .field("type", &Image::type_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillClockwise", &Image::fillClockwise_)
        .field("preserveAspect", &Image::preserveAspect_)
        .field("fillAmount", &Image::fillAmount_);
    r.method("SetFillAmount", &Image::SetFillAmount);
}

// Clamps on reading too, because reflection binds the field itself and so bypasses the setter.
float Image::fillAmount() const { return clampFill(fillAmount_); }
void Image::setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

void Image::Awake() {
    if (!inUnitRange(fillAmount_)) {
        // Logged before the field is overwritten, so the line shows the value that content gave.
        log::warn("Image on {}: fillAmount {} is outside 0..1, using {}", gameObject().path(), fillAmount_, clampFill(fillAmount_));
        fillAmount_ = clampFill(fillAmount_);
    }
}

void Image::CheckContent(std::vector<std::string>& problems) const {
    if (!inUnitRange(fillAmount_)) problems.push_back("Image.fillAmount " + std::to_string(fillAmount_) + " is outside 0..1");
}

}  // namespace eng
