// The factory boss in a one-screen arena: rolling and turning, the bomb call,
// the hammer group and its slam patterns, the columns' kill zone, and its
// health across a revive.
#include <cmath>
#include <array>
#include <set>
#include <vector>

#include "../elements/ContentTestSupport.h"
#include "core/Constants.h"
#include "engine/render/Camera.h"
#include "level/enemies/BoomGuy.h"
#include "level/enemies/BossFactory.h"
#include "level/enemies/BossHammerCollum.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;
using game::BossFactory;
using game::GameData;

class BossFactoryTest : public bqtest::ContentTest {
 protected:
  /// A boss arena exactly one screen wide; the boss stands in its middle.
  BossFactory* StartArena(int health, float movingTime, bool shielded = true, int mapWidth = 16) {
    MapFixture m(mapWidth);
    m.MapProperty("levelBoss", "bool", true);
    m.Rect(mapWidth / 2.0 - 1.1, -0.8, 2.2, 2.2, Props({Prop("totalHealth", health), Prop("movingTime", double(movingTime))}), "Boss",
           "BossFactory");
    m.Flush("boss");
    StartLevel(m);
    if (shielded) {
      // The ball watches unharmed: these tests look at the boss.
      GameData::SetItemShield(1);
      Tap("item_shield");
    }
    return Find<BossFactory>();
  }
};

TEST_F(BossFactoryTest, ItRollsAndTurnsAtAWallOrAtTheBall) {
  for (bool ballInTheWay : {true, false}) {
    SCOPED_TRACE(ballInTheWay ? "the ball on its left" : "nothing but the wall");
    SetUp();
    BossFactory* boss = StartArena(6, 4, false);
    if (!ballInTheWay) Ball().PlaceAt({14.5f, -2.4f});
    else Ball().PlaceAt({4.5f, -2.4f});
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->dir.x, -1.f) << "it sets off to the left";
    EXPECT_EQ(boss->gameObject()->tag(), game::Constants::TAG_CACTUS);
    ASSERT_TRUE(RunUntil([&] { return boss->dir.x > 0; }, 2.5));
    float x = boss->transform().position().x;
    if (ballInTheWay) {
      EXPECT_GT(x, 4.5f) << "turned at the ball, not at the wall";
      EXPECT_EQ(game::Attempt::Current()->hurts, 1) << "touching the rolling boss hurts";
      EXPECT_EQ(boss->totalHealth, 6) << "and does not hurt the boss";
    } else {
      // The wall (the left bound, 1 m thick, at the screen's edge) stops it as its rim reaches it.
      float face = game::MapLevel::instance->posMin->transform().position().x + 0.5f;
      EXPECT_NEAR(x - boss->spriteSize, face, 0.25) << "turned at the left wall";
    }
    TearDown();
  }
}

TEST_F(BossFactoryTest, AboveHalfHealthItLaughsThenCallsBombsFromAlternatingSides) {
  BossFactory* boss = StartArena(6, 1);
  ASSERT_TRUE(RunUntil([&] { return boss->gameObject()->CompareTag(game::Constants::TAG_ENEMY); }, 2))
      << "stompable while it laughs";
  EXPECT_FALSE(boss->canMove);
  EXPECT_EQ(boss->currentState, BossFactory::State::CALLING_MINIONS);
  ASSERT_TRUE(RunUntil([&] { return boss->bombsCalled == 1; }, 2));
  EXPECT_EQ(boss->gameObject()->tag(), game::Constants::TAG_CACTUS);
  EXPECT_TRUE(boss->canMove) << "rolls on at once";
  EXPECT_FLOAT_EQ(boss->lastSpawn.x, boss->spawnLeft.x);
  // The camera stands between the map's bounds; the bombs come in inside its walls.
  float cx = engine::Camera::main()->transform().position().x, half = boss->width / 2;
  EXPECT_NEAR(cx, 8, 0.01);
  EXPECT_GT(boss->spawnLeft.x, cx - half);
  EXPECT_LT(boss->spawnRight.x, cx + half);
  auto* bomb = Find<game::BoomGuy>();
  ASSERT_TRUE(bomb);
  EXPECT_FLOAT_EQ(bomb->lifeTime <= 2.1f ? 1.f : 0.f, 1.f);
  EXPECT_EQ(bomb->checkDistance, 100);
  ASSERT_TRUE(RunUntil([&] { return boss->bombsCalled == 2; }, 4));
  EXPECT_FLOAT_EQ(boss->lastSpawn.x, boss->spawnRight.x);
  EXPECT_FALSE(boss->showHammer);
  EXPECT_EQ(boss->lastPattern, -1) << "no hammers above half health";
}

