/*
 * Collects raw input and turns it into readings that hold steady for a frame. Setters change the
 * live state and mark pending edges; latch(), run once as a frame starts, turns these into Down/Up
 * edges, pointer movement, touch phases and axis targets. Keyboard axes are then smoothed once per
 * frame, at the first read or, failing that, at the next latch. Virtual axes and buttons are kept
 * by name beside the built-in ones and are merged with them on reading.
 */
#include "engine/input/InputState.h"

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Lands on the target instead of overshooting: from 0.9 towards 1, a step of 0.05 gives 0.95 and a
// step of 0.2 gives 1. `maxStep` must not be negative.
float moveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// A name missing from the key table leaves a negative index in the list, which rawOf and
// buttonRead skip.
std::vector<int> keyList(std::initializer_list<const char*> names) {
    std::vector<int> out;
    for (const char* n : names) out.push_back(keys::indexOf(n));
    return out;
}

}  // namespace

void ButtonState::set(bool on) {
    // Repeating the current state makes no new edge, so a key reported down twice counts as one
    // press. A press and release between two latches leaves both edges pending, and both then show
    // in the same frame although `held` is false.
    if (on == held) return;
    held = on;
    if (on) pendingDown = true;
    else pendingUp = true;
}

void ButtonState::latch() {
    // Overwriting the edges and clearing the pending ones is what limits an edge to one frame.
    down = pendingDown;
    up = pendingUp;
    pendingDown = pendingUp = false;
}

// keys_ gets one entry per key in the table, so an index from keys::indexOf can be used on it
// directly.
InputState::InputState() : keys_(keys::all().size()) {
    AxisSetup h;
    h.name = "Horizontal";
    h.negativeKeys = keyList({"a", "left"});
    h.positiveKeys = keyList({"d", "right"});
    AxisSetup v;
    v.name = "Vertical";
    v.negativeKeys = keyList({"s", "down"});
    v.positiveKeys = keyList({"w", "up"});
    // The mouse axes have no keys; pointerAxis selects the component of pointerDelta_, 0 for x and
    // 1 for y.
    AxisSetup mx;
    mx.name = "Mouse X";
    mx.pointerAxis = 0;
    AxisSetup my;
    my.name = "Mouse Y";
    my.pointerAxis = 1;
    axes_ = {h, v, mx, my};

    // Each entry is a name, its keys and its mouse buttons. Mouse buttons must lie between 0 and
    // 2, as buttonRead indexes mouse_ with them unchecked.
    buttons_ = {
        {"Jump", keyList({"space"}), {}},
        {"Submit", keyList({"return", "enter"}), {}},
        {"Cancel", keyList({"escape"}), {}},
        {"Fire1", keyList({"left ctrl"}), {0}},
        {"Fire2", keyList({"left alt"}), {1}},
        {"Fire3", keyList({"left shift"}), {2}},
        {"Slow Motion", {}, {}},  // on-screen only
        {"Handbrake", {}, {}},    // on-screen only: the touch-screen driving controls
    };
}

// The order matters: the old frame's smoothing needs the old frameRaw, and the new frameRaw needs
// the new pointerDelta_.
void InputState::latch(float previousFrameDt) {
    // Finish the smoothing of the frame that ended when nothing read an axis in it.
    smoothIfDue(previousFrameDt);
    for (auto& k : keys_) k.latch();
    for (auto& m : mouse_) m.latch();
    for (auto& [name, b] : virtualButtons_) b.latch();

    // Net movement since the last latch, however often the pointer was set: from (10, 10) through
    // (12, 10) to (15, 14) gives (5, 4).
    pointerDelta_ = pointer_ - framePointer_;
    framePointer_ = pointer_;

    std::vector<Touch> now;
    for (const TouchPoint& f : fingers_) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        // Fingers are matched by id, not by place in the list, so a front end may report them in
        // any order.
        auto prev = std::find_if(previousFingers_.begin(), previousFingers_.end(),
                                 [&](const TouchPoint& p) { return p.fingerId == f.fingerId; });
        if (prev == previousFingers_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - prev->position;
            t.phase = t.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        now.push_back(t);
    }
    // A finger that has gone is reported once more, at its last known position. It is absent from
    // the next comparison because previousFingers_ is replaced below, which must therefore follow
    // both loops.
    for (const TouchPoint& p : previousFingers_) {
        bool still = std::any_of(fingers_.begin(), fingers_.end(), [&](const TouchPoint& f) { return f.fingerId == p.fingerId; });
        if (!still) now.push_back(Touch{p.fingerId, p.position, Vec2(0, 0), TouchPhase::Ended});
    }
    touches_ = std::move(now);
    previousFingers_ = fingers_;

    // Fixes the target for the frame, so a key changed later in the frame affects smoothing only
    // from the next latch on. Setting the flag allows one smoothing pass.
    for (auto& a : axes_) a.frameRaw = rawOf(a);
    smoothPending_ = true;
}

