#include "core/game_scene_manager.h"

#include "engine/core/static_reset.h"

namespace {

const bool sceneReset = engine::StaticReset::add([] { GameSceneManager::currentSceneType = GameSceneManager::SceneType::None; });

}  // namespace
