// The damage contract between the ball and the walking enemies: stomps,
// side contacts, protection, one death per enemy, and the walker's blast.
#include "../elements/ContentTestSupport.h"
#include "core/ItemUsing.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/CoinObject.h"
#include "level/enemies/BlackRoll.h"
#include "level/enemies/BoomGuy.h"
#include "level/enemies/EnemyBase.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;
using game::GameData;

class EnemyContractTest : public bqtest::ContentTest {};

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
    engine::Handle<engine::GameObject> walker(Find<game::BoomGuy>() ? Find<game::BoomGuy>()->gameObject() : nullptr);
    engine::Handle<engine::GameObject> target(enemy ? enemy->gameObject() : walker.Get());
    ASSERT_TRUE(target.Get());
    auto dead = [&] { return !target.Get() || !target->activeSelf(); };
    Ball().PlaceAt({10.5f, 0});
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
    EXPECT_EQ(Ball().hurtCount, 0) << "a stomp never hurts the ball";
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
    m.Rect(8, -2, 1, 1.3, Props({Prop("distance", 0.0), Prop("totalHealth", 2)}), "Snowman", "Snowman");
    m.Flush("items");
    StartLevel(m);
    auto* snowman = Find<game::EnemyBase>();
    if (shielded) {
      GameData::SetItemShield(1);
      Tap("item_shield");
    }
    game::HudButtons::Press("right");
    bool touched = RunUntil([&] { return Ball().hurtCount > 0 || snowman->die; }, 3);
    ASSERT_TRUE(touched);
    Frames(2);
    if (shielded) {
      EXPECT_EQ(GC().realHealth, 3);
      EXPECT_EQ(Ball().hurtCount, 0);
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

}  // namespace
