#pragma once
// Reads the JSON form of an animator controller (format: AnimatorController.h), collecting every
// problem as a line that starts with the source name and says where in the file it is.
#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AnimatorControllerReader {
public:
    AnimatorControllerReader(std::string source, std::vector<std::string>& problems) : source_(std::move(source)), problems_(problems) {}

    // The controller, or nullptr when anything was wrong.
    std::unique_ptr<AnimatorController> read(const nlohmann::json& j, std::string name);

private:
    using json = nlohmann::json;
    void problem(const std::string& where, const std::string& what);
    void readParameters(const json& j);
    void readClips(const json& j);
    void readLayers(const json& j);
    void readState(const json& j, const std::string& where, AnimatorLayer& layer);
    void readTransition(const json& j, const std::string& where, AnimatorLayer& layer, const std::vector<std::string>& targets);
    bool readCurve(const json& keys, const std::string& where, AnimationCurve& out);
    int property(const json& path, const json& prop, const std::string& where);
    int parameter(const json& name, const std::string& where, bool floatOnly);
    bool number(const json& j, const char* key, const std::string& where, float& out, bool required);

    std::string source_;
    std::vector<std::string>& problems_;
    size_t before_ = 0;
    AnimatorController* c_ = nullptr;
};

}  // namespace eng
