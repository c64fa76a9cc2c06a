#include "app/ScriptSyntax.h"

#include "engine/core/Reflection.h"
#include "engine/scene/ContentFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app::ScriptSyntax {
namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A quoted string starting at line[i] == '"'; returns its text and leaves i after the closing quote.
std::string readQuoted(std::string_view line, size_t& i) {
    std::string out;
    for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c == '\\' && i + 1 < line.size()) {
            char n = line[++i];
            out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
            continue;
        }
        out += c;
    }
    throw ScriptError("unterminated string");
}

// A bare word; brackets group, so "rgba(1, 0, 0, 1)" and "[1, 2, 3]" are one token each.
std::string readBare(std::string_view line, size_t& i) {
    size_t start = i;
    int depth = 0;
    while (i < line.size()) {
        char c = line[i];
        if (depth == 0 && isSpace(c)) break;
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        else if (c == '"' && depth > 0) {
            readQuoted(line, i);  // a JSON string inside brackets
            continue;
        }
        ++i;
    }
    if (depth > 0) throw ScriptError("unclosed bracket in " + quote(line.substr(start)));
    return std::string(line.substr(start, i - start));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a bare word is as a number: [+-]digits is an int; [+-](digits[.digits]|.digits)[e[+-]digits]
// a float. A plain scan, as the words can be as long as the line.
enum class NumberForm { None, Int, Float };

NumberForm numberForm(std::string_view s) {
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++intDigits;
    bool point = i < n && s[i] == '.';
    if (point) {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0) return NumberForm::None;
    bool exponent = i < n && (s[i] == 'e' || s[i] == 'E');
    if (exponent) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return NumberForm::None;
    }
    if (i != n) return NumberForm::None;
    return point || exponent ? NumberForm::Float : NumberForm::Int;
}

// A number's text as a double; a number too large for one is a mistake in the line, not infinity.
double toDouble(const std::string& s) {
    double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) throw ScriptError("the number " + quote(s) + " is too large");
    return v;
}

json parseColour(const std::string& text) {
    bool withAlpha = text.rfind("rgba(", 0) == 0;
    size_t open = text.find('(');
    if (text.back() != ')') throw ScriptError("bad colour " + quote(text));
    std::string inner = text.substr(open + 1, text.size() - open - 2);
    json out = json::array();
    size_t pos = 0;
    while (pos <= inner.size()) {
        size_t comma = inner.find(',', pos);
        std::string part = inner.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        while (!part.empty() && isSpace(part.front())) part.erase(part.begin());
        while (!part.empty() && isSpace(part.back())) part.pop_back();
        if (numberForm(part) == NumberForm::None)
            throw ScriptError("bad colour component " + quote(part) + " in " + quote(text));
        double v = toDouble(part);
        if (std::abs(v) > std::numeric_limits<float>::max())
            throw ScriptError("the colour component " + quote(part) + " is too large");
        out.push_back(static_cast<float>(v));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    size_t want = withAlpha ? 4 : 3;
    if (out.size() != want)
        throw ScriptError(quote(text) + " needs " + std::to_string(want) + " components, got " + std::to_string(out.size()));
    if (!withAlpha) out.push_back(1.0f);
    return out;
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF), or npos.
size_t badUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return i;
        uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < len; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) return i;
            cp = cp << 6 | (n & 0x3F);
        }
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += len;
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
    // Text from the line ends up in the game's strings and in JSON, which holds UTF-8 only.
    if (size_t bad = badUtf8(line); bad != std::string_view::npos)
        throw ScriptError("the line is not UTF-8 text (byte " + std::to_string(bad + 1) + ")");
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (isSpace(c)) {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            out.push_back({readQuoted(line, i), true});
            continue;
        }
        out.push_back({readBare(line, i), false});
    }
    return out;
}

bool isNumber(const Token& t) { return !t.quoted && numberForm(t.text) != NumberForm::None; }

json parseValue(const Token& t) {
    if (t.quoted) return t.text;
    const std::string& s = t.text;
    if (s == "true") return true;
    if (s == "false") return false;
    if (s == "null") return nullptr;
    switch (numberForm(s)) {
        case NumberForm::Int: {
            int64_t v = 0;
            const char* first = s.data() + (s[0] == '+' ? 1 : 0);
            auto [p, ec] = std::from_chars(first, s.data() + s.size(), v);
            if (ec == std::errc() && p == s.data() + s.size()) return v;
            return toDouble(s);  // beyond 64 bits: keep it as a number
        }
        case NumberForm::Float: return toDouble(s);
        case NumberForm::None: break;
    }
    if (s.rfind("rgba(", 0) == 0 || s.rfind("rgb(", 0) == 0) return parseColour(s);
    if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
        // Read as content is, with its cap on nesting: values are printed and compared recursively.
        try {
            return eng::ContentFile::parse(s, "bad value " + quote(s));
        } catch (const eng::ContentError& e) {
            throw ScriptError(e.what());
        }
    }
    return s;
}

std::string excerpt(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    size_t cut = most > 3 ? most - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
    return std::string(text.substr(0, cut)) + "...";
}

std::string quote(std::string_view text) { return "\"" + excerpt(text) + "\""; }

std::string join(const std::vector<Token>& tokens, size_t from) {
    std::string out;
    for (size_t i = from; i < tokens.size(); ++i) {
        if (!out.empty()) out += ' ';
        if (tokens[i].quoted) out += json(tokens[i].text).dump();
        else out += tokens[i].text;
    }
    return out;
}

}  // namespace app::ScriptSyntax