void InputState::smoothIfDue(float frameDt) {
    // Later reads in the same frame return here; without this, each read would move the axes
    // another step.
    if (!smoothPending_) return;
    smoothPending_ = false;
    for (auto& a : axes_) {
        if (a.pointerAxis >= 0) continue;
        float target = a.frameRaw;
        if (target != 0) {
            // With value 0.6, target -1, sensitivity 3 and a 0.1 s frame, the value drops to 0 and
            // then moves to -0.3; without the snap it would still be at 0.3.
            if (a.snap && a.value * target < 0) a.value = 0;
            a.value = moveTowards(a.value, target, a.sensitivity * frameDt);
        } else {
            // With no key pulling, gravity 3 and 0.1 s frames take 0.5 to 0.2 and then to 0.
            a.value = moveTowards(a.value, 0, a.gravity * frameDt);
        }
        if (std::abs(a.value) < a.dead) a.value = 0;
    }
}

void InputState::warnOnce(const std::string& what) {
    // The full message is the key, so the same bad name is logged once for each reader that asks
    // for it.
    if (warned_.insert(what).second) log::error("{}", what);
}

// ---------------------------------------------------------------- keys

ButtonState* InputState::keyState(std::string_view name, const char* reader) {
    int i = keys::indexOf(name);
    if (i < 0) {
        warnOnce(std::string(reader) + ": \"" + std::string(name) + "\" is not a key name");
        return nullptr;
    }
    return &keys_[static_cast<size_t>(i)];
}

bool InputState::setKey(std::string_view name, bool down) {
    // Skips keyState on purpose of its contract: an unknown name is answered with false and not
    // logged.
    int i = keys::indexOf(name);
    if (i < 0) return false;
    keys_[static_cast<size_t>(i)].set(down);
    return true;
}

bool InputState::key(std::string_view name) {
    auto* k = keyState(name, "GetKey");
    // `held` follows setKey at once, whereas `down` and `up` change only in latch().
    return k && k->held;
}
bool InputState::keyDown(std::string_view name) {
    auto* k = keyState(name, "GetKeyDown");
    return k && k->down;
}
bool InputState::keyUp(std::string_view name) {
    auto* k = keyState(name, "GetKeyUp");
    return k && k->up;
}
bool InputState::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.held; });
}
bool InputState::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down; });
}

// ---------------------------------------------------------------- pointer

bool InputState::setMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return false;
    mouse_[static_cast<size_t>(button)].set(down);
    return true;
}
bool InputState::mouseButton(int button) {
    return button >= 0 && button < kMouseButtons && mouse_[static_cast<size_t>(button)].held;
}
bool InputState::mouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && mouse_[static_cast<size_t>(button)].down;
}
bool InputState::mouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && mouse_[static_cast<size_t>(button)].up;
}

// ---------------------------------------------------------------- axes and buttons

