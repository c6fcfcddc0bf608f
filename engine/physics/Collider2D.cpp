/*
 * Connects a collider component to the physics world. Enabling adds it and disabling removes it;
 * in between, setters store their value first and then have the world rebuild the shape or update
 * just the sensor flag or material. While the collider is unregistered, setters only store. Touch
 * and bounds queries are answered by the world.
 */
#include "engine/physics/Collider2D.h"
#include <algorithm>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {
// Gives colliders increasing serials in creation order, starting at 1.
uint32_t g_nextSerial = 1;
}

Collider2D::Collider2D() : state_(std::make_unique<detail::ColliderState>()) { state_->serial = g_nextSerial++; }

Collider2D::~Collider2D() {
  // The subclass part is already destroyed here, so nothing reached from this call may use
  // BuildShape.
  if (state_->registered) detail::PhysicsWorld::Get().Forget(this);
}

void Collider2D::OnEnable() { detail::PhysicsWorld::Get().AddCollider(this); }
void Collider2D::OnDisable() { detail::PhysicsWorld::Get().RemoveCollider(this); }
void Collider2D::OnDestroy() {
  if (state_->registered) detail::PhysicsWorld::Get().RemoveCollider(this);
}
void Collider2D::OnLayerChanged() {
  if (state_->registered) detail::PhysicsWorld::Get().RefilterCollider(this);
}

void Collider2D::ShapeChanged() {
  if (state_->registered) detail::PhysicsWorld::Get().RebuildCollider(this);
}

void Collider2D::SetIsTrigger(bool t) {
  // An unchanged value must not reach the world's sensor switch.
  if (t == isTrigger_) return;
  isTrigger_ = t;
  if (state_->registered) detail::PhysicsWorld::Get().SetSensor(this, t);
}

void Collider2D::SetOffset(Vec2 o) {
  // The offset is baked into the geometry by BuildShape, so moving it needs a full rebuild, unlike
  // the material setters.
  offset_ = o;
  ShapeChanged();
}

void Collider2D::SetFriction(float f) {
  // Negative values become 0, as for bounciness and density.
  friction_ = std::max(0.f, f);
  if (state_->registered) detail::PhysicsWorld::Get().UpdateMaterial(this);
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = std::max(0.f, b);
  if (state_->registered) detail::PhysicsWorld::Get().UpdateMaterial(this);
}

void Collider2D::SetDensity(float d) {
  density_ = std::max(0.f, d);
  if (state_->registered) detail::PhysicsWorld::Get().UpdateMaterial(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return state_->rb; }

Bounds2D Collider2D::bounds() const { return detail::PhysicsWorld::Get().ColliderBounds(this); }

bool Collider2D::OverlapPoint(Vec2 p) const {
  // Transforms moved since the last sync would otherwise be tested at their old place; with
  // autoSync off the caller has to sync.
  if (state_->registered && detail::PhysicsWorld::Get().autoSync) detail::PhysicsWorld::Get().SyncTransforms();
  return detail::PhysicsWorld::Get().ColliderOverlapPoint(this, p);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return detail::PhysicsWorld::Get().IsTouching(this, &other);
}

bool Collider2D::IsTouchingLayers(uint32_t mask) const {
  return detail::PhysicsWorld::Get().IsTouchingLayers(this, mask);
}

}  // namespace engine
