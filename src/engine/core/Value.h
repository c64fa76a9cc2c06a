#pragma once
// Reading and writing reflected values as JSON: scene files, scripts and printing all go through here.
// References are written as the referenced object's path; reading them needs a resolver that knows
// what a path means in its context (a content file, or the running game).
#include "engine/core/Reflection.h"

#include <string>

namespace eng {

class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object a reference names, or nullptr when it names nothing. Throws ContentError for a
    // reference that cannot be understood.
    virtual Object* resolve(const json& ref) = 0;
};

// Writes `j` into the value at `p` of type `t`. Throws ContentError naming the problem (the caller
// adds the file and object). Unknown record fields are errors.
void readValue(const TypeDesc& t, void* p, const json& j, RefResolver* refs);

json writeValue(const TypeDesc& t, const void* p);

// Walks a dotted field path ("rodas.rodaSelecionada", "materials.0.name") from a component. Returns
// the field's type and address, or throws ContentError when a name does not exist.
struct FieldRef {
    const TypeDesc* type = nullptr;
    void* ptr = nullptr;
};
FieldRef findFieldPath(Component& c, std::string_view dotted);

// Reads a component reference from a resolved object: the object itself when it is of the wanted
// type, or its first component of that type.
Object* coerceReference(Object* o, const TypeDesc& t);

}  // namespace eng