TEST_F(BossFactoryTest, AtHalfHealthTheHammersComeDownOnceAndSlamInTheirPatterns) {
  // The ball watches from behind the arena's left wall, out of every column's reach.
  BossFactory* boss = StartArena(4, 1, false, 30);
  Ball().PlaceAt({1, -2.4f});
  float groupY = boss->groupHammer->transform().position().y;
  boss->Hurt(1);
  Seconds(0.2);
  boss->Hurt(1);
  EXPECT_EQ(boss->totalHealth, 2);
  EXPECT_NEAR(boss->HealthFill(), 0.5f, 1e-5);
  Seconds(1.6);
  EXPECT_TRUE(boss->showHammer);
  float lowered = boss->groupHammer->transform().position().y;
  // From half a unit above the view's top edge to groupDownY below it.
  EXPECT_NEAR(groupY - lowered, 0.5f + boss->groupDownY, 0.05f) << "into view";

  // The attacks run the five patterns in turn, starting with the first. Each
  // wave is the columns that land together and when, after the first landing.
  struct Wave {
    std::set<int> columns;
    double at;
  };
  const std::vector<std::pair<int, std::vector<Wave>>> patterns = {
      {1, {{{0}, 0}, {{1}, 0.3}, {{2}, 0.6}, {{3}, 0.9}, {{4}, 1.2}}},
      {2, {{{6}, 0}, {{5}, 0.3}, {{4}, 0.6}, {{3}, 0.9}, {{2}, 1.2}}},
      {3, {{{1, 3, 5}, 0}, {{0, 2, 4, 6}, 3.4}}},
      {4, {{{0, 1, 2}, 0}, {{4, 5, 6}, 2.9}, {{2, 3, 4}, 6.6}}},
      {0, {{{0, 1, 5, 6}, 0}, {{0, 1, 2, 4, 5, 6}, 3.4}, {{3}, 5.2}}},
  };
  for (auto& [number, waves] : patterns) {
    const int pattern = number;
    SCOPED_TRACE("pattern " + std::to_string(pattern));
    std::vector<Wave> seen;
    std::array<bool, 7> was{};
    bool sawBossOffScreen = false;
    ASSERT_TRUE(RunUntil([&] {
      double now = engine::Time::time();
      for (int k = 0; k < 7; ++k) {
        bool kill = boss->Column(k)->canKill;
        if (kill && !was[static_cast<size_t>(k)]) {
          if (seen.empty() || now - seen.back().at > 0.1) seen.push_back({{}, now});
          seen.back().columns.insert(k);
        }
        was[static_cast<size_t>(k)] = kill;
      }
      float x = boss->transform().position().x;
      if (x < boss->leftPos.x - 1 || x > boss->rightPos.x + 1) sawBossOffScreen = true;
      return boss->lastPattern == pattern && boss->canMove;
    }, 25));
    EXPECT_TRUE(sawBossOffScreen) << "the boss leaves the screen while the hammers fall";
    ASSERT_EQ(seen.size(), waves.size());
    for (size_t w = 0; w < waves.size(); ++w) {
      EXPECT_EQ(seen[w].columns, waves[w].columns) << "wave " << w;
      EXPECT_NEAR(seen[w].at - seen.front().at, waves[w].at, 0.08) << "wave " << w;
    }
    EXPECT_EQ(groupY - boss->groupHammer->transform().position().y, groupY - lowered) << "the group came down once";
  }
}

TEST_F(BossFactoryTest, AColumnKillsOnlyNearTheFloorAndNeverWhileRising) {
  BossFactory* boss = StartArena(4, 100, false);
  Frames(2);
  boss->canMove = false;  // out of the way: only the columns act here
  // A column lifting off the floor no longer kills, though still near it.
  auto* other = boss->Column(2);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->canKill) << "at rest high above";
  other->StartSlamming(0);
  ASSERT_TRUE(RunUntil([&] { return other->contracting; }, 4));
  EXPECT_FALSE(other->canKill) << "contracting";
  EXPECT_LT(std::fabs(other->transform().position().y - other->targetposY), 2.f);

  // A slam kills the ball under it, within 2 units of the floor.
  auto* column = boss->Column(4);
  Ball().PlaceAt({column->transform().position().x, -2.4f});
  column->StartSlamming(0);
  bool killedNear = false;
  ASSERT_TRUE(RunUntil([&] {
    if (GC().die) killedNear = std::fabs(column->transform().position().y - column->targetposY) < 2;
    return GC().die;
  }, 3));
  EXPECT_TRUE(killedNear);
}

TEST_F(BossFactoryTest, ItsHealthSurvivesARevive) {
  BossFactory* boss = StartArena(6, 100, false);
  boss->Hurt(1);
  Seconds(0.2);
  boss->Hurt(2);
  EXPECT_EQ(GameData::curBoss, 3);
  // A revive reloads the arena with the revive flag set.
  GameData::revive = true;
  engine::SceneManager::LoadScene(2);
  Frames(3);
  boss = Find<BossFactory>();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->totalHealth, 3);
  EXPECT_NEAR(boss->HealthFill(), 0.5f, 1e-5) << "the bar shows what is left of the full boss";
  // A fresh start is a full boss again.
  GameData::revive = false;
  engine::SceneManager::LoadScene(2);
  Frames(3);
  EXPECT_EQ(Find<BossFactory>()->totalHealth, 6);
  EXPECT_EQ(GameData::curBoss, 6);
}

}  // namespace
