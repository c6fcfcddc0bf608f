/*
 * Runs an attempt at a level from loading to a win, a failure or the way back to the map. Awake
 * starts the clocks and builds the selected level; Start then applies boosters and places the
 * ball, or leaves if loading failed. FinishLevel books a win and ShowReviveOrfail handles a death.
 * Revive, checkpoint and booster state lives in GameData so that it survives a scene reload, and
 * ResetCacheData wipes it when a fresh attempt begins or the player leaves.
 */
#include "play/GameController.h"

#include <algorithm>

#include "core/AudioHelper.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "play/Health.h"
#include "play/LevelPopups.h"
#include "play/MapReturn.h"
#include "level/MapLevel.h"
#include "play/PlayerMovement.h"
#include "level/LevelLoader.h"
#include "level/LevelRef.h"
#include "play/LevelHud.h"
#include "play/PlayInput.h"
#include "play/CameraMove.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/GameAnalytics.h"

namespace game {

// --- the attempt's identity ------------------------------------------------------

int GameController::PlayedLevel() { return LevelRef::Selected().PlayedNumber(); }
std::string GameController::PlayedPrefix() { return LevelRef::Selected().KeyPrefix(); }
bool GameController::KeyTakenBefore(int id) { return LevelRef::Selected().KeyTakenBefore(id); }
bool GameController::EatenBefore(int id) { return LevelRef::Selected().EatenBefore(id); }

int GameController::KeysHeld() { return GameData::Keys(); }

bool GameController::LevelAttempt::LivesFull() const { return gc_.realLife >= GameData::maxRealLifes; }
// Sets the bonus instead of adding to it, so taking several lives in one attempt still leaves it
// at 1.
void GameController::LevelAttempt::TakeLife() { gc_.bonusLife = 1; }

// A local static is created on first use and outlives the controller, so listeners can subscribe
// before a controller exists and stay subscribed across scene reloads.
engine::Event<>& GameController::levelStarted() {
  static engine::Event<> e;
  return e;
}
engine::Event<int>& GameController::levelWon() {
  static engine::Event<int> e;
  return e;
}

long GameController::StepsSinceStart() { return static_cast<long>(engine::Time::fixedStepCount()) - levelStartStep; }

// --- lifecycle -------------------------------------------------------------------

void GameController::Awake() {
  // The instance, the clocks and the start step are set before LoadLevel, so code that runs while
  // the level is being built already sees the values of this attempt.
  instance = this;
  engine::Time::SetTargetFrameRate(60);
  objectId.clear();
  startTime = engine::GameClock::Now();
  startPlayClock_ = engine::Time::unscaledTime();
  levelStartStep = static_cast<long>(engine::Time::fixedStepCount());
  levelStartTime = engine::Time::time();
  LevelPopups::ClearDecisions(levelStartStep, levelStartTime);
  // The stars the score has reached (the analytics of the level's end report them).
  scoreSub_ = Attempt::scoreChanged().Subscribe([this](int score) {
    curStar = MapLevel::instance ? MapLevel::instance->StarLevel(score) : 0;
  });
  PlayInput::EnsureRegistered();
  // Raised before LoadLevel, so listeners must not expect the new level's objects to exist yet.
  levelStarted().Invoke();
  LoadLevel();
}

void GameController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameController::LoadLevel() {
  LevelRef ref = LevelRef::Selected();
  if (ref.kind == LevelRef::Kind::Noel) {
    if (GameData::IsLevelRun(ref.number))
      StartCoroutine([](GameController* self) -> engine::Routine {
        // The HUD is looked up only after this short wait, and nothing happens if there is still
        // none.
        co_await engine::WaitSeconds(0.1f);
        if (auto* hud = LevelHud::Current()) hud->EnableBtn(false);
        (void)self;
      }(this));
  }
  BuildLevel(ref);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, realHealth);
}

