#pragma once
// Turns a content tree into plain objects: a template root's "base" and every "template" instance
// are replaced by the template's tree with the file's own keys merged onto it. An instance's own
// references are rewritten relative to the instance's root first (see ContentFile.h), so that they
// keep naming the template's objects wherever the instance sits.
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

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

    // The templates the expansions so far drew on, each once, in the order met.
    const std::vector<TemplatePart>& parts() const { return parts_; }

    // Templates are compiled when first built from, not when loaded, and a tree made from them is
    // compiled whole. When that fails, a part that does not compile on its own is the cause: this
    // throws its error, named as the part, so the message points at the file to mend. Returns when
    // every part compiles.
    static void blameBrokenPart(const std::vector<TemplatePart>& parts);

private:
    json expandObject(json node, const std::string& parentPath, int depth);
    // Rewrites the plain references in `node`'s tree as relative to `node` (depth 0).
    static void anchorReferences(json& node, int depth);
    static void anchorValue(const TypeDesc& type, json& value, int depth);

    void addPart(std::string where, const Template* from);

    TemplateLibrary& library_;
    std::string display_;
    std::vector<TemplatePart> parts_;
};

}  // namespace eng
