/*
 * Wraps a Box2D body that the physics world adds on enable and removes on disable. The body
 * pointer sits in the shared BodyState and may be null, so settings are stored in members and also
 * applied at once when a body exists. Velocities wait in pending fields without a body, while
 * forces are dropped. Teleports write the transform, the body and both interpolation poses
 * together, then record the transform's version; interpolation later compares that version to
 * notice a transform moved by other code.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
b2BodyType ToB2(RigidbodyType2D t) {
  return t == RigidbodyType2D::Dynamic ? b2_dynamicBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody2D::~Rigidbody2D() {
  // Disabling or destroying the component also removes the body, so this runs only if one is still
  // attached.
  if (state_->body) detail::PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::OnEnable() { detail::PhysicsWorld::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { detail::PhysicsWorld::Get().RemoveBody(this); }
void Rigidbody2D::OnDestroy() {
  if (state_->body) detail::PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (t == bodyType_) return;
  bodyType_ = t;
  if (b2Body* b = state_->body) {
    b->SetType(ToB2(t));
    // Box2D recomputes mass from the fixtures when the type changes, so the configured mass has to
    // be applied again afterwards.
    detail::PhysicsWorld::Get().ApplyMass(this);
    if (t != RigidbodyType2D::Static) b->SetAwake(true);
  }
}

float Rigidbody2D::mass() const {
  b2Body* b = state_->body;
  // Box2D reports zero mass for static and kinematic bodies, so the stored value is returned for
  // them.
  return b && b->GetType() == b2_dynamicBody ? b->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kg) {
  // Keeps the mass above zero: SetMass(0) stores 0.0001.
  mass_ = std::max(kg, 1e-4f);
  if (state_->body) detail::PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (state_->body) detail::PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = std::max(0.f, d);
  if (state_->body) state_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.f, d);
  if (state_->body) state_->body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (state_->body) {
    state_->body->SetGravityScale(s);
    // A sleeping body is not integrated, so without waking it would hang still under the new
    // gravity.
    state_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetConstraints(uint32_t c) {
  // Drops unknown bits: 12 becomes 4, which is FreezeRotation alone.
  constraints_ = c & RigidbodyConstraints2D::FreezeAll;
  if (b2Body* b = state_->body) {
    bool fixed = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    // SetFixedRotation makes Box2D reset the mass data, so the mass is applied again, and only
    // when the flag really changes. The position bits are just stored here.
    if (b->IsFixedRotation() != fixed) {
      b->SetFixedRotation(fixed);
      detail::PhysicsWorld::Get().ApplyMass(this);
    }
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
  }
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  SetConstraints(f ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                   : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
  collisionMode_ = m;
  if (state_->body) state_->body->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D m) {
  sleepMode_ = m;
  if (state_->body) state_->body->SetSleepingAllowed(m != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  if (state_->body) state_->body->SetEnabled(s);
}

Vec2 Rigidbody2D::velocity() const { return state_->body ? FromB2(state_->body->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (b2Body* b = state_->body) {
    if (b->GetType() == b2_staticBody) return;
    b->SetLinearVelocity(ToB2(v));
    // A zero velocity leaves a sleeping body asleep, since it is already at rest.
    if (v != Vec2{}) b->SetAwake(true);
  } else {
    pendingVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians per second; the public value and the pending one are in degrees.
  return state_->body ? state_->body->GetAngularVelocity() * RAD2DEG : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float deg) {
  if (b2Body* b = state_->body) {
    if (b->GetType() == b2_staticBody) return;
    b->SetAngularVelocity(deg * DEG2RAD);
    if (deg != 0) b->SetAwake(true);
  } else {
    pendingAngularVelocity_ = deg;
  }
}

Vec2 Rigidbody2D::position() const { return state_->body ? FromB2(state_->body->GetPosition()) : transform().position(); }
float Rigidbody2D::rotation() const {
  return state_->body ? state_->body->GetAngle() * RAD2DEG : transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  transform().SetPosition(p);
  if (b2Body* b = state_->body) {
    b->SetTransform(ToB2(p), b->GetAngle());
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    // Must follow the transform write above: it marks this version as already in the body, so
    // InterpolatedPosition does not take the teleport for an outside move.
    state_->syncedVersion = transform().HierarchyVersion();
  }
  // Setting both poses stops the renderer from sliding the object from its old place to the new
  // one.
  prevPos_ = curPos_ = p;
}

void Rigidbody2D::SetRotation(float deg) {
  transform().SetRotation(deg);
  if (b2Body* b = state_->body) {
    b->SetTransform(b->GetPosition(), deg * DEG2RAD);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    state_->syncedVersion = transform().HierarchyVersion();
  }
  prevRot_ = curRot_ = deg;
}

// With a body this only records a target, and a second call before it is used replaces the first.
// Without one the transform jumps at once.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!state_->body) {
    transform().SetPosition(p);
    return;
  }
  state_->hasMoveTarget = true;
  state_->moveTarget = p;
}

void Rigidbody2D::MoveRotation(float deg) {
  if (!state_->body) {
    transform().SetRotation(deg);
    return;
  }
  state_->hasRotTarget = true;
  state_->rotTarget = deg;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return state_->body ? FromB2(state_->body->GetWorldCenter()) : transform().position();
}

float Rigidbody2D::inertia() const { return state_->body ? state_->body->GetInertia() : 0; }

Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
  return state_->body ? FromB2(state_->body->GetLinearVelocityFromWorldPoint(ToB2(p))) : Vec2{};
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  b2Body* b = state_->body;
  // Forces are not queued: a call before the body exists, or on a kinematic or static body, has no
  // effect.
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force) b->ApplyForceToCenter(ToB2(f), true);
  else b->ApplyLinearImpulseToCenter(ToB2(f), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  b2Body* b = state_->body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // A force whose line misses the centre of mass also turns the body. The last argument wakes it.
  if (mode == ForceMode2D::Force) b->ApplyForce(ToB2(f), ToB2(p), true);
  else b->ApplyLinearImpulse(ToB2(f), ToB2(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  b2Body* b = state_->body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force) b->ApplyTorque(t, true);
  else b->ApplyAngularImpulse(t, true);
}

// Without a body this is false, so IsAwake reports true.
bool Rigidbody2D::IsSleeping() const { return state_->body && !state_->body->IsAwake(); }
void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and pending forces of a body put to sleep.
  if (state_->body) state_->body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (state_->body && state_->body->GetType() != b2_staticBody) state_->body->SetAwake(true);
}

// Falls back to the transform when there is no body, interpolation is off, or the transform's
// version differs from the synced one. Otherwise blends the two stored poses: from x = 2 to x = 4,
// alpha 0.25 gives 2.5.
Vec2 Rigidbody2D::InterpolatedPosition(float alpha) const {
  if (!state_->body || interpolation == RigidbodyInterpolation2D::None ||
      transform().HierarchyVersion() != state_->syncedVersion)
    return transform().position();
  return Vec2::Lerp(prevPos_, curPos_, Mathf::Clamp01(alpha));
}

float Rigidbody2D::InterpolatedRotation(float alpha) const {
  if (!state_->body || interpolation == RigidbodyInterpolation2D::None ||
      transform().HierarchyVersion() != state_->syncedVersion)
    return transform().rotation();
  // Blends the degree values directly, without taking the shorter way round: 350 to 370 passes 360
  // at alpha 0.5.
  return Mathf::Lerp(prevRot_, curRot_, alpha);
}

}  // namespace engine
