#include "app/GameBootstrap.h"

#include <optional>

#include "core/DataHolder.h"
#include "app/GamePlayScene.h"
#include "art/BallLooks.h"
#include "art/SpriteArt.h"
#include "art/sound/GameSounds.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameClock.h"
#include "level/LevelLoader.h"
#include "hud/UIGameController.h"
#include "level/ElementRegistry.h"
#include "level/elements/RegisterElements.h"
#include "level/enemies/RegisterEnemies.h"
#include "play/AbilityHolder.h"
#include "play/ItemUsing.h"
#include "play/PlayerMovement.h"
#include "play/SkillUI.h"

namespace game {

void RegisterGame() {
  art::RegisterSounds();  // before audio starts: the manager lists them then
  // The loading scene (0) and the world map (1) are the UI's (RegisterUi builds them).
  engine::SceneManager::RegisterScene(0, "Loading", [] {});
  engine::SceneManager::RegisterScene(1, "Map", [] {});
  engine::SceneManager::RegisterScene(2, "GamePlay", [] { GamePlayScene::Build(); });
  GamePlayScene::RegisterEffects();
  // "Level/Level" + N, "Level/LevelBonus" + N and "LevelNoel/Level" + N resolve to the maps under assets/levels/.
  LevelLoader::RegisterResolvers();
  // The game's sprites (pickups, icons, tiles, hazards) join the engine's registry.
  SpriteArt::Register();
  // The default ball's look, then every character's, from the character table.
  RegisterBallLooks();
  DataHolder::Instance().RegisterSkins();
  // Pickups and markers, then enemies: catalogue classes, art, templates.
  RegisterContent();
  static bool enemies = false;
  if (!enemies) {
    enemies = true;
    ElementRegistry::AddRegistrar(RegisterEnemyElements);
  }
  // The ball, the HUD and the scene get their skills, gauge and items once the
  // gameplay scene is built (before any first frame).
  static std::optional<engine::Subscription> hook;
  hook = engine::SceneManager::sceneLoaded().Subscribe([](int index) {
    if (index != 2) return;
    if (auto* p = PlayerMovement::instance; p && !p->GetComponent<AbilityHolder>())
      p->gameObject()->AddComponent<AbilityHolder>();
    engine::GameObject* hud = UIGameController::instance ? UIGameController::instance->gameObject() : nullptr;
    if (!hud) hud = engine::GameObject::Create("Items");
    if (!hud->GetComponent<SkillUI>()) hud->AddComponent<SkillUI>();
    if (!hud->GetComponent<ItemUsing>()) hud->AddComponent<ItemUsing>();
  });
}

}  // namespace game
