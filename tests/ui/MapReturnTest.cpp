// Never stranded: a level that cannot be built brings the player to the map
// with a short notice; after the last level the next button says so and leads
// to the map, instead of an empty scene.
#include "play/GameplayTestSupport.h"
#include "engine/ui/Localization.h"
#include "play/MapReturn.h"
#include "ui/BoxController.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/MapNotice.h"
#include "ui/boxes/SmallNotices.h"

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

TEST_F(MapReturnTest, AfterTheLastLevelNextSaysComingSoonAndItsButtonLeadsToTheMap) {
  GameData::SetLevelUnlock(75);
  for (int level = 1; level < 75; ++level) GameData::SetStarForLevel(level, 3, "");  // past every star gate
  MapFixture m;
  StartLevel(m, 75);
  GC().FinishLevel();
  ASSERT_TRUE(RunUntil([] { return game::UILevelCompletePopup::instance.Get() &&
                                   game::UILevelCompletePopup::instance->gameObject()->activeInHierarchy(); }, 10));
  game::UILevelCompletePopup::instance->NextLevelClick();
  Frames(3);
  auto* soon = game::ComingSoon::instance.Get();
  ASSERT_TRUE(soon && soon->gameObject()->activeInHierarchy()) << "no coming-soon notice";
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 2) << "nothing was loaded behind it";
  soon->BackMap();
  EXPECT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveSceneIndex() == 1; }, 2));
}

}  // namespace
