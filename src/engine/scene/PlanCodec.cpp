/*
 * Flattens a compiled plan into bytes with no field names or separators, and rebuilds it from
 * them. encode drives a Writer through the source name, the component types, the nodes with their
 * components and value ops, then the roots. decode pulls the same items in the same order through
 * one Reader, with OpReader handling the value ops, so a change to one side needs its twin on the
 * other. References are checked last, against the finished node list. Failures in the bytes
 * surface as PlanCodec::Error, thrown before a plan is returned.
 */
#include "engine/scene/PlanCodec.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace eng {
namespace {

// Values nest no deeper than content does (TemplateExpander::kMaxDepth); a deeper one is damage.
constexpr int kMaxValueDepth = 256;

// The position of each name is the byte written, and Reader::value switches on the same numbers,
// so reordering changes the format. The two truth values are tags of their own and carry no
// payload.
enum class Tag : uint8_t { Null, False, True, Int, Unsigned, Float, String, Array, Object };

// Appends to one string. It writes no types or names for value ops, because the reader knows from
// the field tables what to expect next.
class Writer {
public:
    std::string out;

    void byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
    // 0x02: its low seven bits, 0x2C, with the top bit added, then 300 >> 7 = 2. Values below 128
    // take one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Without it -1, common here as "no parent" and "no reference", would take
    // ten bytes.
    void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    // The raw memory of the number, so it comes back bit for bit, in the byte order of the machine
    // that wrote it.
    void f32(float f) { out.append(reinterpret_cast<const char*>(&f), sizeof f); }
    void f64(double d) { out.append(reinterpret_cast<const char*>(&d), sizeof d); }
    void str(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
    void vec3(const Vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }

    void value(const json& j) {
        switch (j.type()) {
            case json::value_t::null:
            case json::value_t::discarded: byte(uint8_t(Tag::Null)); return;
            case json::value_t::boolean: byte(uint8_t(j.get<bool>() ? Tag::True : Tag::False)); return;
            // Signed and unsigned numbers keep separate tags, so the decoded json has the same
            // number type as the one encoded.
            case json::value_t::number_integer:
                byte(uint8_t(Tag::Int));
                svarint(j.get<int64_t>());
                return;
            case json::value_t::number_unsigned:
                byte(uint8_t(Tag::Unsigned));
                varint(j.get<uint64_t>());
                return;
            case json::value_t::number_float:
                byte(uint8_t(Tag::Float));
                f64(j.get<double>());
                return;
            case json::value_t::string:
            case json::value_t::binary:  // never in content (it is read from text)
                byte(uint8_t(Tag::String));
                str(j.is_string() ? j.get_ref<const std::string&>() : std::string());
                return;
            case json::value_t::array:
                byte(uint8_t(Tag::Array));
                varint(j.size());
                for (const json& e : j) value(e);
                return;
            case json::value_t::object:
                byte(uint8_t(Tag::Object));
                varint(j.size());
                for (auto& [k, v] : j.items()) {
                    str(k);
                    value(v);
                }
                return;
        }
    }

    // Writes the op's kind, then its payload, going down into children first to last. The type is
    // left out: OpReader::op is handed the type of the field or element it is decoding and checks
    // the kind against it.
    void op(const ValueOp& o) {
        byte(uint8_t(o.op));
        switch (o.op) {
            case ValueOp::Op::Read: value(o.value); return;
            case ValueOp::Op::Enum: svarint(o.enumValue); return;
            case ValueOp::Op::Record:
                varint(o.children.size());
                for (const ValueOp& c : o.children) {
                    // The field goes as its index in the record's table, found by pointer
                    // subtraction, so c.field must point into o.type->fields itself and not at a
                    // copy.
                    varint(static_cast<uint64_t>(c.field - o.type->fields.data()));
                    op(c);
                }
                return;
            case ValueOp::Op::Array:
                varint(o.count);
                varint(o.children.size());
                for (const ValueOp& c : o.children) {
                    varint(c.index);
                    op(c);
                }
                return;
            case ValueOp::Op::Ref:
                svarint(o.refNode);
                svarint(o.refSlot);
                return;
            // No length is written, since both sides get it from bitsOf for the same kind.
            case ValueOp::Op::Bits: out.append(reinterpret_cast<const char*>(o.bits), ValueOp::bitsOf(o.type->kind)); return;
            case ValueOp::Op::Text: str(o.text); return;
        }
    }

    // A component's field by its place: how many base types up, and its index there.
    void componentField(const TypeInfo& type, const FieldDesc* f) {
        // Starts at the component's own type, level 0, and climbs through its bases. The field at
        // index 2 of the direct base is written as 1, 2. The range test finds the table that owns
        // the pointer.
        uint64_t level = 0;
        for (const TypeInfo* t = &type; t; t = t->base, ++level) {
            const auto& fs = t->record.fields;
            if (!fs.empty() && f >= fs.data() && f < fs.data() + fs.size()) {
                varint(level);
                varint(static_cast<uint64_t>(f - fs.data()));
                return;
            }
        }
        throw PlanCodec::Error("a field of " + type.name + " is not in its field table");
    }
};

// Walks forward over bytes it does not own, checking what is left before each read. Strings and
// values are copied out, so what it returns does not depend on the input staying alive.
class Reader {
public:
    explicit Reader(std::string_view in) : p_(in.data()), end_(in.data() + in.size()) {}

