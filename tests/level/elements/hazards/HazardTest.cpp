// What a designer relies on from the hazards: TNT chains with their delays and
// blast, balloon bombs that only hurt, saws that ping-pong without tunnelling,
// hammer columns deadly only at the end of their fall, pendulums within their
// limit, wires that spare the protected and Chuck Bolt, logs that kill only fast.
#include <algorithm>
#include <cmath>

#include "../ContentTestSupport.h"
#include "core/ResourceType.h"
#include "level/Attempt.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/hazards/Hazards.h"
#include "level/enemies/EnemyBase.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;
using game::GameData;

// Builds one small level per hazard, starts it, then either lets time pass or steps frame by frame
// to record extremes, and checks hit points, death flags and positions. The two helpers read the
// ball's position and look up a component by the name its object has in the map. Looped cases run
// SetUp and TearDown by hand on top of GoogleTest's own calls. A failing ASSERT leaves the body at
// once, and then only GoogleTest's TearDown runs.
class HazardTest : public bqtest::ContentTest {
 protected:
  static engine::Vec2 BallAt() { return Ball().transform().position(); }
  // Searches inactive objects too, so a crate that has gone off and been switched off is still
  // found. The first match wins, so names must be unique within a map, and a missing name gives
  // nullptr.
  template <typename T> static T* Named(const std::string& name) {
    for (T* c : engine::FindObjectsOfType<T>(true))
      if (c->gameObject()->name() == name) return c;
    return nullptr;
  }
};

TEST_F(HazardTest, TntExplodesInAChainWithItsDelaysKillingEnemiesAndTheBall) {
  MapFixture m(40);
  auto radius = Props({Prop("radius", 1.5)});
  // The crates' centres are at x 10.5, 13.5 and 16.5, all resting on the floor at y=-3.
  for (int i = 0; i < 3; ++i) m.Rect(10 + 3 * i, -2, 1, 1, radius, "Tnt" + std::to_string(i), "TNTBomb");
  m.Rect(25, -2, 1, 1, radius, "TntFar", "TNTBomb");          // 9 units from the last: out of reach
  m.Rect(19, 0.5, 2, 0.3, {}, "Ledge");
  m.Rect(19.5, 1.5, 1, 1, radius, "TntOffLine", "TNTBomb");   // on no ray's line
  // Centred at x=9.1, 1.4 from the first crate's centre and so within its 1.5 radius. The snowman
  // at 30.5 is 14 from the last crate of the row.
  m.Rect(8.6, -1.7, 1, 1.3, Props({Prop("distance", 0.0)}), "Near", "Snowman");
  m.Rect(30, -1.7, 1, 1.3, Props({Prop("distance", 0.0)}), "Far", "Snowman");
  m.Flush("items");
  StartLevel(m);
  // About 1.1 from the third crate's centre and 4.1 from the second's, so it is the end of the
  // chain that reaches the ball.
  Ball().PlaceAt({17.6f, -2.6f});
  Frames(20);
  // Full hit points before the blast show that the death below is not the last of several hits.
  ASSERT_EQ(GC().realHealth, 3);
  double t0 = engine::Time::time();
  Named<game::TNTBomb>("Tnt0")->Explode();
  // The wait has to outlast the second crate's removal: it goes off at about 0.1 s and disappears
  // 0.4 s later, at 0.5 s.
  Seconds(0.8);  // the ball's death slows game time to 0.8
  auto* t1 = Named<game::TNTBomb>("Tnt1");
  auto* t2 = Named<game::TNTBomb>("Tnt2");
  ASSERT_TRUE(t1->isExplode && t2->isExplode) << "the chain ran along the row";
  // Each link of the chain may come one physics step of 0.02 s late, so the tolerance is 0.021 for
  // one link and 0.041 for two.
  EXPECT_NEAR(t1->explodedAt - t0, 0.1, 0.021);
  EXPECT_NEAR(t2->explodedAt - t0, 0.2, 0.041);
  EXPECT_FALSE(Named<game::TNTBomb>("TntFar")->isExplode);
  EXPECT_FALSE(Named<game::TNTBomb>("TntOffLine")->isExplode);
  EXPECT_FALSE(t1->gameObject()->activeSelf()) << "gone 0.4 s after going off";
  EXPECT_TRUE(Named<game::EnemyBase>("Near")->die);
  EXPECT_FALSE(Named<game::EnemyBase>("Far")->die);
  EXPECT_TRUE(Ball().checkDie) << "the ball within a blast dies at once, whatever its hit points";
}

