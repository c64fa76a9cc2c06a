/*
 * Turns JSON object trees into one flat BuildPlan in two passes. addRoot and addNode list the
 * objects parent first, checking each object's own keys and noting its component types. finish
 * then runs compileComponents over the list, since a field may refer to an object or component
 * that comes later. Each value is read into a scratch component to check it and is stored as a
 * ValueOp, with references resolved to a node index and a component slot. Errors are given the
 * source, object and field where they arise and pass outward unchanged.
 */
#include "engine/scene/PlanCompiler.h"

#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentLimits.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/scene/TemplateExpander.h"

#include <cstring>
#include <memory>

namespace eng {
namespace {

// An error that already names the file, object and field; passed through as it is.
struct LocatedError : ContentError {
    using ContentError::ContentError;
};

// Reads the keys of an object through the same typed reader that compileValue uses for component
// fields, so both accept the same notation. A misfit is thrown without a location, which addNode
// adds.
template <class T>
T readAs(const json& j) {
    T v{};
    readValue(typeDescOf<T>(), &v, j, nullptr);
    return v;
}

}  // namespace

// The source name is stored at once because each error message starts with it.
PlanCompiler::PlanCompiler(Mode mode, std::string source) : mode_(mode) { plan_.source = std::move(source); }

// Adds all the roots before finish, so that references can cross between them. Template mode
// demands exactly one because compileRef resolves its paths from the first root. An empty list in
// the other mode gives an empty plan. The compiler keeps pointers into roots, which must stay
// alive and unchanged until this returns.
BuildPlan PlanCompiler::compile(const json& roots, Mode mode, std::string source) {
    PlanCompiler c(mode, std::move(source));
    if (!roots.is_array()) throw ContentError(c.plan_.source + ": expected a list of objects, got " + ContentFile::shown(roots));
    if (mode == Mode::Template && roots.size() != 1)
        throw ContentError(c.plan_.source + ": a template has exactly one root object");
    for (const json& r : roots) c.addRoot(r);
    return c.finish();
}

BuildPlan PlanCompiler::compileTemplate(const json& root, std::string source) {
    PlanCompiler c(Mode::Template, std::move(source));
    c.addRoot(root);
    return c.finish();
}

// The root takes the next free index, so it is noted before addNode appends anything. If the first
// root has two children, it fills nodes 0 to 2 and the second root is node 3.
void PlanCompiler::addRoot(const json& root) {
    plan_.roots.push_back(static_cast<int>(plan_.nodes.size()));
    addNode(root, -1, 0);
}

// The second pass, to be run once after the last root: it moves the plan out and leaves the
// compiler spent.
BuildPlan PlanCompiler::finish() {
    for (size_t i = 0; i < plan_.nodes.size(); ++i) compileComponents(static_cast<int>(i));
    return std::move(plan_);
}

// The path goes through json's dump so that quotes and control characters in object names come out
// escaped.
void PlanCompiler::fail(int node, const std::string& what) const {
    throw LocatedError(plan_.source + ": object " + json(plan_.pathOf(node)).dump() + ": " + what);
}

void PlanCompiler::failField(int node, const std::string& field, const std::string& what) const {
    throw LocatedError(plan_.source + ": object " + json(plan_.pathOf(node)).dump() + ", " + field + ": " + what);
}

// Appends j and then its descendants depth first, so a parent's index is lower than its
// children's, an order that PlanCodec::decode insists on. Component fields are not compiled here.
void PlanCompiler::addNode(const json& j, int parent, int depth) {
    int index = static_cast<int>(plan_.nodes.size());
    // These three lists grow together: one index gives an object's node, its JSON and its
    // children.
    plan_.nodes.emplace_back();
    source_.push_back(&j);
    children_.emplace_back();
    PlanNode& n = plan_.nodes.back();
    n.parent = parent;
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        n.name = "?";
        fail(index, j.is_object() ? "an object needs a \"name\"" : "expected an object, got " + ContentFile::shown(j));
    }
    n.name = j["name"].get<std::string>();
    if (n.name.find('/') != std::string::npos) fail(index, "a name cannot hold '/', which separates the parts of a path");
    // Checked before going down to the children, which bounds the recursion. A depth equal to the
    // limit is still accepted.
    if (depth > TemplateExpander::kMaxDepth)
        fail(index, "objects are nested more than " + std::to_string(TemplateExpander::kMaxDepth) + " deep");
    if (parent >= 0) children_[parent].push_back(index);

