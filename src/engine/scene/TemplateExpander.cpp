/*
 * Expands a content tree from the root down: a root's base or an object's template is fetched from
 * the library and copied, the file's own keys are merged onto the copy by TemplateMerge, and the
 * children of the result are then expanded in turn. Each source template is noted in `parts_` with
 * the words that name it, which lets blameBrokenPart tell later which one does not compile.
 * `display_` is set by the two public entry points and read by expandObject for its messages.
 */
#include "engine/scene/TemplateExpander.h"

#include "engine/scene/ContentFile.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/TemplateMerge.h"

namespace eng {
namespace {

// The "?" keeps a path printable for a node that expandObject then refuses for having no name.
std::string nameOf(const json& node) {
    if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    return "?";
}

std::string join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

}  // namespace

json TemplateExpander::expandTemplateRoot(json root, const std::string& display) {
    display_ = display;
    if (!root.is_object()) throw ContentError(display + ": a template holds one object, got " + ContentFile::shown(root));
    if (root.contains("base")) {
        const json& baseName = root["base"];
        std::string path = nameOf(root);
        if (!baseName.is_string())
            throw ContentError(display + ": object " + json(path).dump() + ": \"base\" must be a resource path, got " +
                               ContentFile::shown(baseName));
        const Template* base = nullptr;
        try {
            base = &library_.get(baseName.get<std::string>());
        } catch (const ContentError& e) {
            throw ContentError(display + ": object " + json(path).dump() + ": base " + ContentFile::shown(baseName) + ": " + e.what());
        }
        addPart(display + ": object " + json(path).dump() + ": base " + ContentFile::shown(baseName) + ": ", base);
        json tree = base->tree();
        // Dropped because mergeObject would copy the key into the result like any other.
        // `baseName` refers into `root`, so it must not be used from here on.
        root.erase("base");
        try {
            TemplateMerge::mergeObject(tree, root, path);
        } catch (const ContentError& e) {
            throw ContentError(display + ": " + e.what());
        }
        root = std::move(tree);
    }
    return expandObject(std::move(root), "", 0);
}

json TemplateExpander::expandScene(json objects, const std::string& display) {
    display_ = display;
    for (auto& o : objects) o = expandObject(std::move(o), "", 0);
    return objects;
}

json TemplateExpander::expandObject(json node, const std::string& parentPath, int depth) {
    std::string path = join(parentPath, nameOf(node));
    auto fail = [&](const std::string& what) { return ContentError(display_ + ": object " + json(path).dump() + ": " + what); };
    // Roots are at depth 0, so an object at depth 128 still passes and one at 129 is refused
    // before its children are walked.
    if (depth > kMaxDepth) throw fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    if (!node.is_object()) throw fail("expected an object, got " + ContentFile::shown(node));
    if (!node.contains("name") || !node["name"].is_string()) throw fail("an object needs a \"name\"");

    if (node.contains("template")) {
        const json& which = node["template"];
        if (!which.is_string()) throw fail("\"template\" must be a resource path, got " + ContentFile::shown(which));
        const Template* t = nullptr;
        try {
            t = &library_.get(which.get<std::string>());
        } catch (const ContentError& e) {
            throw fail("template " + ContentFile::shown(which) + ": " + e.what());
        }
        addPart(display_ + ": object " + json(path).dump() + ": template " + ContentFile::shown(which) + ": ", t);
        json tree = t->tree();
        // Done on the copy and before the merge, so that only the template's own references are
        // anchored; those in the instance's overrides stay as the file wrote them.
        anchorReferences(tree, 0);
        node.erase("template");
        try {
            TemplateMerge::mergeObject(tree, node, path);
        } catch (const ContentError& e) {
            throw ContentError(display_ + ": " + e.what());
        }
        node = std::move(tree);
    }

    // Walked after the merge, so that children added by the instance, which may name templates of
    // their own, are expanded too.
    if (node.contains("children") && node["children"].is_array())
        for (auto& child : node["children"]) child = expandObject(std::move(child), path, depth + 1);
    return node;
}

// A template met again is skipped, so its entry keeps the words of the first use.
void TemplateExpander::addPart(std::string where, const Template* from) {
    for (const TemplatePart& p : parts_)
        if (p.from == from) return;
    parts_.push_back({std::move(where), from});
}

// A part's `plan` blames that part's own parts in the same way, so the `where` prefixes add up
// from the outer template to the innermost broken one. Parts are tried in the order met, and the
// first failure is the one told.
void TemplateExpander::blameBrokenPart(const std::vector<TemplatePart>& parts) {
    for (const TemplatePart& p : parts) {
        try {
            p.from->plan();
        } catch (const ContentError& e) {
            throw ContentError(p.where + e.what());
        }
    }
}

// `depth` counts the levels from the instance's root down to `node`. Components of an unknown type
// are passed over, since without a field table there is no telling which values are references.
void TemplateExpander::anchorReferences(json& node, int depth) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array()) {
        for (auto& c : node["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string() || !c.contains("fields")) continue;
            const TypeInfo* type = TypeInfo::byName(c["type"].get<std::string>());
            json& fields = c["fields"];
            if (!type || !fields.is_object()) continue;
            for (auto& [key, value] : fields.items())
                if (const FieldDesc* f = type->findField(key)) anchorValue(*f->type, value, depth);
        }
    }
    if (node.contains("children") && node["children"].is_array())
        for (auto& child : node["children"]) anchorReferences(child, depth + 1);
}

void TemplateExpander::anchorValue(const TypeDesc& type, json& value, int depth) {
    switch (type.kind) {
        case Kind::Record:
            if (value.is_object())
                for (auto& [key, v] : value.items())
                    if (const FieldDesc* f = type.findField(key)) anchorValue(*f->type, v, depth);
            return;
        case Kind::Array:
            if (value.is_array())
                for (auto& e : value) anchorValue(*type.element, e, depth);
            return;
        case Kind::ObjectRef:
        case Kind::ComponentRef:
            // In a grandchild of the instance's root, "A/B" becomes {"$up": 2, "path": "A/B"}. An
            // object that already has "$up" keeps it: its count was fixed earlier, as for a
            // template nested in this one, and does not change when the outer one is placed.
            if (value.is_string()) value = json{{"$up", depth}, {"path", value}};
            else if (value.is_object() && !value.contains("$up")) value["$up"] = depth;
            return;
        default: return;
    }
}

}  // namespace eng
