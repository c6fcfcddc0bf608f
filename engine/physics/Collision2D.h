#pragma once
// What a collision callback receives: the other collider, its object and body,
// the contact points and the relative velocity. Valid only during the call.
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point of a contact manifold, in world space.
struct ContactPoint2D {
  Vec2 point;
  /// Points away from the other collider, towards the one receiving the callback.
  Vec2 normal;
  /// Negative when the shapes overlap.
  float separation = 0;
  /// Impulses the solver applied at this point during the step (N·s).
  float normalImpulse = 0;
  float tangentImpulse = 0;
};

struct Collision2D {
  /// The other collider and its object, transform and body (null without one).
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// This side's collider and body.
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  /// Velocity of the other body minus this one's, taken at the start of the step
  /// that produced the callback (so an impact reads its approach speed).
  Vec2 relativeVelocity;
  /// Contact points of this step; empty on exit.
  std::span<const ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint2D GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
