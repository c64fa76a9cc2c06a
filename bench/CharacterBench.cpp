// The on-foot character in the shipped "Cidade" scene, loaded as the game loads it (menu first, then
// "Cidade", then 6 s of game time), walking in a circle: forward held ("Vertical" at 1) while the look
// axis turns the camera slowly ("Mouse X" at 0.5), with its camera rig, free-look rig, animator, IK
// rig and touch controls.
//
//   BM_CidadeFrameCharacterShare   whole frames (1/60 s) in alternating blocks of 60: with the
//                                  character and its rigs active, then with them inactive (the same
//                                  scene otherwise). Counters: the medians over the blocks of with_us
//                                  and without_us per frame, and of share_us, their difference: the
//                                  character's cost in a frame.
//                                  Target: share under 5 us.
//   BM_CapsuleMove/standing        one capsule Move of the character standing: the grounded push only.
//   BM_CapsuleMove/open            one capsule Move of the character (a frame's walk at 8 m/s with the
//                                  grounded push) on the pavement, back and forth. Target: under 2 us.
//   BM_CapsuleMove/wall            the same pushing into a building's wall and sliding along it.
#include "app/Session.h"
#include "character_world/Character.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace eng;

constexpr int kWarmFrames = 6 * 60;
constexpr int kBlock = 60;

class Cidade {
public:
    Cidade() : session_(options()) {
        log::setEcho(false);
        session_.start();
        SceneManager::LoadScene("Cidade");
        for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "Cidade"; ++i) session_.step();
        if (SceneManager::ActiveSceneName() != "Cidade") {
            std::fprintf(stderr, "Cidade did not load\n");
            std::abort();
        }
        session_.step(kWarmFrames);
        for (const char* name : {"Leo", "CameraRigPersonagem", "CameraPersonagem", "VisaoCam01", "CanvasPlayer"})
            if (GameObject* go = session_.engine().findByPath(name)) character_.push_back(go);
        if (character_.size() != 5) {
            std::fprintf(stderr, "Cidade lacks part of the on-foot character\n");
            std::abort();
        }
    }
    ~Cidade() { Input::releaseAll(); }

    void walkInACircle() {
        Input::SetVirtualAxis("Vertical", 1);
        Input::SetVirtualAxis("Mouse X", 0.5f);
    }
    void setCharacterActive(bool on) {
        for (GameObject* go : character_) go->SetActive(on);
    }
    void frames(int n) { session_.step(n); }
    GameObject& leo() { return *character_[0]; }

private:
    static app::SessionOptions options() {
        app::SessionOptions o;
        o.contentDir = GARAGEM_CONTENT_DIR;
        o.firstScene = "Menu";
        return o;
    }
    app::Session session_;
    std::vector<GameObject*> character_;
};

double blockMicros(Cidade& scene) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.frames(kBlock);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / kBlock;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Blocks alternate so that both see the same machine load; medians keep a block that another
// process interrupted from counting.
void BM_CidadeFrameCharacterShare(benchmark::State& state) {
    Cidade scene;
    scene.walkInACircle();
    std::vector<double> with, without, share;
    for (auto _ : state) {
        const double w = blockMicros(scene);
        scene.setCharacterActive(false);
        scene.frames(2);  // switching settles (untimed)
        const double wo = blockMicros(scene);
        scene.setCharacterActive(true);
        scene.walkInACircle();
        scene.frames(2);
        with.push_back(w);
        without.push_back(wo);
        share.push_back(w - wo);
        state.SetIterationTime(0);
    }
    state.counters["with_us"] = median(with);
    state.counters["without_us"] = median(without);
    state.counters["share_us"] = median(share);
}

enum class Where { Standing, Open, Wall };

void BM_CapsuleMove(benchmark::State& state, Where where) {
    const bool wall = where == Where::Wall;
    Cidade scene;
    GameObject& leo = scene.leo();
    leo.GetComponent<TrqCharacter::Character>()->setEnabled(false);  // only the timed moves move it
    // Open pavement east of the avenue, or just west of the building whose west wall is at x = 13.
    leo.transform().setPosition(wall ? Vec3(12.6f, 0.02f, 30) : Vec3(8, 0.02f, 10));
    scene.frames(2);
    auto* capsule = leo.GetComponent<CharacterController>();
    const float step = 8.0f / 60;
    int i = 0;
    for (auto _ : state) {
        // Back and forth along z (and, at the wall, pressed into it along +x) so it stays in place.
        const float dz = (i++ / 30) % 2 ? -step : step;
        const Vec3 motion = wall ? Vec3(step, -5.0f / 60, dz) : where == Where::Open ? Vec3(0, -5.0f / 60, dz) : Vec3(0, -5.0f / 60, 0);
        benchmark::DoNotOptimize(capsule->Move(motion));
    }
}

}  // namespace

BENCHMARK(BM_CidadeFrameCharacterShare)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CapsuleMove, standing, Where::Standing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CapsuleMove, open, Where::Open)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CapsuleMove, wall, Where::Wall)->Unit(benchmark::kMicrosecond);
