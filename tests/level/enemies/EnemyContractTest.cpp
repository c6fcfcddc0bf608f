// The damage contract between the ball and the walking enemies: stomps,
// side contacts, protection, one death per enemy, and the walker's blast.
#include "../elements/ContentTestSupport.h"
#include "play/ItemUsing.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/CoinObject.h"
#include "level/enemies/BlackRoll.h"
#include "level/enemies/BombGuy.h"
#include "level/enemies/BoomGuy.h"
#include "level/enemies/EnemyBase.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;
using game::GameData;

// Drives real levels holding one or two enemies and reads score, hits and health from the shared
// attempt and game data. The googletest runner calls SetUp before a body and TearDown after it,
// and the looping tests call both again for each case to get a fresh level, so both have to
// tolerate running twice in a row.
class EnemyContractTest : public bqtest::ContentTest {};

// One row of the stomp table. Where `props` sets `totalHealth`, `stomps` has to equal that health
// divided by `damage`, rounded up: 2 health takes two landings of 1 or one of 2.
struct StompCase {
  const char* cls;
  nlohmann::json props;
  int damage;
  int stomps;  // landings needed to kill it
};

TEST_F(EnemyContractTest, StompsKillEachWalkingEnemyAndPayItsScore) {
  const StompCase cases[] = {
      {"Snowman", Props({Prop("distance", 0.0)}), 1, 1},
      {"BlackRoll", Props({Prop("speed", 0)}), 1, 1},
      {"BlackRoll", Props({Prop("speed", 0), Prop("enemy2", true), Prop("totalHealth", 2)}), 1, 2},
      {"BlackRoll", Props({Prop("speed", 0), Prop("enemy2", true), Prop("totalHealth", 2)}), 2, 1},
      {"Caterpillar", Props({Prop("distanceAttack", -1.0), Prop("totalHealth", 2)}), 1, 2},
      {"BombGuy", Props({Prop("explodeTimer", 100.0)}), 1, 1},
      {"BombGold", nlohmann::json::array(), 1, 1},
      {"BoomGuy", nlohmann::json::array(), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " damage " + std::to_string(c.damage));
    SetUp();
    MapFixture m;
    m.Rect(10, -2, 1, 1, c.props, "Enemy", c.cls);
    m.Flush("items");
    StartLevel(m);
    Ball().damage = c.damage;
    int coins = GameData::Coins();
    auto* enemy = Find<game::EnemyBase>();
    // BoomGuy is looked up separately and becomes the target when no EnemyBase is found. Handles
    // are used because a kill may destroy the object, and a raw pointer would then dangle.
    engine::Handle<engine::GameObject> walker(Find<game::BoomGuy>() ? Find<game::BoomGuy>()->gameObject() : nullptr);
    engine::Handle<engine::GameObject> target(enemy ? enemy->gameObject() : walker.Get());
    ASSERT_TRUE(target.Get());
    auto dead = [&] { return !target.Get() || !target->activeSelf(); };
    Ball().PlaceAt({10.5f, 0});
    // A kill ends the wait through the score, a wound through the flag. The health test alone
    // would be true at once for an enemy that starts with 1 health, so `hurt` is asked too; with 2
    // health the first landing leaves 1.
    ASSERT_TRUE(RunUntil([&] { return GC().curScore > 0 || (enemy && enemy->totalHealth < 2 && enemy->hurt); }, 2));
    if (c.stomps == 2) {
      EXPECT_FALSE(dead()) << "alive after the first stomp";
      EXPECT_EQ(enemy->totalHealth, 1);
      if (std::string(c.cls) == "BlackRoll") {
        EXPECT_EQ(enemy->skin, "black_roll2");
      }
      EXPECT_TRUE(RunUntil(dead, 3)) << "the second landing kills it";
    } else {
      EXPECT_TRUE(dead());
    }
    EXPECT_EQ(GC().curScore, 50);
    EXPECT_EQ(game::Attempt::Current()->hurts, 0) << "a stomp never hurts the ball";
    if (std::string(c.cls) == "BombGold") {
      EXPECT_EQ(GameData::Coins(), coins + 20);
    }
    TearDown();
  }
}

