// A level start reads its map file once: the runner checks the map before the
// scene loads and hands the same map to the level controller.
#include "app/run/LevelRunner.h"
#include "level/LevelLoader.h"
#include "play/GameplayTestSupport.h"

namespace {

using bqtest::MapFixture;

using LevelStartTest = bqtest::GameplayTest;

TEST_F(LevelStartTest, TheMapFileIsReadOnceFromTheRunnerToTheBuiltLevel) {
  MapFixture m;
  game::LevelRunOptions o;
  o.kind = game::LevelRunOptions::Kind::File;
  o.file = m.Write(dir.File("level.tmj"), true);
  int before = game::LevelLoader::MapsRead();
  std::string error;
  ASSERT_TRUE(game::LevelRunner::Prepare(o, error)) << error;
  engine::SceneManager::LoadScene(2);
  Frames(3);
  ASSERT_TRUE(game::GameController::instance);
  EXPECT_TRUE(game::GameController::instance->loadError.empty()) << game::GameController::instance->loadError;
  EXPECT_TRUE(game::GameController::instance->levelRoot.Get()) << "the level was built";
  EXPECT_EQ(game::LevelLoader::MapsRead() - before, 1);

  // A restart without the runner reads the file again, once.
  engine::SceneManager::LoadScene(2);
  Frames(3);
  EXPECT_TRUE(game::GameController::instance->levelRoot.Get());
  EXPECT_EQ(game::LevelLoader::MapsRead() - before, 2);
}

}  // namespace
