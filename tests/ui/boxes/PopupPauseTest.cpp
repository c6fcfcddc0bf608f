// The pause box's restart in a level: with a life left, or with unlimited
// lives on and none left, the level starts again; with neither, the life
// refill box opens, and its Continue restarts once lives are back.
#include "play/GameplayTestSupport.h"
#include "hud/UIGameController.h"
#include "ui/UiBootstrap.h"
#include "ui/boxes/PopupPause.h"
#include "ui/boxes/UILifeRefillPopup.h"

namespace {

using bqtest::MapFixture;
using game::GameData;

class PopupPauseTest : public bqtest::GameplayTest {
 protected:
  /// Runs up to 4 s of frames (the refill box stops game time) until the level is rebuilt.
  static bool Rebuilt(const engine::Handle<game::GameController>& first) {
    for (int i = 0; i < 240 && first.Get(); ++i) Frames(1);
    return !first.Get();
  }
  void SetUp() override {
    GameplayTest::SetUp();
    game::RegisterUi();
    game::StartUi();
  }
};

TEST_F(PopupPauseTest, RestartAsksForALifeOnlyWhenNoneIsLeftAndLivesAreNotUnlimited) {
  struct Case {
    int lives;
    bool unlimited;
    bool restarts;
  };
  for (Case c : {Case{2, false, true}, Case{0, true, true}, Case{0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.lives) + (c.unlimited ? " unlimited" : ""));
    SetUp();
    GameData::SetLife(3);
    MapFixture m;
    StartLevel(m, 2);
    GameData::SetLife(c.lives);
    GameData::SetUnlimitedLife(c.unlimited);
    engine::Handle<game::GameController> first = game::GameController::instance;
    game::UIGameController::instance->PauseGame();
    Frames(1);
    auto* pause = game::PopupPause::instance.Get();
    ASSERT_TRUE(pause && pause->IsOpen());
    pause->Restart();
    // A restart goes through the loading overlay; give it the time it takes.
    bool rebuilt = Rebuilt(first);
    auto* refill = game::UILifeRefillPopup::instance.Get();
    bool refillOpen = refill && refill->IsOpen();
    EXPECT_EQ(refillOpen, !c.restarts);
    EXPECT_EQ(rebuilt, c.restarts) << "the scene was built again";
    if (!c.restarts) {
      EXPECT_FALSE(GameData::LevelPassed());
      GameData::SetLife(3);  // lives come back (bought, watched or the timer)
      refill->ContinueClick();
      EXPECT_TRUE(Rebuilt(first)) << "Continue restarts the level";
    }
    TearDown();
  }
}

}  // namespace
