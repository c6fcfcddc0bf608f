#pragma once
// The boxes the level controller asks for, as far as they are built: the pause
// box and the end-of-level new character, gift box and chest room are real;
// every other request goes on to the popups that were in use
// before (the recording stand-in until those screens exist).
#include "play/LevelPopups.h"

namespace game {

class UiLevelPopups final : public LevelPopups {
 public:
  /// Installs itself in front of the current implementation (once).
  static void Install();

  void ShowRevive() override { next_->ShowRevive(); }
  void ShowFail() override { next_->ShowFail(); }
  void ShowStartLevelHard() override { next_->ShowStartLevelHard(); }
  void ShowPause() override;
  /// The new character, the gift box and the chest room are real; the others go on.
  void ShowChainPopup(const std::string& which, std::function<void()> onClosed) override;
  void ShowLevelComplete(int level, int rewardCoin, int keys) override { next_->ShowLevelComplete(level, rewardCoin, keys); }

 private:
  LevelPopups* next_ = nullptr;
};

}  // namespace game