void GameController::BuildLevel(const LevelRef& ref) {
  auto map = LevelLoader::Open(ref, loadError);
  // Open has written its reason into loadError. Building stops here, and Start later sees the text
  // and returns to the map.
  if (!map) {
    engine::Log::Error("level: ", loadError);
    return;
  }
  engine::GameObject* root = nullptr;
  {
    engine::BuildScope scope;  // the elements wake once every field is set, as a template's would
    root = LevelLoader::Build(*map, posLevel.Get(), ref.world);
  }
  // Kept so that LoadLevelNoel can destroy this level before it builds the next one.
  levelRoot = root;
  // A failed build reports through the same string as a failed open, so Start needs only one test
  // for both.
  if (!root) loadError = ref.ResourcePath() + ": the level could not be built";
}

void GameController::Start() {
  AudioHelper::CorrectAudioSettings();
  // Nothing to play (no such level, or it could not be built): back to the map.
  if (!loadError.empty()) {
    MapReturn::Leave(MapReturn::LEVEL_UNAVAILABLE);
    return;
  }
  player = PlayerMovement::instance;
  // Starting with full lives grants the bonus at once, the same value that TakeLife sets.
  if (GameData::Life() >= GameData::maxRealLifes) bonusLife = 1;
  // Boosters bought for the attempt outlive a revive or checkpoint reload (a
  // restart or the map clears them): the new scene takes them up again.
  if (GameData::bossterDamage && player) player->damage = 2;
  // Must come before UpdateHealth, or the display would show the health from before the booster.
  if (GameData::bossterHealth) realHealth = GameData::healthPerLife;
  if (health) health->UpdateHealth();
  SetPosPlayerStart();
  GameData::canShowHalloween = true;
  // startLevel stays set across reloads, so the warning for a hard level appears once and not
  // after each revive; BackMap clears it.
  if (MapLevel::instance && MapLevel::instance->hardLevel && !GameData::startLevel) {
    LevelPopups::Current().ShowStartLevelHard();
    GameData::startLevel = true;
    GameAnalytics::LogUIAppear("popup_start_level");
  }
}

void GameController::SetPosPlayerStart() {
  auto place = [&](engine::Vec2 p) {
    if (player) player->PlaceAt(p);
  };
  // A revive wins over a checkpoint when both flags are set. Each restores the score saved with
  // its own position, so the two must be read as a pair.
  if (GameData::revive) {
    place(ToVec2(GameData::posRevive));
    attempt.SetScore(GameData::curScoreRevive);
  } else if (GameData::checkPoint) {
    place(ToVec2(GameData::posCheckPoint));
    attempt.SetScore(GameData::curScoreCheckPoint);
  } else {
    // A fresh attempt stores the level's start as the revive position, so a position is on record
    // before anything else saves one. Without a MapLevel the previous value is used.
    if (MapLevel::instance) GameData::posRevive = ToVector3(MapLevel::instance->StartPosition());
    place(ToVec2(GameData::posRevive));
  }
  attempt.ShowKeys();
  // Comes last because SetCam snaps to wherever the ball is at that moment.
  if (auto* cam = CameraMove::instance) cam->SetCam();
}

void GameController::OnApplicationPause(bool paused) {
  if (paused) {
    // Play time is kept in stretches: a pause adds the running stretch to durationTime, and
    // resuming starts a new one. After 40 s of play, a 60 s pause and 20 s more, the total is 40 +
    // 20 = 60.
    durationTime += GetDuration();
  } else {
    startTime = engine::GameClock::Now();
    startPlayClock_ = engine::Time::unscaledTime();
  }
}

float GameController::GetDuration() const {
  // The engine's own clock: real time in a window, simulated time headless
  // (where the device clock would race ahead of, or lag, the play).
  return static_cast<float>(engine::Time::unscaledTime() - startPlayClock_);
}

// --- death -----------------------------------------------------------------------

