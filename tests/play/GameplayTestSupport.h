#pragma once
// A gameplay scene over a map built in the test: the game registered, the
// popups' stand-in recording without acting, and helpers to start a level and
// run it in simulated time.
#include "TestSupport.h"
#include "app/GameBootstrap.h"
#include "level/Attempt.h"
#include "play/GameController.h"
#include "core/GameData.h"
#include "play/HudButtons.h"
#include "play/LevelPopups.h"
#include "app/run/LevelRunner.h"
#include "level/MapLevel.h"
#include "play/PlayerMovement.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "level/LevelLoader.h"
#include "level/MapFixture.h"

namespace bqtest {

class GameplayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::GameData::ResetRunState();
    game::HudButtons::ResetForTests();
    game::LevelRunner::ResetForTests();
    game::LevelPopups::Set(nullptr);
    game::LevelPopups::SetStandInContinues(false);
    game::RegisterGame();
  }
  void TearDown() override {
    game::LevelLoader::SetFileOverride("");
    EngineTest::TearDown();
  }
  /// Loads the gameplay scene over `map` as main level `level` and runs its first frames.
  void StartLevel(MapFixture& map, int level = 1, bool addDoor = true) {
    game::LevelLoader::SetFileOverride(map.Write(dir.File("level.tmj"), addDoor));
    game::GameData::selectedLevel = level;
    engine::SceneManager::LoadScene(2);
    Frames(3);
    ASSERT_TRUE(game::GameController::instance);
    ASSERT_TRUE(game::GameController::instance->loadError.empty()) << game::GameController::instance->loadError;
  }
  static game::GameController& GC() { return *game::GameController::instance; }
  static game::PlayerMovement& Ball() { return *game::PlayerMovement::instance; }
  /// The popup requests so far, by name.
  static std::vector<std::string> Popups() {
    std::vector<std::string> out;
    for (auto& d : game::LevelPopups::Decisions()) out.push_back(d.popup);
    return out;
  }
  /// Runs frames until `done` or `seconds` of game time; true if done. A clock
  /// that stops (a popup froze time) ends the wait too, as a failure.
  template <typename F> static bool RunUntil(F done, double seconds) {
    double end = engine::Time::time() + seconds;
    for (long frames = static_cast<long>(seconds * 600) + 600; engine::Time::time() < end && frames > 0; --frames) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  TempDir dir;
};

}  // namespace bqtest
