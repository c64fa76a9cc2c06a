/*
 * Parses JSON by recursive descent with one cursor that moves forward through the text. A method
 * that succeeds leaves the cursor just past what it read; one that fails leaves it anywhere, and
 * the whole attempt is dropped. Whitespace is skipped by the callers around values, not by the
 * value methods. The result is built in a local value and handed over only on success.
 */
#include "engine/scene/JsonReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

// The text is viewed, not copied, and need not end in a zero byte, so each look at a character
// must come after a check against `end_`.
class Reader {
public:
    Reader(std::string_view text, int maxDepth) : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool document(json& out) {
        space();
        if (!value(out, 0)) return false;
        space();
        // Anything left after the value refuses the text, so "1 2" fails here.
        return p_ == end_;
    }

private:
    const char* p_;
    const char* end_;
    int maxDepth_;

    void space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool literal(const char* word, size_t n) {
        // The length is compared first so that memcmp never reads past the end. What follows the
        // word is checked by the caller: "truex" fails there on the "x".
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool value(json& out, int depth) {
        // The methods called below read the character at the cursor without checking, and rely on
        // this test.
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                if (!literal("true", 4)) return false;
                out = true;
                return true;
            case 'f':
                if (!literal("false", 5)) return false;
                out = false;
                return true;
            case 'n':
                if (!literal("null", 4)) return false;
                out = nullptr;
                return true;
            default: return number(out);
        }
    }

    bool object(json& out, int depth) {
        // The outermost container has depth 1, so with a limit of 512 the 513th nested one is
        // refused, the same count checkNesting uses.
        if (depth > maxDepth_) return false;
        ++p_;  // '{'
        out = json::object();
        // Filling the map directly avoids a type check per member; the reference holds because
        // `out` is not reassigned while the members are read.
        auto& members = out.get_ref<json::object_t&>();
        space();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        while (true) {
            if (p_ == end_ || *p_ != '"' || !string(key)) return false;
            space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            space();
            // A repeated key keeps its last value, as the general parser does.
            if (!value(members[std::move(key)], depth)) return false;
            // Needed for the next round: the key was moved from, which leaves its content
            // unspecified, and string() appends to what it is given.
            key.clear();
            space();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            // The loop now demands a quote, so a comma right before the closing brace is refused.
            space();
        }
    }

    bool array(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;  // '['
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        space();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        while (true) {
            // The element is added as null and filled in place, which saves a move. The array does
            // not grow while that reference is in use, since nested values write only inside the
            // element.
            items.emplace_back();
            if (!value(items.back(), depth)) return false;
            space();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            // A comma before the closing bracket fails in value(), where "]" is neither a
            // container, a string, a literal nor a number.
            space();
        }
    }

    // One UTF-8 sequence of two to four bytes at p_, with the byte ranges that make it well formed
    // (no overlong forms, no surrogates, nothing above U+10FFFF).
    bool utf8() {
        const auto b = [&](int i) { return static_cast<unsigned char>(p_[i]); };
        const auto in = [](unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
        const unsigned char c = b(0);
        const ptrdiff_t left = end_ - p_;
        int n;
        bool ok;
        // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so
        // neither may lead a sequence.
        if (in(c, 0xC2, 0xDF)) {
            n = 2;
            ok = left >= 2 && in(b(1), 0x80, 0xBF);
        } else if (in(c, 0xE0, 0xEF)) {
            n = 3;
            // The second byte carries the exceptions: E0 80 80 would be overlong and ED A0 80
            // would be the surrogate U+D800.
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            ok = left >= 3 && in(b(1), lo, hi) && in(b(2), 0x80, 0xBF);
        } else if (in(c, 0xF0, 0xF4)) {
            n = 4;
            // F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000, one past the last
            // code point.
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            ok = left >= 4 && in(b(1), lo, hi) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF);
        } else {
            return false;
        }
        if (!ok) return false;
        p_ += n;
        return true;
    }

    // Appends to `out`, so callers pass it empty. Plain characters are copied in whole runs and
    // only an escape interrupts one: for a\nb it appends "a", the newline, then "b".
    bool string(std::string& out) {
        ++p_;  // '"'
        while (true) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c >= 0x80) {
                    if (!utf8()) return false;
                } else {
                    ++p_;
                }
            }
            out.append(run, p_);
            // An unfinished string or a raw control character, which JSON requires to be escaped.
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            // A backslash: the short escapes here; \u is left to the general parser.
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;
            }
            ++p_;
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: whole numbers as the general parser keeps them
    // (unsigned when not negative), the rest as doubles; one that does not fit is left to it.
    bool number(json& out) {
        const char* start = p_;
        bool negative = false, whole = true;
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_ || !digit(*p_)) return false;
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // refuses the stray 1.
        if (*p_ == '0') ++p_;
        else
            while (p_ < end_ && digit(*p_)) ++p_;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            // At least one digit must follow the point, so "1." fails; the exponent below has the
            // same rule.
            if (++p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        // The spelling picks the type: -7 becomes signed, 7 unsigned, and both 7.0 and 7e2
        // doubles.
        if (whole && negative) {
            std::int64_t v;
            auto r = std::from_chars(start, p_, v);
            if (r.ec != std::errc() || r.ptr != p_) return false;
            out = v;
        } else if (whole) {
            std::uint64_t v;
            auto r = std::from_chars(start, p_, v);
            // Conversion must succeed and end exactly where the scan did. 18446744073709551616 is
            // one more than 64 bits hold, so it is refused here and goes to the general parser.
            if (r.ec != std::errc() || r.ptr != p_) return false;
            out = v;
        } else {
            double v;
            auto r = std::from_chars(start, p_, v);
            // 1e400 has no finite double, so it is refused as well.
            if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v)) return false;
            out = v;
        }
        return true;
    }
};

}  // namespace

bool readJsonQuick(std::string_view text, json& out, int maxDepth) {
    // A local value keeps the caller's `out` unchanged when the text is refused halfway.
    json value;
    if (!Reader(text, maxDepth).document(value)) return false;
    out = std::move(value);
    return true;
}

}  // namespace eng
