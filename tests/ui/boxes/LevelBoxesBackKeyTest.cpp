// The back key on a box that ends or starts a level takes that box's way on
// instead of leaving the player on a frozen or finished level with no box:
// the start box plays, the revive offer is declined (the fail box follows),
// the level-complete and fail boxes go to the map.
#include "play/GameplayTestSupport.h"
#include "engine/input/Input.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/LevelResultBoxes.h"
#include "ui/boxes/PopupStartLevelHard.h"
#include "ui/boxes/UIPopupRevive.h"

namespace {

using bqtest::MapFixture;
using game::GameData;

class LevelBoxesBackKeyTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    engine::Input::Reset();
    game::RegisterUi();
    game::StartUi();
    GameData::SetLife(3);
  }
  static void Back() {
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
  }
  /// Up to 4 s of frames (some boxes stop game time) until `done`.
  template <typename F> static bool Within(F done) {
    for (int i = 0; i < 240; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  template <typename Box> static bool Open() { return Box::instance.Get() && Box::instance->IsOpen(); }
};

TEST_F(LevelBoxesBackKeyTest, BackOnALevelsBoxTakesItsWayOn) {
  enum class Box { Start, Revive, Complete, Fail };
  for (Box which : {Box::Start, Box::Revive, Box::Complete, Box::Fail}) {
    SCOPED_TRACE(static_cast<int>(which));
    SetUp();
    MapFixture m;
    if (which == Box::Start) m.MapProperty("hardLevel", "bool", true);
    StartLevel(m, 2);
    switch (which) {
      case Box::Start: break;  // opened by the level
      case Box::Revive: game::UIPopupRevive::Setup()->Show(); break;
      case Box::Complete: game::UILevelCompletePopup::Setup(2, 30, 0)->Show(); break;
      case Box::Fail: game::PopupFailLevel::Setup()->Show(); break;
    }
    Frames(2);
    Back();
    switch (which) {
      case Box::Start:
        EXPECT_FALSE(Open<game::PopupStartLevelHard>());
        EXPECT_EQ(engine::Time::timeScale(), 1) << "play started";
        break;
      case Box::Revive:
        EXPECT_TRUE(Within([] { return Open<game::PopupFailLevel>(); })) << "declined: the fail box";
        break;
      case Box::Complete:
      case Box::Fail:
        EXPECT_TRUE(Within([] { return engine::SceneManager::GetActiveSceneIndex() == 1; })) << "the map";
        break;
    }
    TearDown();
  }
}

}  // namespace
