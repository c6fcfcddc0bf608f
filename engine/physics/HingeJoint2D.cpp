/*
 * Holds a hinge's settings and passes them to the physics world in two ways. Changes to anchors,
 * the connected body or collision between the bodies mark the joint dirty, while limits and motor
 * go straight to UpdateJointLive. Enabling adds the joint to the world, and disabling or
 * destruction removes it.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

HingeJoint2D::HingeJoint2D() : state_(std::make_unique<detail::JointState>()) {}

HingeJoint2D::~HingeJoint2D() {
  if (state_->registered) detail::PhysicsWorld::Get().RemoveJoint(this);
}

void HingeJoint2D::OnEnable() { detail::PhysicsWorld::Get().AddJoint(this); }
void HingeJoint2D::OnDisable() { detail::PhysicsWorld::Get().RemoveJoint(this); }
void HingeJoint2D::OnDestroy() {
  if (state_->registered) detail::PhysicsWorld::Get().RemoveJoint(this);
}

// Only sets a flag, so several setters in a row cost no more than one.
void HingeJoint2D::Changed() { state_->dirty = true; }

Rigidbody2D* HingeJoint2D::connectedBody() const { return connectedBody_.Get(); }

void HingeJoint2D::SetAnchor(Vec2 a) {
  anchor_ = a;
  Changed();
}
void HingeJoint2D::SetConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  Changed();
}
void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Changed();
}
void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  // Records whether a body was given, apart from what the handle returns later; null selects the
  // world as the other side.
  hasConnectedBody_ = body != nullptr;
  Changed();
}
void HingeJoint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Changed();
}
void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  detail::PhysicsWorld::Get().UpdateJointLive(this);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  limits_ = l;
  detail::PhysicsWorld::Get().UpdateJointLive(this);
}
void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  detail::PhysicsWorld::Get().UpdateJointLive(this);
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  detail::PhysicsWorld::Get().UpdateJointLive(this);
}

// Box2D works in radians, so a quarter turn of about 1.571 reads as 90. Without a joint the result
// is 0, which is also a valid angle; isConnected tells them apart.
float HingeJoint2D::jointAngle() const { return state_->joint ? state_->joint->GetJointAngle() * RAD2DEG : 0; }
float HingeJoint2D::jointSpeed() const { return state_->joint ? state_->joint->GetJointSpeed() * RAD2DEG : 0; }
bool HingeJoint2D::isConnected() const { return state_->joint != nullptr; }

}  // namespace engine
