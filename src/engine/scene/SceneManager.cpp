/*
 * Loads scenes and creates objects from templates, live objects or JSON. A scene's objects are
 * first built dormant in the kept scene; only then are the loaded scenes reset, the new roots
 * moved over and brought into the world, so content that fails to build leaves the loaded scenes
 * alone. The direct loads do this in one call, the asynchronous one over several frame starts.
 * Single object trees are instead built in the scene where they will live.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/BuildPlan.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/PlanCompiler.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateExpander.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

namespace Resources {
const Template* Load(std::string_view path) {
    try {
        // Compiled now, so that a broken template is reported here, naming its file.
        return &TemplateLibrary::instance().compiled(path);
    } catch (const std::exception& e) {
        log::error("Template \"{}\" not loaded: {}", path, e.what());
        return nullptr;
    }
}
void clearCache() {
    // Compiled scenes hold their templates already expanded, and the check in SceneFile looks at
    // the scene file alone, so clearing only the library would leave old template content in them.
    TemplateLibrary::instance().clear();
    SceneFile::clearCache();
}
}  // namespace Resources

namespace {

// Objects built dormant for a scene wait in the set kept across loads (which the switch spares);
// once the switch has made the new scene, they move into it through a dormant carrier object, as
// an object takes its parent's scene.
void moveToActiveScene(Engine& engine, const std::vector<GameObject*>& roots) {
    GameObject* carrier = engine.createDormant("scene carrier", engine.activeScene());
    for (GameObject* r : roots) {
        r->transform().SetParent(&carrier->transform(), false);
        r->transform().SetParent(nullptr, false);
    }
    // The roots are detached by now, so destroying the carrier takes none of them along.
    engine.destroy(*carrier);
}

bool switchTo(Engine& engine, const std::string& name, const BuildPlan& plan) {
    std::vector<GameObject*> roots;
    try {
        roots = SceneBuilder::build(plan, engine, engine.keptScene()).roots;
    } catch (const std::exception& e) {
        log::error("Scene \"{}\" not loaded: {}", name, e.what());
        return false;
    }
    // Nothing is undone from here on, which is why the build, where bad content shows up, has to
    // come first. The roots enter the world only after the move, so their creation code already
    // runs in the new scene.
    engine.resetScenes(name);
    moveToActiveScene(engine, roots);
    SceneBuilder::enterWorld(engine, roots);
    return true;
}

// State handed from step to step. Each queued callback shares ownership of it, so it lives until
// the last step has run, while op is also held by the caller who polls it. The staged roots are
// kept as Ref because frames pass between build and switch, and an object destroyed meanwhile then
// reads as null instead of dangling.
struct AsyncLoad {
    Engine& engine;
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const BuildPlan> plan;
    std::vector<Ref<GameObject>> staged;

    // Ends the load, destroying whatever staged roots are still alive. Progress stays where it
    // was: an error in the build leaves it at 0.3.
    void fail(const std::string& why) {
        log::error("Scene \"{}\" not loaded: {}", name, why);
        for (auto& r : staged)
            if (GameObject* go = r.get()) engine.destroy(*go);
        op->failed = true;
        op->isDone = true;
    }
};

// One step per frame start: read and compile, then build dormant, then switch.
void asyncStep(const std::shared_ptr<AsyncLoad>& load, int stage) {
    try {
        if (stage == 0) {
            load->plan = SceneFile::compile(load->name);
            load->op->progress = 0.3f;
        } else if (stage == 1) {
            for (GameObject* r : SceneBuilder::build(*load->plan, load->engine, load->engine.keptScene()).roots)
                load->staged.emplace_back(r);
            load->op->progress = 0.9f;
        } else {
            std::vector<GameObject*> roots;
            for (auto& r : load->staged) {
                // One lost root fails the whole load. The check covers every root before
                // resetScenes, so the loaded scenes are still untouched at this point.
                if (!r) return load->fail("its objects were destroyed while it was loading");
                roots.push_back(r.get());
            }
            load->engine.resetScenes(load->name);
            moveToActiveScene(load->engine, roots);
            SceneBuilder::enterWorld(load->engine, roots);
            load->op->progress = 1;
            load->op->isDone = true;
            return;
        }
    } catch (const std::exception& e) {
        return load->fail(e.what());
    }
    // Only stages 0 and 1 get here when they succeed; the switch and every failure have returned
    // above, which ends the chain.
    load->engine.requestAtFrameStart([load, stage] { asyncStep(load, stage + 1); });
}

}  // namespace

namespace SceneManager {

void LoadScene(std::string_view name) {
    // The name is copied because the caller's string_view may no longer be valid when the callback
    // runs.
    Engine::current().requestAtFrameStart([n = std::string(name)] { LoadSceneNow(n); });
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    Engine& engine = Engine::current();
    auto load = std::make_shared<AsyncLoad>(AsyncLoad{engine, std::string(name), std::make_shared<AsyncOperation>(), {}, {}});
    engine.requestAtFrameStart([load] { asyncStep(load, 0); });
    return load->op;
}

bool LoadSceneNow(std::string_view name) {
    try {
        // The shared_ptr from compile lasts until the end of this statement, so the plan stays
        // alive through the whole switch even if component code clears the caches.
        return switchTo(Engine::current(), std::string(name), *SceneFile::compile(name));
    } catch (const std::exception& e) {
        log::error("Scene \"{}\" not loaded: {}", name, e.what());
        return false;
    }
}

bool LoadSceneFromJson(std::string_view name, const json& scene) {
    try {
        BuildPlan plan = SceneFile::compileJson(scene, std::string(name));
        return switchTo(Engine::current(), std::string(name), plan);
    } catch (const std::exception& e) {
        log::error("Scene \"{}\" not loaded: {}", name, e.what());
        return false;
    }
}

std::string ActiveSceneName() {
    Scene* s = Engine::current().activeScene();
    return s ? s->name : std::string();
}

}  // namespace SceneManager

namespace {

// Expects a plan with a root and returns the first one. The given world pose replaces the root's
// position and rotation from the plan, while its scale is kept. It is set after parenting, as
// joining a parent would change it, and before enterWorld, so that creation code sees the object
// in its final place.
GameObject* buildAt(const BuildPlan& plan, const Vec3& position, const Quat& rotation, Transform* parent) {
    Engine& engine = Engine::current();
    Scene* scene = parent ? parent->gameObject().scene() : engine.activeScene();
    GameObject* root = SceneBuilder::build(plan, engine, scene).roots.front();
    Transform& t = root->transform();
    if (parent) t.SetParent(parent, false);
    t.setPosition(position);
    t.setRotation(rotation);
    engine.enterWorld(*root);
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    try {
        // Only a ContentError becomes a null result; anything else, such as an exception from a
        // component's constructor, passes on to the caller.
        return buildAt(t.plan(), position, rotation, parent);
    } catch (const ContentError& e) {
        log::error("Template \"{}\" not instantiated: {}", t.path(), e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return ObjectCloner::clone(Engine::current(), original, parent);
}

GameObject* InstantiateJson(const json& tree, const Vec3& position, const Quat& rotation, Transform* parent,
                            std::string_view sourceName) {
    // The temporary Template lives until buildAt has returned, so its plan can be used throughout.
    // Nothing is caught here, unlike in the template overload.
    return buildAt(Template(std::string(sourceName), tree).plan(), position, rotation, parent);
}

}  // namespace eng
