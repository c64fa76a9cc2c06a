#pragma once
// Turns a content tree into plain objects: a template root's "base" and every "template" instance
// are replaced by the template's tree with the file's own keys merged onto it. An instance's own
// references are rewritten relative to the instance's root first (see ContentFile.h), so that they
// keep naming the template's objects wherever the instance sits.
#include "engine/core/Reflection.h"

#include <string>

namespace eng {

class TemplateLibrary;

class TemplateExpander {
public:
    // Objects deeper than this are refused: content never nests so deep, and it keeps a broken
    // file from exhausting the stack.
    static constexpr int kMaxDepth = 128;

    explicit TemplateExpander(TemplateLibrary& library) : library_(library) {}

    // A template file's root object. `display` names the file in messages.
    json expandTemplateRoot(json root, const std::string& display);
    // The list of a scene file's root objects.
    json expandScene(json objects, const std::string& display);

private:
    json expandObject(json node, const std::string& parentPath, int depth);
    // Rewrites the plain references in `node`'s tree as relative to `node` (depth 0).
    static void anchorReferences(json& node, int depth);
    static void anchorValue(const TypeDesc& type, json& value, int depth);

    TemplateLibrary& library_;
    std::string display_;
};

}  // namespace eng