void GameController::LogDeath(const std::string& typeofDying) {
  // Where the ball died, not where its body has fallen to since.
  engine::Vec2 p = player ? (player->checkDie ? player->diePosition : player->transform().position()) : engine::Vec2{};
  GameAnalytics::LogPlayerDie(GameData::selectedLevel, GameData::SelectedCharacter(), p.x, p.y, typeofDying, "");
}

void GameController::ShowReviveOrfail() {
  engine::PlayerPrefs::Save();  // the life just lost is a level end too
  // objectId belongs to this scene's controller and is lost on a reload, so the ids move to
  // GameData, where SetKeyCollected finds them after a later win.
  for (int id : objectId) GameData::objectsId.push_back(id);
  // A revive is offered only when both counts allow it. With no lives left and no unlimited life
  // the attempt fails whatever realHealth says; with 2 lives it fails at a realHealth of 0 and
  // offers the revive at 1.
  if (GameData::Life() <= 0 && !GameData::UnlimitedLife()) {
    LevelPopups::Current().ShowFail();
    LogDeath("die_must_try");
    durationTime = 0;
    GameAnalytics::LogUIAppear("popup_retry");
    return;
  }
  if (realHealth <= 0) {
    LevelPopups::Current().ShowFail();
    LogDeath("die_must_try");
    durationTime = 0;
    GameAnalytics::LogUIAppear("popup_retry");
  } else {
    if (auto* hud = LevelHud::Current()) hud->ShowPanelRevive();
    else LevelPopups::Current().ShowRevive();
    LogDeath("die_to_revive");
  }
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, realHealth);
}

// --- win -------------------------------------------------------------------------

void GameController::SetKeyCollected() {
  // Remembered under the level actually played and its kind, so a bonus or
  // Christmas level never marks keys of a main level.
  // Keys taken before a death or revive reload (kept in GameData::objectsId)
  // count into the banked keys, so they are remembered as taken too.
  for (int id : objectId) GameData::SetKeyLevelCollected(PlayedLevel(), id, 1, PlayedPrefix());
  for (int id : GameData::objectsId) GameData::SetKeyLevelCollected(PlayedLevel(), id, 1, PlayedPrefix());
}

