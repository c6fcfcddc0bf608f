// What a designer relies on from the platforms and force elements: riders stay
// on, lifts stop at their ends, springs throw to their head, portals keep 0.8
// of the speed without sending back, belts push, boats carry.
#include <algorithm>
#include <cmath>

#include "../ContentTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/platforms/Forces.h"
#include "level/elements/platforms/Platforms.h"
#include "level/elements/platforms/Wheels.h"

namespace {

using bqtest::MapFixture;
using bqtest::Prop;
using bqtest::Props;

// Sets up one moving or pushing element per level, puts the ball or a cart on it and follows both
// frame by frame. Riding is judged by an offset taken once the rider has settled: the largest
// later deviation from it shows any slipping. Elements that refer to others do so by the id that
// Rect or Point returned, so the referred object is added to the map first. Looped cases call
// SetUp and TearDown themselves, in addition to GoogleTest's calls.
class PlatformTest : public bqtest::ContentTest {
 protected:
  static engine::Vec2 BallAt() { return Ball().transform().position(); }
};

TEST_F(PlatformTest, PathPlatformCarriesARestingBallOverItsWholePathAndBack) {
  struct Case {
    const char* name;
    const char* path;
    engine::Vec2 far;  // the far end relative to the start
  };
  // The sideways round trip is 16 units, about 5.3 s at speed 3. The diagonal is sqrt(25 + 6.25),
  // about 5.59 long. All of them fit in the 12 s allowed.
  const Case cases[] = {{"sideways", "0,0 8,0", {8, 0}}, {"up and down", "0,0 0,3", {0, 3}}, {"diagonal", "0,0 5,2.5", {5, 2.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MapFixture m(40);
    // A platform waits while the ball is farther off than "distance", so 30 keeps it moving
    // throughout.
    m.Rect(6, -1, 3, 0.4, Props({Prop("vtMove", c.path), Prop("speed", 3.0), Prop("distance", 30.0)}), "Platform", "MoveObject");
    StartLevel(m);
    auto* p = Find<game::MoveObject>();
    engine::Vec2 start = p->transform().position();
    // The platform is 0.4 thick, so 0.55 above its centre is 0.35 above its surface.
    Ball().PlaceAt({start.x, start.y + 0.55f});
    Frames(30);  // settle on the platform
    engine::Vec2 offset = BallAt() - p->transform().position();
    float worst = 0, farthest = 0;
    bool back = false;
    for (int i = 0; i < 60 * 12 && !back; ++i) {
      Frames(1);
      engine::Vec2 at = p->transform().position();
      worst = std::max(worst, (BallAt() - at - offset).Length());
      farthest = std::max(farthest, (at - start).Length());
      // Being near the start counts only after the far end has been reached; otherwise the loop
      // could end before the platform had gone anywhere. 0.07 covers one physics step at speed 3,
      // which is 0.06.
      back = farthest > c.far.Length() - 0.07f && (at - start).Length() < 0.07f;
    }
    EXPECT_TRUE(back) << "the platform went to its far end and came back";
    EXPECT_NEAR(farthest, c.far.Length(), 0.07f) << "frames sample the path to within one physics step";
    // The deviation covers both axes, so it catches a ball that lifts off or sinks in as well as
    // one that slides.
    EXPECT_LT(worst, 0.05f) << "the ball kept its place on the platform";
    EXPECT_FALSE(Ball().checkDie);
    TearDown();
  }
}

TEST_F(PlatformTest, CratesRideAPlatformAndTakePortalsAsTheBallDoes) {
  MapFixture m(50);
  m.Rect(6, -1, 3, 0.4, Props({Prop("vtMove", "0,0 6,0"), Prop("speed", 3.0), Prop("distance", 30.0)}), "Platform", "MoveObject");
  // The cart's bottom edge is at y=-1, exactly the platform's surface, and its centre is over the
  // platform's centre at x=7.5.
  m.Rect(6.7, -0.4, 1.6, 0.6, {}, "Cart", "Roller");
  int b = m.Rect(40, 2, 1.5, 1.5, {}, "Exit", "Portal");
  m.Rect(25, -1.5, 1.5, 1.5, Props({Prop("portal", b, "object")}), "Entry", "Portal");
  // Falls from y=3 into the entry, which spans x 25 to 26.5 on the floor.
  m.Rect(25.1, 3, 0.8, 0.6, {}, "FallingCart", "Roller");
  StartLevel(m);
  auto* p = Find<game::MoveObject>();
  game::Roller* cart = nullptr;
  game::Roller* falling = nullptr;
  // Whatever is not named "Cart" is taken for the falling one, so this works only with exactly two
  // carts in the map.
  for (auto* r : engine::FindObjectsOfType<game::Roller>(true)) (r->gameObject()->name() == "Cart" ? cart : falling) = r;
  Frames(20);
  float offset = cart->transform().position().x - p->transform().position().x;
  float worst = 0, farthest = 0, arrivedY = -100;
  for (int i = 0; i < 60 * 3; ++i) {
    Frames(1);
    farthest = std::max(farthest, p->transform().position().x);
    worst = std::max(worst, std::fabs(cart->transform().position().x - p->transform().position().x - offset));
    // Keeps the height of the first frame beyond x=39 only; -100 marks "not arrived yet". Later
    // frames would show the cart falling on from the exit.
    if (arrivedY == -100 && falling->transform().position().x > 39) arrivedY = falling->transform().position().y;
  }
  // The platform's centre starts at 7.5 and its path ends at 13.5.
  EXPECT_GT(farthest, 13.f) << "the platform travelled";
  EXPECT_LT(worst, 0.05f) << "the cart rode along without sliding";
  // 1.25 is the centre of the exit portal, whose top is at 2 and height 1.5.
  EXPECT_NEAR(arrivedY, 1.25f, 0.3f) << "the falling cart arrived at the partner's height";
}

TEST_F(PlatformTest, SpiralWhirlsTheBallUntilItsExitAndPushesAlongZeroVerticalSpeed) {
  // Push is a static function, so it is checked before a level exists. Reversing the velocity
  // reverses the push.
  EXPECT_EQ(game::Spiral::Push({3, 2}), engine::Vec2(10, 11));
  EXPECT_EQ(game::Spiral::Push({-3, -2}), engine::Vec2(-10, -11));
  EXPECT_EQ(game::Spiral::Push({4, 0}), engine::Vec2(4, 0)) << "zero vertical speed: along the ball's own velocity";
  MapFixture m(40);
  int exit = m.Rect(16, -1, 1, 2, Props({Prop("trigger", true)}), "SpiralExit");
  m.Rect(9, -2.35, 2, 0.3, Props({Prop("exit", exit, "object"), Prop("force", 1.0)}), "Tube", "Spiral");
  StartLevel(m);
  auto* spiral = Find<game::Spiral>();
  game::HudButtons::Press("right");
  ASSERT_TRUE(RunUntil([&] { return spiral->startCol; }, 2)) << "the first touch starts the whirl";
  // Waits for the two flags in order, so a release counts only after the whirl has begun.
  ASSERT_TRUE(RunUntil([&] { return spiral->stop; }, 3)) << "released at the exit";
  // At the exit the ball must be free to move again, or the player would be left without control.
  EXPECT_FALSE(Ball().stopMove);
}

TEST_F(PlatformTest, PathPlatformWaitsWhileTheBallIsFar) {
  MapFixture m(60);
  // The ball stays at its start at x=2, about 38 from the platform's left edge and far beyond the
  // 7 that would set it going.
  m.Rect(40, -1, 3, 0.4, Props({Prop("vtMove", "0,0 6,0"), Prop("distance", 7.0)}), "Platform", "MoveObject");
  StartLevel(m);
  auto* p = Find<game::MoveObject>();
  float x = p->transform().position().x;
  Seconds(1);
  EXPECT_FLOAT_EQ(p->transform().position().x, x);
}

TEST_F(PlatformTest, LiftRidesDownAndUpAndStopsWithinItsRange) {
  MapFixture m(30);
  int top = m.Point(10, 2);
  int bottom = m.Point(10, -1.5);
  m.Rect(8.5, 2, 3, 0.4, Props({Prop("start", top, "object"), Prop("end", bottom, "object")}), "Lift", "Elevator");
  StartLevel(m);
  auto* e = Find<game::Elevator>();
  ASSERT_TRUE(e);
  Ball().PlaceAt({10, 2.6f});
  Frames(30);
  float offset = BallAt().y - e->transform().position().y;
  // Sets the lift going by its own fields, without a lever. The lift clears canMove when it
  // arrives, which is what the wait below looks for.
  e->moveDown = e->canMove = true;
  float worst = 0;
  // The condition also records the worst offset each time it is tested, so the whole ride is
  // measured and not just its end.
  ASSERT_TRUE(RunUntil([&] {
    worst = std::max(worst, std::fabs(BallAt().y - e->transform().position().y - offset));
    return !e->canMove;
  }, 3));
  EXPECT_NEAR(e->transform().position().y, -1.5f, game::Elevator::STOP_RANGE);
  EXPECT_LT(worst, 0.05f) << "the ball stays on the lift going down";
  float stopped = e->transform().position().y;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(e->transform().position().y, stopped) << "a stopped lift stays put";
  // Going up from a moved x: only the height changes.
  e->transform().SetPosition({11, stopped});
  // The lift was moved by hand, which does not bring its rider along, so the ball is put back at
  // the same height above it. The last check relies on that offset.
  Ball().PlaceAt({11, stopped + offset});
  Frames(10);
  e->moveDown = false;
  e->canMove = true;
  ASSERT_TRUE(RunUntil([&] { return !e->canMove; }, 3));
  EXPECT_NEAR(e->transform().position().y, 2.0f, game::Elevator::STOP_RANGE);
  // Both end points are at x=10, so a lift that aimed at the point itself would have drifted back
  // from 11.
  EXPECT_FLOAT_EQ(e->transform().position().x, 11);
  EXPECT_NEAR(BallAt().y - e->transform().position().y, offset, 0.05f);
}

TEST_F(PlatformTest, LeverWorksTheLiftByTheWayTheBallRollsThroughIt) {
  MapFixture m(30);
  int top = m.Point(16, 0);
  int bottom = m.Point(16, -2.5);
  int lift = m.Rect(15, 0, 2, 0.4, Props({Prop("start", top, "object"), Prop("end", bottom, "object")}), "Lift", "Elevator");
  // The lever spans x 6 to 6.4 and reaches the floor, so a rolling ball has to go through it.
  m.Rect(6, -1.5, 0.4, 1.5, Props({Prop("elevator", lift, "object")}), "Lever", "AxisRemote");
  StartLevel(m);
  auto* e = Find<game::Elevator>();
  game::HudButtons::Press("right");
  ASSERT_TRUE(RunUntil([&] { return e->canMove; }, 2)) << "rolling right through the lever";
  EXPECT_TRUE(e->moveDown);
  // Gets the ball clear of the lever on its right side, so that the way back crosses it fully from
  // the other direction.
  ASSERT_TRUE(RunUntil([&] { return BallAt().x > 8; }, 2));
  game::HudButtons::Release("right");
  // The lift must have stopped first. With canMove still true from the way down, the next wait
  // would succeed at once and prove nothing.
  ASSERT_TRUE(RunUntil([&] { return !e->canMove; }, 3));
  game::HudButtons::Press("left");
  ASSERT_TRUE(RunUntil([&] { return e->canMove; }, 3)) << "rolling back left through it";
  EXPECT_FALSE(e->moveDown);
}

TEST_F(PlatformTest, BalloonBobsAndDriftsLeftOnceTheBallComesInRange) {
  for (bool idle : {false, true}) {
    SCOPED_TRACE(idle ? "idle" : "drifting");
    SetUp();
    MapFixture m(40);
    m.Rect(19, 1, 2, 0.3, Props({Prop("rangeCheck", 6.0), Prop("ballonSpeed", 2.0), Prop("idle", idle)}), "Balloon", "Ballon");
    StartLevel(m);
    engine::Transform& b = Find<game::Ballon>()->transform();
    // A copy of the position, whereas b is a reference that follows the moving balloon.
    engine::Vec2 home = b.position();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(b.position().x, home.x) << "waits while the ball is out of range";
    game::HudButtons::Press("right");
    // The balloon's centre is at x=20 and its range is 6, so it wakes when the ball passes 14.
    // Waiting for 14.5 makes sure of it.
    ASSERT_TRUE(RunUntil([&] { return BallAt().x > home.x - 6 + 0.5f; }, 3));
    float lo = 100, hi = -100;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      lo = std::min(lo, b.position().y);
      hi = std::max(hi, b.position().y);
    }
    if (idle) {
      EXPECT_FLOAT_EQ(b.position().x, home.x);
      EXPECT_FLOAT_EQ(hi, home.y);
    } else {
      // At speed 2 it drifts about 2 units in the 60 frames, one second, sampled above.
      EXPECT_LT(b.position().x, home.x - 1.5f) << "drifts left at its speed";
      EXPECT_LE(hi - home.y, game::Ballon::BOB + 1e-3f);
      EXPECT_GT(hi - lo, 0.1f) << "bobs";
    }
    TearDown();
  }
}

TEST_F(PlatformTest, SpringThrowsTheBallToItsHeadHeight) {
  // Tolerance: 0.1 m (the apex of a discrete 0.02 s fall lies within half a step's travel).
  for (double head : {0.5, 2.0, 4.0}) {
    SCOPED_TRACE("head at " + std::to_string(head));
    SetUp();
    MapFixture m(30);
    int h = m.Point(10.5, head);
    m.Rect(10, -2.5, 1, 0.5, Props({Prop("posHead", h, "object")}), "Spring", "Springs");
    StartLevel(m);
    Ball().PlaceAt({10.5f, -1.5f});
    float top = -10;
    bool rising = false;
    ASSERT_TRUE(RunUntil([&] {
      float vy = Ball().body()->velocity().y;
      // The ball also falls before it touches the spring, so a downward speed marks the top of the
      // flight only once it has been seen rising.
      if (vy > 1) rising = true;
      top = std::max(top, BallAt().y);
      return rising && vy < -1;
    }, 3));
    EXPECT_NEAR(top, head, 0.1);
    TearDown();
  }
}

TEST_F(PlatformTest, NothingThrownTunnelsThroughAThinMovingPlatform) {
  for (bool ball : {true, false}) {
    SCOPED_TRACE(ball ? "the ball" : "a cart");
    SetUp();
    MapFixture m(30);
    int h = m.Point(10.5, 20);
    // Throwing to a head at y=20 is what makes the ball this fast: 36 m/s x 0.02 s = 0.72 per
    // physics step, against a platform 0.1 thick.
    m.Rect(10, -2.5, 1, 0.5, Props({Prop("posHead", h, "object")}), "Spring", "Springs");
    // 0.1 thick: the throw (about 36 m/s) covers more than the platform and the thrown body in one step.
    m.Rect(8.5, 2, 4, 0.1, Props({Prop("vtMove", "0,0 0.5,0"), Prop("speed", 1.0), Prop("distance", 30.0)}), "Thin", "MoveObject");
    if (!ball) m.Rect(10.1, 0, 0.8, 0.2, {}, "Cart", "Roller");
    StartLevel(m);
    // Only the cart case has a Roller in the map, and the conditional looks for it only then.
    engine::Transform* thrown = ball ? &Ball().transform() : &Find<game::Roller>()->transform();
    if (ball) Ball().PlaceAt({10.5f, 0});
    float top = -10;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      top = std::max(top, thrown->position().y);
    }
    EXPECT_GT(top, 1.0f) << "thrown up to the platform";
    // The platform lies between y 1.9 and 2.0, so a centre that stays below 1.95 has not passed
    // its middle.
    EXPECT_LT(top, 1.95f) << "stopped under it";
    TearDown();
  }
}

TEST_F(PlatformTest, PortalKeepsEightTenthsOfTheSpeedAndDoesNotSendBack) {
  MapFixture m(40);
  int b = m.Rect(24, 2, 1.5, 1.5, {}, "Exit", "Portal");
  m.Rect(9, -1.5, 1.5, 1.5, Props({Prop("portal", b, "object")}), "Entry", "Portal");
  StartLevel(m);
  std::vector<game::Portal*> portals = engine::FindObjectsOfType<game::Portal>(true);
  ASSERT_EQ(portals.size(), 2u);
  // The order of the found portals is not relied on, so the pair is told apart by name.
  game::Portal* entry = portals[0]->gameObject()->name() == "Entry" ? portals[0] : portals[1];
  game::Portal* exit = entry == portals[0] ? portals[1] : portals[0];
  // Exit is added to the map before Entry has an id, so the link back is made here. Only with it
  // could the ball be sent back at all.
  exit->portal = entry->gameObject();  // a two-way pair
  Ball().PlaceAt({9.75f, 3});          // drops into the entry from above
  ASSERT_TRUE(RunUntil([&] { return BallAt().x > 20; }, 3));
  // The ball enters at x=9.75, the entry's centre, so it should come out at the exit's centre, 24
  // + 0.75.
  EXPECT_NEAR(BallAt().x, 24.75f, 0.05f) << "same offset from the partner's centre";
  EXPECT_LT(entry->enterVelocity.y, -5.f);
  EXPECT_FLOAT_EQ(entry->exitVelocity.y, 0.8f * entry->enterVelocity.y);
  // Gravity goes on acting before the speed is read. One step adds 29.43 x 0.02, about 0.59, which
  // the tolerance of 0.7 covers.
  EXPECT_NEAR(Ball().body()->velocity().y, entry->exitVelocity.y, 0.7f) << "leaves with 0.8 of its speed";
  EXPECT_EQ(exit->id, 1) << "the partner holds the ball while it is inside";
  Seconds(1.5);
  EXPECT_GT(BallAt().x, 20) << "not sent straight back";
  EXPECT_EQ(exit->id, 0) << "free again once the ball has left";
}

TEST_F(PlatformTest, ConveyorPushesARestingBallByItsStep) {
  for (int dir : {1, 0}) {
    SCOPED_TRACE(dir ? "right" : "left");
    SetUp();
    MapFixture m(40);
    m.Rect(10, -2.5, 12, 0.5, Props({Prop("direction", dir), Prop("sliderSpeed", 0.2)}), "Belt", "Conveyor");
    StartLevel(m);
    // The middle of a belt from x=10 to 22. Moving less than 3 either way keeps the ball on it for
    // the whole 2 s.
    Ball().PlaceAt({16, -1.9f});
    Frames(20);
    float x0 = BallAt().x;
    Seconds(2);
    float moved = BallAt().x - x0;
    // The ball's own damping holds it back, so it creeps with the belt rather than racing.
    if (dir) {
      EXPECT_GT(moved, 0.3f);
    } else {
      EXPECT_LT(moved, -0.3f);
    }
    EXPECT_LT(std::fabs(moved), 3.f);
    TearDown();
  }
}

TEST_F(PlatformTest, SliderAddsItsSpeedEveryStepOfContact) {
  MapFixture m(40);
  m.Rect(4, -2.5, 30, 0.5, Props({Prop("sliderSpeed", 0.5)}), "Slider", "ConveyorSlider");
  m.Rect(12, -1.5, 1, 0.6, {}, "Cart", "Roller");
  StartLevel(m);
  auto* cart = engine::FindObjectsOfType<game::Roller>(true).front()->GetComponent<engine::Rigidbody2D>();
  // Keeps the ball off the slider, which begins at x=4, so that only the cart is measured.
  Ball().PlaceAt({3, -1.9f});
  // The cart starts 0.4 above the slider and must have landed before its speed is first read.
  Frames(30);
  float v0 = cart->velocity().x;
  Frames(6);  // 5 physics steps
  // Five steps add 5 x 0.5 = 2.5. Friction of 0.4 under gravity 29.43 takes at most about 0.235 a
  // step, 1.18 in all, so at least about 1.31 must be gained.
  EXPECT_GT(cart->velocity().x - v0, 5 * 0.5f - 5 * 0.4f * 29.43f * 0.02f - 0.01f) << "minus what friction takes";
  EXPECT_GT(cart->velocity().x, 0.5f);
}

TEST_F(PlatformTest, BoatCarriesTheBallAcrossTheWaterAndLetsItAshore) {
  MapFixture m(40);
  // Banks up to y=-1 on both sides of a pool from x=10 to 22 whose water kills.
  m.Polygon({{0, -1}, {10, -1}, {10, -3}, {0, -3}}, "BankLeft");
  m.Polygon({{22, -1}, {40, -1}, {40, -3}, {22, -3}}, "BankRight");
  m.Flush("ground");
  m.Rect(10, -2, 12, 1, MapFixture::Tag("Water"), "Water");
  // The boat's deck is level with the banks at y=-1 and its left end is 0.05 from the left bank,
  // close enough for the ball to roll aboard.
  m.Rect(10.05, -1, 3, 0.3, {}, "Boat", "Boat");
  StartLevel(m);
  auto* boat = Find<game::Boat>();
  ASSERT_TRUE(boat);
  // The fixture's own start at y=-2.4 lies inside the left bank here, so the ball is put on top of
  // it.
  Ball().PlaceAt({8, -0.6f});
  Frames(20);
  EXPECT_TRUE(boat->touchingLand) << "moored at the bank: its walls let the ball in";
  game::HudButtons::Press("right");
  // The far bank begins at x=22, so 24 means the ball has left the boat and rolled on over land.
  ASSERT_TRUE(RunUntil([&] { return BallAt().x > 24; }, 8)) << "across and ashore";
  EXPECT_FALSE(Ball().checkDie);
  // The boat is 3 long, so with its right end at the far bank its centre is at 20.5.
  EXPECT_GT(boat->transform().position().x, 19.f) << "the boat sailed to the far bank";
}

}  // namespace