    for (auto& [key, v] : j.items()) {
        PlanNode& node = plan_.nodes[index];  // the list grows with the children below
        try {
            if (key == "name") continue;
            if (key == "tag") {
                if (!v.is_string()) throw ContentError("expected a string, got " + ContentFile::shown(v));
                node.tag = v.get<std::string>();
            } else if (key == "layer") {
                node.layer = readAs<int>(v);
                if (node.layer < 0 || node.layer > 31) throw ContentError("layer out of range (0 to 31): " + ContentFile::shown(v));
            } else if (key == "active") {
                if (!v.is_boolean()) throw ContentError("expected true or false, got " + ContentFile::shown(v));
                node.active = v.get<bool>();
            } else if (key == "position") {
                // The read comes first: a value of the wrong shape is refused before its size is
                // looked at.
                node.position = readAs<Vec3>(v);
                ContentLimits::checkWithin(v, ContentLimits::kMaxLength, " m");
            } else if (key == "rotation") {
                node.rotation = readAs<Quat>(v);
                ContentLimits::checkValue(typeDescOf<Quat>(), v);
            } else if (key == "scale") {
                node.scale = readAs<Vec3>(v);
                // The same bound as for positions, but without a unit in the message because a
                // scale is a plain factor.
                ContentLimits::checkWithin(v, ContentLimits::kMaxLength, "");
            } else if (key == "shape") {
                node.shape = readAs<Shape>(v);
                if (v.contains("size")) ContentLimits::checkWithin(v["size"], ContentLimits::kMaxLength, " m");
                const std::string& t = node.shape.type;
                if (t != "box" && t != "cylinder" && t != "sphere" && t != "tyre")
                    throw ContentError("type must be box, cylinder, sphere or tyre, got " + json(t).dump());
            } else if (key == "components" || key == "children") {
                // Just the list is checked here. Its entries are handled after the loop, so a bad
                // key of this object is reported before anything inside its children.
                if (!v.is_array()) throw ContentError("expected a list, got " + ContentFile::shown(v));
            } else {
                fail(index, "unknown key " + json(key).dump());
            }
        } catch (const LocatedError&) {
            // This handler must precede the next one. LocatedError is itself a ContentError and
            // would otherwise be given its location twice.
            throw;
        } catch (const ContentError& e) {
            fail(index, json(key).dump() + ": " + e.what());
        }
    }

    if (j.contains("components")) {
        for (const json& c : j["components"]) {
            PlanComponent pc;
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                fail(index, "a component needs a \"type\", got " + ContentFile::shown(c));
            const std::string& typeName = c["type"].get_ref<const std::string&>();
            pc.type = TypeInfo::byName(typeName);
            if (!pc.type) fail(index, "unknown component type " + json(typeName).dump());
            // Every object has one at slot 0 of its references, so a listed one would be a second.
            if (pc.type->isA(Transform::staticType())) fail(index, "the Transform is implicit and is not listed");
            if (!pc.type->create) fail(index, "component type " + json(typeName).dump() + " cannot be created");
            for (auto& [key, v] : c.items()) {
                if (key == "type" || key == "fields") continue;
                if (key != "enabled") failField(index, typeName, "unknown key " + json(key).dump());
                if (!v.is_boolean()) failField(index, typeName, "\"enabled\" must be true or false, got " + ContentFile::shown(v));
                pc.enabled = v.get<bool>();
            }
            // Null counts as no fields, and compileComponents skips it in the same way.
            if (c.contains("fields") && !c["fields"].is_object() && !c["fields"].is_null())
                failField(index, typeName, "\"fields\" must be an object, got " + ContentFile::shown(c["fields"]));
            // Pushed in the order of the JSON list, which compileComponents relies on to match
            // entry k with component k.
            plan_.nodes[index].components.push_back(std::move(pc));
        }
    }
    if (j.contains("children"))
        for (const json& child : j["children"]) addNode(child, index, depth + 1);
}

