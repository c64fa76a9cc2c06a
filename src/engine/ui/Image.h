#pragma once
// An interface picture: a sprite (or none: a plain rectangle of the colour) drawn in the object's
// rectangle. A filled image shows the part `fillAmount` (0 to 1) of itself, growing from
// `fillOrigin` along `fillMethod`; gauges and loading bars use it. The fill is always kept within
// 0..1: setting it out of range stores the nearest end, and a content value out of range is a
// content problem and is clamped (with a log line) when the image is created.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumTraits<ImageType> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
    }
};
template <>
struct EnumTraits<FillMethod> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
    }
};

class Image : public Graphic {
    ENG_COMPONENT(Image, Graphic)

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    ImageType imageType() const { return type_; }
    void setImageType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    float fillAmount() const;
    void setFillAmount(float amount);  // clamped to 0..1; not a number gives 0

    void SetFillAmount(float amount) { setFillAmount(amount); }  // the registered operation

    void Awake() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    const Sprite* sprite_ = nullptr;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float fillAmount_ = 1;
};

}  // namespace eng
