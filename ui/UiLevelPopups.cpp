#include "ui/UiLevelPopups.h"

#include "ui/boxes/LevelResultBoxes.h"
#include "level/MapLevel.h"
#include "ui/boxes/PopupBooster.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/UIPopupRevive.h"

namespace game {

void UiLevelPopups::Install() {
  static UiLevelPopups self;
  if (&LevelPopups::Current() == &self) return;
  self.next_ = &LevelPopups::Current();
  LevelPopups::Set(&self);
}

// A box that cannot be built leaves the request to the stand-in, so a level can
// always be left.
void UiLevelPopups::ShowPause() {
  auto* box = PopupPause::Setup();
  if (!box) return next_->ShowPause();
  LevelPopups::Record("pause");
  box->Show();
}

void UiLevelPopups::ShowStartLevelHard() {
  next_->ShowStartLevelHard();
  if (!MapLevel::instance || !MapLevel::instance->levelBoss) return;
  if (auto* box = PopupBooster::Setup()) box->Show();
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

}  // namespace game
