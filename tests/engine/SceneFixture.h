#pragma once
// Small component types with fields of every kind, and a fixture that gives each test its own
// content folder (files written from strings) and engine.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace scenetest {

// Lifecycle calls as "label.Moment", for order checks.
extern std::vector<std::string> g_events;

enum class Mode { Off, Low, High };

}  // namespace scenetest

template <>
struct eng::EnumTraits<scenetest::Mode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Off", 0}, {"Low", 1}, {"High", 2}}; }
};

namespace scenetest {

// A named asset the fields can point at.
struct Paint {
    std::string id;
    const std::string& name() const { return id; }
    static const Paint* byName(std::string_view n);
    static const char* assetKind() { return "paint"; }
};

class Marker;

struct Wheel {
    std::string label;
    float radius = 0.3f;
    eng::Ref<eng::GameObject> hub;
    static void reflect(eng::RecordBuilder<Wheel>& r) {
        r.field("label", &Wheel::label).field("radius", &Wheel::radius).field("hub", &Wheel::hub);
    }
};

struct Axle {
    Wheel left, right;
    float width = 1.5f;
    static void reflect(eng::RecordBuilder<Axle>& r) {
        r.field("left", &Axle::left).field("right", &Axle::right).field("width", &Axle::width);
    }
};

// Labelled, with a variant number that CheckContent bounds.
class Marker : public eng::Component {
    ENG_COMPONENT(Marker, eng::Component)
    std::string label;
    int variant = 0;
    void Awake() override;
    void OnEnable() override;
    void CheckContent(std::vector<std::string>& problems) const override;
};

// One field of every kind a content file can set.
class Gadget : public eng::Component {
    ENG_COMPONENT(Gadget, eng::Component)
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string title;
    eng::Color tint;
    eng::Vec3 offset{0, 0, 0};
    Mode mode = Mode::Off;
    std::vector<int> numbers;
    std::array<float, 2> pair{0, 0};
    Axle axle;
    std::vector<Wheel> spares;
    std::vector<eng::Ref<Marker>> markers;
    eng::Ref<eng::GameObject> target;
    eng::Ref<Marker> marker;
    eng::Ref<eng::Transform> pivot;
    const Paint* paint = nullptr;

    // What Awake saw, to show fields and references are set before creation.
    std::string seenAtAwake;
    eng::Vec3 positionAtAwake{0, 0, 0};
    void Awake() override;
};

std::string labelOf(const eng::Ref<Marker>& m);

// A scene object "Car" (child "HubL") with every object key and a field of every kind, as JSON.
extern const char* const kEveryKindObject;

struct SceneFixture : ::testing::Test {
    std::filesystem::path dir;
    std::vector<std::string>& events = g_events;
    eng::log::Capture logged;
    eng::Engine engine;

    SceneFixture();
    ~SceneFixture() override;

    // Writes a file under the test's content folder ("scenes/A.scene.json", "resources/Carros/X.json").
    void write(const std::string& rel, const std::string& text) const;
    // The name a file of the test's content folder has in messages ("content/scenes/A.scene.json").
    std::string shown(const std::string& rel) const { return "content/" + rel; }
    eng::GameObject* find(std::string_view path) const { return engine.findByPath(path); }
    template <class T> T* get(std::string_view path) const {
        eng::GameObject* go = find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The last error line logged.
    std::string lastError() const;
};

}  // namespace scenetest
