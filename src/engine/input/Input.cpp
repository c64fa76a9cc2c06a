/*
 * Gives game code and front ends static access to the InputState owned by the current engine's
 * InputSystem. Each call looks that state up afresh and forwards to it; nothing is kept here
 * between calls. Without an engine or an InputSystem, readers give neutral values and setters have
 * no effect.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"

namespace eng {
namespace {

// Null in two cases: no engine is current, or the engine has no InputSystem. Callers must test for
// it.
InputState* state() {
    if (!Engine::hasCurrent()) return nullptr;
    auto* s = Engine::current().system<InputSystem>();
    return s ? &s->state() : nullptr;
}

// Needs a current engine, so GetAxis evaluates it only after state() has returned non-null.
float frameDt() { return Engine::current().time().unscaledDeltaTime; }

// touches() returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<Touch>& noTouches() {
    static const std::vector<Touch> none;
    return none;
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    auto* s = state();
    return s && s->key(key);
}
bool Input::GetKeyDown(std::string_view key) {
    auto* s = state();
    return s && s->keyDown(key);
}
bool Input::GetKeyUp(std::string_view key) {
    auto* s = state();
    return s && s->keyUp(key);
}
bool Input::anyKey() {
    auto* s = state();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    auto* s = state();
    return s && s->anyKeyDown();
}
// Consults the key table alone, so it works with no engine running.
bool Input::isKeyName(std::string_view name) { return keys::indexOf(name) >= 0; }

Vec2 Input::mousePosition() {
    auto* s = state();
    return s ? s->pointer() : Vec2(0, 0);
}
Vec2 Input::mouseDelta() {
    auto* s = state();
    return s ? s->pointerDelta() : Vec2(0, 0);
}
bool Input::GetMouseButton(int button) {
    auto* s = state();
    return s && s->mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = state();
    return s && s->mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = state();
    return s && s->mouseButtonUp(button);
}

// Fingers lifted since the last frame still count, because latch() lists them once more with phase
// Ended.
int Input::touchCount() { return static_cast<int>(touches().size()); }
// Refers to the state's own list, which the next latch() replaces; copy it to keep it across
// frames.
const std::vector<Touch>& Input::touches() {
    auto* s = state();
    return s ? s->touches() : noTouches();
}
Touch Input::GetTouch(int index) {
    const auto& t = touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        log::error("Input.GetTouch: index {} is out of range ({} touches)", index, t.size());
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

// The frame time is passed along because the first axis read in a frame may also do that frame's
// smoothing.
float Input::GetAxis(std::string_view name) {
    auto* s = state();
    return s ? s->axis(name, frameDt()) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    auto* s = state();
    return s ? s->axisRaw(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    auto* s = state();
    return s && s->button(name);
}
bool Input::GetButtonDown(std::string_view name) {
    auto* s = state();
    return s && s->buttonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    auto* s = state();
    return s && s->buttonUp(name);
}
void Input::SetVirtualAxis(std::string_view name, float value) {
    if (auto* s = state()) s->setVirtualAxis(name, value);
}
void Input::SetVirtualButton(std::string_view name, bool down) {
    if (auto* s = state()) s->setVirtualButton(name, down);
}

// False can mean an unknown key name or that there is no input state to change.
bool Input::setKey(std::string_view key, bool down) {
    auto* s = state();
    return s && s->setKey(key, down);
}
void Input::setPointer(const Vec2& position) {
    if (auto* s = state()) s->setPointer(position);
}
// Position and held state change at once, while the button's Down or Up edge and the pointer delta
// wait for the next latch().
void Input::setPointer(const Vec2& position, bool leftDown) {
    if (auto* s = state()) {
        s->setPointer(position);
        s->setMouseButton(0, leftDown);
    }
}
bool Input::setMouseButton(int button, bool down) {
    auto* s = state();
    return s && s->setMouseButton(button, down);
}
// Replaces the whole set, so a finger missing from the list counts as lifted.
void Input::setTouches(std::vector<TouchPoint> fingers) {
    if (auto* s = state()) s->setTouches(std::move(fingers));
}
void Input::releaseAll() {
    if (auto* s = state()) s->releaseAll();
}

}  // namespace eng
