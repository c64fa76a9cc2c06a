#pragma once
// A compiled plan as bytes and back, so that a plan compiled by one run can be kept on disk and
// built from by the next (PlanCache). Component types go by name and fields by their place in
// their type's field table, so the bytes only mean something to the build that wrote them; the
// cache keys them by the program's own file.
//
// Decoding checks everything a build relies on (every index in range, each value op of the kind
// its type takes, references naming an object of the plan and a component of the referenced type),
// so damaged bytes give a PlanCodec::Error and never a plan that builds wrongly.
#include "engine/scene/BuildPlan.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class PlanCodec {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static std::string encode(const BuildPlan& plan);
    static BuildPlan decode(std::string_view bytes);
};

}  // namespace eng
