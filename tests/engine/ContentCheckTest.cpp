// The content check: every scene and template of a folder, component problems, extra checkers,
// and the shipped content.
#include "SceneFixture.h"

#include "engine/scene/ContentCheck.h"
#include "engine/scene/ContentLimits.h"

#include <algorithm>

using namespace eng;
using namespace scenetest;

namespace {
struct ContentCheckTest : SceneFixture {};

// Matches a part of a line, so a test can pin the file, object and field a message names without
// repeating its full wording.
bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Puts the whole list in a failure message, one problem per line.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}
}  // namespace

TEST_F(ContentCheckTest, ReportsEveryBrokenFileAndComponentProblemWithoutRunningTheGame) {
    // Four problems are expected below: one each from Bad, Deep and Broken, and one from the
    // registered checker. Good, its template Ok and the text file must add none.
    write("scenes/Good.scene.json", R"({"objects": [{"name": "Car", "template": "Carros/Ok"}]})");
    write("scenes/Bad.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "SceneGadget", "fields": {"nope": 1}}]}]})");
    write("scenes/Town/Deep.scene.json", R"({"objects": [{"name": "Posto", "children": [
        {"name": "Bomba", "components": [{"type": "SceneMarker", "fields": {"label": "m", "variant": 7}}]}]}]})");
    write("scenes/notes.txt", "not content");
    write("resources/Carros/Ok.json", R"({"name": "Ok", "components": [{"type": "SceneMarker", "fields": {"label": "ok"}}]})");
    write("resources/Carros/Broken.json", "{\"name\": \"B\"\n  \"tag\": 1}");
    std::filesystem::path seenRoot;
    registerContentChecker("test", [&](const std::filesystem::path& root, std::vector<std::string>& problems) {
        seenRoot = root;
        problems.push_back("content/animators/X.json: checked");
    });

    std::vector<std::string> problems = checkContent(dir);
    // The first checker refers to a local of this test and always adds a problem. Registering an
    // empty one under the same name replaces it, so later checks neither touch the dead local nor
    // see that line.
    registerContentChecker("test", [](const std::filesystem::path&, std::vector<std::string>&) {});

    EXPECT_EQ(problems.size(), 4u) << joined(problems);
    EXPECT_TRUE(has(problems, "content/scenes/Bad.scene.json: object \"A\", SceneGadget: unknown field \"nope\"")) << joined(problems);
    EXPECT_TRUE(has(problems, "content/scenes/Town/Deep.scene.json: object \"Posto/Bomba\", SceneMarker: variant 7 is beyond"))
        << joined(problems);
    EXPECT_TRUE(has(problems, "content/resources/Carros/Broken.json: bad JSON at line 2")) << joined(problems);
    EXPECT_TRUE(has(problems, "content/animators/X.json: checked"));
    EXPECT_EQ(seenRoot, dir);
    EXPECT_TRUE(events.empty());  // nothing was created or enabled
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(Content::root(), dir);
}

// The folder fills up step by step: empty, then with stray text files, even inside resources, and
// last with one template, which is enough to count as content.
TEST_F(ContentCheckTest, AFolderWithoutScenesOrTemplatesIsNoContent) {
    EXPECT_TRUE(has(checkContent(dir), "no scenes or templates")) << "an empty folder";
    EXPECT_TRUE(has(checkContent(dir / "no-such-folder"), "no scenes or templates"));
    write("notes.txt", "a folder of something else");
    write("resources/readme.txt", "nor is this content");
    EXPECT_TRUE(has(checkContent(dir), "no scenes or templates"));
    write("resources/Carros/Ok.json", R"({"name": "Ok"})");
    EXPECT_TRUE(checkContent(dir).empty()) << "templates alone are content";
}

TEST(ContentLimits, EveryBoundNamesARealField) {
    // Limits name their type and field as strings, so renaming a field still compiles. Looking
    // each one up through the type information catches a limit that no longer matches.
    for (const ContentLimits::FieldLimit& l : ContentLimits::fieldLimits()) {
        const TypeInfo* t = TypeInfo::byName(l.type);
        ASSERT_TRUE(t) << l.type;
        EXPECT_TRUE(t->findField(l.field)) << l.type << "." << l.field;
    }
}

// Runs without the scene fixture, on the real folder, so it turns off log echo itself.
TEST(ShippedContent, PassesTheContentCheck) {
    log::setEcho(false);
    std::vector<std::string> problems = checkContent(GARAGEM_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}
