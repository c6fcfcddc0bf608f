// Trigger and collision callbacks: enter/stay/exit sequences, who receives
// them, and changes made to the world from inside them.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"

namespace {
using namespace engine;
using bqtest::CallbackLog;
using bqtest::PhysicsTest;
using bqtest::Runs;
using Log = std::vector<std::string>;

// Turns physics callbacks into ordered text logs and compares them with the sequence each
// situation should give. Callbacks arrive while Steps runs, or during the very call that takes a
// collider or object out of the world. OnEnter is the other tool: it runs a test's own code inside
// an enter callback, so the world changes while contacts are being reported. Logs are locals of
// the tests that the components fill through pointers, and tests that loop over cases start each
// pass with Engine::ResetForTests.
class ContactTest : public PhysicsTest {
 protected:
  // The component keeps just a pointer to the log, so the log must stay in place for as long as
  // callbacks can arrive.
  CallbackLog* Watch(GameObject* g, Log& log) { return g->AddComponent<CallbackLog>(&log); }
};

// Is `log` exactly enter, one run of stays, exit (of `kind` with `other`)?
::testing::AssertionResult PassedThrough(const Log& log, const std::string& self, const std::string& kind,
                                         const std::string& other) {
  auto r = Runs(log);
  // The prefix has the shape "mover.Trigger:". Runs adds " xN" only to runs longer than one, so
  // the Stay test also demands at least two stays in a row; rfind with position 0 is a starts-with
  // check.
  std::string p = self + "." + kind + ":";
  if (r.size() == 3 && r[0] == p + "Enter:" + other && r[1].rfind(p + "Stay:" + other + " x", 0) == 0 &&
      r[2] == p + "Exit:" + other)
    return ::testing::AssertionSuccess();
  std::string all;
  for (auto& s : r) all += s + " | ";
  return ::testing::AssertionFailure() << all;
}

TEST_F(ContactTest, PassingThroughATriggerReportsEnterStayExitToBothSides) {
  // The mover slides through a 1 m zone at 5 m/s; Box2D alone would miss the
  // kinematic-against-static and kinematic-against-kinematic cases.
  struct Case {
    const char* name;
    RigidbodyType2D mover;
    bool zoneHasBody;  // kinematic zone, else a collider without a body
    bool moverIsTrigger;
    bool reported;
  };
  const Case cases[] = {
      {"dynamic into static trigger", RigidbodyType2D::Dynamic, false, false, true},
      {"kinematic into static trigger", RigidbodyType2D::Kinematic, false, false, true},
      {"kinematic trigger over static solid", RigidbodyType2D::Kinematic, false, true, true},
      {"kinematic into kinematic trigger", RigidbodyType2D::Kinematic, true, false, true},
      {"static into static trigger", RigidbodyType2D::Static, false, false, false},
  };
  for (const Case& c : cases) {
    Engine::ResetForTests();
    GameObject* mover = Box("mover", {0, 0}, {0.5f, 0.5f}, c.mover, false, c.moverIsTrigger);
    GameObject* zone = Box("zone", {5, 0}, {1, 1}, RigidbodyType2D::Kinematic, !c.zoneHasBody, !c.moverIsTrigger);
    Log ml, zl;
    Watch(mover, ml);
    Watch(zone, zl);
    Body(mover)->SetGravityScale(0);
    // 5 m/s for 0.02 s is 0.1 m, so both branches move the mover at the same pace and 100 steps
    // take it from x = 0 to 10. A static body has to be moved through its transform.
    for (int i = 0; i < 100; ++i) {
      if (c.mover == RigidbodyType2D::Static) mover->transform().Translate({0.1f, 0});
      else Body(mover)->SetVelocity({5, 0});
      Steps(1);
    }
    // The zone ends at x = 5.5, so being past 9 proves the mover crossed it; without this an empty
    // log could just mean it never got there.
    ASSERT_GT(mover->transform().position().x, 9) << c.name;
    if (!c.reported) {
      EXPECT_TRUE(ml.empty() && zl.empty()) << c.name;
      continue;
    }
    EXPECT_TRUE(PassedThrough(ml, "mover", "Trigger", "zone")) << c.name;
    EXPECT_TRUE(PassedThrough(zl, "zone", "Trigger", "mover")) << c.name;
  }
}

TEST_F(ContactTest, RestingContactStaysWithPointsNormalsAndImpactVelocity) {
  GameObject* ground = Ground();
  GameObject* box = Box("box", {0, 3}, {1, 1});
  Log bl, gl;
  CallbackLog* bw = Watch(box, bl);
  CallbackLog* gw = Watch(ground, gl);
  Steps(300);  // lands, settles, falls asleep
  EXPECT_TRUE(Body(box)->IsSleeping());
  auto r = Runs(bl);
  ASSERT_EQ(r.size(), 2u) << r[0];
  EXPECT_EQ(r[0], "box.Collision:Enter:Ground");
  EXPECT_EQ(r[1].rfind("box.Collision:Stay:Ground x", 0), 0u) << "stays go on while asleep, no exit";
  EXPECT_EQ(Runs(gl)[0], "Ground.Collision:Enter:box");

  EXPECT_EQ(bw->lastEnter.gameObject, ground);
  // rigidbody is the other side's body, null here because the ground has none, while
  // otherRigidbody is the receiver's own.
  EXPECT_EQ(bw->lastEnter.rigidbody, nullptr);
  EXPECT_EQ(bw->lastEnter.otherRigidbody, Body(box));
  EXPECT_EQ(gw->lastEnter.rigidbody, Body(box));
  EXPECT_NEAR(bw->lastEnterNormal.y, 1.f, 1e-4f) << "normal points away from the other collider";
  EXPECT_NEAR(gw->lastEnterNormal.y, -1.f, 1e-4f);
  // Falling 2.5 m: about 7 m/s on impact, seen as the ground coming up at it.
  EXPECT_NEAR(bw->lastEnter.relativeVelocity.y, 7.f, 0.3f);
  EXPECT_NEAR(gw->lastEnter.relativeVelocity.y, -7.f, 0.3f);
  EXPECT_TRUE(box->GetComponent<Collider2D>()->IsTouching(*ground->GetComponent<Collider2D>()));
  EXPECT_TRUE(box->GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::Bit(0)));
  EXPECT_FALSE(box->GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::Bit(3)));
}