TEST_F(EnemyContractTest, SideContactCostsOnePointWithKnockbackUnlessShielded) {
  for (bool shielded : {false, true}) {
    SCOPED_TRACE(shielded ? "shield item on" : "unprotected");
    SetUp();
    MapFixture m;
    // Health 2 gives the shielded run its meaning: a touch worth 1 point would leave the snowman
    // alive.
    m.Rect(8, -2, 1, 1.3, Props({Prop("distance", 0.0), Prop("totalHealth", 2)}), "Snowman", "Snowman");
    m.Flush("items");
    StartLevel(m);
    auto* snowman = Find<game::EnemyBase>();
    if (shielded) {
      GameData::SetItemShield(1);
      Tap("item_shield");
    }
    game::HudButtons::Press("right");
    // Either outcome ends the wait: a hit counted against the ball, or the snowman's death in the
    // shielded run, where no hit is counted.
    bool touched = RunUntil([&] { return game::Attempt::Current()->hurts > 0 || snowman->die; }, 3);
    ASSERT_TRUE(touched);
    Frames(2);
    if (shielded) {
      EXPECT_EQ(GC().realHealth, 3);
      EXPECT_EQ(game::Attempt::Current()->hurts, 0);
      EXPECT_TRUE(snowman->die) << "a shielded touch hurts the enemy by 2";
    } else {
      EXPECT_EQ(GC().realHealth, 2);
      EXPECT_LT(Ball().body()->velocity().x, -3.f) << "knocked back away from the enemy";
      EXPECT_FALSE(snowman->die);
      Seconds(0.05);
      EXPECT_EQ(GC().realHealth, 2) << "one point per contact";
    }
    TearDown();
  }
}

TEST_F(EnemyContractTest, DieRunsOnceEvenWhenCalledTwice) {
  MapFixture m;
  m.Rect(12, -2, 1, 1.3, Props({Prop("distance", 0.0)}), "Snowman", "Snowman");
  m.Rect(20, -2, 1, 1, Props({Prop("speed", 0), Prop("coin", "Item/Coin")}), "Roll", "BlackRoll");
  m.Flush("items");
  StartLevel(m);
  int scores = GameData::Scores();
  auto* roll = Find<game::BlackRoll>();
  // No frame passes between these calls, so the later ones meet a roll that is dead but still in
  // memory. A repeat that got through would show as a score of 100 or a second coin.
  roll->Die();
  roll->Die();
  roll->Hurt(5);
  EXPECT_EQ(GC().curScore, 50);
  EXPECT_EQ(GameData::Scores(), scores + 50);
  int drops = 0;
  for (auto* coin : engine::FindObjectsOfType<game::CoinObject>(true)) {
    ++drops;
    EXPECT_NEAR(coin->transform().position().y, roll->transform().position().y + 0.5f, 1e-3f) << "dropped 0.5 above";
  }
  EXPECT_EQ(drops, 1);
}

TEST_F(EnemyContractTest, WalkerBlastKillsAVisibleBallButWallsShieldIt) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall between" : "in the open");
    SetUp();
    MapFixture m;
    m.Rect(10, -2.1, 0.9, 0.9, {}, "Walker", "BoomGuy");
    // The wall fills x 11.2 to 11.5 from the floor up to y 0, between the walker's centre at 10.45
    // and the ball at 12.4. The distance is the same in both runs, so the wall alone decides.
    if (wall) m.Rect(11.2, 0, 0.3, 3, {}, "Wall");
    m.Flush("items");
    StartLevel(m);
    Ball().PlaceAt({12.4f, -2.65f});
    Frames(1);
    Find<game::BoomGuy>()->Exploded();
    Frames(2);
    EXPECT_EQ(Ball().checkDie, !wall);
    EXPECT_EQ(Find<game::BoomGuy>(), nullptr) << "the walker is gone after its blast";
    TearDown();
  }
}

