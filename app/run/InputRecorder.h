#pragma once
// InputRecorder: writes the input script of a play (--record FILE): every HUD
// button press and release with the physics step of the running level. A new
// level attempt starts a new recording; a win saves it at once with the result
// and stars reached, so it can serve as the level's solution.
#include <string>

#include "app/run/InputScript.h"
#include "engine/core/Event.h"

namespace game {

class InputRecorder {
 public:
  /// Starts recording into `path` (written on a win and by Save).
  static void Start(const std::string& path);
  static bool Active();
  /// A level attempt starts (heard from the level controller): the recording begins again.
  static void LevelStarted();
  /// A level is won with `stars`: saves and stops recording.
  static void LevelWon(int stars);
  /// Writes what was recorded so far (at exit); false with a reason on failure.
  static bool Save(std::string& error);
  static const InputScript& Recorded();
  static void Stop();
};

}  // namespace game
