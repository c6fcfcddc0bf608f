#pragma once
// Haptics: short preset vibration patterns. Phones are the next target; on a
// desktop a preset rumbles every open game controller (SDL) and is always
// recorded, so a test or the debug overlay can see what played. Whether the
// player wants vibration is the game's decision, not this one's.
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

/// A rumble pattern: motor strengths (0..65535) and length.
struct HapticPattern {
  uint16_t lowFrequency = 0;
  uint16_t highFrequency = 0;
  uint32_t milliseconds = 0;
};

class Haptics {
 public:
  /// Plays the preset; returns the number of game controllers that rumbled.
  static int Play(HapticPreset preset);
  /// The preset played last, if any since start (or the last Reset).
  static std::optional<HapticPreset> LastPreset();
  /// Presets played since start (or the last Reset).
  static int PlayCount();
  /// Forgets what was played (tests, scene resets).
  static void Reset();
  static HapticPattern PatternOf(HapticPreset preset);
  static const char* PresetName(HapticPreset preset);
  /// Raised for every Play, after it was recorded.
  static Event<HapticPreset>& played();
};

}  // namespace engine
