#pragma once
// How a front end reads a material as a surface: which properties play which part. A material's
// properties are named by its shader; the roles list, for each part, the property names that can
// hold it, first found wins. The engine knows its own standard names; a game adds the names its
// shaders use (see the garagem program's window).
//
//   colour       the main colour, alpha included ("_Color")
//   texture      the main texture; its representative colour multiplies the colour ("_MainTex")
//   smoothness   0 rough to 1 mirror-like ("_Glossiness")
//   metallic     0 plastic to 1 metal ("_Metallic")
//   emission     a colour given off whatever the lights ("_EmissionColor")
//   glow         a float: the share of the main colour given off (lamps and LEDs, "_Emission")
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace eng {

struct MaterialRoles {
    std::vector<std::string> color{"_Color"};
    std::vector<std::string> texture{"_MainTex"};
    std::vector<std::string> smoothness{"_Glossiness"};
    std::vector<std::string> metallic{"_Metallic"};
    std::vector<std::string> emission{"_EmissionColor"};
    std::vector<std::string> glow{"_Emission"};
};

class MaterialLook {
public:
    // The surface of `m`; a part the material lacks keeps Surface's default.
    static Surface read(const Material& m, const MaterialRoles& roles);
    // The colour of the first colour role `m` has, with its texture applied; `fallback` when none.
    static Color mainColor(const Material& m, const MaterialRoles& roles, const Color& fallback);
};

}  // namespace eng
