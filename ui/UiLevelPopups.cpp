#include "ui/UiLevelPopups.h"

#include "ui/boxes/PopupPause.h"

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

}  // namespace game
