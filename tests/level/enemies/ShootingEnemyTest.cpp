// The shooting enemies and their shots: what a shot hurts and flies through,
// the turtle's rhythm, the candy's ranges, the bamboo gun's growing loops.
#include <cmath>

#include "../elements/ContentTestSupport.h"
#include "core/Constants.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/CoinObject.h"
#include "level/enemies/BambooGun.h"
#include "level/enemies/BulletEnemy.h"
#include "level/enemies/Candy.h"
#include "level/enemies/Snowman.h"
#include "level/enemies/Turtle.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;

// Shots are fired by hand in the first two tests and by the enemies themselves in the rest. Ledges
// lift the ball out of the line of fire while it stays within an enemy's reach, so that firing can
// be counted without the ball being hit.
class ShootingEnemyTest : public bqtest::ContentTest {
 protected:
  /// A ledge whose top is at `top`, for keeping the ball above the line of fire.
  static void Ledge(MapFixture& m, double x, double top) { m.Rect(x, top, 3, 0.5, {}, "Ledge"); }
  static int Health() { return GC().realHealth; }
};

TEST_F(ShootingEnemyTest, AShotCostsOneHitPointThroughTheBodyOrTheFoot) {
  for (bool foot : {false, true}) {
    SCOPED_TRACE(foot ? "foot sensor" : "body");
    SetUp();
    MapFixture m;
    StartLevel(m);
    Seconds(0.5);
    ASSERT_EQ(Health(), 3);
    game::BulletEnemy* shot = game::BulletEnemy::Make("BulletTurtle", nullptr, 6);
    if (foot) {
      engine::Collider2D* sensor = nullptr;
      for (auto* c : Ball().gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
        if (c->gameObject()->CompareTag(game::Constants::TAG_FOOT)) sensor = c;
      ASSERT_TRUE(sensor) << "the ball has a foot sensor";
      // The shot is parked far from the ball with no direction and its trigger is called directly,
      // so the foot alone can account for the lost point.
      shot->Fire({30, 4}, {0, 0});
      Frames(1);
      shot->OnTriggerEnter2D(*sensor);
    } else {
      shot->Fire(Ball().transform().position() + engine::Vec2{5, 0}, {-1, 0});
      ASSERT_TRUE(RunUntil([] { return Health() < 3; }, 2));
    }
    EXPECT_EQ(Health(), 2);
    EXPECT_FALSE(shot->move) << "a hit stops the shot";
    Seconds(1.1);
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "free again after its burst";
    EXPECT_EQ(Health(), 2);
    TearDown();
  }
}

TEST_F(ShootingEnemyTest, AShotPassesItemsEnemiesAndDecorationAndStopsAtAWall) {
  MapFixture m;
  m.Rect(14, -2, 0.6, 0.6, Props({}), "Coin", "CoinObject");
  m.Rect(18, -1.8, 1, 1.3, Props({Prop("distance", 0.0)}), "Snowman", "Snowman");
  m.Flush("items");
  StartLevel(m);
  engine::GameObject* deco = engine::GameObject::Create("Decoration");
  // A solid static box on layer 0, centred on the line of fire at y -2.4. The coin at 14 and the
  // snowman at 18 reach across that height too, so the shot has to pass through all three.
  deco->SetLayer(0);
  deco->transform().SetPosition({22, -2.4f});
  deco->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  deco->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  Frames(2);
  game::BulletEnemy* shot = game::BulletEnemy::Make("BulletTurtle", nullptr, 6);
  shot->Fire({10, -2.4f}, {1, 0});
  ASSERT_TRUE(RunUntil([&] { return !shot->move; }, 7)) << "stopped by the right wall";
  EXPECT_GT(shot->transform().position().x, 38.5f);
  EXPECT_TRUE(Find<game::CoinObject>()->gameObject()->activeSelf()) << "the coin is still there";
  EXPECT_EQ(game::GameData::curCoins, 0);
  EXPECT_FALSE(Find<game::Snowman>()->die) << "shots do not hurt enemies";
  EXPECT_EQ(Health(), 3);
}

TEST_F(ShootingEnemyTest, ATurtleFiresEvery2_8SecondsOnceTheBallHasComeNear) {
  for (float scale : {1.f, -1.f}) {
    SCOPED_TRACE(scale > 0 ? "facing left" : "facing right");
    SetUp();
    MapFixture m;
    Ledge(m, 23, -0.5);  // the ball watches from above the line of fire
    m.Rect(30, -1.8, 1.2, 1.2, Props({Prop("totalHealth", 3)}), "Turtle", "Turtle");
    m.Flush("items");
    StartLevel(m);
    auto* turtle = Find<game::Turtle>();
    turtle->transform().SetLocalScale({scale, 1});
    // Long enough for two shots, at 1.6 and 4.4 s, had the turtle been awake from the start.
    Seconds(6);
    EXPECT_EQ(turtle->shots, 0) << "never fires before the ball is within 12 units";
    Ball().PlaceAt({24.5f, 0.5f});
    std::vector<double> times;
    int seen = 0;
    // The predicate returns false throughout, so this serves as a clock that runs the full 10.5 s
    // and samples on the way. The shots come 2.8 s apart from 1.6 s on: the fourth at 10.0, the
    // next at 12.8, outside the window.
    RunUntil([&] {
      if (turtle->shots != seen) {
        seen = turtle->shots;
        times.push_back(engine::Time::time());
        // Spent shots stay in the list, so just the moving ones are asked. Scale 1 goes with a
        // forward x of -1 and scale -1 with 1; the product is -1 either way.
        for (auto& h : turtle->bulletEnemies.items)
          if (auto* b = h->GetComponent<game::BulletEnemy>(); b->move)
            EXPECT_EQ(b->forward.x * scale, -1.f) << "fires along its facing";
      }
      return false;
    }, 10.5);
    ASSERT_EQ(times.size(), 4u) << "shots at 1.6, 4.4, 7.2 and 10.0 s after waking";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.8, 0.05);
    EXPECT_EQ(turtle->bulletEnemies.items.size(), 5u) << "spent shots are reused";
    EXPECT_EQ(Health(), 3);
    turtle->Hurt(1);
    EXPECT_EQ(turtle->skin, "turtle_lv2");
    Seconds(0.2);
    turtle->Hurt(1);
    EXPECT_EQ(turtle->skin, "turtle_lv1");
    TearDown();
  }
}

