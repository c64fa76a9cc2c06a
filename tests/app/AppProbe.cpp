/*
 * Publishes the probe's fields and methods under text names, so a caller can reach them without
 * knowing the class. It also defines the methods whose effect lies outside the probe's own fields:
 * a log line, a stored preference, the object's active state and an exception. The remaining
 * methods are defined inline in the header.
 */
#include "AppProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <stdexcept>

ENG_REGISTER_COMPONENT(AppProbe, "AppProbe")

void AppProbe::reflect(eng::ComponentBuilder<AppProbe>& r) {
    r.field("count", &AppProbe::count)
        .field("ratio", &AppProbe::ratio)
        .field("flag", &AppProbe::flag)
        .field("label", &AppProbe::label)
        .field("tint", &AppProbe::tint)
        .field("offset", &AppProbe::offset)
        .field("modo", &AppProbe::modo)
        .field("settings", &AppProbe::settings)
        .field("target", &AppProbe::target)
        .field("updates", &AppProbe::updates);
    // These names are matched as text. BumpLater schedules "Bump" by the same text, so renaming
    // that entry means changing the string there too.
    r.method("Add", &AppProbe::Add)
        .method("Bump", &AppProbe::Bump)
        .method("BumpLater", &AppProbe::BumpLater)
        .method("Sum", &AppProbe::Sum)
        .method("Half", &AppProbe::Half)
        .method("Flag", &AppProbe::Flag)
        .method("Label", &AppProbe::Label)
        .method("Tint", &AppProbe::Tint)
        .method("Paint", &AppProbe::Paint)
        .method("SetRatio", &AppProbe::SetRatio)
        .method("SetFlag", &AppProbe::SetFlag)
        .method("Point", &AppProbe::Point)
        .method("Copy", &AppProbe::Copy)
        .method("Say", &AppProbe::Say)
        .method("Store", &AppProbe::Store)
        .method("Hide", &AppProbe::Hide)
        .method("Boom", &AppProbe::Boom);
}

void AppProbe::Say(std::string text) { eng::log::info("{} says {}", gameObject().name(), text); }
void AppProbe::Store(std::string key, int value) { eng::prefs().SetInt(key, value); }
void AppProbe::Hide() { gameObject().SetActive(false); }
// Leaves by exception, so whoever calls it by name has to cope with a component that throws.
void AppProbe::Boom() { throw std::runtime_error("probe blew up"); }
