// HingeJoint2D: pivots on the world and on other bodies, limits and motors,
// connections made after creation.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint2D.h"

namespace {
using namespace engine;
using bqtest::PhysicsTest;

class JointTest : public PhysicsTest {};

TEST_F(JointTest, PendulumSwingsAboutItsWorldPivot) {
  GameObject* bob = Box("bob", {2, 0}, {0.5f, 0.5f});
  auto* hinge = bob->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-2, 0});  // the pivot at the world origin
  float lowest = 0;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    EXPECT_NEAR(bob->transform().position().Length(), 2.f, 0.02f) << "step " << i;
    lowest = std::min(lowest, bob->transform().position().y);
  }
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_NEAR(lowest, -2.f, 0.02f);
  EXPECT_NEAR(hinge->connectedAnchor().x, 0.f, 1e-4f) << "auto-configured to where the anchor was";
}

TEST_F(JointTest, LimitsAndMotorDriveTheAngle) {
  struct Case { const char* name; bool limits; bool motor; float expectAngle; };
  for (Case c : {Case{"free fall to the limit", true, false, -30.f}, Case{"motor to the upper limit", true, true, 45.f}}) {
    Engine::ResetForTests();
    GameObject* arm = Box("arm", {1, 0}, {2, 0.2f});
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(c.limits);
    hinge->SetLimits({-30, 45});
    hinge->SetUseMotor(c.motor);
    hinge->SetMotor({90, 1000});
    Steps(150);
    EXPECT_NEAR(hinge->jointAngle(), c.expectAngle, 1.f) << c.name;
  }
  // A motor without limits turns at its speed.
  Engine::ResetForTests();
  GameObject* wheel = GameObject::Create("wheel");
  wheel->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  wheel->AddComponent<CircleCollider2D>();
  auto* hinge = wheel->AddComponent<HingeJoint2D>();
  hinge->SetUseMotor(true);
  hinge->SetMotor({-180, 1000});
  Steps(50);
  EXPECT_NEAR(hinge->jointSpeed(), -180.f, 1.f);
  EXPECT_NEAR(wheel->transform().rotation(), -180.f, 5.f);
}

TEST_F(JointTest, ChainOfLinksConnectedAfterCreationHangsTogether) {
  // Like a builder: make each link, place it, then connect it to the previous one.
  GameObject* anchor = Box("anchor", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static);
  Rigidbody2D* prev = Body(anchor);
  std::vector<GameObject*> links;
  for (int i = 0; i < 5; ++i) {
    GameObject* link = Box("link", {0, 0}, {0.5f, 0.1f});
    auto* hinge = link->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-0.25f, 0});
    link->transform().SetPosition({0.5f * static_cast<float>(i) + 0.25f, 0});
    hinge->SetConnectedBody(prev);
    prev = Body(link);
    links.push_back(link);
  }
  for (GameObject* l : links) Body(l)->SetDrag(2);
  Steps(500);
  // Every pin holds, and the chain hangs straight down from the anchor.
  Vec2 prevEnd{0, 0};
  for (GameObject* l : links) {
    EXPECT_LT(Vec2::Distance(l->transform().TransformPoint({-0.25f, 0}), prevEnd), 0.02f);
    prevEnd = l->transform().TransformPoint({0.25f, 0});
  }
  EXPECT_NEAR(prevEnd.x, 0.f, 0.1f);
  EXPECT_NEAR(prevEnd.y, -2.5f, 0.1f);
  // Destroying a link's body breaks the chain there; the rest falls.
  Destroy(links[2]);
  Steps(50);
  EXPECT_LT(links[4]->transform().position().y, -4.f);
  EXPECT_GT(links[0]->transform().position().y, -0.6f);
}

}  // namespace
