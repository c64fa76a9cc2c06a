#pragma once
// Plays an animator controller (AnimatorController.h) on its object and the objects below it.
//
// Parameters are float, int, bool and trigger values declared by the controller, addressed by name or
// by the id that eng::animatorParamId(name) gives; both reach the same parameter:
//     animator->SetFloat("aro", 0.4f);
//     animator->SetBool(eng::animatorParamId("IsGrounded"), true);
// Setting or reading a parameter the controller does not declare (or of another kind) is logged once
// per animator and name and otherwise ignored (reads give 0 / false). A trigger stays set until a
// transition that tests it is taken, which uses it up.
//
// Every frame, in the frame's animate step (see Engine.h), the animation system runs each animator that
// is enabled and on an active object. For each layer, in order: take at most one transition whose
// conditions hold (from any state first, then from the current state), advance the states' time,
// sample clips, blends and drivers; then write the pose, fire the clip events that the time passed
// (a looping clip fires them on every loop), then the IK pass (AnimationSystem.h).
// A disabled animator changes nothing: its objects keep their pose while its parameters still change;
// enabled again, the next frame makes the pose follow the parameters.
//
// A settled animator costs next to nothing: once a step ends with no fade running, every layer in a
// state whose pose time no longer changes (no clip, or clips that do not loop played to their end) and
// no transition that the current parameters let fire, the steps after it only count time, until a
// parameter, `speed` or the controller changes, `Play` or `Rebind` is called, or it is enabled again.
// Its objects keep the pose it last wrote. An animator with an IK pass to run never settles.
//
// An animation event calls the operation of that name (eng reflection) on every component of the
// animator's object that has it, enabled or not, with the event's int, float or string as the argument
// the operation takes (an object or component argument receives the animator). A name no component
// has is logged once per animator and ignored.
//
// Scene fields: "controller" (a controller name), "speed" (time factor). Also reflected, for scripts
// and printing: "parameters" (name, type and value of each; values given in a scene file are the
// starting values) and "layers" (each layer's current state name and normalized time).
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
    static void reflect(RecordBuilder<AnimatorParameter>& r) {
        r.field("name", &AnimatorParameter::name)
            .field("type", &AnimatorParameter::type)
            .field("floatValue", &AnimatorParameter::floatValue)
            .field("intValue", &AnimatorParameter::intValue)
            .field("boolValue", &AnimatorParameter::boolValue);
    }
};

struct AnimatorLayerInfo {
    std::string name;
    std::string state;
    float normalizedTime = 0;
    bool inTransition = false;
    static void reflect(RecordBuilder<AnimatorLayerInfo>& r) {
        r.field("name", &AnimatorLayerInfo::name)
            .field("state", &AnimatorLayerInfo::state)
            .field("normalizedTime", &AnimatorLayerInfo::normalizedTime)
            .field("inTransition", &AnimatorLayerInfo::inTransition);
    }
};

class AnimationSystem;

class Animator : public Component {
    ENG_COMPONENT(Animator, Component)

    const AnimatorController* controller = nullptr;
    float speed = 1;

    // ---- parameters ----
    void SetFloat(std::string_view name, float value) { setFloat(animatorParamId(name), value, name); }
    void SetFloat(int32_t id, float value) { setFloat(id, value, {}); }
    float GetFloat(std::string_view name) const { return getFloat(animatorParamId(name), name); }
    float GetFloat(int32_t id) const { return getFloat(id, {}); }
    void SetInteger(std::string_view name, int value) { setInteger(animatorParamId(name), value, name); }
    void SetInteger(int32_t id, int value) { setInteger(id, value, {}); }
    int GetInteger(std::string_view name) const { return getInteger(animatorParamId(name), name); }
    int GetInteger(int32_t id) const { return getInteger(id, {}); }
    void SetBool(std::string_view name, bool value) { setBool(animatorParamId(name), value, name); }
    void SetBool(int32_t id, bool value) { setBool(id, value, {}); }
    // Reads a bool, or whether a trigger is set.
    bool GetBool(std::string_view name) const { return getBool(animatorParamId(name), name); }
    bool GetBool(int32_t id) const { return getBool(id, {}); }
    void SetTrigger(std::string_view name) { setTrigger(animatorParamId(name), true, name); }
    void SetTrigger(int32_t id) { setTrigger(id, true, {}); }
    void ResetTrigger(std::string_view name) { setTrigger(animatorParamId(name), false, name); }
    void ResetTrigger(int32_t id) { setTrigger(id, false, {}); }
    bool HasParameter(std::string_view name) const { return HasParameter(animatorParamId(name)); }
    bool HasParameter(int32_t id) const;
    const std::vector<AnimatorParameter>& parameters() const;

