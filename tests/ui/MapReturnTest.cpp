// Never stranded: a level that cannot be built, or the last level won, brings
// the player to the map with a short notice instead of an empty scene.
#include "play/GameplayTestSupport.h"
#include "engine/ui/Localization.h"
#include "play/MapReturn.h"
#include "ui/BoxController.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/MapNotice.h"

namespace {

using bqtest::MapFixture;
using game::GameData;
using game::MapNotice;

class MapReturnTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    game::RegisterUi();
    game::StartUi();
    GameData::SetLife(3);
    game::MapReturn::Take();
  }
  /// The map is up with the notice of `key` open on it.
  static void ExpectNoticeOnTheMap(const std::string& key) {
    RunUntil([] { return engine::SceneManager::GetActiveSceneIndex() == 1; }, 2);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
    auto* box = MapNotice::instance.Get();
    ASSERT_TRUE(box) << "no notice";
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    ASSERT_TRUE(box->txtMessage);
    EXPECT_EQ(box->txtMessage->text, engine::Localization::Get(key));
    EXPECT_NE(box->txtMessage->text, key) << "the notice has its words";
  }
};

TEST_F(MapReturnTest, ALevelThatCannotBeBuiltLeadsToTheMapWithANotice) {
  game::LevelLoader::SetFileOverride(dir.File("no-such-level.tmj"));
  GameData::selectedLevel = 7;
  engine::SceneManager::LoadScene(2);
  Frames(10);
  ExpectNoticeOnTheMap(game::MapReturn::LEVEL_UNAVAILABLE);
}

TEST_F(MapReturnTest, TheLastLevelWonLeadsToTheMapWithANotice) {
  game::LevelPopups::SetStandInContinues(true);
  GameData::SetLevelUnlock(75);
  MapFixture m;
  StartLevel(m, 75);
  GC().FinishLevel();
  Frames(10);
  ExpectNoticeOnTheMap(game::MapReturn::LAST_LEVEL);
}

}  // namespace