TEST_F(ContactTest, LeavingTheWorldMidContactDeliversExitsAtOnce) {
  enum class How { DisableCollider, DeactivateObject, DestroyObject };
  struct Case { const char* name; bool trigger; How how; bool selfHearsExit; };
  const Case cases[] = {
      {"collision, collider disabled", false, How::DisableCollider, true},
      {"collision, object deactivated", false, How::DeactivateObject, false},
      {"collision, object destroyed", false, How::DestroyObject, false},
      {"trigger, collider disabled", true, How::DisableCollider, true},
      {"trigger, object deactivated", true, How::DeactivateObject, false},
      {"trigger, object destroyed", true, How::DestroyObject, false},
  };
  for (const Case& c : cases) {
    Engine::ResetForTests();
    GameObject* floor = Box("floor", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static, true, c.trigger);
    // The floor's top is at y = 0. A trigger does not hold the box up, so there it starts half
    // inside the floor with gravity off; in the solid case it starts resting at 0.5.
    GameObject* box = Box("box", {0, c.trigger ? 0.f : 0.5f}, {1, 1});
    Log bl, fl;
    Watch(box, bl);
    Watch(floor, fl);
    if (c.trigger) Body(box)->SetGravityScale(0);
    Steps(10);
    std::string kind = c.trigger ? "Trigger" : "Collision";
    ASSERT_EQ(Runs(fl)[0], "floor." + kind + ":Enter:box") << c.name;
    bl.clear();
    fl.clear();
    // Steps is not called between the removal and the checks, so the exit has to come from the
    // removal itself. A destroyed or deactivated box hears nothing; a box with just its collider
    // disabled still gets its own exit.
    if (c.how == How::DisableCollider) box->GetComponent<BoxCollider2D>()->SetEnabled(false);
    if (c.how == How::DeactivateObject) box->SetActive(false);
    if (c.how == How::DestroyObject) {
      Destroy(box);
      Frames(0);
      Engine::Tick(0);  // a frame applies the destroy
    }
    EXPECT_EQ(fl, Log{"floor." + kind + ":Exit:box"}) << c.name;
    EXPECT_EQ(bl, c.selfHearsExit ? Log{"box." + kind + ":Exit:floor"} : Log{}) << c.name;
    Steps(3);
    EXPECT_EQ(fl.size(), 1u) << c.name << ": nothing after the exit";
    // In this case alone is the box still alive and active. The exit came at once, but the new
    // enter is looked for after a step.
    if (c.how == How::DisableCollider) {
      box->GetComponent<BoxCollider2D>()->SetEnabled(true);
      Steps(1);
      EXPECT_EQ(fl.back(), "floor." + kind + ":Enter:box") << c.name << ": enabled again, entered again";
    }
  }
}

