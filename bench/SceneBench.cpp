// Instantiating a cached 500-object template (three components on each object, with plain fields,
// a nested record and references across the tree), against building the same tree from its JSON
// text each time. The target for the cached case is under 2 ms.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Two component types and a nested record supply the fields to be filled, and bigTree writes a
// tree of them as JSON whose keys are the names their reflect functions register. Both benchmarks
// start from that JSON: one turns it into a template and plans it before its loop, the other keeps
// it as text and parses it inside the timed part. Each iteration then destroys its tree and steps
// the engine with the timer paused.
class BenchTag : public eng::Component {
    ENG_COMPONENT(BenchTag, eng::Component)
    std::string label;
    int variant = 0;
};
ENG_REGISTER_COMPONENT(BenchTag, "BenchTag")
void BenchTag::reflect(eng::ComponentBuilder<BenchTag>& r) { r.field("label", &BenchTag::label).field("variant", &BenchTag::variant); }

struct BenchLink {
    eng::Ref<eng::GameObject> to;
    float weight = 1;
    static void reflect(eng::RecordBuilder<BenchLink>& r) { r.field("to", &BenchLink::to).field("weight", &BenchLink::weight); }
};

class BenchPart : public eng::Component {
    ENG_COMPONENT(BenchPart, eng::Component)
    float mass = 1;
    eng::Vec3 offset{0, 0, 0};
    eng::Color tint;
    std::vector<float> curve;
    BenchLink link;
    eng::Ref<eng::GameObject> parentObject;
    eng::Ref<BenchTag> tag;
};
ENG_REGISTER_COMPONENT(BenchPart, "BenchPart")
void BenchPart::reflect(eng::ComponentBuilder<BenchPart>& r) {
    // These names must match the keys under "fields" in bigTree, so rename a field in both places.
    r.field("mass", &BenchPart::mass).field("offset", &BenchPart::offset).field("tint", &BenchPart::tint);
    r.field("curve", &BenchPart::curve).field("link", &BenchPart::link);
    r.field("parentObject", &BenchPart::parentObject).field("tag", &BenchPart::tag);
}

// A root, groups of 12 parts, each part with a tip: 500 objects in all. References point at the
// object itself, a child, and the group above.
eng::json bigTree() {
    using eng::json;
    // Both self and other are paths from the root, which is "." and whose own name never appears
    // in them: the tip of the first part is "G0/P0/Tip".
    auto object = [](const std::string& name, const std::string& self, const std::string& other) {
        return json{{"name", name},
                    {"position", {1, 0, 2}},
                    {"components",
                     {{{"type", "BenchTag"}, {"fields", {{"label", name}, {"variant", 2}}}},
                      {{"type", "BenchPart"},
                       {"fields",
                        {{"mass", 3.5},
                         {"offset", {0, 1, 0}},
                         {"tint", {1, 0, 0, 1}},
                         {"curve", {0, 0.5, 1}},
                         {"link", {{"to", other}, {"weight", 2}}},
                         {"parentObject", self},
                         {"tag", other}}}},
                      {{"type", "BenchTag"}, {"fields", {{"label", "second"}}}}}}};
    };
    const int total = 500;
    json root = object("Big", ".", "G0");
    root["children"] = json::array();
    int count = 1;
    // A full group adds 25 objects: itself, 12 parts and 12 tips. With the root, 19 groups make
    // 476; the twentieth brings 477, and its first 11 parts with tips 499.
    for (int g = 0; count < total; ++g) {
        std::string gp = "G" + std::to_string(g);
        json group = object(gp, gp, gp);
        group["children"] = json::array();
        ++count;
        for (int p = 0; p < 12 && count < total; ++p) {
            std::string pp = gp + "/P" + std::to_string(p);
            // A part with its tip needs room for two. At 499 only one is left, so the last part
            // goes in without a tip, refers to its group instead, and the total is exactly 500.
            bool tip = count + 2 <= total;
            json part = object("P" + std::to_string(p), pp, tip ? pp + "/Tip" : gp);
            if (tip) part["children"] = json::array({object("Tip", pp + "/Tip", gp)});
            count += tip ? 2 : 1;
            group["children"].push_back(std::move(part));
        }
        root["children"].push_back(std::move(group));
    }
    return root;
}

void BM_InstantiateCachedTemplate(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine;
    eng::Template big("Bench/Big", bigTree());
    big.plan();  // compiled once, as Resources::Load does
    size_t objects = 0;
    for (auto _ : state) {
        eng::GameObject* root = eng::Instantiate(big);
        // The count must be read before Destroy, while the tree still exists. Cleaning up stays
        // outside the measured time, and the step of zero seconds runs a frame without advancing
        // time.
        state.PauseTiming();
        objects = engine.objectCount();
        eng::Destroy(root);
        engine.step(0);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_InstantiateCachedTemplate)->Unit(benchmark::kMillisecond);

void BM_InstantiateFromJsonText(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine;
    // Building and dumping the tree happens once out here, so the loop pays for parsing and
    // instantiating but not for writing the text.
    std::string text = bigTree().dump();
    for (auto _ : state) {
        eng::GameObject* root = eng::InstantiateJson(eng::json::parse(text));
        state.PauseTiming();
        eng::Destroy(root);
        engine.step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateFromJsonText)->Unit(benchmark::kMillisecond);

}  // namespace
