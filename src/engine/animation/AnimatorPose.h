#pragma once
// The objects an animator moves and the values its layers give them in one frame. Binding resolves
// each animated property of the controller (a path below the animator's object and a property) to the
// objects and components it sets; each frame the layers add weighted values, and `apply` writes the
// result. Layers run in order: a property set by a later layer replaces an earlier layer's value.
#include "engine/animation/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Transform;
class Component;

class AnimatorPose {
public:
    // Resolves the controller's properties below `root`. A missing object or component of a property
    // that is not optional adds a line to `missing` (when given) and the property sets nothing.
    void bind(Transform& root, const AnimatorController& c, std::vector<std::string>* missing);
    bool isBound() const { return bound_; }
    void unbind() { bound_ = false; }

    void beginFrame();
    void beginLayer();
    // Adds a value with a weight; the layer's value is the weighted mean of what it added.
    void add(int property, float value, float weight) {
        if (stamp_[property] != layerStamp_) {
            stamp_[property] = layerStamp_;
            acc_[property] = value * weight;
            weight_[property] = weight;
            layerTouched_.push_back(property);
        } else {
            acc_[property] += value * weight;
            weight_[property] += weight;
        }
    }
    void endLayer();
    // Writes every property set this frame to its objects.
    void apply();

private:
    struct Target {
        Ref<Transform> transform;
        Ref<Component> component;
        int rotation = -1;  // index into rotations_ for Euler angles
    };
    struct Rotation {
        Ref<Transform> transform;
        Vec3 euler{0};
        bool touched = false;
    };
    static void nextStamp(uint32_t& stamp, std::vector<uint32_t>& stamps);
    void write(const AnimatedProperty& p, const Target& t, float v);

    const AnimatorController* controller_ = nullptr;
    bool bound_ = false;
    std::vector<int> first_, count_;  // per property: its targets
    std::vector<Target> targets_;
    std::vector<Rotation> rotations_;  // one per transform with Euler curves, so x, y and z combine

    std::vector<float> acc_, weight_;
    std::vector<uint32_t> stamp_;
    uint32_t layerStamp_ = 0;
    std::vector<int> layerTouched_;

    std::vector<float> out_;
    std::vector<uint32_t> outStamp_;
    uint32_t frameStamp_ = 0;
    std::vector<int> frameTouched_;
};

}  // namespace eng