// Runs an action from a callback.
class OnEnter : public Component {
 public:
  // Must be set before the first contact: calling an empty std::function throws.
  std::function<void(GameObject* other)> action;
  void OnCollisionEnter2D(Collision2D& c) override { action(c.gameObject); }
  void OnTriggerEnter2D(Collider2D& o) override { action(o.gameObject()); }
};

TEST_F(ContactTest, DestroyingInACallbackEndsThePairCleanly) {
  struct Case { const char* name; bool trigger; bool destroyOther; };
  for (Case c : {Case{"collision, destroy other", false, true}, Case{"collision, destroy self", false, false},
                 Case{"trigger, destroy other", true, true}, Case{"trigger, destroy self", true, false}}) {
    Engine::ResetForTests();
    GameObject* floor = Box("floor", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static, true, c.trigger);
    GameObject* box = Box("box", {0, 2}, {1, 1});
    Log bl, fl;
    Watch(box, bl);
    Watch(floor, fl);
    auto* killer = floor->AddComponent<OnEnter>();
    // Destroys either the object that came in or the floor that is running this very callback.
    killer->action = [&, c](GameObject* other) { Destroy(c.destroyOther ? other : floor); };
    Steps(60);
    std::string kind = c.trigger ? "Trigger" : "Collision";
    const std::string survivor = c.destroyOther ? "floor" : "box";
    const Log& sl = c.destroyOther ? fl : bl;
    // Runs keeps the order and the lists must match whole, so no Stay may come between: the pair
    // ends without another round of callbacks.
    EXPECT_EQ(Runs(sl), (Log{survivor + "." + kind + ":Enter:" + (c.destroyOther ? "box" : "floor"),
                             survivor + "." + kind + ":Exit:" + (c.destroyOther ? "box" : "floor")}))
        << c.name;
    // One is left either way, the floor or the box, so the count includes colliders that have no
    // Rigidbody2D.
    EXPECT_EQ(Physics2D::bodyCount(), 1) << c.name;
  }
}

TEST_F(ContactTest, LayerChangeAndIgnoredLayersEndOrPreventContacts) {
  constexpr int PASS = 8;
  struct Case { bool trigger; };
  for (Case c : {Case{false}, Case{true}}) {
    Engine::ResetForTests();  // also restores the default layer matrix
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, PASS));
    Physics2D::IgnoreLayerCollision(PASS, 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, PASS)) << "the matrix is symmetric";
    GameObject* floor = Box("floor", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static, true, c.trigger);
    // An ignored pair never meets: the box falls through the floor.
    GameObject* ghost = Box("ghost", {3, 2}, {1, 1});
    // Set before any step, so the ghost never gets to touch the floor; in 50 steps it falls about
    // 5 m, from 2 to -3.
    ghost->SetLayer(PASS);
    // A box that rests first, then moves to the ignored layer.
    GameObject* box = Box("box", {-3, c.trigger ? 0.f : 0.5f}, {1, 1});
    if (c.trigger) Body(box)->SetGravityScale(0);
    Log fl, gl, bl;
    Watch(floor, fl);
    Watch(ghost, gl);
    Watch(box, bl);
    Steps(50);
    EXPECT_LT(ghost->transform().position().y, -2) << c.trigger;
    EXPECT_TRUE(gl.empty()) << c.trigger;
    std::string kind = c.trigger ? "Trigger" : "Collision";
    ASSERT_EQ(Runs(bl)[0], "box." + kind + ":Enter:floor");
    bl.clear();
    box->SetLayer(PASS);
    Steps(1);
    EXPECT_EQ(bl, Log{"box." + kind + ":Exit:floor"}) << c.trigger << ": exit after the next step";
    bl.clear();
    box->SetLayer(0);
    Steps(1);
    EXPECT_EQ(bl, Log{"box." + kind + ":Enter:floor"}) << c.trigger;
    for (auto& s : fl) EXPECT_EQ(s.find("ghost"), std::string::npos) << s;
  }
}

