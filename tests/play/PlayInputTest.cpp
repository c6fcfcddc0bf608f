// The one input path: a key, a scripted press and a tap between two steps all
// reach the ball at the start of the next physics step.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/GameplayTestSupport.h"
#include "hud/UIGameController.h"
#include "play/PlayInput.h"

namespace {

using bqtest::MapFixture;

class PlayInputTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    game::GameData::SetLife(3);
    MapFixture m;
    StartLevel(m);
    Seconds(0.5);  // at rest on the floor
  }
  // One frame as long as one physics step: the input sampled at its start
  // must already drive that step.
  static void OneStep() {
    int64_t before = engine::Time::fixedStepCount();
    engine::Engine::Tick(engine::Time::fixedDeltaTime());
    ASSERT_EQ(engine::Time::fixedStepCount(), before + 1);
  }
  static float SpeedX() { return Ball().body()->velocity().x; }
};

TEST_F(PlayInputTest, AKeyPressMovesTheBallInTheNextStep) {
  ASSERT_NEAR(SpeedX(), 0, 1e-3);
  engine::Input::QueueKey(engine::KeyCode::Right, true);
  OneStep();
  EXPECT_GT(SpeedX(), 0.1f) << "the step after the key event already rolls right";
  engine::Input::QueueKey(engine::KeyCode::Right, false);
  OneStep();
  EXPECT_FALSE(game::HudButtons::IsPressed("right"));
}

TEST_F(PlayInputTest, TheKeyboardWorksWithoutTheHud) {
  ASSERT_TRUE(game::UIGameController::instance);
  engine::Destroy(game::UIGameController::instance->gameObject());
  Frames(1);
  ASSERT_FALSE(game::UIGameController::instance);
  engine::Input::QueueKey(engine::KeyCode::D, true);
  OneStep();
  EXPECT_GT(SpeedX(), 0.1f);
}

TEST_F(PlayInputTest, AQueuedPressAndATapBetweenStepsReachTheStep) {
  game::PlayInput::Queue("right", true);
  OneStep();
  EXPECT_GT(SpeedX(), 0.1f);
  game::PlayInput::Queue("right", false);
  // A jump key pressed and let go within one frame still jumps at the next step.
  engine::Input::QueueKey(engine::KeyCode::Space, true);
  engine::Engine::Tick(0.001);
  engine::Input::QueueKey(engine::KeyCode::Space, false);
  long jumpsBefore = static_cast<long>(game::GameController::instance->attempt.jumpSteps.size());
  OneStep();
  OneStep();
  EXPECT_EQ(static_cast<long>(game::GameController::instance->attempt.jumpSteps.size()), jumpsBefore + 1);
}

}  // namespace
