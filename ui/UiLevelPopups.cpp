#include "ui/UiLevelPopups.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "play/GameController.h"
#include "play/MapReturn.h"
#include "ui/boxes/PopupGift.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/PopupTreasureChest.h"
#include "ui/shop/UIShopCharacter.h"

namespace game {

void UiLevelPopups::Install() {
  static UiLevelPopups self;
  if (&LevelPopups::Current() == &self) return;
  self.next_ = &LevelPopups::Current();
  LevelPopups::Set(&self);
}

void UiLevelPopups::ShowPause() {
  auto* box = PopupPause::Setup();
  if (!box) return next_->ShowPause();
  LevelPopups::Record("pause");
  box->Show();
}

void UiLevelPopups::ShowChainPopup(const std::string& which, std::function<void()> onClosed) {
  // Prizes use the level just won (the win has already moved the selection on).
  const int played = GameController::instance && GameController::instance->currentSelectedLevel > 0
                         ? GameController::instance->currentSelectedLevel
                         : GameData::selectedLevel;
  BaseBox* box = nullptr;
  if (which == "new_character") {
    box = PopupNewCharacter::Setup();
  } else if (which == "gift") {
    if (auto* gift = PopupGift::Setup(played)) {
      gift->onFinished = onClosed;
      LevelPopups::Record(which);
      gift->Show();
      return;
    }
  } else if (which == "treasure_chest") {
    box = PopupTreasureChest::Setup(played);
  }
  if (!box) return next_->ShowChainPopup(which, std::move(onClosed));
  LevelPopups::Record(which);
  box->OnCloseBox = std::move(onClosed);
  box->Show();
}

// --- until the revive, fail and level-complete boxes exist -----------------------

void UiLevelPopups::ShowRevive() {
  LevelPopups::Record("revive");
  if (!StandInContinues()) return;
  if (auto* gc = GameController::instance) gc->BackMap();
}

void UiLevelPopups::ShowFail() {
  LevelPopups::Record("fail");
  if (!StandInContinues()) return;
  if (auto* gc = GameController::instance) gc->BackMap();
}

void UiLevelPopups::ShowLevelComplete(int level, int rewardCoin, int keys) {
  LevelPopups::Record("level_complete", "level " + std::to_string(level) + ", coins " + std::to_string(rewardCoin) +
                                            ", keys " + std::to_string(keys) + ", map");
  if (!StandInContinues()) return;
  // The win is stored already (stars, unlock, coins); the map shows it, with a
  // word when there is no level after this one.
  if (level >= Constants::MAX_LEVEL) MapReturn::Post(MapReturn::LAST_LEVEL);
  GameData::onPopup = false;
  GameData::startLevel = false;
  GameController::ResetCacheData();
  GameData::SetNewUserFinishTut(false);
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadSceneAsync(Constants::SCENE::SCENE_MAP);
}

}  // namespace game
