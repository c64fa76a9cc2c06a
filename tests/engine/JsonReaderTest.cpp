// The quick content reader builds exactly what the general parser builds, or leaves the text to it:
// every shipped file, a table of well-formed and broken texts, and the nesting limit.
#include "engine/scene/ContentFile.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using namespace eng;

namespace {

// dump() tells 1 from 1.0 and -1 from an unsigned 1, which == does not.
std::string generalParse(std::string_view text) { return json::parse(text.begin(), text.end()).dump(); }

TEST(JsonReader, ReadsEveryShippedContentFileAsTheGeneralParserDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GARAGEM_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text;
        ASSERT_TRUE(ContentFile::readText(entry.path(), text));
        json quick;
        ASSERT_TRUE(readJsonQuick(text, quick, 512)) << entry.path();
        EXPECT_EQ(quick.dump(), generalParse(text)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 20);
}

TEST(JsonReader, TakesPlainJsonAndLeavesEverythingElseToTheGeneralParser) {
    struct Case {
        const char* text;
        bool quick;  // read here; else left to the general parser
    };
    const Case cases[] = {
        // well formed, read here
        {R"({"a": [1, -2, 3.5, -0, 1e3, 2.5E-2, true, false, null], "b": {}, "c": []})", true},
        {"  [\n\t\"x\"\r\n]  ", true},
        {R"({"a": 1, "a": 2})", true},  // the last value of a repeated key
        {R"("quoted \" \\ \/ \b \f \n \r \t")", true},
        {"\"Suspens\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x9A\x97\"", true},
        {"18446744073709551615", true},
        {"-9223372036854775808", true},
        {"0.1", true},
        // well formed, left to the general parser
        {R"("\u00e7")", false},
        {"\xEF\xBB\xBF{}", false},       // byte-order mark
        {"18446744073709551616", false},  // past the largest whole number: a double there
        {"-9223372036854775809", false},
        {"1e-400", false},
        // broken: left to the general parser, which says why
        {"", false},
        {"{", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"1e", false},
        {"1e999", false},
        {"tru", false},
        {"nul", false},
        {"[] []", false},
        {"\"tab\tinside\"", false},
        {R"("\x")", false},
        {"\"unterminated", false},
        {"\"\xC0\x80\"", false},          // overlong
        {"\"\xED\xA0\x80\"", false},      // a surrogate
        {"\"\xF4\x90\x80\x80\"", false},  // past U+10FFFF
        {"\"\xE2\x82\"", false},          // cut short
        {"\"\x80\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json quick;
        ASSERT_EQ(readJsonQuick(c.text, quick, 512), c.quick);
        if (c.quick) {
            EXPECT_EQ(quick.dump(), generalParse(c.text));
        }
        // Through the content path the result is the general parser's, or a content error where it fails.
        bool general = json::accept(c.text);
        if (general) {
            EXPECT_EQ(ContentFile::parse(c.text, "f.json").dump(), generalParse(c.text));
        } else {
            EXPECT_THROW(ContentFile::parse(c.text, "f.json"), ContentError);
        }
    }
}

TEST(JsonReader, NestingPastTheLimitIsAContentError) {
    const std::string deep = std::string(512, '[') + std::string(512, ']');
    json quick;
    EXPECT_TRUE(readJsonQuick(deep, quick, 512));
    const std::string deeper = "[" + deep + "]";
    EXPECT_FALSE(readJsonQuick(deeper, quick, 512));
    try {
        ContentFile::parse(deeper, "f.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("nested more than 512 deep"), std::string::npos) << e.what();
    }
}

}  // namespace
