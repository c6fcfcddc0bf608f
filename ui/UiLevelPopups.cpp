/*
 * Puts real boxes in front of whichever level popup handler was current before. Each request tries
 * to set up its box; when that yields null, the same request goes to the earlier handler through
 * next_, with its arguments intact. Install must run first, since it fills next_.
 */
#include "ui/UiLevelPopups.h"

#include "core/Constants.h"
#include "core/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "level/MapLevel.h"
#include "play/GameController.h"
#include "play/MapReturn.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/boxes/PopupGift.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/PopupStartLevelHard.h"
#include "ui/boxes/PopupTreasureChest.h"
#include "ui/boxes/UIPopupRevive.h"
#include "ui/shop/UIShopCharacter.h"

namespace game {

// The object is static because LevelPopups keeps using its address. Without the early return, a
// second call would set next_ to this object, and a box that fails to build would then call itself
// without end.
void UiLevelPopups::Install() {
  static UiLevelPopups self;
  if (&LevelPopups::Current() == &self) return;
  self.next_ = &LevelPopups::Current();
  LevelPopups::Set(&self);
}

// A box that cannot be built leaves the request to the stand-in, so a level can
// always be left.
void UiLevelPopups::ShowPause() {
  // The request is recorded here only once the box exists; on the fallback path the next handler
  // gets the whole request instead.
  auto* box = PopupPause::Setup();
  if (!box) return next_->ShowPause();
  LevelPopups::Record("pause");
  box->Show();
}

void UiLevelPopups::ShowStartLevelHard() {
  // Unlike the other requests, this one goes to the next handler every time, before a box is
  // tried, so it must not be recorded again here.
  next_->ShowStartLevelHard();  // recorded there
  if (auto* box = PopupStartLevelHard::Setup()) return box->Show();
  // Without the start box a boss fight still offers its boosters.
  if (MapLevel::instance && MapLevel::instance->levelBoss)
    if (auto* booster = PopupBooster::Setup()) booster->Show();
}

void UiLevelPopups::ShowRevive() {
  auto* box = UIPopupRevive::Setup();
  if (!box) return next_->ShowRevive();
  LevelPopups::Record("revive");
  box->Show();
}

void UiLevelPopups::ShowFail() {
  auto* box = PopupFailLevel::Setup();
  if (!box) return next_->ShowFail();
  LevelPopups::Record("fail");
  box->Show();
}

void UiLevelPopups::ShowLevelComplete(int level, int rewardCoin, int keys) {
  auto* box = UILevelCompletePopup::Setup(level, rewardCoin, keys);
  if (!box) return next_->ShowLevelComplete(level, rewardCoin, keys);
  LevelPopups::Record("level_complete", LevelPopups::CompleteDetail(level, rewardCoin, keys));
  box->Show();
}

void UiLevelPopups::ShowChainPopup(const std::string& which, std::function<void()> onClosed) {
  // Prizes use the level just won (the win has already moved the selection on).
  const int played = GameController::instance && GameController::instance->currentSelectedLevel > 0
                         ? GameController::instance->currentSelectedLevel
                         : GameData::selectedLevel;
  // Stays null both for a name not handled here and for a box that could not be built, so both
  // reach the same fallback.
  BaseBox* box = nullptr;
  if (which == "new_character") {
    box = PopupNewCharacter::Setup();
  } else if (which == "gift") {
    // The gift box reports through onFinished instead of OnCloseBox, hence its own early return.
    // onClosed is copied only on success, so the fallback below still holds a usable callback.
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

}  // namespace game
