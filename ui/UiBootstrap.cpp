#include "ui/UiBootstrap.h"

#include <optional>

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "progression/LifeRefillController.h"
#include "ui/BoxController.h"
#include "ui/SceneControllers.h"
#include "ui/ads/AdsUi.h"
#include "ui/UiLevelPopups.h"
#include "ui/DataAssetCheck.h"
#include "ui/boxes/ItemPackBoxes.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/MapNotice.h"
#include "ui/boxes/NotEnoughCoins.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/PopupStartLevelHard.h"
#include "ui/boxes/SmallNotices.h"
#include "ui/boxes/UIClaimResourcePanel.h"
#include "ui/boxes/UIPopupRevive.h"
#include "ui/boxes/UILifeRefillPopup.h"
#include "ui/loading/UILoadingScene.h"
#include "ui/map/MapArt.h"
#include "ui/map/WorldMapController.h"
#include "ui/boxes/PopupGift.h"
#include "ui/boxes/PopupTreasureChest.h"
#include "ui/fx/UIEffects.h"
#include "ui/home/RatePopup.h"
#include "ui/home/UIHomeScene.h"
#include "ui/home/UISettingModule.h"
#include "ui/home/UIUserProfilePanel.h"
#include "ui/kit/KitArt.h"
#include "ui/shop/ShopArt.h"
#include "ui/shop/UIShopCharacter.h"
#include "ui/shop/UIShopPanel.h"
#include "ui/spin/SpinLucky.h"
#include "ui/boxes/BannerGoldenTime.h"
#include "ui/daily/UIDailyRewardPanel.h"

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
  UIPopupRevive::RegisterTemplate();
  UILevelCompletePopup::RegisterTemplate();
  PopupFailLevel::RegisterTemplate();
  PopupBooster::RegisterTemplate();
  PopupStartLevelHard::RegisterTemplate();
  PopupLifeItem::RegisterTemplate();
  PopupShieldItem::RegisterTemplate();
  CheckDataAssets();  // a tuned table with a wrong shape is refused now, with the file and the entry
  UIClaimResourcePanel::RegisterTemplate();
  // The shops and the reward rooms.
  ShopArt::Register();
  UIShopCharacter::RegisterTemplate();
  UIShopPanel::RegisterTemplate();
  PopupNewCharacter::RegisterTemplate();
  PopupGift::RegisterTemplate();
  PopupTreasureChest::RegisterTemplate();
  // The lucky spin.
  SpinLucky::RegisterTemplate();
  UINotEnoughCoinsSpin::RegisterTemplate();
  // Daily rewards and golden time.
  UIDailyRewardPanel::RegisterTemplate();
  BannerGoldenTime::RegisterTemplate();
  RegisterUiEffects();
  UILifeRefillPopup::RegisterTemplate();
  MapArt::Register();
  // The home screen's boxes.
  UISettingModule::RegisterTemplate();
  UIUserProfilePanel::RegisterTemplate();
  UIEditProfilePopup::RegisterTemplate();
  RatePopup::RegisterTemplate();
  // The loading scene and the world map (with the home screen over it when asked for).
  engine::SceneManager::RegisterScene(Constants::SCENE::SCENE_LOADING, "Loading", [] { UILoadingScene::Build(); });
  engine::SceneManager::RegisterScene(Constants::SCENE::SCENE_MAP, "Map", [] {
    WorldMapController::Build();
    UIHomeScene::BuildIfRequested();
  });
  engine::SceneManager::RegisterScene(UiStage::BUILD_INDEX, "UiStage", [] { UiStage::Build(); });
  UiLevelPopups::Install();
  RegisterAdsUi();  // the video overlay, the consent form and the hooks around a video
}

void StartUi() {
  BoxController::Instance();
  // The one refill timer of the run, whatever scene the run starts in.
  LifeRefillController::Ensure();
}

}  // namespace game
