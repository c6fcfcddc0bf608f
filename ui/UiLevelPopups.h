#pragma once
// The boxes the level controller asks for: the hard-level start box (which
// opens the booster box before a boss fight), revive, fail, level complete,
// pause and the end-of-level new character, gift box and chest room are real
// boxes; each request is still recorded (the level runner and the shipped
// solutions read the decision log).
// A box that cannot be built leaves the request to the popups in use before
// (the recording stand-in), so a level can always be left.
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
  /// The new character, the gift box and the chest room are real; the others go on.
  void ShowChainPopup(const std::string& which, std::function<void()> onClosed) override;
  void ShowLevelComplete(int level, int rewardCoin, int keys) override;

 private:
  LevelPopups* next_ = nullptr;
};

}  // namespace game
