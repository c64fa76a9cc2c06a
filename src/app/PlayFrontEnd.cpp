/*
 * Drives a running session from typed lines and reports the outcome as differences between
 * snapshots. run() calls begin(), which prints a full Status and keeps it in shown_, then passes
 * each line to command(). command() executes the line, takes a fresh status, prints what differs
 * from shown_ and stores the new one, so begin() has to come before the first command(). Engine
 * types are looked up by name, and a type that is not registered contributes nothing.
 */
#include "app/PlayFrontEnd.h"

#include "app/ValueCompare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace app {
namespace {

bool underCanvas(const eng::GameObject& go) {
    const eng::TypeInfo* canvas = eng::TypeInfo::byName("Canvas");
    // Starts at the object itself, so a control that sits on the canvas object counts too. An
    // object merely named Canvas is enough, even when no Canvas type is registered.
    for (const eng::Transform* t = &go.transform(); t; t = t->parent()) {
        const eng::GameObject& g = t->gameObject();
        if (g.name() == "Canvas" || (canvas && g.GetComponent(*canvas))) return true;
    }
    return false;
}

// A field's value as short text, or empty when the component has no such field.
std::string fieldText(eng::Component& c, const char* name) {
    const eng::FieldDesc* f = c.type().findField(name);
    if (!f) return {};
    return ValueCompare::show(eng::writeValue(*f->type, f->access(&c)));
}

}  // namespace

PlayFrontEnd::Status PlayFrontEnd::status() const {
    Status s;
    if (!session_.running()) return s;
    eng::Engine& e = session_.engine();
    s.scene = eng::SceneManager::ActiveSceneName();

    std::vector<eng::Component*> controls;
    for (const char* typeName : {"Button", "Slider", "Toggle"})
        if (const eng::TypeInfo* t = eng::TypeInfo::byName(typeName))
            for (eng::Component* c : e.findObjectsOfType(*t))
                if (underCanvas(c->gameObject())) controls.push_back(c);
    // A component found under two type names would be listed twice; sorting by serial puts its
    // copies side by side for unique() and keeps the order steady between snapshots.
    std::sort(controls.begin(), controls.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    controls.erase(std::unique(controls.begin(), controls.end()), controls.end());
    for (eng::Component* c : controls) {
        std::string label = c->gameObject().path() + " [" + c->type().name;
        // The first field with text wins: a slider at 0.5 becomes "path [Slider 0.5]", and a
        // control with neither field is just "path [Button]".
        for (const char* valueField : {"value", "isOn"}) {
            std::string v = fieldText(*c, valueField);
            if (!v.empty()) {
                label += " " + v;
                break;
            }
        }
        s.controls.push_back(label + "]");
    }

    if (const eng::TypeInfo* car = eng::TypeInfo::byName("CarController"))
        if (eng::Component* c = e.findObjectOfType(*car))
            for (const char* gauge : {"speed", "engineRPM", "currentGear", "fuelTank"}) {
                std::string v = fieldText(*c, gauge);
                if (!v.empty()) s.gauges.emplace_back(gauge, v);
            }
    return s;
}

void PlayFrontEnd::showChanges(const Status* before, const Status& now, std::ostream& out) {
    if (!before || before->scene != now.scene) out << "scene: " << now.scene << "\n";
    if (!before) {
        out << "controls:" << (now.controls.empty() ? " none" : "") << "\n";
        for (auto& c : now.controls) out << "  " << c << "\n";
    } else if (before->controls != now.controls) {
        // Labels are compared as whole strings, so a slider moved from 0.5 to 0.7 shows as a minus
        // line with 0.5 and a plus line with 0.7. A mere change of order prints nothing.
        for (auto& c : before->controls)
            if (std::find(now.controls.begin(), now.controls.end(), c) == now.controls.end()) out << "  - " << c << "\n";
        for (auto& c : now.controls)
            if (std::find(before->controls.begin(), before->controls.end(), c) == before->controls.end())
                out << "  + " << c << "\n";
    }
    // Without a car the first display stays silent; "gone" appears once earlier gauges have
    // vanished. When one gauge changes, the whole row is printed.
    if ((!before && !now.gauges.empty()) || (before && before->gauges != now.gauges)) {
        out << "car:";
        if (now.gauges.empty()) out << " gone";
        for (auto& [name, value] : now.gauges) out << "  " << name << " " << value;
        out << "\n";
    }
}

void PlayFrontEnd::begin(std::ostream& out) {
    shown_ = status();
    showChanges(nullptr, shown_, out);
}

std::optional<int> PlayFrontEnd::command(const std::string& line, std::ostream& out) {
    ScriptRunner::Result r = runner_.execute(line);
    if (r.blank) return std::nullopt;
    switch (r.outcome) {
        case ScriptRunner::Outcome::Ok:
            if (!r.summary.empty()) out << r.summary << "\n";
            break;
        case ScriptRunner::Outcome::Failed: out << "expect failed; seen: " << r.detail << "\n"; break;
        case ScriptRunner::Outcome::Error: out << "error: " << r.detail << "\n"; break;
        case ScriptRunner::Outcome::Quit: out << "bye\n"; return 0;
    }
    // Checked before status(), which gives an empty Status for a stopped session and would make
    // everything look removed.
    if (!session_.running()) {
        out << "the game could not go on\n";
        return 1;
    }
    Status now = status();
    showChanges(&shown_, now, out);
    shown_ = std::move(now);
    return std::nullopt;
}

int PlayFrontEnd::run(std::istream& in, std::ostream& out, bool prompt) {
    begin(out);
    std::string line;
    while (true) {
        if (prompt) out << "> " << std::flush;
        // End of input leaves the loop and counts as a normal end, with code 0.
        if (!std::getline(in, line)) break;
        if (std::optional<int> code = command(line, out)) return *code;
    }
    out << "end of game\n";
    return 0;
}

}  // namespace app
