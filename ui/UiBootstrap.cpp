#include "ui/UiBootstrap.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "ui/BoxController.h"
#include "ui/SceneControllers.h"
#include "ui/ads/AdsUi.h"
#include "ui/UiLevelPopups.h"
#include "core/DataAssets.h"
#include "ui/boxes/ItemPackBoxes.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/boxes/UIPopupRevive.h"
#include "ui/fx/UIEffects.h"
#include "ui/kit/KitArt.h"

namespace game {

void RegisterUi() {
  KitArt::Register();
  NotEnoughCoins::RegisterTemplate();
  NotEnoughStars::RegisterTemplate();
  ComingSoon::RegisterTemplate();
  PopupNoInternet::RegisterTemplate();
  PopupPause::RegisterTemplate();
  UIPopupRevive::RegisterTemplate();
  UILevelCompletePopup::RegisterTemplate();
  PopupFailLevel::RegisterTemplate();
  PopupBooster::RegisterTemplate();
  PopupLifeItem::RegisterTemplate();
  PopupShieldItem::RegisterTemplate();
  CheckDataAssets();  // a tuned table with a wrong shape is refused now, with the file and the entry
  UIClaimResourcePanel::RegisterTemplate();
  RegisterUiEffects();
  // The world map's screen is not built yet: its scene holds only the back-key form.
  engine::SceneManager::RegisterScene(Constants::SCENE::SCENE_MAP, "Map", [] {
    engine::GameObject::Create("WorldMapController")->AddComponent<WorldMapController>();
  });
  engine::SceneManager::RegisterScene(UiStage::BUILD_INDEX, "UiStage", [] { UiStage::Build(); });
  UiLevelPopups::Install();
  RegisterAdsUi();  // the video overlay, the consent form and the hooks around a video
}

void StartUi() { BoxController::Instance(); }

}  // namespace game
