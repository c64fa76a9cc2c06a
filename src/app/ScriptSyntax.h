#pragma once
// The words of one script line: splitting a line into tokens (quoted strings, colours and JSON
// arrays or objects stay whole, `#` starts a comment) and reading a token as a value.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

using json = nlohmann::json;

// A mistake in a script line (bad syntax, unknown target, wrong arguments). The runner adds the
// file and line.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;     // without the quotes of a quoted string
    bool quoted = false;  // written as "..."
};

namespace ScriptSyntax {

// Splits a line into tokens. Throws ScriptError for an unterminated string or bracket and for a
// line that is not UTF-8.
std::vector<Token> tokenize(std::string_view line);

// A token as a value: int, float, true/false, null, "string", rgba(r,g,b,a) (an array of four
// numbers, as colours are written), a JSON array or object; any other bare word reads as a string
// (enum names, asset names, object paths). Throws ScriptError for a number beyond a double's range
// and for JSON that is broken or nested deeper than content may be.
json parseValue(const Token& t);

// True when the token is a plain number (int or float).
bool isNumber(const Token& t);

// Text from a script as messages echo it: cut to `most` bytes (at a character's start), "..."
// marking the cut.
inline constexpr size_t kExcerptLength = 120;
std::string excerpt(std::string_view text, size_t most = kExcerptLength);
// The excerpt in double quotes.
std::string quote(std::string_view text);

// The line as written back from its tokens, for messages.
std::string join(const std::vector<Token>& tokens, size_t from = 0);

}  // namespace ScriptSyntax
}  // namespace app
