// Rigidbody2D: forces, gravity scale, constraints, kinematic movers, body
// types, teleports and scale changes, interpolation poses.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"

namespace {
using namespace engine;
using bqtest::PhysicsTest;

// Checks rigid bodies against numbers worked out by hand from a 0.02 s step: the tests build
// bodies, step the world where time matters, and compare position, velocity, rotation or mass.
// Impulses and mass settings are read back at once, while forces, contacts and falling need steps.
// Tests that loop over cases reset the engine at the start of each pass, so the bodies of one case
// cannot touch those of the next.
class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, ForceActsForOneStepAndImpulseAtOnce) {
  GameObject* g = Box("b", {0, 5}, {1, 1});
  Rigidbody2D* rb = Body(g);
  rb->SetGravityScale(0);
  ASSERT_FLOAT_EQ(rb->mass(), 1.f);
  rb->AddForce({0, 400});
  EXPECT_EQ(rb->velocity(), Vec2{}) << "a force waits for the step";
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 8.f, 1e-4f) << "400 N on 1 kg for 0.02 s";
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 8.f, 1e-4f) << "the force does not carry over";

  rb->SetMass(2);
  rb->AddForce({10, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 5.f, 1e-5f) << "impulse / mass, at once";
}

TEST_F(BodyTest, GravityScaleScalesTheFall) {
  struct Case { float scale; };
  for (Case c : {Case{0}, Case{1}, Case{3}}) {
    Engine::ResetForTests();
    // No ground is needed: for 50 steps the sum 50·51/2 is 1275, times 0.0004 gives 0.51, so the
    // box drops about 5 m at scale 1 and 15 m at scale 3.
    Rigidbody2D* rb = Body(Box("b", {0, 100}, {1, 1}));
    rb->SetGravityScale(c.scale);
    Steps(50);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f * c.scale, 1e-3f) << "scale " << c.scale;
    // Semi-implicit Euler: y drops by g·dt²·n(n+1)/2.
    EXPECT_NEAR(rb->position().y, 100 - 9.81f * c.scale * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f) << "scale " << c.scale;
  }
}

TEST_F(BodyTest, ConstraintsHoldTheirAxes) {
  // A box struck off-centre on a slope-free floor: it would spin and slide.
  struct Case { uint32_t constraints; bool spins, slides, falls; };
  for (Case c : {Case{RigidbodyConstraints2D::None, true, true, true},
                 Case{RigidbodyConstraints2D::FreezeRotation, false, true, true},
                 Case{RigidbodyConstraints2D::FreezePositionX, true, false, true},
                 Case{RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation, false, true, false}}) {
    Engine::ResetForTests();
    GameObject* g = Box("b", {0, 3}, {1, 1});
    Rigidbody2D* rb = Body(g);
    rb->SetConstraints(c.constraints);
    // The push lands 0.4 above the centre, so it turns the box as well as moving it: 30 on 1 kg
    // gives 30 m/s, or about 12 m along x in the 20 steps.
    rb->AddForceAtPosition({30, 0}, {0, 3.4f}, ForceMode2D::Impulse);
    Steps(20);
    // Each comparison works both ways, so a free axis that fails to move is caught like a frozen
    // one that does. Over 20 steps a free fall is about 0.82 m, to y = 2.18, well under the 2.9
    // limit.
    EXPECT_EQ(std::fabs(rb->rotation()) > 1.f, c.spins) << c.constraints;
    EXPECT_EQ(std::fabs(rb->position().x) > 0.5f, c.slides) << c.constraints;
    EXPECT_EQ(rb->position().y < 2.9f, c.falls) << c.constraints;
    if (!c.slides) {
      EXPECT_EQ(rb->position().x, 0.f) << "frozen x stays exactly";
    }
    if (!c.spins) {
      EXPECT_EQ(g->transform().rotation(), 0.f);
    }
  }
}

