#include "ui/UiBootstrap.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "ui/BoxController.h"
#include "ui/SceneControllers.h"
#include "ui/UiLevelPopups.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/boxes/PopupGift.h"
#include "ui/boxes/PopupTreasureChest.h"
#include "ui/fx/UIEffects.h"
#include "ui/kit/KitArt.h"
#include "ui/shop/ShopArt.h"
#include "ui/shop/UIShopCharacter.h"
#include "ui/shop/UIShopPanel.h"

namespace game {

void RegisterUi() {
  KitArt::Register();
  NotEnoughCoins::RegisterTemplate();
  NotEnoughStars::RegisterTemplate();
  ComingSoon::RegisterTemplate();
  PopupNoInternet::RegisterTemplate();
  PopupPause::RegisterTemplate();
  UIClaimResourcePanel::RegisterTemplate();
  // The shops and the reward rooms.
  ShopArt::Register();
  UIShopCharacter::RegisterTemplate();
  UIShopPanel::RegisterTemplate();
  PopupNewCharacter::RegisterTemplate();
  PopupGift::RegisterTemplate();
  PopupTreasureChest::RegisterTemplate();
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
