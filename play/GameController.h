#pragma once
// GameController: runs one level in the gameplay scene. Loads the level map by
// number, places the ball (start, checkpoint or revive point), keeps the hit
// points and the lives of the attempt, decides after a death between revive
// and fail, and on a win stores stars, coins, keys and unlocks and opens the
// end-of-level chain.
#include <string>
#include <vector>

#include "core/DataAssets.h"
#include "core/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "level/Attempt.h"
#include "level/LevelRef.h"

namespace game {

/// Stored positions keep a z; the 2D world has none.
inline Vector3 ToVector3(engine::Vec2 p) { return {p.x, p.y, 0}; }
inline engine::Vec2 ToVec2(const Vector3& p) { return {p.x, p.y}; }

class Health;
class PlayerMovement;

class GameController : public engine::Component {
  /// The attempt this controller runs; it asks the controller about lives.
  class LevelAttempt : public Attempt {
   public:
    explicit LevelAttempt(GameController& gc) : gc_(gc) {}
    bool LivesFull() const override;
    void TakeLife() override;

   private:
    GameController& gc_;
  };

 public:
  static inline GameController* instance = nullptr;

  /// The attempt at the level: score, keys, counts and its events.
  LevelAttempt attempt{*this};

  PlayerMovement* player = nullptr;
  Health* health = nullptr;
  // The attempt's state under the names the game's screens use.
  bool& winLevel = attempt.won;
  bool& die = attempt.dead;
  std::vector<int>& objectId = attempt.keyIds;
  int& curScore = attempt.score;
  engine::Handle<engine::GameObject> posLevel;
  int curStar = 0;
  int realHealth = 3;
  int realLife = 0;
  int currentSelectedLevel = 0;
  int levelRewardCoin = 0;
  int bonusLife = 0;
  float durationTime = 0;
  engine::DateTime startTime;
  float timeWatchAdsInGame = 0;
  /// The level root built from the map (null if the map could not be loaded).
  engine::Handle<engine::GameObject> levelRoot;
  /// Why the level could not be loaded ("" when it was).
  std::string loadError;

  /// At creation: becomes the instance and loads the level.
  void Awake() override;
  /// First frame: takes the ball, places it, shows the hard-level popup.
  void Start() override;
  /// When the scene goes away.
  void OnDestroy() override;
  /// Background/foreground: the play time stops while the game is paused.
  void OnApplicationPause(bool paused) override;

  void LoadLevel();
  /// Opens the level's map (read once) and builds it under posLevel.
  void BuildLevel(const LevelRef& ref);
  void SetPosPlayerStart();
  void FinishLevel();
  void SetKeyCollected();
  void ShowNextLevel();
  void ShowReviveOrfail();
  void StartGamePlay(const std::string& from, bool isRestart);
  static void ResetCacheData();
  void BackMap();
  void LoadLevelNoel();
  void ShowWarningLevelRun();
  /// Booster effects: a heal burst at the camera's x and the ball's y, and a
  /// glow on the ball; each goes after 3 s.
  void SetFxDoubleHealth();
  void SetFxDoubleDamage();
  engine::Handle<engine::GameObject> fx2Health, fx2Damage;
  /// The dust puff the ball kicks up on landing and jumping (moved to the ground probe each time).
  engine::Handle<engine::ParticleSystem> impact;
  /// Seconds of play since `startTime` on the engine's unscaled clock.
  float GetDuration() const;
  /// Keys held for the analytics ("received_key").
  static int KeysHeld();
  /// The level actually played (main, bonus or Christmas number) and the key
  /// prefix of its kind ("", "bonus_", "event_noel_"): keys and collectibles are
  /// remembered under both.
  static int PlayedLevel();
  static std::string PlayedPrefix();
  static bool KeyTakenBefore(int id);
  static bool EatenBefore(int id);
  /// Physics steps completed since the running level started.
  static long StepsSinceStart();
  /// A level attempt starts (before its map loads), and is won with some stars.
  static engine::Event<>& levelStarted();
  static engine::Event<int>& levelWon();
  static inline long levelStartStep = 0;
  static inline double levelStartTime = 0;

 private:
  void LogDeath(const std::string& typeofDying);
  engine::Subscription scoreSub_;
  bool noelSwapPending_ = false;
  double startPlayClock_ = 0;
};

}  // namespace game
