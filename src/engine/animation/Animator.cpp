/*
 * Runs a controller's layered state machine and writes the blended pose to the object's hierarchy.
 * Evaluate binds if needed, then per layer takes at most one transition, advances the time,
 * samples clips into pose_ and queues events; after the last layer it applies the pose, fires the
 * events and runs the IK callbacks. ensureBound keeps parameters_ indexed like the controller's
 * parameters, and layers_ and layerInfo_ like its layers. When further steps would change nothing
 * the animator settles; catchUp must run before a change to what it plays, so that the time at
 * rest is counted first.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/CallArg.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Animator, "Animator")

void Animator::reflect(ComponentBuilder<Animator>& r) {
    r.field("controller", &Animator::controller);
    r.field("speed", &Animator::speed);
    r.field("parameters", &Animator::parameters_);
    r.field("layers", &Animator::layerInfo_);
    r.method("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger));
    r.method("ResetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger));
    r.method("SetBool", static_cast<void (Animator::*)(std::string_view, bool)>(&Animator::SetBool));
    r.method("SetFloat", static_cast<void (Animator::*)(std::string_view, float)>(&Animator::SetFloat));
    r.method("SetInteger", static_cast<void (Animator::*)(std::string_view, int)>(&Animator::SetInteger));
    r.method("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::Play));
    r.method("Rebind", &Animator::Rebind);
}

namespace {
const char* kindName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// ---------------------------------------------------------------- binding

bool Animator::ensureBound() const {
    // The reflected lists may have been rewritten (a scene file, a clone); rebuild unless they still fit.
    if (controller == bound_ && (!bound_ || (parameters_.size() == bound_->parameters.size() &&
                                             layerInfo_.size() == bound_->layers.size())))
        return bound_ != nullptr;
    // Values already present (a scene file's starting values, a cloned animator's) carry over by name.
    std::vector<AnimatorParameter> next;
    if (controller) {
        next.reserve(controller->parameters.size());
        for (const auto& d : controller->parameters) {
            AnimatorParameter p{d.name, d.type, d.defaultFloat, d.defaultInt, d.defaultBool};
            // Both name and type must match; a parameter whose type changed starts from the
            // controller's default.
            for (const auto& old : parameters_)
                if (old.name == d.name && old.type == d.type) {
                    p = old;
                    break;
                }
            next.push_back(std::move(p));
        }
    }
    parameters_ = std::move(next);
    bound_ = controller;
    // Playback does not carry over, even when the new controller has a state of the same name.
    layers_.assign(controller ? controller->layers.size() : 0, Playback{});
    layerInfo_.clear();
    if (controller)
        for (const auto& l : controller->layers) layerInfo_.push_back({l.name, "", 0, false});
    // The pose holds bindings to the old controller's properties, so the next Evaluate must bind
    // again.
    pose_.unbind();
    return bound_ != nullptr;
}

// Keeps parameters and states and only drops the bound objects, which the next Evaluate looks up
// again. catchUp comes first so that a resting animator gets evaluated at all.
void Animator::Rebind() {
    catchUp();
    pose_.unbind();
}

void Animator::logWarning(const std::string& text) const { log::warn("Animator on \"{}\": {}", gameObject().path(), text); }

AnimatorParameter* Animator::param(int32_t id, AnimatorParameterType want, std::string_view name, const char* what) const {
    int i = ensureBound() ? bound_->parameterIndex(id) : -1;
    // A trigger can be read as a bool, but setting one through setBool is refused with a warning.
    const bool trigAsBool = want == AnimatorParameterType::Bool && i >= 0 && parameters_[i].type == AnimatorParameterType::Trigger &&
                            std::string_view(what) == "read";
    if (i >= 0 && (parameters_[i].type == want || trigAsBool)) return &parameters_[i];
    logOnce("param:" + std::to_string(id), [&] {
        std::string label = name.empty() ? "with id " + std::to_string(id) : "\"" + std::string(name) + "\"";
        if (i >= 0)
            return "parameter " + label + " is a " + kindName(parameters_[i].type) + ", not a " + kindName(want) + " (" + what + " ignored)";
        return std::string("no ") + kindName(want) + " parameter " + label +
               (bound_ ? " in controller \"" + bound_->name() + "\"" : std::string(" (no controller)")) + " (" + what + " ignored)";
    });
    return nullptr;
}

// The setters share this order: catchUp before the write, because restedTime reads the speed and
// blend parameters, and the time at rest must be counted with their old values.
void Animator::setFloat(int32_t id, float v, std::string_view name) {
    if (auto* p = param(id, AnimatorParameterType::Float, name, "set")) {
        if (p->floatValue != v) catchUp();  // a settled animator wakes only for a new value
        p->floatValue = v;
    }
}
float Animator::getFloat(int32_t id, std::string_view name) const {
    auto* p = param(id, AnimatorParameterType::Float, name, "read");
    return p ? p->floatValue : 0.0f;
}
void Animator::setInteger(int32_t id, int v, std::string_view name) {
    if (auto* p = param(id, AnimatorParameterType::Int, name, "set")) {
        if (p->intValue != v) catchUp();  // a settled animator wakes only for a new value
        p->intValue = v;
    }
}
int Animator::getInteger(int32_t id, std::string_view name) const {
    auto* p = param(id, AnimatorParameterType::Int, name, "read");
    return p ? p->intValue : 0;
}
void Animator::setBool(int32_t id, bool v, std::string_view name) {
    if (auto* p = param(id, AnimatorParameterType::Bool, name, "set")) {
        if (p->boolValue != v) catchUp();  // a settled animator wakes only for a new value
        p->boolValue = v;
    }
}
bool Animator::getBool(int32_t id, std::string_view name) const {
    auto* p = param(id, AnimatorParameterType::Bool, name, "read");
    return p && p->boolValue;
}
void Animator::setTrigger(int32_t id, bool v, std::string_view name) {
    // A trigger is a bool that stays set until a transition using it is taken or it is reset.
    if (auto* p = param(id, AnimatorParameterType::Trigger, name, v ? "set" : "reset")) {
        if (p->boolValue != v) catchUp();  // a settled animator wakes only for a new value
        p->boolValue = v;
    }
}

bool Animator::HasParameter(int32_t id) const { return ensureBound() && bound_->parameterIndex(id) >= 0; }

const std::vector<AnimatorParameter>& Animator::parameters() const {
    ensureBound();
    return parameters_;
}

// ---------------------------------------------------------------- states

int Animator::layerCount() const { return ensureBound() ? static_cast<int>(layers_.size()) : 0; }

std::string_view Animator::currentStateName(int layer) const {
    if (!ensureBound() || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0) return {};
    return bound_->layers[layer].states[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
    if (!ensureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    // While settled, norm stands still and restedTime adds the time since. The value is not
    // wrapped: 2.25 is a quarter into a loop's third pass.
    return static_cast<float>(layers_[layer].norm + restedTime(layer));
}

bool Animator::IsInTransition(int layer) const {
    if (!ensureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[layer].from >= 0;
}

void Animator::enter(int layer, int state, float duration, double norm) {
    catchUp();
    Playback& pb = layers_[layer];
    // A fade needs a state to leave. Entering during a fade makes the incoming state the outgoing
    // one and drops the one before it at once.
    if (duration > 0 && pb.state >= 0) {
        pb.from = pb.state;
        pb.fromNorm = pb.fromPrevNorm = pb.norm;
        pb.fadeElapsed = 0;
        pb.fadeDuration = duration;
    } else {
        pb.from = -1;
    }
    pb.state = state;
    pb.norm = pb.prevNorm = norm;
    // Set only for an entry at the start, so that queueEvents includes events at time 0; an entry
    // further in skips those at exactly its start time.
    pb.fresh = norm == 0;
    layerInfo_[layer].state = bound_->layers[layer].states[state].name;
    layerInfo_[layer].normalizedTime = static_cast<float>(norm);
    layerInfo_[layer].inTransition = pb.from >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!ensureBound()) {
        logOnce("state:" + std::string(state), [&] { return "cannot play \"" + std::string(state) + "\": no controller"; });
        return;
    }
    const int n = static_cast<int>(layers_.size());
    // A negative layer searches them all and the first one with the state wins; otherwise the
    // range is that layer alone, and empty if it is past the end.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? n : std::min(layer + 1, n)); ++l) {
        int s = bound_->layers[l].findState(state);
        if (s >= 0) {
            // A duration of 0 cuts without a fade; a negative or NaN start time becomes 0.
            enter(l, s, 0, std::max(0.0f, normalizedTime));
            return;
        }
    }
    logOnce("state:" + std::string(state),
            [&] { return "no state \"" + std::string(state) + "\" in controller \"" + bound_->name() + "\" (Play ignored)"; });
}

// ---------------------------------------------------------------- one step

bool Animator::conditionsHold(const AnimatorTransition& t, const Playback& pb) const {
    // Without this, an any-state transition on a bool would restart its own target every step
    // while the bool is true.
    if (t.from < 0 && t.to == pb.state && !t.toSelf) return false;
    // norm is the time before this step and counts whole loops, so an exit time of 0.9 stays
    // reached in later loops.
    if (t.hasExitTime && pb.norm < t.exitTime) return false;
    return parameterConditionsHold(t);
}

bool Animator::parameterConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter& p = parameters_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::True: ok = p.boolValue; break;
            case ConditionMode::False: ok = !p.boolValue; break;
            case ConditionMode::Trigger: ok = p.boolValue; break;
            case ConditionMode::Greater:
                ok = p.type == AnimatorParameterType::Int ? p.intValue > c.threshold : p.floatValue > c.threshold;
                break;
            case ConditionMode::Less:
                ok = p.type == AnimatorParameterType::Int ? p.intValue < c.threshold : p.floatValue < c.threshold;
                break;
            // Thresholds are floats, so they are rounded to the nearest integer: 1.9999 compares
            // as 2.
            case ConditionMode::Equals: ok = p.intValue == static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::NotEquals: ok = p.intValue != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::takeTransition(int layer) {
    const AnimatorLayer& L = bound_->layers[layer];
    const Playback& pb = layers_[layer];
    // Only the transition taken uses up its triggers. Parameters are shared by the layers, so a
    // trigger spent by layer 0 is already false when layer 1 is tested in the same step.
    auto fire = [&](int index) {
        const AnimatorTransition& t = L.transitions[index];
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == ConditionMode::Trigger) parameters_[c.parameter].boolValue = false;
        enter(layer, t.to, t.duration, 0);
    };
    // Any-state transitions go before the state's own, and within a list the first that holds
    // wins.
    for (int i : L.anyTransitions)
        if (conditionsHold(L.transitions[i], pb)) return fire(i);
    for (int i : L.transitionsFrom[pb.state])
        if (conditionsHold(L.transitions[i], pb)) return fire(i);
}

// The factors multiply: state 2, animator 0.5 and parameter 1.5 give 1.5. A negative result plays
// backwards.
float Animator::stateSpeed(const AnimatorState& s) const {
    float v = s.speed * speed;
    if (s.speedParameter >= 0) v *= parameters_[s.speedParameter].floatValue;
    return v;
}

namespace {
// The two blend entries around the parameter's value and the weight of the second.
struct BlendPick {
    int a = 0, b = 0;
    float wb = 0;
};
// Needs at least one entry and ascending thresholds. Thresholds 0, 2, 6 and value 3 give a = 1, b
// = 2, wb = (3 - 2) / 4 = 0.25. At or beyond either end a equals b and wb is 0.
BlendPick pickBlend(const std::vector<BlendMotion>& m, float v) {
    BlendPick p;
    const int n = static_cast<int>(m.size());
    if (n == 1 || !(v > m.front().threshold)) return p;  // also NaN
    if (v >= m.back().threshold) {
        p.a = p.b = n - 1;
        return p;
    }
    int i = 0;
    while (i + 1 < n && m[i + 1].threshold <= v) ++i;
    p.a = i;
    p.b = i + 1;
    float span = m[p.b].threshold - m[p.a].threshold;
    p.wb = span > 0 ? (v - m[p.a].threshold) / span : 1.0f;
    return p;
}
// A clip's time in seconds at a normalized time: looping clips wrap, others stop at their end.
float clipTime(const AnimationClip& c, double norm) {
    // At 2.25 a looping 4 s clip is at 1 s, one that does not loop at 4 s. floor also wraps
    // negative times: -0.25 becomes 0.75.
    double f = c.loop ? norm - std::floor(norm) : std::clamp(norm, 0.0, 1.0);
    return static_cast<float>(f * c.length);
}
}  // namespace

float Animator::stateLength(const AnimatorState& s) const {
    if (s.clip >= 0) return bound_->clips[s.clip].length;
    if (!s.blend.empty()) {
        // A blend's length is interpolated: 1 s and 2 s clips with wb 0.25 give 1.25 s. As both
        // play over this common length, their cycles stay in step.
        BlendPick p = pickBlend(s.blend, parameters_[s.blendParameter].floatValue);
        float la = bound_->clips[s.blend[p.a].clip].length, lb = bound_->clips[s.blend[p.b].clip].length;
        return la + (lb - la) * p.wb;
    }
    return 1;  // a state without a clip counts its time in seconds
}

void Animator::sampleClip(const AnimationClip& clip, double norm, float weight) {
    const float t = clipTime(clip, norm);
    for (const ClipCurve& c : clip.curves) pose_.add(c.property, c.curve.Evaluate(t), weight);
}

void Animator::sampleState(const AnimatorState& s, double norm, float weight) {
    if (!(weight > 0)) return;
    if (s.clip >= 0) sampleClip(bound_->clips[s.clip], norm, weight);
    if (!s.blend.empty()) {
        BlendPick p = pickBlend(s.blend, parameters_[s.blendParameter].floatValue);
        // The two weights add up to weight, and a clip with no share is not evaluated.
        if (p.wb < 1) sampleClip(bound_->clips[s.blend[p.a].clip], norm, weight * (1 - p.wb));
        if (p.wb > 0) sampleClip(bound_->clips[s.blend[p.b].clip], norm, weight * p.wb);
    }
    for (const StateDriver& d : s.drivers) {
        const float v = parameters_[d.parameter].floatValue;
        // The parameter is the clip's position: 0.3 in a 2 s clip samples 0.6 s, whatever the
        // state's own time.
        if (d.clip >= 0) sampleClip(bound_->clips[d.clip], std::clamp(static_cast<double>(v), 0.0, 1.0), weight);
        else pose_.add(d.property, d.curve.Evaluate(v), weight);
    }
}

void Animator::queueEvents(const AnimatorState& s, double prev, double cur, bool fresh) {
    int ci = s.clip;
    if (ci < 0 && !s.blend.empty()) {
        BlendPick p = pickBlend(s.blend, parameters_[s.blendParameter].floatValue);
        // Only the heavier clip of a blend fires, so two similar clips do not report the same
        // event twice; an even split goes to the first.
        ci = s.blend[p.wb > 0.5f ? p.b : p.a].clip;
    }
    if (ci < 0) return;
    const AnimationClip& clip = bound_->clips[ci];
    // Time that stands still or runs backwards fires nothing, except for a state just entered.
    if (clip.events.empty() || !(cur > prev || fresh)) return;
    // Normalized event times in (lower, upper]; a state just entered includes its start.
    const double lower = fresh ? -1e-9 : prev;
    if (!clip.loop) {
        // Stopping at 1 lets an event at the very end fire once: the next step starts at 1 or more
        // and excludes it.
        const double upper = std::min(cur, 1.0);
        for (const AnimationEvent& e : clip.events) {
            double x = e.time / clip.length;
            if (x > lower && x <= upper) pending_.push_back(&e);
        }
        return;
    }
    // Each loop passed fires its events; a frame far longer than the clip is capped at 64 loops.
    const double first = std::max(0.0, std::floor(lower));
    // With the time going from 0.9 to 2.1 and an event at 0.5, loops 0 to 2 are tried and only 1.5
    // falls inside.
    const double last = std::floor(cur);
    for (int i = 0; i < 64 && first + i <= last; ++i)
        for (const AnimationEvent& e : clip.events) {
            double x = first + i + e.time / clip.length;
            if (x > lower && x <= cur) pending_.push_back(&e);
        }
}

// Whether a state's pose (and its events) stay as they are while time passes: no clip (its drivers
// follow the parameters alone), or clips that do not loop, played forwards and already past their end.
bool Animator::poseHolds(const AnimatorState& s, const Playback& pb) const {
    if (s.clip < 0 && s.blend.empty()) return true;
    if (s.clip >= 0 && bound_->clips[s.clip].loop) return false;
    for (const BlendMotion& m : s.blend)
        if (bound_->clips[m.clip].loop) return false;
    // prevNorm at 1 or more means this step began past the end, so no event is left to come. A
    // negative speed would run back into the clip.
    return pb.prevNorm >= 1 && stateSpeed(s) >= 0;
}

// Whether the steps after this one would write the same pose and fire nothing (see the top).
bool Animator::canSettle() const {
    if (!ikListeners_.empty() || AnimationSystem::hasIKPasses() || !pending_.empty()) return false;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const Playback& pb = layers_[l];
        if (pb.state < 0 || pb.from >= 0) return false;
        const AnimatorLayer& L = bound_->layers[l];
        if (!poseHolds(L.states[pb.state], pb)) return false;
        // A transition that the parameters let through fires now or once its exit time comes.
        auto mayFire = [&](int i) {
            const AnimatorTransition& t = L.transitions[i];
            // The exit time is not tested: a transition waiting only for it would be missed if the
            // animator rested.
            return !(t.from < 0 && t.to == pb.state && !t.toSelf) && parameterConditionsHold(t);
        };
        if (std::any_of(L.anyTransitions.begin(), L.anyTransitions.end(), mayFire)) return false;
        if (std::any_of(L.transitionsFrom[pb.state].begin(), L.transitionsFrom[pb.state].end(), mayFire)) return false;
    }
    return true;
}

// Compares against the snapshot taken on settling, which catches writes to the reflected fields
// that do not go through the setters. A NaN parameter counts as changed because it equals nothing.
bool Animator::stillSettled() const {
    if (controller != bound_ || !pose_.isBound() || AnimationSystem::hasIKPasses() || speed != settledSpeed_ ||
        parameters_.size() != settledParameters_.size())
        return false;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const AnimatorParameter& p = parameters_[i];
        const ParameterValue& v = settledParameters_[i];
        if (p.floatValue != v.f || p.intValue != v.i || p.boolValue != v.b) return false;
    }
    return true;
}

namespace {
AnimationSystem* animationSystem() { return Engine::hasCurrent() ? Engine::current().system<AnimationSystem>() : nullptr; }
}  // namespace

// The normalized time a layer has run on while the animator rested.
double Animator::restedTime(int layer) const {
    const AnimationSystem* system = settled_ ? animationSystem() : nullptr;
    if (!system || !bound_ || layers_[layer].state < 0) return 0;
    const AnimatorState& s = bound_->layers[layer].states[layers_[layer].state];
    // Resting from clock 10 to 12 at speed 1 on a 4 s clip gives 0.5. settledAt_ is the end of the
    // settling step, ahead of the clock until the pass ends, so the difference can be negative and
    // is held at 0.
    const double more = std::max(0.0, system->clock() - settledAt_) * stateSpeed(s) / stateLength(s);
    return std::isfinite(more) ? more : 0;
}

// Ends a settled stretch: the layers' time moves on by the time it lasted, as the steps would have,
// and the animation system takes it back into its pass.
void Animator::catchUp() const {
    if (!settled_) return;
    if (bound_ && layers_.size() == bound_->layers.size())
        for (size_t l = 0; l < layers_.size(); ++l) {
            Playback& pb = layers_[l];
            // prevNorm moves along, so the stretch at rest queues no events. restedTime returns 0
            // once settled_ is false, so the flag is cleared only after this loop.
            pb.norm = pb.prevNorm = pb.norm + restedTime(static_cast<int>(l));
            layerInfo_[l].normalizedTime = static_cast<float>(pb.norm);
        }
    settled_ = false;
    if (AnimationSystem* system = animationSystem()) system->wakeResting();
}

void Animator::Evaluate(float dt) {
    if (!ensureBound()) return;
    if (settled_) {
        if (stillSettled()) return;
        catchUp();
    }
    if (!pose_.isBound()) {
        std::vector<std::string> missing;
        pose_.bind(transform(), *bound_, &missing);
        for (const auto& m : missing) logOnce("bind:" + m, [&] { return m + " (controller \"" + bound_->name() + "\")"; });
    }
    const float step = dt * speed;
    pose_.beginFrame();
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const AnimatorLayer& L = bound_->layers[l];
        // A layer without a state enters its default one, and a transition may leave it again in
        // the same step.
        if (layers_[l].state < 0) enter(l, L.defaultState, 0, 0);
        // Transitions come before the time moves, so a state entered here gets this whole step. s
        // must be picked after it, since it can change pb.state.
        takeTransition(l);
        Playback& pb = layers_[l];
        const AnimatorState& s = L.states[pb.state];

        pb.prevNorm = pb.norm;
        pb.norm += static_cast<double>(dt) * stateSpeed(s) / stateLength(s);
        if (!std::isfinite(pb.norm)) pb.norm = pb.prevNorm;  // a NaN or infinite speed parameter holds the time
        float w = 1;
        if (pb.from >= 0) {
            const AnimatorState& f = L.states[pb.from];
            pb.fromPrevNorm = pb.fromNorm;
            pb.fromNorm += static_cast<double>(dt) * stateSpeed(f) / stateLength(f);
            if (!std::isfinite(pb.fromNorm)) pb.fromNorm = pb.fromPrevNorm;
            // The fade follows the animator's speed but not the state's, so speed 0 freezes it.
            // enter starts a fade only for a positive duration, so fadeDuration is not 0 here.
            pb.fadeElapsed += step;
            w = std::clamp(pb.fadeElapsed / pb.fadeDuration, 0.0f, 1.0f);
        }

        pose_.beginLayer();
        if (pb.from >= 0 && w < 1) {
            const AnimatorState& f = L.states[pb.from];
            sampleState(f, pb.fromNorm, 1 - w);
            queueEvents(f, pb.fromPrevNorm, pb.fromNorm, false);
        }
        sampleState(s, pb.norm, w);
        pose_.endLayer();
        queueEvents(s, pb.prevNorm, pb.norm, pb.fresh);
        pb.fresh = false;
        if (pb.from >= 0 && w >= 1) pb.from = -1;

        AnimatorLayerInfo& info = layerInfo_[l];
        info.normalizedTime = static_cast<float>(pb.norm);
        info.inTransition = pb.from >= 0;
    }
    // Applied before events and IK run, so their callbacks find this frame's pose on the objects.
    pose_.apply();

    if (!pending_.empty()) {
        // Handlers may change this animator (even destroy it), so fire from a copy.
        firing_.swap(pending_);
        pending_.clear();
        Ref<Animator> self(this);
        for (const AnimationEvent* e : firing_) {
            dispatch(*e);
            if (!self) return;
        }
        firing_.clear();
    }
    AnimationSystem::runIKPass(*this);
    if (isDestroyed()) return;
    std::erase_if(ikListeners_, [](const auto& l) { return !l.first; });
    for (size_t i = 0; i < ikListeners_.size(); ++i) {
        Component* owner = ikListeners_[i].first.get();
        // A listener whose owner is disabled is skipped but kept; one whose owner is gone was
        // erased above.
        if (owner && owner->isActiveAndEnabled()) ikListeners_[i].second(*this);
        if (isDestroyed()) return;
    }
    if (canSettle()) {
        AnimationSystem* system = animationSystem();
        settled_ = true;
        settledAt_ = (system ? system->clock() : 0) + dt;
        settledSpeed_ = speed;
        settledParameters_.resize(parameters_.size());
        for (size_t i = 0; i < parameters_.size(); ++i)
            settledParameters_[i] = {parameters_[i].floatValue, parameters_[i].intValue, parameters_[i].boolValue};
    }
}

void Animator::dispatch(const AnimationEvent& e) {
    // Handlers may add or destroy components, so the targets are collected first and each is
    // checked again before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().components())
        if (!c->isDestroyed()) targets.emplace_back(c.get());
    bool found = false;
    Ref<Animator> self(this);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        const MethodDesc* m = c->type().findMethod(e.function);
        if (!m) continue;
        found = true;
        std::vector<Arg> args(m->args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            // The operation's signature picks the value: with intParameter 1, an int gets 1 and a
            // bool gets true, while an object or component argument gets this animator.
            switch (m->args[i]) {
                case ArgKind::Int: args[i].value = e.intParameter; break;
                case ArgKind::Float: args[i].value = e.floatParameter; break;
                case ArgKind::String: args[i].value = e.stringParameter; break;
                case ArgKind::Bool: args[i].value = e.intParameter != 0; break;
                case ArgKind::Object:
                case ArgKind::Component: args[i].object = this; break;
                case ArgKind::Color: break;  // no colour argument: the call reports it
            }
        }
        // A call that fails with a ContentError is logged, and the remaining components still get
        // the event.
        try {
            m->invoke(*c, args);
        } catch (const ContentError& err) {
            logOnce("eventerr:" + e.function,
                    [&] { return "animation event \"" + e.function + "\" on " + c->type().name + ": " + err.what(); });
        }
        if (!self) return;
    }
    if (!found)
        logOnce("event:" + e.function, [&] {
            return "no component has the operation \"" + e.function + "\" for animation event" +
                   (bound_ ? " (controller \"" + bound_->name() + "\")" : std::string());
        });
}

// ---------------------------------------------------------------- the rest

void Animator::addIKListener(Component& owner, std::function<void(Animator&)> fn) {
    // A settled animator would not reach the listener; waking it is enough, since canSettle is
    // false while a listener exists.
    catchUp();
    ikListeners_.emplace_back(&owner, std::move(fn));
}

void Animator::OnEnable() {
    catchUp();  // the pose follows the parameters again from the next frame
    if (!Engine::hasCurrent()) return;
    if (auto* sys = Engine::current().system<AnimationSystem>()) sys->add(*this);
}

void Animator::OnDisable() { catchUp(); }  // a disabled animator's time stands still

void Animator::CheckContent(std::vector<std::string>& problems) const {
    if (!controller) return;
    // Binds a pose of its own, so checking leaves the running one alone, and reports what bind
    // found missing.
    AnimatorPose pose;
    std::vector<std::string> missing;
    pose.bind(transform(), *controller, &missing);
    for (auto& m : missing) problems.push_back("controller \"" + controller->name() + "\": " + m);
}

}  // namespace eng
