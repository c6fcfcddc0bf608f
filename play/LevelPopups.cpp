#include "play/LevelPopups.h"

#include "core/Constants.h"
#include "play/GameController.h"
#include "play/MapReturn.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {
namespace {

struct Log {
  std::vector<LevelDecision> decisions;
  long startStep = 0;
  double startTime = 0;
  bool continues = true;
  LevelPopups* current = nullptr;
};

Log& L() {
  static Log l;
  return l;
}

// Until the popup screens register themselves: record each request and, in a
// window, carry on as a player would, so a level can always be left.
class StandIn final : public LevelPopups {
 public:
  void ShowRevive() override {
    Record("revive");
    if (!StandInContinues()) return;
    // These are globals that outlive the scene, so they are put back before the gameplay scene
    // loads again.
    GameData::revive = false;
    GameData::bossterDamage = false;
    GameData::bossterHealth = false;
    GameData::healthPerLife = 3;
    GameData::startLevel = false;
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(Constants::SCENE::SCENE_GAMEPLAY);
  }
  void ShowFail() override {
    Record("fail");
    if (!StandInContinues()) return;
    auto* gc = GameController::instance;
    if (!gc) return;
    // Retrying takes a stored life or unlimited lives; otherwise the map is the only way on.
    if (GameData::Life() > 0 || GameData::UnlimitedLife()) gc->StartGamePlay("popup_retry_retry", true);
    else gc->BackMap();
  }
  void ShowStartLevelHard() override { Record("start_level_hard", std::to_string(GameData::selectedLevel)); }
  void ShowPause() override {
    Record("pause");
    if (StandInContinues()) {
      GameData::onPopup = false;
      engine::Time::SetTimeScale(1);
    }
  }
  void ShowChainPopup(const std::string& which, std::function<void()> onClosed) override {
    Record(which);
    // Runs even when continuing is off and before this call returns, so the caller's chain goes on
    // inside it.
    if (onClosed) onClosed();
  }
  void ShowLevelComplete(int level, int rewardCoin, int keys) override {
    Record("level_complete", CompleteDetail(level, rewardCoin, keys));
    if (!StandInContinues()) return;
    auto* gc = GameController::instance;
    if (!gc) return;
    GameData::onPopup = false;
    // The last main level has no next one: back to the map.
    if (level >= Constants::MAX_LEVEL) MapReturn::Post(MapReturn::LAST_LEVEL);
    // Bonus and event levels also go to the map, whatever their number; only a main level below
    // MAX_LEVEL leads to the next one.
    if (level >= Constants::MAX_LEVEL || GameData::selectedLevelBonus != 0 || GameData::eventNoel) gc->BackMap();
    else gc->StartGamePlay("popup_complete_continue_level", false);
  }
};

StandIn& Stand() {
  static StandIn s;
  return s;
}

}  // namespace

LevelPopups& LevelPopups::Current() { return L().current ? *L().current : Stand(); }
void LevelPopups::Set(LevelPopups* popups) { L().current = popups; }

const std::vector<LevelDecision>& LevelPopups::Decisions() { return L().decisions; }

void LevelPopups::Record(const std::string& popup, const std::string& detail) {
  LevelDecision d;
  // Relative to the level's start: engine step 500 with a start step of 440 is recorded as 60.
  d.step = static_cast<long>(engine::Time::fixedStepCount()) - L().startStep;
  d.time = engine::Time::time() - L().startTime;
  d.popup = popup;
  d.detail = detail;
  L().decisions.push_back(d);
  engine::Log::Info("level: asks for the ", popup, " popup", detail.empty() ? "" : " (" + detail + ")");
  // Listeners get a reference into the vector, so they must copy what they keep: a later Record or
  // ClearDecisions can invalidate it.
  decided().Invoke(L().decisions.back());
}

std::string LevelPopups::CompleteDetail(int level, int rewardCoin, int keys) {
  return "level " + std::to_string(level) + ", coins " + std::to_string(rewardCoin) + ", keys " + std::to_string(keys) +
         (level >= Constants::MAX_LEVEL ? ", last level: map" : "");
}

void LevelPopups::ClearDecisions(long startStep, double startTime) {
  L().decisions.clear();
  L().startStep = startStep;
  L().startTime = startTime;
}

engine::Event<const LevelDecision&>& LevelPopups::decided() {
  // Created on first use, so subscribing works even during static initialisation.
  static engine::Event<const LevelDecision&> e;
  return e;
}

void LevelPopups::SetStandInContinues(bool on) { L().continues = on; }
bool LevelPopups::StandInContinues() { return L().continues; }

}  // namespace game
