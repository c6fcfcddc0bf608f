#pragma once
// The popups the level controller opens around a level (revive, fail, the
// hard-level start, the end-of-level chain, pause), behind one interface so the
// popup screens plug in without the controller knowing them. Every request is
// also written to the decision log, which the headless runner reports.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace game {

/// One request of the level controller: which popup, when, and a detail
/// (the level for the level-complete popup, the chain's first popup ...).
struct LevelDecision {
  long step = 0;  // physics steps since the level started
  double time = 0;  // game seconds since the level started
  std::string popup;  // "revive", "fail", "start_level_hard", "new_character", "gift", ...
  std::string detail;
};

class LevelPopups {
 public:
  virtual ~LevelPopups() = default;
  virtual void ShowRevive() = 0;
  virtual void ShowFail() = 0;
  virtual void ShowStartLevelHard() = 0;
  virtual void ShowPause() = 0;
  /// The first popup of the end-of-level chain ("new_character", "banner_noel",
  /// "claim_unlimited_life", "gift", "rate", "treasure_chest"); `onClosed` opens
  /// the level-complete popup.
  virtual void ShowChainPopup(const std::string& which, std::function<void()> onClosed) = 0;
  virtual void ShowLevelComplete(int level, int rewardCoin, int keys) = 0;

  /// The popups in use: the screens' implementation once registered, else the
  /// stand-in that only records (and, in a window, carries on as a player would).
  static LevelPopups& Current();
  /// Installs an implementation (null restores the stand-in); not owned.
  static void Set(LevelPopups* popups);

  /// Requests so far in this level (cleared when a level starts).
  static const std::vector<LevelDecision>& Decisions();
  static void Record(const std::string& popup, const std::string& detail = "");
  /// The detail recorded with a level-complete request.
  static std::string CompleteDetail(int level, int rewardCoin, int keys);
  static void ClearDecisions(long startStep, double startTime);
  static engine::Event<const LevelDecision&>& decided();
  /// Whether the stand-in carries on by itself (restart after a fail, decline a
  /// revive, go to the next level after a win). Off in the headless runner.
  static void SetStandInContinues(bool on);
  static bool StandInContinues();
};

}  // namespace game