AxisSetup* InputState::findAxis(std::string_view name) {
    for (auto& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonSetup* InputState::findButton(std::string_view name) const {
    for (auto& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

float InputState::rawOf(const AxisSetup& a) const {
    // Pointer axes scale the frame's movement: 20 pixels at 0.1 read as 2.
    if (a.pointerAxis >= 0) return pointerDelta_[a.pointerAxis] * a.pointerScale;
    auto anyHeld = [&](const std::vector<int>& ks) {
        return std::any_of(ks.begin(), ks.end(), [&](int k) { return k >= 0 && keys_[static_cast<size_t>(k)].held; });
    };
    // Opposite keys cancel out: with "a" and "d" both held the result is 1 - 1 = 0. Two keys on
    // the same side still count as 1.
    return (anyHeld(a.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(a.negativeKeys) ? 1.0f : 0.0f);
}

float InputState::axis(std::string_view name, float frameDt) {
    auto v = virtualAxes_.find(name);
    // A non-zero virtual value wins and is returned as set, without smoothing. At 0 the reading
    // falls through to the axis of the same name.
    if (v != virtualAxes_.end() && v->second != 0) return v->second;
    if (AxisSetup* a = findAxis(name)) {
        if (a->pointerAxis >= 0) return rawOf(*a);
        smoothIfDue(frameDt);
        return a->value;
    }
    // A name that was once set as a virtual axis is known, so it reads 0 without a warning.
    if (v == virtualAxes_.end()) warnOnce("GetAxis: no input axis named \"" + std::string(name) + "\"");
    return 0;
}

float InputState::axisRaw(std::string_view name) {
    auto v = virtualAxes_.find(name);
    if (v != virtualAxes_.end() && v->second != 0) return v->second;
    if (AxisSetup* a = findAxis(name)) return rawOf(*a);
    if (v == virtualAxes_.end()) warnOnce("GetAxisRaw: no input axis named \"" + std::string(name) + "\"");
    return 0;
}

void InputState::setVirtualAxis(std::string_view name, float value) {
    // NaN compares unequal to 0 and would override the keys, so non-finite values are stored as 0,
    // which lets go.
    if (!std::isfinite(value)) value = 0;
    auto it = virtualAxes_.find(name);
    if (it == virtualAxes_.end()) virtualAxes_.emplace(std::string(name), value);
    else it->second = value;
}

void InputState::setVirtualButton(std::string_view name, bool down) {
    auto it = virtualButtons_.find(name);
    // The first call registers the name even when `down` is false, so later reads do not warn
    // about it.
    if (it == virtualButtons_.end()) it = virtualButtons_.emplace(std::string(name), ButtonState{}).first;
    it->second.set(down);
}

// `part` selects held, down or up, letting the three readers share one search. The sources are
// ORed, so pressing a virtual "Jump" while space is held still reports a new down edge.
bool InputState::buttonRead(std::string_view name, bool ButtonState::*part, const char* reader) {
    bool known = false, on = false;
    if (auto v = virtualButtons_.find(name); v != virtualButtons_.end()) known = true, on = v->second.*part;
    if (const ButtonSetup* b = findButton(name)) {
        known = true;
        for (int k : b->keys) on = on || (k >= 0 && keys_[static_cast<size_t>(k)].*part);
        for (int m : b->mouseButtons) on = on || mouse_[static_cast<size_t>(m)].*part;
    }
    if (!known) warnOnce(std::string(reader) + ": no input button named \"" + std::string(name) + "\"");
    return on;
}

bool InputState::button(std::string_view name) { return buttonRead(name, &ButtonState::held, "GetButton"); }
bool InputState::buttonDown(std::string_view name) { return buttonRead(name, &ButtonState::down, "GetButtonDown"); }
bool InputState::buttonUp(std::string_view name) { return buttonRead(name, &ButtonState::up, "GetButtonUp"); }

// Goes through set(), so whatever was held gets an Up edge at the next latch. Virtual names stay
// registered, previousFingers_ is kept so that cleared fingers can be reported as Ended, and
// smoothed axes fall back by gravity instead of jumping to 0.
void InputState::releaseAll() {
    for (auto& k : keys_) k.set(false);
    for (auto& m : mouse_) m.set(false);
    for (auto& [n, b] : virtualButtons_) b.set(false);
    for (auto& [n, v] : virtualAxes_) v = 0;
    fingers_.clear();
}

}  // namespace eng