TEST_F(BodyTest, KinematicMoverCarriesABoxStandingOnIt) {
  struct Case { const char* name; Vec2 step; };  // platform displacement per step
  for (Case c : {Case{"sideways", {0.04f, 0}}, Case{"up", {0, 0.03f}}}) {
    Engine::ResetForTests();
    GameObject* platform = Box("platform", {0, 0}, {6, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* box = Box("box", {0, 0.75f}, {1, 1});
    Steps(25);  // settle
    Vec2 start = box->transform().position();
    Vec2 p = platform->transform().position();
    for (int i = 0; i < 100; ++i) {
      p += c.step;
      Body(platform)->MovePosition(p);
      Steps(1);
    }
    EXPECT_NEAR(platform->transform().position().x, p.x, 1e-4f) << c.name << ": kinematic lands on its target";
    EXPECT_NEAR(platform->transform().position().y, p.y, 1e-4f) << c.name;
    Vec2 moved = box->transform().position() - start;
    // The box slips while friction brings it up to speed, then rides along.
    EXPECT_NEAR(Body(box)->velocity().x, c.step.x / 0.02f, 0.02f) << c.name;
    // Sideways, 100 steps of 0.04 carry the platform 4 m; the wide 0.6 margin is for the distance
    // the box loses while slipping at the start. Going up there is no such slip, so y is held to
    // 0.05.
    EXPECT_NEAR(moved.x, c.step.x * 100, 0.6f) << c.name;
    EXPECT_NEAR(moved.y, c.step.y * 100, 0.05f) << c.name;
    EXPECT_EQ(Body(platform)->velocity(), Vec2{}) << c.name << ": MovePosition leaves no velocity behind";
  }
}

TEST_F(BodyTest, BodyTypeChangesAtRunTime) {
  Ground();
  Rigidbody2D* rb = Body(Box("b", {0, 5}, {1, 1}));
  Steps(10);
  ASSERT_LT(rb->velocity().y, 0);
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  // Set after the type change; a kinematic body keeps this velocity, so 10 steps at 1 m/s give x =
  // 0.2.
  rb->SetVelocity({1, 0});
  float y = rb->position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(rb->position().y, y) << "kinematic ignores gravity";
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb->mass(), 1.f) << "mass comes back with the dynamic type";
  // Three seconds is ample for a fall of under 5 m; the ground's top is at y = 0, so the box rests
  // with its centre at 0.5.
  Steps(150);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f) << "falls again and rests on the ground";
  rb->SetBodyType(RigidbodyType2D::Static);
  rb->AddForce({0, 1000}, ForceMode2D::Impulse);
  Steps(5);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, MassFromSettingOrDensity) {
  GameObject* g = Box("b", {0, 0}, {2, 1});
  Rigidbody2D* rb = Body(g);
  EXPECT_FLOAT_EQ(rb->mass(), 1.f) << "set mass regardless of size";
  rb->SetUseAutoMass(true);
  EXPECT_NEAR(rb->mass(), 2.f, 1e-4f) << "density 1 × area 2";
  // Density takes effect with no step between: 3 × area 2 = 6.
  g->GetComponent<BoxCollider2D>()->SetDensity(3);
  EXPECT_NEAR(rb->mass(), 6.f, 1e-4f);
}

TEST_F(BodyTest, TransformMovesAndScalesReachTheBody) {
  Ground();
  GameObject* g = Box("b", {0, 0.5f}, {1, 1});
  Steps(30);
  // Moving the transform teleports the body; the velocity is kept.
  g->transform().SetPosition({5, 0.5f});
  Steps(1);
  EXPECT_NEAR(Body(g)->position().x, 5.f, 1e-3f);
  // Scaling the object rebuilds its shape: a 2×2 box rests with its centre at 1.
  g->transform().SetLocalScale({2, 2});
  // Grown to 2×2 about a centre at 0.5, the box reaches 0.5 into the ground, and these steps give
  // the solver time to push it out.
  Steps(60);
  EXPECT_NEAR(g->transform().position().y, 1.f, 0.02f);
  EXPECT_NEAR(g->GetComponent<BoxCollider2D>()->bounds().size.x, 2.f, 1e-3f);
  // A negative x scale mirrors the shape; an offset shape shows it.
  GameObject* s = Box("s", {0, 10}, {1, 1}, RigidbodyType2D::Static, true);
  s->GetComponent<BoxCollider2D>()->SetOffset({2, 0});
  EXPECT_TRUE(Physics2D::OverlapPoint({2, 10}));
  // The offset box covers x from 1.5 to 2.5, and mirroring takes that to -2.5 to -1.5. No step
  // runs before the queries, so they must see the new shape straight away.
  s->transform().SetLocalScale({-1, 1});
  EXPECT_FALSE(Physics2D::OverlapPoint({2, 10}));
  EXPECT_TRUE(Physics2D::OverlapPoint({-2, 10}));
}

