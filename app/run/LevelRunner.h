#pragma once
// The level runner: plays one level chosen on the command line (main, bonus,
// Christmas or a map file), optionally from an input script, and reports how
// the play ended as one JSON object. Headless it runs frames as fast as it can
// until the level is won, the ball's death asks for the revive or fail popup,
// or the time runs out; the same script and seed give the same report.
#include <optional>
#include <string>

#include "app/run/InputScript.h"
#include "engine/platform/Json.h"

namespace game {

struct LevelRunOptions {
  enum class Kind { Main, Bonus, Noel, File };
  Kind kind = Kind::Main;
  int number = 1;
  std::string file;         // Kind::File: the map to play
  std::string inputPath;    // "" for no script
  double maxSeconds = 120;  // of game time
  std::string reportPath;   // "" for none, "-" for stdout
  std::string recordPath;   // "" for none
};

class LevelRunner {
 public:
  /// Checks the level and the script before anything runs or is stored and
  /// chooses the level in GameData. False with a message naming the file, the
  /// object and the problem.
  static bool Prepare(const LevelRunOptions& options, std::string& error);
  /// The script the gameplay scene plays, if any.
  static const std::optional<InputScript>& Script();
  /// Runs frames headless until the play ends (or after `maxFrames` frames
  /// when not negative); returns the report. With `carryOn` the game then goes
  /// on as a player's would (the level popups' own continuation, a win back to
  /// the map) instead of stopping at the request.
  static engine::Json RunHeadless(long maxFrames = -1, bool carryOn = false);
  /// "won", "dead" or "" while the play goes on.
  static std::string Outcome();
  /// The report of the play so far (result "timeout" when it has not ended).
  static engine::Json Report();
  /// Writes the report where the options asked; false with a reason on failure.
  static bool WriteReport(const engine::Json& report, std::string& error);
  static const LevelRunOptions& Options();
  static void ResetForTests();

 private:
  /// Plays past a hard level's start box and the booster box.
  static void PassStartBoxes();
};

}  // namespace game
