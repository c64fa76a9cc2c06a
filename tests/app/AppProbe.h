/*
 * Gives tests a component with simple, observable state. Most methods read or write one field, so
 * the effect of a call can be checked by reading that field afterwards. Methods differ in their
 * argument and return types, which makes each one exercise a different conversion.
 */
#pragma once
// A component for the runner's tests: fields of each kind the script language reads and writes, and
// operations with and without arguments and return values.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

enum class ProbeMode { Lento, Rapido };

template <>
struct eng::EnumTraits<ProbeMode> {
    // The numbers must match the order of the enumerators: Rapido is 1 because it comes second.
    // Reordering the enum means changing this table.
    static std::vector<std::pair<std::string, int>> values() { return {{"Lento", 0}, {"Rapido", 1}}; }
};

struct ProbeSettings {
    int level = 0;
    std::vector<float> values;
    static void reflect(eng::RecordBuilder<ProbeSettings>& r) { r.field("level", &ProbeSettings::level).field("values", &ProbeSettings::values); }
};

class AppProbe : public eng::Component {
    ENG_COMPONENT(AppProbe, eng::Component)

    int count = 0;
    float ratio = 0;
    bool flag = false;
    std::string label;
    eng::Color tint;
    eng::Vec3 offset{0, 0, 0};
    ProbeMode modo = ProbeMode::Lento;
    ProbeSettings settings;
    eng::Ref<eng::GameObject> target;
    int updates = 0;  // Update calls since creation

    void Update() override { ++updates; }

    void Add(int n) { count += n; }
    void Bump() { ++count; }
    // count does not change during this call; it rises by one when the delay has passed.
    void BumpLater(float seconds) { Invoke("Bump", seconds); }
    int Sum(int a, int b) const { return a + b; }
    float Half() const { return ratio / 2; }
    bool Flag() const { return flag; }
    std::string Label() const { return label; }
    eng::Color Tint() const { return tint; }
    void Paint(eng::Color c) { tint = c; }
    void SetRatio(float r) { ratio = r; }
    void SetFlag(bool on) { flag = on; }
    void Point(eng::GameObject* go) { target = go; }
    // A null argument gives -1, which tells "no object was passed" apart from copying a count of
    // 0.
    void Copy(AppProbe* other) { count = other ? other->count : -1; }
    void Say(std::string text);
    void Store(std::string key, int value);
    void Hide();
    void Boom();
};
