#pragma once
// Content files: where they live, how they are read, and what they hold.
//
// Scene file content/scenes/NAME.scene.json:
//     { "objects": [ OBJECT, ... ] }                     the scene's root objects, in order
//
// Template file content/resources/PATH.json, loaded by resource path ("Carros/Carro0" is
// content/resources/Carros/Carro0.json): one OBJECT, the template's root. With
// "base": "OtherPath" it derives from that template: its tree is merged onto the base's tree.
// Bases may chain; a cycle is an error.
//
// OBJECT (every key optional except "name"):
//     { "name": "FL", "tag": "Untagged", "layer": 0, "active": true,
//       "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees) or [x, y, z, w],
//       "scale": [sx, sy, sz],                                             the local pose
//       "shape": { "type": "box" | "cylinder" | "sphere" | "tyre", "size": [x, y, z], "material": "name" },
//       "components": [ { "type": "Carro", "enabled": true, "fields": { "fieldName": value, ... } }, ... ],
//       "children": [ OBJECT, ... ],
//       "template": "Carros/Carro0" }
// The Transform is implicit and never listed. "template" makes the object an instance of a template:
// the template's tree with this OBJECT merged onto it.
//
// Field values are read by eng::readValue: numbers, bools, strings, colours [r, g, b, a], vectors,
// enums by name, arrays, nested records as objects, assets by name, and references:
//   - a reference (a field of type Ref<GameObject> or Ref<SomeComponent>) is a path relative to the
//     file's root. In a template "." is the root object and "Wheels/FL" a descendant of it; in a scene
//     the path starts with a root object's name ("Canvas/Painel/bntSair"). A template instance is just
//     a subtree once merged, so paths go through it by child names;
//   - a component reference names an object and means its first component of the field's type;
//     { "path": "Wheels/FL", "index": 1 } picks the second one; null is an empty reference;
//   - references are resolved once every object of the file exists, so forward references work.
//
// Merging (derivation and instances): plain keys replace. "components" match by "type" (the n-th
// component of a type matches the n-th of that type in the base); their "fields" merge key by key,
// recursively through nested records, while arrays, scalars and references replace; "enabled"
// replaces; unmatched components are appended. "children" match by "name" (the first unmatched child
// of that name) and merge recursively; unmatched children are appended in order;
// { "name": "X", "remove": true } removes the base's child X.
//
// Inside the engine, a merged instance's own references are kept as { "$up": N, "path": P, ... }:
// P is relative to the object N levels above the one holding the field (the instance's root), so
// they keep their meaning wherever the instance ends up.
#include "engine/core/Reflection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class ContentFile {
public:
    // JSON nested deeper than this is refused before parsing (content and asset files): the parser
    // copes, but printing or walking such a value recursively could exhaust the stack, and no file
    // nests anywhere near it.
    static constexpr int kMaxNesting = 512;

    // Reads and parses a JSON file. Throws ContentError naming `display` for a missing or unreadable
    // file and for bad JSON (with its line and column).
    static json read(const std::filesystem::path& file, const std::string& display);
    static json parse(std::string_view text, const std::string& display);
    // When `read` last read a file in this run and a hash of the bytes it read (what was compiled
    // from it, for PlanCache); nothing for a file it has not read.
    struct ReadRecord {
        int64_t at = 0;  // ns since the epoch, taken before reading
        uint64_t hash = 0;
    };
    static std::optional<ReadRecord> lastRead(const std::filesystem::path& file);
    // The whole file's bytes in one read into a string of its size. False when it cannot be opened or read.
    static bool readText(const std::filesystem::path& file, std::string& out);

    // Files of a scene and of a template, after checking the name (see checkName).
    static std::filesystem::path sceneFile(std::string_view name);
    static std::filesystem::path templateFile(std::string_view resourcePath);

    // The name a file goes by in messages: relative to the content folder's parent when inside it
    // ("content/resources/Carros/Carro0.json"), else as given.
    static std::string displayName(const std::filesystem::path& file);

    // A scene name or resource path stays inside the content folder: no empty, "." or ".." parts,
    // no leading '/', no backslashes. Throws ContentError otherwise.
    static void checkName(std::string_view name, const char* what);

    // A value as messages show it: its JSON, cut short when long.
    static std::string shown(const json& value);
};

}  // namespace eng
