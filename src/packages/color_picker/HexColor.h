#pragma once
// Colours as hexadecimal text: "RRGGBB" or "RRGGBBAA", with or without a leading '#', either case.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace pkg {

struct HexColor {
    // The colour `text` names, or nothing when it is not six or eight hexadecimal digits (spaces
    // around it are allowed). Six digits give no alpha: `alpha` is used.
    static std::optional<eng::Color> Parse(std::string_view text, float alpha = 1.0f);
    // "RRGGBB", or "RRGGBBAA" with `withAlpha`; channels are rounded to the nearest of 0..255.
    static std::string Format(const eng::Color& c, bool withAlpha = false);
};

}  // namespace pkg
