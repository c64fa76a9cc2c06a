/*
 * Converts reflected values to and from JSON by switching on the kind held in a TypeDesc and
 * working on a raw address. Arrays and records recurse: each step pairs the element's or field's
 * own descriptor with its address, so readValue and writeValue handle nested data without knowing
 * the C++ types. Problems surface as ContentError, and each enclosing array or record puts its
 * index or field name in front as the error passes. findFieldPath makes the same kind of descent
 * by name and returns a type and address pair of the sort readValue and writeValue take.
 */
#include "engine/core/Value.h"

#include "engine/core/Changes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {
namespace {

// Accepts JSON integers as well as floats. The number is checked as a double first, because
// narrowing something like 1e39 to float would be undefined; the largest float is about 3.4e38.
float num(const json& j, const char* what) {
    if (!j.is_number()) throw ContentError(std::string("expected a number for ") + what + ", got " + j.dump());
    double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
        throw ContentError(std::string("number out of range for ") + what + ": " + j.dump());
    return static_cast<float>(v);
}

template <int N>
void readFloats(const json& j, float* out, const char* what) {
    // The length must match exactly. Elements are stored as they pass, so a bad one at index 2
    // leaves out[0] and out[1] already written.
    if (!j.is_array() || j.size() != N)
        throw ContentError(std::string("expected ") + std::to_string(N) + " numbers for " + what + ", got " + j.dump());
    for (int i = 0; i < N; ++i) out[i] = num(j[i], what);
}

}  // namespace

// An ObjectRef accepts a game object, or a component standing in for its owner. A ComponentRef
// keeps a component that already is of the target type and otherwise searches the same game object
// for one. Null means nothing fitted, which readValue turns into an error.
Object* coerceReference(Object* o, const TypeDesc& t) {
    if (!o) return nullptr;
    if (t.kind == Kind::ObjectRef) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go;
        if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
        return nullptr;
    }
    const TypeInfo& want = t.target();
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->type().isA(want)) return c;
        return c->gameObject().GetComponent(want);
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent(want);
    return nullptr;
}

