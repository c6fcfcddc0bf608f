#pragma once
// Rigidbody2D: puts its object (and the colliders on it and its children)
// under physics. Dynamic bodies move by forces, gravity and contacts;
// kinematic bodies move by velocity or MovePosition and push dynamic ones;
// static bodies do not move. Moving the transform from code teleports the body.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorld;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

/// Bit flags of Rigidbody2D::constraints().
namespace RigidbodyConstraints2D {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1;
inline constexpr uint32_t FreezePositionY = 2;
inline constexpr uint32_t FreezePosition = 3;
inline constexpr uint32_t FreezeRotation = 4;
inline constexpr uint32_t FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  // --- settings (each applies at once to a live body) ----------------------
  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Switching type keeps the pose and velocity (a static body's is zero).
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  /// Kilograms (1 by default); with useAutoMass the colliders' densities decide.
  float mass() const;
  void SetMass(float kg);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  /// Linear and angular damping (1/s).
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t c);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
  void SetFreezeRotation(bool f);
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionMode_; }
  /// Continuous makes the body a bullet: it does not tunnel through other dynamic bodies.
  void SetCollisionDetectionMode(CollisionDetectionMode2D m);
  RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
  void SetSleepMode(RigidbodySleepMode2D m);
  /// A body that is not simulated has no contacts (exits are delivered) and does not move.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);
  /// Kinematic bodies also report collisions (not only triggers) with static
  /// colliders and other kinematic bodies.
  bool useFullKinematicContacts() const { return fullKinematicContacts_; }
  void SetUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }
  /// For the renderer: whether it should draw this body's object at the
  /// interpolated pose between the last two steps.
  RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::Interpolate;

  // --- state ---------------------------------------------------------------
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSecond);
  /// The body's pose (the transform follows after each step).
  Vec2 position() const;
  float rotation() const;
  /// Teleports the body and its transform.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  /// Moves the body to `p` over the next step, pushing what is in the way
  /// (kinematic bodies land exactly on it).
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);
  Vec2 worldCenterOfMass() const;
  float inertia() const;
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  // --- forces ----------------------------------------------------------------
  /// Force: velocity += F·dt/m at the next step. Impulse: velocity += F/m now.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N·m (Force) or N·m·s (Impulse), counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();

  // --- interpolation (for the renderer) ------------------------------------
  /// Pose at the start and at the end of the last step.
  Vec2 previousPosition() const { return prevPos_; }
  float previousRotation() const { return prevRot_; }
  /// Pose between the last two steps at `alpha` (Engine::InterpolationFactor()).
  /// A transform moved by code since the step is returned as it is.
  Vec2 InterpolatedPosition(float alpha) const;
  float InterpolatedRotation(float alpha) const;

  // --- hooks ------------------------------------------------------------------
  /// Creates the body and takes over the colliders of this object and its children.
  void OnEnable() override;
  /// Removes the body; the colliders fall back to the next body up or become static.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;

  std::unique_ptr<detail::BodyState> state_;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  uint32_t constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D collisionMode_ = CollisionDetectionMode2D::Discrete;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
  bool simulated_ = true;
  bool fullKinematicContacts_ = false;
  // Kept while no body exists, applied when it is created.
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  Vec2 prevPos_, curPos_;
  float prevRot_ = 0, curRot_ = 0;
};

}  // namespace engine