void GameController::FinishLevel() {
  // After a death only the revive or fail path may follow, never a win.
  if (!winLevel && !die) {
    // A win is one transaction: key marks, reward, stars and their total, unlock,
    // pass, keys and the revive count all land, or none of them does; then it is flushed.
    GameData::Transaction win(GameData::Transaction::Durability::Flush);
    // The Christmas event takes precedence, so a leftover bonus number is ignored while it runs.
    bool bonus = GameData::selectedLevelBonus != 0 && !GameData::eventNoel;
    // A bonus level is paid as the newest unlocked level: bonus 3 with level 20 unlocked earns the
    // coins of level 20, while its stars are still stored under bonus 3.
    if (bonus) GameData::selectedLevel = GameData::LevelUnlock();
    currentSelectedLevel = GameData::selectedLevel;
    // Has to run before the unlock below, because PlayedLevel asks for the current selection and
    // raise moves that selection on.
    SetKeyCollected();

    if (!GameData::eventNoel) {
      levelRewardCoin = LevelRewardData::Get().CoinsFor(currentSelectedLevel);
      GameData::SetCoins(GameData::Coins() + levelRewardCoin);
      GameAnalytics::LogGetItem(ResourceType::Coin, levelRewardCoin, "level_reward", "level_reward_game_play",
                                "level_reward");
      GameData::SetCoinReceived(GameData::CoinReceived() + levelRewardCoin);
    }

    // The stars are stored before the unlock check, which reads the star total, so the stars of
    // this win already count towards the next world.
    int stars = MapLevel::instance ? MapLevel::instance->StarLevel(curScore) : 0;
    if (GameData::eventNoel) GameData::SetStarForLevel(GameData::selectedLevelNoel, stars, "_noel");
    else if (bonus) GameData::SetStarForLevel(GameData::selectedLevelBonus, stars, "_bonus");
    else GameData::SetStarForLevel(currentSelectedLevel, stars, "");

    if (!bonus && !GameData::eventNoel) {
      int need = GameData::TotalStarsToUnlockWorld(GameData::selectedLevel / Constants::LEVEL_PER_WORLD);
      int unlock = GameData::LevelUnlock();
      bool enough = GameData::TotalLevelStar() >= need;
      // Level 75 is the last: the unlock and the selection stop there.
      auto raise = [&] {
        int next = std::min(unlock + 1, Constants::MAX_LEVEL);
        GameData::SetLevelUnlock(next);
        GameData::selectedLevel = next;
      };
      // Inside a world, winning the newest level opens the next one: 12 of 12 gives 13. Replaying
      // level 9 leaves the unlock at 12 and only moves the selection to 10. Without enough stars
      // neither changes.
      if (unlock % Constants::LEVEL_PER_WORLD != 0) {
        if (currentSelectedLevel == unlock && enough) raise();
        else if (currentSelectedLevel < unlock && enough)
          GameData::selectedLevel = std::min(GameData::selectedLevel + 1, Constants::MAX_LEVEL);
      } else if (enough && GameData::GetLevelStars(unlock, "") != -1) {
        // The newest level closes its world. It needs a star record other than -1, but need not be
        // the level just won: replaying an earlier level can bring the missing stars and open the
        // next world.
        raise();
      }
    }

    // Tracking consent is asked by its own screen once it exists; until then it
    // asks nothing and the chain goes on at once.
    winLevel = true;
    // Adds the last stretch to those saved at pauses. With 90 s in total and 30 s of ads, the log
    // below gets 60 and 90; the sum is then cleared so it cannot count twice.
    durationTime += GetDuration();
    GameData::SetLevelPassed(true);
    if (!GameData::eventNoel)
      GameAnalytics::LogLevelEnd(currentSelectedLevel, GameData::SelectedCharacter(), true, "win_level1",
                                 durationTime - timeWatchAdsInGame, durationTime, curStar, false, KeysHeld(), "");
    durationTime = 0;
    levelWon().Invoke(stars);
    // Must stay inside this block: the transaction is open until the block ends, and the keys and
    // the revive count are written in this call.
    ShowNextLevel();
  }
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, realHealth);
}

void GameController::ShowNextLevel() {
  if (auto* hud = LevelHud::Current()) {
    attempt.BankKeys();
    // Uses currentSelectedLevel because selectedLevel may already point to the next level after
    // the unlock. The reset of the revive count below depends on the same thing.
    hud->ShowComplete(currentSelectedLevel, levelRewardCoin);
  }
  GameData::SetReviveCountLevel(currentSelectedLevel, 0);
}

// --- leaving -----------------------------------------------------------------------

void GameController::ResetCacheData() {
  // These values are what a revive or checkpoint reload relies on, so such a reload must not pass
  // through here, or the ball would start over without its score, keys and boosters.
  GameData::bossterDamage = false;
  GameData::bossterHealth = false;
  GameData::checkPoint = false;
  GameData::revive = false;
  GameData::curScoreRevive = 0;
  GameData::curScoreCheckPoint = 0;
  GameData::curKey = 0;
  GameData::curCoins = 0;
  GameData::objectsId.clear();
  GameData::healthPerLife = 3;
}

void GameController::StartGamePlay(const std::string& from, bool isRestart) {
  ResetCacheData();
  if (isRestart) {
    // Dropped before the logging and the reload, so a restart is played and reported with the
    // player's own character.
    GameData::SetTemporarySelectedCharacter(ResourceDetail::None);
    GameAnalytics::LogLevelStart(GameData::selectedLevel, GameData::SelectedCharacter(), from, true, "");
  }
  engine::SceneManager::LoadSceneAsync(Constants::SCENE::SCENE_GAMEPLAY);
  if (!GameData::eventNoel)
    GameAnalytics::LogLevelStart(GameData::selectedLevel, GameData::SelectedCharacter(), from, false, "");
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, realHealth);
}

