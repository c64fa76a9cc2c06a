#pragma once
// The keyboard keys the engine knows, by name: letters "a".."z", digits "0".."9", "up", "down",
// "left", "right", "space", "return", "enter", "escape", "tab", "backspace", "delete", "insert",
// "home", "end", "page up", "page down", "left shift", "right shift", "left ctrl", "right ctrl",
// "left alt", "right alt", "f1".."f12", keypad digits "[0]".."[9]", and the punctuation keys
// "-", "=", "[", "]", ";", "'", ",", ".", "/", "\\", "`". Names are matched without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace eng::keys {

// The index of a key in `all()`, or -1 when the name is no key.
int indexOf(std::string_view name);
// Every key name, in a fixed order (the index space of `indexOf`).
const std::vector<std::string>& all();

}  // namespace eng::keys
