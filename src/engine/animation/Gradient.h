#pragma once
// A colour gradient over 0..1: colour keys (rgb) and alpha keys, each with a time in 0..1. The colour
// at t blends the two nearest keys linearly (Blend mode) or takes the first key at or after t (Fixed
// mode); before the first key and after the last it holds the end key. t is clamped to 0..1. Without
// colour keys the colour is white; without alpha keys the alpha is 1.
//
// As a component field in a scene file:
//     "gradientRGBledSom": { "colorKeys": [ {"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1} ],
//                            "alphaKeys": [ {"alpha": 1, "time": 0} ], "mode": "Blend" }
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace eng {

struct GradientColorKey {
    Color color = Color::white();  // its alpha is not used
    float time = 0;
    static void reflect(RecordBuilder<GradientColorKey>& r) { r.field("color", &GradientColorKey::color).field("time", &GradientColorKey::time); }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    static void reflect(RecordBuilder<GradientAlphaKey>& r) { r.field("alpha", &GradientAlphaKey::alpha).field("time", &GradientAlphaKey::time); }
};

enum class GradientMode { Blend, Fixed };

template <>
struct EnumTraits<GradientMode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Blend", 0}, {"Fixed", 1}}; }
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Color Evaluate(float t) const;
    // Sets both key lists, each sorted by time.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    static void reflect(RecordBuilder<Gradient>& r) {
        r.field("colorKeys", &Gradient::colorKeys).field("alphaKeys", &Gradient::alphaKeys).field("mode", &Gradient::mode);
    }
};

}  // namespace eng
