#pragma once
// The game clock: the device's local time minus the offset that the clock
// plug-in reports, so moving the device clock while playing does not speed up
// timers. Tests and the command line can set the device time (--now or
// BALLQUEST_NOW="YYYY-MM-DDTHH:MM:SS"); it then advances with the engine's
// unscaled time, which keeps headless runs deterministic.
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace engine {

class GameClock {
 public:
  /// Local time the game trusts.
  static DateTime Now();
  static DateTime UtcNow() { return Now().ToUniversalTime(); }
  /// What the device clock reads now (local).
  static DateTime DeviceNow();
  /// The plug-in's answer: device clock minus the time it keeps, in seconds.
  static double OffsetSeconds();

  /// Pins the device clock to `local` from this moment on.
  static void SetDeviceTime(const DateTime& local);
  /// Moves the pinned device clock (and the kept time) forward (tests: "wait an hour").
  static void Advance(double seconds);
  /// Moves only the device clock, as a player changing the phone's clock would.
  static void ShiftDeviceClock(double seconds);
  /// Back to the real device clock.
  static void UseSystemClock();
  /// Reads BALLQUEST_NOW if set; false (with a reason) if it cannot be parsed.
  static bool ApplyEnvironment(std::string& error);

  // The plug-in's lifecycle, told by the application.
  static void OnApplicationStart();
  static void OnApplicationPause(bool paused);
  static void OnApplicationQuit();
};

}  // namespace engine