// `p` must point at a live value of exactly the type `t` describes, since the casts below are
// unchecked. Arrays and records are filled in place, so when an error is thrown, the elements and
// fields read before it keep their new values.
void readValue(const TypeDesc& t, void* p, const json& j, RefResolver* refs) {
    changes::note();  // a reflected write bypasses the setters that would report it
    switch (t.kind) {
        case Kind::Bool:
            // Integers work as booleans too: 0 is false and other integers are true. A float such
            // as 1.0 is refused.
            if (j.is_boolean()) *static_cast<bool*>(p) = j.get<bool>();
            else if (j.is_number_integer()) *static_cast<bool*>(p) = j.get<int64_t>() != 0;
            else throw ContentError("expected true or false, got " + j.dump());
            return;
        case Kind::Int:
            if (j.is_number_integer()) {
                // Held in 64 bits so that 3000000000 is seen to be out of range before it is
                // narrowed to int.
                auto v = j.get<int64_t>();
                if (v < INT32_MIN || v > INT32_MAX) throw ContentError("integer out of range: " + j.dump());
                *static_cast<int*>(p) = static_cast<int>(v);
            } else if (j.is_number_float()) {
                double v = j.get<double>();
                // Written as a negated range test so that NaN, which fails both comparisons, is
                // refused as well.
                if (!(v >= INT32_MIN && v <= INT32_MAX)) throw ContentError("integer out of range: " + j.dump());
                // A float holding a whole number is accepted: 3.0 is stored as 3, while 3.5
                // throws.
                if (v != std::trunc(v)) throw ContentError("expected an integer, got " + j.dump());
                *static_cast<int*>(p) = static_cast<int>(v);
            } else {
                throw ContentError("expected an integer, got " + j.dump());
            }
            return;
        case Kind::Float: *static_cast<float*>(p) = num(j, "a float"); return;
        case Kind::String:
            if (!j.is_string()) throw ContentError("expected a string, got " + j.dump());
            *static_cast<std::string*>(p) = j.get<std::string>();
            return;
        case Kind::Color: {
            auto* c = static_cast<Color*>(p);
            // Three numbers mean an opaque colour, so [1, 0, 0] becomes (1, 0, 0, 1). Any other
            // shape goes to the four-number branch, whose length check reports it.
            if (j.is_array() && j.size() == 3) {
                float f[3];
                readFloats<3>(j, f, "a colour");
                *c = Color(f[0], f[1], f[2], 1);
            } else {
                float f[4];
                readFloats<4>(j, f, "a colour");
                *c = Color(f[0], f[1], f[2], f[3]);
            }
            return;
        }
        // The vector cases pass the address of the first component and let readFloats fill the
        // rest, which relies on the components lying next to one another in memory.
        case Kind::Vec2: readFloats<2>(j, &(*static_cast<Vec2*>(p))[0], "a 2-vector"); return;
        case Kind::Vec3: readFloats<3>(j, &(*static_cast<Vec3*>(p))[0], "a 3-vector"); return;
        case Kind::Vec4: readFloats<4>(j, &(*static_cast<Vec4*>(p))[0], "a 4-vector"); return;
        case Kind::Quat: {
            // Three numbers are Euler angles in degrees; four are x, y, z, w.
            auto* q = static_cast<Quat*>(p);
            if (j.is_array() && j.size() == 3) {
                float f[3];
                readFloats<3>(j, f, "a rotation");
                *q = quatFromEulerDegrees(Vec3(f[0], f[1], f[2]));
            } else {
                // The JSON order puts w last while the Quat constructor takes it first, hence f[3]
                // leads below.
                float f[4];
                readFloats<4>(j, f, "a rotation");
                // Normalised only when needed, so a written rotation reads back bit for bit.
                Quat r(f[3], f[0], f[1], f[2]);
                // Squared length, compared with 1 to avoid a square root. For [0, 0, 0, 2] it is
                // 4, so the value is normalised to [0, 0, 0, 1]; a rotation within 1e-6 of unit is
                // stored untouched.
                float len2 = glm::dot(r, r);
                *q = std::abs(len2 - 1.0f) > 1e-6f ? glm::normalize(r) : r;
            }
            return;
        }
        case Kind::Enum: {
            if (j.is_string()) {
                // Names must match an enumerator exactly, including case.
                for (auto& [n, v] : t.enumerators)
                    if (n == j.get<std::string>()) {
                        t.enumSet(p, v);
                        return;
                    }
                std::string names;
                for (auto& [n, v] : t.enumerators) names += (names.empty() ? "" : ", ") + n;
                throw ContentError("unknown value " + j.dump() + " (one of: " + names + ")");
            }
            if (j.is_number_integer()) {
                // Kept in 64 bits for the comparison; cut down to 32 bits, 4294967296 would turn
                // into 0 and could match an enumerator by accident.
                int64_t v = j.get<int64_t>();
                for (auto& [n, ev] : t.enumerators)
                    if (ev == v) {
                        t.enumSet(p, ev);
                        return;
                    }
                throw ContentError("enum value out of range: " + j.dump());
            }
            throw ContentError("expected an enum name, got " + j.dump());
        }
        case Kind::Array: {
            if (!j.is_array()) throw ContentError("expected an array, got " + j.dump());
            // A descriptor with `resize` takes the JSON's length; one without it has a fixed
            // length that must match. Resizing has to come before the loop, because `at` gives
            // addresses inside the resized storage.
            if (t.resize) t.resize(p, j.size());
            else if (j.size() != t.size(p))
                throw ContentError("expected exactly " + std::to_string(t.size(p)) + " elements, got " + std::to_string(j.size()));
            for (size_t i = 0; i < j.size(); ++i) {
                // Each level adds its own position while the error unwinds, so a number given for
                // a nested name reads "materials: [0]: name: expected a string, got 5".
                try {
                    readValue(*t.element, t.at(p, i), j[i], refs);
                } catch (const ContentError& e) {
                    throw ContentError("[" + std::to_string(i) + "]: " + e.what());
                }
            }
            return;
        }
        case Kind::Record: {
            if (!j.is_object()) throw ContentError("expected an object of fields, got " + j.dump());
            // The loop runs over the JSON's keys, not the type's fields, so a field the JSON
            // leaves out keeps its present value.
            for (auto& [k, v] : j.items()) {
                const FieldDesc* f = t.findField(k);
                if (!f) throw ContentError("unknown field \"" + k + "\"");
                try {
                    readValue(*f->type, f->access(p), v, refs);
                } catch (const ContentError& e) {
                    throw ContentError(k + ": " + e.what());
                }
            }
            return;
        }
        case Kind::ObjectRef:
        case Kind::ComponentRef: {
            // Null clears the reference and is handled before the resolver check, so it can be
            // read even where `refs` is null.
            if (j.is_null()) {
                t.setRef(p, {});
                return;
            }
            if (!refs) throw ContentError("references cannot be read here");
            Object* o = refs->resolve(j);
            if (!o) throw ContentError("reference " + j.dump() + " names no object");
            // The resolver finds what the reference names; this step then picks the part of it
            // that the field can hold. The two failures get separate messages.
            Object* c = coerceReference(o, t);
            if (!c)
                throw ContentError("reference " + j.dump() + " has no " +
                                   (t.kind == Kind::ComponentRef ? t.target().name : std::string("object")));
            // The id of the coerced object is stored, not a pointer. For a ComponentRef whose
            // reference names a game object, that is the id of the component found on it.
            t.setRef(p, c->id());
            return;
        }
        case Kind::Asset: {
            if (j.is_null()) {
                t.setAsset(p, {});
                return;
            }
            if (!j.is_string()) throw ContentError("expected a " + t.name + " name, got " + j.dump());
            // setAsset reports an unknown name by returning false, which becomes an error here.
            if (!t.setAsset(p, j.get<std::string>())) throw ContentError("unknown " + t.name + " \"" + j.get<std::string>() + "\"");
            return;
        }
    }
}

