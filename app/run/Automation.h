#pragma once
// The UI automation channel: runs a script's steps against the real game,
// headless, one frame at a time. A step waits (up to its time-out, in real
// time) until its target exists and can be used, then acts or checks. Every
// box opened and closed, every scene loaded, every step and expectation is
// logged with its time; a level played by a step adds the level runner's report.
#include <functional>
#include <string>

#include "app/run/AutomationScript.h"
#include "engine/platform/Json.h"

namespace app {

class Automation {
 public:
  static constexpr int EXIT_FAILED = 7;
  /// Saves the last drawn frame as a PNG (the offscreen backend); false with a reason.
  using SavePicture = std::function<bool(const std::string& path, std::string& error)>;
  /// Starts listening to boxes and scenes; call before the first scene loads.
  static void Begin(AutomationScript script, SavePicture savePicture = nullptr);
  /// Runs every step (frames headless); returns the report.
  static engine::Json Run();
  /// True when every step passed.
  static bool Passed();
  /// The failed step and what it saw ("" when passed).
  static std::string Failure();
};

}  // namespace app
