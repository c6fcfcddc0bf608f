#include "core/GameBootstrap.h"

#include "engine/core/SceneManager.h"

namespace game {

void RegisterGame() {
  // Scene builders are filled in by the loading, map and gameplay screens.
  engine::SceneManager::RegisterScene(0, "Loading", [] {});
  engine::SceneManager::RegisterScene(1, "Map", [] {});
  engine::SceneManager::RegisterScene(2, "GamePlay", [] {});
}

}  // namespace game