TEST_F(ShootingEnemyTest, APatrollingTurtleWalksAndNeverFires) {
  MapFixture m;
  int a = m.Point(24, -2.4, "A");
  int b = m.Point(32, -2.4, "B");
  m.Flush("marks");
  m.Rect(28, -1.8, 1.2, 1.2, Props({Prop("canMove", true), Prop("posStart", a, "object"), Prop("posEnd", b, "object")}),
         "Turtle", "Turtle");
  m.Flush("items");
  StartLevel(m);
  auto* turtle = Find<game::Turtle>();
  float x0 = turtle->transform().position().x;
  Seconds(2);
  EXPECT_FLOAT_EQ(turtle->transform().position().x, x0) << "waits for the ball";
  // The turtle's centre is at 28.6, so the ball at 18 is 10.6 away, inside the 12 units that wake
  // it. The three seconds that follow would also cover a first shot at 1.6 s, which gives the zero
  // count its meaning.
  Ball().PlaceAt({18, -2.4f});
  Seconds(3);
  EXPECT_LT(turtle->transform().position().x, x0 - 2.5f) << "walks left at 1 unit/s";
  EXPECT_EQ(turtle->shots, 0);
}

struct CandyCase {
  const char* what;
  engine::Vec2 ball;
  bool throws;
};

TEST_F(ShootingEnemyTest, ACandyThrowsAtTheBallOnlyWithinItsRanges) {
  // The candy's centre is at (20.6, -2.4). The ball is 6.6 units away in the first row, 12.6 in
  // the second, and in the third just 1.6 to the side but about 5.6 above, on the ledge.
  const CandyCase cases[] = {
      {"near, level", {14, -2.4f}, true},
      {"beyond 10 units", {8, -2.4f}, false},
      {"near but 5 or more above", {19, 3.2f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    MapFixture m;
    Ledge(m, 17.5, 2.7);
    m.Rect(20, -1.8, 1.2, 1.2, Props({}), "Candy", "Candy");
    m.Flush("items");
    StartLevel(m);
    auto* candy = Find<game::Candy>();
    Ball().PlaceAt(c.ball);
    if (!c.throws) {
      Seconds(4);
      EXPECT_EQ(candy->throws, 0);
      // The early exit needs its own TearDown, or the next SetUp would run on a level still
      // loaded.
      TearDown();
      continue;
    }
    ASSERT_TRUE(RunUntil([&] { return candy->throws == 1; }, 1));
    EXPECT_GT(candy->transform().localScale().x, 0) << "x scale 1 faces the ball on its left";
    game::BulletEnemy* sweet = nullptr;
    for (auto* b : engine::FindObjectsOfType<game::BulletEnemy>(true))
      if (b->move) sweet = b;
    ASSERT_TRUE(sweet);
    // The length of `forward` counts towards the speed, so the product is checked and not `speed`
    // by itself.
    EXPECT_NEAR(sweet->forward.Length() * sweet->speed, 6, 0.01);
    engine::Vec2 toBall = (Ball().transform().position() - sweet->transform().position()).Normalized();
    EXPECT_NEAR(sweet->forward.Normalized().x, toBall.x, 0.1);
    EXPECT_TRUE(RunUntil([] { return Health() == 2; }, 2)) << "the sweet hits";
    EXPECT_TRUE(RunUntil([&] { return candy->throws == 2; }, 3.2)) << "the next throw after 3 s in range";
    TearDown();
  }
}

TEST_F(ShootingEnemyTest, ABambooGunsLoopsAddUpEachTimeTheBallComesBack) {
  MapFixture m;
  Ledge(m, 3, -0.5);   // out of range, above the line of fire
  Ledge(m, 23, -0.5);  // in range
  m.Rect(30, -1.4, 1, 1.6, Props({}), "Bamboo", "BambooGun");
  m.Flush("items");
  StartLevel(m);
  auto* gun = Find<game::BambooGun>();
  Ball().PlaceAt({4.5f, 0.5f});
  Seconds(3);
  EXPECT_EQ(gun->loops, 0);
  EXPECT_EQ(gun->shots, 0);
  Ball().PlaceAt({24.5f, 0.5f});
  // One loop fires at 2.4 and 6.4 s; its third shot would come at 10.4.
  Seconds(8.2);
  EXPECT_EQ(gun->loops, 1);
  EXPECT_EQ(gun->shots, 2) << "one loop: a shot every 4 s, 2.4 s after it starts";
  // Leaving and returning starts another loop while the first goes on.
  Ball().PlaceAt({4.5f, 0.5f});
  Seconds(0.5);
  Ball().PlaceAt({24.5f, 0.5f});
  Seconds(0.5);
  EXPECT_EQ(gun->loops, 2);
  // Counted from here, 8 s hold two shots of each loop at one per 4 s, four in all.
  int before = gun->shots;
  Seconds(8);
  EXPECT_GE(gun->shots - before, 4) << "two loops fire twice as often";
  EXPECT_EQ(Health(), 3);
}

}  // namespace
