// The same scene stepped twice from the same start ends bit-identical, and
// its callbacks come in the same order.
#include <cstring>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace {
using namespace engine;
using bqtest::PhysicsTest;

// Plays one busy scene twice through RunScene and compares the results bit for bit. RunScene
// resets the engine and the random seed, builds the scene, drives it with inputs that depend only
// on the step number, and returns the final poses and the callback log. Anything added to it must
// follow the same rule, with no clock or unseeded source.
class DeterminismTest : public PhysicsTest {};

struct Result {
  std::vector<float> poses;
  std::vector<std::string> log;
};

Result RunScene(int steps) {
  Engine::ResetForTests();
  Random::InitState(42);
  Result r;
  GameObject* terrain = GameObject::Create("terrain");
  std::vector<Vec2> pts;
  for (int i = 0; i <= 40; ++i) pts.push_back({-20.f + i, std::sin(i * 0.7f) * 0.8f});
  pts.push_back({20, -5});
  pts.push_back({-20, -5});
  terrain->AddComponent<ChainCollider2D>()->SetPoints(pts);
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 30; ++i) {
    // A braced list is evaluated left to right, so x is always drawn before y and the random
    // sequence maps to the same places.
    GameObject* g = PhysicsTest::Box(i % 2 ? "box" : "ball", {Random::Range(-15.f, 15.f), Random::Range(3.f, 20.f)},
                                             {0.6f, 0.6f});
    if (i % 2 == 0) {
      Destroy(g->GetComponent<BoxCollider2D>());
      g->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    }
    g->AddComponent<bqtest::CallbackLog>(&r.log);
    bodies.push_back(g);
  }
  GameObject* mover = PhysicsTest::Box("mover", {0, 4}, {4, 0.3f}, RigidbodyType2D::Kinematic);
  GameObject* zone = PhysicsTest::Box("zone", {5, 2}, {3, 3}, RigidbodyType2D::Static, true, true);
  zone->AddComponent<bqtest::CallbackLog>(&r.log);
  GameObject* swing = PhysicsTest::Box("swing", {-5, 6}, {0.5f, 0.5f});
  swing->AddComponent<HingeJoint2D>()->SetAnchor({0, 2});
  bodies.push_back(swing);
  bodies.push_back(mover);
  for (int i = 0; i < steps; ++i) {
    PhysicsTest::Body(mover)->MovePosition({std::sin(i * 0.01f) * 8, 4});
    // The index stays below 30, so swing and mover, stored last, are never kicked; 10000 steps
    // reach bodies 0 to 19.
    if (i % 500 == 0) PhysicsTest::Body(bodies[static_cast<size_t>(i / 500 % 30)])->AddForce({0, 300}, ForceMode2D::Impulse);
    Engine::Tick(Time::fixedDeltaTime());
  }
  for (GameObject* g : bodies) {
    r.poses.push_back(g->transform().position().x);
    r.poses.push_back(g->transform().position().y);
    r.poses.push_back(g->transform().rotation());
  }
  return r;
}

TEST_F(DeterminismTest, SameStartSameInputsGiveBitIdenticalPositionsAfter10000Steps) {
  Result a = RunScene(10000);
  Result b = RunScene(10000);
  // memcmp reads b for a's length, so the sizes must agree first. It compares bits, so even 0
  // against -0 would fail.
  ASSERT_EQ(a.poses.size(), b.poses.size());
  EXPECT_EQ(std::memcmp(a.poses.data(), b.poses.data(), a.poses.size() * sizeof(float)), 0);
  EXPECT_EQ(a.log, b.log);
  EXPECT_GT(a.log.size(), 1000u) << "the scene is busy enough to mean something";
}

}  // namespace
