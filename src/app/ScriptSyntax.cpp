#include "app/ScriptSyntax.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <regex>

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
    if (depth > 0) throw ScriptError("unclosed bracket in \"" + std::string(line.substr(start)) + "\"");
    return std::string(line.substr(start, i - start));
}

const std::regex& intPattern() {
    static const std::regex r(R"([+-]?[0-9]+)");
    return r;
}
const std::regex& floatPattern() {
    static const std::regex r(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    return r;
}

json parseColour(const std::string& text) {
    bool withAlpha = text.rfind("rgba(", 0) == 0;
    size_t open = text.find('(');
    if (text.back() != ')') throw ScriptError("bad colour " + text);
    std::string inner = text.substr(open + 1, text.size() - open - 2);
    json out = json::array();
    size_t pos = 0;
    while (pos <= inner.size()) {
        size_t comma = inner.find(',', pos);
        std::string part = inner.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        while (!part.empty() && isSpace(part.front())) part.erase(part.begin());
        while (!part.empty() && isSpace(part.back())) part.pop_back();
        if (!std::regex_match(part, floatPattern())) throw ScriptError("bad colour component \"" + part + "\" in " + text);
        out.push_back(std::strtof(part.c_str(), nullptr));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    size_t want = withAlpha ? 4 : 3;
    if (out.size() != want)
        throw ScriptError(text + " needs " + std::to_string(want) + " components, got " + std::to_string(out.size()));
    if (!withAlpha) out.push_back(1.0f);
    return out;
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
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

bool isNumber(const Token& t) {
    return !t.quoted && (std::regex_match(t.text, intPattern()) || std::regex_match(t.text, floatPattern()));
}

json parseValue(const Token& t) {
    if (t.quoted) return t.text;
    const std::string& s = t.text;
    if (s == "true") return true;
    if (s == "false") return false;
    if (s == "null") return nullptr;
    if (std::regex_match(s, intPattern())) {
        int64_t v = 0;
        const char* first = s.data() + (s[0] == '+' ? 1 : 0);
        auto [p, ec] = std::from_chars(first, s.data() + s.size(), v);
        if (ec == std::errc() && p == s.data() + s.size()) return v;
        return std::strtod(s.c_str(), nullptr);  // beyond 64 bits: keep it as a number
    }
    if (std::regex_match(s, floatPattern())) return std::strtod(s.c_str(), nullptr);
    if (s.rfind("rgba(", 0) == 0 || s.rfind("rgb(", 0) == 0) return parseColour(s);
    if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
        json j = json::parse(s, nullptr, false);
        if (j.is_discarded()) throw ScriptError("bad value " + s);
        return j;
    }
    return s;
}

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
