// The world's lifetime, settings and layer filter; the other sections are
// PhysicsColliders.cpp (colliders, bodies, joints), PhysicsStep.cpp (stepping,
// contacts) and PhysicsQueries.cpp (queries, debug draw).
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorldShared.h"

namespace engine::detail {

// ------------------------------------------------------------------ lifetime

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may be released during static destruction.
  static PhysicsWorld* w = [] {
    auto* p = new PhysicsWorld();
    World::Get().AddSubsystem(p);
    return p;
  }();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  order = -100;  // physics runs before other fixed-step subsystems
  matrix_.fill(ALL_LAYERS);
  raw_.reserve(256);
  touches_.reserve(256);
  rawPoints_.reserve(512);
  points_.reserve(512);
  scratch_.reserve(16);
  pairs_.reserve(256);
  nextPairs_.reserve(256);
  exits_.reserve(64);
  pendingExits_.reserve(64);
  events_.reserve(256);
  order_.reserve(256);
  queryFixtures_.reserve(64);
}

void PhysicsWorld::EnsureWorld() {
  if (world_) return;
  world_ = std::make_unique<b2World>(ToB2(gravity_));
  world_->SetContactFilter(&filter_);
  world_->SetAllowSleeping(true);
  ground_ = nullptr;
}

// A fresh Box2D world for every scene keeps runs bit-identical: Box2D's
// internal ordering depends on its allocation history.
void PhysicsWorld::MaybeReleaseWorld() {
  if (!world_ || !bodies_.empty() || !colliders_.empty()) return;
  if (stepping_ || delivering_) {
    releasePending_ = true;
    return;
  }
  for (HingeJoint2D* j : joints_) {
    j->state_->joint = nullptr;  // died with the world
    j->state_->dirty = true;
  }
  pairs_.clear();
  ground_ = nullptr;
  world_.reset();
  releasePending_ = false;
}

b2Body* PhysicsWorld::Ground() {
  EnsureWorld();
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

int PhysicsWorld::bodyCount() const {
  if (!world_) return 0;
  return world_->GetBodyCount() - (ground_ ? 1 : 0);
}

void PhysicsWorld::ResetSettings() {
  SetGravity({0, -9.81f});
  matrix_.fill(ALL_LAYERS);
  for (Collider2D* c : colliders_) RefilterCollider(c);
  autoSync = true;
  hitTriggers = true;
  startInColliders = true;
  debugDraw = false;
  velocityIterations = 8;
  positionIterations = 3;
}

void PhysicsWorld::SetGravity(Vec2 g) {
  gravity_ = g;
  if (!world_) return;
  world_->SetGravity(ToB2(g));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::SetLayerMaskOf(int layer, uint32_t mask) {
  layer &= 31;
  for (int other = 0; other < 32; ++other) {
    bool on = (mask >> other) & 1u;
    auto set = [&](int a, int b) {
      if (on) matrix_[static_cast<size_t>(a)] |= 1u << b;
      else matrix_[static_cast<size_t>(a)] &= ~(1u << b);
    };
    set(layer, other);
    set(other, layer);
  }
  for (Collider2D* c : colliders_) RefilterCollider(c);
}

bool PhysicsWorld::ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return PhysicsWorld::Get().ShouldLayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
}

}  // namespace engine::detail