void PlanCompiler::compileComponents(int node) {
    const json& j = *source_[node];
    if (!j.contains("components")) return;
    const json& list = j["components"];
    for (size_t k = 0; k < list.size(); ++k) {
        // This reference can be held across the loop below because the second pass adds no nodes
        // or components.
        PlanComponent& pc = plan_.nodes[node].components[k];
        const json& c = list[k];
        if (!c.contains("fields") || c["fields"].is_null()) continue;
        // Values are checked by reading them into a scratch component of the type; it never joins a world.
        std::unique_ptr<Component> scratch = pc.type->create();
        for (auto& [key, v] : c["fields"].items()) {
            std::string fieldPath = pc.type->name + "." + key;
            const FieldDesc* f = pc.type->findField(key);
            if (!f) failField(node, pc.type->name, "unknown field " + json(key).dump());
            // access gives the field's address inside the scratch component, so the value is read
            // into storage of its real type. Failures in here already carry the object and the
            // field path.
            ValueOp op = compileValue(*f->type, f->access(scratch.get()), v, node, fieldPath);
            try {
                // Limits tied to this particular field come after the general check of its value.
                // Their errors have no location yet, so it is added here.
                ContentLimits::checkField(*pc.type, key, v);
            } catch (const ContentError& e) {
                failField(node, fieldPath, e.what());
            }
            op.field = f;
            pc.fields.push_back(std::move(op));
        }
    }
}

// Reads j into p, which must point at storage of type t within the scratch component, and returns
// the op that repeats the result. Records and arrays go down one level per call, extending the
// field path with each key or index: element 2 of a field "A.list" is reported as "A.list.2".
ValueOp PlanCompiler::compileValue(const TypeDesc& t, void* p, const json& j, int node, const std::string& field) {
    ValueOp op;
    op.type = &t;
    try {
        switch (t.kind) {
            case Kind::ObjectRef:
            case Kind::ComponentRef: return compileRef(t, j, node);
            case Kind::Record: {
                if (!j.is_object()) throw ContentError("expected an object of fields, got " + ContentFile::shown(j));
                op.op = ValueOp::Op::Record;
                // Only the keys that are written become children, so the op says nothing about
                // fields left out.
                for (auto& [key, v] : j.items()) {
                    const FieldDesc* f = t.findField(key);
                    if (!f) throw ContentError("unknown field " + json(key).dump());
                    ValueOp child = compileValue(*f->type, f->access(p), v, node, field + "." + key);
                    child.field = f;
                    op.children.push_back(std::move(child));
                }
                return op;
            }
            case Kind::Array: {
                if (!j.is_array()) throw ContentError("expected an array, got " + ContentFile::shown(j));
                if (ValueOp::isPlain(t)) break;  // read whole, below
                // A resizable array is given its length first so that t.at has elements to point
                // to. One of fixed length must be matched exactly: three values for four elements
                // are refused.
                if (t.resize) t.resize(p, j.size());
                else if (j.size() != t.size(p))
                    throw ContentError("expected exactly " + std::to_string(t.size(p)) + " elements, got " +
                                       std::to_string(j.size()));
                op.op = ValueOp::Op::Array;
                op.count = static_cast<uint32_t>(j.size());
                for (size_t i = 0; i < j.size(); ++i) {
                    ValueOp child = compileValue(*t.element, t.at(p, i), j[i], node, field + "." + std::to_string(i));
                    child.index = static_cast<uint32_t>(i);
                    op.children.push_back(std::move(child));
                }
                return op;
            }
            case Kind::Enum:
                readValue(t, p, j, nullptr);
                op.op = ValueOp::Op::Enum;
                // The reader has turned the JSON into the enum in scratch storage. Taking it back
                // as a number spares the build that lookup.
                op.enumValue = t.enumGet(p);
                return op;
            default: break;
        }
        readValue(t, p, j, nullptr);
        ContentLimits::checkValue(t, j);
    } catch (const LocatedError&) {
        // A nested call has already named the inner field. Wrapping its error again would add the
        // outer one too.
        throw;
    } catch (const ContentError& e) {
        failField(node, field, e.what());
    }
    // What was read is kept as read, so building copies it in place of reading the JSON again.
    if (size_t n = ValueOp::bitsOf(t.kind)) {
        op.op = ValueOp::Op::Bits;
        // Copies the bytes of the value just read and checked, not the JSON text, so units or
        // notation handled by the reader are already settled.
        std::memcpy(op.bits, p, n);
    } else if ((t.kind == Kind::String || t.kind == Kind::Asset) && j.is_string()) {
        op.op = ValueOp::Op::Text;
        op.text = j.get<std::string>();
    } else {
        // A value with neither compact form, such as an array read whole, keeps its JSON for the
        // build to read.
        op.op = ValueOp::Op::Read;
        op.value = j;
    }
    return op;
}