// Produces forms that readValue understands: colours always have four numbers, and rotations are
// written as x, y, z, w even if they were read from Euler angles.
json writeValue(const TypeDesc& t, const void* cp) {
    // The cases below share `at` and `access` with readValue and only read through this pointer.
    void* p = const_cast<void*>(cp);
    switch (t.kind) {
        case Kind::Bool: return *static_cast<const bool*>(p);
        case Kind::Int: return *static_cast<const int*>(p);
        case Kind::Float: return *static_cast<const float*>(p);
        case Kind::String: return *static_cast<const std::string*>(p);
        case Kind::Color: {
            auto c = *static_cast<const Color*>(p);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case Kind::Vec2: {
            auto v = *static_cast<const Vec2*>(p);
            return json::array({v.x, v.y});
        }
        case Kind::Vec3: {
            auto v = *static_cast<const Vec3*>(p);
            return json::array({v.x, v.y, v.z});
        }
        case Kind::Vec4: {
            auto v = *static_cast<const Vec4*>(p);
            return json::array({v.x, v.y, v.z, v.w});
        }
        case Kind::Quat: {
            auto q = *static_cast<const Quat*>(p);
            return json::array({q.x, q.y, q.z, q.w});
        }
        case Kind::Enum: {
            int v = t.enumGet(p);
            // The first enumerator with the value supplies the name, should several share it. A
            // value that matches none is written as its bare number.
            for (auto& [n, ev] : t.enumerators)
                if (ev == v) return n;
            return v;
        }
        case Kind::Array: {
            json a = json::array();
            size_t n = t.size(p);
            for (size_t i = 0; i < n; ++i) a.push_back(writeValue(*t.element, t.at(p, i)));
            return a;
        }
        case Kind::Record: {
            json o = json::object();
            for (auto& f : t.fields) o[f.name] = writeValue(*f.type, f.access(p));
            return o;
        }
        case Kind::ObjectRef:
        case Kind::ComponentRef: {
            // References are held as ids, so the object is looked up afresh; an id that resolves
            // to nothing is written as null.
            Object* o = detail::resolveObject(t.getRef(p));
            if (!o) return nullptr;
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->path();
            // A component is written as its owner's path. On reading, coerceReference finds the
            // component again from the field's target type.
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path();
            return nullptr;
        }
        case Kind::Asset: {
            std::string n = t.assetName(p);
            // An asset without a name becomes null, the form readValue takes as clearing the
            // field.
            if (n.empty()) return nullptr;
            return n;
        }
    }
    return nullptr;
}

namespace {

// One element of a vector, quaternion or colour value by its letter ("position.x", "tint.a").
float* vectorElement(const TypeDesc& t, void* p, std::string_view part) {
    if (part.size() != 1) return nullptr;
    const char c = part[0];
    // Types with fewer components pass null for `z` or `w`, so asking a Vec2 for "z" gives null
    // just like an unknown letter.
    auto xyzw = [c](float& x, float& y, float* z, float* w) -> float* {
        switch (c) {
            case 'x': return &x;
            case 'y': return &y;
            case 'z': return z;
            case 'w': return w;
            default: return nullptr;
        }
    };
    switch (t.kind) {
        case Kind::Vec2: { auto& v = *static_cast<Vec2*>(p); return xyzw(v.x, v.y, nullptr, nullptr); }
        case Kind::Vec3: { auto& v = *static_cast<Vec3*>(p); return xyzw(v.x, v.y, &v.z, nullptr); }
        case Kind::Vec4: { auto& v = *static_cast<Vec4*>(p); return xyzw(v.x, v.y, &v.z, &v.w); }
        case Kind::Quat: { auto& q = *static_cast<Quat*>(p); return xyzw(q.x, q.y, &q.z, &q.w); }
        case Kind::Color: {
            auto& k = *static_cast<Color*>(p);
            // Colours answer to r, g, b and a only; "x" on a colour gives null.
            return c == 'r' ? &k.r : c == 'g' ? &k.g : c == 'b' ? &k.b : c == 'a' ? &k.a : nullptr;
        }
        default: return nullptr;
    }
}

}  // namespace

// Moves a type and an address forward together. For "materials.0.name" the component's type gives
// the array's address, the index moves it to element 0, and the record lookup moves it to that
// element's `name`. The result points into the component's own data, so resizing an array along
// the path may leave it dangling.
FieldRef findFieldPath(Component& c, std::string_view dotted) {
    FieldRef r;
    std::string_view rest = dotted;
    bool first = true;
    while (!rest.empty()) {
        size_t dot = rest.find('.');
        std::string_view part = rest.substr(0, dot);
        // The end must be tested for explicitly: npos + 1 wraps to 0, so substr would return the
        // last part again and the loop would not finish.
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        // Refuses ".a", "a..b" and "a.". The last needs the second test, because a trailing dot
        // leaves `rest` empty and the loop would otherwise end as if the path were complete.
        if (part.empty() || (dot != std::string_view::npos && rest.empty()))
            throw ContentError("empty name in field path \"" + std::string(dotted) + "\"");
        if (first) {
            const FieldDesc* f = c.type().findField(part);
            if (!f) throw ContentError(c.type().name + " has no field \"" + std::string(part) + "\"");
            r.type = f->type;
            r.ptr = f->access(&c);
            first = false;
            continue;
        }
        if (r.type->kind == Kind::Record) {
            const FieldDesc* f = r.type->findField(part);
            if (!f) throw ContentError("no field \"" + std::string(part) + "\" in " + std::string(dotted));
            r.ptr = f->access(r.ptr);
            r.type = f->type;
        } else if (r.type->kind == Kind::Array) {
            size_t idx = 0;
            auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), idx);
            // The whole part must be digits: "1x" stops before the x, and "-1" fails because the
            // index is unsigned.
            if (ec != std::errc() || ptr != part.data() + part.size()) throw ContentError("expected an index in " + std::string(dotted));
            // Checked against the array's present length; walking a path does not grow it.
            if (idx >= r.type->size(r.ptr)) throw ContentError("index out of range in " + std::string(dotted));
            r.ptr = r.type->at(r.ptr, idx);
            r.type = r.type->element;
        } else if (float* e = vectorElement(*r.type, r.ptr, part)) {
            // From here the type is a plain float, so a further part, as in "position.x.y", ends
            // in the error below.
            r.ptr = e;
            r.type = &typeDescOf<float>();
        } else {
            throw ContentError("\"" + std::string(part) + "\" goes past a plain value in " + std::string(dotted));
        }
    }
    // An empty path skips the loop, leaving no field to return.
    if (first) throw ContentError("empty field path");
    return r;
}

}  // namespace eng
