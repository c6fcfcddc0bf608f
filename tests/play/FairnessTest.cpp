// Fairness of an attempt: a dead ball never wins, lives never go below 0, a
// fall out of the map is one death, one contact gives one outcome, and a key
// taken before a revive is remembered with the win.
#include "play/GameplayTestSupport.h"
#include "play/Health.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using bqtest::MapFixture;
using game::GameData;

class FairnessTest : public bqtest::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    GameData::SetLife(3);
  }
  static engine::Vec2 Velocity() { return Ball().body()->velocity(); }
  /// Runs frames until one physics step has run (a 60 Hz frame may run none).
  static void Step() {
    auto at = engine::Time::fixedStepCount();
    while (engine::Time::fixedStepCount() == at) Frames(1);
  }
};

TEST_F(FairnessTest, DeadBallRollingIntoTheDoorDoesNotWin) {
  MapFixture m;  // the door is at x 34
  StartLevel(m);
  Ball().PlaceAt({31, -2.5f});
  game::HudButtons::Press("right");
  Frames(1);
  Ball().DieInstant();
  ASSERT_TRUE(Ball().checkDie);
  ASSERT_TRUE(RunUntil([] { return !game::LevelPopups::Decisions().empty(); }, 3));
  Seconds(1);
  EXPECT_FALSE(GC().winLevel);
  EXPECT_FALSE(Ball().complete) << "the door does not take a dead ball";
  EXPECT_LT(Ball().transform().position().x, 33) << "input no longer drives the ball";
  EXPECT_EQ(GameData::GetLevelStars(1), -1) << "no stars stored";
  EXPECT_EQ(Popups(), std::vector<std::string>{"revive"});
  GC().FinishLevel();  // whatever asks for it
  EXPECT_FALSE(GC().winLevel);
}

TEST_F(FairnessTest, LivesNeverGoBelowZero) {
  const struct { int lives; bool instant; } cases[] = {{0, true}, {0, false}, {1, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lives << " lives, instant " << c.instant);
    engine::Engine::ResetForTests();
    SetUp();
    GameData::SetLife(c.lives);
    MapFixture m;
    StartLevel(m);
    if (c.instant) {
      Ball().DieInstant();
    } else {
      for (int i = 0; i < 3; ++i, Seconds(0.4)) Ball().Hurt(1);
    }
    ASSERT_TRUE(Ball().checkDie);
    EXPECT_EQ(GameData::Life(), std::max(c.lives - 1, 0));
    EXPECT_GE(GC().realLife, 0);
    game::Health::instance->UpdateHealth();
    EXPECT_EQ(game::Health::instance->txtLife, std::to_string(std::max(c.lives - 1, 0)));
  }
  GameData::SetLife(-4);
  EXPECT_EQ(GameData::Life(), 0) << "the store itself refuses a debt";
}

TEST_F(FairnessTest, FallOutOfTheMapIsOneDeath) {
  MapFixture m;  // no Die sensor anywhere; the map's bottom is at y -6
  StartLevel(m);
  Ball().shieldItem = true;  // nothing protects from leaving the map
  Ball().PlaceAt({20, -7});
  ASSERT_TRUE(RunUntil([] { return Ball().checkDie; }, 3)) << "the ball falls for ever";
  EXPECT_EQ(GC().attempt.deaths, 1);
  EXPECT_EQ(GameData::Life(), 2);
  ASSERT_TRUE(RunUntil([] { return !game::LevelPopups::Decisions().empty(); }, 3));
  Seconds(2);
  EXPECT_EQ(GC().attempt.deaths, 1);
  EXPECT_EQ(GameData::Life(), 2);
  EXPECT_GT(Ball().transform().position().y, -9) << "held where it left the map";
  EXPECT_EQ(Popups(), std::vector<std::string>{"revive"});
}

TEST_F(FairnessTest, OneContactStepGivesOneOutcome) {
  MapFixture m;
  StartLevel(m);
  Seconds(0.5);
  // The knock-up of each outcome alone.
  auto alone = [&](bool stomp) {
    Seconds(0.5);
    if (stomp) Ball().JumpEnemy();
    else Ball().JumpEnemy(500, 600);
    Step();
    float vy = Velocity().y;
    Seconds(1.5);
    return vy;
  };
  float stompUp = alone(true), hurtUp = alone(false);
  ASSERT_GT(stompUp, 1);
  ASSERT_EQ(GC().realHealth, 3);

  // A stomp and a hurt in the same step: the stomp came first and wins.
  Ball().JumpEnemy();
  Ball().Hurt(1);
  Step();
  EXPECT_EQ(GC().realHealth, 3) << "no hurt in the step that stomped";
  EXPECT_NEAR(Velocity().y, stompUp, 0.5f) << "the impulses do not stack";
  Seconds(1.5);

  // The hurt first: the stomp of that step is refused.
  Ball().Hurt(1);
  Ball().JumpEnemy();
  Step();
  EXPECT_EQ(GC().realHealth, 2);
  EXPECT_NEAR(Velocity().y, hurtUp, 0.5f);
}

TEST_F(FairnessTest, KeyTakenBeforeAReviveIsRememberedWithTheWin) {
  MapFixture m;
  StartLevel(m);
  GC().attempt.TakeKey(3);
  Ball().DieInstant();
  ASSERT_TRUE(RunUntil([] { return !game::LevelPopups::Decisions().empty(); }, 3));
  // The revive reloads the scene; the key stays taken.
  GameData::revive = true;
  engine::SceneManager::LoadScene(2);
  Frames(3);
  ASSERT_TRUE(game::GameController::instance);
  GC().FinishLevel();
  ASSERT_TRUE(GC().winLevel);
  EXPECT_EQ(GameData::Keys(), 1);
  EXPECT_EQ(GameData::GetKeyLevelCollected(1, 3, ""), 1) << "a replay must not collect it again";
  game::GameController::ResetCacheData();
  GameData::selectedLevel = 1;  // the replay
  EXPECT_TRUE(game::MapLevel::instance->CollectedObject(3));
}

TEST_F(FairnessTest, HeartsNeverCountIntoTheLevelTotal) {
  MapFixture m;
  m.Rect(10, -1.5, 0.6, 0.6, {}, "", "CoinObject");
  m.Rect(14, -1.5, 0.75, 0.75, {}, "", "HeartObject");
  m.Flush("items");
  StartLevel(m);
  // One 10-point coin plus the finishing bonus: three stars stay reachable.
  EXPECT_EQ(game::MapLevel::instance->totalScore, 11);
}

}  // namespace
