#pragma once
// Shared fixture of the physics tests: a fresh engine and default physics
// settings, exact 0.02 s steps, and builders for common bodies.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace bqtest {

class PhysicsTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics2D::ResetSettings();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Physics2D::ResetSettings();
  }
  /// Runs n frames of exactly one physics step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(engine::Time::fixedDeltaTime());
  }
  /// A box collider on a new object; with a body of `type` unless `bodyless`.
  static engine::GameObject* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                 engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic, bool bodyless = false,
                                 bool trigger = false) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform().SetPosition(pos);
    if (!bodyless) g->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
    auto* b = g->AddComponent<engine::BoxCollider2D>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return g;
  }
  static engine::GameObject* Ground(engine::Vec2 pos = {0, -0.5f}, engine::Vec2 size = {40, 1}) {
    return Box("Ground", pos, size, engine::RigidbodyType2D::Static, true);
  }
  static engine::Rigidbody2D* Body(engine::GameObject* g) { return g->GetComponent<engine::Rigidbody2D>(); }
};

/// Logs every physics callback its object gets, as "Kind:Phase:other".
class CallbackLog : public engine::Component {
 public:
  explicit CallbackLog(std::vector<std::string>* out) : out_(out) {}
  void OnTriggerEnter2D(engine::Collider2D& o) override { Add("Trigger:Enter:", o.gameObject()->name()); }
  void OnTriggerStay2D(engine::Collider2D& o) override { Add("Trigger:Stay:", o.gameObject()->name()); }
  void OnTriggerExit2D(engine::Collider2D& o) override { Add("Trigger:Exit:", o.gameObject()->name()); }
  void OnCollisionEnter2D(engine::Collision2D& c) override {
    lastEnter = c;
    lastEnterNormal = c.contactCount() ? c.GetContact(0).normal : engine::Vec2{};
    Add("Collision:Enter:", c.gameObject->name());
  }
  void OnCollisionStay2D(engine::Collision2D& c) override { Add("Collision:Stay:", c.gameObject->name()); }
  void OnCollisionExit2D(engine::Collision2D& c) override { Add("Collision:Exit:", c.gameObject->name()); }

  engine::Collision2D lastEnter;  // spans inside are not valid after the call
  engine::Vec2 lastEnterNormal;

 private:
  void Add(const char* what, const std::string& other) { out_->push_back(gameObject()->name() + "." + what + other); }
  std::vector<std::string>* out_;
};

/// Collapses runs of identical entries into "entry xN" so sequences read clearly.
inline std::vector<std::string> Runs(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (size_t i = 0; i < log.size();) {
    size_t j = i;
    while (j < log.size() && log[j] == log[i]) ++j;
    out.push_back(j - i > 1 ? log[i] + " x" + std::to_string(j - i) : log[i]);
    i = j;
  }
  return out;
}

}  // namespace bqtest