// Finds the object first and then, for a component reference, the slot on it. The path starts at
// an ancestor when "$up" is given, at the single root in Template mode, and otherwise at the root
// named by its first part. This needs the complete node list, hence the second pass.
ValueOp PlanCompiler::compileRef(const TypeDesc& t, const json& j, int node) {
    ValueOp op;
    op.op = ValueOp::Op::Ref;
    op.type = &t;
    if (j.is_null()) return op;

    std::string path;
    // With up at -1 no "$up" was given, whereas 0 is a real value that starts at the object
    // holding the reference.
    int64_t index = 0, up = -1;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        path = j["path"].get<std::string>();
        for (auto& [key, v] : j.items()) {
            if (key == "path") continue;
            int64_t* into = key == "index" ? &index : key == "$up" ? &up : nullptr;
            if (!into) throw ContentError("unknown key " + json(key).dump() + " in reference " + json(path).dump());
            if (!v.is_number_integer() || v.get<int64_t>() < 0)
                throw ContentError("\"" + key + "\" must be a whole number from 0, got " + ContentFile::shown(v));
            *into = v.get<int64_t>();
        }
    } else {
        throw ContentError("expected a reference (a path, {\"path\": ..., \"index\": ...} or null), got " + ContentFile::shown(j));
    }
    std::string shown = json(path).dump();

    int target = -1;
    if (up >= 0) {
        // An up of 1 starts at the parent and 2 at the grandparent. Climbing past the root leaves
        // start negative, and the reference then names no object.
        int start = node;
        for (int64_t i = 0; i < up && start >= 0; ++i) start = plan_.nodes[start].parent;
        if (start >= 0) target = descend(start, path);
    } else if (mode_ == Mode::Template) {
        // The root's own name is not part of such a path, and an empty path means the root itself.
        target = descend(plan_.roots.front(), path);
    } else {
        // For "A/B/C" the slash is at 1, so the root "A" is looked up and descend follows "B/C"
        // from it. The first root with that name decides, even if the rest of the path is not
        // found under it.
        size_t slash = path.find('/');
        std::string_view first = std::string_view(path).substr(0, slash);
        for (int r : plan_.roots)
            if (plan_.nodes[r].name == first) {
                target = slash == std::string::npos ? r : descend(r, std::string_view(path).substr(slash + 1));
                break;
            }
    }
    if (target < 0) throw ContentError("reference " + shown + " names no object");
    op.refNode = target;
    if (t.kind == Kind::ObjectRef) return op;

    const TypeInfo& want = t.target();
    const PlanNode& n = plan_.nodes[target];
    // Counts the components that fit the wanted type, the Transform first and then the list in
    // order. If list entries 0 and 2 fit but the Transform does not, index 1 passes entry 0 and
    // stops at entry 2, which is slot 3.
    int64_t seen = 0;
    // The count moves only when the type fits, because && skips the increment otherwise. A wanted
    // type that is a base of Transform makes the Transform number 0.
    if (Transform::staticType().isA(want) && seen++ == index) {
        op.refSlot = 0;
        return op;
    }
    for (size_t k = 0; k < n.components.size(); ++k)
        if (n.components[k].type->isA(want) && seen++ == index) {
            op.refSlot = static_cast<int>(k + 1);
            return op;
        }
    // After the loop seen holds the number of fitting components, which tells a missing type from
    // an index that is too high.
    if (seen == 0) throw ContentError("reference " + shown + " has no " + want.name);
    throw ContentError("reference " + shown + " has " + std::to_string(seen) + " " + want.name + ", no number " +
                       std::to_string(index));
}

// Follows child names from a node and returns the index reached, or -1 when a part matches no
// child. An empty path returns the starting node.
int PlanCompiler::descend(int from, std::string_view path) const {
    int at = from;
    while (!path.empty() && at >= 0) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The part is removed before the test for ".", so skipping one still moves forward and the
        // loop ends.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part == ".") continue;
        int next = -1;
        // Among siblings of the same name, the first in the content's order is taken.
        for (int c : children_[at])
            if (plan_.nodes[c].name == part) {
                next = c;
                break;
            }
        at = next;
    }
    return at;
}

}  // namespace eng
