#pragma once
// Attempt: one attempt at a level, owned by the level controller (play/). It
// keeps what the attempt has gathered and suffered and announces each change
// on its events (the HUD and the ball listen; the runner's report reads the
// attempt). Elements and enemies change the attempt only through it:
//
//   if (auto* a = Attempt::Current()) a->AddScore(points);
//   sub = Attempt::scoreChanged().Subscribe([this](int score) { SetProcess(score); });
//
// The run-state fields of GameData that the game's screens read by name
// (curCoins, curKey, posRevive) stay readable there; the attempt is
// the one that writes them while a level plays.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class Attempt {
 public:
  Attempt();
  virtual ~Attempt();
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  /// The attempt being played, or null between levels.
  static Attempt* Current();

  // What the attempt holds. Read freely; change through the methods below.
  int score = 0;
  int deaths = 0;
  int hurts = 0;
  /// Physics steps (counted from the level's start) at which the ball jumped.
  std::vector<long> jumpSteps;
  /// Object ids of the keys taken in this attempt (remembered on a win).
  std::vector<int> keyIds;
  /// The level was won, or the ball died: enemies stop acting.
  bool won = false;
  bool dead = false;

  void AddScore(int points);
  /// Sets the score (a revive or checkpoint restores an earlier one).
  void SetScore(int value);
  /// Coins gathered in the level (GameData::curCoins; also with no attempt running).
  static void AddCoins(int coins);
  /// A key was taken (objectId -1 when it has no map id).
  void TakeKey(int objectId);
  /// The level is won: the keys taken go to the player's stored keys (at most 3).
  void BankKeys();
  /// Keys banked by the win (the end-of-level popups show them).
  int keysBanked = 0;
  /// The revive point: a revive puts the ball here (GameData::posRevive).
  static void SetRevivePoint(engine::Vec2 position);
  void CountHurt();
  void CountDeath();
  void CountJump(long step);
  /// Health carried over a revive by the boss of the level.
  void SetBossHealth(int health);
  /// The boss's hit points left (-1: the level has no boss).
  int bossHealth = -1;
  bool Over() const { return won || dead; }

  /// Lives: full (a heart then pays coins) and a heart taken. The level
  /// controller, which keeps the lives, answers.
  virtual bool LivesFull() const { return false; }
  virtual void TakeLife() {}

  // Presentation cues: the pickup's flight reached the HUD, or a lent
  // character must be shown. Raised by elements, heard by the HUD and the ball.
  void ShowKeys();
  void LifeArrived();
  void CharacterLent();

  /// Events of the running attempt (subscribe at any time; a handle unsubscribes when it dies).
  static engine::Event<int>& scoreChanged();
  static engine::Event<int>& coinsChanged();
  static engine::Event<int>& keysChanged();
  /// The HUD's key counter should show this many keys (a taken key's flight landed).
  static engine::Event<int>& keysShown();
  static engine::Event<>& lifeArrived();
  static engine::Event<>& characterLent();
  static engine::Event<>& hurt();
  static engine::Event<>& died();
  /// The level's star thresholds (shares of its total score), when it starts.
  static engine::Event<float, float, float>& starLimits();
};

}  // namespace game