    // ---- states ----
    // Switches to the state at once (no cross-fade), at the given normalized time. With layer -1 the
    // first layer that has the state. An unknown state is logged and ignored.
    void Play(std::string_view state, int layer, float normalizedTime = 0);
    void Play(std::string_view state) { Play(state, -1, 0); }
    int layerCount() const;
    // The current state's name ("" before the first frame or without a controller).
    std::string_view currentStateName(int layer = 0) const;
    // The current state's time in plays of its clip (1 = once through; it goes on growing).
    float normalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Finds the animated objects again (after objects below were added or renamed). The first frame
    // finds them by itself.
    void Rebind();

    // Whether it rests (see the top): its last step wrote a pose the next ones would only write again.
    bool isSettled() const { return settled_; }

    // A callback run on this animator's IK pass while `owner` lives and is enabled and active.
    void addIKListener(Component& owner, std::function<void(Animator&)> fn);

    // One step of `dt` seconds: transitions, time, pose, events, IK. The animation system calls it every
    // frame for each enabled animator on an active object.
    void Evaluate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    friend class AnimationSystem;
    struct Playback {
        int state = -1;
        double norm = 0, prevNorm = 0;
        bool fresh = true;  // entered since the last step: events at time 0 are due
        int from = -1;      // state faded out of, or -1
        double fromNorm = 0, fromPrevNorm = 0;
        float fadeElapsed = 0, fadeDuration = 0;
    };

    bool ensureBound() const;
    bool parameterConditionsHold(const AnimatorTransition& t) const;
    bool poseHolds(const AnimatorState& s, const Playback& pb) const;
    bool canSettle() const;
    bool stillSettled() const;
    double restedTime(int layer) const;
    void catchUp() const;
    AnimatorParameter* param(int32_t id, AnimatorParameterType want, std::string_view name, const char* what) const;
    void setFloat(int32_t id, float v, std::string_view name);
    float getFloat(int32_t id, std::string_view name) const;
    void setInteger(int32_t id, int v, std::string_view name);
    int getInteger(int32_t id, std::string_view name) const;
    void setBool(int32_t id, bool v, std::string_view name);
    bool getBool(int32_t id, std::string_view name) const;
    void setTrigger(int32_t id, bool v, std::string_view name);

    void enter(int layer, int state, float duration, double norm);
    bool conditionsHold(const AnimatorTransition& t, const Playback& pb) const;
    void takeTransition(int layer);
    float stateLength(const AnimatorState& s) const;
    float stateSpeed(const AnimatorState& s) const;
    void sampleState(const AnimatorState& s, double norm, float weight);
    void sampleClip(const AnimationClip& clip, double norm, float weight);
    void queueEvents(const AnimatorState& s, double prev, double cur, bool fresh);
    void dispatch(const AnimationEvent& e);
    // Logs the text `make()` gives unless `key` was logged already by this animator.
    template <class Make> void logOnce(const std::string& key, Make make) const {
        for (const auto& k : logged_)
            if (k == key) return;
        logged_.push_back(key);
        logWarning(make());
    }
    void logWarning(const std::string& text) const;

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<AnimatorParameter> parameters_;
    mutable std::vector<Playback> layers_;
    mutable std::vector<AnimatorLayerInfo> layerInfo_;
    mutable std::vector<std::string> logged_;  // parameters, events and states already complained about
    mutable AnimatorPose pose_;
    std::vector<const AnimationEvent*> pending_, firing_;
    std::vector<std::pair<Ref<Component>, std::function<void(Animator&)>>> ikListeners_;
    bool inSystem_ = false;

    // Settling (see the top): what the parameters and speed were when it settled, and the time since.
    struct ParameterValue {
        float f;
        int i;
        bool b;
    };
    mutable bool settled_ = false;
    double settledAt_ = 0;  // the animation system's clock when it settled
    uint64_t order_ = 0;    // place in the animation system's pass
    std::vector<ParameterValue> settledParameters_;
    float settledSpeed_ = 0;
};

}  // namespace eng
