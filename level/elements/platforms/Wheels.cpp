/*
 * Turns wheels in the frame update, scaling each amount by frame length so the speed does not
 * depend on the frame rate.
 */
#include "level/elements/platforms/Wheels.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/elements/BallAccess.h"

namespace game {

namespace {
// Per-frame amounts are given for 60 frames a second and scaled to the frame's length.
float Frames60() { return engine::Time::deltaTime() * 60; }
}  // namespace

void Roller::Update() {
  auto* rb = GetComponent<engine::Rigidbody2D>();
  if (!rb) return;
  float vx = rb->velocity().x;
  // The spin is a fixed 300 degrees per second, whatever the cart's speed; below the 0.5 threshold
  // the wheels hold their angle.
  if (std::fabs(vx) > 0.5f) angleZ += (vx > 0 ? -5.0f : 5.0f) * Frames60();
  if (auto* w = wheel1.Get()) w->transform().SetLocalRotation(angleZ);
  if (auto* w = wheel2.Get()) w->transform().SetLocalRotation(wheel1.Get() ? wheel1->transform().localRotation() : angleZ);
}

void WheelBig::Update() {
  // Out of range the timer stops too, so a RANDOM wheel resumes its interval where it left off.
  if (!BallAccess::Object() || std::fabs(BallAccess::Position().x - transform().position().x) >= RANGE) return;
  if (typeRot == RANDOM) {
    timer_ += engine::Time::deltaTime();
    if (timer_ >= timerRandom) {
      timer_ = 0;
      speed = -speed;
    }
  }
  transform().SetRotation(transform().rotation() + speed * Frames60());
}

}  // namespace game
