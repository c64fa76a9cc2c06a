#pragma once
// The compiled form of a scene or template: its objects in a flat list (parents before children,
// depth-first in file order) with resolved component types, field descriptions and reference
// targets given as indexes into that list. Building from a plan reads no JSON text and looks up no
// names, so instantiating a cached template is cheap.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Sets one value (a field, a record, an array element) at the address its parent op gives.
struct ValueOp {
    enum class Op : uint8_t {
        Read,    // a plain value (or an array of them): readValue from `value`
        Enum,    // an enum, by number
        Record,  // each child op sets one field of the record
        Array,   // resize to `count`, then each child op sets one element
        Ref,     // an object or component of the built objects, or an empty reference
        Bits,    // a bool, number, colour, vector or rotation as it was read: `bits` copied into place
        Text,    // a string, or an asset by name: `text`
    };
    // The size of a value of a kind that Bits copies, 0 for the others.
    static size_t bitsOf(Kind kind);
    // A value read whole (Read, Bits or Text): no reference, record or enum anywhere inside.
    static bool isPlain(const TypeDesc& t);
    const TypeDesc* type = nullptr;
    const FieldDesc* field = nullptr;  // set for a record's (or component's) field
    json value;                        // Read
    std::string text;                  // Text
    std::vector<ValueOp> children;
    uint32_t index = 0;                // the element, for an array's child
    uint32_t count = 0;                // Array: its length
    int enumValue = 0;                 // Enum
    int refNode = -1;                  // Ref: index into the plan's nodes, -1 for an empty reference
    int refSlot = -1;                  // Ref: -1 the object itself, else its component at that index (0: Transform)
    Op op = Op::Read;
    unsigned char bits[16] = {};       // Bits (copied byte-wise, so any alignment does)

    // Writes the value at `p`, an address of a value of `type`. Throws ContentError when a plain
    // value no longer reads (an asset gone since compiling).
    void apply(void* p, const std::vector<GameObject*>& objects) const;
};

struct PlanComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<ValueOp> fields;  // each with its `field` set
};

struct PlanNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;  // index into the plan's nodes, -1 for a root
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    Shape shape;
    std::vector<PlanComponent> components;  // after the implicit Transform, in file order
};

struct BuildPlan {
    std::string source;  // the file (or text) it came from, in messages
    std::vector<PlanNode> nodes;
    std::vector<int> roots;  // in file order

    // A node's path ("Root/Child"), for messages.
    std::string pathOf(int node) const;
};

}  // namespace eng
