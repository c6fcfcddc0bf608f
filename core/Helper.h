#pragma once
// Small shared routines: delayed actions, the countdown time format and a
// weighted random pick from the game's single seeded source.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Routine.h"

namespace game {

class Helper {
 public:
  /// A routine that waits `timeDelay` seconds of game time (frozen while the
  /// time scale is 0) and then runs `action` once. Start it with StartCoroutine
  /// so it ends with the component that owns it.
  static engine::Routine StartAction(std::function<void()> action, float timeDelay);
  /// A routine that waits until `condition` is true (asked once a frame), then runs `action` once.
  static engine::Routine StartAction(std::function<void()> action, std::function<bool()> condition);

  /// "MM:SS" up to and including an hour (3600 gives "60:00"), "HH:MM:SS" above;
  /// every field has at least two digits. Fractions are dropped and a negative
  /// count shows as "00:00" (a countdown that overshot).
  static std::string getFormattedTimeFromSeconds(double seconds);
  /// A count with group separators every three digits: 1234567 -> "1,234,567".
  static std::string FormatCount(long long value);

  /// An index drawn with probability proportional to its weight; weights of 0
  /// or less are never drawn. When the weights add up to 0 or less it returns
  /// 0 without drawing from the random source.
  static int RandomByWeight(std::span<const int> weights);

  /// This platform is not iOS.
  static bool FromIOS14() { return false; }
  static bool FromIOS145() { return false; }
};

}  // namespace game
