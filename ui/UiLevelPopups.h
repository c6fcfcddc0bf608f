#pragma once
// The boxes the level controller asks for, as far as they are built: the pause
// box and the end-of-level new character, gift box and chest room are real;
// the hard-level start and the rest of the chain go on to the popups that were
// in use before (the recording stand-in). Until the revive, fail and
// level-complete boxes exist, the loop closes here: when the game carries on by
// itself (not in the headless level runner), a death and a win both lead back
// to the world map, where the buttons show the new progress.
#include "play/LevelPopups.h"

namespace game {

class UiLevelPopups final : public LevelPopups {
 public:
  /// Installs itself in front of the current implementation (once).
  static void Install();

  void ShowRevive() override;
  void ShowFail() override;
  void ShowStartLevelHard() override { next_->ShowStartLevelHard(); }
  void ShowPause() override;
  /// The new character, the gift box and the chest room are real; the others go on.
  void ShowChainPopup(const std::string& which, std::function<void()> onClosed) override;
  void ShowLevelComplete(int level, int rewardCoin, int keys) override;

 private:
  LevelPopups* next_ = nullptr;
};

}  // namespace game
