#pragma once
// WarningLevelRun: the HUD panel that warns before a run level; the game is
// frozen while it shows.
#include "engine/core/Component.h"

namespace game {

class WarningLevelRun : public engine::Component {
 public:
  /// The panel's animation, restarted each time it shows (seconds since shown).
  float animationTime = 0;

  /// Each time the panel shows: restart the animation and freeze the game.
  void OnEnable() override;
  /// Every frame while shown (real time, the game is frozen).
  void Update() override;
  /// The panel's button or the animation's end: hide it and let the game run.
  void DisableObject();
};

}  // namespace game
