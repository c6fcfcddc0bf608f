#include "core/GameBootstrap.h"

#include "art/sound/GameSounds.h"
#include "core/DataHolder.h"
#include "core/FirstOpenSetup.h"
#include "core/GamePlayScene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameClock.h"
#include "level/LevelLoader.h"
#include "level/elements/RegisterElements.h"

namespace game {

void RegisterGame() {
  art::RegisterSounds();  // before audio starts: the manager lists them then
  // Scene builders are filled in by the loading, map and gameplay screens.
  // The loading screen records the launch and sets up a first open before anything reads the store.
  engine::SceneManager::RegisterScene(0, "Loading", [] { FirstOpenSetup::Run(engine::GameClock::Now()); });
  engine::SceneManager::RegisterScene(1, "Map", [] {});
  engine::SceneManager::RegisterScene(2, "GamePlay", [] { GamePlayScene::Build(); });
  GamePlayScene::RegisterEffects();
  // "Level/Level" + N, "Level/LevelBonus" + N and "LevelNoel/Level" + N resolve to the maps under assets/levels/.
  LevelLoader::RegisterResolvers();
  // Every character's ball art, from the character table.
  DataHolder::Instance().RegisterSkins();
  // Pickups, enemies, skills and items: catalogue classes, art, templates, scene hook.
  RegisterContent();
}

}  // namespace game
