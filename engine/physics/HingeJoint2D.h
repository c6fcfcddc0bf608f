#pragma once
// HingeJoint2D: pins this object's Rigidbody2D to a point of another body (or
// of the world) so that it can only turn about it, optionally within angle
// limits and driven by a motor.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct JointState;
class PhysicsWorld;
}  // namespace detail

struct JointAngleLimits2D {
  /// Degrees, relative to the bodies' angle when the joint was made.
  float min = 0;
  float max = 359;
};

struct JointMotor2D {
  /// Degrees per second; positive turns this body counter-clockwise relative to the connected one.
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
};

class HingeJoint2D : public Component {
 public:
  HingeJoint2D();
  ~HingeJoint2D() override;

  /// The pivot in this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  /// The pivot in the connected body's local space (world space without one).
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  /// On (the default), the connected anchor is placed where the anchor is when the joint is made.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  /// Null pins the body to the world.
  Rigidbody2D* connectedBody() const;
  void SetConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);

  /// Degrees this body has turned relative to the connected one since the joint was made.
  float jointAngle() const;
  /// Degrees per second.
  float jointSpeed() const;
  /// Whether the joint currently holds two bodies together.
  bool isConnected() const;

  /// The joint is made at the next physics step (after the builder placed and
  /// connected everything), and again whenever one of its bodies is re-created.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  void Changed();
  std::unique_ptr<detail::JointState> state_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigure_ = true;
  Handle<Rigidbody2D> connectedBody_;
  bool hasConnectedBody_ = false;
  bool enableCollision_ = false;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
