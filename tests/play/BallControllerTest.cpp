// The ball: the jump rule, hurts and their lock, traps, water and the goal run.
#include "play/GameplayTestSupport.h"
#include "play/CharacterController2D.h"
#include "play/GameController.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using bqtest::MapFixture;
using game::GameData;

// Drives the ball through HUD button presses, direct hurts and tagged rectangles in a small map,
// then lets simulated time pass and reads the outcome from the ball, the level controller and
// GameData. Each test starts with three lives, and the ball has three hit points per life. Waits
// between hurts matter, because a hurt inside the lock of the previous one is ignored.
class BallControllerTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    GameData::SetLife(3);
  }
};

TEST_F(BallControllerTest, HoldingJumpHopsOncePerLandingNeverWithinTheLock) {
  MapFixture m;
  StartLevel(m);
  Seconds(0.5);  // settle on the floor
  game::HudButtons::Press("jump");
  std::vector<long> jumps;
  // Starts true so that the first jump needs no earlier flight.
  bool airborneSinceJump = true;
  long last = -1;
  size_t dust = 0;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    // Keeps the largest count seen, as the puff may be empty or gone on other frames.
    if (auto* puff = game::GameController::instance->impact.Get()) dust = std::max(dust, puff->particles().size());
    auto* c = Ball().controller2D;
    if (!c->m_Grounded) airborneSinceJump = true;
    if (c->lastJumpStep != last) {
      last = c->lastJumpStep;
      EXPECT_TRUE(airborneSinceJump) << "a second jump without leaving the ground";
      airborneSinceJump = false;
      jumps.push_back(last);
    }
  }
  // Three jumps give the loop below at least two gaps to measure.
  ASSERT_GE(jumps.size(), 3u);
  // Ten physics steps make up the 0.2 s: jumps at steps 50 and 60 pass, 50 and 59 fail.
  for (size_t i = 1; i < jumps.size(); ++i) EXPECT_GE(jumps[i] - jumps[i - 1], 10) << "0.2 s lock";
  EXPECT_GT(dust, 0u) << "jumps and landings kick up dust";
  game::HudButtons::Release("jump");
  // Lets a hop already under way finish before the reference step is read.
  Seconds(1);
  long after = Ball().controller2D->lastJumpStep;
  Seconds(1);
  EXPECT_EQ(Ball().controller2D->lastJumpStep, after) << "no jump once released";
}

TEST_F(BallControllerTest, HurtsWithinTheLockCostOnePoint) {
  MapFixture m;
  StartLevel(m);
  Ball().Hurt(1);
  Ball().Hurt(1);
  EXPECT_EQ(GC().realHealth, 2);
  Seconds(0.35);
  Ball().Hurt(1);
  EXPECT_EQ(GC().realHealth, 1);
  Ball().shieldItem = true;
  // Waits out the lock again, so that it is the shield and not the lock that refuses the next
  // hurt.
  Seconds(0.35);
  Ball().Hurt(1);
  Ball().DieInstant();
  EXPECT_EQ(GC().realHealth, 1) << "protected: hurts and instant death ignored";
  EXPECT_FALSE(Ball().checkDie);
}

TEST_F(BallControllerTest, TagsTheBallRunsIntoDecideItsFate) {
  struct Case {
    const char* name;
    const char* tag;
    double width, height;
    bool dies;
    int hitPointsLost;
  };
  const Case cases[] = {
      {"a trap staying on the ball hurts again after each lock", "Trap", 8, 9, true, 3},
      {"water drowns", "Water", 2, 1, true, 3},
      {"an instant-death object kills", "Die", 1, 1, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::ResetForTests();
    SetUp();
    MapFixture m;
    // A rectangle's y is its top edge and it extends downwards, so every hazard ends at y -3: the
    // trap spans 6 to -3, the water -2 to -3.
    m.Rect(1, c.height - 3, c.width, c.height, MapFixture::Tag(c.tag), "Hazard");  // the ball starts inside it
    StartLevel(m);
    Seconds(0.5);
    if (c.dies) {
      EXPECT_TRUE(Ball().checkDie);
      EXPECT_EQ(GC().realLife, 2);
      EXPECT_TRUE(RunUntil([] { return engine::Find("Death") != nullptr; }, 3)) << "the ball bursts";
    } else {
      EXPECT_FALSE(Ball().checkDie);
      EXPECT_EQ(3 - GC().realHealth, c.hitPointsLost);
    }
  }
}

TEST_F(BallControllerTest, GoalFlagRollsTheBallToTheExitWithoutInput) {
  MapFixture m;
  m.Rect(5, -1, 1, 2, MapFixture::Tag("Complete"), "Flag");
  m.Rect(30, 6, 1, 9, MapFixture::Tag("NextLevel"), "Exit");
  // The fixture's own door is left out, so the ball can win only at the exit placed above.
  StartLevel(m, 1, false);
  game::HudButtons::Press("right");
  ASSERT_TRUE(RunUntil([] { return Ball().complete; }, 5));
  // Right is still held as well; the ball must go on to the exit whatever the buttons say.
  game::HudButtons::Press("left");  // no effect any more
  ASSERT_TRUE(RunUntil([] { return GC().winLevel; }, 10));
  EXPECT_GT(Ball().transform().position().x, 28);
  EXPECT_EQ(GameData::GetLevelStars(1), 3);
}

TEST_F(BallControllerTest, CheckpointMovesTheRevivePoint) {
  MapFixture m;
  m.Rect(4, 0, 1, 3, MapFixture::Tag("CheckPoint"), "Check");
  StartLevel(m);
  game::HudButtons::Press("right");
  ASSERT_TRUE(RunUntil([] { return GameData::checkPoint; }, 3));
  // The revive point is the checkpoint's centre, not the place of contact: 4 + 1/2 = 4.5 across
  // and 0 - 3/2 = -1.5 in height.
  EXPECT_NEAR(GameData::posRevive.x, 4.5, 1e-4);
  EXPECT_NEAR(GameData::posCheckPoint.y, -1.5, 1e-4);
}

}  // namespace
