// The level controller: deaths and the revive/fail decision, the win steps
// (stars, coins, unlocks, keys) and the HUD's bar and stars.
#include <cmath>

#include "play/GameplayTestSupport.h"
#include "play/Health.h"
#include "level/ScoringObject.h"
#include "hud/UIGameController.h"
#include "engine/platform/PlayerPrefs.h"
#include "level/ElementRegistry.h"

namespace {

using bqtest::MapFixture;
using game::GameData;

// Takes the level controller through deaths and wins and compares what it stores in GameData,
// which popup it asks for and what the HUD shows. Table tests reset the engine and call SetUp for
// each row, then set lives and progress before StartLevel loads the scene. Popups are only
// recorded here, so a test reads the decision without anything acting on it. The last two tests
// cover the score totals of MapLevel and the bar and stars drawn from them.
class LevelControllerTest : public bqtest::GameplayTest {};

TEST_F(LevelControllerTest, DeathAsksForReviveOrFailAfterItsDelay) {
  struct Case {
    const char* name;
    int lives;
    bool unlimited;
    int hurts;  // 1-point hurts; 0 means an instant death
    const char* popup;
    int livesAfter;
  };
  // Rows that begin with three lives expect a revive and those with one life a fail. Unlimited
  // lives keep the count unchanged but do not turn the fail into a revive.
  const Case cases[] = {
      {"three hurts, three lives", 3, false, 3, "revive", 2},
      {"instant death, one life", 1, false, 0, "fail", 0},
      {"instant death, unlimited", 1, true, 0, "fail", 1},
      {"three hurts, unlimited", 3, true, 3, "revive", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::ResetForTests();
    SetUp();
    GameData::SetLife(c.lives);
    GameData::SetUnlimitedLife(c.unlimited);
    MapFixture m;
    StartLevel(m);
    for (int i = 0; i < c.hurts; ++i) {
      EXPECT_FALSE(Ball().checkDie) << "alive before hurt " << i + 1;
      Ball().Hurt(1);
      Seconds(0.4);  // past the hurt and knockback locks
    }
    if (c.hurts == 0) Ball().DieInstant();
    ASSERT_TRUE(Ball().checkDie);
    // The death's own time is used because the hurt loop has already let 0.4 s pass after the
    // fatal hurt.
    double died = Ball().dieTime;
    EXPECT_EQ(GameData::Life(), c.livesAfter);
    ASSERT_TRUE(RunUntil([] { return !game::LevelPopups::Decisions().empty(); }, 3));
    EXPECT_EQ(Popups(), std::vector<std::string>{c.popup});
    // The popup is noticed only at the end of a frame, so the tolerance allows for about two
    // frames at 60 Hz.
    EXPECT_NEAR(engine::Time::time() - died, 1.85, 0.03) << "the decision comes 1.85 s of game time after the death";
  }
}

TEST_F(LevelControllerTest, HitPointBarShowsTheShareOfTheLifeLeft) {
  // The fill is hit points over hit points per life, so 3 points fill the bar at 3 per life but
  // only half of it at 6.
  const struct { int perLife, hp; float fill; } cases[] = {{3, 3, 1}, {3, 2, 2.0f / 3}, {6, 3, 0.5f}, {6, 6, 1}};
  GameData::SetLife(3);
  MapFixture m;
  StartLevel(m);
  for (auto& c : cases) {
    GameData::healthPerLife = c.perLife;
    GC().realHealth = c.hp;
    game::Health::instance->UpdateHealth();
    EXPECT_FLOAT_EQ(game::Health::instance->processHealth, c.fill) << c.perLife << "/" << c.hp;
  }
}

TEST_F(LevelControllerTest, WinStoresStarsPaysCoinsAndUnlocks) {
  struct Case {
    const char* name;
    int level, unlockBefore, starTotal;
    int unlockAfter, selectedAfter;
  };
  // Going from level 15 to 16 enters a new world and needs enough stars: a total of 10 keeps the
  // player on 15, 40 opens 16. A replay moves the selection on by one but never lowers the
  // unlocked level.
  const Case cases[] = {
      {"first win of level 1", 1, 1, 0, 2, 2},
      {"replay of level 3 with 10 open", 3, 10, 40, 10, 4},
      {"level 15 without the stars for world 2", 15, 15, 10, 15, 15},
      {"level 15 with the stars for world 2", 15, 15, 40, 16, 16},
      {"level 75 is the last", 75, 75, 999, 75, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::ResetForTests();
    SetUp();
    // Clears the progress stored by the row before, which matters for level 15 as it is won in two
    // rows. It has to come before the setters below.
    engine::PlayerPrefs::DeleteAll();
    GameData::SetLife(3);
    GameData::SetLevelUnlock(c.unlockBefore);
    GameData::SetTotalResource(game::ResourceType::LevelStar, c.starTotal);
    MapFixture m;
    StartLevel(m, c.level);
    int coins = GameData::Coins();
    GC().FinishLevel();
    // The first call may already have moved selectedLevel on, so a repeat that took effect could
    // pay again or reward a level that was never played.
    GC().FinishLevel();  // a second call changes nothing
    EXPECT_EQ(GameData::GetLevelStars(c.level), 3);
    EXPECT_EQ(GameData::Coins() - coins, game::LevelRewardData::Get().CoinsFor(c.level));
    // Keeps the check above from passing merely because both sides are 0.
    EXPECT_GT(game::LevelRewardData::Get().CoinsFor(c.level), 0);
    EXPECT_EQ(GameData::LevelUnlock(), c.unlockAfter);
    EXPECT_EQ(GameData::selectedLevel, c.selectedAfter);
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back(), "level_complete");
  }
}

TEST_F(LevelControllerTest, KeysAreCappedAndRememberedUnderThePlayedLevel) {
  GameData::SetLife(3);
  GameData::SetKeys(2);
  GameData::SetLevelUnlock(7);
  // StartLevel also sets main level 1, so both selections are filled in and the bonus one must
  // take precedence.
  GameData::selectedLevelBonus = 2;
  MapFixture m;
  StartLevel(m);
  // Set once the level is running, as if two keys had been picked up: 2 owned plus 2 taken would
  // be 4, and the cap holds it at 3.
  GameData::curKey = 2;
  GC().objectId = {0, 3};
  GC().FinishLevel();
  EXPECT_EQ(GameData::Keys(), 3);
  EXPECT_EQ(GameData::GetKeyLevelCollected(2, 3, "bonus_"), 1) << "under the bonus level played";
  EXPECT_EQ(GameData::GetKeyLevelCollected(7, 3, ""), 0) << "not under a main level";
  // Stars mark a bonus level with a suffix, while the keys above use a prefix; the two strings are
  // not interchangeable.
  EXPECT_EQ(GameData::GetLevelStars(2, "_bonus"), 3);
  EXPECT_EQ(GameData::LevelUnlock(), 7) << "a bonus level unlocks nothing";
}

// A scoring object for the catalogue, as a level's coins would be.
class TestCoin : public engine::Component, public game::ScoringObject {
 public:
  int score = 0;
  // Starts at -1, which is no valid id, so a later 1 proves that the level assigned it.
  int objectId = -1;
  int ScorePoints() const override { return score; }
  TypeObject ObjectType() const override { return TypeObject::Coin; }
  void AssignObjectId(int id) override { objectId = id; }
};

TEST_F(LevelControllerTest, ScoreTotalsStarsAndTheBar) {
  // Registered before the level starts, because the loader looks up the class named in the map
  // while it builds the objects.
  game::ElementRegistry::Register(game::ElementBuilder<TestCoin>("TestCoin").Field("score", &TestCoin::score).Build());
  GameData::SetLife(3);
  MapFixture m;
  auto coin = [](int s) { return nlohmann::json::array({{{"name", "score"}, {"type", "int"}, {"value", s}}}); };
  m.Rect(6, -1, 1, 1, coin(600), "CoinA", "TestCoin");
  m.Rect(8, -1, 1, 1, coin(400), "CoinB", "TestCoin");
  m.Flush("items");
  StartLevel(m);
  auto* ml = game::MapLevel::instance;
  // The coins add up to 600 + 400 = 1000. Finishing adds a tenth, 100, for a total of 1100, and
  // the bar is full at nine tenths of that, 990.
  EXPECT_EQ(ml->scoreComplete, 100);
  EXPECT_EQ(ml->totalScore, 1100);
  EXPECT_EQ(ml->totalScoreForProgress, 990);
  // Ids count from 0 in map order, so the second coin gets 1.
  EXPECT_EQ(engine::Find("CoinB")->GetComponent<TestCoin>()->objectId, 1);
  // Stars come at each third of 990, that is at 330, 660 and 990, and each threshold counts as
  // reached; the pairs probe both sides.
  const std::pair<int, int> stars[] = {{0, 0}, {329, 0}, {330, 1}, {660, 2}, {989, 2}, {990, 3}, {1100, 3}};
  for (auto& [score, want] : stars) EXPECT_EQ(ml->StarLevel(score), want) << score;

  auto* ui = game::UIGameController::instance;
  ui->SetProcess(660);  // straight to the second threshold
  // Gives the bar time to run up to its new value.
  Seconds(0.6);
  EXPECT_TRUE(ui->star[0].reached && ui->star[1].reached && !ui->star[2].reached);
  // Both stars are reached in one jump, but only the latest one glows.
  EXPECT_FALSE(ui->star[0].glow);
  EXPECT_TRUE(ui->star[1].glow);
  EXPECT_NEAR(ui->process, 660.0 / 990.0, 1e-4);
}

TEST_F(LevelControllerTest, LevelWithoutScoringObjectsNeverDividesByZero) {
  GameData::SetLife(3);
  MapFixture m;
  StartLevel(m);
  auto* ui = game::UIGameController::instance;
  ui->SetProcess(0);
  ui->SetStar(0.3f, 0.6f, 0);
  Seconds(0.6);
  // A float division by zero does not crash but yields infinity or NaN, so the values themselves
  // must be tested.
  EXPECT_TRUE(std::isfinite(ui->process));
  for (auto& s : ui->star) EXPECT_TRUE(std::isfinite(s.x));
  // With nothing to collect, a score of 0 already earns all three stars, which is why the win
  // tests on bare maps expect 3.
  EXPECT_EQ(game::MapLevel::instance->StarLevel(0), 3);
}

}  // namespace
