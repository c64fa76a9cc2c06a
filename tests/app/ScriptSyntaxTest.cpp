// Splitting script lines into tokens and reading tokens as values.
#include "app/ScriptSyntax.h"

#include <gtest/gtest.h>

using app::ScriptError;
using app::Token;
namespace syntax = app::ScriptSyntax;
using json = nlohmann::json;

namespace {

// Marks quoted tokens with q: so that one comparison of strings checks both the text and the
// quoted flag.
std::vector<std::string> texts(const std::vector<Token>& tokens) {
    std::vector<std::string> out;
    for (auto& t : tokens) out.push_back((t.quoted ? "q:" : "") + t.text);
    return out;
}

}  // namespace

TEST(ScriptSyntax, SplitsLinesIntoTokens) {
    struct Case {
        const char* line;
        std::vector<std::string> want;
    };
    // A # opens a comment only where a token would start: bnt#1 keeps it, and so does quoted text.
    // Spaces inside parentheses or brackets do not split a token, and quotes inside JSON are kept
    // for the value reader. An empty quoted string is still a token.
    const Case cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"frames 3 # run a little", {"frames", "3"}},
        {"\tset  Carro.cor   rgba(1, 0.5, 0, 1)", {"set", "Carro.cor", "rgba(1, 0.5, 0, 1)"}},
        {R"(expect log "car 3 \"ready\"")", {"expect", "log", R"(q:car 3 "ready")"}},
        {R"(pref set nome string "a # b")", {"pref", "set", "nome", "string", "q:a # b"}},
        {R"(set X.v [1, 2, {"a": "x y"}])", {"set", "X.v", R"([1, 2, {"a": "x y"}])"}},
        {"tap Canvas/Menu/bnt#1", {"tap", "Canvas/Menu/bnt#1"}},
        {R"(call X.Op "")", {"call", "X.Op", "q:"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(syntax::tokenize(c.line)), c.want) << c.line;
}

TEST(ScriptSyntax, UnterminatedStringsBracketsAndBadUtf8AreErrors) {
    // After the unclosed forms come bytes that UTF-8 forbids: a stray byte, an overlong form, a
    // surrogate, a code point past U+10FFFF and a sequence cut short.
    for (const char* line : {R"(expect log "open)", "set X.c rgba(1, 0, 0", "set X.v [1, 2", "set X.s \"a\xff\"",
                             "set X.s \xc0\xaf", "set X.s \xed\xa0\x80", "set X.s \xf4\x90\x80\x80", "set X.s \xe2\x82"})
        EXPECT_THROW(syntax::tokenize(line), ScriptError) << line;
    // The literal is split before amba because its a would be read as part of the hex escape.
    EXPECT_EQ(texts(syntax::tokenize("set Carro.nome \"Ca\xc3\xa7" "amba \xf0\x9f\x9a\x97\"")),
              (std::vector<std::string>{"set", "Carro.nome", "q:Ca\xc3\xa7" "amba \xf0\x9f\x9a\x97"}));
    // A message cuts a long text at a character's start.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xc3\xa7";
    // The three dots count towards the limit of 10, leaving 7 bytes. Each character takes two, so
    // three fit and the seventh byte is dropped.
    std::string cut = syntax::excerpt(accents, 10);
    EXPECT_EQ(cut, "\xc3\xa7\xc3\xa7\xc3\xa7...");
}

TEST(ScriptSyntax, ReadsValues) {
    struct Case {
        Token token;
        json want;
    };
    // Quoting decides the type: a quoted 3 or true stays a string. A bare word that is nothing
    // else is a string too. rgb fills in an alpha of 1.
    const Case cases[] = {
        {{"3", false}, 3},
        {{"-12", false}, -12},
        {{"+4", false}, 4},
        {{"0.405", false}, 0.405},
        {{"1e-3", false}, 1e-3},
        {{".5", false}, 0.5},
        {{"true", false}, true},
        {{"false", false}, false},
        {{"null", false}, nullptr},
        {{"3", true}, "3"},
        {{"true", true}, "true"},
        {{"Rapido", false}, "Rapido"},
        {{"rgba(1, 0.5, 0, 0.25)", false}, json::array({1.0f, 0.5f, 0.0f, 0.25f})},
        {{"rgb(0,0,1)", false}, json::array({0.0f, 0.0f, 1.0f, 1.0f})},
        {{"[1, 2.5]", false}, json::array({1, 2.5})},
    };
    for (const Case& c : cases) EXPECT_EQ(syntax::parseValue(c.token), c.want) << c.token.text;
}

// The number of components must match the name exactly: four for rgba, three for rgb.
TEST(ScriptSyntax, BadColoursAndJsonAreErrors) {
    for (const char* text : {"rgba(1, 0, 0)", "rgba(1, x, 0, 1)", "rgb(1, 0, 0, 1)", "[1, 2", "{\"a\" 1}"})
        EXPECT_THROW(syntax::parseValue({text, false}), ScriptError) << text;
}
