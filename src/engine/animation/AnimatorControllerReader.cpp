/*
 * Turns parsed JSON into an AnimatorController and goes on after a problem, so that one run can
 * report many of them. Parameters, optional paths, clips and layers are read in that order,
 * because the later parts look up what the earlier ones have put into the controller under
 * construction, c_. Names become indexes on the way: curves and drivers share one property table,
 * while states, blends and conditions refer to clips and parameters by position. Unusable entries
 * are skipped or replaced by placeholders, and a single problem is enough for no controller to be
 * returned.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/core/AnimatorParamId.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace eng {
namespace {

using json = nlohmann::json;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Checks the parts between slashes one by one. The empty path passes as the animator's own object,
// and "*" passes like an ordinary name. "/a", "a/" and "a//b" fail because each of them has an
// empty part.
bool validPath(std::string_view path) {
    if (path.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// A prefix must end where a path part ends. With "portaL" in the list, "portaL" and "portaL/vidro"
// match, but "portaL02" does not, because the character after the prefix is not a slash.
bool underAny(const std::string& path, const std::vector<std::string>& prefixes) {
    for (const auto& p : prefixes)
        if (path == p || (path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/')) return true;
    return false;
}

const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// Builds "source: where: what"; an empty `where`, used for the top level of the controller, drops
// the middle part together with its colon.
void AnimatorControllerReader::problem(const std::string& where, const std::string& what) {
    problems_.push_back(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Reports keys of `j` that are not in `allowed` (typos in content would otherwise go unnoticed).
#define CHECK_KEYS(j, where, ...)                                                     \
    do {                                                                               \
        static const std::initializer_list<std::string_view> allowed_ = {__VA_ARGS__}; \
        for (auto& [k_, v_] : (j).items())                                             \
            if (std::find(allowed_.begin(), allowed_.end(), k_) == allowed_.end())     \
                problem(where, "unknown key " + inQuotes(k_));                          \
    } while (0)

// Returns true only when a number was read and otherwise leaves `out` alone, so callers set the
// default beforehand. A missing key is a problem only when `required`, but a value of the wrong
// type is one even for an optional key.
bool AnimatorControllerReader::number(const json& j, const char* key, const std::string& where, float& out, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) problem(where, std::string("needs \"") + key + "\"");
        return false;
    }
    if (!it->is_number()) {
        problem(where, std::string("\"") + key + "\" must be a number, got " + it->dump());
        return false;
    }
    out = it->get<float>();
    return true;
}

std::unique_ptr<AnimatorController> AnimatorControllerReader::read(const json& j, std::string name) {
    // The list may already hold problems of other files, as it does in checkAnimatorControllers,
    // so success is judged by whether it has grown past this count and not by whether it is empty.
    before_ = problems_.size();
    auto c = std::make_unique<AnimatorController>(std::move(name));
    // A plain pointer through which the other read methods fill in the controller; c keeps the
    // ownership.
    c_ = c.get();
    if (!j.is_object()) {
        problem("", "expected an object with \"parameters\", \"clips\" and \"layers\"");
        return nullptr;
    }
    // The object test has to come before this, because items() on a list would give the positions
    // "0", "1" and so on as keys. The allowed keys sit in a static inside the macro's own block,
    // so each use has its own list.
    CHECK_KEYS(j, "", "description", "parameters", "optionalPaths", "clips", "layers");
    if (auto it = j.find("description"); it != j.end()) {
        if (it->is_string()) c->description = it->get<std::string>();
        else problem("description", "must be a string");
    }
    if (auto it = j.find("parameters"); it != j.end()) readParameters(*it);
    // This has to come before clips and layers: property() works out the optional flag once, when
    // it creates an entry, so a path added to the list afterwards would have no effect on it.
    if (auto it = j.find("optionalPaths"); it != j.end()) {
        if (!it->is_array()) problem("optionalPaths", "must be a list of paths");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& p = (*it)[i];
                // validPath accepts the empty path, but here it is refused: it names the
                // animator's own object, which no model can lack.
                if (!p.is_string() || !validPath(p.get<std::string>()) || p.get<std::string>().empty())
                    problem("optionalPaths[" + std::to_string(i) + "]", "bad path " + p.dump());
                else c->optionalPaths.push_back(p.get<std::string>());
            }
    }
    if (auto it = j.find("clips"); it != j.end()) readClips(*it);
    if (auto it = j.find("layers"); it != j.end()) readLayers(*it);
    else problem("", "needs \"layers\"");
    c->indexParameters();
    c_ = nullptr;
    // One problem discards the whole controller, so placeholders such as an unnamed state or a
    // substituted clip length never reach a caller.
    if (problems_.size() != before_) return nullptr;
    return c;
}

void AnimatorControllerReader::readParameters(const json& list) {
    if (!list.is_array()) {
        problem("parameters", "must be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        std::string where = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            problem(where, "expected {\"name\": ..., \"type\": ...}");
            continue;
        }
        CHECK_KEYS(p, where, "name", "type", "default");
        AnimatorParameterDef d;
        d.name = p["name"].get<std::string>();
        d.id = animatorParamId(d.name);
        where += " (" + d.name + ")";
        // A missing type and one that is not a string both become "" here and end in the same
        // message below.
        std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
        if (type == "float") d.type = AnimatorParameterType::Float;
        else if (type == "int") d.type = AnimatorParameterType::Int;
        else if (type == "bool") d.type = AnimatorParameterType::Bool;
        else if (type == "trigger") d.type = AnimatorParameterType::Trigger;
        else {
            // The parameter is left out of the list, so states and conditions that use it will be
            // reported as well, as naming an unknown parameter.
            problem(where, "\"type\" must be float, int, bool or trigger");
            continue;
        }
        if (auto it = p.find("default"); it != p.end()) {
            const json& v = *it;
            // Each case stores its type test in `ok` and converts only when the test holds, since
            // get() throws on a value of the wrong kind.
            bool ok = false;
            switch (d.type) {
                case AnimatorParameterType::Float:
                    if ((ok = v.is_number())) d.defaultFloat = v.get<float>();
                    break;
                case AnimatorParameterType::Int:
                    // The value is compared as a 64-bit integer first, so 3000000000 is refused
                    // instead of being cut down to some other int. A number written as 1.0 is
                    // refused too, as it is not an integer in JSON terms.
                    if ((ok = v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX))
                        d.defaultInt = v.get<int>();
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    if ((ok = v.is_boolean())) d.defaultBool = v.get<bool>();
                    break;
            }
            if (!ok) problem(where, std::string("bad default for a ") + typeName(d.type) + ": " + v.dump());
        }
        // Parameters are looked up by id at run time, so two names with the same id could not be
        // told apart, and that is refused just like a repeated name. The first declaration stays
        // in the list, which lets later references to it still resolve.
        bool clash = false;
        for (const auto& other : c_->parameters) {
            if (other.name == d.name) problem(where, "parameter " + inQuotes(d.name) + " is declared twice");
            else if (other.id == d.id) problem(where, "parameters " + inQuotes(other.name) + " and " + inQuotes(d.name) + " have the same id");
            else continue;
            clash = true;
        }
        if (!clash) c_->parameters.push_back(std::move(d));
    }
}

// Works in two passes. The first reads and checks the keys, the second fills in the omitted
// tangents, which has to wait because a key's outgoing slope depends on the key after it. On
// failure `out` keeps what it had, since it is cleared only once all keys have passed.
bool AnimatorControllerReader::readCurve(const json& keys, const std::string& where, AnimationCurve& out) {
    if (!keys.is_array() || keys.empty()) {
        problem(where, "\"keys\" must be a list of at least one key");
        return false;
    }
    // The flags tell an omitted tangent from one given as 0; the second pass replaces only omitted
    // ones.
    struct Raw {
        Keyframe k;
        bool hasIn = false, hasOut = false;
    };
    std::vector<Raw> raw;
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        std::string at = where + ".keys[" + std::to_string(i) + "]";
        Raw r;
        // Three numbers are refused, because it would be unclear which tangent the third one is.
        if (k.is_array() && (k.size() == 2 || k.size() == 4) && std::all_of(k.begin(), k.end(), [](const json& x) { return x.is_number(); })) {
            r.k.time = k[0].get<float>();
            r.k.value = k[1].get<float>();
            if (k.size() == 4) {
                r.k.inTangent = k[2].get<float>();
                r.k.outTangent = k[3].get<float>();
                r.hasIn = r.hasOut = true;
            }
        } else if (k.is_object()) {
            CHECK_KEYS(k, at, "time", "value", "inTangent", "outTangent");
            bool ok = number(k, "time", at, r.k.time, true);
            // number() stands before `&& ok` so that it runs even when the time was bad, and a key
            // lacking both is reported for both.
            ok = number(k, "value", at, r.k.value, true) && ok;
            r.hasIn = number(k, "inTangent", at, r.k.inTangent, false);
            r.hasOut = number(k, "outTangent", at, r.k.outTangent, false);
            if (!ok) return false;
        } else {
            problem(at, "expected [time, value], [time, value, inTangent, outTangent] or an object, got " + k.dump());
            return false;
        }
        // Only going backwards is refused; two keys may share a time, a case that slope() below
        // has to handle.
        if (!raw.empty() && r.k.time < raw.back().k.time) {
            problem(at, "keys must be in time order");
            return false;
        }
        raw.push_back(r);
    }
    out.keys.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        Keyframe k = raw[i].k;
        // Rise in value per unit of time between two keys. Keys at the same time give 0 instead of
        // a division by zero.
        auto slope = [&](size_t a, size_t b) {
            float dt = raw[b].k.time - raw[a].k.time;
            return dt > 0 ? (raw[b].k.value - raw[a].k.value) / dt : 0.0f;
        };
        // For the keys [0, 0] and [0.6, 65], the first key's out tangent and the second key's in
        // tangent both become 65 / 0.6, about 108.3. The first in tangent and the last out tangent
        // have no neighbour to aim at and become 0.
        if (!raw[i].hasIn) k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        if (!raw[i].hasOut) k.outTangent = i + 1 < raw.size() ? slope(i, i + 1) : 0.0f;
        out.keys.push_back(k);
    }
    return true;
}

// Returns the position of this path and property in the controller's table, adding an entry when
// the pair is new, or -1 once a problem has been reported. Callers pass null for a missing "path",
// which then stands for the animator's own object.
int AnimatorControllerReader::property(const json& pathJ, const json& propJ, const std::string& where) {
    std::string path;
    if (!pathJ.is_null()) {
        if (!pathJ.is_string() || !validPath(pathJ.get<std::string>())) {
            problem(where, "bad path " + pathJ.dump() + " (names joined by '/', \"*\" for every child)");
            return -1;
        }
        path = pathJ.get<std::string>();
    }
    if (!propJ.is_string() || propJ.get<std::string>().empty()) {
        problem(where, "needs \"property\"");
        return -1;
    }
    const std::string prop = propJ.get<std::string>();
    // Reusing the entry gives curves and drivers of different clips, states and layers the same
    // index whenever they set the same thing. The comparison is by text, so "a" and "*" stay
    // separate entries even where they reach the same object.
    for (size_t i = 0; i < c_->properties.size(); ++i)
        if (c_->properties[i].path == path && c_->properties[i].property == prop) return static_cast<int>(i);

    AnimatedProperty p;
    p.path = path;
    p.property = prop;
    p.optional = underAny(path, c_->optionalPaths);
    static const std::pair<std::string_view, AnimatedPropertyKind> transformParts[] = {
        {"localPosition", AnimatedPropertyKind::LocalPosition},
        {"localEulerAngles", AnimatedPropertyKind::LocalEulerAngles},
        {"localScale", AnimatedPropertyKind::LocalScale}};
    // Splits at the first dot only: "localEulerAngles.y" gives "localEulerAngles" and "y", and
    // "Type.record.field" gives "Type" and "record.field". Without a dot, as in "active", the head
    // is the whole text and the rest is empty.
    const size_t dot = prop.find('.');
    const std::string head = prop.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : prop.substr(dot + 1);
    bool done = false;
    for (auto& [name, kind] : transformParts)
        if (head == name) {
            if (rest != "x" && rest != "y" && rest != "z") {
                problem(where, "property " + inQuotes(prop) + " needs .x, .y or .z");
                return -1;
            }
            p.kind = kind;
            // The check above leaves just the single letters x, y and z, which map to 0, 1 and 2.
            p.axis = rest[0] - 'x';
            done = true;
        }
    if (!done && prop == "active") {
        p.kind = AnimatedPropertyKind::Active;
        done = true;
    }
    if (!done) {
        const TypeInfo* t = TypeInfo::byName(head);
        // Whatever is neither a transform part nor "active" has to be a reflected type followed by
        // something; a type name by itself gives nothing to set.
        if (!t || rest.empty()) {
            problem(where, "unknown property " + inQuotes(prop) +
                               " (localPosition.x, localEulerAngles.y, localScale.z, active, Type.enabled or Type.field)");
            return -1;
        }
        p.component = t;
        // The word is taken for the component's flag before any fields are searched, so a
        // reflected field that is itself called "enabled" cannot be reached in this way.
        if (rest == "enabled") {
            p.kind = AnimatedPropertyKind::ComponentEnabled;
        } else {
            p.kind = AnimatedPropertyKind::ComponentField;
            const TypeDesc* type = nullptr;
            size_t start = 0;
            // Walks down the dotted name. The first part is looked up in the component type, each
            // later one in the record type of the field before it, so "Type.record.field" stores
            // two fields in the chain, outermost first. A part that follows a field which is not a
            // record fails, as there is nothing to search in.
            while (start <= rest.size()) {
                size_t d = rest.find('.', start);
                std::string part = rest.substr(start, d == std::string::npos ? std::string::npos : d - start);
                const FieldDesc* f = type ? (type->kind == Kind::Record ? type->findField(part) : nullptr) : t->findField(part);
                if (!f) {
                    problem(where, t->name + " has no record field " + inQuotes(part) + " (in " + inQuotes(prop) + ")");
                    return -1;
                }
                p.fieldChain.push_back(f);
                type = f->type;
                if (d == std::string::npos) break;
                start = d + 1;
            }
            // `type` is set by now, because `rest` is not empty and the loop returns when a lookup
            // fails. Just the last field has to be a float, int or bool; the ones before it are
            // records.
            if (type->kind != Kind::Float && type->kind != Kind::Int && type->kind != Kind::Bool) {
                problem(where, inQuotes(prop) + " is a " + type->name + "; only float, int and bool fields can be animated");
                return -1;
            }
            p.fieldKind = type->kind;
        }
    }
    // Added only after every check has passed, so a refused property leaves no half-filled entry
    // behind.
    c_->properties.push_back(std::move(p));
    return static_cast<int>(c_->properties.size() - 1);
}

void AnimatorControllerReader::readClips(const json& clips) {
    if (!clips.is_object()) {
        problem("clips", "must be an object of clips by name");
        return;
    }
    // This json type keeps object members sorted by key, so clip indexes follow the names and not
    // the order in the file. The index of a clip can therefore change when another clip is added.
    for (auto& [name, cj] : clips.items()) {
        std::string where = "clips." + name;
        AnimationClip clip;
        clip.name = name;
        if (!cj.is_object()) {
            problem(where, "must be an object");
            continue;
        }
        CHECK_KEYS(cj, where, "length", "loop", "curves", "events");
        // The negated >= also refuses NaN, which would slip past a plain `<`. The substituted 1 is
        // there for the event times checked below, which need some usable length to be compared
        // with.
        if (number(cj, "length", where, clip.length, false) && !(clip.length >= 0.001f)) {
            problem(where, "\"length\" must be at least 0.001 seconds");
            clip.length = 1;
        }
        if (auto it = cj.find("loop"); it != cj.end()) {
            if (it->is_boolean()) clip.loop = it->get<bool>();
            else problem(where, "\"loop\" must be true or false");
        }
        if (auto it = cj.find("curves"); it != cj.end()) {
            if (!it->is_array()) problem(where, "\"curves\" must be a list");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    const json& cv = (*it)[i];
                    std::string at = where + ".curves[" + std::to_string(i) + "]";
                    if (!cv.is_object()) {
                        problem(at, "must be {\"path\", \"property\", \"keys\"}");
                        continue;
                    }
                    CHECK_KEYS(cv, at, "path", "property", "keys");
                    int prop = property(cv.value("path", json()), cv.value("property", json()), at);
                    ClipCurve curve;
                    // readCurve comes first in this condition so that bad keys are still reported
                    // when the property was bad as well. With the two tests swapped, the second
                    // problem would show up only after the first was corrected.
                    if (!readCurve(cv.value("keys", json()), at, curve.curve) || prop < 0) continue;
                    curve.property = prop;
                    clip.curves.push_back(std::move(curve));
                }
        }
        if (auto it = cj.find("events"); it != cj.end()) {
            if (!it->is_array()) problem(where, "\"events\" must be a list");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    const json& ev = (*it)[i];
                    std::string at = where + ".events[" + std::to_string(i) + "]";
                    if (!ev.is_object()) {
                        problem(at, "must be {\"time\", \"function\"}");
                        continue;
                    }
                    CHECK_KEYS(ev, at, "time", "function", "int", "float", "string");
                    AnimationEvent e;
                    if (!number(ev, "time", at, e.time, true)) continue;
                    // Needs the clip's length, which is why that is read before the events. There
                    // is no `continue` here, so the rest of the event is still checked; the
                    // reported problem already keeps the controller from being returned.
                    if (e.time < 0 || e.time > clip.length) problem(at, "time " + std::to_string(e.time) + " is outside the clip (0 to its length)");
                    if (!ev.contains("function") || !ev["function"].is_string() || ev["function"].get<std::string>().empty()) {
                        problem(at, "needs \"function\": the name of an operation");
                        continue;
                    }
                    e.function = ev["function"].get<std::string>();
                    if (auto a = ev.find("int"); a != ev.end()) {
                        if (a->is_number_integer() && a->get<int64_t>() >= INT32_MIN && a->get<int64_t>() <= INT32_MAX) e.intParameter = a->get<int>();
                        else problem(at, "\"int\" must be an integer");
                    }
                    number(ev, "float", at, e.floatParameter, false);
                    if (auto a = ev.find("string"); a != ev.end()) {
                        if (a->is_string()) e.stringParameter = a->get<std::string>();
                        else problem(at, "\"string\" must be a string");
                    }
                    clip.events.push_back(std::move(e));
                }
            // The file may list events in any order. The stable sort puts them in time order and
            // leaves events with equal times as written, so two events at 0.6 keep their sequence.
            std::stable_sort(clip.events.begin(), clip.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        c_->clips.push_back(std::move(clip));
    }
}

// Turns a parameter name into its position, or gives -1 after reporting. Speed, blend and drive
// references ask for a float; conditions take any type, because they check the mode against the
// type themselves.
int AnimatorControllerReader::parameter(const json& name, const std::string& where, bool floatOnly) {
    if (!name.is_string()) {
        problem(where, "needs \"parameter\": a parameter name");
        return -1;
    }
    // The id index is built at the end; look up by name while reading.
    int i = -1;
    // The loop needs no early exit, since readParameters lets no name into the list twice.
    for (size_t k = 0; k < c_->parameters.size(); ++k)
        if (c_->parameters[k].name == name.get<std::string>()) i = static_cast<int>(k);
    if (i < 0) {
        problem(where, "unknown parameter " + name.dump());
        return -1;
    }
    if (floatOnly && c_->parameters[i].type != AnimatorParameterType::Float) {
        problem(where, "parameter " + name.dump() + " is a " + typeName(c_->parameters[i].type) + "; a float is needed here");
        return -1;
    }
    return i;
}

void AnimatorControllerReader::readLayers(const json& layers) {
    if (!layers.is_array() || layers.empty()) {
        problem("layers", "must be a list of at least one layer");
        return;
    }
    for (size_t li = 0; li < layers.size(); ++li) {
        const json& lj = layers[li];
        std::string where = "layers[" + std::to_string(li) + "]";
        if (!lj.is_object()) {
            problem(where, "must be an object");
            continue;
        }
        CHECK_KEYS(lj, where, "name", "defaultState", "states", "transitions");
        AnimatorLayer layer;
        if (auto it = lj.find("name"); it != lj.end() && it->is_string()) layer.name = it->get<std::string>();
        else layer.name = "Layer " + std::to_string(li);
        where += " (" + layer.name + ")";
        // A missing "states" becomes null and so fails the same test as a value of the wrong type.
        const json states = lj.value("states", json());
        if (!states.is_array() || states.empty()) {
            problem(where, "\"states\" must be a list of at least one state");
            continue;
        }
        // State names first, so transitions and the default state may name any of them.
        std::vector<std::string> names;
        // The list runs parallel to the states, with "" for an entry that has no usable name.
        // readState adds a state for such an entry too, so an index found in `names` is also the
        // right index into the layer's states.
        for (const json& s : states) names.push_back(s.is_object() && s.contains("name") && s["name"].is_string() ? s["name"].get<std::string>() : "");
        for (size_t si = 0; si < states.size(); ++si) readState(states[si], where + ".states[" + std::to_string(si) + "]", layer);
        // Unnamed entries are left out, since readState has already reported them and they would
        // otherwise count as repeats of each other.
        for (size_t a = 0; a < names.size(); ++a)
            for (size_t b = a + 1; b < names.size(); ++b)
                if (!names[a].empty() && names[a] == names[b]) problem(where, "state " + inQuotes(names[a]) + " is declared twice");
        // Comes after the states, because findState searches the ones just read. Without the key
        // the default stays 0, the first state.
        if (auto it = lj.find("defaultState"); it != lj.end()) {
            if (!it->is_string() || layer.findState(it->get<std::string>()) < 0) problem(where, "unknown default state " + it->dump());
            else layer.defaultState = layer.findState(it->get<std::string>());
        }
        // readTransition files each transition under its source state, so these lists have to
        // exist before the first one is read.
        layer.transitionsFrom.resize(layer.states.size());
        if (auto it = lj.find("transitions"); it != lj.end()) {
            if (!it->is_array()) problem(where, "\"transitions\" must be a list");
            else
                for (size_t ti = 0; ti < it->size(); ++ti)
                    readTransition((*it)[ti], where + ".transitions[" + std::to_string(ti) + "]", layer, names);
        }
        c_->layers.push_back(std::move(layer));
    }
}

// Adds exactly one state per call, even for a broken entry. Clip, blend and drive are read
// independently of each other, so a state may have several of them, or none and be an empty state.
void AnimatorControllerReader::readState(const json& sj, const std::string& whereIn, AnimatorLayer& layer) {
    AnimatorState s;
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty()) {
        problem(whereIn, "a state needs a \"name\"");
        layer.states.push_back(std::move(s));  // keep indexes aligned with the names
        return;
    }
    s.name = sj["name"].get<std::string>();
    const std::string where = whereIn + " (" + s.name + ")";
    // readTransition turns a "from" of "any" into -1 before it searches the state names, so a
    // state called this could never be the source of a transition of its own.
    if (s.name == "any") problem(where, "\"any\" is reserved for transitions from every state");
    CHECK_KEYS(sj, where, "name", "clip", "speed", "speedParameter", "blend", "drive");
    // Gives -1 for a clip that is unknown or not named by a string. The clips have to be read
    // already, which the order in read() ensures.
    auto clipRef = [&](const json& name, const std::string& at) {
        int ci = name.is_string() ? c_->clipIndex(name.get<std::string>()) : -1;
        if (ci < 0) problem(at, "unknown clip " + name.dump());
        return ci;
    };
    if (auto it = sj.find("clip"); it != sj.end()) s.clip = clipRef(*it, where);
    number(sj, "speed", where, s.speed, false);
    if (auto it = sj.find("speedParameter"); it != sj.end()) s.speedParameter = parameter(*it, where, true);
    if (auto it = sj.find("blend"); it != sj.end()) {
        const json& b = *it;
        std::string at = where + ".blend";
        if (!b.is_object() || !b.contains("clips") || !b["clips"].is_array() || b["clips"].empty()) {
            problem(at, "expected {\"parameter\": ..., \"clips\": [{\"clip\", \"threshold\"}, ...]}");
        } else {
            CHECK_KEYS(b, at, "parameter", "clips");
            s.blendParameter = parameter(b.value("parameter", json()), at, true);
            for (size_t i = 0; i < b["clips"].size(); ++i) {
                const json& e = b["clips"][i];
                std::string ea = at + ".clips[" + std::to_string(i) + "]";
                if (!e.is_object()) {
                    problem(ea, "expected {\"clip\", \"threshold\"}");
                    continue;
                }
                CHECK_KEYS(e, ea, "clip", "threshold");
                BlendMotion m;
                m.clip = clipRef(e.value("clip", json()), ea);
                number(e, "threshold", ea, m.threshold, true);
                // Compares with the last motion that was kept; equal thresholds pass. With 0, 0.5
                // and 0.3 the third one is reported.
                if (!s.blend.empty() && m.threshold < s.blend.back().threshold) problem(ea, "thresholds must ascend");
                // A motion with an unknown clip is left out, so each entry in the list refers to
                // an existing clip.
                if (m.clip >= 0) s.blend.push_back(m);
            }
        }
    }
    if (auto it = sj.find("drive"); it != sj.end()) {
        if (!it->is_array()) problem(where, "\"drive\" must be a list");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& d = (*it)[i];
                std::string at = where + ".drive[" + std::to_string(i) + "]";
                if (!d.is_object()) {
                    problem(at, "expected {\"parameter\", \"clip\"} or {\"parameter\", \"path\", \"property\", \"keys\"}");
                    continue;
                }
                CHECK_KEYS(d, at, "parameter", "clip", "path", "property", "keys");
                StateDriver drv;
                drv.parameter = parameter(d.value("parameter", json()), at, true);
                // The presence of "clip" decides which kind of driver this is; otherwise it must
                // have a property and keys.
                if (d.contains("clip")) {
                    if (d.contains("property") || d.contains("keys")) problem(at, "a driver sets either a clip's time or a property");
                    drv.clip = clipRef(d["clip"], at);
                    if (drv.clip < 0) continue;
                } else {
                    drv.property = property(d.value("path", json()), d.value("property", json()), at);
                    // As with clip curves, the keys are read before the property is tested, so
                    // both can be reported.
                    if (!readCurve(d.value("keys", json()), at, drv.curve) || drv.property < 0) continue;
                }
                // The parameter is tested last, so that a bad one does not keep the clip or the
                // property from being checked.
                if (drv.parameter >= 0) s.drivers.push_back(std::move(drv));
            }
    }
    layer.states.push_back(std::move(s));
}

void AnimatorControllerReader::readTransition(const json& tj, const std::string& where, AnimatorLayer& layer,
                                              const std::vector<std::string>& names) {
    if (!tj.is_object()) {
        problem(where, "must be an object");
        return;
    }
    CHECK_KEYS(tj, where, "from", "to", "conditions", "exitTime", "duration", "toSelf");
    // Gives -1 for "any" and -2 for an error; the two must differ, since -1 is a valid source.
    // Only "from" accepts "any", so in "to" the word is looked up like a state name.
    auto stateIndex = [&](const char* key) -> int {
        auto it = tj.find(key);
        if (it == tj.end() || !it->is_string()) {
            problem(where, std::string("needs \"") + key + "\": a state name");
            return -2;
        }
        if (std::string(key) == "from" && it->get<std::string>() == "any") return -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == it->get<std::string>()) return static_cast<int>(i);
        problem(where, std::string("\"") + key + "\": unknown state " + it->dump());
        return -2;
    };
    AnimatorTransition t;
    t.from = stateIndex("from");
    t.to = stateIndex("to");
    if (t.to == -1) t.to = -2;
    // Presence of the number sets the flag, so an exit time of 0 still counts as given and lets a
    // transition do without conditions.
    t.hasExitTime = number(tj, "exitTime", where, t.exitTime, false);
    if (t.hasExitTime && t.exitTime < 0) problem(where, "\"exitTime\" must not be negative");
    if (number(tj, "duration", where, t.duration, false) && t.duration < 0) problem(where, "\"duration\" must not be negative");
    if (auto it = tj.find("toSelf"); it != tj.end()) {
        if (it->is_boolean()) t.toSelf = it->get<bool>();
        else problem(where, "\"toSelf\" must be true or false");
    }
    if (auto it = tj.find("conditions"); it != tj.end()) {
        if (!it->is_array()) problem(where, "\"conditions\" must be a list");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const json& cj = (*it)[i];
                std::string at = where + ".conditions[" + std::to_string(i) + "]";
                if (!cj.is_object()) {
                    problem(at, "expected {\"parameter\", \"mode\", \"value\"}");
                    continue;
                }
                CHECK_KEYS(cj, at, "parameter", "mode", "value");
                AnimatorCondition cond;
                cond.parameter = parameter(cj.value("parameter", json()), at, false);
                // parameter() has already reported this, and the type lookup below needs a valid
                // index.
                if (cond.parameter < 0) continue;
                const AnimatorParameterType type = c_->parameters[cond.parameter].type;
                std::string mode = cj.contains("mode") && cj["mode"].is_string() ? cj["mode"].get<std::string>() : "";
                // Only a trigger has an obvious mode to assume. For the other types the mode stays
                // empty and is refused below.
                if (mode.empty() && type == AnimatorParameterType::Trigger) mode = "trigger";
                static const std::pair<std::string_view, ConditionMode> modes[] = {
                    {"true", ConditionMode::True},       {"false", ConditionMode::False},   {"greater", ConditionMode::Greater},
                    {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEquals", ConditionMode::NotEquals},
                    {"trigger", ConditionMode::Trigger}};
                // `known` is needed besides `fits` because cond.mode starts as True: a misspelt
                // mode such as "ture" on a bool parameter would otherwise fit and pass for "true".
                bool known = false;
                for (auto& [n, m] : modes)
                    if (n == mode) cond.mode = m, known = true;
                bool fits = false;
                switch (type) {
                    case AnimatorParameterType::Bool: fits = cond.mode == ConditionMode::True || cond.mode == ConditionMode::False; break;
                    case AnimatorParameterType::Trigger: fits = cond.mode == ConditionMode::Trigger; break;
                    case AnimatorParameterType::Float: fits = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less; break;
                    case AnimatorParameterType::Int:
                        fits = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less ||
                               cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEquals;
                        break;
                }
                if (!known || !fits) {
                    // Indexed by the parameter type, so the entries must keep the order of
                    // AnimatorParameterType: Float, Int, Bool, Trigger.
                    static const char* allowed[] = {"\"greater\" or \"less\"", "\"greater\", \"less\", \"equals\" or \"notEquals\"",
                                                    "\"true\" or \"false\"", "\"trigger\""};
                    problem(at, "mode " + inQuotes(mode) + " does not fit the " + typeName(type) + " parameter " +
                                    inQuotes(c_->parameters[cond.parameter].name) + " (use " + allowed[static_cast<int>(type)] + ")");
                    continue;
                }
                bool needsValue = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
                // Bool and trigger conditions need no value. For a float or int a condition
                // without one is dropped, since comparing with the preset 0 would be arbitrary.
                if (needsValue && !number(cj, "value", at, cond.threshold, true)) continue;
                t.conditions.push_back(cond);
            }
    }
    // Tested only now so that a wrong state name does not hide problems in the conditions. Without
    // two usable ends there is nothing to file the transition under.
    if (t.from == -2 || t.to < 0) return;
    // Looks at the list as written and not at t.conditions, so a transition whose conditions were
    // all refused above is not also reported for having none.
    const json conds = tj.value("conditions", json::array());
    if (!t.hasExitTime && (!conds.is_array() || conds.empty())) problem(where, "a transition needs conditions or an \"exitTime\"");
    // The index is taken before the transition is added and goes into exactly one list: the "any"
    // list or that of its source state. Indexes only grow, so each list keeps file order. If the
    // first accepted transition starts at state 2 and the second at "any", transitionsFrom[2] gets
    // 0 and anyTransitions gets 1.
    int index = static_cast<int>(layer.transitions.size());
    layer.transitions.push_back(std::move(t));
    const AnimatorTransition& added = layer.transitions.back();
    if (added.from < 0) layer.anyTransitions.push_back(index);
    else if (added.from < static_cast<int>(layer.transitionsFrom.size())) layer.transitionsFrom[added.from].push_back(index);
}

#undef CHECK_KEYS

}  // namespace eng
