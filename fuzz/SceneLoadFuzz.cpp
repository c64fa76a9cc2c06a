// Feeds arbitrary text to the scene and template builder: a JSON object with "objects" is loaded as
// a scene, anything else is instantiated as a template tree. A scene that compiles is also written as
// a kept plan and read back, which must give the same bytes and build; input that is not JSON is read
// as the bytes of a kept plan. Content errors and refused plans are expected; a crash, a sanitizer
// report, a plan that reads back differently or any other exception is a bug.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/PlanCodec.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum class FuzzMode { A, B };

}  // namespace

template <>
struct eng::EnumTraits<FuzzMode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"A", 0}, {"B", 1}}; }
};

namespace {

struct FuzzRecord {
    float f = 0;
    std::vector<eng::Ref<eng::GameObject>> objects;
    static void reflect(eng::RecordBuilder<FuzzRecord>& r) { r.field("f", &FuzzRecord::f).field("objects", &FuzzRecord::objects); }
};

class FuzzPart : public eng::Component {
    ENG_COMPONENT(FuzzPart, eng::Component)
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    eng::Color c;
    eng::Vec3 v{0, 0, 0};
    eng::Quat q{1, 0, 0, 0};
    FuzzMode mode = FuzzMode::A;
    std::vector<int> ints;
    std::array<float, 3> fixed{};
    FuzzRecord rec;
    std::vector<FuzzRecord> recs;
    eng::Ref<eng::GameObject> obj;
    eng::Ref<FuzzPart> part;
    std::vector<eng::Ref<FuzzPart>> parts;
    void Awake() override {
        // Touch what the references point at, so a stale one would show.
        if (obj) s += obj->name();
        if (part) i += part->i;
        for (auto& p : parts)
            if (p) f += p->f;
    }
};
ENG_REGISTER_COMPONENT(FuzzPart, "FuzzPart")
void FuzzPart::reflect(eng::ComponentBuilder<FuzzPart>& r) {
    r.field("b", &FuzzPart::b).field("i", &FuzzPart::i).field("f", &FuzzPart::f).field("s", &FuzzPart::s);
    r.field("c", &FuzzPart::c).field("v", &FuzzPart::v).field("q", &FuzzPart::q).field("mode", &FuzzPart::mode);
    r.field("ints", &FuzzPart::ints).field("fixed", &FuzzPart::fixed).field("rec", &FuzzPart::rec);
    r.field("recs", &FuzzPart::recs).field("obj", &FuzzPart::obj).field("part", &FuzzPart::part).field("parts", &FuzzPart::parts);
}

// A small content folder so that inputs can name templates ("Base", "Kid", "Loop").
void makeContent() {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "garagem-scene-fuzz" / "content";
    std::filesystem::create_directories(root / "resources" / "Sub");
    std::filesystem::create_directories(root / "scenes");
    auto put = [&](const char* rel, const char* text) { std::ofstream(root / rel) << text; };
    put("resources/Base.json", R"({"name": "Base", "components": [{"type": "FuzzPart", "fields": {"obj": ".", "part": "W"}}],
        "children": [{"name": "W", "components": [{"type": "FuzzPart", "fields": {"i": 2}}]}, {"name": "X"}]})");
    put("resources/Kid.json", R"({"name": "Kid", "base": "Base", "children": [{"name": "X", "remove": true}, {"name": "Y", "template": "Sub/Leaf"}]})");
    put("resources/Sub/Leaf.json", R"({"name": "Leaf", "components": [{"type": "FuzzPart", "fields": {"parts": ["."]}}]})");
    put("resources/Loop.json", R"({"name": "Loop", "children": [{"name": "L", "template": "Loop"}]})");
    eng::Content::setRoot(root);
}

// Builds a plan into the engine and takes it away again; a content error is a refusal, not a bug.
void buildAndDiscard(eng::Engine& engine, const eng::BuildPlan& plan) {
    try {
        eng::SceneBuilder::discard(engine, eng::SceneBuilder::build(plan, engine, engine.activeScene()).roots);
    } catch (const eng::ContentError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::log::setEcho(false);
        makeContent();
        return true;
    }();
    (void)ready;
    eng::Engine engine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    eng::json input;
    try {
        // Read as content files are, so the reader's own checks (nesting) are fuzzed too.
        input = eng::ContentFile::parse(bytes, "fuzz");
    } catch (const eng::ContentError&) {
        try {
            buildAndDiscard(engine, eng::PlanCodec::decode(bytes));
        } catch (const eng::PlanCodec::Error&) {
        }
        return 0;
    }
    try {
        if (input.is_object() && input.contains("objects")) {
            std::string kept = eng::PlanCodec::encode(eng::SceneFile::compileJson(input, "fuzz"));
            eng::BuildPlan back = eng::PlanCodec::decode(kept);
            if (eng::PlanCodec::encode(back) != kept) std::abort();  // a kept plan reads back as it was written
            buildAndDiscard(engine, back);
            eng::SceneManager::LoadSceneFromJson("Fuzz", input);
        } else if (eng::GameObject* root = eng::InstantiateJson(input)) {
            eng::Instantiate(*root);
        }
        engine.step(1.0f / 60);
    } catch (const eng::ContentError&) {
    }
    return 0;
}