TEST_F(HazardTest, TntGoesOffOnlyWhenItLandsHard) {
  enum Under { Floor, Enemy, BallUnder };
  struct Case {
    const char* name;
    double top;  // the crate's top edge
    Under under;
    bool explodes;
  };
  // A crate is 1 high, so its bottom is at top - 1. Over the enemy, whose top is at -1.7, a top of
  // -0.7 means no drop and 2.0 a drop of 2.7. Over the floor at -3, -1.6 gives a drop of 0.4 and
  // 4.0 a drop of 6.
  const Case cases[] = {{"resting on an enemy", -0.7, Enemy, false},
                        {"dropped onto an enemy", 2.0, Enemy, true},
                        {"dropped gently onto the floor", -1.6, Floor, false},
                        {"dropped hard onto the floor", 4.0, Floor, true},
                        {"dropped onto the ball", 3.0, BallUnder, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MapFixture m(40);
    if (c.under == Enemy) m.Rect(10, -1.7, 1, 1.3, Props({Prop("distance", 0.0)}), "Enemy", "Snowman");
    // At x=1.5 the crate is centred over the ball's start at x=2. At x=10 it is far enough away
    // that a blast leaves the ball alive.
    m.Rect(c.under == BallUnder ? 1.5 : 10, c.top, 1, 1, {}, "Tnt", "TNTBomb");
    m.Flush("items");
    StartLevel(m);
    Seconds(1.5);
    EXPECT_EQ(Find<game::TNTBomb>()->isExplode, c.explodes);
    // Only these cases have an enemy in the map, so Find would give nullptr in the others.
    if (c.under == Enemy) {
      EXPECT_EQ(Find<game::EnemyBase>()->die, c.explodes);
    }
    EXPECT_EQ(Ball().checkDie, c.under == BallUnder) << "the ball dies only in a blast";
    TearDown();
  }
}

TEST_F(HazardTest, BalloonBombCostsOneHitPointAndItsBalloonBouncesTheBall) {
  MapFixture m(40);
  // Rect returns the object's id, so the bomb is added first and its balloon can then name it in
  // the "bomb" property.
  int bomb = m.Rect(9.7, -1.9, 0.6, 0.6, {}, "Bomb", "BombBallon");
  m.Rect(9.5, 0.6, 1, 1, Props({Prop("bomb", bomb, "object")}), "Balloon", "TopBalloon");
  int bomb2 = m.Rect(20.7, -0.5, 0.6, 0.6, {}, "Bomb2", "BombBallon");
  m.Rect(20.5, 1.6, 1, 1, Props({Prop("bomb", bomb2, "object")}), "Balloon2", "TopBalloon");
  StartLevel(m);
  game::HudButtons::Press("right");
  auto* b = Named<game::BombBallon>("Bomb");
  ASSERT_TRUE(RunUntil([&] { return b->exploded; }, 2));
  game::HudButtons::Release("right");
  Frames(2);
  EXPECT_EQ(GC().realHealth, 2) << "one hit point, not the life";
  EXPECT_FALSE(Ball().checkDie);
  float balloonY = Named<game::TopBalloon>("Balloon")->transform().position().y;
  Seconds(1);
  // The balloon has to exist still before its new height is read; flying away must not remove it
  // within this second.
  ASSERT_TRUE(Named<game::TopBalloon>("Balloon"));
  EXPECT_GT(Named<game::TopBalloon>("Balloon")->transform().position().y, balloonY + 1) << "the balloon flies away";
  // Landing on the second balloon: bounced up, the bomb drops and goes off.
  Seconds(0.5);
  // The second balloon is centred on x=21 with its top at 1.6, so the ball falls on it from 1.9
  // above.
  Ball().PlaceAt({21, 3.5f});
  auto* top = Named<game::TopBalloon>("Balloon2");
  ASSERT_TRUE(RunUntil([&] { return top->boomed; }, 2));
  Frames(3);
  EXPECT_GT(Ball().body()->velocity().y, 3.f) << "bounced up";
  Seconds(0.3);
  EXPECT_TRUE(Named<game::BombBallon>("Bomb2")->exploded);
}

TEST_F(HazardTest, SawOnAPathPingPongsAndHitsAtAnySpeed) {
  for (double speed : {4.0, 14.0}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    SetUp();
    MapFixture m(40);
    // The saw's centre starts at x=8.5 and the path adds 8, so it turns at 8.5 and 16.5. A leg
    // takes 2 s at speed 4, which gives two turns in the 6 s below, and about 0.57 s at speed 14.
    m.Rect(8, -1.9, 1, 1, Props({Prop("vtMove", "0,0 8,0"), Prop("speed", speed)}), "Saw", "Saw");
    StartLevel(m);
    auto* saw = Find<game::Saw>();
    float lo = 100, hi = -100, last = saw->transform().position().x, dir = 0;
    int turns = 0;
    Ball().PlaceAt({12.5f, -2.65f});
    for (int i = 0; i < 60 * 6; ++i) {
      Frames(1);
      float x = saw->transform().position().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      // Frames run at 60 a second and physics at 50, so in some frames the saw has not moved. Such
      // a frame keeps the last direction and is not counted as a turn.
      float d = x > last ? 1.f : x < last ? -1.f : dir;
      if (dir != 0 && d != dir) ++turns;
      dir = d;
      last = x;
    }
    // At speed 14 the saw covers 0.28 in one physics step, so a sampled extreme can miss the true
    // end by a good part of the tolerance.
    EXPECT_NEAR(lo, 8.5f, 0.4f + 0.05f);
    EXPECT_NEAR(hi, 16.5f, 0.4f + 0.05f);
    EXPECT_GE(turns, speed > 10 ? 4 : 2) << "back and forth";
    EXPECT_GE(game::Attempt::Current()->hurts, 1) << "the blade hits the ball on its path";
    TearDown();
  }
}

TEST_F(HazardTest, HammerColumnKillsOnlyInTheLastTwoUnitsOfItsFall) {
  struct Case {
    const char* name;
    bool ball;  // the ball stands under it (else a cart does)
  };
  for (const Case c : {Case{"ball under it", true}, Case{"cart under it", false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    MapFixture m(30);
    int target = m.Point(10.5, -2.0);
    // The column's centre starts at y=2, 4 units above its target at -2, so the first half of the
    // fall must be harmless.
    m.Rect(10, 3, 1, 2, Props({Prop("target", target, "object"), Prop("speed", 3.0), Prop("startTime", 0.5)}), "Hammer", "HammerCollum");
    if (!c.ball) m.Rect(9.9, -2.4, 1.2, 0.6, {}, "Cart", "Roller");
    StartLevel(m);
    auto* h = Find<game::HammerCollum>();
    Ball().PlaceAt(c.ball ? engine::Vec2{10.5f, -2.6f} : engine::Vec2{3, -2.6f});
    float lowest = 100;
    bool killZoneSeen = false, wrongKill = false;
    for (int i = 0; i < 60 * 3 && !Ball().checkDie; ++i) {
      Frames(1);
      float d = (h->transform().position() - engine::Vec2{10.5f, -2.0f}).Length();
      lowest = std::min(lowest, h->transform().position().y);
      if (h->canKill) {
        killZoneSeen = true;
        // 0.07 allows for one physics step of travel, 3 x 0.02 = 0.06. The lower limit is
        // sqrt(0.1), about 0.32.
        wrongKill |= d > 2.0f + 0.07f || d < std::sqrt(0.1f) - 0.07f;
      }
    }
    EXPECT_FALSE(wrongKill) << "deadly only between 0.32 and 2 units above its target";
    if (c.ball) {
      // Without this the check above would also pass for a column that never became deadly.
      EXPECT_TRUE(killZoneSeen);
      EXPECT_TRUE(Ball().checkDie);
    } else {
      // The column reaches 1 below its centre and the cart's top is at -2.4, so they meet with the
      // centre near -1.4. The limit leaves 0.2 for sinking in.
      EXPECT_GT(lowest, -1.6f) << "the cart sent it back before its target";
      EXPECT_TRUE(h->isContracting || h->moving);
    }
    TearDown();
  }
}

TEST_F(HazardTest, HammerColumnSparesABallTouchingItHighUp) {
  MapFixture m(30);
  int target = m.Point(10.5, -2.0);
  // A start time of 100 s keeps the column up for the whole test. Its centre is 4 units from the
  // target, twice the deadly distance.
  m.Rect(10, 3, 1, 2, Props({Prop("target", target, "object"), Prop("startTime", 100.0)}), "Hammer", "HammerCollum");
  m.Rect(8, 1.0, 2, 0.3, {}, "Shelf");
  StartLevel(m);
  // On the shelf, whose top is at y=1, the ball is level with the lower part of the column and is
  // pushed against its left side at x=10.
  Ball().PlaceAt({9.6f, 1.4f});
  game::HudButtons::Press("right");
  Seconds(1);
  EXPECT_FALSE(Ball().checkDie);
}

TEST_F(HazardTest, IronBallSwingsWithinItsLimitOrCircles) {
  for (bool pendulum : {true, false}) {
    SCOPED_TRACE(pendulum ? "pendulum" : "circling");
    SetUp();
    MapFixture m(30);
    m.Rect(9.9, 3.1, 0.2, 0.2, Props({Prop("isLimitedRange", pendulum), Prop("angleRangeLimit", 45.0), Prop("speedChain", 2.0)}),
           "Pivot", "IronBall");
    StartLevel(m);
    auto* iron = Find<game::IronBall>();
    float lo = 0, hi = 0;
    for (int i = 0; i < 60 * 5; ++i) {
      Frames(1);
      lo = std::min(lo, iron->SwingAngle());
      hi = std::max(hi, iron->SwingAngle());
    }
    if (pendulum) {
      SCOPED_TRACE(std::to_string(lo) + " .. " + std::to_string(hi));
      // Speed 2 x 60 x 0.02 s = 2.4 degrees, so a swing limited to 45 may be read as up to 47.4
      // before it turns back.
      float step = 2.0f * 60 * 0.02f;  // one physics step of turn
      EXPECT_LE(hi, 45 + step);
      EXPECT_GE(lo, -45 - step);
      EXPECT_GT(hi, 40);
      EXPECT_LT(lo, -40);
    } else {
      // A ball going right round gives readings close to both +180 and -180, which no limited
      // swing of 45 does.
      EXPECT_GT(hi, 170);
      EXPECT_LT(lo, -170) << "full circles";
    }
    ASSERT_TRUE(iron->ironBall.Get());
    EXPECT_NEAR((iron->ironBall->transform().position() - iron->transform().position()).Length(), iron->length, 1e-3f);
    TearDown();
  }
}

TEST_F(HazardTest, WireHurtsOnlyAnUnprotectedBallThatIsNotChuckBolt) {
  enum Who { Plain, Dashing, ChuckBolt };
  for (Who who : {Plain, Dashing, ChuckBolt}) {
    SCOPED_TRACE(who == Plain ? "plain" : who == Dashing ? "dashing" : "Chuck Bolt");
    SetUp();
    // Chosen before StartLevel, so the level starts with this character. dashAbility belongs to
    // the ball in the level and is set after it.
    if (who == ChuckBolt) GameData::SetSelectedCharacter(game::ResourceDetail::CharacterChuckBolt);
    MapFixture m(30);
    // The wire reaches from y=-1.5 down to the floor, so the ball cannot roll beneath it.
    m.Rect(8, -1.5, 0.3, 1.5, {}, "Wire", "Wire");
    StartLevel(m);
    if (who == Dashing) Ball().dashAbility = true;
    game::HudButtons::Press("right");
    // Ends on whichever comes first, getting past the wire or being hurt, because a hurt ball need
    // not reach x=10.
    ASSERT_TRUE(RunUntil([&] { return BallAt().x > 10 || game::Attempt::Current()->hurts > 0; }, 3));
    Frames(2);
    EXPECT_EQ(GC().realHealth, who == Plain ? 2 : 3);
    TearDown();
  }
}

TEST_F(HazardTest, RollingLogKillsOnlyAtItsDeadlySpeed) {
  for (float speed : {12.f, 2.f}) {
    SCOPED_TRACE("log at " + std::to_string(speed));
    SetUp();
    MapFixture m(30);
    m.Rect(10, -1.8, 1.2, 1.2, {}, "Log", "WoodCircle");
    StartLevel(m);
    Ball().PlaceAt({6, -2.6f});
    Frames(5);
    // Negative x sends the log left, towards the ball at x=6. The speed is given directly after
    // the ball has had 5 frames to settle.
    Find<game::WoodCircle>()->GetComponent<engine::Rigidbody2D>()->SetVelocity({-speed, 0});
    Seconds(1.5);
    EXPECT_EQ(Ball().checkDie, speed >= 6) << "default deadly speed 6";
    TearDown();
  }
}

}  // namespace
