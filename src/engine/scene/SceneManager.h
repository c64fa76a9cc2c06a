#pragma once
// Scenes and templates from the content folder (content/scenes/NAME.scene.json and
// content/resources/PATH.json). Loading a scene replaces the loaded scenes at the start of the next
// frame, keeping the objects kept across scene loads; loading asynchronously spreads the work over a
// few frames and reports progress.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct BuildPlan;

// The content folder (default: the shipped content). Set once by the program or a test.
namespace Content {
void setRoot(const std::filesystem::path& dir);
const std::filesystem::path& root();
}  // namespace Content

// A parsed template (Template.h).
class Template;

namespace Resources {
// The template at a resource path, or nullptr (with a log line) when it is missing or broken.
// Templates are parsed once and cached.
const Template* Load(std::string_view path);
// Forgets every cached template and compiled scene (pointers from Load become invalid): for tools
// and tests that rewrite content files.
void clearCache();
}  // namespace Resources

// isDone is set once the operation has finished: the scene is active, or (with failed set) it could
// not be loaded and the loaded scenes were left as they were.
struct AsyncOperation {
    float progress = 0;  // 0 to 1
    bool isDone = false;
    bool failed = false;
};

namespace SceneManager {
// Loads the scene at the start of the next frame (the current frame finishes first).
void LoadScene(std::string_view name);
// Loads over the next frames; progress rises to 1 and isDone is set when the scene is active.
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
// Loads at once (tests and the session runner, between frames). Returns false with a log line when
// the scene file is missing or broken; the loaded scenes are then left as they were.
bool LoadSceneNow(std::string_view name);
// Builds a scene from a JSON text at once (tests).
bool LoadSceneFromJson(std::string_view name, const json& scene);
std::string ActiveSceneName();
}  // namespace SceneManager

// Creates the template's objects (active ones run their creation at once) with the root at the given
// world pose, optionally under a parent (the objects join the parent's scene, else the active one).
// Returns nullptr with a log line when the template is broken.
GameObject* Instantiate(const Template& t, const Vec3& position = Vec3(0), const Quat& rotation = Quat(1, 0, 0, 0),
                        Transform* parent = nullptr);
// Copies a live object and its children (fields, references inside the copy pointing into the copy).
// Without a parent the copy takes the original's world pose; under a parent, its local pose.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Builds objects from a JSON object tree (tests); throws ContentError with the object named.
GameObject* InstantiateJson(const json& tree, const Vec3& position = Vec3(0), const Quat& rotation = Quat(1, 0, 0, 0),
                            Transform* parent = nullptr, std::string_view sourceName = "json");

}  // namespace eng
