/*
 * Builds the key list once, on first use, and derives a name-to-position map from it, so that
 * lookups and the list share one index space.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace eng::keys {
namespace {

// A key's position here is its index, so inserting an entry shifts the ones after it: "a" is 0,
// "0" is 26, "up" is 36, "f1" is 58.
std::vector<std::string> buildNames() {
    std::vector<std::string> n;
    for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
    for (const char* k : {"up", "down", "left", "right", "space", "return", "enter", "escape", "tab", "backspace",
                          "delete", "insert", "home", "end", "page up", "page down", "left shift", "right shift",
                          "left ctrl", "right ctrl", "left alt", "right alt"})
        n.emplace_back(k);
    for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
    for (char c = '0'; c <= '9'; ++c) n.push_back(std::string("[") + c + "]");
    for (const char* k : {"-", "=", "[", "]", ";", "'", ",", ".", "/", "\\", "`"}) n.emplace_back(k);
    return n;
}

const std::map<std::string, int, std::less<>>& byName() {
    static const std::map<std::string, int, std::less<>> m = [] {
        std::map<std::string, int, std::less<>> out;
        const auto& names = all();
        for (size_t i = 0; i < names.size(); ++i) out.emplace(names[i], static_cast<int>(i));
        return out;
    }();
    return m;
}

}  // namespace

const std::vector<std::string>& all() {
    static const std::vector<std::string> names = buildNames();
    return names;
}

int indexOf(std::string_view name) {
    std::string lower(name);
    // The stored names are all lowercase, so folding the query is enough: "Page Up" finds 50.
    // Taking unsigned char keeps tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& m = byName();
    auto it = m.find(lower);
    return it == m.end() ? -1 : it->second;
}

}  // namespace eng::keys
