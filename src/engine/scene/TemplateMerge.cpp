/*
 * Lays one object tree over another in place: mergeObject replaces plain keys and hands the two
 * lists to mergeComponents and mergeChildren. Components pair up by type and children by name,
 * with repeats of the same type or name paired in order. A matched child goes back through
 * mergeObject and a matched component's fields through mergeFields, while entries without a match
 * are appended after the base's own. An error thrown midway leaves `base` partly merged.
 */
#include "engine/scene/TemplateMerge.h"

#include "engine/scene/ContentFile.h"

#include <nlohmann/json.hpp>

#include <map>

namespace eng {
namespace {

ContentError objectError(const std::string& path, const std::string& what) {
    return ContentError("object " + json(path).dump() + ": " + what);
}

}  // namespace

void TemplateMerge::mergeObject(json& base, const json& over, const std::string& path) {
    if (!over.is_object()) throw objectError(path, "expected an object, got " + ContentFile::shown(over));
    if (!base.is_object()) throw objectError(path, "expected an object, got " + ContentFile::shown(base));
    for (auto& [key, value] : over.items()) {
        if (key == "components") mergeComponents(base, value, path);
        else if (key == "children") mergeChildren(base, value, path);
        else base[key] = value;
    }
}

void TemplateMerge::mergeComponents(json& base, const json& over, const std::string& path) {
    if (!over.is_array()) throw objectError(path, "\"components\" must be a list, got " + ContentFile::shown(over));
    // Indexing adds a null entry when the base lacks the key, which the next line turns into an
    // empty list.
    json& list = base["components"];
    if (list.is_null()) list = json::array();
    if (!list.is_array()) throw objectError(path, "\"components\" must be a list, got " + ContentFile::shown(list));

    std::map<std::string, int, std::less<>> seen;  // overrides of each type so far
    std::vector<json> appended;
    for (const json& oc : over) {
        if (!oc.is_object() || !oc.contains("type") || !oc["type"].is_string())
            throw objectError(path, "a component needs a \"type\", got " + ContentFile::shown(oc));
        const std::string& type = oc["type"].get_ref<const std::string&>();
        // For overrides X, Y, X the second X gets `wanted` 1, so the loop passes the base's first
        // X and takes its second. With a single X in the base it finds no match and is appended.
        int wanted = seen[type]++;
        json* match = nullptr;
        for (json& bc : list) {
            if (!bc.is_object() || !bc.contains("type") || bc["type"] != type) continue;
            if (wanted-- == 0) {
                match = &bc;
                break;
            }
        }
        if (!match) {
            appended.push_back(oc);
            continue;
        }
        for (auto& [key, value] : oc.items()) {
            json& target = (*match)[key];
            // Needs an object on both sides; otherwise the override's fields are taken over whole.
            if (key == "fields" && value.is_object() && target.is_object())
                mergeFields(target, value, TypeInfo::byName(type), nullptr);
            else
                target = value;
        }
    }
    for (json& c : appended) list.push_back(std::move(c));
}

void TemplateMerge::mergeChildren(json& base, const json& over, const std::string& path) {
    if (!over.is_array()) throw objectError(path, "\"children\" must be a list, got " + ContentFile::shown(over));
    json& kids = base["children"];
    if (kids.is_null()) kids = json::array();
    if (!kids.is_array()) throw objectError(path, "\"children\" must be a list, got " + ContentFile::shown(kids));

    std::vector<bool> matched(kids.size(), false), removed(kids.size(), false);
    // Held back until the loop is done: growing `kids` earlier would let a later override of the
    // same name match the new child, and `matched` has no flag for it.
    std::vector<json> appended;
    for (const json& oc : over) {
        if (!oc.is_object() || !oc.contains("name") || !oc["name"].is_string())
            throw objectError(path, "a child needs a \"name\", got " + ContentFile::shown(oc));
        const std::string& name = oc["name"].get_ref<const std::string&>();
        bool remove = false;
        if (oc.contains("remove")) {
            if (!oc["remove"].is_boolean())
                throw objectError(path + "/" + name, "\"remove\" must be true or false, got " + ContentFile::shown(oc["remove"]));
            remove = oc["remove"].get<bool>();
        }
        json child = oc;
        // An instruction to the merge, not a property of the child, so it must not reach the
        // result.
        child.erase("remove");
        size_t i = 0;
        for (; i < kids.size(); ++i)
            if (!matched[i] && kids[i].is_object() && kids[i].contains("name") && kids[i]["name"] == name) break;
        if (i == kids.size()) {
            if (remove) throw objectError(path + "/" + name, "cannot remove it: the base has no such child");
            appended.push_back(std::move(child));
            continue;
        }
        matched[i] = true;
        if (remove) removed[i] = true;
        else mergeObject(kids[i], child, path + "/" + name);
    }
    // Erasing waits until now so that the flags keep matching the list's indices, and runs
    // backwards because an erase shifts what follows: to remove 1 and 3, 3 goes first and 1 still
    // stands in its place.
    for (size_t i = kids.size(); i-- > 0;)
        if (removed[i]) kids.erase(i);
    for (json& c : appended) kids.push_back(std::move(c));
}

// With {"p": {"x": 1, "y": 2}} in the base, an override {"p": {"y": 5}} gives x 1 and y 5 if `p`
// is a record, and just y 5 if not. With neither `type` nor `record`, values are replaced whole.
void TemplateMerge::mergeFields(json& base, const json& over, const TypeInfo* type, const TypeDesc* record) {
    for (auto& [key, value] : over.items()) {
        const FieldDesc* f = type ? type->findField(key) : record ? record->findField(key) : nullptr;
        json& target = base[key];
        // Only a nested record merges deeper; an unknown field is an error later and simply replaces.
        if (f && f->type->kind == Kind::Record && value.is_object() && target.is_object())
            mergeFields(target, value, nullptr, f->type);
        else
            target = value;
    }
}

}  // namespace eng