TEST_F(BodyTest, ChildColliderMovesWithItsParentsBodyAndCountsForIt) {
  GameObject* parent = Box("parent", {0, 5}, {1, 1});
  GameObject* child = GameObject::Create("child", parent);
  child->transform().SetLocalPosition({3, 0});
  auto* c = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), Body(parent));
  Body(parent)->SetGravityScale(0);
  // 50 steps at 1 m/s lift the parent from 5 to 6, and the child 3 to its right must follow.
  Body(parent)->SetVelocity({0, 1});
  Steps(50);
  EXPECT_NEAR(child->transform().position().y, 6.f, 1e-3f);
  EXPECT_TRUE(Physics2D::OverlapPoint({3, 6}));
  // Removing the body leaves the child collider static where it is.
  Destroy(Body(parent));
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics2D::OverlapPoint({3, 6}));
}

TEST_F(BodyTest, BulletModeStopsTunnellingThroughThinDynamicBodies) {
  struct Case { CollisionDetectionMode2D mode; bool passes; };
  for (Case c : {Case{CollisionDetectionMode2D::Discrete, true}, Case{CollisionDetectionMode2D::Continuous, false}}) {
    Engine::ResetForTests();
    Rigidbody2D* wall = Body(Box("wall", {5, 0}, {0.1f, 4}));
    wall->SetGravityScale(0);
    // A wall a thousand times heavier than the ball barely moves when hit, so x > 5 still tells
    // whether the ball got through.
    wall->SetMass(1000);
    GameObject* ball = GameObject::Create("ball");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    rb->SetGravityScale(0);
    rb->SetCollisionDetectionMode(c.mode);
    // 4 m is forty times the wall's thickness, so a check made only at step ends can miss the wall
    // altogether.
    rb->SetVelocity({200, 0});  // 4 m per step
    Steps(3);
    EXPECT_EQ(rb->position().x > 5, c.passes) << static_cast<int>(c.mode);
  }
}

TEST_F(BodyTest, InterpolationPosesSpanTheLastStep) {
  Rigidbody2D* rb = Body(Box("b", {0, 0}, {1, 1}));
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  Steps(1);
  EXPECT_NEAR(rb->previousPosition().x, 0.f, 1e-6f);
  EXPECT_NEAR(rb->InterpolatedPosition(0.5f).x, 0.01f, 1e-6f);
  EXPECT_NEAR(rb->InterpolatedPosition(1).x, 0.02f, 1e-6f);
  rb->transform().SetPosition({7, 0});  // moved by code since the step: shown where it is
  EXPECT_EQ(rb->InterpolatedPosition(0.5f), (Vec2{7, 0}));
  rb->SetPosition({3, 0});  // a teleport does not smear across the jump
  EXPECT_EQ(rb->InterpolatedPosition(0.5f), (Vec2{3, 0}));
}

TEST_F(BodyTest, SleepingBodiesWakeWhenDisturbed) {
  Ground();
  Rigidbody2D* rb = Body(Box("b", {0, 0.5f}, {1, 1}));
  Steps(150);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 100}, ForceMode2D::Impulse);
  // No step has run since the impulse, so the impulse itself must wake the body.
  EXPECT_FALSE(rb->IsSleeping());
  rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
  Steps(300);
  EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace
