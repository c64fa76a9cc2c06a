#include "app/Session.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace app {

Session::Session(SessionOptions options) : options_(std::move(options)) {
    eng::Content::setRoot(options_.contentDir.empty() ? std::filesystem::path(GARAGEM_CONTENT_DIR) : options_.contentDir);
}

Session::~Session() {
    stop();
    // A store in memory lives as long as the session.
    if (store_) closeStore();
}

void Session::openStore() {
    if (store_) return;  // the store in memory survives restarts
    store_ = options_.prefsFile.empty() ? eng::Prefs::inMemory() : eng::Prefs::openFile(options_.prefsFile);
    eng::setCurrentPrefs(store_.get());
}

void Session::closeStore() {
    eng::setCurrentPrefs(nullptr);
    store_.reset();
}

void Session::start() {
    stop();
    openStore();
    if (options_.seed) eng::Random::seed(*options_.seed);
    engine_ = std::make_unique<eng::Engine>();
    if (options_.screenSize) eng::Screen::setDisplaySize(options_.screenSize->first, options_.screenSize->second);
    if (!eng::SceneManager::LoadSceneNow(options_.firstScene)) {
        engine_.reset();
        throw SessionError("cannot load the first scene \"" + options_.firstScene + "\" from " +
                           eng::Content::root().string());
    }
    step();
}

void Session::restart() {
    stop();
    start();
}

void Session::stop() {
    if (engine_) {
        // The game's last moments (OnDisable, OnDestroy) may still write to the store, so the engine
        // goes first.
        engine_.reset();
    }
    if (store_ && !options_.prefsFile.empty()) closeStore();
}

void Session::step(int frames) {
    eng::Engine& e = engine();
    // The engine cuts a long frame short, as a game does after a stall; the session's frames are
    // chosen, so each one gives the game its whole duration, whatever the frame rate.
    e.time().maximumDeltaTime = std::max(e.time().maximumDeltaTime, frameDuration());
    for (int i = 0; i < frames; ++i) {
        e.step(frameDuration());
        // A body whose numbers stopped being finite was taken out of the simulation and logged; the
        // session does not go on as if nothing had happened.
        if (auto* physics = e.system<eng::PhysicsWorld>())
            if (auto out = physics->takeHeldOut(); !out.empty())
                throw SessionError("the physics of \"" + out.front() + "\" stopped being finite numbers (see the log)");
        if (frameObserver_) frameObserver_();
        // Changes the file refused while another program held it are tried again about once a second,
        // so a long lock with no new change meanwhile does not leave them in memory only.
        if (store_ && store_->pendingChanges() > 0 && e.time().frameCount % 60 == 0) store_->writePending();
    }
}

void Session::setFps(double fps) {
    if (!(fps > 0)) throw std::invalid_argument("frame rate must be above 0");
    fps_ = fps;
}

eng::Engine& Session::engine() {
    if (!engine_) throw std::logic_error("the game is not running");
    return *engine_;
}

eng::Prefs& Session::store() {
    if (!store_) throw std::logic_error("the store is closed");
    return *store_;
}

}  // namespace app
