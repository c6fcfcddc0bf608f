#include "ui/UiLevelPopups.h"

#include "play/GameController.h"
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

}  // namespace game
