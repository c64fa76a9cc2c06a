#pragma once
// Objects and components as JSON for `print`: an object's path, active flag, children and each
// component with its serialised fields, in declaration order.
#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class Component;
}  // namespace eng

namespace app::ObjectPrinter {

nlohmann::ordered_json component(const eng::Component& c);
nlohmann::ordered_json object(const eng::GameObject& go);

}  // namespace app::ObjectPrinter
