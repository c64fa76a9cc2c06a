#include "game/GameController.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

ENG_REGISTER_COMPONENT(GameController, "GameController")

eng::Ref<GameController> GameController::instance_;

void GameController::BntsCarro::reflect(eng::RecordBuilder<BntsCarro>& r) { r.field("bntLona", &BntsCarro::bntLona); }

void GameController::AuxCarro::reflect(eng::RecordBuilder<AuxCarro>& r) {
    r.field("bntEntrarCarro", &AuxCarro::bntEntrarCarro);
}

void GameController::reflect(eng::ComponentBuilder<GameController>& r) {
    r.field("bntsCarro", &GameController::bntsCarro).field("auxCarro", &GameController::auxCarro);
}

GameController* GameController::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<GameController>();
    return instance_.get();
}
