#pragma once
// An animator controller: the parameters, clips and state machines that an Animator runs. Controllers
// are content assets, read from content/animators/NAME.json the first time NAME is asked for; the
// Animator's scene field "controller" names one.
//
// File format (every key but "layers" may be left out):
//
// {
//   "description": "free text for the template authors",
//   "parameters": [ {"name": "portaFL", "type": "bool", "default": false},  type: float | int | bool | trigger
//                   {"name": "aro", "type": "float", "default": 0} ],
//   "optionalPaths": [ "portaL02" ],   objects a model may lack: curves on them or below them are
//                                      skipped quietly (other missing objects are content problems)
//   "clips": {
//     "AbrirPortaFL": {
//       "length": 0.6, "loop": false,     seconds (0.001 or more); a looping clip starts over at its end
//       "curves": [ {"path": "portaL", "property": "localEulerAngles.y", "keys": [[0, 0], [0.6, 65]]} ],
//       "events": [ {"time": 0, "function": "AbrirPortaCarro"},
//                   {"time": 0.6, "function": "Operation", "int": 1} ]   or "float": 0.5 / "string": "txt"
//     } },
//   "layers": [ {
//     "name": "PortaFL",
//     "defaultState": "Fechada",          (default: the first state)
//     "states": [
//       {"name": "Fechada"},                                         an empty state: sets nothing
//       {"name": "Aberta", "clip": "AbrirPortaFL", "speed": 1, "speedParameter": "velocidade"},
//       {"name": "Andar", "blend": {"parameter": "HorizontalSpeed",
//                                   "clips": [ {"clip": "Parado", "threshold": 0}, {"clip": "Correr", "threshold": 1} ]}},
//       {"name": "Rodas", "drive": [ {"parameter": "aro", "clip": "Aro"},
//                                    {"parameter": "fora", "path": "", "property": "localPosition.x",
//                                     "keys": [[0, 0], [1, 0.12]]} ]} ],
//     "transitions": [
//       {"from": "Fechada", "to": "Aberta", "conditions": [ {"parameter": "portaFL", "mode": "true"} ]},
//       {"from": "any", "to": "Efeito", "conditions": [ {"parameter": "efeitoMudarRoda"} ], "toSelf": true},
//       {"from": "Efeito", "to": "Nenhum", "exitTime": 1, "duration": 0.1} ] } ]
// }
//
// Paths are relative to the animator's object: "" is the object itself, "a/b" a descendant by names,
// and a "*" part stands for every child at that level ("*" = each direct child).
// Properties: "localPosition.x|y|z", "localEulerAngles.x|y|z" (degrees), "localScale.x|y|z", "active"
// (the object's active flag: on above 0.5), "Type.enabled" (a component's enabled flag) and
// "Type.field" or "Type.record.field" (a reflected float, int or bool field of the object's first
// component of that type; ints round, bools are on above 0.5).
// Keys: [time, value] or [time, value, inTangent, outTangent], or {"time", "value", "inTangent",
// "outTangent"}; keys in time order; an omitted tangent is the straight slope to the neighbouring key,
// so keys given as pairs join by straight lines.
// States: "clip" plays a clip over time at "speed" (times the float "speedParameter" when given);
// "blend" mixes clips by a float parameter between the two nearest thresholds (thresholds ascending,
// the clips share one normalized time); "drive" sets poses directly from float parameters, either the
// time of a clip (the parameter is its normalized time, 0..1) or a property through a curve of the
// parameter's value. A state may combine them. Driven poses fire no events.
// Transitions: "from" a state or "any" (checked first); all conditions must hold: "true"/"false"
// (bool), "greater"/"less" with "value" (float, int), "equals"/"notEquals" with "value" (int), "trigger"
// (trigger; the mode may be left out). Triggers in the conditions are used up when the transition is
// taken. "exitTime": only once the state's normalized time (1 = one play of its clip, counting loops)
// has reached it. "duration": cross-fade seconds (0 = a cut). An "any" transition into the state that is
// already playing is skipped unless "toSelf" is true.
// Layers run in order; where two layers set the same property the later one wins.
#include "engine/animation/AnimationClip.h"
#include "engine/core/AnimatorParamId.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumTraits<AnimatorParameterType> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}};
    }
};

struct AnimatorParameterDef {
    std::string name;
    int32_t id = 0;  // animatorParamId(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;
    bool toSelf = false;
};

struct BlendMotion {
    int clip = 0;
    float threshold = 0;
};

struct StateDriver {
    int parameter = 0;
    int clip = -1;      // drives this clip's normalized time, or
    int property = -1;  // sets this property to curve(parameter value)
    AnimationCurve curve;
};

struct AnimatorState {
    std::string name;
    int clip = -1;
    float speed = 1;
    int speedParameter = -1;
    int blendParameter = -1;
    std::vector<BlendMotion> blend;  // thresholds ascending
    std::vector<StateDriver> drivers;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;    // file order
    std::vector<int> anyTransitions;                // indexes of the "any" ones
    std::vector<std::vector<int>> transitionsFrom;  // per state

    int findState(std::string_view name) const;
};

class AnimatorController {
public:
    const std::string& name() const { return name_; }

    std::string description;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatedProperty> properties;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
    std::vector<std::string> optionalPaths;

    // Index of the parameter with that id, or -1.
    int parameterIndex(int32_t id) const;
    int parameterIndex(std::string_view name) const { return parameterIndex(animatorParamId(name)); }
    int clipIndex(std::string_view name) const;

    // ---- assets ----
    // The controller of that name: one declared in code, else content/animators/NAME.json of the
    // current content folder; nullptr when there is none (a broken file is logged with its problems).
    static const AnimatorController* byName(std::string_view name);
    // Declares a controller from JSON in code (tests). Throws ContentError listing the problems. A name
    // declared again is replaced for later lookups (earlier pointers stay valid).
    static const AnimatorController* declare(std::string_view name, const nlohmann::json& j);
    static const char* assetKind() { return "animator controller"; }

    // Reads a controller; every problem is a line starting with `source`. Returns nullptr when there
    // are problems.
    static std::unique_ptr<AnimatorController> read(const nlohmann::json& j, std::string name, const std::string& source,
                                                    std::vector<std::string>& problems);
    static std::unique_ptr<AnimatorController> readFile(const std::filesystem::path& file, std::string name,
                                                        std::vector<std::string>& problems);

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}
    // Builds the id lookup once the parameters are final (the reader calls it).
    void indexParameters();

private:
    std::string name_;
    std::vector<std::pair<int32_t, int>> idIndex_;  // sorted by id
};

}  // namespace eng