void GameController::BackMap() {
  // Restored before leaving, so a paused or slowed game does not carry its time scale over to the
  // map.
  engine::Time::SetTimeScale(1);
  GameData::startLevel = false;
  ResetCacheData();
  GameData::SetNewUserFinishTut(false);
  engine::PlayerPrefs::Save();
  engine::SceneManager::LoadSceneAsync(Constants::SCENE::SCENE_MAP);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, realHealth);
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::CURRENT_SKIN, GameData::SelectedCharacter());
  GameAnalytics::LogFirebaseUserProperty(GameAnalytics::TOTAL_HEART, GameData::Skin());
  // durationTime holds only the stretches that ended with a pause, so the one still running is
  // added for the report.
  float spent = durationTime + GetDuration();
  GameAnalytics::LogLevelEnd(GameData::selectedLevel, GameData::SelectedCharacter(), false, "popup_retry_worldmap",
                             spent - timeWatchAdsInGame, spent, curStar, false, KeysHeld(), "");
}

// --- Christmas chain ----------------------------------------------------------------

void GameController::LoadLevelNoel() {
  startTime = engine::GameClock::Now();
  startPlayClock_ = engine::Time::unscaledTime();
  // The scene and the ball stay; only the level's objects are replaced. The half second below
  // separates the removal of the old level from the building of the new one.
  if (auto* root = levelRoot.Get()) engine::Destroy(root);
  StartCoroutine([](GameController* self) -> engine::Routine {
    co_await engine::WaitSeconds(0.5f);
    self->BuildLevel(LevelRef::Noel(GameData::selectedLevelNoel));
    // FinishLevel ignores calls while winLevel is set, so it is cleared for the new level. Until
    // then the camera's follow also stands still.
    self->winLevel = false;
    if (self->player) self->player->SetStartPlayer();
    // Needs the new level in place, since the start position is read from its MapLevel.
    self->SetPosPlayerStart();
  }(this));
  StartCoroutine([](GameController* self) -> engine::Routine {
    // Runs on its own timer, about 0.8 s after the new level has been built, so a longer build
    // delay above needs a longer wait here.
    co_await engine::WaitSeconds(1.3f);
    self->ShowWarningLevelRun();
  }(this));
}

void GameController::ShowWarningLevelRun() {
  auto* ui = LevelHud::Current();
  if (!ui) return;
  // A run level shows its warning and switches the button off; the other branch switches it back
  // on, since the HUD is kept from the level before.
  if (GameData::IsLevelRun(GameData::selectedLevelNoel)) {
    ui->ShowWarningLevelRun();
    ui->EnableBtn(false);
  } else {
    ui->EnableBtn(true);
  }
}

void GameController::SetFxDoubleHealth() {
  if (!engine::Resources::Exists("Fx/HealNova")) return;
  // Takes its x from the camera and its y from the ball, so the effect is centred across the view
  // at the ball's height. It is not attached to either and stays where it appeared.
  float x = CameraMove::instance ? CameraMove::instance->transform().position().x : 0;
  float y = player ? player->transform().position().y : 0;
  if (auto* fx = engine::Instantiate("Fx/HealNova", nullptr)) {
    fx->transform().SetPosition({x, y});
    fx2Health = fx;
    engine::Destroy(fx, 3);
  }
}

void GameController::SetFxDoubleDamage() {
  if (!player || !engine::Resources::Exists("Fx/Damage")) return;
  // Created as a child of the ball, so unlike the health effect it moves along with it for its 3
  // seconds.
  if (auto* fx = engine::Instantiate("Fx/Damage", player->gameObject())) {
    fx->transform().SetLocalPosition({0, 0.1f});
    fx2Damage = fx;
    engine::Destroy(fx, 3);
  }
}

}  // namespace game