TEST_F(ContactTest, CallbacksMaySpawnMoveAndDestroyObjects) {
  // Every landing spawns a new faller (with a body) and destroys the lander;
  // a trigger above teleports whatever enters it and spawns a trigger into it.
  Random::InitState(7);
  GameObject* floor = Ground();
  auto* spawner = floor->AddComponent<OnEnter>();
  int spawned = 0, teleported = 0;
  spawner->action = [&](GameObject* other) {
    // The flyer lands here too and has to survive for the last checks.
    if (other->name() != "faller") return;
    Destroy(other);
    // Each landing adds up to two fallers, so the number grows until spawned reaches 200; the cap
    // ends the cascade. The first faller is not counted.
    for (int i = 0; i < 2 && spawned < 200; ++i, ++spawned)
      Box("faller", {Random::Range(-8.f, 8.f), Random::Range(3.f, 6.f)}, {0.5f, 0.5f});
  };
  GameObject* portal = Box("portal", {0, 10}, {40, 1}, RigidbodyType2D::Static, true, true);
  auto* porter = portal->AddComponent<OnEnter>();
  porter->action = [&](GameObject* other) {
    ++teleported;
    other->transform().SetPosition({other->transform().position().x, 4});
    // Without this the flyer would keep its upward speed and climb back into the portal.
    other->GetComponent<Rigidbody2D>()->SetVelocity({});
    Box("spark", {20, 20}, {0.2f, 0.2f}, RigidbodyType2D::Static, true, true);
  };
  Box("faller", {0, 3}, {0.5f, 0.5f});
  GameObject* flyer = Box("flyer", {5, 8}, {0.5f, 0.5f});
  Body(flyer)->SetVelocity({0, 20});
  Steps(600);
  EXPECT_EQ(spawned, 200);
  // Fallers start at 6 or lower and have no upward speed, and the portal's lower edge is at 9.5,
  // so just the flyer reaches it, once.
  EXPECT_EQ(teleported, 1);
  EXPECT_NEAR(flyer->transform().position().y, 0.25f, 0.05f) << "teleported below, then landed";
  EXPECT_LT(FindGameObjectsWithTag("Untagged").size(), 210u);
}

TEST_F(ContactTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
  Ground();
  GameObject* ball = Box("ball", {0, 2}, {1, 1});
  GameObject* probe = GameObject::Create("probe", ball);
  probe->transform().SetLocalPosition({0, -0.6f});
  auto* sensor = probe->AddComponent<CircleCollider2D>();
  // The sensor reaches 0.6 + 0.2 = 0.8 below the ball's centre and the box only 0.5, so the
  // trigger meets the ground 0.3 m, a few steps, before the collision does. The order checked at
  // the end depends on this.
  sensor->SetRadius(0.2f);
  sensor->SetIsTrigger(true);
  Log bl, pl;
  Watch(ball, bl);
  Watch(probe, pl);
  Steps(60);
  EXPECT_EQ(Runs(pl)[0], "probe.Trigger:Enter:Ground");
  // The ball hears its own collision and its probe's trigger.
  Log firsts;
  for (auto& s : bl)
    if (s.find("Enter") != std::string::npos) firsts.push_back(s);
  EXPECT_EQ(firsts, (Log{"ball.Trigger:Enter:Ground", "ball.Collision:Enter:Ground"}));
}

TEST_F(ContactTest, FullKinematicContactsReportCollisionsWithStatics) {
  for (bool full : {false, true}) {
    Engine::ResetForTests();
    GameObject* wall = Box("wall", {3, 0}, {1, 4}, RigidbodyType2D::Static, true);
    GameObject* k = Box("k", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Body(k)->SetUseFullKinematicContacts(full);
    Log kl, wl;
    CallbackLog* kw = Watch(k, kl);
    Watch(wall, wl);
    Body(k)->SetVelocity({4, 0});
    Steps(100);
    EXPECT_GT(k->transform().position().x, 5) << "kinematic bodies are not stopped";
    if (!full) {
      EXPECT_TRUE(kl.empty() && wl.empty());
      continue;
    }
    EXPECT_TRUE(PassedThrough(kl, "k", "Collision", "wall"));
    EXPECT_TRUE(PassedThrough(wl, "wall", "Collision", "k"));
    // The mover comes from the left, so the normal points away from the wall, towards -x. It was
    // copied during the callback, since the contact data is not valid later.
    EXPECT_NEAR(kw->lastEnterNormal.x, -1.f, 1e-3f);
  }
}

}  // namespace
