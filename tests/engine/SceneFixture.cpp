/*
 * Supplies the components, sample JSON and per-test surroundings that the scene tests share. The
 * fixture constructor makes a new folder, points Content at it and empties the resource cache and
 * the event list; a test then writes files, loads scenes and looks at the result. Marker and
 * Gadget append to the one list g_events as their lifecycle methods run, so it shows the order
 * across objects. The destructor points Content back before it deletes the folder.
 */
#include "SceneFixture.h"

#include <fstream>
#include <unistd.h>

using namespace eng;

namespace scenetest {

std::vector<std::string> g_events;

// Hands out addresses inside a static array, so they stay valid and one name gives one pointer. A
// name not in the list, such as "Green", gives nullptr.
const Paint* Paint::byName(std::string_view n) {
    static const Paint paints[] = {{"Red"}, {"Blue"}};
    for (const Paint& p : paints)
        if (p.id == n) return &p;
    return nullptr;
}

ENG_REGISTER_COMPONENT(Marker, "SceneMarker")
void Marker::reflect(ComponentBuilder<Marker>& r) { r.field("label", &Marker::label).field("variant", &Marker::variant); }
void Marker::Awake() { g_events.push_back(label + ".Awake"); }
void Marker::OnEnable() { g_events.push_back(label + ".OnEnable"); }
void Marker::CheckContent(std::vector<std::string>& problems) const {
    if (variant > 3) problems.push_back("variant " + std::to_string(variant) + " is beyond the 4 variants");
}

ENG_REGISTER_COMPONENT(Gadget, "SceneGadget")
void Gadget::reflect(ComponentBuilder<Gadget>& r) {
    r.field("flag", &Gadget::flag).field("count", &Gadget::count).field("speed", &Gadget::speed);
    r.field("title", &Gadget::title).field("tint", &Gadget::tint).field("offset", &Gadget::offset);
    r.field("mode", &Gadget::mode).field("numbers", &Gadget::numbers).field("pair", &Gadget::pair);
    r.field("axle", &Gadget::axle).field("spares", &Gadget::spares).field("markers", &Gadget::markers);
    r.field("target", &Gadget::target).field("marker", &Gadget::marker).field("pivot", &Gadget::pivot);
    r.field("paint", &Gadget::paint);
}

const char* const kEveryKindObject = R"(
  {"name": "Car", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "shape": {"type": "box", "size": [4, 1, 2], "material": "Paint"},
   "components": [
     {"type": "SceneGadget", "fields": {
        "flag": true, "count": -4, "speed": 2.5, "title": "all", "tint": [1, 0.5, 0, 1], "offset": [0, 1, 0],
        "mode": "High", "numbers": [1, 2, 3], "pair": [0.5, 2], "paint": "Blue",
        "axle": {"left": {"label": "L", "hub": "Car/HubL"}, "width": 1.8},
        "spares": [{"label": "S", "radius": 0.35, "hub": "Car"}],
        "markers": ["Car/HubL", {"path": "Car/HubL", "index": 1}, null],
        "target": null, "marker": {"path": "Car/HubL", "index": 1}, "pivot": "Car/HubL"}},
     {"type": "SceneMarker", "enabled": false, "fields": {"label": "off"}}],
   "children": [
     {"name": "HubL", "active": false, "position": [0, 0, 1], "rotation": [0, 0, 0, 1],
      "components": [{"type": "SceneMarker", "fields": {"label": "first"}},
                     {"type": "SceneMarker", "fields": {"label": "second"}}]}]})";

std::string labelOf(const Ref<Marker>& m) { return m ? m->label : std::string("(none)"); }

// Stores what is set at this moment for a test to compare after the load; null references show as
// "(none)".
void Gadget::Awake() {
    seenAtAwake = title + " count=" + std::to_string(count) + " target=" + (target ? target->name() : "(none)") +
                  " marker=" + labelOf(marker);
    positionAtAwake = transform().position();
    g_events.push_back(title + ".Awake");
}

SceneFixture::SceneFixture() {
    static int serial = 0;
    // The process id keeps parallel runs apart, the serial keeps fixtures within one process
    // apart.
    dir = std::filesystem::temp_directory_path() /
          ("garagem-scene-" + std::to_string(getpid()) + "-" + std::to_string(++serial)) / "content";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources");
    Content::setRoot(dir);
    Resources::clearCache();
    log::setEcho(false);
    g_events.clear();
}

SceneFixture::~SceneFixture() {
    Content::setRoot(GARAGEM_CONTENT_DIR);
    Resources::clearCache();
    std::error_code ec;
    // dir ends in "content", so its parent is the folder unique to this fixture. The error_code
    // overload keeps a failed removal from throwing in a destructor.
    std::filesystem::remove_all(dir.parent_path(), ec);
}

void SceneFixture::write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a load reads it.
    std::ofstream(p) << text;
}

std::string SceneFixture::lastError() const {
    // Searches backwards for the newest error, passing over later lines of other levels.
    for (auto it = logged.lines().rbegin(); it != logged.lines().rend(); ++it)
        if (it->level == log::Level::Error) return it->text;
    return {};
}

}  // namespace scenetest
