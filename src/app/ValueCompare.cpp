/*
 * Decides whether a seen JSON value satisfies an operator against an expected one, and prints
 * values in short single-precision form. Equality and closeness walk lists recursively, while the
 * ordering operators reduce numbers or strings to a sign of -1, 0 or 1 that a final switch reads.
 * Kinds that an operator cannot handle end in a ScriptError naming them. Nothing is kept between
 * calls.
 */
#include "app/ValueCompare.h"

#include "app/ScriptSyntax.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app::ValueCompare {
namespace {

// Booleans count as the numbers 1 and 0 in the helpers here, so a flag can be compared with 1.
bool numeric(const json& j) { return j.is_number() || j.is_boolean(); }
double asDouble(const json& j) { return j.is_boolean() ? (j.get<bool>() ? 1.0 : 0.0) : j.get<double>(); }
bool integral(const json& j) { return j.is_number_integer() || j.is_boolean(); }
int64_t asInt(const json& j) { return j.is_boolean() ? (j.get<bool>() ? 1 : 0) : j.get<int64_t>(); }

const char* kindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "nothing";
        case json::value_t::boolean: return "a bool";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "a record";
        default: return "a number";
    }
}

// -1, 0, 1 for two numbers: exact for two integers, at float precision otherwise.
int orderNumbers(const json& a, const json& b) {
    // Integers stay in 64 bits because a float would merge neighbours such as 16777216 and
    // 16777217.
    if (integral(a) && integral(b)) {
        int64_t x = asInt(a), y = asInt(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Narrowing both sides lets a game's 0.1f, which widens to 0.10000000149, equal a script's
    // 0.1.
    float x = static_cast<float>(asDouble(a)), y = static_cast<float>(asDouble(b));
    return x < y ? -1 : x > y ? 1 : 0;
}

bool equal(const json& a, const json& b) {
    if (numeric(a) && numeric(b)) {
        // A bool may equal an integer but not a float: true == 1 holds, true == 1.0 does not.
        if (a.is_boolean() != b.is_boolean() && !(integral(a) && integral(b))) return false;
        return orderNumbers(a, b) == 0;
    }
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!equal(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // With equal sizes, finding each key of one in the other proves that the key sets match.
        for (auto& [k, v] : a.items())
            if (!b.contains(k) || !equal(v, b[k])) return false;
        return true;
    }
    return a == b;
}

bool near(const json& a, const json& b) {
    // The extra 1e-9 keeps a difference of nominally 1e-4 from failing through rounding in the
    // subtraction.
    if (numeric(a) && numeric(b)) return std::fabs(asDouble(a) - asDouble(b)) <= kNearTolerance + 1e-9;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i])) return false;
        return true;
    }
    // A number or list against another kind is simply not near; the error is left for pairs where
    // neither side is one, including such pairs inside lists.
    if (a.is_array() || b.is_array() || numeric(a) || numeric(b)) return false;
    throw ScriptError(std::string("~= compares numbers, colours and vectors, not ") + kindName(a));
}

}  // namespace

std::optional<CompareOp> parseOp(std::string_view t) {
    if (t == "==") return CompareOp::Eq;
    if (t == "!=") return CompareOp::Ne;
    if (t == "<") return CompareOp::Lt;
    if (t == "<=") return CompareOp::Le;
    if (t == ">") return CompareOp::Gt;
    if (t == ">=") return CompareOp::Ge;
    if (t == "~=") return CompareOp::Near;
    return std::nullopt;
}

const char* opText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq: return "==";
        case CompareOp::Ne: return "!=";
        case CompareOp::Lt: return "<";
        case CompareOp::Le: return "<=";
        case CompareOp::Gt: return ">";
        case CompareOp::Ge: return ">=";
        case CompareOp::Near: return "~=";
    }
    return "?";
}

bool compare(const json& seen, CompareOp op, const json& expected) {
    switch (op) {
        case CompareOp::Eq: return equal(seen, expected);
        // Values of different kinds are unequal rather than an error, so "5" != 5 is true.
        case CompareOp::Ne: return !equal(seen, expected);
        case CompareOp::Near: return near(seen, expected);
        default: break;
    }
    int order = 0;
    if (numeric(seen) && numeric(expected)) {
        order = orderNumbers(seen, expected);
    } else if (seen.is_string() && expected.is_string()) {
        // Strings order byte by byte, not by numeric value: "10" comes before "9".
        order = seen.get<std::string>().compare(expected.get<std::string>());
        order = order < 0 ? -1 : order > 0 ? 1 : 0;
    } else {
        throw ScriptError(std::string("cannot order ") + kindName(seen) + " against " + kindName(expected) + " with " +
                          opText(op));
    }
    switch (op) {
        case CompareOp::Lt: return order < 0;
        case CompareOp::Le: return order <= 0;
        case CompareOp::Gt: return order > 0;
        case CompareOp::Ge: return order >= 0;
        // Not reached: the equality and near operators have returned in the first switch.
        default: return false;
    }
}

json tidy(const json& v) {
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Infinities and NaN have no rounded form and pass through; dump() then writes them as
        // null.
        if (!std::isfinite(d)) return v;
        char buf[64];
        // Without a precision, to_chars gives the fewest digits that identify the float:
        // 0.30000001192092896 becomes "0.3", and reading that back gives the double 0.3.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
        if (ec != std::errc()) return v;
        *p = '\0';
        return std::strtod(buf, nullptr);
    }
    if (v.is_array()) {
        json out = json::array();
        for (auto& e : v) out.push_back(tidy(e));
        return out;
    }
    if (v.is_object()) {
        json out = json::object();
        for (auto& [k, e] : v.items()) out[k] = tidy(e);
        return out;
    }
    return v;
}

// Rounding first matters, since dump() prints enough digits for a double and would show the
// float's noise.
std::string show(const json& v) { return tidy(v).dump(); }

}  // namespace app::ValueCompare