    [[noreturn]] static void bad(const std::string& what) { throw PlanCodec::Error(what); }
    bool atEnd() const { return p_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - p_); }

    uint8_t byte() {
        if (p_ == end_) bad("cut short");
        return static_cast<uint8_t>(*p_++);
    }
    // Undoes Writer::varint: 0xAC 0x02 gives 0x2C | (2 << 7) = 300. Ten groups cover 64 bits, so a
    // tenth byte that still asks for more is refused.
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = byte();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        bad("a number runs on");
    }
    int64_t svarint() {
        uint64_t u = varint();
        // The lowest bit is the sign and the rest the magnitude: 3 gives 1 ^ -1 = -2, and 2 gives
        // 1 ^ 0 = 1.
        return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    // A count of things each taking at least one byte: never more than the bytes left.
    size_t count() {
        // Callers reserve or resize by this number, so it is bounded first: a damaged length
        // cannot ask for more items than there are bytes to describe them.
        uint64_t n = varint();
        if (n > left()) bad("a count beyond the end");
        return static_cast<size_t>(n);
    }
    int index(int64_t lo, int64_t hi) {  // [lo, hi)
        // The test runs on the 64-bit value, before narrowing to int could fold a large number
        // into the range.
        int64_t v = svarint();
        if (v < lo || v >= hi) bad("an index out of range");
        return static_cast<int>(v);
    }
    template <class T>
    T raw() {
        // Copied with memcpy because earlier strings and varints leave the position at an
        // arbitrary alignment.
        if (left() < sizeof(T)) bad("cut short");
        T v;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    void bytes(void* out, size_t n) {
        if (left() < n) bad("cut short");
        std::memcpy(out, p_, n);
        p_ += n;
    }
    std::string str() {
        size_t n = count();
        // count() has already bounded n by the bytes left, so no second check is needed.
        std::string s(p_, n);
        p_ += n;
        return s;
    }
    Vec3 vec3() {
        float x = raw<float>(), y = raw<float>(), z = raw<float>();
        return {x, y, z};
    }

    // The outermost value has depth 0 and each array or object adds one. Depth 256 is still read
    // and 257 is refused, which bounds the recursion on damaged input.
    json value(int depth) {
        if (depth > kMaxValueDepth) bad("values nested too deep");
        switch (static_cast<Tag>(byte())) {
            case Tag::Null: return nullptr;
            case Tag::False: return false;
            case Tag::True: return true;
            case Tag::Int: return svarint();
            case Tag::Unsigned: return varint();
            case Tag::Float: return raw<double>();
            case Tag::String: return str();
            case Tag::Array: {
                size_t n = count();
                json a = json::array();
                auto& v = a.get_ref<json::array_t&>();
                v.reserve(n);
                for (size_t i = 0; i < n; ++i) v.push_back(value(depth + 1));
                return a;
            }
            case Tag::Object: {
                size_t n = count();
                json o = json::object();
                auto& m = o.get_ref<json::object_t&>();
                for (size_t i = 0; i < n; ++i) {
                    // The key is read in a statement of its own because it precedes its value in
                    // the bytes, and two reads within one call's arguments could run in either
                    // order.
                    std::string k = str();
                    m.insert_or_assign(std::move(k), value(depth + 1));
                }
                return o;
            }
        }
        // Reached when the byte matches no Tag, since each case above returns.
        bad("an unknown value tag");
    }

private:
    // Next byte to read and one past the last. Both point into the caller's view, which must
    // outlive the reader.
    const char* p_;
    const char* end_;
};

// Decodes value ops for the fields' own types, and keeps the references to check once every node is there.
class OpReader {
public:
    Reader& in;

    // Decodes one op for type t and, for records and arrays, its children with their own types.
    // Each case first makes sure that t can take that kind of op, so a mismatch is caught before
    // the payload is interpreted. The caller fills in field or index afterwards, as only it knows
    // where the op belongs.
    ValueOp op(const TypeDesc& t, int depth) {
        if (depth > kMaxValueDepth) Reader::bad("values nested too deep");
        ValueOp o;
        o.type = &t;
        uint8_t kind = in.byte();
        // Checked before the cast. Text is taken as the highest op, so one added after it would be
        // refused here until this limit moves.
        if (kind > uint8_t(ValueOp::Op::Text)) Reader::bad("an unknown value op");
        o.op = static_cast<ValueOp::Op>(kind);
        switch (o.op) {
            case ValueOp::Op::Read:
                // Read ops hold plain values, which readValue checks against the type when building.
                if (!ValueOp::isPlain(t)) Reader::bad("a plain value for a " + t.name);
                o.value = in.value(0);
                break;
            case ValueOp::Op::Enum: {
                if (t.kind != Kind::Enum) Reader::bad("an enum value for a " + t.name);
                // Compared with the type's enumerators as 64 bits and narrowed afterwards.
                // Narrowing first would let 4294967297 pass as 1.
                int64_t v = in.svarint();
                bool known = false;
                for (const auto& e : t.enumerators) known = known || e.second == v;
                if (!known) Reader::bad("an enum value " + t.name + " does not have");
                o.enumValue = static_cast<int>(v);
                break;
            }
            case ValueOp::Op::Record: {
                if (t.kind != Kind::Record) Reader::bad("fields for a " + t.name);
                size_t n = in.count();
                o.children.reserve(n);
                for (size_t i = 0; i < n; ++i) {
                    uint64_t at = in.varint();
                    if (at >= t.fields.size()) Reader::bad("a field " + t.name + " does not have");
                    const FieldDesc& f = t.fields[at];
                    o.children.push_back(op(*f.type, depth + 1));
                    // Pointing into the type's own table, as Writer::op needs if this plan is
                    // encoded again.
                    o.children.back().field = &f;
                }
                break;
            }
            case ValueOp::Op::Array: {
                if (t.kind != Kind::Array || !t.element || !t.at) Reader::bad("elements for a " + t.name);
                // A fixed-size array keeps its length; building checks each element against it.
                uint64_t count = in.varint();
                // At most 16777216 elements, which also lets the length fit the 32-bit count.
                if (count > (1u << 24)) Reader::bad("an array too long");
                o.count = static_cast<uint32_t>(count);
                // Every element is set: a length of its own would size the array past what the bytes hold.
                size_t n = in.count();
                if (n != count) Reader::bad("an array with elements left unset");
                o.children.reserve(n);
                for (size_t i = 0; i < n; ++i) {
                    uint64_t index = in.varint();
                    if (index >= count) Reader::bad("an element beyond its array's length");
                    o.children.push_back(op(*t.element, depth + 1));
                    o.children.back().index = static_cast<uint32_t>(index);
                }
                break;
            }
            case ValueOp::Op::Ref:
                if (t.kind != Kind::ObjectRef && t.kind != Kind::ComponentRef) Reader::bad("a reference for a " + t.name);
                // Only the ranges are tested here, with -1 standing for none. The node may come
                // later in the bytes, so checkRef does the rest once all are read.
                o.refNode = in.index(-1, INT32_MAX);
                o.refSlot = in.index(-1, INT32_MAX);
                break;
            case ValueOp::Op::Bits: {
                size_t n = ValueOp::bitsOf(t.kind);
                if (!n) Reader::bad("a number for a " + t.name);
                in.bytes(o.bits, n);
                if (t.kind == Kind::Bool) {
                    // These bytes stand for a bool in memory, where a value other than 0 or 1
                    // would be undefined behaviour.
                    if (o.bits[0] > 1) Reader::bad("a truth value that is neither");
                } else if (t.kind != Kind::Int) {
                    // Content numbers are finite (ContentLimits); so are the ones kept.
                    for (size_t i = 0; i + sizeof(float) <= n; i += sizeof(float)) {
                        float f;
                        std::memcpy(&f, o.bits + i, sizeof f);
                        if (!std::isfinite(f)) Reader::bad("a number that is not finite");
                    }
                }
                break;
            }
            case ValueOp::Op::Text:
                if (t.kind != Kind::String && t.kind != Kind::Asset) Reader::bad("a text for a " + t.name);
                o.text = in.str();
                break;
        }
        return o;
    }
};

// A reference must name a node of the plan, and a component reference a component of its type there.
void checkRef(const ValueOp& o, const BuildPlan& plan) {
    // A null reference has no node, so a component slot beside it would mean nothing.
    if (o.refNode < 0) {
        if (o.refSlot != -1) Reader::bad("an empty reference with a component");
        return;
    }
    if (static_cast<size_t>(o.refNode) >= plan.nodes.size()) Reader::bad("a reference beyond the objects");
    if (o.type->kind == Kind::ObjectRef) {
        if (o.refSlot != -1) Reader::bad("an object reference with a component");
        return;
    }
    // Slot 0 is the Transform, which is not in the component list, and slot k is components[k -
    // 1]. A node with two listed components therefore has slots 0, 1 and 2, which is why a slot
    // equal to the list's size passes.
    const PlanNode& n = plan.nodes[o.refNode];
    if (o.refSlot < 0 || static_cast<size_t>(o.refSlot) > n.components.size()) Reader::bad("a reference to a missing component");
    const TypeInfo& slot = o.refSlot == 0 ? Transform::staticType() : *n.components[o.refSlot - 1].type;
    if (!slot.isA(o.type->target())) Reader::bad("a reference to a component of another type");
}

}  // namespace

std::string PlanCodec::encode(const BuildPlan& plan) {
    Writer w;
    w.out.reserve(64 * 1024);
    w.str(plan.source);
    // Component types once each, by name; components give their place in this list.
    std::vector<const TypeInfo*> types;
    // The first appearance of a type fixes its number: components of types A, B, A give the list
    // A, B and the indices 0, 1, 0.
    std::unordered_map<const TypeInfo*, uint64_t> typeIndex;
    for (const PlanNode& n : plan.nodes)
        for (const PlanComponent& c : n.components)
            if (typeIndex.emplace(c.type, types.size()).second) types.push_back(c.type);
    w.varint(types.size());
    for (const TypeInfo* t : types) w.str(t->name);
    w.varint(plan.nodes.size());
    for (const PlanNode& n : plan.nodes) {
        w.str(n.name);
        w.str(n.tag);
        // Relies on a layer from 0 to 31, the range that PlanCompiler enforces and decode
        // requires.
        w.varint(static_cast<uint64_t>(n.layer));
        w.byte(n.active ? 1 : 0);
        w.svarint(n.parent);
        w.vec3(n.position);
        w.f32(n.rotation.w);
        w.f32(n.rotation.x);
        w.f32(n.rotation.y);
        w.f32(n.rotation.z);
        w.vec3(n.scale);
        w.str(n.shape.type);
        w.vec3(n.shape.size);
        w.str(n.shape.material);
        w.varint(n.components.size());
        for (const PlanComponent& c : n.components) {
            w.varint(typeIndex.at(c.type));
            w.byte(c.enabled ? 1 : 0);
            w.varint(c.fields.size());
            for (const ValueOp& f : c.fields) {
                w.componentField(*c.type, f.field);
                w.op(f);
            }
        }
    }
    w.varint(plan.roots.size());
    for (int r : plan.roots) w.varint(static_cast<uint64_t>(r));
    // The move is explicit because out is a member of a local, which a return would otherwise
    // copy.
    return std::move(w.out);
}

// Fills a local plan in the order encode wrote it, resolving types before the nodes that index
// them. A throw at any step discards the partial plan.
BuildPlan PlanCodec::decode(std::string_view bytes) {
    Reader in(bytes);
    OpReader ops{in};
    BuildPlan plan;
    plan.source = in.str();
    std::vector<const TypeInfo*> types(in.count());
    for (const TypeInfo*& t : types) {
        std::string name = in.str();
        t = TypeInfo::byName(name);
        // The name must belong to a type this program can create. The Transform is refused because
        // it is implicit and already has slot 0 in references.
        if (!t || !t->create || t->isA(Transform::staticType())) Reader::bad("a component type that cannot be made: " + name);
    }
    size_t nodes = in.count();
    plan.nodes.resize(nodes);
    for (size_t i = 0; i < nodes; ++i) {
        PlanNode& n = plan.nodes[i];
        n.name = in.str();
        n.tag = in.str();
        uint64_t layer = in.varint();
        if (layer > 31) Reader::bad("a layer out of range");
        n.layer = static_cast<int>(layer);
        n.active = in.byte() != 0;
        // The upper bound is the node's own index: node 0 can only have -1, and node 3 can have -1
        // to 2. That also rules out cycles.
        n.parent = in.index(-1, static_cast<int64_t>(i));  // parents come before their children
        n.position = in.vec3();
        // Read into variables first, since the arguments of a constructor call may be evaluated in
        // any order and the bytes hold w, x, y, z.
        float qw = in.raw<float>(), qx = in.raw<float>(), qy = in.raw<float>(), qz = in.raw<float>();
        n.rotation = Quat(qw, qx, qy, qz);
        n.scale = in.vec3();
        n.shape.type = in.str();
        n.shape.size = in.vec3();
        n.shape.material = in.str();
        size_t comps = in.count();
        n.components.resize(comps);
        for (PlanComponent& c : n.components) {
            uint64_t type = in.varint();
            if (type >= types.size()) Reader::bad("a component type beyond the list");
            c.type = types[type];
            c.enabled = in.byte() != 0;
            size_t fields = in.count();
            c.fields.reserve(fields);
            for (size_t k = 0; k < fields; ++k) {
                uint64_t level = in.varint(), at = in.varint();
                const TypeInfo* t = c.type;
                // Climbs to the base that owns the field, so 1, 2 is index 2 of the direct base.
                // The walk stops when the bases run out, so a huge level ends quickly with t null
                // and is refused.
                for (uint64_t l = 0; t && l < level; ++l) t = t->base;
                if (!t || at >= t->record.fields.size()) Reader::bad("a field " + c.type->name + " does not have");
                const FieldDesc& f = t->record.fields[at];
                c.fields.push_back(ops.op(*f.type, 0));
                c.fields.back().field = &f;
            }
        }
    }
    size_t roots = in.count();
    plan.roots.reserve(roots);
    for (size_t i = 0; i < roots; ++i) {
        uint64_t r = in.varint();
        // The bound is tested before r is used as an index, and the node must have no parent.
        if (r >= nodes || plan.nodes[r].parent >= 0) Reader::bad("a root that is not a root object");
        plan.roots.push_back(static_cast<int>(r));
    }
    // Leftover bytes mean that the two sides disagreed on the layout somewhere, even if each read
    // succeeded.
    if (!in.atEnd()) Reader::bad("bytes after the end");
    // The references are checked once every node and component is known (they may point forward).
    std::vector<const ValueOp*> pending;
    for (const PlanNode& n : plan.nodes)
        for (const PlanComponent& c : n.components)
            for (const ValueOp& f : c.fields) pending.push_back(&f);
    // An explicit stack reaches references nested in records and arrays. The pointers stay valid
    // because the plan is not changed during the walk.
    while (!pending.empty()) {
        const ValueOp* o = pending.back();
        pending.pop_back();
        if (o->op == ValueOp::Op::Ref) checkRef(*o, plan);
        for (const ValueOp& c : o->children) pending.push_back(&c);
    }
    return plan;
}

}  // namespace eng
