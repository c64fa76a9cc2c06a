#pragma once
// Merging one object tree onto another: a derived template onto its base, and a template instance's
// overrides onto the template (the rules are at the top of ContentFile.h). Field values merge by the
// component types' reflection tables, so a nested record merges key by key while a reference
// (even one written as {"path": ...}) replaces.
#include "engine/core/Reflection.h"

#include <string>

namespace eng {

class TemplateMerge {
public:
    // Merges `over` onto `base`, both OBJECTs. `path` names the object in messages. Throws
    // ContentError ("object \"P\": ...") for malformed component or child lists and for removing a
    // child the base does not have.
    static void mergeObject(json& base, const json& over, const std::string& path);

private:
    static void mergeComponents(json& base, const json& over, const std::string& path);
    static void mergeChildren(json& base, const json& over, const std::string& path);
    // `type` is the component type (nullptr when unknown) or `record` the nested record's description.
    static void mergeFields(json& base, const json& over, const TypeInfo* type, const TypeDesc* record);
};

}  // namespace eng