TEST_F(EnemyContractTest, TumblingBoxPatrolsBetweenItsTurnPointsOverItsCorners) {
  MapFixture m;
  int left = m.Point(10, -2.5, "TurnLeft");
  int right = m.Point(14, -2.5, "TurnRight");
  m.Rect(12, -2, 1, 1,
         Props({Prop("checkPoint1", left, "object"), Prop("checkPoint2", right, "object"), Prop("speed", 5)}), "Roll",
         "BlackRoll");
  m.Flush("items");
  StartLevel(m);
  auto* roll = Find<game::BlackRoll>();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    engine::Vec2 p = roll->transform().position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_LT(minX, 10.f) << "reaches the left turn point";
  EXPECT_GT(maxX, 14.f) << "and the right one";
  // Each turn over a corner shifts a unit box's centre by 1, so it can pass a turn point by up to
  // that much before it heads back. The limits 8.9 and 15.1 allow 1.1 beyond 10 and 14.
  EXPECT_GT(minX, 8.9f);
  EXPECT_LT(maxX, 15.1f);
  // A unit box turning over a corner on the floor (y = -3): its centre stays between 0.5 and 0.71 above it.
  EXPECT_NEAR(minY, -2.5f, 0.02f);
  // Half the diagonal of a unit box is 0.7071, the height of its centre when it balances on a
  // corner.
  EXPECT_LT(maxY, -3 + 0.7072f);
  EXPECT_EQ(game::Attempt::Current()->hurts, 0) << "the ball stayed out of its way";
}

TEST_F(EnemyContractTest, SleepingBombTumblesToWhereItSawTheBallAndGoesOff) {
  for (float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side < 0 ? "ball on its left" : "ball on its right");
    SetUp();
    MapFixture m(40);
    m.Rect(20, -2, 1, 1, Props({Prop("speed", 6)}), "Bomb", "BombGuy");
    m.Flush("items");
    StartLevel(m);
    auto* bomb = Find<game::BombGuy>();
    // The bomb's centre starts at 20.5, so the ball shows itself at 17.5 or 23.5.
    engine::Vec2 seen{20.5f + 3 * side, -2.6f};
    Ball().PlaceAt(seen);
    ASSERT_TRUE(RunUntil([&] { return bomb->chasePlayer; }, 1));
    // From the opposite side the ball would draw the bomb the wrong way if the chase followed its
    // live position instead of the remembered one.
    Ball().PlaceAt({side < 0 ? 36.f : 4.f, -2.6f});  // out of its way
    float minY = 1e9f;
    bool arrived = RunUntil([&] {
      minY = std::min(minY, bomb->transform().position().y);
      return bomb->isExploding;
    }, 5);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(bomb->transform().position().x, seen.x, 0.5f);
    EXPECT_GT(minY, -2.52f) << "it turns over its leading corner, never into the floor";
    EXPECT_FALSE(bomb->die);
    Seconds(2.1);
    EXPECT_TRUE(bomb->die) << "goes off 2 s after arriving";
    TearDown();
  }
}

TEST_F(EnemyContractTest, WalkerThatBumpsIntoAnObstacleGoesOffTenSecondsLater) {
  for (bool onBox : {false, true}) {
    SCOPED_TRACE(onBox ? "dropped on an untagged box" : "dropped on the ground");
    SetUp();
    MapFixture m;
    if (onBox) m.Rect(19.5, -2.4, 1, 0.6, {}, "Crate");
    m.Rect(19.55, 0, 0.9, 0.9, {}, "Walker", "BoomGuy");
    m.Flush("items");
    StartLevel(m);
    engine::Handle<engine::GameObject> walker(Find<game::BoomGuy>()->gameObject());
    // The box reaches from 19.5 to 20.5 and the walker drops with its centre at 20, so it lands on
    // top. The two waits add up to 10.5 s, which puts a check half a second either side of the
    // fuse.
    Seconds(9.5);
    EXPECT_TRUE(walker.Get()) << "the fuse is 10 s";
    Seconds(1);
    EXPECT_EQ(walker.Get() == nullptr, onBox);
    EXPECT_FALSE(Ball().checkDie) << "far from the blast";
    TearDown();
  }
}

}  // namespace
