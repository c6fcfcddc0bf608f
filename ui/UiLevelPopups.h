#pragma once
// The boxes the level controller asks for: revive, fail, level complete and
// pause are real boxes; each request is still recorded (the level runner and
// the shipped solutions read the decision log). The hard-level start and the
// chain popups go on to the popups that were in use before (the recording
// stand-in until those screens exist); on a boss level the start opens the
// booster box, as the start box's play button will.
#include "play/LevelPopups.h"

namespace game {

class UiLevelPopups final : public LevelPopups {
 public:
  /// Installs itself in front of the current implementation (once).
  static void Install();

  void ShowRevive() override;
  void ShowFail() override;
  void ShowStartLevelHard() override;
  void ShowPause() override;
  void ShowChainPopup(const std::string& which, std::function<void()> onClosed) override {
    next_->ShowChainPopup(which, std::move(onClosed));
  }
  void ShowLevelComplete(int level, int rewardCoin, int keys) override;

 private:
  LevelPopups* next_ = nullptr;
};

}  // namespace game
