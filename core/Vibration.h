#pragma once
// Haptic feedback, played only while the player has vibration switched on.
namespace game {

class Vibration {
 public:
  /// The ball was hurt: the failure preset.
  static void SetVibration();
  /// A radio-style button was pressed: the light-impact preset.
  static void VibrateLight();
};

}  // namespace game
