#include "ui/UiBootstrap.h"

#include <optional>

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "ui/BoxController.h"
#include "ui/SceneControllers.h"
#include "ui/UiLevelPopups.h"
#include "ui/boxes/MapNotice.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/fx/UIEffects.h"
#include "ui/kit/KitArt.h"

namespace game {

void RegisterUi() {
  KitArt::Register();
  NotEnoughCoins::RegisterTemplate();
  NotEnoughStars::RegisterTemplate();
  ComingSoon::RegisterTemplate();
  PopupNoInternet::RegisterTemplate();
  MapNotice::RegisterTemplate();
  // A player brought back from a level that could not go on reads why on arrival.
  static std::optional<engine::Subscription> notice;
  notice = engine::SceneManager::sceneLoaded().Subscribe([](int index) {
    if (index == Constants::SCENE::SCENE_MAP || index == Constants::SCENE::SCENE_LOADING) MapNotice::ShowPending();
  });
  PopupPause::RegisterTemplate();
  UIClaimResourcePanel::RegisterTemplate();
  RegisterUiEffects();
  // The world map's screen is not built yet: its scene holds only the back-key form.
  engine::SceneManager::RegisterScene(Constants::SCENE::SCENE_MAP, "Map", [] {
    engine::GameObject::Create("WorldMapController")->AddComponent<WorldMapController>();
  });
  engine::SceneManager::RegisterScene(UiStage::BUILD_INDEX, "UiStage", [] { UiStage::Build(); });
  UiLevelPopups::Install();
}

void StartUi() { BoxController::Instance(); }

}  // namespace game
