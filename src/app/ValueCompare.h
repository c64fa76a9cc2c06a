#pragma once
// Comparing a value seen in the game with the value a script expects. Game values are single
// precision, so floats compare at float precision; `~=` allows 1e-4 per number, element-wise for
// colours and vectors.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace app {

using json = nlohmann::json;

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Near };

namespace ValueCompare {

inline constexpr double kNearTolerance = 1e-4;

std::optional<CompareOp> parseOp(std::string_view text);
const char* opText(CompareOp op);

// Throws ScriptError when the operator cannot order these values (arrays, objects, a string
// against a number).
bool compare(const json& seen, CompareOp op, const json& expected);

// The value with every float rounded to its shortest single-precision text, for printing.
json tidy(const json& value);
std::string show(const json& value);

}  // namespace ValueCompare
}  // namespace app
